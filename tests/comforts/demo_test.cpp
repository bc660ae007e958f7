// The demo: the computer plays the person's seat too, pressing the windows'
// buttons itself, paced like the computer players.
#include <set>
#include <string>

#include "Script/Scenes.h"
#include "tests/comforts/comforts_fixture.h"

namespace comforts_test {
namespace {

class Demo : public ::testing::Test {
 protected:
  // Set before any test boots, so that the scene starts with the demo switched on.
  Demo() { h.system.demo = true; }
  // Null while no table scene is loaded, as on the home screen.
  GameControl* T() { return h.table(); }
  headless::Harness h{5};
};

TEST_F(Demo, PlaysAWholeGameFromTheHomeScreenToTheNextGame) {
  h.prefs.SetInt("SCORE_TO_FINISH", 6);
  h.Boot(kHomeScene);
  bool game_over = false, wrong_move = false;
  int calls = 0, person_cards = 0, deals = 0;
  std::string last_card;
  for (int frame = 0; frame < 200000; ++frame) {
    h.Frame(0.05f);
    GameControl* t = T();
    if (t == nullptr) continue;
    // A finished game's table never leaves its pages: a table in play is the next game's.
    if (game_over && t->mGameState == GameState::OnGoing) break;
    if (t->mGameState == GameState::GameOver) game_over = true;
    if (t->mPlayState == PlayState::WrongWindow) wrong_move = true;
    // The window stays open for many frames. Requiring calls to equal deals counts it once, and
    // the counter then waits until the deal is finished.
    if (t->mPlayState == PlayState::InfoWindow && t->player1_bid > 0 && t->no_of_bid == 4 && t->first_play_flag == 0 &&
        t->board_info_show == false && calls == deals) {
      ++calls;
    }
    if (t->mPlayState == PlayState::GameFinished && calls > deals) ++deals;
    // A card lies on the table for several frames, so it is counted when it differs from the
    // previous frame's. An empty seat resets last_card, and 13 cards per deal are expected in the
    // end.
    if (!t->player1_card.empty() && t->player1_card != last_card) ++person_cards;
    last_card = t->player1_card;
  }
  ASSERT_NE(T(), nullptr);
  EXPECT_TRUE(game_over) << "the game reached its end";
  EXPECT_EQ(T()->player1_total_score + T()->player2_total_score, 0) << "the next game has begun";
  EXPECT_FALSE(wrong_move) << "the demo plays only cards the rules accept";
  EXPECT_GE(deals, 1);
  EXPECT_EQ(person_cards, 13 * deals) << "the person's seat played every card of every deal";
  EXPECT_EQ(h.prefs.GetInt("TOTAL_WIN") + h.prefs.GetInt("TOTAL_SECOND") + h.prefs.GetInt("TOTAL_THIRD") +
                h.prefs.GetInt("TOTAL_LOSE"),
            1)
      << "the finished game was booked once";
}

TEST_F(Demo, AnswersYesToTheSavedGame) {
  {
    // An ordinary game without the demo writes into this fixture's store. It is gone before the
    // demo boots, leaving the saved game behind.
    headless::Harness first(5, &h.memory_prefs);
    first.Boot(kTableScene);
    first.Frame();
    ASSERT_TRUE(PlayUntil(first, [](const GameControl& t) { return t.no_of_card_played == 2; }));
  }
  ASSERT_EQ(h.prefs.GetInt("SAVE_GAME_FLAG"), 1);
  const int saved_state = h.prefs.GetInt("CUR_PLAYSTATE");
  h.Boot(kTableScene);
  h.Frame();
  ASSERT_EQ(T()->mPlayState, PlayState::SaveGame);
  // The two waits straddle one second: still asking at 0.9, answered by 1.1.
  h.Advance(0.9f);
  EXPECT_EQ(T()->mPlayState, PlayState::SaveGame) << "a second to read the question";
  h.Advance(0.2f);
  EXPECT_EQ(static_cast<int>(T()->mPlayState), saved_state) << "resumed, never declined";
  EXPECT_EQ(T()->no_of_card_played, 2);
  EXPECT_EQ(h.prefs.GetInt("SAVE_GAME_FLAG"), 1);
}

TEST_F(Demo, CallsAfterTwoSecondsAndPlaysAfterAThird) {
  h.Boot(kTableScene);
  h.Frame();
  GameControl& t = *T();
  ASSERT_EQ(t.mPlayState, PlayState::NewDeal);
  h.Advance(1.1f);  // "New Deal" after a second
  ASSERT_EQ(t.mPlayState, PlayState::BidOn);
  ASSERT_EQ(t.current_bidder, 1) << "the first deal is called first by the person";
  // Worked out before the demo acts, to compare with the call it makes.
  const int call = t.CallByCard(1);
  h.Frame();
  // The highlight is an index that starts at the call of 2, so a call of 4 is ringed at 2.
  EXPECT_EQ(t.call_highlight, call - 2) << "the call to be made is ringed while the demo thinks";
  h.Advance(1.8f);
  EXPECT_EQ(t.player1_bid, 0);
  h.Advance(0.3f);
  EXPECT_EQ(t.player1_bid, call) << "called with the computers' own evaluation";

  ASSERT_TRUE(PlayUntil(h, [](const GameControl& g) { return g.mPlayState == PlayState::InfoWindow; }));
  h.Advance(1.1f);  // "OK"
  ASSERT_EQ(t.mPlayState, PlayState::GameOn);
  ASSERT_EQ(t.current_player, 1);
  h.Frame();
  // Taken while the card is still in the hand, since playing it changes what would be suggested
  // next.
  const std::string hint = t.HintCard();
  EXPECT_EQ(t.hint_card, hint) << "the card to be played is ringed first";
  // 0.2 seconds is short of a third and 0.35 is past it, so the card must fall between the two
  // checks.
  h.Advance(0.2f);
  EXPECT_EQ(t.player1_card, "");
  h.Advance(0.15f);
  EXPECT_EQ(t.player1_card, hint);
}

TEST_F(Demo, WaitsWhileTheMenuIsOpen) {
  h.Boot(kTableScene);
  h.Frame();
  GameControl& t = *T();
  h.Advance(1.1f);
  ASSERT_EQ(t.mPlayState, PlayState::BidOn);
  t.OpenMenu();
  // Far longer than the two seconds a call takes, so an unpaused demo would have called by now.
  h.Advance(5.0f);
  EXPECT_EQ(t.player1_bid, 0);
  EXPECT_EQ(t.mGameState, GameState::OnMenu);
  t.LeaveMenu();
  // Enough for a full two-second wait, even if it starts again when the menu closes.
  h.Advance(2.2f);
  EXPECT_GT(t.player1_bid, 0);
}

// Uses a harness of its own, because the Demo fixture would switch the demo on.
TEST(DemoOff, NoDemoControllerInAnOrdinaryGame) {
  headless::Harness h;
  h.Boot(kHomeScene);
  EXPECT_EQ(h.engine.Find("DemoControl"), nullptr);
  h.Advance(3.0f);
  EXPECT_EQ(h.engine.scene_index(), kHomeScene) << "nobody presses PLAY";
}

}  // namespace
}  // namespace comforts_test
