// Whole deals played by the simulator through the real table on the in-memory
// store: deals per second on one core, with every save and every recorded GUI
// pass included; the share of that time spent saving the table; and one save
// of the table after a move on that store.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "Script/GameControl.h"
#include "bench/table_play.h"
#include "platform/headless/memory_prefs.h"
#include "tools/harness.h"
#include "tools/simulator.h"

namespace {

using bench_table::Move;
using bench_table::PlayToMidDeal;

using Clock = std::chrono::steady_clock;

// The in-memory store, timing every batch: a save of the table is one batch.
class TimedStore : public platform::Prefs {
 public:
  int GetInt(std::string_view key, int default_value) override { return inner_.GetInt(key, default_value); }
  std::string GetString(std::string_view key, std::string_view default_value) override {
    return inner_.GetString(key, default_value);
  }
  void SetInt(std::string_view key, int value) override { inner_.SetInt(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  bool HasKey(std::string_view key) override { return inner_.HasKey(key); }
  std::uint64_t revision() const override { return inner_.revision(); }
  void BeginBatch() override {
    if (depth_++ == 0) begun_ = Clock::now();
    inner_.BeginBatch();
  }
  void CommitBatch() override {
    inner_.CommitBatch();
    End();
  }
  void AbandonBatch() override {
    inner_.AbandonBatch();
    End();
  }

  double batch_seconds = 0;
  long batches = 0;

 private:
  void End() {
    if (--depth_ > 0) return;
    batch_seconds += std::chrono::duration<double>(Clock::now() - begun_).count();
    ++batches;
  }
  headless::MemoryPrefs inner_;
  int depth_ = 0;
  Clock::time_point begun_;
};

// Deals per second on the simulator's own in-memory store, as tarrowin-sim plays.
void BM_WholeDeals(benchmark::State& state) {
  headless::SimOptions options;
  options.seed = 1;
  headless::Simulator sim(options);
  for (auto _ : state) {
    if (!sim.PlayGame()) {
      state.SkipWithError(sim.error().c_str());
      break;
    }
  }
  const double deals = sim.deals();
  state.counters["deals"] = deals;
  state.counters["deals_per_s"] = benchmark::Counter(deals, benchmark::Counter::kIsRate);
  const headless::MemoryPrefs& store = sim.harness().memory_prefs;
  state.counters["saves_per_deal"] = static_cast<double>(store.batches()) / deals;
  state.counters["writes_per_save"] = static_cast<double>(store.writes()) / store.batches();
  state.counters["gui_passes_per_deal"] = sim.harness().gui.passes() / deals;
}
BENCHMARK(BM_WholeDeals)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same games with every batch timed, for the share of the time spent
// saving (the timing itself slows each write a little, so deals per second
// are read from the run above).
void BM_WholeDealsSaveShare(benchmark::State& state) {
  TimedStore store;
  headless::SimOptions options;
  options.seed = 1;
  headless::Simulator sim(options, &store);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!sim.PlayGame()) {
      state.SkipWithError(sim.error().c_str());
      break;
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["save_share"] = seconds > 0 ? store.batch_seconds / seconds : 0;
  state.counters["us_per_save"] = store.batches > 0 ? 1e6 * store.batch_seconds / static_cast<double>(store.batches) : 0;
}
BENCHMARK(BM_WholeDealsSaveShare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each iteration saves the table before and then after the person's card, so
// that every save rewrites what a move changes (the hand entries that shift,
// the unplayed list, the counters, the trick). Time per iteration: two saves.
void BM_SaveAfterMove(benchmark::State& state) {
  headless::Harness h(4);
  h.Boot(1);
  if (!PlayToMidDeal(h)) {
    state.SkipWithError("the table never reached the middle of a deal");
    return;
  }
  GameControl& t = *h.table();
  const Move before = Move::Of(t);
  h.Tap(t.FirstAcceptedCard());
  const Move after = Move::Of(t);
  for (auto _ : state) {
    before.Apply(t);
    t.Save();
    after.Apply(t);
    t.Save();
  }
}
BENCHMARK(BM_SaveAfterMove);

}  // namespace

BENCHMARK_MAIN();
