// The desktop's local profile service and its windows, and the desktop's
// advertising stand-in: on files in a fresh folder, drawn with the recording GUI.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/local_game_services.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_prefs.h"
#include "platform/headless/recording_gui.h"
#include "tests/screens/window_fit.h"

namespace {

namespace fs = std::filesystem;
using desktop::LocalGameServices;

// The profile file in dir_ is the only thing two services of one test share, so making a second
// service on the same folder stands for a restart. The GUI belongs to the fixture and holds what
// the latest pass drew, whichever service drew it.
class LocalServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate folders.
    dir_ = fs::temp_directory_path() /
           ("tarrowin-profiles-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process may have had the same id and left its folder behind. The folder is not
    // created here; tests that need a file in place before the service starts create it
    // themselves.
    fs::remove_all(dir_);
  }
  // Runs after the test body has ended, when the services local to it are already destroyed.
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir() const { return dir_.string(); }

  // One frame of the window: completions first, then the pass.
  void Frame(LocalGameServices& s, int w = 1280, int h = 640) {
    s.DeliverCompletions();
    // Shows, elements and FindButton look at what was recorded between these two calls, so a test
    // must run a frame after a change before it checks the window.
    gui.BeginPass(w, h);
    s.Draw(gui, w, h);
    gui.EndPass();
  }
  void Press(LocalGameServices& s, const std::string& caption) {
    // The press is queued here and takes effect while the next pass is drawn. That pass may still
    // show the old state, so tests that turn a page draw one more frame before they look.
    gui.Press(caption);
    Frame(s);
    // A failed assertion leaves only this helper, and the test goes on.
    ASSERT_TRUE(gui.last_press_found()) << caption;
  }
  void Type(LocalGameServices& s, const std::string& text) {
    gui.Type(0, text);
    Frame(s);
  }
  void Report(LocalGameServices& s, std::int64_t score) {
    // Used for setting up, so the result is ignored. Completions are delivered at once, which
    // leaves none waiting to surface in a later frame of the test.
    s.ReportScore(score, GPGSIds::leaderboard_morvish_leaders, [](bool) {});
    s.DeliverCompletions();
  }
  headless::RecordingGui gui;
  fs::path dir_;
};

TEST_F(LocalServices, SignedInFromTheFirstStartAsTheComputersUserWithoutAsking) {
  {
    // The inner block ends this service before the next one opens the same folder.
    LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann Smith");
    EXPECT_TRUE(s.IsSignedIn());
    EXPECT_EQ(s.profile_name(), "Ann Smith");
    std::vector<bool> results;
    // Both sign-in calls only queue their completion, so the list stays empty until Frame delivers
    // them, and then holds two results in one go.
    const auto record = [&](bool ok) { results.push_back(ok); };
    s.AuthenticateSilently(record);
    s.Authenticate(record);
    EXPECT_TRUE(results.empty()) << "never inside the call";
    EXPECT_FALSE(s.ConsumesBackKey()) << "no window to ask in";
    Frame(s);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_TRUE(gui.elements().empty());
    EXPECT_TRUE(s.Rename("Annie"));
  }
  LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog(), "Someone Else");
  EXPECT_EQ(again.profile_name(), "Annie") << "the folder's player, renamed, not the new user name";
}

TEST_F(LocalServices, ComputerUserNameIsNeverBlank) {
  const std::string name = LocalGameServices::ComputerUserName();
  EXPECT_FALSE(name.empty());
  // Cleaning the name again must change nothing, which shows it already meets the rules for a kept
  // name.
  EXPECT_EQ(LocalGameServices::CleanName(name), name);
}

TEST_F(LocalServices, ProfileNameIsAtMost24CharactersOfPlainText) {
  struct Case {
    std::string typed;
    std::string kept;
  };
  // Thirty letters and digits are cut to the first 24, a to x. The quote and the percent signs are
  // kept as ordinary text. Blanks at both ends go, those inside stay. The last name has 28 letters
  // of two bytes each and keeps 24 of them, 48 bytes, so the limit counts characters and does not
  // split one.
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
      {"%s%n%x %d", "%s%n%x %d"},
      {"Robert'); DROP TABLE profiles;--", "Robert'); DROP TABLE pro"},
      {"  Zo\u00eb \u0141ukasz  ", "Zo\u00eb \u0141ukasz"},
      {"\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df", "\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc"},
  };
  // Both ways a name arrives: as the computer's user name, and renamed on the Settings page.
  for (bool renamed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed + (renamed ? " (renamed)" : ""));
      // A folder keeps its first player, so without this the user name of the next case would be
      // ignored.
      fs::remove_all(dir_);
      {
        // The typed text comes in either as the user name or, for the renamed round, through
        // Rename on a profile that began as Ann.
        LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), renamed ? "Ann" : c.typed);
        if (renamed) {
          ASSERT_TRUE(s.Rename(c.typed));
        }
        EXPECT_EQ(s.profile_name(), c.kept);
        EXPECT_LE(platform::Utf8Length(s.profile_name()), LocalGameServices::kMaxNameChars);
        Report(s, 10);
        s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
        Frame(s);
        EXPECT_TRUE(gui.Shows(c.kept)) << "the name is drawn exactly as kept";
      }
      // Ann is offered as the user name again and must lose to the name in the file.
      LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
      EXPECT_EQ(again.profile_name(), c.kept);
      EXPECT_EQ(again.Score(), 10) << "the profiles table is still there";
    }
  }
}

