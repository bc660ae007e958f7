// The end of a game played on the real table scene: the "Next" of the last
// deal, the game-over pages a person sees, and the new table after them.
#include <gtest/gtest.h>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "tools/harness.h"

namespace {

// A table whose last deal has just been scored: the person leads with 25 of 20.
GameControl& LastDealScored(headless::Harness& h) {
  // The controller exists only once the scene has booted, so it is fetched, and its fields are
  // set, after that.
  h.Boot(kTableScene);
  GameControl& g = *h.table();
  // Seats 1 and 4 have both passed the target of 20, with 25 and 24. Seats 2 and 3 tie at 14, and
  // the results list such a tie in seat order.
  g.score_to_finish = 20;
  g.player1_total_score = 25;
  g.player2_total_score = 14;
  g.player3_total_score = 14;
  g.player4_total_score = 24;
  g.mPlayState = PlayState::GameFinished;
  // The mark of a saved game is set in the controller and in the store alike, so that the tests
  // can see the game's end clear it.
  g.save_game_flag = 1;
  h.prefs.SetInt(keys::SAVE_GAME_FLAG, 1);
  // This frame draws the end-of-deal window, which gives Press a "Next" button to find.
  h.Frame();
  return g;
}

TEST(GameEndFlow, TheLastNextEndsTheGameAndShowsTheResults) {
  headless::Harness h;
  GameControl& g = LastDealScored(h);
  ASSERT_TRUE(h.Press("Next"));

  // All the booking is done by the press itself: state, place, points, counters and store are
  // checked before another frame runs.
  EXPECT_EQ(g.mGameState, GameState::GameOver);
  EXPECT_EQ(g.my_pos, 1);
  EXPECT_EQ(g.my_progress, 40);
  EXPECT_EQ(h.prefs.GetInt(keys::TOTAL_WIN), 1);
  EXPECT_EQ(h.prefs.GetInt(keys::SAVE_GAME_FLAG), 0);
  EXPECT_EQ(g.award_count[GameControl::F_WIN], 1);
  EXPECT_EQ(g.award_count[GameControl::H_CRACK], 1);
  EXPECT_EQ(g.award_count[GameControl::D_OPPONENTS], 1);
  EXPECT_EQ(g.award_count[GameControl::M_LOVER], 1);
  ASSERT_NE(h.engine.camera_object(), nullptr);
  EXPECT_EQ(h.engine.camera_object()->position, (platform::Vec3{0.0f, -12.0f, -10.0f}));

  h.Frame();
  EXPECT_TRUE(h.gui.Shows("East: 25\nSouth: 24\nNorth: 14\nWest: 14"));
  EXPECT_TRUE(h.gui.Shows("You win a\nGold medal"));
  EXPECT_NE(h.gui.FindStyle("winner_style_1"), nullptr);
  EXPECT_EQ(h.gui.FindButton("Next"), nullptr) << "the end-of-deal window is gone";
}

TEST(GameEndFlow, TheFinishedGameGoesToThePersonsRecord) {
  headless::Harness h;
  GameControl& g = LastDealScored(h);
  g.penalty_system = 1;
  g.opponents_level = 1;
  g.minimum_total_score = 8;
  // Two deals of this game made exactly, one not: a point each for the two.
  ScoredDeal made;
  made.result = {"Perfect", "Undertrick", "Perfect", "Penalty"};
  ScoredDeal missed = made;
  // Entry 0 is the person's own result, so only the deals with "Perfect" there count: 2 of the 3,
  // which makes 40 + 2 = 42 points.
  missed.result[0] = "Undertrick";
  g.deal_history = {made, missed, made};
  ASSERT_TRUE(h.Press("Next"));

  ASSERT_EQ(h.services.games.size(), 1u);
  const platform::FinishedGame& game = h.services.games[0];
  EXPECT_EQ(game.totals, (std::array<int, 4>{25, 14, 14, 24}));
  EXPECT_EQ(game.place, 1);
  EXPECT_EQ(game.points_earned, 40 + 2) << "the gold's 40 and the two deals made";
  EXPECT_EQ(game.career_points, g.my_progress);
  EXPECT_EQ(game.options, (platform::GameOptions{20, 8, false, true, true, true}));
  for (const auto& call : h.services.calls) EXPECT_NE(call.what, "ReportScore") << "only when the person asks";

  EXPECT_FALSE(h.services.UnlockedAt(GPGSIds::achievement_first_win)) << "unlocked only on the pages";
  // Moving the clock on by 60 sets the moment of unlocking apart from the game's end, so the check
  // below shows which of the two was noted.
  h.services.now += 60;
  h.Frame();
  ASSERT_TRUE(h.PressStyle("next_style"));
  EXPECT_EQ(h.services.UnlockedAt(GPGSIds::achievement_first_win), h.services.now) << "its moment noted";
  EXPECT_FALSE(h.services.UnlockedAt(GPGSIds::achievement_hard_nut_to_crack));
}

TEST(GameEndFlow, FromTheResultsThroughTheAchievementToANewTable) {
  headless::Harness h;
  LastDealScored(h);
  ASSERT_TRUE(h.Press("Next"));
  h.Frame();

  // The gold's 40 points stay below the 200 where level 2 starts. The unlock then adds 100, hence
  // the 140 in the store.
  ASSERT_TRUE(h.PressStyle("next_style"));  // no level change; the first win unlocks
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("You unlocked an achievement"));
  EXPECT_EQ(h.prefs.GetInt(keys::Indexed(keys::AWARD_FLAG_, GameControl::F_WIN)), 1);
  EXPECT_EQ(h.prefs.GetInt(keys::MY_PROGRESS), 140);

