// The game-service controller on the table, through the scripted game service:
// sign-in, the leaderboard with its one-time restore, the achievements with
// their re-sends and step bookkeeping, late, failing and missing completions.
#include <gtest/gtest.h>

#include <climits>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "tools/harness.h"

namespace {

using Call = headless::FakeGameServices::Call;
// The two kinds of request that Login takes. The flag has to survive a sign-in, because it decides
// what follows it.
constexpr int LEADERBOARD = PlayGamesControl::LEADERBOARD;
constexpr int ACHIEVEMENT = PlayGamesControl::ACHIEVEMENT;

// A booted table with the start-up traffic already out of the way, so a test sees just the calls
// its own presses cause. Each Table owns a whole harness, so stored keys and waiting completions
// do not carry over from one loop case to the next.
struct Table {
  explicit Table(bool signed_in = true) {
    h.services.signed_in = signed_in;
    h.Boot(kTableScene);
    h.Frame();
    h.services.DeliverAll();  // the silent sign-in at start
    // Put back after the delivery, so that the outcome of the silent sign-in cannot decide the
    // state a test starts from.
    h.services.signed_in = signed_in;
    // Without this, calls[0] would be the start-up AuthenticateSilently and every index below
    // would be off by one.
    h.services.calls.clear();
  }
  // Looked up afresh on each use: after a scene reload it finds the new table's controller, where
  // a kept reference would point at the old one.
  PlayGamesControl& games() { return *h.engine.Find("Card")->GetComponent<PlayGamesControl>(); }
  GameControl& table() { return *h.table(); }
  // The log keeps calls that have already completed, in the order they were made, until a test
  // clears it.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const Call& c : h.services.calls) out.push_back(c.what);
    return out;
  }
  // With the default fallback a key that was never written reads the same as a stored 0.
  int Key(const std::string& key, int fallback = 0) { return h.prefs.GetInt(key, fallback); }

  headless::Harness h;
};

using Names = std::vector<std::string>;

// Uses the bare harness, because Table clears the very call that is checked here. The test
// delivers no completion, yet mWaitingForAuth is false: the silent sign-in does not block the
// buttons.
TEST(GameServices, StartSignsInSilentlyAndLinksTheTable) {
  headless::Harness h;
  h.Boot(kTableScene);
  platform::GameObject* card = h.engine.Find("Card");
  ASSERT_NE(card, nullptr);
  auto* games = card->GetComponent<PlayGamesControl>();
  ASSERT_NE(games, nullptr);
  EXPECT_EQ(games->leaderboard_id, GPGSIds::leaderboard_morvish_leaders);
  EXPECT_EQ(games->gameControl, h.table());
  EXPECT_EQ(h.table()->playGamesControl, games);
  ASSERT_EQ(h.services.calls.size(), 1u);
  EXPECT_EQ(h.services.calls[0].what, "AuthenticateSilently");
  EXPECT_FALSE(games->mWaitingForAuth);
  EXPECT_EQ(games->count, 0);
}

// The first press sets mWaitingForAuth, and presses made while it is set are dropped, not queued.
TEST(GameServices, TwoQuickPressesSendOneRequest) {
  for (int flag : {LEADERBOARD, ACHIEVEMENT}) {
    SCOPED_TRACE(flag);
    Table t(false);
    t.games().Login(flag);
    t.games().Login(flag);
    // The other button is blocked too, since both share the one waiting flag.
    t.games().Login(flag == LEADERBOARD ? ACHIEVEMENT : LEADERBOARD);
    EXPECT_EQ(t.Calls(), Names{"Authenticate"});
    EXPECT_TRUE(t.games().mWaitingForAuth);
  }
}

TEST(GameServices, DeclinedSignInEndsTheRequestQuietly) {
  Table t(false);
  t.h.services.sign_in_succeeds = false;
  t.games().Login(LEADERBOARD);
  t.h.services.DeliverAll();
  EXPECT_FALSE(t.games().mWaitingForAuth);
  EXPECT_EQ(t.Calls(), Names{"Authenticate"});
  EXPECT_EQ(t.h.services.leaderboard_shown, 0);

  t.h.services.sign_in_succeeds = true;
  t.games().Login(LEADERBOARD);  // the next press asks again
  // Delivers just the sign-in. Its completion issues LoadPlayerScore, which stays waiting, so the
  // list ends there.
  t.h.services.DeliverOne();
  EXPECT_EQ(t.Calls(), (Names{"Authenticate", "Authenticate", "LoadPlayerScore"}));
}

