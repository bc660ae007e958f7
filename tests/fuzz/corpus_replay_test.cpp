// The fuzz target's seeds and every input it once found a fault with, fed to
// the same function the fuzzer calls: a broken table rule or a sanitizer
// report ends this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/load_target.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(TARROWIN_SOURCE_DIR) / "fuzz" / "corpus";

std::vector<std::uint8_t> Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fuzz::Outcome Replay(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = Read(file);
  return fuzz::StartOnStore(bytes.data(), bytes.size());
}

TEST(FuzzCorpus, EveryInputStartsTheTableAndKeepsItsRules) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(kCorpus))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << kCorpus;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    // Printed first: a broken rule aborts before the trace is shown.
    std::fprintf(stderr, "replaying %s\n", file.filename().c_str());
    Replay(file);
  }
}

// The seeds made from real games must still load: a change to the saved game
// that made them all refused would leave the fuzzer testing only the refusal.
TEST(FuzzCorpus, TheSeedsFromRealGamesLoad) {
  for (const char* name : {"first_deal", "calling", "calls_shown", "thrown_in", "first_lead", "one_on_table",
                           "two_on_table", "three_on_table", "last_trick", "trick_full", "trick_full_portrait",
                           "deal_scored", "between_deals", "game_end_next", "career_at_edge", "wrong_move"}) {
    EXPECT_EQ(Replay(kCorpus / name), fuzz::Outcome::Loaded) << name;
  }
}

TEST(FuzzCorpus, AStoreWithoutASavedGameOffersNone) {
  EXPECT_EQ(Replay(kCorpus / "empty"), fuzz::Outcome::NoSavedGame);
  EXPECT_EQ(Replay(kCorpus / "odd_settings"), fuzz::Outcome::NoSavedGame);
}

}  // namespace
