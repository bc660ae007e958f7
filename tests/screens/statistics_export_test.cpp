// The Statistics page's "Export" and "Reset statistics", played on the real
// table scene: the chooser's answer, both files read back, the dialogs, and
// what a reset clears and keeps.
#include <gtest/gtest.h>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/Scenes.h"
#include "Script/career/CareerExport.h"
#include "Script/persistence/PrefKeys.h"
#include "tests/support/export_reader.h"
#include "platform/headless/test_catalogue.h"
#include "platform/text.h"
#include "tools/harness.h"

namespace {

using export_reader::CsvTable;
using export_reader::Json;
using export_reader::ParseCsv;
using export_reader::ParseJson;
using platform::Key;

// Plays the export and the reset of the statistics on a booted table scene and checks the files,
// dialogs and stored values that result. Game() builds a finished game whose place, points and own
// total vary while the rest is fixed, and SetUp() records two of them beside known counters and
// achievements. The tests then press buttons, answer the simulated file chooser and run frames,
// since an answer shows on the page only after frames have passed. Written files are parsed back
// and compared with the values from SetUp(). Two tests at the end call the path, time and text
// functions directly, without a scene.
platform::FinishedGame Game(int place, int points, int my_total) {
  platform::FinishedGame g;
  g.totals = {my_total, 31, 22, 9};
  g.place = place;
  g.points_earned = points;
  g.career_points = 400 + points;
  g.options = {30, 10, true, false, true, true};
  return g;
}

class StatisticsExport : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Boot(kTableScene);
    g = h.table();
    // The name holds a non-ASCII letter, quotation marks and a comma, so both JSON escaping and
    // CSV quoting are needed to bring it back unchanged.
    g->player1_name = "Zo\u00eb \"Z\", Jr.";
    g->my_progress = 2345;
    // Works out the level from the career points, so it has to follow the line that sets them.
    g->LevelCalculation();
    g->award_count[GameControl::M_MIND] = 12;
    g->award_count[GameControl::F_WIN] = 3;  // counted past its target before the unlock
    g->award_flag[GameControl::F_WIN] = 1;
    g->award_count[GameControl::A_LOVER] = 5;
    g->award_flag[GameControl::A_LOVER] = 1;  // unlocked before the moments were kept
    // Only this achievement gets a moment, the service's time at this point. It must stay ahead of
    // the hour added below, because the export is expected to show 1798200000 for it.
    h.services.NoteUnlocked(GPGSIds::achievement_first_win);
    // The counters agree with each other: 3 + 4 + 2 + 1 places make the 10 games played, and 3
    // wins out of 10 give the 30 percent expected in the export.
    const std::pair<const char*, int> counters[] = {
        {keys::TOTAL_WIN, 3},    {keys::TOTAL_SECOND, 4},       {keys::TOTAL_THIRD, 2},
        {keys::TOTAL_LOSE, 1},   {keys::GAMES_PLAYED, 10},      {keys::GAMES_WON, 3},
        {keys::WIN_STREAK, 2},   {keys::LONGEST_WIN_STREAK, 2}, {keys::LONGEST_LOSE_STREAK, 4},
        {keys::TOTAL_ACHIEVEMENT, 2},
    };
    for (auto [key, value] : counters) h.prefs.SetInt(key, value);
    // The weaker game is recorded first and the better one an hour later. The export has to put
    // the one with 61 points first, which shows that it sorts by points and not in order of
    // recording.
    h.services.RecordGame(Game(2, 46, 28));
    h.services.now += 3600;
    h.services.RecordGame(Game(1, 61, 33));
    g->OpenMenu();
    g->mMenuState = MenuState::Statistics;
    // Draws the page once, so a test can look for its buttons without running a frame first.
    h.Frame();
  }
  // Tab to the button with this caption, then Enter: the page is used by keyboard.
  void PressByKeyboard(const std::string& caption) {
    // Nothing may have the focus at the start, hence the test for nullptr before the caption is
    // read. The search gives up after eight Tabs, so a button further along the focus order would
    // need a higher limit. The ASSERTs leave only this helper; a calling test carries on after a
    // failure here.
    for (int i = 0; i < 8 && (h.gui.Focused() == nullptr || h.gui.Focused()->text != caption); ++i)
      h.PressKey(Key::Tab);
    ASSERT_NE(h.gui.Focused(), nullptr) << caption;
    ASSERT_EQ(h.gui.Focused()->text, caption);
    h.PressKey(Key::Enter);
    h.Frame();
  }

  headless::Harness h;
  GameControl* g = nullptr;
};