  ASSERT_TRUE(h.PressStyle("next_style"));
  // The table scene has been loaded again, so its controller must be fetched anew. Its totals
  // start from 0, while career points and the unlocked award carry over.
  GameControl* fresh = h.table();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(h.engine.scene_index(), kTableScene);
  EXPECT_EQ(fresh->mGameState, GameState::OnGoing);
  EXPECT_EQ(fresh->mPlayState, PlayState::NewDeal) << "no saved game is offered";
  EXPECT_EQ(fresh->player1_total_score, 0);
  EXPECT_EQ(fresh->my_progress, 140);
  EXPECT_EQ(fresh->award_flag[GameControl::F_WIN], 1);
}

TEST(GameEndFlow, ALevelUpIsAnnouncedWithTheNewLevel) {
  headless::Harness h;
  // Stored before the table boots, because its controller takes up the career at the start: 180 +
  // 40 = 220 points.
  h.prefs.SetInt(keys::MY_PROGRESS, 180);  // 40 more for the win reach level 2
  LastDealScored(h);
  ASSERT_TRUE(h.Press("Next"));
  h.Frame();
  ASSERT_TRUE(h.PressStyle("next_style"));
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("You have reached level 2"));
  ASSERT_TRUE(h.PressStyle("next_style"));
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("You unlocked an achievement"));
}

TEST(GameEndFlow, TheBackKeyGoesHome) {
  headless::Harness h;
  LastDealScored(h);
  ASSERT_TRUE(h.Press("Next"));
  h.Back();
  EXPECT_EQ(h.engine.scene_index(), kHomeScene);
}

TEST(GameEndFlow, BelowTheTargetTheNextDealFollows) {
  headless::Harness h;
  GameControl& g = LastDealScored(h);
  // Both totals that had reached 20 come down to 19. With the other two at 14, no seat is at the
  // target.
  g.player1_total_score = 19;
  g.player4_total_score = 19;
  ASSERT_TRUE(h.Press("Next"));
  EXPECT_EQ(g.mGameState, GameState::OnGoing);
  EXPECT_EQ(g.mPlayState, PlayState::NewDeal);
  EXPECT_EQ(g.player1_total_score, 19) << "totals survive the reset";
  // An absent key, rather than a zero, shows that no game end was booked.
  EXPECT_FALSE(h.prefs.HasKey(keys::TOTAL_WIN));
  h.Frame();
  EXPECT_NE(h.gui.FindButton("New Deal"), nullptr);
}

}  // namespace
