// Where the desktop puts an export and how it writes it: the documents
// folder, zenity's chooser started without a shell (a stand-in program
// records what it was given), and whole files read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Script/career/CareerExport.h"
#include "platform/desktop/export_files.h"
#include "platform/headless/test_catalogue.h"
#include "platform/text.h"
#include "tests/support/export_reader.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The helpers meet in the scratch folder `dir_`: StandIn puts a program there, Ask makes the
// chooser run it, and ArgsGiven reads what it left behind. They have to be called in that order.
class ExportFilesTest : public test_support::ScratchFolderTest {
 protected:
  ExportFilesTest() : ScratchFolderTest("tarrowin-export-") {}

  // A stand-in for zenity: writes each argument on a line of its own to
  // args.txt, prints `answer` and ends with `status`.
  std::string StandIn(const std::string& answer, int status) {
    const fs::path program = dir_ / "bin" / "zenity";
    fs::create_directories(program.parent_path());
    // The temporary stream closes at the end of this statement, which matters because Linux will
    // not run a file still open for writing. The quoted "$@" keeps each argument whole, spaces
    // included. The answer sits between single quotes in the script, so it must not contain one
    // itself.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir_ / "args.txt").string()
                           << "'\nprintf '%s\\n' '" << answer << "'\nexit " << status << "\n";
    fs::permissions(program, fs::perms::owner_all);
    return program.string();
  }
  std::vector<std::string> ArgsGiven() const {
    std::ifstream in(dir_ / "args.txt");
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
  }
  // Asks, then runs the frame loop's delivery until the answer comes.
  std::optional<std::string> Ask(desktop::ExportFiles& files, const std::string& documents) {
    // Empty until the callback runs, which keeps "no answer yet" apart from the empty path that
    // means the chooser was closed.
    std::optional<std::string> answer;
    files.Choose("tarrowin-career.json", documents, [&](const std::string& path) { answer = path; });
    // Waits at most 500 times 10 ms, about five seconds. If no answer comes, the result stays
    // unset and the caller's comparison fails instead of the test hanging.
    for (int i = 0; i < 500 && !answer; ++i) {
      files.Deliver();
      if (!answer) usleep(10000);
    }
    return answer;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    // Copies the whole file at once. A file that cannot be opened gives an empty string, which the
    // parsing checks then report.
    text << in.rdbuf();
    return text.str();
  }
};