TEST_F(StatisticsExport, ExportWritesBothFilesWhereChosenAndTheyReadBack) {
  PressByKeyboard("Export");
  ASSERT_EQ(h.system.chooser_asked, std::vector<std::string>{"tarrowin-career.json"});
  EXPECT_TRUE(h.gui.Shows("Choose where to keep your statistics\nin the window that opened."));
  EXPECT_FALSE(h.gui.FindButton("Export")->enabled) << "the page is held still under the dialog";
  h.Back();
  EXPECT_EQ(g->mMenuState, MenuState::Statistics) << "the chooser is the one to close";

  // The answer ends in .csv although .json was suggested. Both files must come out all the same,
  // with the same folder and base name.
  ASSERT_TRUE(h.system.AnswerChooser("/home/zoe/My Files/career.csv"));
  h.Frame();
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("Statistics exported"));
  EXPECT_TRUE(h.gui.Shows("Written to the folder\n/home/zoe/My Files\nas career.json and career.csv."));
  ASSERT_EQ(h.system.files.size(), 2u);

  const std::optional<Json> json = ParseJson(h.system.files["/home/zoe/My Files/career.json"]);
  ASSERT_TRUE(json) << "the JSON file is JSON";
  const Json& stats = (*json)["statistics"];
  EXPECT_EQ(stats["player_name"].text, "Zo\u00eb \"Z\", Jr.");
  EXPECT_EQ(stats["level"].Int(), g->my_level);
  EXPECT_EQ(stats["rank"].text, g->RankName());
  EXPECT_EQ(stats["career_points"].Int(), 2345);
  EXPECT_EQ(stats["gold_medals"].Int(), 3);
  EXPECT_EQ(stats["games_played"].Int(), 10);
  EXPECT_EQ(stats["share_of_games_won_percent"].Int(), 30);
  EXPECT_EQ(stats["longest_losing_streak"].Int(), 4);
  const Json& achievements = (*json)["achievements"];
  // The list follows the order of the GameControl constants, so an achievement can be looked up by
  // its constant.
  ASSERT_EQ(achievements.items.size(), 20u);
  EXPECT_EQ(achievements[GameControl::F_WIN]["name"].text, PlayGamesControl::AchievementName(GameControl::F_WIN));
  EXPECT_EQ(achievements[GameControl::F_WIN]["steps"].Int(), 1) << "no more steps than the target";
  EXPECT_TRUE(achievements[GameControl::F_WIN]["unlocked"].boolean);
  EXPECT_EQ(achievements[GameControl::F_WIN]["unlocked_at"].text, IsoTime(1798200000));
  // The flag says unlocked, but SetUp() noted no moment for this one, so the time is null and not
  // some made-up value.
  EXPECT_EQ(achievements[GameControl::A_LOVER]["unlocked_at"].kind, Json::Kind::Null) << "no moment kept";
  EXPECT_EQ(achievements[GameControl::M_MIND]["steps"].Int(), 12);
  EXPECT_EQ(achievements[GameControl::M_MIND]["target"].Int(), 50);
  EXPECT_FALSE(achievements[GameControl::M_MIND]["unlocked"].boolean);
  const Json& games = (*json)["best_games"];
  ASSERT_EQ(games.items.size(), 2u);
  EXPECT_EQ(games[0]["points_earned"].Int(), 61) << "best first";
  EXPECT_EQ(games[0]["finished_at"].text, IsoTime(1798200000 + 3600));
  EXPECT_EQ(games[0]["totals"].items.size(), 4u);
  // The totals keep the order of the seats as given in Game(): 33, 31, 22, 9 for this game, so
  // index 3 is 9.
  EXPECT_EQ(games[0]["totals"][3].Int(), 9);
  EXPECT_FALSE(games[0]["options"]["trump"].boolean);
  EXPECT_TRUE(games[0]["options"]["expert"].boolean);
  EXPECT_EQ(games[1]["place"].Int(), 2);

  const auto rows = ParseCsv(h.system.files["/home/zoe/My Files/career.csv"]);
  const auto stat_rows = CsvTable(rows, "Statistics");
  ASSERT_GE(stat_rows.size(), 2u);
  EXPECT_EQ(stat_rows[0], (std::vector<std::string>{"Statistic", "Value"}));
  EXPECT_EQ(stat_rows[1], (std::vector<std::string>{"Player name", "Zo\u00eb \"Z\", Jr."})) << "quoted and read back";
  const auto achievement_rows = CsvTable(rows, "Achievements");
  // One heading row and 20 achievements. The heading is why the rows below are looked up at 1 plus
  // the constant. Column 1 holds the steps, 3 whether it is unlocked and 4 the moment.
  ASSERT_EQ(achievement_rows.size(), 21u);
  EXPECT_EQ(achievement_rows[1 + GameControl::F_WIN][3], "yes");
  EXPECT_EQ(achievement_rows[1 + GameControl::F_WIN][4], IsoTime(1798200000));
  EXPECT_EQ(achievement_rows[1 + GameControl::M_MIND][1], "12");
  const auto game_rows = CsvTable(rows, "Best games");
  // A heading and two games, best first: row 1 is the game with 61 points, row 2 the one that
  // ended in second place.
  ASSERT_EQ(game_rows.size(), 3u);
  EXPECT_EQ(game_rows[0].size(), game_rows[1].size()) << "one field for each heading";
  EXPECT_EQ(game_rows[1][2], "61");
  EXPECT_EQ(game_rows[2][1], "2");

  h.Press("OK");
  h.Frame();
  EXPECT_FALSE(h.gui.Shows("Statistics exported"));
  EXPECT_TRUE(h.gui.FindButton("Export")->enabled);
}