TEST_F(LocalServices, BlankNamesAreRefusedAndTheNameKept) {
  // Nothing is left of this user name once it is cleaned, so the fallback Player is used. A rename
  // to such a name is refused instead, and the present name stands.
  LocalGameServices blank(dir(), PlayGamesControl::ServiceCatalog(), " \t\n ");
  EXPECT_EQ(blank.profile_name(), "Player");
  for (const char* typed : {"", "   ", "\t\x7f"}) EXPECT_FALSE(blank.Rename(typed)) << typed;
  EXPECT_EQ(blank.profile_name(), "Player");
}

// A profiles file as the build that asked for a profile name left it: Ann and
// Bob from one career, Ann with reported steps, signed in as `session` (none
// when the last thing done was "Switch profile").
void WriteOldProfiles(const fs::path& dir, std::optional<int> session) {
  fs::create_directories(dir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "profiles.sqlite3").c_str(), &db), SQLITE_OK);
  // Index 1 is the achievement the tests read as M_MIND: Ann has 12 steps of it and Bob 30. Cy has
  // no score at all, only a name that is taken. The session table can hold one row at most,
  // because its slot must be 1.
  const std::string sql =
      "CREATE TABLE profiles(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, best_score INTEGER);"
      "CREATE TABLE achievements(profile_id INTEGER NOT NULL, idx INTEGER NOT NULL, steps INTEGER NOT NULL,"
      "  unlocked INTEGER NOT NULL, PRIMARY KEY(profile_id, idx));"
      "CREATE TABLE session(slot INTEGER PRIMARY KEY CHECK(slot = 1), profile_id INTEGER);"
      "INSERT INTO profiles VALUES(1, 'Ann', 500), (2, 'Bob', 900), (3, 'Cy', NULL);"
      "INSERT INTO achievements VALUES(1, 1, 12, 0), (1, 0, 1, 1), (2, 1, 30, 0);" +
      (session ? "INSERT INTO session VALUES(1, " + std::to_string(*session) + ");" : std::string());
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Closed before the service under test opens the same file.
  sqlite3_close(db);
}

TEST_F(LocalServices, AFolderFromTheBuildThatAskedForANameKeepsItsProfile) {
  struct Case {
    const char* what;
    std::optional<int> session;
    const char* kept;
    int steps;
  };
  // With a session the signed-in profile wins even though Bob has more points. Without one, Bob's
  // 900 points and 30 steps beat Ann's 500 and 12.
  const Case cases[] = {
      {"signed in", 1, "Ann", 12},
      {"signed out: the profile furthest on", std::nullopt, "Bob", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    WriteOldProfiles(dir_, c.session);
    LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Computer User");
    EXPECT_TRUE(s.notice().empty()) << "the old file is ours, not damaged";
    EXPECT_EQ(s.profile_name(), c.kept);
    EXPECT_EQ(s.Achievement(GameControl::M_MIND).steps, c.steps) << "reported steps kept";
    EXPECT_EQ(s.Score(), c.kept == std::string("Bob") ? 900 : 500) << "the profile's own score";
    EXPECT_TRUE(s.Games().empty()) << "no games were kept before";
    EXPECT_FALSE(s.Rename("Cy")) << "another profile's name";
    EXPECT_EQ(s.profile_name(), c.kept);
  }
  // Opens the folder of the last case, which began without a session: Bob must now come from the
  // file, not from a user name.
  LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog(), "Computer User");
  EXPECT_EQ(again.profile_name(), "Bob") << "the profile taken is kept as the session";
}

TEST_F(LocalServices, PlayerScoreIsAbsentUntilTheFirstReport) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  // The outer optional tells whether the callback ran, the inner one whether there is a score.
  // After the first load the outer is set and the inner empty: success, but nothing reported yet.
  std::optional<std::optional<std::int64_t>> got;
  bool ok = false;
  auto load = [&] {
    s.LoadPlayerScore(GPGSIds::leaderboard_morvish_leaders, 10, [&](bool k, std::optional<std::int64_t> score) {
      ok = k;
      got = score;
    });
    s.DeliverCompletions();
  };
  load();
  EXPECT_TRUE(ok);
  ASSERT_TRUE(got);
  EXPECT_FALSE(*got);
  // Two to the power of 40 does not fit in 32 bits, so it comes back whole only if the score stays
  // 64 bits wide through storing and loading.
  Report(s, std::int64_t{1} << 40);
  load();
  ASSERT_TRUE(got && *got);
  EXPECT_EQ(**got, std::int64_t{1} << 40);
}

