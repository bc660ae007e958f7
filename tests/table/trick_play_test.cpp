// The person's moves, the trick's winner and the collection of a trick.
#include <tuple>

#include "tests/table/TableFixture.h"

namespace {

using table_test::TableTest;

// Lets a row of the table say that the card is let through, while the value stays the one
// JudgePersonCard returns for a legal card, so both outcomes compare against the same field.
constexpr Refusal kAccepted = Refusal::None;

// One tap on a trick in progress and the verdict expected for it. Rows often share a trick and
// differ in the tapped card or in one setting, so that a failure points to a single rule.
struct Move {
  const char* what;
  const char* hand;                               // the person's cards
  std::vector<std::pair<int, std::string>> before;  // the computers' cards of this trick, in play order
  // In both settings 0 enforces the rule and 1 lifts it. With S5 C3 against a led H5, C3 is
  // refused under trump_system 0 and accepted under 1.
  int trump_system, over_trump_system;
  // Matters when the person leads: at 0 the lead is the deal's first and S3 is refused, at 1 the
  // same S3 is accepted.
  int tricks_played;
  const char* tapped;
  Refusal kind;  // or kAccepted
};

// The first row is also used by itself in the test of the OK button, which taps its H9 and then
// its S3. It has to stay a refused move with S3 as the legal answer.
const Move kMoves[] = {
    {"spades led: a spade must follow", "S3 H9", {{2, "S5"}, {3, "S7"}, {4, "H2"}}, 0, 0, 1, "H9", Refusal::FollowSuit},
    {"spades led: the spade follows", "S3 H9", {{2, "S5"}, {3, "S7"}, {4, "H2"}}, 0, 0, 1, "S3", kAccepted},
    {"spades led, none held: anything", "H9 C3", {{2, "S5"}, {3, "S7"}, {4, "H2"}}, 0, 0, 1, "C3", kAccepted},
    {"diamonds led, a diamond held", "D4 C3", {{4, "D9"}}, 0, 0, 1, "C3", Refusal::FollowSuit},
    {"clubs led, a club held", "D4 C3", {{3, "C9"}, {4, "C2"}}, 0, 0, 1, "D4", Refusal::FollowSuit},
    {"hearts led, hearts held", "H2 S4", {{2, "H9"}, {3, "H3"}, {4, "H4"}}, 0, 0, 1, "S4", Refusal::FollowSuit},
    {"a low spade under a trump", "S5 S12 C3", {{3, "H5"}, {4, "S9"}}, 0, 0, 1, "S5", Refusal::MustOverTrump},
    {"a club when a trump can beat the trump", "S5 S12 C3", {{3, "H5"}, {4, "S9"}}, 0, 0, 1, "C3", Refusal::MustTrump},
    {"over-trumping", "S5 S12 C3", {{3, "H5"}, {4, "S9"}}, 0, 0, 1, "S12", kAccepted},
    {"over-trump off: the club", "S5 S12 C3", {{3, "H5"}, {4, "S9"}}, 0, 1, 1, "C3", kAccepted},
    {"over-trump off: the low spade", "S5 S12 C3", {{3, "H5"}, {4, "S9"}}, 0, 1, 1, "S5", kAccepted},
    {"two trumps: below the higher", "S10 S12 C3", {{2, "H5"}, {3, "S9"}, {4, "S11"}}, 0, 0, 1, "S10", Refusal::MustOverTrump},
    {"two trumps: above both", "S10 S12 C3", {{2, "H5"}, {3, "S9"}, {4, "S11"}}, 0, 0, 1, "S12", kAccepted},
    {"must trump: the club", "S5 C3", {{4, "H5"}}, 0, 0, 1, "C3", Refusal::MustTrump},
    {"must trump: the spade", "S5 C3", {{4, "H5"}}, 0, 0, 1, "S5", kAccepted},
    {"must trump off: the club", "S5 C3", {{4, "H5"}}, 1, 0, 1, "C3", kAccepted},
    {"a trump that cannot be beaten frees the person", "S3 C3", {{3, "H5"}, {4, "S13"}}, 0, 0, 1, "C3", kAccepted},
    {"an unbeatable trump: the low spade too", "S3 C3", {{3, "H5"}, {4, "S13"}}, 0, 0, 1, "S3", kAccepted},
    {"first lead of the deal: no spade", "S3 C3", {}, 0, 0, 0, "S3", Refusal::SpadeLead},
    {"first lead of the deal: another suit", "S3 C3", {}, 0, 0, 0, "C3", kAccepted},
    {"a later lead may be a spade", "S3 C3", {}, 0, 0, 1, "S3", kAccepted},
};

// The wording expected in the wrong move's window. Portrait differs only by a line break. The suit
// led matters to FollowSuit alone, and MustOverTrump has no case of its own: it takes the default,
// as would any kind added later without a case.
std::string Reason(Refusal kind, char led, bool portrait) {
  const std::string suit = led == 'H' ? "Heart" : led == 'D' ? "Diamond" : led == 'S' ? "Spade" : "Club";
  switch (kind) {
    case Refusal::FollowSuit: return (portrait ? "Please play a\n" : "Please play a ") + suit;
    case Refusal::SpadeLead: return portrait ? "You can't start\nwith a Spade" : "You can't start with a Spade";
    case Refusal::MustTrump: return portrait ? "Please play a\nSpade" : "Please play a Spade";
    default: return portrait ? "Please play a\nhigher Spade" : "Please play a higher Spade";
  }
}

class TrickPlay : public TableTest {
 protected:
  // The trick of `m` up to the person's turn.
  GameControl& SetUp(const Move& m, int layout) {
    GameControl& t = BootFresh(layout);
    std::array<std::string, 4> hands = {m.hand, "", "", ""};
    // Seats count from 1 and the array from 0. Each computer holds just the card it is about to
    // play: the first row gives S5 to seat 2, S7 to seat 3 and H2 to seat 4.
    for (const auto& [seat, card] : m.before) hands[static_cast<std::size_t>(seat - 1)] += card + " ";
    // With no card down the person leads; otherwise the leader is the seat of the first card
    // listed, so `before` must run in turn order and end at seat 4.
    const int leader = m.before.empty() ? 1 : m.before.front().first;
    StartPlay(hands, leader, m.tricks_played);
    t.trump_system = m.trump_system;
    t.over_trump_system = m.over_trump_system;
    for (const auto& [seat, card] : m.before) Play(seat, card);
    return t;
  }
};

TEST_F(TrickPlay, ThePersonsMovesInBothLayouts) {
  for (int layout : {0, 1}) {
    for (const Move& m : kMoves) {
      GameControl& t = SetUp(m, layout);
      // A tap out of turn is ignored, so the checks below would mean nothing if the trick had not
      // come round to the person.
      ASSERT_EQ(t.current_player, 1) << m.what;
      // Read before the tap, which raises the count.
      const int on_table = t.no_of_play;
      // The verdict is asked for by itself first, then the tap must act on the same one.
      EXPECT_EQ(t.JudgePersonCard(m.tapped), m.kind) << m.what;
      // Drops the sounds made while the trick was set up, so that the comparisons below can demand
      // exactly one clip.
      h.audio.played.clear();
      h.Tap(m.tapped);
      if (m.kind == kAccepted) {
        // The fourth card of a trick goes straight to the collection.
        EXPECT_EQ(t.mPlayState, on_table == 3 ? PlayState::Grab : PlayState::GameOn) << m.what;
        EXPECT_EQ(t.player1_card, m.tapped) << m.what;
        EXPECT_EQ(t.no_of_play, on_table + 1) << m.what;
        // After a fourth card the turn belongs to the trick's winner instead, so the next seat is
        // checked only for an unfinished trick.
        if (on_table < 3) {
          EXPECT_EQ(t.current_player, 2) << m.what;
        }
        EXPECT_EQ(t.first_play_flag, 1) << m.what;
        EXPECT_EQ(std::count(t.player1_cards.begin(), t.player1_cards.end(), m.tapped), 0) << m.what;
        EXPECT_EQ(std::count(t.all_card_list.begin(), t.all_card_list.end(), m.tapped), 0) << m.what;
        EXPECT_EQ(Obj(m.tapped).position, t.TableSpot(1)) << m.what;
        // The drawing order follows the order of play: a lead gets 101, the fourth card 104.
        EXPECT_EQ(Obj(m.tapped).sorting_order, 100 + on_table + 1) << m.what;
        if (layout == 1) {
          EXPECT_EQ(Obj(m.tapped).scale, t.small_size) << m.what;
        }
        EXPECT_EQ(h.prefs.GetString("PLAYER1_CARD"), m.tapped) << "saved: " << m.what;
        EXPECT_EQ(h.audio.played, std::vector<platform::Clip>{platform::Clip::Play}) << m.what;
        // Only a lead sets the suit; with cards already down it was fixed by the first of them.
        if (on_table == 0) {
          EXPECT_EQ(t.first_card_type, GameControl::SuitOf(m.tapped)) << m.what;
        }
      } else {
        EXPECT_EQ(t.mPlayState, PlayState::WrongWindow) << m.what;
        // The window's type is the refusal's own number, so the two numberings have to stay in
        // step.
        EXPECT_EQ(t.wrong_window_type, static_cast<int>(m.kind)) << m.what;
        EXPECT_EQ(t.player1_card, "") << m.what;
        EXPECT_EQ(std::count(t.player1_cards.begin(), t.player1_cards.end(), m.tapped), 1) << "kept: " << m.what;
        EXPECT_EQ(h.prefs.GetInt("CUR_PLAYSTATE"), 3) << "saved: " << m.what;
        EXPECT_EQ(h.audio.played, std::vector<platform::Clip>{platform::Clip::Wrong}) << m.what;
        // The window is drawn by a frame, so its texts can be looked up only after one has run.
        h.Frame();
        EXPECT_TRUE(h.gui.Shows("Wrong Move!!!")) << m.what;
        EXPECT_TRUE(h.gui.Shows(Reason(m.kind, t.first_card_type, layout == 1))) << m.what << " layout " << layout;
      }
    }
  }
}

TEST_F(TrickPlay, OkOnTheWrongMoveReturnsToTheTrickWithoutSaving) {
  GameControl& t = SetUp(kMoves[0], 0);
  h.Tap("H9");
  ASSERT_EQ(t.mPlayState, PlayState::WrongWindow);
  // Counted after the refusal, which itself saves, so that only the writes made by OK would show.
  const int writes = h.memory_prefs.writes();
  ASSERT_TRUE(h.Press("OK"));
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);
  EXPECT_EQ(h.memory_prefs.writes(), writes);
  // A legal card must go through at once, which shows that the refused one left nothing blocking
  // the turn.
  h.Tap("S3");
  EXPECT_EQ(t.player1_card, "S3");
}