TEST_F(StatisticsExport, AClosedChooserOrAFileThatCannotBeWritten) {
  ASSERT_TRUE(h.Press("Export"));
  h.system.AnswerChooser("");
  h.Frame();
  h.Frame();
  EXPECT_TRUE(h.system.files.empty());
  EXPECT_FALSE(h.gui.Shows("Choose where to keep your statistics\nin the window that opened."))
      << "no dialog: the page as it was";
  EXPECT_TRUE(h.gui.FindButton("Export")->enabled);

  // Only the JSON path is blocked. The answer has no ending, so the message must name the path
  // with .json added, along with the system's reason.
  h.system.unwritable = {"/media/stick/career.json"};
  ASSERT_TRUE(h.Press("Export"));
  h.system.AnswerChooser("/media/stick/career");
  h.Frame();
  h.Frame();
  EXPECT_TRUE(h.gui.Shows("Export failed"));
  EXPECT_TRUE(h.gui.Shows("Could not write\n/media/stick/career.json\nPermission denied"));
  h.Back();
  EXPECT_FALSE(h.gui.Shows("Export failed")) << "the back key closes the dialog";
  EXPECT_EQ(g->mMenuState, MenuState::Statistics);
}

TEST_F(StatisticsExport, ResetClearsTheStatisticsAndBestGamesButKeepsLevelAndAchievements) {
  // Values that have to survive the reset. None of them is 0, and they are read back later with a
  // default of 0, so a key that was removed would be noticed.
  h.prefs.SetInt(keys::Indexed(keys::PUT_SCORE_, GameControl::M_MIND), 9);
  h.prefs.SetInt(keys::OFFLINE_LEADERBOARD, 1);
  h.prefs.SetInt(keys::Indexed(keys::AWARD_FLAG_, GameControl::F_WIN), 1);
  h.prefs.SetInt(keys::Indexed(keys::AWARD_COUNT_, GameControl::M_MIND), 12);

  PressByKeyboard("Reset statistics");
  EXPECT_TRUE(h.gui.Shows("Reset statistics?"));
  // The sentence is only part of a longer text, so the drawn texts are searched for it instead of
  // being compared whole.
  bool says_kept = false;
  for (const std::string& text : h.gui.Texts())
    says_kept |= text.find("Your level, career points and achievements are kept.") != std::string::npos;
  EXPECT_TRUE(says_kept) << "the dialog says what stays";

  // Not yet: cancelled, by the back key and by the button, nothing changes.
  h.Back();
  EXPECT_FALSE(h.gui.Shows("Reset statistics?"));
  ASSERT_TRUE(h.Press("Reset statistics"));
  ASSERT_TRUE(h.Press("Cancel"));
  // Neither way of cancelling may have touched a counter or a recorded game.
  EXPECT_EQ(h.prefs.GetInt(keys::TOTAL_WIN, 0), 3);
  EXPECT_EQ(h.services.games.size(), 2u);

  ASSERT_TRUE(h.Press("Reset statistics"));
  ASSERT_TRUE(h.Press("Reset"));
  h.Frame();
  // Read with a default of -1, so each counter must be present and hold 0; a key merely deleted
  // would read as -1.
  for (const char* key : {keys::TOTAL_WIN, keys::TOTAL_SECOND, keys::TOTAL_THIRD, keys::TOTAL_LOSE, keys::GAMES_PLAYED,
                          keys::GAMES_WON, keys::WIN_STREAK, keys::LONGEST_WIN_STREAK, keys::LONGEST_LOSE_STREAK})
    EXPECT_EQ(h.prefs.GetInt(key, -1), 0) << key;
  EXPECT_TRUE(h.services.games.empty()) << "the best games go too";
  EXPECT_EQ(g->my_progress, 2345);
  EXPECT_EQ(h.prefs.GetInt(keys::TOTAL_ACHIEVEMENT, 0), 2);
  EXPECT_EQ(h.prefs.GetInt(keys::Indexed(keys::AWARD_FLAG_, GameControl::F_WIN), 0), 1);
  EXPECT_EQ(h.prefs.GetInt(keys::Indexed(keys::AWARD_COUNT_, GameControl::M_MIND), 0), 12);
  EXPECT_EQ(h.prefs.GetInt(keys::Indexed(keys::PUT_SCORE_, GameControl::M_MIND), 0), 9);
  EXPECT_EQ(h.prefs.GetInt(keys::OFFLINE_LEADERBOARD, 0), 1);
  EXPECT_TRUE(h.services.UnlockedAt(GPGSIds::achievement_first_win)) << "the unlock moments stay";
  bool zero_played = false;
  // Matches the start of a text only, and the line break after the 0 belongs to the match.
  for (const std::string& text : h.gui.Texts()) zero_played |= text.rfind("Games Played: 0\n", 0) == 0;
  EXPECT_TRUE(zero_played) << "the page reads the cleared counters";
}

