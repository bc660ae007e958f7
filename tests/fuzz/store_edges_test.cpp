// Stored values at the edges of what the store can hold, each once found by
// the fuzz target to overflow the game's arithmetic: counts at the largest
// integer, totals no game could reach, steps already sent below zero.
#include <gtest/gtest.h>

#include <climits>

#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "tests/persistence/Play.h"
#include "tools/harness.h"

namespace {

TEST(StoreEdges, AForfeitWithTheLargestLossCountKeepsIt) {
  headless::Harness h;
  h.prefs.SetInt(keys::TOTAL_LOSE, INT_MAX);
  h.Boot(kTableScene);
  ASSERT_TRUE(h.Press("New Deal"));
  ASSERT_TRUE(h.PressStyle("new_game_style"));
  ASSERT_EQ(h.table()->mPlayState, PlayState::NewGame);
  ASSERT_TRUE(h.Press("Yes"));
  EXPECT_EQ(h.prefs.GetInt(keys::TOTAL_LOSE), INT_MAX);
  EXPECT_EQ(h.prefs.GetInt(keys::SAVE_GAME_FLAG), 0);
}

// A game saved in the middle of a trick, its total of player `seat` then
// replaced: totals a game could have reached load, others are refused.
TEST(StoreEdges, ASavedTotalNoGameCouldReachIsRefused) {
  struct Case {
    int seat;
    int total;
    bool loads;
  };
  const Case cases[] = {
      {1, INT_MIN, false},   {2, -100000001, false}, {3, -100000000, true}, {4, 99999999, true},
      {1, 100000000, true}, {2, 100000001, false},  {4, INT_MAX, false},   {3, -13, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("player " + std::to_string(c.seat) + " total " + std::to_string(c.total));
    headless::MemoryPrefs store;
    {
      headless::Harness h(5, &store);
      h.Boot(kTableScene);
      ASSERT_TRUE(persistence_test::PlayUntil(
          h, [](GameControl& t) { return t.mPlayState == PlayState::GameOn && t.no_of_card_played == 3; }));
    }
    store.SetInt(keys::PLAYER_TOTAL_SCORE[c.seat], c.total);
    headless::Harness h(6, &store);
    h.Boot(kTableScene);
    ASSERT_EQ(h.table()->mPlayState, PlayState::SaveGame);
    ASSERT_TRUE(h.Press("Yes"));
    EXPECT_EQ(h.system.notices.empty(), c.loads);
    EXPECT_EQ(h.table()->mPlayState, c.loads ? PlayState::GameOn : PlayState::NewDeal);
    // A loaded game plays to the end of its deal and scores it.
    if (c.loads) {
      EXPECT_TRUE(persistence_test::PlayUntil(
          h, [](GameControl& t) { return t.mPlayState == PlayState::GameFinished; }));
    }
  }
}

// The steps reported for one counted achievement when its stored count and
// the stored steps already sent are as given.
TEST(StoreEdges, StepsAlreadySentAreHeldWithinTheCount) {
  struct Case {
    int count;
    int sent;
    int expected_steps;  // 0: no report
  };
  const Case cases[] = {
      {5, INT_MIN, 5}, {5, -3, 5}, {5, 2, 3}, {5, 9, 0}, {5, INT_MAX, 0}, {-4, INT_MIN, 0}, {INT_MAX, 0, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + " sent " + std::to_string(c.sent));
    headless::Harness h;
    h.services.signed_in = true;
    h.Boot(kTableScene);
    h.Frame();
    h.services.DeliverAll();
    h.services.calls.clear();
    GameControl& g = *h.table();
    for (int i = 0; i < GameControl::kAchievements; ++i) {
      g.award_flag[static_cast<std::size_t>(i)] = 0;
      g.award_count[static_cast<std::size_t>(i)] = 0;
      h.prefs.SetInt(keys::Indexed(keys::PUT_SCORE_, i), 0);
    }
    g.award_count[GameControl::M_MIND] = c.count;
    h.prefs.SetInt(keys::Indexed(keys::PUT_SCORE_, GameControl::M_MIND), c.sent);
    h.engine.Find("Card")->GetComponent<PlayGamesControl>()->Login(PlayGamesControl::ACHIEVEMENT);
    int steps = 0;
    for (const auto& call : h.services.calls)
      if (call.what == "IncrementAchievement") steps += static_cast<int>(call.amount);
    EXPECT_EQ(steps, c.expected_steps);
  }
}

}  // namespace
