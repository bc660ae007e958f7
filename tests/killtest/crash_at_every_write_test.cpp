// The last deal of a game, cut short at every moment the store is written:
// the game is played on a store that stops taking writes after the n-th
// (a batch lands whole or not at all), then the table starts again on what
// the store holds, resumes and plays to the end. Whatever n, the career must
// come out exactly as in the game that was never cut short: nothing lost,
// nothing counted twice.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "platform/headless/memory_prefs.h"
#include "tests/killtest/dying_store.h"
#include "tests/persistence/Play.h"
#include "tools/harness.h"
#include "tools/table_invariants.h"

namespace {

using killtest::DyingStore;

constexpr int kScoreToFinish = 3;  // a game of a deal or two
constexpr int kMaxMoves = 5000;

std::map<std::string, int> Career(platform::Prefs& prefs) {
  std::map<std::string, int> career;
  for (const char* key : {keys::MY_PROGRESS, keys::MY_LEVEL, keys::TOTAL_WIN, keys::TOTAL_SECOND, keys::TOTAL_THIRD,
                          keys::TOTAL_LOSE, keys::TOTAL_ACHIEVEMENT})
    career[key] = prefs.GetInt(key);
  for (int i = 0; i < GameControl::kAchievements; ++i) {
    career[keys::Indexed(keys::AWARD_COUNT_, i)] = prefs.GetInt(keys::Indexed(keys::AWARD_COUNT_, i));
    career[keys::Indexed(keys::AWARD_FLAG_, i)] = prefs.GetInt(keys::Indexed(keys::AWARD_FLAG_, i));
  }
  return career;
}

// The counts that differ, as "KEY got/expected", or "" when none does.
std::string Differences(const std::map<std::string, int>& got, const std::map<std::string, int>& expected) {
  std::string out;
  for (const auto& [key, value] : expected)
    if (got.at(key) != value) out += " " + key + " " + std::to_string(got.at(key)) + "/" + std::to_string(value);
  return out;
}

struct Reference {
  std::map<std::string, int> career;  // at the game-over screen
  long last_deal_dealt = 0;           // landings once the last deal's "New Deal" was saved
  long game_over = 0;                 // landings at the game-over screen
};

// Plays on until the game is over or the store dies; false when neither came.
bool PlayToTheEnd(headless::Harness& h, const DyingStore* store, long* last_deal_dealt = nullptr) {
  for (int move = 0; move < kMaxMoves; ++move) {
    GameControl* t = h.table();
    if (t == nullptr) return false;
    if (std::string problem = headless::TableInvariantProblem(*t); !problem.empty()) {
      ADD_FAILURE() << problem;
      return false;
    }
    if (t->mGameState == GameState::GameOver || (store != nullptr && store->dead())) return true;
    const bool dealing = t->mPlayState == PlayState::NewDeal;
    persistence_test::Step(h);
    if (dealing && last_deal_dealt != nullptr && store != nullptr) *last_deal_dealt = store->landings();
  }
  return false;
}

void Settle(headless::MemoryPrefs& store) { store.SetInt(keys::SCORE_TO_FINISH, kScoreToFinish); }

Reference PlayUncut(std::uint64_t seed) {
  headless::MemoryPrefs lasting;
  Settle(lasting);
  DyingStore store(lasting, std::numeric_limits<long>::max());
  headless::Harness h(seed, &store);
  h.Boot(kTableScene);
  Reference r;
  EXPECT_TRUE(PlayToTheEnd(h, &store, &r.last_deal_dealt));
  r.career = Career(lasting);
  r.game_over = store.landings();
  return r;
}

TEST(CrashAtEveryWrite, TheLastDealCutAnywhereBooksTheGameOnce) {
  for (std::uint64_t seed : {3u, 8u}) {
    const Reference reference = PlayUncut(seed);
    ASSERT_GT(reference.game_over, reference.last_deal_dealt);
    for (long n = reference.last_deal_dealt; n <= reference.game_over; ++n) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", store dies at landing " + std::to_string(n));
      headless::MemoryPrefs lasting;
      Settle(lasting);
      {
        DyingStore dying(lasting, n);
        headless::Harness h(seed, &dying);
        h.Boot(kTableScene);
        ASSERT_TRUE(PlayToTheEnd(h, &dying));
      }
      headless::Harness resumed(seed + 100, &lasting);
      resumed.Boot(kTableScene);
      // No saved game: the end of the game had been booked before the store died.
      if (resumed.table()->mPlayState == PlayState::SaveGame) {
        ASSERT_TRUE(resumed.Press("Yes"));
        ASSERT_TRUE(resumed.system.notices.empty()) << resumed.system.notices.front();
        ASSERT_TRUE(PlayToTheEnd(resumed, nullptr));
      }
      EXPECT_EQ(Differences(Career(lasting), reference.career), "") << "(got/expected)";
    }
  }
}

}  // namespace