// Under the test language every text of the two buttons and the dialogs is
// bracketed: none of them missed the catalogue.
TEST_F(StatisticsExport, EveryTextOfTheDialogsGoesThroughTheCatalogue) {
  headless::TestCatalogue catalogue;
  const platform::CatalogueScope scope(catalogue);
  // The page drawn in SetUp() has plain captions. This frame draws it again under the test
  // catalogue, so that the bracketed captions can be pressed.
  h.Frame();
  // Goes through the elements in drawing order and begins at the dialog's shade, which leaves out
  // the page beneath. The closing bracket may stand anywhere, because untranslated text can follow
  // it. Without a shade nothing would be compared, so seen_dialog must be true at the end.
  const auto translated = [&](const char* what) {
    SCOPED_TRACE(what);
    bool seen_dialog = false;
    for (const headless::Element& e : h.gui.elements()) {
      if (e.style == "black_style") seen_dialog = true;  // the dialog's shade: what follows is the dialog's
      if (!seen_dialog || e.text.empty() || e.style == "back_style") continue;
      EXPECT_EQ(e.text.front(), '[') << e.text;
      EXPECT_NE(e.text.find(']'), std::string::npos) << e.text;
    }
    EXPECT_TRUE(seen_dialog);
  };
  ASSERT_TRUE(h.Press(platform::Pseudo("Reset statistics")));
  h.Frame();
  translated("the question");
  ASSERT_TRUE(h.Press(platform::Pseudo("Cancel")));
  ASSERT_TRUE(h.Press(platform::Pseudo("Export")));
  h.Frame();
  translated("waiting for the chooser");
  h.system.AnswerChooser("/home/zoe/career.json");
  h.Frame();
  h.Frame();
  translated("written");
  const std::string csv = h.system.files["/home/zoe/career.csv"];
  // The position argument 0 ties the match to the very start of the file, so the heading must be
  // the first thing in it.
  EXPECT_EQ(csv.rfind(platform::Pseudo("Statistics"), 0), 0u) << "the CSV's headings are the person's language";
  EXPECT_NE(h.system.files["/home/zoe/career.json"].find("\"games_played\""), std::string::npos)
      << "the JSON's names stay as they are";
}

