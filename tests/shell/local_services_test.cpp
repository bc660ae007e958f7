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
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/local_game_services.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_prefs.h"
#include "platform/headless/recording_gui.h"

namespace {

namespace fs = std::filesystem;
using desktop::LocalGameServices;

class LocalServices : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tarrowin-profiles-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir() const { return dir_.string(); }

  // One frame of the window: completions first, then the pass.
  void Frame(LocalGameServices& s, int w = 1280, int h = 640) {
    s.DeliverCompletions();
    gui.BeginPass(w, h);
    s.Draw(gui, w, h);
    gui.EndPass();
  }
  void Press(LocalGameServices& s, const std::string& caption) {
    gui.Press(caption);
    Frame(s);
    ASSERT_TRUE(gui.last_press_found()) << caption;
  }
  void Type(LocalGameServices& s, const std::string& text) {
    gui.Type(0, text);
    Frame(s);
  }
  // Signs in interactively with a new name; true when the sign-in reported success.
  bool SignIn(LocalGameServices& s, const std::string& name) {
    std::optional<bool> result;
    s.Authenticate([&](bool ok) { result = ok; });
    Frame(s);
    Type(s, name);
    Press(s, "Sign in");
    Frame(s);
    return result.value_or(false);
  }
  void Report(LocalGameServices& s, std::int64_t score) {
    s.ReportScore(score, GPGSIds::leaderboard_morvish_leaders, [](bool) {});
    s.DeliverCompletions();
  }
  void SwitchProfile(LocalGameServices& s) {
    s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
    Frame(s);
    Press(s, "Switch profile");
  }

  headless::RecordingGui gui;
  fs::path dir_;
};

TEST_F(LocalServices, FirstSignInAsksForANameThenLaterRunsSignInSilently) {
  {
    LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
    std::optional<bool> silent;
    s.AuthenticateSilently([&](bool ok) { silent = ok; });
    EXPECT_FALSE(silent) << "never inside the call";
    Frame(s);
    EXPECT_EQ(silent, false);
    EXPECT_FALSE(s.signing_in()) << "a silent sign-in never asks";

    std::optional<bool> asked;
    s.Authenticate([&](bool ok) { asked = ok; });
    EXPECT_TRUE(s.signing_in());
    EXPECT_TRUE(s.ConsumesBackKey());
    Frame(s);
    EXPECT_TRUE(gui.Shows("Sign in"));
    Type(s, "Ann");
    Press(s, "Sign in");
    EXPECT_FALSE(asked) << "delivered on the next frame";
    EXPECT_FALSE(s.ConsumesBackKey());
    Frame(s);
    EXPECT_EQ(asked, true);
    EXPECT_TRUE(s.IsSignedIn());
    EXPECT_EQ(s.profile_name(), "Ann");
  }
  LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog());
  std::optional<bool> silent;
  again.AuthenticateSilently([&](bool ok) { silent = ok; });
  Frame(again);
  EXPECT_EQ(silent, true);
  EXPECT_EQ(again.profile_name(), "Ann");
  std::optional<bool> asked;
  again.Authenticate([&](bool ok) { asked = ok; });
  EXPECT_FALSE(again.signing_in()) << "signed in: no window";
  Frame(again);
  EXPECT_EQ(asked, true);
}

TEST_F(LocalServices, ProfileNameIsAtMost24CharactersOfPlainText) {
  struct Case {
    std::string typed;
    std::string kept;
  };
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
      {"%s%n%x %d", "%s%n%x %d"},
      {"Robert'); DROP TABLE profiles;--", "Robert'); DROP TABLE pro"},
      {"  Zoë Łukasz  ", "Zoë Łukasz"},
      {"ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜäöüß", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fs::remove_all(dir_);
    {
      LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
      ASSERT_TRUE(SignIn(s, c.typed));
      EXPECT_EQ(s.profile_name(), c.kept);
      EXPECT_LE(platform::Utf8Length(s.profile_name()), LocalGameServices::kMaxNameChars);
      Report(s, 10);
      s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
      Frame(s);
      EXPECT_TRUE(gui.Shows(c.kept)) << "the name is drawn exactly as kept";
    }
    LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog());
    EXPECT_EQ(again.profile_name(), c.kept);
    ASSERT_EQ(again.Leaderboard().size(), 1u) << "the profiles table is still there";
  }
}