// A new career has no achievement to send, so the UI call comes straight after the sign-in,
// without a second press.
TEST(GameServices, SignInContinuesWithTheSameRequest) {
  Table t(false);
  t.games().Login(ACHIEVEMENT);
  t.h.services.DeliverAll();
  EXPECT_EQ(t.Calls(), (Names{"Authenticate", "ShowAchievementsUI"}));
  EXPECT_FALSE(t.games().mWaitingForAuth);
}

//--- the leaderboard ---

TEST(GameServices, FreshInstallRestoresAHigherServerScoreOnce) {
  Table t;
  // The points live both in the running table and under their key; the two are set alike, and the
  // restore has to change both.
  t.table().my_progress = 120;
  t.h.prefs.SetInt("MY_PROGRESS", 120);
  t.h.services.server_score = 5000;

  t.games().Login(LEADERBOARD);
  ASSERT_EQ(t.Calls(), Names{"LoadPlayerScore"});
  EXPECT_EQ(t.h.services.calls[0].id, GPGSIds::leaderboard_morvish_leaders);
  EXPECT_EQ(t.h.services.calls[0].amount, 10) << "a player-centred page of 10";
  // This one completion does the whole restore: it adopts the points, recomputes the level, writes
  // the OFFLINE_LEADERBOARD marker and sends the report.
  t.h.services.DeliverOne();
  EXPECT_EQ(t.table().my_progress, 5000);
  EXPECT_EQ(t.Key("MY_PROGRESS"), 5000);
  EXPECT_EQ(t.table().my_level, 6);
  EXPECT_EQ(t.table().RankName(), "Champion");
  EXPECT_EQ(t.Key("OFFLINE_LEADERBOARD"), 1);
  ASSERT_EQ(t.Calls(), (Names{"LoadPlayerScore", "ReportScore"}));
  EXPECT_EQ(t.h.services.calls[1].amount, 5000);
  EXPECT_TRUE(t.games().mWaitingForAuth) << "until the report completes";
  t.h.services.DeliverOne();
  EXPECT_EQ(t.h.services.leaderboard_shown, 1);
  EXPECT_FALSE(t.games().mWaitingForAuth);

  t.h.services.calls.clear();
  // Higher than the local 5000, so a second fetch would show up as 9000 points.
  t.h.services.server_score = 9000;
  t.games().Login(LEADERBOARD);
  t.h.services.DeliverAll();
  EXPECT_EQ(t.Calls(), (Names{"ReportScore", "ShowLeaderboardUI"})) << "later presses no longer fetch";
  EXPECT_EQ(t.table().my_progress, 5000);
}

TEST(GameServices, LowerOrEqualServerScoreKeepsTheLocalPoints) {
  // 50 is lower and 120 is equal; adoption needs a strictly higher score. Both still count as the
  // one-time restore, so the marker is written.
  for (std::int64_t server : {50, 120}) {
    Table t;
    t.table().my_progress = 120;
    t.h.prefs.SetInt("MY_PROGRESS", 120);
    t.h.services.server_score = server;
    t.games().Login(LEADERBOARD);
    t.h.services.DeliverAll();
    EXPECT_EQ(t.table().my_progress, 120);
    EXPECT_EQ(t.Key("MY_PROGRESS"), 120);
    EXPECT_EQ(t.Key("OFFLINE_LEADERBOARD"), 1);
    ASSERT_EQ(t.Calls(), (Names{"LoadPlayerScore", "ReportScore", "ShowLeaderboardUI"}));
    EXPECT_EQ(t.h.services.calls[1].amount, 120);
  }
}

