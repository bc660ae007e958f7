// Cost of the table's own Save() and Load() on the SQLite file store, with a
// table in the middle of a deal (a trick begun, the person to play, four or
// more tricks gone).
//
// Save after a move: each iteration alternates between the table before and
// after the person's card, so every save really rewrites what a move changes
// (the hand entries that shift, the unplayed list, the counters, the trick).
// Save unchanged: the same table again (the store skips equal values).
// Load: the snapshot read, checked and laid out on the table.
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and read the medians.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Script/GameControl.h"
#include "bench/table_play.h"
#include "platform/sqlite/sqlite_prefs.h"
#include "tools/harness.h"

namespace {

namespace fs = std::filesystem;
using bench_table::Move;

// A table on a fresh file store, played to the middle of a deal.
class MidDeal {
 public:
  MidDeal() {
    std::string pattern = (fs::temp_directory_path() / "tarrowin-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    store_ = sqlite_store::OpenPrefs(dir_);
    harness_ = std::make_unique<headless::Harness>(4, store_.get());
    harness_->Boot(1);
    GameControl& t = table();
    if (!bench_table::PlayToMidDeal(*harness_)) return;
    before_ = Move::Of(t);
    harness_->Tap(t.FirstAcceptedCard());
    after_ = Move::Of(t);
  }
  ~MidDeal() {
    harness_.reset();
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  GameControl& table() { return *harness_->table(); }
  const Move& before() const { return before_; }
  const Move& after() const { return after_; }

 private:
  std::string dir_;
  std::unique_ptr<platform::Prefs> store_;
  std::unique_ptr<headless::Harness> harness_;
  Move before_, after_;
};

void BM_SaveAfterAMove(benchmark::State& state) {
  MidDeal table;
  if (table.after().card.empty()) state.SkipWithError("the deal never reached the person's card");
  GameControl& t = table.table();
  bool flip = false;
  for (auto _ : state) {
    (flip ? table.after() : table.before()).Apply(t);
    flip = !flip;
    t.Save();
  }
}
BENCHMARK(BM_SaveAfterAMove)->Unit(benchmark::kMicrosecond);

void BM_SaveUnchanged(benchmark::State& state) {
  MidDeal table;
  GameControl& t = table.table();
  for (auto _ : state) t.Save();
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  MidDeal table;
  GameControl& t = table.table();
  t.Save();
  for (auto _ : state) {
    t.Load();
    benchmark::DoNotOptimize(t.player1_cards.data());
  }
  if (t.mPlayState != PlayState::GameOn) state.SkipWithError("the snapshot was refused");
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