TEST_F(LocalServices, NameFieldTakes24CharactersAndBlankNamesCannotSignIn) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  s.Authenticate([](bool) {});
  Frame(s);
  const headless::Element* field = nullptr;
  for (const auto& e : gui.elements())
    if (e.kind == headless::ElementKind::TextField) field = &e;
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->max_chars, 24);

  Type(s, "   ");
  Frame(s);
  ASSERT_NE(gui.FindButton("Sign in"), nullptr);
  EXPECT_FALSE(gui.FindButton("Sign in")->enabled);
  gui.Press("Sign in");
  Frame(s);
  EXPECT_TRUE(s.signing_in());
  EXPECT_FALSE(s.IsSignedIn());
}

TEST_F(LocalServices, DeclinedSignInCompletesOnceWithFailure) {
  enum class Way { Cancel, BackKey };
  for (Way way : {Way::Cancel, Way::BackKey}) {
    fs::remove_all(dir_);
    LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
    int calls = 0;
    bool result = true;
    s.Authenticate([&](bool ok) {
      ++calls;
      result = ok;
    });
    Frame(s);
    if (way == Way::Cancel)
      Press(s, "Cancel");
    else
      s.CloseWindow();
    EXPECT_FALSE(s.ConsumesBackKey());
    for (int i = 0; i < 3; ++i) Frame(s);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(s.IsSignedIn());
  }
}

TEST_F(LocalServices, ASecondSignInRequestDeclinesTheFirst) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  std::vector<std::pair<int, bool>> done;
  s.Authenticate([&](bool ok) { done.emplace_back(1, ok); });
  s.Authenticate([&](bool ok) { done.emplace_back(2, ok); });
  Frame(s);
  Type(s, "Ann");
  Press(s, "Sign in");
  Frame(s);
  EXPECT_EQ(done, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
}

TEST_F(LocalServices, LeaderboardListsTheBestScoreOfEachProfileHighestFirst) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  ASSERT_TRUE(SignIn(s, "Ann"));
  Report(s, 500);
  Report(s, 300);  // a lower report keeps the best
  SwitchProfile(s);
  ASSERT_TRUE(SignIn(s, "Bob"));
  Report(s, 900);
  SwitchProfile(s);
  ASSERT_TRUE(SignIn(s, "Cy"));
  Report(s, 500);
  SwitchProfile(s);
  ASSERT_TRUE(SignIn(s, "Dee"));  // never reported: not on the board

  const auto rows = s.Leaderboard();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "Bob");
  EXPECT_EQ(rows[0].score, 900);
  EXPECT_EQ(rows[1].name, "Ann");
  EXPECT_EQ(rows[1].score, 500);
  EXPECT_EQ(rows[2].name, "Cy");
  for (const auto& row : rows) EXPECT_FALSE(row.mine);

  SwitchProfile(s);
  ASSERT_TRUE(SignIn(s, "Ann"));  // an existing name signs in as that profile
  EXPECT_TRUE(s.Leaderboard()[1].mine);
  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
  Frame(s);
  EXPECT_TRUE(gui.Shows("Leaderboard"));
  EXPECT_TRUE(gui.Shows("900"));
  const headless::Element* bob = gui.Find("Bob");
  const headless::Element* ann = gui.Find("Ann");
  ASSERT_TRUE(bob && ann);
  EXPECT_LT(bob->absolute.y, ann->absolute.y);
}

TEST_F(LocalServices, PlayerScoreIsAbsentUntilTheFirstReport) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  ASSERT_TRUE(SignIn(s, "Ann"));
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
  Report(s, std::int64_t{1} << 40);
  load();
  ASSERT_TRUE(got && *got);
  EXPECT_EQ(**got, std::int64_t{1} << 40);
}

TEST_F(LocalServices, CallsFailWhenSignedOutOrForUnknownIdentifiers) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  s.ReportScore(10, GPGSIds::leaderboard_morvish_leaders, record);
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 1, record);
  s.ReportProgress(GPGSIds::achievement_first_win, 100, record);
  s.DeliverCompletions();
  ASSERT_TRUE(SignIn(s, "Ann"));
  s.ReportScore(10, "no-such-board", record);
  s.IncrementAchievement("no-such-achievement", 1, record);
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 0, record);
  s.IncrementAchievement(GPGSIds::achievement_master_mind, -3, record);
  s.DeliverCompletions();
  EXPECT_EQ(results, std::vector<bool>(7, false));
  EXPECT_EQ(s.Achievement(GameControl::M_MIND).steps, 0);
}

