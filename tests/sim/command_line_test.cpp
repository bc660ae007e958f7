// The simulator's command line, its trace lines, and the program run as a
// user runs it: options, the summary, the trace file and the exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sqlite/folder_claim.h"
#include "platform/sqlite/sqlite_prefs.h"
#include "tools/simulator.h"

// POSIX leaves it to the program to declare this. RunSim passes it on, so the child gets the
// test's own environment.
extern char** environ;

using headless::ParseSimCommandLine;
using headless::Seat1Play;

namespace {

// Puts the program name in front, as argv[0] would be. The array has no closing null pointer, so
// the parser has to stop at the count; an option without its value, such as a lone --games,
// depends on that.
headless::SimCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tarrowin-sim");
  return ParseSimCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(SimCommandLine, DefaultsAndEveryOption) {
  const auto none = Parse({});
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(none.options.games, 1);
  EXPECT_EQ(none.options.seed, 1u);
  EXPECT_FALSE(none.options.score_to_finish);
  EXPECT_FALSE(none.options.penalty_system);
  EXPECT_EQ(none.options.seat1, Seat1Play::Random);
  EXPECT_EQ(none.options.opponents, headless::Opponents::Classic);
  // 0 stands for not given. It cannot be typed: --expert-deals 0 is refused at the end of this
  // test.
  EXPECT_EQ(none.options.expert_deals, 0);
  EXPECT_FALSE(none.help);

  // Mixes both spellings, a separate value and one after an equals sign. The seed is 2^64 - 1, the
  // largest that fits, and 9999 and 52 are the highest values accepted; the next test refuses one
  // more of each.
  const auto all = Parse({"--games", "7", "--seed", "18446744073709551615", "--score-to-finish", "9999",
                          "--minimum-total=52", "--penalty", "off", "--trump", "on", "--over-trump=off", "--seat1",
                          "lowest", "--trace", "/tmp/t.jsonl", "--data-dir", "/tmp/d"});
  ASSERT_EQ(all.error, "");
  EXPECT_EQ(all.options.games, 7);
  EXPECT_EQ(all.options.seed, 18446744073709551615ull);
  EXPECT_EQ(all.options.score_to_finish, 9999);
  EXPECT_EQ(all.options.minimum_total, 52);
  // The rule switches are stored inverted: off is 1 and on is 0.
  EXPECT_EQ(all.options.penalty_system, 1);
  EXPECT_EQ(all.options.trump_system, 0);
  EXPECT_EQ(all.options.over_trump_system, 1);
  EXPECT_EQ(all.options.seat1, Seat1Play::Lowest);
  EXPECT_EQ(all.options.trace_file, "/tmp/t.jsonl");
  EXPECT_EQ(all.options.data_dir, "/tmp/d");
  EXPECT_TRUE(Parse({"--help"}).help);

  const auto expert = Parse({"--seat1", "expert", "--opponents=expert", "--expert-deals", "50"});
  ASSERT_EQ(expert.error, "");
  EXPECT_EQ(expert.options.seat1, Seat1Play::Expert);
  EXPECT_EQ(expert.options.opponents, headless::Opponents::Expert);
  EXPECT_EQ(expert.options.expert_deals, 50);
  EXPECT_EQ(Parse({"--seat1", "classic"}).options.seat1, Seat1Play::Classic);
  EXPECT_NE(Parse({"--opponents", "strong"}).error, "");
  EXPECT_NE(Parse({"--expert-deals", "0"}).error, "");
}

TEST(SimCommandLine, ABadOptionOrValueIsNamed) {
  struct Case {
    std::vector<const char*> args;
    // Text that the error must contain. Some rows give just the option, and the last ones show
    // that it is the faulty option that is named, not a good one before it.
    const char* named;
  };
  // The limits are tried one step outside: 2^64 for the seed, 0 and 10000 for the finishing score,
  // 53 for the minimum total. Values are case-sensitive, so ON fails, and an empty value counts as
  // none. An option in the place of a value is not swallowed: --data-dir followed by --games is
  // short of its value.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-g"}, "-g"},
      {{"games"}, "games"},
      {{"--games"}, "--games"},
      {{"--games", "x"}, "--games x"},
      {{"--games", "-1"}, "--games -1"},
      {{"--games", "3x"}, "--games 3x"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--score-to-finish", "0"}, "--score-to-finish 0"},
      {{"--score-to-finish", "10000"}, "--score-to-finish"},
      {{"--minimum-total", "53"}, "--minimum-total 53"},
      {{"--penalty", "maybe"}, "--penalty maybe"},
      {{"--trump", "ON"}, "--trump"},
      {{"--over-trump="}, "--over-trump"},
      {{"--seat1", "smart"}, "--seat1 smart"},
      {{"--trace", ""}, "--trace"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", "--games", "3"}, "--data-dir needs a value"},
      {{"--games", "2", "--wat", "1"}, "--wat"},
  };
  for (const Case& c : cases) {
    const auto line = Parse(c.args);
    SCOPED_TRACE(c.named);
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
    // rfind with start 0 can match only at the beginning, so this is a starts-with test.
    EXPECT_EQ(line.error.rfind("tarrowin-sim: ", 0), 0u);
  }
}

// Compares the whole text, so the order of the keys and the absence of spaces are part of the
// format. An unset abandoned reason is written as null, not left out.
TEST(SimTrace, DealLine) {
  headless::DealRecord d;
  d.game = 1;
  d.deal = 2;
  d.score_to_finish = 20;
  d.minimum_total_score = 10;
  d.penalty_system = 0;
  d.trump_system = 1;
  d.over_trump_system = 0;
  d.first_bidder = 3;
  // One hand is empty on purpose; it must come out as [] so that the later hands keep their
  // positions.
  d.hands = {{{"S2", "H10"}, {"C14"}, {}, {"D3"}}};
  d.bids = {2, 3, 4, 5};
  d.tricks = {{3, {"D3", "S2", "C14", "H10"}, 1}};
  // Does not fit the trick above, whose winner is 1. ToJson prints the fields as they stand and
  // derives or checks nothing.
  d.tricks_taken = {1, 0, 0, 0};
  d.finish = {"Perfect", "Undertrick", "Penalty", ""};
  d.totals = {2, -3, -4, 0};
  EXPECT_EQ(headless::ToJson(d),
            "{\"type\":\"deal\",\"game\":1,\"deal\":2,\"options\":{\"score_to_finish\":20,\"minimum_total_score\":10,"
            "\"penalty_system\":0,\"trump_system\":1,\"over_trump_system\":0},\"first_bidder\":3,"
            "\"hands\":[[\"S2\",\"H10\"],[\"C14\"],[],[\"D3\"]],\"bids\":[2,3,4,5],\"abandoned\":null,"
            "\"tricks\":[{\"leader\":3,\"cards\":[\"D3\",\"S2\",\"C14\",\"H10\"],\"winner\":1}],"
            "\"tricks_taken\":[1,0,0,0],\"finish\":[\"Perfect\",\"Undertrick\",\"Penalty\",\"\"],"
            "\"totals\":[2,-3,-4,0]}");
}

TEST(SimTrace, ThrownInDealAndGameEndEscapeTheirTexts) {
  headless::DealRecord d;
  // The reason holds a real line break. It has to be written as backslash and n, because the trace
  // keeps one record to a line.
  d.abandoned = "Total Call: 2+2+2+3=9\nThe total call is less than 10";
  const std::string line = headless::ToJson(d);
  EXPECT_NE(line.find("\"abandoned\":\"Total Call: 2+2+2+3=9\\nThe total call is less than 10\",\"tricks\":[],"),
            std::string::npos)
      << line;

  headless::GameRecord g;
  g.game = 0;
  g.totals = {21, 5, -2, 20};
  g.my_pos = 1;
  g.placings = {{{"Ann \"the\" \\ best\t", 21}, {"Zoë", 20}, {"North", 5}, {std::string("x\x01", 2), -2}}};
  EXPECT_EQ(headless::ToJson(g),
            "{\"type\":\"game_end\",\"game\":0,\"totals\":[21,5,-2,20],\"my_pos\":1,"
            "\"placings\":[[\"Ann \\\"the\\\" \\\\ best\\t\",21],[\"Zoë\",20],[\"North\",5],[\"x\\u0001\",-2]]}");
}

// --- the program itself ---

struct ProgramRun {
  // Stays -1 if the program could not be started or was ended by a signal; a real exit code is
  // never negative.
  int exit_code = -1;
  std::string out, err;
};

// Takes over the descriptor and closes it. A read error ends the text just as the end of the file
// does.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Runs the built program to its end and collects its output. The arguments are taken by value,
// because argv points into these strings and needs them writable and alive until the spawn.
ProgramRun RunSim(std::vector<std::string> args) {
  const std::string program = std::string(TARROWIN_BINARY_DIR) + "/tarrowin-sim";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& a : args) argv.push_back(a.data());
  // The argument list must end with a null pointer; nothing else tells the child where it stops.
  argv.push_back(nullptr);
  // Stdout and stderr to files, so that neither pipe can fill up and stall the child.
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  // The process id keeps test programs running side by side apart. Later runs in the same process
  // reuse the names, which O_TRUNC and the removal below allow for.
  const std::string out_path = (dir / ("tarrowin-sim-out-" + std::to_string(getpid()))).string();
  const std::string err_path = (dir / ("tarrowin-sim-err-" + std::to_string(getpid()))).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Carried out in the child before the program starts: the file is opened as descriptor 1, so the
  // test's own stdout is not touched.
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProgramRun run;
  pid_t pid = 0;
  // posix_spawn returns 0 on success and an error number otherwise.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // The wait comes before the reading, so that the files are complete when they are read.
    waitpid(pid, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadAll(open(out_path.c_str(), O_RDONLY));
  run.err = ReadAll(open(err_path.c_str(), O_RDONLY));
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return run;
}

TEST(SimProgram, HelpAndBadOptions) {
  const ProgramRun help = RunSim({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--seat1 random|lowest"), std::string::npos);

  const ProgramRun bad = RunSim({"--games", "2", "--colour", "red"});
  // 2 means a command line that was not understood; a refused data folder gives 1. The good
  // --games 2 in front still plays nothing, so the whole line is checked first.
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.err.find("--colour"), std::string::npos);
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << "one line: " << bad.err;
  EXPECT_EQ(bad.out, "") << "nothing is played";

  const ProgramRun bad_value = RunSim({"--penalty", "sometimes"});
  EXPECT_EQ(bad_value.exit_code, 2);
  EXPECT_NE(bad_value.err.find("--penalty sometimes"), std::string::npos);
}

// Games finished in the store's statistics.
int GamesBooked(const std::string& dir) {
  auto prefs = sqlite_store::OpenPrefs(dir);
  // A finished game is booked under one of the four places, so their sum is the number of games; a
  // key not yet written adds 0.
  return prefs->GetInt("TOTAL_WIN") + prefs->GetInt("TOTAL_SECOND") + prefs->GetInt("TOTAL_THIRD") +
         prefs->GetInt("TOTAL_LOSE");
}

// A game playing on a folder holds its claim: the simulator must not write its
// games over that career, nor the game its stale career over the simulator's.
TEST(SimProgram, AFolderInUseIsRefusedAndLeftAsItWas) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("tarrowin-sim-data-" + std::to_string(getpid()))).string();
  // Used for all three runs, so a difference between them can come only from the claim on the
  // folder.
  const std::vector<std::string> play = {"--games", "2", "--score-to-finish", "5", "--data-dir", dir};
  ASSERT_EQ(RunSim(play).exit_code, 0);
  const int booked = GamesBooked(dir);
  EXPECT_EQ(booked, 2);
  {
    // Held until the end of this block, which stands for a game being open; leaving the block
    // gives the folder up again.
    const auto game = sqlite_store::FolderClaim::Claim(dir);
    ASSERT_NE(game, nullptr);
    const ProgramRun refused = RunSim(play);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find(dir), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << "one line: " << refused.err;
    // Reading the statistics works while the claim is held, so the count can be checked before the
    // folder is free.
    EXPECT_EQ(GamesBooked(dir), booked) << "nothing was played into the folder in use";
  }
  ASSERT_EQ(RunSim(play).exit_code, 0) << "the folder is free again once the game is gone";
  // 2 from the first run and 2 from this one make 4; the refused run adds nothing.
  EXPECT_EQ(GamesBooked(dir), booked + 2);
  std::filesystem::remove_all(dir);
}

TEST(SimProgram, SummaryAndTrace) {
  const std::string trace =
      (std::filesystem::temp_directory_path() / ("tarrowin-sim-trace-" + std::to_string(getpid()) + ".jsonl"))
          .string();
  const ProgramRun run = RunSim({"--games", "2", "--seed", "4", "--score-to-finish", "10", "--trace", trace});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("games: 2\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("deals: "), std::string::npos);
  EXPECT_NE(run.out.find("thrown in: "), std::string::npos);
  EXPECT_NE(run.out.find("seat 1 placings: 1st "), std::string::npos);
  EXPECT_NE(run.out.find(" deals/s"), std::string::npos);

  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Removed before the first check, so a failing test leaves no file behind.
  std::filesystem::remove(trace);
  ASSERT_FALSE(lines.empty());
  int game_ends = 0, deals = 0;
  // Both numbers count from 0. A game_end line moves on to the next game and starts its deals at 0
  // again, so a gap, a repeat or a line out of place fails.
  int expected_game = 0, expected_deal = 0;
  for (const std::string& line : lines) {
    // The start of the line is enough to tell which game and deal failed.
    SCOPED_TRACE(line.substr(0, 80));
    if (line.rfind("{\"type\":\"game_end\",", 0) == 0) {
      EXPECT_EQ(line.rfind("{\"type\":\"game_end\",\"game\":" + std::to_string(expected_game) + ",\"totals\":[", 0),
                0u);
      EXPECT_NE(line.find(",\"my_pos\":"), std::string::npos);
      EXPECT_NE(line.find(",\"placings\":[["), std::string::npos);
      ++game_ends;
      ++expected_game;
      expected_deal = 0;
      continue;
    }
    // The keys of a deal line, in their order.
    const std::string opening = "{\"type\":\"deal\",\"game\":" + std::to_string(expected_game) +
                                ",\"deal\":" + std::to_string(expected_deal) + ",\"options\":{\"score_to_finish\":10,";
    EXPECT_EQ(line.rfind(opening, 0), 0u);
    // Each search starts where the last key was found, so the keys must come in this order. After
    // a missing key the position is npos and the remaining searches fail as well.
    std::size_t at = 0;
    for (const char* key : {"\"minimum_total_score\":", "\"penalty_system\":", "\"trump_system\":",
                            "\"over_trump_system\":", "\"first_bidder\":", "\"hands\":[[", "\"bids\":[",
                            "\"abandoned\":", "\"tricks\":[", "\"tricks_taken\":[", "\"finish\":[", "\"totals\":["}) {
      const std::size_t next = line.find(key, at);
      EXPECT_NE(next, std::string::npos) << key;
      at = next;
    }
    EXPECT_EQ(line.back(), '}');
    ++deals;
    ++expected_deal;
  }
  EXPECT_EQ(game_ends, 2);
  // The trace ends with the second game's result, so no deal is written after it.
  EXPECT_EQ(lines.back().rfind("{\"type\":\"game_end\",\"game\":1,", 0), 0u);
  // The space after the number keeps 12 from matching a summary that says 123.
  EXPECT_NE(run.out.find("deals: " + std::to_string(deals) + " "), std::string::npos);
}

}  // namespace
