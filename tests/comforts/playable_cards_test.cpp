// The playable cards marked: on the person's turn to play a card, the cards of
// their hand that the rules would refuse are dimmed, and only then; a tap on
// one still brings up the refusal; the Appearance page switches it off.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Script/persistence/PrefKeys.h"
#include "tests/comforts/comforts_fixture.h"

namespace comforts_test {
namespace {

struct Moment {
  const char* what;
  std::array<std::string, 4> hands;
  int leader;
  std::vector<std::pair<int, std::string>> before;  // the computers' cards of this trick, in play order
  int tricks_played;
  std::set<std::string> dimmed;
};

const std::array<std::string, 4> kHands = {"S5 H3 H9 C4 D7", "S6 H4 H10 C5 D8", "S7 H5 H11 C6 D9",
                                           "S8 H6 H12 C7 D10"};

const Moment kMoments[] = {
    {"the deal's first lead: no spade", kHands, 1, {}, 0, {"S5"}},
    {"a later lead: anything", kHands, 1, {}, 1, {}},
    {"a heart led: the hearts only", kHands, 2, {{2, "H4"}, {3, "H5"}, {4, "H6"}}, 1, {"S5", "C4", "D7"}},
    {"no heart but a spade: trump", {"S5 C4 D7", "S6 H4 C5", "S7 H5 C6", "S8 H6 C7"}, 2,
     {{2, "H4"}, {3, "H5"}, {4, "H6"}}, 1, {"C4", "D7"}},
    {"trumped already, too high to beat: anything", {"S5 C4 D7", "S6 H4 C5", "S7 H5 C6", "S13 H6 C7"}, 2,
     {{2, "H4"}, {3, "H5"}, {4, "S13"}}, 1, {}},
};

class PlayableCards : public ComfortsTest {
 protected:
  // The table at the moment, the person to play, after one frame.
  void Reach(const Moment& m) {
    StartPlay(m.hands, m.leader, m.tricks_played);
    for (const auto& [seat, card] : m.before) Play(seat, card);
    h.Frame();
  }
  // Every object of the scene drawn dimmed, by name.
  std::set<std::string> Dimmed() {
    std::set<std::string> out;
    h.engine.root().ForEachDescendant([&](platform::GameObject& g) {
      if (g.dimmed) out.insert(g.name);
    });
    return out;
  }
};

TEST_F(PlayableCards, TheCardsTheRulesRefuseAreDimmedOnThePersonsTurn) {
  for (int layout : {0, 1}) {
    for (const Moment& m : kMoments) {
      SCOPED_TRACE(std::string(m.what) + (layout == 1 ? " (portrait)" : ""));
      BootFresh(layout);
      Reach(m);
      ASSERT_TRUE(T().PersonsTurn());
      EXPECT_EQ(Dimmed(), m.dimmed);
    }
  }
}

TEST_F(PlayableCards, NothingIsDimmedWithTheSwitchOff) {
  h.prefs.SetInt(keys::PLAYABLE_CARDS, 1);
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.what);
    BootFresh();
    Reach(m);
    EXPECT_EQ(Dimmed(), std::set<std::string>{});
  }
}

TEST_F(PlayableCards, OnlyTheTurnToPlayACardDims) {
  BootFresh();
  const Moment& hearts = kMoments[2];
  Reach(hearts);
  ASSERT_EQ(Dimmed(), hearts.dimmed);

  h.Tap("S5");  // refused: the window explains it, and the turn is still the person's
  h.Frame();
  ASSERT_EQ(T().mPlayState, PlayState::WrongWindow);
  EXPECT_EQ(Dimmed(), hearts.dimmed) << "while the refusal is explained";
  h.Press("OK");
  h.Frame();

  h.Tap("H3");  // under the six of seat 4, which takes the trick
  h.Frame();
  ASSERT_EQ(T().mPlayState, PlayState::Grab);
  EXPECT_EQ(Dimmed(), std::set<std::string>{}) << "the trick complete";
  for (int i = 0; i < 400 && T().mPlayState == PlayState::Grab; ++i) h.Frame(0.05f);
  ASSERT_EQ(T().mPlayState, PlayState::GameOn);
  ASSERT_EQ(T().current_player, 4);
  EXPECT_EQ(Dimmed(), std::set<std::string>{}) << "while the computers play";

  T().mPlayState = PlayState::BidOn;
  T().current_bidder = 1;
  h.Frame();
  EXPECT_EQ(Dimmed(), std::set<std::string>{}) << "while the person calls";
}

TEST_F(PlayableCards, ATapOnADimmedCardStillGetsTheRefusal) {
  BootFresh();
  Reach(kMoments[0]);
  ASSERT_TRUE(Obj("S5").dimmed);
  h.Tap("S5");
  h.Frame();
  EXPECT_EQ(T().mPlayState, PlayState::WrongWindow);
  EXPECT_EQ(T().wrong_window_type, static_cast<int>(Refusal::SpadeLead));
  EXPECT_TRUE(h.gui.Shows("Wrong Move!!!"));
  EXPECT_EQ(T().player1_cards.size(), 5u) << "the card stays in the hand";
}

TEST_F(PlayableCards, TheAppearancePageSwitchesItOffAndOnAgain) {
  BootFresh();
  Reach(kMoments[2]);
  GameControl& t = T();
  for (const int stored : {1, 0}) {
    SCOPED_TRACE(stored == 1 ? "off" : "on again");
    t.OpenMenu();
    t.mMenuState = MenuState::Appeareance;
    h.Frame();
    ASSERT_TRUE(h.gui.Shows("Show Playable Cards: "));
    // The choice not in force is the one drawn unchosen; the row's is the second such.
    ASSERT_TRUE(h.PressStyle("toggle_style", 1));
    EXPECT_EQ(h.prefs.GetInt(keys::PLAYABLE_CARDS, -1), stored);
    t.LeaveMenu();
    h.Frame();
    EXPECT_EQ(Dimmed(), stored == 1 ? std::set<std::string>{} : kMoments[2].dimmed);
  }
}

TEST_F(PlayableCards, ARuleChangedOnTheSettingsPageIsFollowedBackAtTheTable) {
  BootFresh();
  const Moment& must_trump = kMoments[3];
  Reach(must_trump);
  ASSERT_EQ(Dimmed(), must_trump.dimmed);
  GameControl& t = T();
  t.OpenMenu();
  t.mMenuState = MenuState::Settings;
  h.Frame();
  ASSERT_TRUE(h.gui.Shows("Must Trump: "));
  t.trump_system = 1;  // as its "Off" sets it
  t.LeaveMenu();
  h.Frame();
  EXPECT_EQ(Dimmed(), std::set<std::string>{}) << "without the duty to trump any card may be thrown";
}

}  // namespace
}  // namespace comforts_test