// Two ways to learn nothing: the load succeeds but holds no score, or it fails. Neither writes the
// marker, so the next press loads again, while the local 300 is reported either way.
TEST(GameServices, NoServerScoreOrAFailedLoadFetchesAgainNextTime) {
  struct Case {
    bool load_ok;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.load_ok);
    Table t;
    t.table().my_progress = 300;
    t.h.services.server_score.reset();
    t.games().Login(LEADERBOARD);
    t.h.services.DeliverAt(0, c.load_ok);
    EXPECT_EQ(t.Key("OFFLINE_LEADERBOARD"), 0);
    ASSERT_EQ(t.Calls(), (Names{"LoadPlayerScore", "ReportScore"})) << "the score is still reported";
    EXPECT_EQ(t.h.services.calls[1].amount, 300);
    t.h.services.DeliverAll();
    EXPECT_EQ(t.h.services.leaderboard_shown, 1);

    t.h.services.calls.clear();
    t.games().Login(LEADERBOARD);
    EXPECT_EQ(t.Calls(), Names{"LoadPlayerScore"});
  }
}

TEST(GameServices, FailedReportShowsNoLeaderboardAndEndsTheRequest) {
  Table t;
  // With the marker set the load is skipped, so position 0 in the queue is the ReportScore that is
  // made to fail.
  t.h.prefs.SetInt("OFFLINE_LEADERBOARD", 1);
  t.games().Login(LEADERBOARD);
  t.h.services.DeliverAt(0, false);
  EXPECT_EQ(t.h.services.leaderboard_shown, 0);
  EXPECT_FALSE(t.games().mWaitingForAuth);
}