TEST_F(LocalServices, CallsFailForUnknownIdentifiersAndStepsOfNothing) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  // A refused call still completes, with false, so four calls must give four results. Step counts
  // of 0 and -3 are refused even for a known achievement.
  s.ReportScore(10, "no-such-board", record);
  s.IncrementAchievement("no-such-achievement", 1, record);
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 0, record);
  s.IncrementAchievement(GPGSIds::achievement_master_mind, -3, record);
  s.DeliverCompletions();
  EXPECT_EQ(results, std::vector<bool>(4, false));
  EXPECT_EQ(s.Achievement(GameControl::M_MIND).steps, 0);
}

TEST_F(LocalServices, AchievementStepsAndUnlocksPersist) {
  {
    LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };
    // The steps add up: 3 and 9 make 12, short of the target, so this one stays locked. The 7
    // steps below reach a target of 5, so they are held at 5 and unlock.
    s.IncrementAchievement(GPGSIds::achievement_master_mind, 3, record);
    s.IncrementAchievement(GPGSIds::achievement_master_mind, 9, record);
    s.IncrementAchievement(GPGSIds::achievement_ace_lover, 7, record);  // target 5: held at 5
    s.ReportProgress(GPGSIds::achievement_first_win, 100.0, record);
    s.ReportProgress(GPGSIds::achievement_first_win, 100.0, record);  // sent again: no change
    EXPECT_TRUE(results.empty());
    s.DeliverCompletions();
    // Steps beyond the target and an unlock sent twice count as success, not as errors.
    EXPECT_EQ(results, std::vector<bool>(5, true));
  }
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  EXPECT_EQ(s.Achievement(GameControl::M_MIND).steps, 12);
  EXPECT_FALSE(s.Achievement(GameControl::M_MIND).unlocked);
  EXPECT_EQ(s.Achievement(GameControl::A_LOVER).steps, 5);
  EXPECT_TRUE(s.Achievement(GameControl::A_LOVER).unlocked);
  EXPECT_TRUE(s.Achievement(GameControl::F_WIN).unlocked);
  EXPECT_FALSE(s.Achievement(GameControl::B_HERO).unlocked);
}

TEST_F(LocalServices, TheServiceIsHandedTheGamesTwentyAchievements) {
  const platform::ServiceCatalog catalog = PlayGamesControl::ServiceCatalog();
  EXPECT_EQ(catalog.leaderboard_id, GPGSIds::leaderboard_morvish_leaders);
  const auto& table = catalog.achievements;
  // Stops the test on a mismatch, since the loop uses one index for the catalog, the identifiers
  // and the targets alike.
  ASSERT_EQ(table.size(), GPGSIds::kAchievementIds.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].id, GPGSIds::kAchievementIds[i]);
    EXPECT_EQ(table[i].steps, GameControl::kAchievementTargets[i]) << "the service unlocks where the game does";
    EXPECT_GT(table[i].name.size(), 2u);
    EXPECT_GT(table[i].description.size(), 8u);
    // Names must differ because the paging test collects them in a set: two alike would make it
    // count 19 instead of 20.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(table[i].name, table[j].name);
  }
}

TEST_F(LocalServices, AServiceMadeWithAnotherCatalogKnowsOnlyItsAchievements) {
  // The board is named first; each achievement then has its identifier, name, description and
  // target, here 3 steps.
  LocalGameServices s(dir(), {"board", {{"only", "Only One", "The one achievement here.", 3}}}, "Ann");
  std::vector<bool> results;
  const auto record = [&](bool ok) { results.push_back(ok); };
  s.IncrementAchievement("only", 5, record);
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 1, record);
  s.ReportScore(7, "board", record);
  s.ReportScore(7, GPGSIds::leaderboard_morvish_leaders, record);
  s.DeliverCompletions();
  // Results come in the order of the calls. The game's own identifiers fail here because this
  // catalog does not list them.
  EXPECT_EQ(results, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(s.Achievement(0).steps, 3) << "steps stop at the catalog's target";
  EXPECT_TRUE(s.Achievement(0).unlocked);
  s.ShowAchievementsUI();
  Frame(s);
  EXPECT_TRUE(gui.Shows("Only One"));
  // This is the page counter: the achievement's own steps stand at 3 of 3.
  EXPECT_TRUE(gui.Shows("1 / 1"));
}