TEST(CareerExportText, PathsAndTimes) {
  struct Case {
    const char* chosen;
    const char* json;
    const char* csv;
  };
  // An ending of .json or .csv is replaced to give the pair. Any other ending counts as part of
  // the name, so "my.stats.txt" becomes "my.stats.txt.json" and "my.stats.txt.csv".
  const Case cases[] = {
      {"/home/a/career.json", "/home/a/career.json", "/home/a/career.csv"},
      {"/home/a/career.csv", "/home/a/career.json", "/home/a/career.csv"},
      {"/home/a/career", "/home/a/career.json", "/home/a/career.csv"},
      {"/home/a/my.stats.txt", "/home/a/my.stats.txt.json", "/home/a/my.stats.txt.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const ExportPaths paths = ExportPathsFor(c.chosen);
    EXPECT_EQ(paths.json, c.json);
    EXPECT_EQ(paths.csv, c.csv);
  }
  EXPECT_EQ(IsoTime(0), "1970-01-01T00:00:00Z");
  // 1798200000 seconds are 20812.5 days of 86400 seconds, hence noon. The result is in UTC,
  // whatever the time zone of the machine.
  EXPECT_EQ(IsoTime(1798200000), "2026-12-25T12:00:00Z");
}

TEST(CareerExportText, ControlCharactersAreEscapedAndTheJsonStaysJson) {
  CareerExport career;
  // The first string is the name used in the JSON, the second the label used in the CSV. In the
  // value, the backslash after \x01 also ends the hex escape; without it the "e" of "end" would be
  // read as another hex digit.
  career.statistics = {{"player_name", "Player name", std::string("tab\there\nline\x01\\end"), false}};
  const std::optional<Json> json = ParseJson(CareerJson(career));
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["statistics"]["player_name"].text, std::string("tab\there\nline\x01\\end"));
  // A career without achievements must still give JSON that parses, with nothing in the list.
  EXPECT_TRUE((*json)["achievements"].items.empty());
  const auto rows = ParseCsv(CareerCsv(career));
  // Row 0 is the heading, so [1][1] is the value of the first statistic. The line break inside it
  // must not split the row.
  EXPECT_EQ(CsvTable(rows, "Statistics")[1][1], std::string("tab\there\nline\x01\\end"));
}

}  // namespace