TEST_F(TrickPlay, TapsOutOfTurnAreIgnored) {
  GameControl& t = Boot();
  StartPlay({"S3 C3", "H5", "", ""}, 2, 1);
  const int writes = h.memory_prefs.writes();
  h.Tap("C3");  // player 2 is to play
  EXPECT_EQ(t.player1_cards.size(), 2u);
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);
  h.Tap("H5");  // a computer's card is never the person's
  EXPECT_EQ(t.player2_cards.size(), 1u);
  t.mGameState = GameState::OnMenu;
  // Gives the person the turn, so that the menu is the only thing left to stop the tap.
  t.current_player = 1;
  h.Tap("C3");  // nothing of the table moves while the menu is up
  EXPECT_EQ(t.player1_cards.size(), 2u);
  EXPECT_EQ(h.memory_prefs.writes(), writes);
}

TEST_F(TrickPlay, FourthCardStartsTheCollectionAndMarksTheWinner) {
  GameControl& t = Boot(1);
  // Two cards for the person and for seats 2 to 4 keep the deal going after this trick, and C2 is
  // there to try as a wrong place to tap.
  StartPlay({"H14 C2", "H5 C3", "H9 C4", "S2 C5"}, 2, 1);
  Play(2, "H5");
  Play(3, "H9");
  Play(4, "S2");
  h.Tap("H14");
  EXPECT_EQ(t.mPlayState, PlayState::Grab);
  EXPECT_EQ(t.first_player, 4) << "the trump beats the ace of the suit led";
  // The winner is settled when the fourth card lands, before the cards are collected.
  EXPECT_EQ(t.current_player, 4);
  EXPECT_EQ(Obj("arrow").position, t.ArrowSpot(4));
  EXPECT_FLOAT_EQ(Obj("arrow").rotation_z, -90.0f);
  // Later cards are drawn over earlier ones.
  EXPECT_LT(Obj("H5").sorting_order, Obj("H9").sorting_order);
  EXPECT_LT(Obj("S2").sorting_order, Obj("H14").sorting_order);
  EXPECT_EQ(Obj("H14").sorting_order, 104);

  h.Tap("C2");  // a hand card does not collect
  EXPECT_EQ(t.mPlayState, PlayState::Grab);
  // Any seat's card may serve for collecting: H9 was played by seat 3, neither the person nor the
  // winner.
  h.Tap("H9");
  EXPECT_EQ(t.mPlayState, PlayState::GameOn);
  EXPECT_EQ(t.player4_score, 1);
  EXPECT_EQ(t.no_of_card_played, 2);
  EXPECT_EQ(t.no_of_play, 0);
  for (const char* c : {"H5", "H9", "S2", "H14"}) EXPECT_EQ(Obj(c).position, (platform::Vec3{20, 0, 0})) << c;
  EXPECT_EQ(Obj("arrow").position, (platform::Vec3{0, 10, 0}));
  EXPECT_FLOAT_EQ(Obj("arrow").rotation_z, 0.0f);
  // Joined together, the four are empty only if each one is.
  EXPECT_EQ(t.player1_card + t.player2_card + t.player3_card + t.player4_card, "");
  EXPECT_EQ(t.first_card_type, 'H') << "kept until the next lead";
  EXPECT_EQ(h.prefs.GetInt("NO_OF_CARD_PLAYED"), 2) << "saved after the collection";
  EXPECT_EQ(h.audio.played.back(), platform::Clip::Grab);
}