TEST_F(LocalServices, AchievementsWindowPagesThroughAllTwenty) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 12, [](bool) {});
  s.ReportProgress(GPGSIds::achievement_first_win, 100.0, [](bool) {});
  s.DeliverCompletions();
  s.ShowAchievementsUI();
  EXPECT_TRUE(s.ConsumesBackKey());
  Frame(s);
  EXPECT_TRUE(gui.Shows("Achievements"));
  EXPECT_TRUE(gui.Shows("1 of 20 unlocked"));
  EXPECT_TRUE(gui.Shows("12 / 50")) << "steps of the target";
  // Here it is the steps of the first win, a single-step achievement, since the window has four
  // pages.
  EXPECT_TRUE(gui.Shows("1 / 1"));

  std::set<std::string> seen;
  // Starting on page 1, four presses pass through 2, 3 and 4 and wrap round to 1. Names are
  // gathered before each press, so all four pages are read.
  for (int page = 0; page < 4; ++page) {
    for (const auto& info : PlayGamesControl::ServiceCatalog().achievements)
      if (gui.Shows(info.name)) seen.insert(info.name);
    Press(s, ">");
    Frame(s);
  }
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_TRUE(gui.Shows("1 / 4")) << "past the last page comes the first";
  // Going back from page 1 wraps the other way, to the last page.
  Press(s, "<");
  Frame(s);
  EXPECT_TRUE(gui.Shows("4 / 4"));
  EXPECT_TRUE(gui.Shows("0 / 1000"));
  Press(s, "Close");
  EXPECT_FALSE(s.ConsumesBackKey());
}

// The text under an achievement's name: its description, then when it was unlocked.
std::string AboutLine(const headless::RecordingGui& gui, const std::string& description) {
  // Matches only the start of the text, because the window may add the unlock date after the
  // description.
  for (const headless::Element& e : gui.elements())
    if (e.text.rfind(description, 0) == 0) return e.text;
  return "(not shown)";
}

TEST_F(LocalServices, TheAchievementsWindowGivesTheDateOfEachUnlock) {
  std::int64_t now = 1798200000;  // 2026-12-25, a little after noon UTC
  // The clock captures now by reference, so changing the variable moves the service's time.
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann", [&] { return now; });
  const platform::ServiceCatalog catalog = PlayGamesControl::ServiceCatalog();
  const std::string first_win = catalog.achievements[GameControl::F_WIN].description;
  const std::string ace_lover = catalog.achievements[GameControl::A_LOVER].description;
  const std::string master_mind = catalog.achievements[GameControl::M_MIND].description;

  // The moment and the unlock are recorded by separate calls: this one keeps the time, and
  // ReportProgress below makes the achievement unlocked. Ace lover gets only the steps, so it is
  // unlocked with no moment.
  s.NoteUnlocked(GPGSIds::achievement_first_win);
  now += 86400 * 40;
  s.NoteUnlocked(GPGSIds::achievement_first_win);  // the first moment is kept
  s.NoteUnlocked("no-such-achievement");
  s.ReportProgress(GPGSIds::achievement_first_win, 100.0, [](bool) {});
  // Unlocked in a folder from before the moments were kept: no date to give.
  s.IncrementAchievement(GPGSIds::achievement_ace_lover, 5, [](bool) {});
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 3, [](bool) {});
  s.DeliverCompletions();
  EXPECT_EQ(s.UnlockedAt(GPGSIds::achievement_first_win), 1798200000);
  EXPECT_EQ(s.UnlockedAt(GPGSIds::achievement_ace_lover), std::nullopt);
  EXPECT_EQ(s.UnlockedAt("no-such-achievement"), std::nullopt);

  s.ShowAchievementsUI();
  Frame(s);
  const std::string date = AboutLine(gui, first_win).substr(first_win.size());
  // The moment is noon UTC. Time zones run from 12 hours behind to 14 ahead, which gives midnight
  // at the start of the 25th up to two in the morning of the 26th, so these two dates cover them.
  EXPECT_TRUE(date == "  Unlocked 2026-12-25." || date == "  Unlocked 2026-12-26.") << date;
  EXPECT_EQ(AboutLine(gui, master_mind), master_mind) << "locked: no date";
  Press(s, ">");
  Frame(s);
  EXPECT_EQ(AboutLine(gui, ace_lover), ace_lover + "  Unlocked.");

  LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  EXPECT_EQ(again.UnlockedAt(GPGSIds::achievement_first_win), 1798200000) << "kept in the file";
}

platform::FinishedGame Game(int place, int points, int my_total, std::int64_t career) {
  platform::FinishedGame g;
  // The first total is the player's own; the other three seats are the same in every game made
  // here. finished_at is left alone, as the service stamps it when the game is recorded.
  g.totals = {my_total, 30, 20, 10};
  g.place = place;
  g.points_earned = points;
  g.career_points = career;
  g.options = {30, 10, true, true, true, false};
  return g;
}

