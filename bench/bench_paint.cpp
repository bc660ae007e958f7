// Painting one frame of the table at 1920×960 into the kept back buffer, on
// each renderer (OpenGL on this machine's Mesa, and SDL's
// software renderer), in a hidden window of SDL's offscreen video driver. The
// time is the CPU of the whole process, the software OpenGL's threads included:
//   - Unchanged: the frame's pieces are compared with the last and nothing is painted.
//   - CardMoved: a card on the table stands a few pixels elsewhere in every
//     frame, as in a glide: the areas it left and reached are painted.
//   - Whole: every frame is painted whole, as after a resize, and as every
//     frame was before only the changed areas were painted.
//
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and read the medians.
#include <cstdlib>

#include "bench/desktop_table.h"
#include "platform/desktop/damage.h"
#include "platform/desktop/desktop_app.h"

namespace {

using bench_desktop::DesktopTable;
using desktop::RendererKind;

enum class Change { None, CardMoved, Whole };

// A card of the table that shows on the screen (one lying on the table, else one of a hand), or null.
platform::GameObject* CardInView(platform::Engine& engine) {
  const desktop::WorldView view = desktop::WorldViewOf(engine);
  platform::GameObject* found = nullptr;
  for (platform::GameObject* o : engine.DrawList()) {
    const platform::Vec3 p = o->WorldPosition();
    if (o->sprite.kind != platform::SpriteKind::CardFace || !view.Shows(p.x, p.y, 0, 0)) continue;
    if (found == nullptr || o->sorting_order > found->sorting_order) found = o;
  }
  return found;
}

// The pieces of the frame just rendered, the scene's and ImGui's.
std::vector<desktop::Piece> PiecesOf(DesktopTable& d) {
  std::vector<desktop::Piece> pieces = d.scene().pieces();
  desktop::AddPieces(*ImGui::GetDrawData(), pieces);
  return pieces;
}

void BM_Paint(benchmark::State& state, RendererKind kind, Change change) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = desktop::Window::Open(bench_desktop::kWidth, bench_desktop::kHeight, false, true,
                                      [kind] { return kind; });
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  std::unique_ptr<DesktopTable> d = bench_desktop::TableMidDeal(state);
  platform::GameObject* card = CardInView(d->engine());
  if (card == nullptr) {
    state.SkipWithError("no card shows");
    return;
  }
  d->Frame();
  std::vector<desktop::Piece> painted = PiecesOf(*d);
  window->Paint(d->scene().list(), {});
  const float x = card->position.x;
  bool shifted = false;
  double area = 0;
  for (auto _ : state) {
    if (change == Change::CardMoved) {
      shifted = !shifted;
      card->position.x = shifted ? x + 0.05f : x;
    }
    d->Frame();
    std::vector<desktop::Piece> pieces = PiecesOf(*d);
    std::vector<desktop::PixelRect> areas;
    if (change != Change::Whole) {
      areas = desktop::ChangedAreas(painted, pieces, bench_desktop::kWidth, bench_desktop::kHeight);
      for (const desktop::PixelRect& a : areas) area += static_cast<double>(a.w) * a.h;
    }
    // Presenting is left out: the offscreen driver copies the whole window
    // surface to present it, which a display with a framebuffer of its own
    // (X11's shared memory) does not. Both renderers have rasterised, or
    // begun to, when Paint returns.
    if (change == Change::Whole || !areas.empty()) window->Paint(d->scene().list(), areas);
    painted = std::move(pieces);
  }
  card->position.x = x;
  state.counters["painted_pixels"] = benchmark::Counter(change == Change::Whole ? bench_desktop::kWidth *
                                                                                      bench_desktop::kHeight *
                                                                                      state.iterations()
                                                                                : area,
                                                        benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_Paint, Unchanged_gl, RendererKind::OpenGL, Change::None)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, CardMoved_gl, RendererKind::OpenGL, Change::CardMoved)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Whole_gl, RendererKind::OpenGL, Change::Whole)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Unchanged_software, RendererKind::Software, Change::None)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, CardMoved_software, RendererKind::Software, Change::CardMoved)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Whole_software, RendererKind::Software, Change::Whole)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