TEST(DocumentsFolder, FromTheDesktopsSettingsElseTheHomesDocuments) {
  struct Case {
    const char* what;
    const char* env;
    // The text of the settings file itself, not a path to it.
    const char* user_dirs;
    const char* folder;
  };
  // The environment wins over the file, but only with an absolute path. In the file $HOME is
  // replaced by the home given, so "$HOME/" would be the home itself and falls back to its
  // Documents folder, as does a line whose closing quote is missing.
  const Case cases[] = {
      {"the environment's", "/data/papers", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/data/papers"},
      {"a relative environment value is ignored", "papers", "", "/home/ann/Documents"},
      {"the desktop's own name", nullptr, "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       "/home/ann/Dokumente"},
      {"an absolute one", nullptr, "XDG_DOCUMENTS_DIR=\"/srv/ann docs\"\n", "/srv/ann docs"},
      {"none set up: the home itself is not used", nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/ann/Documents"},
      {"no file", nullptr, "", "/home/ann/Documents"},
      {"a damaged line", nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Doc", "/home/ann/Documents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(desktop::DocumentsFolderFrom(c.env, c.user_dirs, "/home/ann"), c.folder);
  }
}

TEST_F(ExportFilesTest, ZenityIsFoundOnlyWhereItCanRun) {
  const std::string program = StandIn("", 0);
  const std::string bin = (dir_ / "bin").string();
  // The relative entry is passed over and the search goes on to the next one.
  EXPECT_EQ(desktop::FindProgram("zenity", ("relative/bin:" + bin).c_str()), program);
  EXPECT_EQ(desktop::FindProgram("zenity", "/nonexistent:relative"), "");
  EXPECT_EQ(desktop::FindProgram("zenity", nullptr), "");
  // The file stays where it was and loses its execute permission, so finding the name alone is not
  // enough.
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(desktop::FindProgram("zenity", bin.c_str()), "") << "not executable";
}

TEST_F(ExportFilesTest, TheChoosersAnswerAndWhatItWasGiven) {
  // A documents folder whose name would mean something to a shell.
  const std::string documents = (dir_ / "My Docs; rm -rf ~ $(echo x)").string();
  struct Case {
    const char* what;
    std::string answer;
    int status;
    std::string expected;
  };
  // The exit status decides first. Status 1 is the person closing the chooser, and the answer is
  // an empty path, so nothing gets written behind their back. With 255, or with status 0 and an
  // answer that is not an absolute path, the export goes to the fixed file.
  const Case cases[] = {
      {"chosen", "/tmp/chosen/career.json", 0, "/tmp/chosen/career.json"},
      {"closed without choosing", "", 1, ""},
      {"it could not show itself: the fixed file", "", 255, documents + "/tarrowin-career.json"},
      {"an answer that is no path: the fixed file", "career.json", 0, documents + "/tarrowin-career.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop::ExportFiles files(StandIn(c.answer, c.status), true);
    EXPECT_EQ(Ask(files, documents), c.expected);
    const std::vector<std::string> args = ArgsGiven();
    // Fatal, because the lines below index into the list.
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(args[0], "--file-selection");
    EXPECT_EQ(args[1], "--save");
    // The folder's name holds spaces, a semicolon and $( ). A shell would split or run them; here
    // they arrive unchanged on one line of args.txt.
    EXPECT_EQ(args.back(), "--filename=" + documents + "/tarrowin-career.json") << "the folder is one argument";
    // The test itself does not make this folder, so asking must have done it.
    EXPECT_TRUE(fs::is_directory(documents)) << "made for the chooser to open in";
  }
  // The chooser's title is in the person's language.
  headless::TestCatalogue catalogue;
  // Set before asking, so that the title is looked up in this catalogue. A title left in plain
  // English would not match the pseudo text.
  const platform::CatalogueScope scope(catalogue);
  desktop::ExportFiles files(StandIn("/tmp/chosen/career.json", 0), true);
  Ask(files, documents);
  const std::vector<std::string> args = ArgsGiven();
  EXPECT_NE(std::find(args.begin(), args.end(), "--title=" + platform::Pseudo("Export statistics")), args.end());
}

TEST_F(ExportFilesTest, WithoutZenityOrADisplayTheFixedFileInTheDocumentsFolder) {
  const std::string documents = (dir_ / "Documents").string();
  desktop::ExportFiles none("", true);
  EXPECT_EQ(Ask(none, documents), documents + "/tarrowin-career.json");
  desktop::ExportFiles no_display(StandIn("/tmp/x.json", 0), false);
  EXPECT_EQ(Ask(no_display, documents), documents + "/tarrowin-career.json");
  EXPECT_FALSE(fs::exists(dir_ / "args.txt")) << "never started without a display";
}

TEST_F(ExportFilesTest, AnExportWrittenWholeReadsBack) {
  CareerExport career;
  // The comma and the quotes in the name need escaping, in different ways, in both JSON and CSV.
  career.statistics = {{"player_name", "Player name", "Ann, \"the\" best", false},
                       {"games_played", "Games played", "12", true}};
  career.achievements = {{"First Crown", 1, 1, true, 1798200000}, {"Spot On", 7, 50, false, std::nullopt}};
  platform::FinishedGame game;
  game.totals = {31, 20, -4, 17};
  game.place = 1;
  game.points_earned = 62;
  game.career_points = 1234;
  game.options = {30, 10, true, true, false, false};
  career.games = {game};

  // Into a documents folder not made yet, then over that export.
  const ExportPaths paths = ExportPathsFor((dir_ / "new" / "Documents" / "tarrowin-career.json").string());
  // The first round writes one game with 62 points. The second writes that game and one with 63
  // over the first export. The game added after the second write, with 64, reaches no file.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // An empty string means success; otherwise the text tells what went wrong.
    ASSERT_EQ(desktop::WriteWholeFile(paths.json, CareerJson(career)), "");
    ASSERT_EQ(desktop::WriteWholeFile(paths.csv, CareerCsv(career)), "");
    game.points_earned += 1;
    career.games.push_back(game);
  }
  EXPECT_FALSE(fs::exists(paths.json + ".part")) << "nothing half written is left";

  const std::optional<export_reader::Json> json = export_reader::ParseJson(Read(paths.json));
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["statistics"]["player_name"].text, "Ann, \"the\" best");
  EXPECT_EQ((*json)["statistics"]["games_played"].Int(), 12);
  EXPECT_EQ((*json)["achievements"][0]["unlocked_at"].text, "2026-12-25T12:00:00Z");
  EXPECT_EQ((*json)["achievements"][1]["unlocked_at"].kind, export_reader::Json::Kind::Null);
  ASSERT_EQ((*json)["best_games"].items.size(), 2u) << "the second write replaced the first";
  EXPECT_EQ((*json)["best_games"][0]["totals"][2].Int(), -4);
  EXPECT_FALSE((*json)["best_games"][0]["options"]["over_trump"].boolean);

  const auto rows = export_reader::ParseCsv(Read(paths.csv));
  const auto stats = export_reader::CsvTable(rows, "Statistics");
  // A heading row and the two statistics.
  ASSERT_EQ(stats.size(), 3u);
  EXPECT_EQ(stats[1], (std::vector<std::string>{"Player name", "Ann, \"the\" best"}));
  const auto games = export_reader::CsvTable(rows, "Best games");
  ASSERT_EQ(games.size(), 3u);
  // The test sets no time for the game, so it comes out as the start of Unix time.
  EXPECT_EQ(games[1][0], "1970-01-01T00:00:00Z");
  EXPECT_EQ(games[2][2], "63");
  // The third of the four totals, negative in the CSV as in the JSON.
  EXPECT_EQ(games[1][6], "-4");
  EXPECT_EQ(games[1][12], "no") << "over-trumping off";

  const fs::path blocked = dir_ / "blocked";
  fs::create_directories(blocked);
  fs::permissions(blocked, fs::perms::owner_read | fs::perms::owner_exec);
  // Root may write whatever the permissions say, so the refusal can be checked only for other
  // users.
  if (::geteuid() != 0) {
    EXPECT_NE(desktop::WriteWholeFile((blocked / "x.json").string(), "{}"), "");
  }
  fs::permissions(blocked, fs::perms::owner_all);
}

}  // namespace