TEST_F(LocalServices, AchievementStepsAndUnlocksPersist) {
  {
    LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
    ASSERT_TRUE(SignIn(s, "Ann"));
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };
    s.IncrementAchievement(GPGSIds::achievement_master_mind, 3, record);
    s.IncrementAchievement(GPGSIds::achievement_master_mind, 9, record);
    s.IncrementAchievement(GPGSIds::achievement_ace_lover, 7, record);  // target 5: held at 5
    s.ReportProgress(GPGSIds::achievement_first_win, 100.0, record);
    s.ReportProgress(GPGSIds::achievement_first_win, 100.0, record);  // sent again: no change
    EXPECT_TRUE(results.empty());
    s.DeliverCompletions();
    EXPECT_EQ(results, std::vector<bool>(5, true));
  }
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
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
  ASSERT_EQ(table.size(), GPGSIds::kAchievementIds.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].id, GPGSIds::kAchievementIds[i]);
    EXPECT_EQ(table[i].steps, GameControl::kAchievementTargets[i]) << "the service unlocks where the game does";
    EXPECT_GT(table[i].name.size(), 2u);
    EXPECT_GT(table[i].description.size(), 8u);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(table[i].name, table[j].name);
  }
}

TEST_F(LocalServices, AServiceMadeWithAnotherCatalogKnowsOnlyItsAchievements) {
  LocalGameServices s(dir(), {"board", {{"only", "Only One", "The one achievement here.", 3}}});
  ASSERT_TRUE(SignIn(s, "Ann"));
  std::vector<bool> results;
  const auto record = [&](bool ok) { results.push_back(ok); };
  s.IncrementAchievement("only", 5, record);
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 1, record);
  s.ReportScore(7, "board", record);
  s.ReportScore(7, GPGSIds::leaderboard_morvish_leaders, record);
  s.DeliverCompletions();
  EXPECT_EQ(results, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(s.Achievement(0).steps, 3) << "steps stop at the catalog's target";
  EXPECT_TRUE(s.Achievement(0).unlocked);
  s.ShowAchievementsUI();
  Frame(s);
  EXPECT_TRUE(gui.Shows("Only One"));
  EXPECT_TRUE(gui.Shows("1 / 1"));
}

TEST_F(LocalServices, AchievementsWindowPagesThroughAllTwenty) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  ASSERT_TRUE(SignIn(s, "Ann"));
  s.IncrementAchievement(GPGSIds::achievement_master_mind, 12, [](bool) {});
  s.ReportProgress(GPGSIds::achievement_first_win, 100.0, [](bool) {});
  s.DeliverCompletions();
  s.ShowAchievementsUI();
  EXPECT_TRUE(s.ConsumesBackKey());
  Frame(s);
  EXPECT_TRUE(gui.Shows("Achievements"));
  EXPECT_TRUE(gui.Shows("12 / 50"));
  EXPECT_TRUE(gui.Shows("Unlocked"));
  EXPECT_FALSE(gui.FindButton("<")->enabled);

  std::set<std::string> seen;
  for (int page = 0; page < 4; ++page) {
    for (const auto& info : PlayGamesControl::ServiceCatalog().achievements)
      if (gui.Shows(info.name)) seen.insert(info.name);
    if (page < 3) {
      Press(s, ">");
      Frame(s);
    }
  }
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_FALSE(gui.FindButton(">")->enabled);
  EXPECT_TRUE(gui.Shows("0 / 1000"));
  Press(s, "Close");
  EXPECT_FALSE(s.ConsumesBackKey());
}

TEST_F(LocalServices, WindowsFitTheScreenInBothLayouts) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  s.Authenticate([](bool) {});
  auto check = [&](int w, int h) {
    Frame(s, w, h);
    for (const auto& e : gui.elements()) {
      EXPECT_GE(e.absolute.x, 0) << e.text;
      EXPECT_GE(e.absolute.y, 0) << e.text;
      EXPECT_LE(e.absolute.x + e.absolute.w, w + 0.5f) << e.text;
      EXPECT_LE(e.absolute.y + e.absolute.h, h + 0.5f) << e.text;
      EXPECT_GE(e.font_size, 10) << e.text;
    }
  };
  for (auto [w, h] : {std::pair{1280, 640}, std::pair{480, 960}, std::pair{800, 400}}) {
    check(w, h);
    ASSERT_TRUE(s.signing_in());
  }
  Type(s, "Ann");
  Press(s, "Sign in");
  Frame(s);
  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
  for (auto [w, h] : {std::pair{1280, 640}, std::pair{480, 960}}) check(w, h);
  s.ShowAchievementsUI();
  for (auto [w, h] : {std::pair{1280, 640}, std::pair{480, 960}}) check(w, h);
}

