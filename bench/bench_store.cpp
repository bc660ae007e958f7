// Cost of saving the table on the SQLite file store: a full save is 206
// integer and string writes, made as one batch after every move.
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true;
// the ratio of the unbatched to the batched median is printed at the end.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/sqlite/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSaveKeys = 206;

// A store on a fresh file in a folder of its own, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "tarrowin-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    prefs_ = sqlite_store::OpenPrefs(dir_);
  }
  ~TempStore() {
    prefs_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  platform::Prefs& prefs() { return *prefs_; }

 private:
  std::string dir_;
  std::unique_ptr<platform::Prefs> prefs_;
};

// The keys of a full save: half integers, half strings, as in the table's snapshot.
struct SaveKeys {
  std::vector<std::string> names;
  SaveKeys() {
    for (int i = 0; i < kSaveKeys; ++i) names.push_back((i % 2 == 0 ? "INT_KEY_" : "STRING_KEY_") + std::to_string(i));
  }
};

// Writes every key; values depend on `round` so that each round really changes
// what is stored, except for keys at or beyond `changing`, which stay put.
void WriteSave(platform::Prefs& prefs, const SaveKeys& keys, int round, int changing = kSaveKeys) {
  for (int i = 0; i < kSaveKeys; ++i) {
    const int v = i < changing ? round : 0;
    if (i % 2 == 0)
      prefs.SetInt(keys.names[i], v * 1000 + i);
    else
      prefs.SetString(keys.names[i], "S" + std::to_string(v) + "-" + std::to_string(i));
  }
}

void BM_SaveAsOneBatch(benchmark::State& state) {
  TempStore store;
  const SaveKeys keys;
  int round = 0;
  for (auto _ : state) {
    platform::Batch batch(store.prefs());
    WriteSave(store.prefs(), keys, ++round);
    batch.Commit();
  }
  state.SetItemsProcessed(state.iterations() * kSaveKeys);
}
BENCHMARK(BM_SaveAsOneBatch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveWithoutBatch(benchmark::State& state) {
  TempStore store;
  const SaveKeys keys;
  int round = 0;
  for (auto _ : state) WriteSave(store.prefs(), keys, ++round);
  state.SetItemsProcessed(state.iterations() * kSaveKeys);
}
BENCHMARK(BM_SaveWithoutBatch)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The usual save after one card: the full snapshot is written, a few values differ.
void BM_SaveAsOneBatchFewChanges(benchmark::State& state) {
  TempStore store;
  const SaveKeys keys;
  int round = 0;
  for (auto _ : state) {
    platform::Batch batch(store.prefs());
    WriteSave(store.prefs(), keys, ++round, 8);
    batch.Commit();
  }
  state.SetItemsProcessed(state.iterations() * kSaveKeys);
}
BENCHMARK(BM_SaveAsOneBatchFewChanges)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console report, remembering each benchmark's median (or its single
// run's time when not repeated) to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        median_[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
        median_.try_emplace(name, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    const auto batched = median_.find("BM_SaveAsOneBatch");
    const auto unbatched = median_.find("BM_SaveWithoutBatch");
    if (batched == median_.end() || unbatched == median_.end() || batched->second <= 0) return;
    std::printf("206 writes: one batch %.1f us, without a batch %.1f us, ratio %.1f\n", batched->second,
                unbatched->second, unbatched->second / batched->second);
  }

 private:
  std::map<std::string, double> median_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatio();
  return 0;
}