TEST_F(TrickPlay, PortraitArrowForAPlayerTwoWin) {
  GameControl& t = Boot(1);
  StartPlay({"H2", "H14", "H3", "H4"}, 2, 12);
  Play(2, "H14");
  Play(3, "H3");
  Play(4, "H4");
  h.Tap("H2");
  EXPECT_EQ(t.first_player, 2);
  // Written out as numbers, where the test above compares with ArrowSpot, so a change in the spot
  // itself is noticed here.
  EXPECT_EQ(Obj("arrow").position, (platform::Vec3{1.28f, -0.2f, 0}));
  EXPECT_FLOAT_EQ(Obj("arrow").rotation_z, 90.0f);
}

TEST_F(TrickPlay, WinnerOfATrick) {
  struct Case {
    char led;
    std::array<const char*, 4> cards;
    int winner;
  };
  const Case cases[] = {
      {'H', {"H2", "H14", "H10", "H9"}, 2},    // the highest of the suit led
      {'H', {"H10", "H9", "C14", "D14"}, 1},   // other suits count for nothing
      {'H', {"H14", "S2", "S9", "H13"}, 3},    // two trumps: the higher
      {'S', {"S3", "H14", "S2", "D14"}, 1},    // spades led: only spades count
      {'D', {"D2", "D3", "D4", "S2"}, 4},      // the lowest trump beats every diamond
      {'C', {"C10", "C9", "C2", "C11"}, 4},    // 11 beats 10 as a number
  };
  // One table serves every case: no hands are dealt, since the led suit and the four cards down
  // are all that is set for the decision.
  GameControl& t = Boot();
  for (const Case& c : cases) {
    t.first_card_type = c.led;
    // Assigns all four cards in one go, each text converted to the string of its seat.
    std::tie(t.player1_card, t.player2_card, t.player3_card, t.player4_card) =
        std::tie(c.cards[0], c.cards[1], c.cards[2], c.cards[3]);
    // The rule is checked twice, as a plain function of its arguments and below through the
    // table's own fields.
    EXPECT_EQ(GameControl::TrickWinner(c.led, {c.cards[0], c.cards[1], c.cards[2], c.cards[3]}), c.winner)
        << c.cards[0];
    // Clears the previous case's winner, which could otherwise pass for this one's.
    t.first_player = t.current_player = 1;
    t.HighCardCheck();
    EXPECT_EQ(t.first_player, c.winner) << c.cards[0];
    EXPECT_EQ(t.current_player, c.winner);
  }
}

TEST_F(TrickPlay, TheThirteenthCollectionEndsTheDeal) {
  GameControl& t = Boot();
  // Twelve tricks are counted as played and each seat holds its last card, so this trick is the
  // thirteenth.
  StartPlay({"H14", "H5", "H9", "S2"}, 2, 12);
  Play(2, "H5");
  Play(3, "H9");
  Play(4, "S2");
  h.Tap("H14");
  ASSERT_EQ(t.mPlayState, PlayState::Grab);
  // No card is tapped this time: the collection comes by itself once the time has run.
  h.Advance(2.05f);
  EXPECT_EQ(t.mPlayState, PlayState::GameFinished);
  // The twelve earlier tricks are in the scores too, none of them with seat 4, whose single point
  // comes from the S2 that trumped the hearts.
  EXPECT_EQ(t.player1_score + t.player2_score + t.player3_score + t.player4_score, 13);
  EXPECT_EQ(t.player4_score, 1);
  for (CardList* hand : table_test::Hands(t)) EXPECT_TRUE(hand->empty());
  EXPECT_TRUE(t.all_card_list.empty());
  EXPECT_EQ(h.prefs.GetInt("CUR_PLAYSTATE"), 7);
}

}  // namespace