TEST_F(LocalServices, EachFinishedGameIsKeptAndTheBestComeFirst) {
  std::int64_t now = 1798200000;
  {
    // Each reading of the clock moves it on by one second, so the stamps checked below hold only
    // while the service reads the clock once for each recorded game and at no other time before
    // them.
    LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann", [&] { return now++; });
    s.RecordGame(Game(2, 46, 28, 46));
    s.RecordGame(Game(1, 61, 33, 107));
    s.RecordGame(Game(4, 15, 2, 122));
    // Differs from the helper's games in its options and totals, with a negative total among them,
    // so values lost or swapped on the way through the file would show.
    platform::FinishedGame odd = Game(1, 61, 35, 183);
    odd.options = {50, 8, false, false, false, true};
    odd.totals = {35, -12, 40, 7};
    s.RecordGame(odd);
    s.RecordGame(Game(1, 61, 33, 244));
  }
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  const std::vector<platform::FinishedGame> games = s.Games();
  ASSERT_EQ(games.size(), 5u) << "kept in the file";
  EXPECT_EQ(games[0].finished_at, 1798200000) << "stamped as they arrive, oldest first";
  EXPECT_EQ(games[4].finished_at, 1798200004);
  EXPECT_EQ(games[3].options, (platform::GameOptions{50, 8, false, false, false, true}));
  EXPECT_EQ(games[3].totals, (std::array<int, 4>{35, -12, 40, 7}));

  struct Expected {
    int points, my_total;
    std::int64_t finished_at;
  };
  // More points first; then the better place, the higher own total, the later game.
  const Expected best[] = {{61, 35, 1798200003}, {61, 33, 1798200004}, {61, 33, 1798200001}, {46, 28, 1798200000}};
  // Three games with 61 points in first place lead. The own total of 35 comes before the two of
  // 33, and of those the one stamped 04 comes before 01. Then follows the game with 46, and the
  // one with 15 falls outside the limit of four.
  const std::vector<platform::FinishedGame> top = s.BestGames(4);
  ASSERT_EQ(top.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(top[i].points_earned, best[i].points);
    EXPECT_EQ(top[i].totals[0], best[i].my_total);
    EXPECT_EQ(top[i].finished_at, best[i].finished_at);
  }

  s.ClearGames();
  EXPECT_TRUE(s.Games().empty());
  // A second service reads the file anew, so the games must be gone from the disk and not just
  // from memory.
  LocalGameServices cleared(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  EXPECT_TRUE(cleared.Games().empty());
}

TEST_F(LocalServices, TheLeaderboardShowsTheScoreTheChartAndTheBestGames) {
  std::int64_t now = 1798200000;
  // Moves on an hour at each reading, so games recorded later get later times.
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann", [&] { return now += 3600; });
  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
  Frame(s);
  EXPECT_TRUE(gui.Shows("No score yet"));
  EXPECT_TRUE(gui.Shows("Finish a game to see it here."));
  EXPECT_TRUE(gui.Shows("No games finished yet"));
  s.CloseWindow();

  // Thirty games with 10 to 39 points, places going round from 1 to 4, and career points rising
  // from 100 to 3000.
  for (int i = 0; i < 30; ++i) s.RecordGame(Game(1 + i % 4, 10 + i, 20 + i, 100 * (i + 1)));
  // The 31st game has the most points and takes the career to 3100, the upper end of the chart's
  // range.
  platform::FinishedGame expert = Game(1, 90, 61, 3100);
  expert.options = {60, 10, false, true, true, true};
  s.RecordGame(expert);
  Report(s, 3100);

  for (auto [w, h] : {std::pair{1280, 640}, std::pair{480, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
    Frame(s, w, h);
    EXPECT_TRUE(gui.Shows("Ann"));
    EXPECT_TRUE(gui.Shows("Career points: 3100"));
    // The chart: one stroke between each two games, its range beside it.
    int strokes = 0;
    // Adds 1 for each line element. With 31 games there are 30 strokes between neighbours, and the
    // two axes are lines as well.
    for (const headless::Element& e : gui.elements()) strokes += e.kind == headless::ElementKind::Line;
    EXPECT_EQ(strokes, 2 + 30) << "two axes and 30 strokes";
    EXPECT_TRUE(gui.Shows("3100"));
    EXPECT_TRUE(gui.Shows("100"));
    // The best games: the Expert game first, then by points earned.
    for (const char* heading : {"When", "Place", "Points", "You"}) EXPECT_TRUE(gui.Shows(heading)) << heading;
    EXPECT_TRUE(gui.Shows("+90"));
    EXPECT_TRUE(gui.Shows("61"));
    // A wide window shows the other seats' totals and the options as separate texts; a tall one
    // joins them in a single text.
    if (w > h) {
      EXPECT_TRUE(gui.Shows("To 60, Expert, no penalty"));
      EXPECT_TRUE(gui.Shows("30  20  10")) << "the other seats' totals";
    } else {
      EXPECT_TRUE(gui.Shows("Others 30  20  10  \u00b7  To 60, Expert, no penalty")) << "on the game's second line";
    }
    // The rows run +90, then +39 down to +33, which makes eight, so +32 is the first game left
    // out. Places 1 and 4 both occur among these rows.
    EXPECT_TRUE(gui.Shows("+39"));
    EXPECT_TRUE(gui.Shows("+33"));
    EXPECT_FALSE(gui.Shows("+32")) << "only the best " << LocalGameServices::kBestGamesShown;
    EXPECT_TRUE(gui.Shows("1st"));
    EXPECT_TRUE(gui.Shows("4th"));
    s.CloseWindow();
  }
}

TEST_F(LocalServices, ItsWindowsAreUsedByKeyboard) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  // Hands one set of key presses to the window and then draws a frame, in which a button pressed
  // by key takes effect.
  const auto keys = [&](std::initializer_list<platform::Key> down, bool shift = false) {
    platform::KeySet d, held;
    for (platform::Key k : down) d.Add(k);
    if (shift) held.Add(platform::Key::Shift);
    s.WindowKeys(gui, d, held);
    Frame(s);
  };
  s.ShowAchievementsUI();
  Frame(s);
  keys({platform::Key::Tab});
  ASSERT_NE(gui.Focused(), nullptr);
  EXPECT_EQ(gui.Focused()->text, "<");
  keys({platform::Key::Right});
  EXPECT_EQ(gui.Focused()->text, ">");
  keys({platform::Key::Enter});
  // The key's own frame turned the page; this one draws it.
  Frame(s);
  EXPECT_TRUE(gui.Shows("2 / 4"));
  EXPECT_EQ(gui.Focused()->text, ">") << "the focus stays on the page button";
  // Shift and Tab go back from > to <, and Up goes back once more, past the start of the ring to
  // Close.
  keys({platform::Key::Tab}, true);
  keys({platform::Key::Up});
  EXPECT_EQ(gui.Focused()->text, "Close") << "back round the ring";
  // Space presses the focused button just as Enter does.
  keys({platform::Key::Space});
  EXPECT_FALSE(s.ConsumesBackKey());

  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
  Frame(s);
  keys({platform::Key::Enter});
  EXPECT_FALSE(s.ConsumesBackKey()) << "Enter closes the leaderboard, as a window of one button";
  s.ShowAchievementsUI();
  Frame(s);
  keys({platform::Key::Enter});
  EXPECT_TRUE(s.ConsumesBackKey()) << "but not the achievements, whose page buttons need the focus first";
}

TEST_F(LocalServices, WindowsFitTheScreenInBothLayouts) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  // Checks one size: each element but the chart's lines must lie on the screen, with half a pixel
  // allowed at the right and bottom, and have a font size of at least 10. The 800 by 400 window is
  // the hardest case for that.
  auto check = [&](int w, int h) {
    Frame(s, w, h);
    for (const auto& e : gui.elements()) {
      if (e.kind == headless::ElementKind::Line) continue;
      EXPECT_GE(e.absolute.x, 0) << e.text;
      EXPECT_GE(e.absolute.y, 0) << e.text;
      EXPECT_LE(e.absolute.x + e.absolute.w, w + 0.5f) << e.text;
      EXPECT_LE(e.absolute.y + e.absolute.h, h + 0.5f) << e.text;
      EXPECT_GE(e.font_size, 10) << e.text;
    }
  };
  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
  for (auto [w, h] : {std::pair{1280, 640}, std::pair{480, 960}, std::pair{800, 400}}) check(w, h);
  // Called with the leaderboard still open, so the change from one window to the other is covered
  // too.
  s.ShowAchievementsUI();
  for (auto [w, h] : {std::pair{1280, 640}, std::pair{480, 960}, std::pair{800, 400}}) check(w, h);
}

TEST_F(LocalServices, BackKeyClosesTheOpenWindow) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
  // ConsumesBackKey tells the caller that the key belongs to the window; closing it is a separate
  // call, made here directly as the key's handler would.
  EXPECT_TRUE(s.ConsumesBackKey());
  s.CloseWindow();
  EXPECT_FALSE(s.ConsumesBackKey());
  Frame(s);
  EXPECT_FALSE(gui.Shows("Leaderboard"));
  s.ShowAchievementsUI();
  EXPECT_TRUE(s.ConsumesBackKey());
  s.CloseWindow();
  EXPECT_FALSE(s.ConsumesBackKey());
}