TEST_F(LocalServices, BackKeyClosesTheOpenWindow) {
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  ASSERT_TRUE(SignIn(s, "Ann"));
  s.ShowLeaderboardUI(GPGSIds::leaderboard_morvish_leaders);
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
  fs::create_directories(dir_);
  { std::ofstream(dir_ / "profiles.sqlite3") << "this is not a database, it is a shopping list"; }
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  EXPECT_FALSE(s.notice().empty());
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    kept += entry.path().filename().string().rfind("profiles.sqlite3.damaged-", 0) == 0;
  EXPECT_EQ(kept, 1);
  ASSERT_TRUE(SignIn(s, "Ann"));
  Report(s, 40);
  LocalGameServices again(dir(), PlayGamesControl::ServiceCatalog());
  EXPECT_EQ(again.profile_name(), "Ann");
  EXPECT_TRUE(again.notice().empty());
}

TEST_F(LocalServices, AFileOfAnotherShapeIsKeptAside) {
  fs::create_directories(dir_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "profiles.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE profiles(something_else TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  LocalGameServices s(dir(), PlayGamesControl::ServiceCatalog());
  EXPECT_FALSE(s.notice().empty());
  ASSERT_TRUE(SignIn(s, "Ann"));
  EXPECT_EQ(s.profile_name(), "Ann");
}

TEST(ServiceWindowGate, HoldsTheGamesControlsStillWhileAWindowIsOpen) {
  headless::RecordingGui inner;
  desktop::ServiceWindowGate gate(inner);
  platform::Style style;
  style.name = "btn";
  for (bool blocked : {false, true}) {
    gate.blocked = blocked;
    inner.Press("OK");
    inner.Type(0, "typed");
    gate.BeginPass(100, 100);
    const bool pressed = gate.Button({0, 0, 10, 10}, "OK", style);
    const std::string text = gate.TextField({0, 20, 10, 10}, "old", 10, style);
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
  EXPECT_EQ(errors, (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(ads.CanRequestAds());

  std::string load_error;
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
    services = std::make_unique<LocalGameServices>(dir(), PlayGamesControl::ServiceCatalog());
    // The scene builder reaches the platform only once the engine boots.
    engine = std::make_unique<platform::Engine>(
        gate, [this](platform::Engine&, platform::GameObject& root, int index) { BuildScene(*platform, root, index); });
    platform = std::make_unique<platform::Platform>(platform::Platform{*engine, gate, prefs, audio, system, *services, ads});
    engine->SetOverlay([this] { services->Draw(gui, 1280, 640); });
    engine->Boot(kTableScene);
  }
  void Step() {
    services->DeliverCompletions();
    ads.RunFrameSteps();
    gate.blocked = services->ConsumesBackKey();
    platform::FrameInput input;
    input.elapsed = 1.0f / 60;
    input.screen_width = 1280;
    input.screen_height = 640;
    engine->Frame(input);
  }
  PlayGamesControl& games() { return *engine->Find("Card")->GetComponent<PlayGamesControl>(); }

  headless::MemoryPrefs prefs;
  headless::FakeAudio audio;
  headless::FakeSystem system;
  desktop::DesktopAds ads;
  desktop::ServiceWindowGate gate{gui};
  std::unique_ptr<LocalGameServices> services;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Platform> platform;
};

TEST_F(DesktopTable, LeaderboardPressSignsInOnceThenShowsTheBoard) {
  Boot();
  Step();
  engine->Find("Card")->GetComponent<GameControl>()->my_progress = 750;
  games().Login(PlayGamesControl::LEADERBOARD);
  Step();
  ASSERT_TRUE(services->signing_in());
  gui.Type(0, "Ann");
  Step();
  gui.Press("Sign in");
  Step();
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(services->showing_leaderboard());
  EXPECT_FALSE(games().mWaitingForAuth);
  ASSERT_EQ(services->Leaderboard().size(), 1u);
  EXPECT_EQ(services->Leaderboard()[0].score, 750);
  EXPECT_TRUE(gui.Shows("750"));
  const headless::Element* new_deal = gui.FindButton("New Deal");
  ASSERT_NE(new_deal, nullptr);
  EXPECT_FALSE(new_deal->enabled) << "the table's own buttons are held still under the window";
  services->CloseWindow();
  Step();
  EXPECT_TRUE(gui.FindButton("New Deal")->enabled);

  games().Login(PlayGamesControl::ACHIEVEMENT);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(services->showing_achievements());
  EXPECT_FALSE(games().mWaitingForAuth);
}

}  // namespace
