// The hint: what the computer players' own evaluation would play in the
// person's seat, shown and chosen for the keyboard, never played by itself and
// never a card the rules refuse.
#include <string>
#include <vector>

#include "tests/comforts/comforts_fixture.h"

namespace comforts_test {
namespace {

class Hint : public ComfortsTest {};

struct Position {
  const char* what;
  std::array<std::string, 4> hands;                 // the rest of each hand
  int leader;
  std::vector<std::pair<int, std::string>> before;  // the computers' cards of this trick, in play order
  const char* hint;
};

// Hands are short: what matters is the trick and the cards that can follow it.
const Position kPositions[] = {
    {"last to play and able to win: the cheapest winner",
     {"H4 H10 H13 C2", "H5 C3", "H9 C4", "H3 C6"}, 2, {{2, "H5"}, {3, "H9"}, {4, "H3"}}, "H10"},
    {"last to play and unable to win: the lowest of the suit",
     {"H2 H7 C5", "H14 C3", "H3 C4", "H4 C6"}, 2, {{2, "H14"}, {3, "H3"}, {4, "H4"}}, "H2"},
    {"last to play, none of the suit: the lowest trump above the table's",
     {"S3 S9 C5", "H5 C3", "H9 C4", "S4 C6"}, 2, {{2, "H5"}, {3, "H9"}, {4, "S4"}}, "S9"},
    {"last to play, a trump too high to beat: a discard, the longest suit's lowest",
     {"S3 C5 D9 D4", "H5 C3", "H9 C4", "S13 C6"}, 2, {{2, "H5"}, {3, "H9"}, {4, "S13"}}, "D4"},
    {"second, none of the suit and no trump: the longest suit's lowest",
     {"C5 C9 D3", "C3 S5", "H9 S6", "H5 S7"}, 4, {{4, "H5"}}, "C5"},
    {"second, none of the suit: any trump, the lowest",
     {"S4 S10 C5", "H8 S5", "H9 S6", "H5 S7"}, 4, {{4, "H5"}}, "S4"},
};

TEST_F(Hint, EachPositionGetsTheComputersCard) {
  for (const Position& p : kPositions) {
    SCOPED_TRACE(p.what);
    BootFresh();
    StartPlay(p.hands, p.leader, 1);
    for (const auto& [seat, card] : p.before) Play(seat, card);
    ASSERT_EQ(T().current_player, 1);
    const std::string hint = T().HintCard();
    EXPECT_EQ(hint, p.hint);
    EXPECT_EQ(T().JudgePersonCard(hint), Refusal::None) << "the rules accept it";
    // A computer in the person's seat plays the same card.
    T().PlayCard(1);
    EXPECT_EQ(T().player1_card, hint);
  }
}

TEST_F(Hint, HRingsTheCardAndChoosesItWithoutPlayingIt) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout == 1 ? "portrait" : "landscape");
    BootFresh(layout);
    const Position& p = kPositions[0];
    StartPlay(p.hands, p.leader, 1);
    for (const auto& [seat, card] : p.before) Play(seat, card);
    h.Frame();
    const int writes = h.memory_prefs.writes();
    h.PressKey(Key::H);
    EXPECT_EQ(T().hint_card, "H10");
    EXPECT_EQ(Chosen(), "H10") << "Enter now plays what was suggested";
    EXPECT_EQ(T().player1_card, "");
    EXPECT_EQ(T().player1_cards.size(), 4u);
    EXPECT_EQ(h.memory_prefs.writes(), writes) << "a hint is not a move: nothing is saved";
    ASSERT_TRUE(HintRing().active);
    EXPECT_EQ(HintRing().position, Obj("H10").WorldPosition());
    EXPECT_EQ(HintRing().scale, Obj("H10").WorldScale());
    EXPECT_TRUE(HintRing().components().empty());

    h.PressKey(Key::Enter);
    EXPECT_EQ(T().player1_card, "H10");
    EXPECT_EQ(T().hint_card, "") << "the hint goes with the card played";
    EXPECT_FALSE(HintRing().active);
  }
}

TEST_F(Hint, OnlyOnThePersonsTurn) {
  BootFresh();
  StartPlay(kPositions[0].hands, 2, 1);  // player 2 leads, and has not played yet
  h.PressKey(Key::H);
  EXPECT_EQ(T().hint_card, "");
  EXPECT_FALSE(HintRing().active);
}

TEST_F(Hint, NeverACardTheRulesRefuse) {
  // Leading the deal's first trick with nothing but spades (a hand real play
  // never deals, as the deal is thrown in): the computers would lead a spade,
  // which the rules refuse the person; there is nothing to suggest.
  BootFresh();
  StartPlay({"S2 S3 S4", "H2 C3 D4", "H3 C4 D5", "H4 C5 D6"}, 1, 0);
  EXPECT_EQ(T().HintCard(), "");
  h.PressKey(Key::H);
  EXPECT_FALSE(HintRing().active);
  EXPECT_EQ(T().mPlayState, PlayState::GameOn);
}

struct Options {
  const char* what;
  int trump_system, over_trump_system, penalty_system;
  std::uint64_t seed;
};

class HintTwins : public Twins, public ::testing::WithParamInterface<Options> {
 protected:
  HintTwins() : Twins(GetParam().seed) {}
};

// Whole games: in one table the person plays the hint from the keyboard, in
// its twin a computer plays the person's seat. The cards are the same at
// every turn, and every hint is one the rules accept.
TEST_P(HintTwins, AtEveryTurnTheHintIsTheComputersCard) {
  const Options& o = GetParam();
  for (headless::Harness* h : {&a, &b}) {
    h->prefs.SetInt("TRUMP_SYSTEM", o.trump_system);
    h->prefs.SetInt("OVER_TRUMP_SYSTEM", o.over_trump_system);
    h->prefs.SetInt("PENALTY_SYSTEM", o.penalty_system);
  }
  Boot(0, 12);
  int turns = 0;
  for (int steps = 0; steps < 200000 && a.table() != nullptr && a.table()->mGameState == GameState::OnGoing;
       ++steps) {
    GameControl& ta = *a.table();
    GameControl& tb = *b.table();
    if (ta.mPlayState == PlayState::GameOn && ta.current_player == 1) {
      a.PressKey(Key::H);
      const std::string hint = ta.hint_card;
      ASSERT_FALSE(hint.empty());
      ASSERT_EQ(ta.JudgePersonCard(hint), Refusal::None) << hint;
      a.PressKey(Key::Enter);
      ASSERT_EQ(ta.player1_card, hint);
      tb.PlayCard(1);
      ASSERT_EQ(tb.player1_card, hint) << "turn " << turns;
      b.Frame();
      b.Frame();  // as many frames as the keys took
      ++turns;
    } else {
      MouseStep(a);
      MouseStep(b);
    }
    ASSERT_EQ(ta.mPlayState == PlayState::WrongWindow, false) << "a hint never leads to the wrong-move window";
  }
  EXPECT_GT(turns, 13) << "more than a deal was played";
}

INSTANTIATE_TEST_SUITE_P(Options, HintTwins,
                         ::testing::Values(Options{"all rules on", 0, 0, 0, 3}, Options{"all rules on", 0, 0, 0, 11},
                                           Options{"must trump off", 1, 0, 0, 5},
                                           Options{"must over trump off", 0, 1, 0, 7},
                                           Options{"low call penalty off", 0, 0, 1, 9}),
                         [](const ::testing::TestParamInfo<Options>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name + "_" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace comforts_test