TEST_F(LocalServices, ADamagedFileIsKeptAsideAndAFreshOneStarted) {
  // The service has not run yet, so the test makes the folder itself to have somewhere to put the
  // bad file.
  fs::create_directories(dir_);
  { std::ofstream(dir_ / "profiles.sqlite3") << "this is not a database, it is a shopping list"; }
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  EXPECT_FALSE(s.notice().empty());
  // Counts files whose name begins with the prefix. Exactly one means the bad file was renamed,
  // neither deleted nor set aside twice.
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    kept += entry.path().filename().string().rfind("profiles.sqlite3.damaged-", 0) == 0;
  EXPECT_EQ(kept, 1);
  Report(s, 40);
  // The fresh file must open cleanly the next time: an empty notice shows that it was not itself
  // taken for damaged.
  LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  EXPECT_EQ(again.profile_name(), "Ann");
  EXPECT_TRUE(again.notice().empty());
}

TEST_F(LocalServices, AFileOfAnotherShapeIsKeptAside) {
  fs::create_directories(dir_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "profiles.sqlite3").c_str(), &db), SQLITE_OK);
  // This is a valid SQLite file, so opening it succeeds; only a look at its tables can show that
  // it does not belong to the service. The older layout written by WriteOldProfiles must still be
  // accepted.
  sqlite3_exec(db, "CREATE TABLE profiles(something_else TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
  EXPECT_FALSE(s.notice().empty());
  EXPECT_EQ(s.profile_name(), "Ann");
}

