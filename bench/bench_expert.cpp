// The cost of one Expert decision on one core, without a clock, at the
// budgets of the Normal and the Fast pace: a card at many points of many
// deals (each decision a different position, taken in turn), and a call from
// a fresh hand. One imagined deal played out is measured too.
//
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// and read the medians; the spread of single decisions (the 95th percentile)
// is in the simulator's summary.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

#include "Script/players/Expert.h"
#include "Script/players/Seats.h"
#include "platform/system.h"
#include "tools/random_deal.h"

namespace {

// Positions waiting for a card: deals played by the Classic choices to a
// random point, the calls made by the Classic count.
std::vector<DealState> CardPositions(int count) {
  platform::Random random(20261225);
  std::vector<DealState> positions;
  while (static_cast<int>(positions.size()) < count) {
    DealState d = headless::RandomDeal(random);
    for (int seat = 1; seat <= 4; ++seat) players::BidOf(d, seat) = d.CallByCard(seat);
    const int cards = random.Range(0, 51);
    for (int k = 0; k < cards; ++k) {
      d.RecordCard(d.current_player, d.ChooseClassicCard(d.current_player));
      if (d.no_of_play == 4) {
        d.DecideTrick();
        d.ClearTrick();
      }
    }
    positions.push_back(d);
  }
  return positions;
}

void Decide(benchmark::State& state, bool call, bool fast) {
  players::ExpertBudget budget = players::BudgetAtPace(fast);
  budget.card_seconds = budget.call_seconds = 0;
  std::vector<DealState> positions;
  if (call) {
    platform::Random random(7);
    for (int i = 0; i < 64; ++i) positions.push_back(headless::RandomDeal(random));
  } else {
    positions = CardPositions(256);
  }
  const std::atomic<bool> never{false};
  std::size_t next = 0;
  int deals = 0;
  for (auto _ : state) {
    const DealState& d = positions[next++ % positions.size()];
    const int seat = call ? 2 : d.current_player;
    const players::ExpertAnswer answer = players::Think(players::AskExpert(d, seat, call, budget), never);
    deals += answer.deals;
    benchmark::DoNotOptimize(answer.card.data());
  }
  state.counters["imagined_deals"] = benchmark::Counter(deals, benchmark::Counter::kAvgIterations);
}

void BM_ExpertCard_Normal(benchmark::State& state) { Decide(state, false, false); }
void BM_ExpertCard_Fast(benchmark::State& state) { Decide(state, false, true); }
void BM_ExpertCall_Normal(benchmark::State& state) { Decide(state, true, false); }
void BM_ExpertCall_Fast(benchmark::State& state) { Decide(state, true, true); }
BENCHMARK(BM_ExpertCard_Normal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpertCard_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpertCall_Normal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpertCall_Fast)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