TEST(GameServices, ServerScoresOutsideTheCareerRange) {
  struct Case {
    int local;
    std::int64_t server;
    // The points expected afterwards: the server's score, cut to INT_MAX if need be, or the local
    // one where it is kept.
    int adopted;
  };
  // The server's score is 64 bits wide and the points are an int. The low 32 bits of 1 << 40 are
  // all zero, so a plain cast would give 0 and lose to the local 120. In the third row -10 is
  // higher than -50 but still refused, while 0 in the last row is accepted.
  const Case cases[] = {
      {120, std::int64_t{INT_MAX} + 1, INT_MAX},   // held at the largest, never wrapped
      {120, std::int64_t{1} << 40, INT_MAX},
      {-50, -10, -50},                             // a negative score is never adopted
      {-50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    Table t;
    t.table().my_progress = c.local;
    t.h.services.server_score = c.server;
    t.games().Login(LEADERBOARD);
    t.h.services.DeliverAll();
    EXPECT_EQ(t.table().my_progress, c.adopted);
    // Holds even for the row that stays at -50 points.
    EXPECT_GE(t.table().my_level, 1);
    EXPECT_EQ(t.Key("OFFLINE_LEADERBOARD"), 1);
  }
}

//--- the achievements ---

void SetUnchanged(GameControl& g, headless::Harness& h) {
  // Leaves no unlock and no difference between a counter and its PUT_SCORE_ key, so a test starts
  // with nothing to send and adds just the changes it wants.
  for (int i = 0; i < GameControl::kAchievements; ++i) {
    g.award_flag[static_cast<std::size_t>(i)] = 0;
    g.award_count[static_cast<std::size_t>(i)] = 0;
    h.prefs.SetInt("PUT_SCORE_" + std::to_string(i), 0);
  }
}

TEST(GameServices, NothingChangedOpensTheAchievementsWithoutACall) {
  Table t;
  SetUnchanged(t.table(), t.h);
  // The counter is 3 and 3 steps were already sent; the difference is 0, so a counter above zero
  // causes no call by itself.
  t.table().award_count[5] = 3;
  t.h.prefs.SetInt("PUT_SCORE_5", 3);
  t.games().Login(ACHIEVEMENT);
  EXPECT_EQ(t.Calls(), Names{"ShowAchievementsUI"});
  // Already false with nothing delivered: with no calls to wait for, the press ends inside Login.
  EXPECT_FALSE(t.games().mWaitingForAuth);
  EXPECT_EQ(t.games().count, 0);
}

// One press with four calls under way. An increment carries the counter minus its PUT_SCORE_ key,
// which holds the steps the service has confirmed.
struct FourCalls {
  FourCalls() {
    SetUnchanged(t.table(), t.h);
    GameControl& g = t.table();
    // F_WIN has both its flag and its count set, but is sent once, as an unlock and not as an
    // increment.
    g.award_flag[GameControl::F_WIN] = 1;
    g.award_count[GameControl::F_WIN] = 1;
    // 12 counted and 9 confirmed, so 3 steps are due.
    g.award_count[GameControl::M_MIND] = 12;
    t.h.prefs.SetInt("PUT_SCORE_1", 9);
    // Nothing confirmed yet, so the whole count of 1 is due.
    g.award_count[GameControl::H_CRACK] = 1;
    // 4 counted and 2 confirmed, so 2 steps are due.
    g.award_count[GameControl::M_LOVER] = 4;
    t.h.prefs.SetInt("PUT_SCORE_18", 2);
    t.games().Login(ACHIEVEMENT);
  }
  // Declared below the constructor, but built before its body runs.
  Table t;
};

TEST(GameServices, UnlockAndThreeCountersSendFourCallsThenTheUi) {
  FourCalls f;
  Table& t = f.t;
  const auto& calls = t.h.services.calls;
  ASSERT_EQ(t.Calls(), (Names{"ReportProgress", "IncrementAchievement", "IncrementAchievement", "IncrementAchievement"}));
  EXPECT_EQ(calls[0].id, GPGSIds::achievement_first_win);
  // For an unlock the amount is a percentage, and 100 means unlocked; for the increments below it
  // is a number of steps.
  EXPECT_EQ(calls[0].amount, 100.0);
  EXPECT_EQ(calls[1].id, GPGSIds::achievement_master_mind);
  EXPECT_EQ(calls[1].amount, 3);
  EXPECT_EQ(calls[2].id, GPGSIds::achievement_hard_nut_to_crack);
  EXPECT_EQ(calls[2].amount, 1);
  EXPECT_EQ(calls[3].id, GPGSIds::achievement_morvish_lover);
  EXPECT_EQ(calls[3].amount, 2);
  EXPECT_EQ(t.games().count, 4);

  for (int done = 1; done <= 3; ++done) {
    t.h.services.DeliverOne();
    EXPECT_EQ(t.h.services.achievements_shown, 0) << done;
    EXPECT_TRUE(t.games().mWaitingForAuth);
  }
  t.h.services.DeliverOne();
  EXPECT_EQ(t.h.services.achievements_shown, 1);
  EXPECT_FALSE(t.games().mWaitingForAuth);
  EXPECT_EQ(t.games().count, 0);
  // A confirmed key moves to the counter's total, 9 to 12, and not to the 3 steps that were sent.
  EXPECT_EQ(t.Key("PUT_SCORE_1"), 12);
  EXPECT_EQ(t.Key("PUT_SCORE_5"), 1);
  EXPECT_EQ(t.Key("PUT_SCORE_18"), 4);
}

// The four completions in any order, some failing: the UI opens once, after
// the last; only the increments that succeeded advance their keys.
TEST(GameServices, CompletionsOutOfOrderAndFailingStillOpenTheUiOnce) {
  struct Delivery {
    // The queue starts as F_WIN, M_MIND, H_CRACK, M_LOVER and closes up after each delivery. In
    // the second row, position 1 takes M_MIND, position 2 then means M_LOVER, and the two zeros
    // take F_WIN and H_CRACK.
    std::size_t position;  // in the waiting queue at that moment
    bool ok;
  };
  struct Case {
    std::vector<Delivery> order;
    // The expected PUT_SCORE_1, PUT_SCORE_5 and PUT_SCORE_18; a failed increment leaves its key at
    // the starting 9, 0 or 2.
    int put1, put5, put18;
  };
  const Case cases[] = {
      {{{3, true}, {2, true}, {1, true}, {0, true}}, 12, 1, 4},
      {{{1, false}, {2, true}, {0, true}, {0, true}}, 9, 1, 4},   // M_MIND fails
      {{{0, false}, {0, true}, {1, false}, {0, false}}, 12, 0, 2}, // only M_MIND gets through
      {{{2, false}, {1, false}, {1, false}, {0, false}}, 9, 0, 2},
  };
  for (const Case& c : cases) {
    FourCalls f;
    Table& t = f.t;
    for (std::size_t k = 0; k < c.order.size(); ++k) {
      // Checked before each delivery, so an opening after any but the last one is caught.
      EXPECT_EQ(t.h.services.achievements_shown, 0);
      ASSERT_TRUE(t.h.services.DeliverAt(c.order[k].position, c.order[k].ok));
    }
    EXPECT_EQ(t.h.services.achievements_shown, 1);
    EXPECT_FALSE(t.games().mWaitingForAuth);
    EXPECT_EQ(t.Key("PUT_SCORE_1"), c.put1);
    EXPECT_EQ(t.Key("PUT_SCORE_5"), c.put5);
    EXPECT_EQ(t.Key("PUT_SCORE_18"), c.put18);
  }
}

TEST(GameServices, FailedIncrementIsSentAgainInFullAndUnlocksAreResent) {
  FourCalls f;
  Table& t = f.t;
  // DeliverAll is given no outcome, so this flag makes all four completions fail.
  t.h.services.calls_succeed = false;
  t.h.services.DeliverAll();
  EXPECT_EQ(t.Key("PUT_SCORE_1"), 9);

  t.h.services.calls.clear();
  t.h.services.calls_succeed = true;
  t.table().award_count[GameControl::M_MIND] = 13;  // one more exact call meanwhile
  t.games().Login(ACHIEVEMENT);
  // The unlock and all three counters again, since none of the keys moved: M_MIND now owes 13 - 9
  // = 4.
  ASSERT_EQ(t.h.services.calls.size(), 4u);
  EXPECT_EQ(t.h.services.calls[0].id, GPGSIds::achievement_first_win) << "unlocked: re-sent on every press";
  EXPECT_EQ(t.h.services.calls[1].amount, 4) << "the failed 3 and the new 1";
  t.h.services.DeliverAll();
  EXPECT_EQ(t.Key("PUT_SCORE_1"), 13);

  t.h.services.calls.clear();
  t.games().Login(ACHIEVEMENT);
  EXPECT_EQ(t.Calls(), Names{"ReportProgress"}) << "only the unlock again";
}

TEST(GameServices, AllFourUnlocksAreSentInTheirOrder) {
  Table t;
  SetUnchanged(t.table(), t.h);
  // Only the flags are set; the counts stay 0, so an unlock does not depend on its counter.
  for (int i : {GameControl::B_EMPEROR, GameControl::R_BOARD, GameControl::B_HERO, GameControl::F_WIN})
    t.table().award_flag[static_cast<std::size_t>(i)] = 1;
  t.games().Login(ACHIEVEMENT);
  ASSERT_EQ(t.h.services.calls.size(), 4u);
  EXPECT_EQ(t.h.services.calls[0].id, GPGSIds::achievement_first_win);
  EXPECT_EQ(t.h.services.calls[1].id, GPGSIds::achievement_become_a_hero);
  EXPECT_EQ(t.h.services.calls[2].id, GPGSIds::achievement_ruler_of_the_board);
  EXPECT_EQ(t.h.services.calls[3].id, GPGSIds::achievement_become_an_emperor);
}

TEST(GameServices, ACompletionThatNeverArrivesLeavesTheButtonsDeadUntilTheTableReloads) {
  FourCalls f;
  Table& t = f.t;
  t.h.services.DeliverAt(0, true);  // three of the four never come back
  t.h.services.calls.clear();
  t.games().Login(ACHIEVEMENT);
  t.games().Login(LEADERBOARD);
  // A second of game time passes to show that no timeout within it releases the buttons.
  t.h.Advance(1.0f);
  EXPECT_TRUE(t.h.services.calls.empty());
  EXPECT_TRUE(t.games().mWaitingForAuth);

  // The reload builds a new controller with its own waiting flag and count. The three old
  // completions are still in the service's queue at this point.
  t.h.engine.LoadScene(kTableScene);
  t.h.Frame();
  EXPECT_FALSE(t.games().mWaitingForAuth);
  EXPECT_EQ(t.games().count, 0);

  // The old table's stragglers arrive late: they find nothing to touch.
  t.h.services.DeliverAll();
  EXPECT_EQ(t.h.services.achievements_shown, 0);
  EXPECT_FALSE(t.games().mWaitingForAuth);

  t.h.services.calls.clear();
  // Already signed in, so the press goes on to the leaderboard instead of asking for a sign-in.
  t.h.services.signed_in = true;
  t.games().Login(LEADERBOARD);
  EXPECT_FALSE(t.h.services.calls.empty()) << "the new table's buttons work";
}

}  // namespace