TEST(ServiceWindowGate, HoldsTheGamesControlsStillWhileAWindowIsOpen) {
  headless::RecordingGui inner;
  desktop::ServiceWindowGate gate(inner);
  platform::Style style;
  style.name = "btn";
  for (bool blocked : {false, true}) {
    gate.blocked = blocked;
    // The press and the typed text are queued on the inner GUI in both rounds, so the gate alone
    // decides whether the game gets to see them.
    inner.Press("OK");
    inner.Type(0, "typed", /*leave=*/true);
    gate.BeginPass(100, 100);
    const bool pressed = gate.Button({0, 0, 10, 10}, "OK", style);
    const std::string text = gate.TextField({0, 20, 10, 10}, "old", 10, style);
    // Asked right after the field, since the answer concerns the field just drawn. The typing
    // ended by leaving the field, which commits the edit when the gate is open.
    EXPECT_EQ(gate.TextFieldCommitted(), !blocked) << "a held field ends no edit";
    EXPECT_TRUE(gate.enabled()) << "the game's own flag is untouched";
    gate.EndPass();
    EXPECT_EQ(pressed, !blocked);
    EXPECT_EQ(text, blocked ? "old" : "typed");
    EXPECT_EQ(inner.FindButton("OK")->enabled, !blocked) << "drawn, but disabled";
  }
}

