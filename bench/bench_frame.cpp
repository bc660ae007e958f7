// CPU cost of one frame of the table at 1920×960 in the middle of a deal, the
// person to play: the engine's frame with the game's GUI pass through the
// desktop GUI, the scene's sprites painted by the desktop scene layer, and
// ImGui::Render() producing the draw data. Nothing reaches a GPU: the font
// atlas is built in memory and no renderer backend is used.
//
// The scene layer keeps its painting while nothing in the scene moves, and
// when something does it paints afresh only the sprites whose picture
// changed, so four frames are measured:
//   - Unchanged: the table waits for the person's card; the layer is reused.
//   - CardMoved: a card on the table stands a few pixels elsewhere in every
//     frame, as in a frame of a card's glide: the layer is laid out again, that
//     card painted afresh and the others copied from their last painting.
//   - PersonPlays: the frame in which the person's tap plays a card: the move
//     is made and saved (to the in-memory store), the card sets off on its
//     glide and the hand closes up. Between frames, untimed, the store is put
//     back as it was before the card, the table loaded from it and left to settle.
//   - EverySpriteRepainted: the camera moves by part of a pixel in every frame,
//     so that every sprite is painted afresh, the felt and the faces too, as
//     in the frame after the window is resized or the layout changes.
//   - WhileAnExpertThinks: an Expert computer is to play and thinks on its
//     worker thread through every timed frame; the table holds its pause open.
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and read the medians.
#include <imgui.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/desktop_table.h"
#include "platform/desktop/fonts.h"

namespace {

using bench_desktop::CardOnTable;
using bench_desktop::DesktopTable;
using bench_desktop::MidDeal;
using bench_desktop::TableMidDeal;

// An ImGui context set up as the desktop window sets up its own, with the
// game's fonts baked into an atlas that stays in memory.
class ImGuiSession {
 public:
  ImGuiSession() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;
    ImGui::StyleColorsDark();
    fonts::Load();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~ImGuiSession() { ImGui::DestroyContext(); }
  ImGuiSession(const ImGuiSession&) = delete;
  ImGuiSession& operator=(const ImGuiSession&) = delete;
};

// The frame's size, and how often the scene layer painted in the timed frames.
void Report(benchmark::State& state, const DesktopTable& d, int timed_paints) {
  const ImDrawData* data = ImGui::GetDrawData();
  state.counters["gui_vertices"] = data != nullptr ? data->TotalVtxCount : 0;
  state.counters["scene_vertices"] = d.scene().list() != nullptr ? d.scene().list()->VtxBuffer.Size : 0;
  state.counters["scene_paints_per_frame"] = benchmark::Counter(timed_paints, benchmark::Counter::kAvgIterations);
}

void BM_TableFrame_Unchanged(benchmark::State& state) {
  ImGuiSession imgui;
  std::unique_ptr<DesktopTable> d = TableMidDeal(state);
  const int paints_before = d->scene().paints();
  for (auto _ : state) d->Frame();
  if (!MidDeal(d->table())) state.SkipWithError("the table did not wait for the person");
  Report(state, *d, d->scene().paints() - paints_before);
}
BENCHMARK(BM_TableFrame_Unchanged)->Unit(benchmark::kMicrosecond);

void BM_TableFrame_CardMoved(benchmark::State& state) {
  ImGuiSession imgui;
  std::unique_ptr<DesktopTable> d = TableMidDeal(state);
  platform::GameObject* card = CardOnTable(d->engine());
  if (card == nullptr) {
    state.SkipWithError("no card lies on the table");
    return;
  }
  const int paints_before = d->scene().paints();
  const float x = card->position.x;
  bool shifted = false;
  for (auto _ : state) {
    shifted = !shifted;
    card->position.x = shifted ? x + 0.05f : x;
    d->Frame();
  }
  card->position.x = x;
  Report(state, *d, d->scene().paints() - paints_before);
}
BENCHMARK(BM_TableFrame_CardMoved)->Unit(benchmark::kMicrosecond);

void BM_TableFrame_PersonPlays(benchmark::State& state) {
  ImGuiSession imgui;
  std::unique_ptr<DesktopTable> d = TableMidDeal(state);
  GameControl& t = d->table();
  t.Save();
  const headless::MemoryPrefs before_the_card = d->prefs();  // the play saves over the snapshot
  int played = 0, timed_paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d->prefs() = before_the_card;
    t.Load();
    for (int i = 0; i < 30 && (i < 2 || d->scene().moving()); ++i) d->Frame();
    const std::string card = t.FirstAcceptedCard();
    const int paints_before = d->scene().paints();
    state.ResumeTiming();
    if (!card.empty()) d->engine().TapObject(*t.CardObject(card));
    d->Frame();
    state.PauseTiming();
    timed_paints += d->scene().paints() - paints_before;
    played += d->scene().moving() ? 1 : 0;
    state.ResumeTiming();
  }
  if (played != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not play a card");
  Report(state, *d, timed_paints);
}
BENCHMARK(BM_TableFrame_PersonPlays)->Unit(benchmark::kMicrosecond);

void BM_TableFrame_EverySpriteRepainted(benchmark::State& state) {
  ImGuiSession imgui;
  std::unique_ptr<DesktopTable> d = TableMidDeal(state);
  platform::GameObject* camera = d->engine().camera_object();
  if (camera == nullptr) {
    state.SkipWithError("the table has no camera");
    return;
  }
  const int paints_before = d->scene().paints();
  const float x = camera->position.x;
  bool shifted = false;
  for (auto _ : state) {
    shifted = !shifted;
    camera->position.x = shifted ? x + 0.002f : x;  // a fifth of a pixel at 1920 pixels across
    d->Frame();
  }
  camera->position.x = x;
  Report(state, *d, d->scene().paints() - paints_before);
}
BENCHMARK(BM_TableFrame_EverySpriteRepainted)->Unit(benchmark::kMicrosecond);

// An Expert computer to play, some tricks into the deal.
bool ExpertToPlay(const GameControl& t) {
  return t.mPlayState == PlayState::GameOn && t.current_player != 1 && t.no_of_card_played >= 4;
}

void BM_TableFrame_WhileAnExpertThinks(benchmark::State& state) {
  ImGuiSession imgui;
  auto d = std::make_unique<DesktopTable>(7, 1);
  d->table().expert_budget = {.card_deals = 4, .call_deals = 4};
  for (int steps = 0; steps < 100000 && !ExpertToPlay(d->table()); ++steps) Step(*d);
  if (!ExpertToPlay(d->table())) state.SkipWithError("the deal never reached an Expert's card");
  // A question that keeps the worker busy for far longer than the timed frames.
  d->table().expert_budget = {.card_deals = 100000000, .call_deals = 0};
  d->table().ForgetExpertDecision();
  d->Frame();
  const int played = d->table().no_of_card_played * 4 + d->table().no_of_play;
  for (auto _ : state) d->Frame();
  if (d->table().no_of_card_played * 4 + d->table().no_of_play != played)
    state.SkipWithError("the Expert answered while it was being timed");
  d->table().ForgetExpertDecision();
  Report(state, *d, 0);
}
BENCHMARK(BM_TableFrame_WhileAnExpertThinks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
