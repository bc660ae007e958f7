// What the player comforts cost the table's frame: placing the rings and the
// last-trick pictures at the end of every GUI pass (the work done whether or
// not anything is shown), the hint's evaluation, and a whole frame of the table
// on the person's turn while the last trick is held.
#include <benchmark/benchmark.h>

#include "Script/GameControl.h"
#include "tools/harness.h"
#include "tools/person_move.h"

namespace {

// A real table at the person's turn after the first trick of a deal.
GameControl& AtThePersonsTurn(headless::Harness& h) {
  h.Boot(1);
  h.Frame();
  for (int steps = 0; steps < 20000; ++steps) {
    GameControl& t = *h.table();
    if (t.no_of_card_played >= 1 && t.mPlayState == PlayState::GameOn && t.current_player == 1) break;
    headless::PersonMove(h, t, headless::Wait::ShortSteps);
  }
  return *h.table();
}

void BM_PlaceComfortsNothingShown(benchmark::State& state) {
  headless::Harness h;
  GameControl& t = AtThePersonsTurn(h);
  for (auto _ : state) t.PlaceComforts();
}
BENCHMARK(BM_PlaceComfortsNothingShown);

void BM_PlaceComfortsRingsAndLastTrick(benchmark::State& state) {
  headless::Harness h;
  GameControl& t = AtThePersonsTurn(h);
  h.HoldKey(platform::Key::L, true);
  h.PressKey(platform::Key::H);
  for (auto _ : state) t.PlaceComforts();
}
BENCHMARK(BM_PlaceComfortsRingsAndLastTrick);

void BM_HintCard(benchmark::State& state) {
  headless::Harness h;
  GameControl& t = AtThePersonsTurn(h);
  for (auto _ : state) benchmark::DoNotOptimize(t.HintCard());
}
BENCHMARK(BM_HintCard);

void BM_TableFrameLookingAtTheLastTrick(benchmark::State& state) {
  headless::Harness h;
  AtThePersonsTurn(h);
  h.HoldKey(platform::Key::L, true);
  for (auto _ : state) h.Frame(0.0f);
}
BENCHMARK(BM_TableFrameLookingAtTheLastTrick);

void BM_TableFrameAtThePersonsTurn(benchmark::State& state) {
  headless::Harness h;
  AtThePersonsTurn(h);
  for (auto _ : state) h.Frame(0.0f);
}
BENCHMARK(BM_TableFrameAtThePersonsTurn);

}  // namespace

BENCHMARK_MAIN();