TEST(DesktopAds, ConsentCompletesButNoAdIsEverRequested) {
  desktop::DesktopAds ads;
  std::vector<std::string> errors;
  ads.UpdateConsentInfo([&](const std::string& e) { errors.push_back(e); });
  ads.LoadAndShowConsentFormIfRequired([&](const std::string& e) { errors.push_back(e); });
  EXPECT_TRUE(errors.empty()) << "never inside the call";
  ads.RunFrameSteps();
  // An empty string means no error, so both consent steps succeed, and still no ad may be
  // requested.
  EXPECT_EQ(errors, (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(ads.CanRequestAds());

  std::string load_error;
  // Starts at the value that would fail, and load_error starts empty, so a callback that did not
  // run fails both checks.
  bool got_ad = true;
  ads.LoadInterstitial("unit", [&](std::shared_ptr<platform::Interstitial> ad, const std::string& e) {
    got_ad = ad != nullptr;
    load_error = e;
  });
  ads.RunFrameSteps();
  EXPECT_FALSE(got_ad);
  EXPECT_FALSE(load_error.empty());
}

TEST(DesktopAds, StepsQueuedByAStepWaitForTheNextFrame) {
  desktop::DesktopAds ads;
  std::vector<int> ran;
  ads.RunOnFrameLoop([&] {
    ran.push_back(1);
    // Queued while the steps are running. It must wait for the next call, otherwise a step that
    // queues itself again could keep one frame from ending.
    ads.RunOnFrameLoop([&] { ran.push_back(2); });
  });
  ads.RunFrameSteps();
  EXPECT_EQ(ran, std::vector<int>{1});
  ads.RunFrameSteps();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ads.RunFrameSteps();
  EXPECT_EQ(ran.size(), 2u) << "each step runs once";
}

// The table's controller against the local service, frame by frame as the
// desktop runs it: completions at the start of a frame, the windows drawn over
// the game, the game's controls held still meanwhile.
class DesktopTable : public LocalServices {
 protected:
  void Boot() {
    // The order matters: the platform takes references to the engine and the services, so both
    // must exist first. The scene builder uses the platform pointer only when Boot runs at the
    // end.
    services = std::make_unique<LocalGameServices>(dir(), PlayGamesControl::ServiceCatalog(), "Ann");
    // The scene builder reaches the platform only once the engine boots.
    engine = std::make_unique<platform::Engine>(
        gate, [this](platform::Engine&, platform::GameObject& root, int index) { BuildScene(*platform, root, index); });
    platform = std::make_unique<platform::Platform>(platform::Platform{*engine, gate, prefs, audio, system, *services, ads});
    // The windows draw on gui itself and not through the gate, so they stay usable while the gate
    // holds the game's controls still.
    engine->SetOverlay([this] { services->Draw(gui, 1280, 640); });
    engine->Boot(kTableScene);
  }
  void Step() {
    services->DeliverCompletions();
    ads.RunFrameSteps();
    // Set after the completions, which may open a window, and before the engine's frame, so that
    // the game's controls are already held in the frame that first draws it.
    gate.blocked = services->ConsumesBackKey();
    platform::FrameInput input;
    input.elapsed = 1.0f / 60;
    input.screen_width = 1280;
    input.screen_height = 640;
    engine->Frame(input);
  }
  // The Card object carries both GameControl and PlayGamesControl, and is looked up at each call
  // because Boot builds a new scene.
  PlayGamesControl& games() { return *engine->Find("Card")->GetComponent<PlayGamesControl>(); }

  headless::MemoryPrefs prefs;
  headless::FakeAudio audio;
  headless::FakeSystem system;
  desktop::DesktopAds ads;
  desktop::ServiceWindowGate gate{gui};
  // Members are destroyed in reverse order: the platform, then the engine with its scene, and only
  // then the services they refer to. Keep this order when adding members.
  std::unique_ptr<LocalGameServices> services;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Platform> platform;
};

TEST_F(DesktopTable, LeaderboardPressShowsTheBoardWithoutAsking) {
  Boot();
  Step();
  engine->Find("Card")->GetComponent<GameControl>()->my_progress = 750;
  games().Login(PlayGamesControl::LEADERBOARD);
  // Login goes on through completions, which arrive at the start of later frames, so the board is
  // not open at once. Five frames leave room for the whole chain.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(services->showing_leaderboard());
  EXPECT_FALSE(games().mWaitingForAuth);
  EXPECT_EQ(services->Score(), 750);
  EXPECT_TRUE(gui.Shows("Career points: 750")) << "the top line is the score reported";
  // Found although it cannot be used: the gate lets the button be drawn and only disables it.
  const headless::Element* new_deal = gui.FindButton("New Deal");
  ASSERT_NE(new_deal, nullptr);
  EXPECT_FALSE(new_deal->enabled) << "the table's own buttons are held still under the window";
  services->CloseWindow();
  // The gate is set again only in Step, so closing the window frees the buttons from the next
  // frame on.
  Step();
  EXPECT_TRUE(gui.FindButton("New Deal")->enabled);

  games().Login(PlayGamesControl::ACHIEVEMENT);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(services->showing_achievements());
  EXPECT_FALSE(games().mWaitingForAuth);
}

TEST_F(DesktopTable, AnOldFoldersRestoreFlagAndReportedStepsAreKept) {
  struct Case {
    const char* what;
    int restore_flag;
    int progress_after;
  };
  // The service holds 500 points and the career 200. With the flag at 0 the higher score is taken
  // over; with it at 1 the career keeps its 200. Either way the flag ends as 1.
  const Case cases[] = {
      {"not yet restored: the service's higher score is taken", 0, 500},
      {"restored already: the career's own points stand", 1, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    WriteOldProfiles(dir_, 1);
    // The preferences live through both rounds, and the first one changes these two entries, so
    // they are written anew each time.
    prefs.SetInt(keys::OFFLINE_LEADERBOARD, c.restore_flag);
    prefs.SetInt(keys::Indexed(keys::PUT_SCORE_, GameControl::M_MIND), 12);
    Boot();
    Step();
    EXPECT_FALSE(services->ConsumesBackKey()) << "no window asks for a name";
    EXPECT_TRUE(services->IsSignedIn());
    GameControl& table = *engine->Find("Card")->GetComponent<GameControl>();
    table.my_progress = 200;
    // The stored count says that 12 steps were sent, as many as the old file holds for Ann. Only
    // 15 - 12 = 3 may go out; sending the full count would make 27.
    table.award_count[GameControl::M_MIND] = 15;
    games().Login(PlayGamesControl::LEADERBOARD);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(services->showing_leaderboard());
    EXPECT_EQ(table.my_progress, c.progress_after);
    EXPECT_EQ(prefs.GetInt(keys::OFFLINE_LEADERBOARD, 0), 1);
    services->CloseWindow();
    Step();
    games().Login(PlayGamesControl::ACHIEVEMENT);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(services->Achievement(GameControl::M_MIND).steps, 15) << "only the three steps not yet sent";
    EXPECT_EQ(prefs.GetInt(keys::Indexed(keys::PUT_SCORE_, GameControl::M_MIND), 0), 15);
    EXPECT_TRUE(gui.Shows("15 / 50"));
    EXPECT_TRUE(services->Games().empty()) << "the folder kept no games before; it does from now on";
    services->CloseWindow();
    // The engine has to go before the next Boot replaces the services its scene refers to.
    engine.reset();
  }
}

}  // namespace

namespace {

// The leaderboard and achievements windows in every window size of the screens.
TEST_F(LocalServices, ItsWindowsFitEveryWindowSize) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog(), "Ada");
  // Draws whichever window is open in each of the sizes shared with the screen tests, so a size
  // added there is covered here as well.
  const auto each_size = [&] {
    for (const screens_test::WindowSize& size : screens_test::kSizes) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
      Frame(s, size.width, size.height);
      screens_test::ExpectInsideAndApart(gui.elements(), size);
    }
  };
  s.Authenticate([](bool) {});
  s.DeliverCompletions();
  // Gives the leaderboard a score to show, so its top line is drawn with a number and not with the
  // text for no score.
  Report(s, 120);
  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
  each_size();
  s.CloseWindow();
  s.ShowAchievementsUI();
  each_size();
}

}  // namespace
