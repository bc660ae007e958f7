// CPU cost of painting the table's pictures into an ImGui draw list, the part
// of a frame the art adds before rendering: the felt, the person's thirteen
// cards and four on the table, the three faces in their frames and the arrow,
// with the computer players' 39 cards off screen. Also one card face by deck.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "platform/desktop/art.h"

namespace {

using platform::Sprite;
using platform::SpriteKind;

// An ImGui context with its font atlas built, and a draw list cleared per frame.
class Canvas {
 public:
  Canvas() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {1280, 640};
    io.DeltaTime = 1.0f / 60;
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();  // readies the shared tessellation data the draw list needs
    list_ = new ImDrawList(ImGui::GetDrawListSharedData());
  }
  ~Canvas() {
    delete list_;
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  ImDrawList* Fresh() {
    list_->_ResetForNewFrame();
    list_->Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    list_->PushClipRect({0, 0}, {1280, 640});
    list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    return list_;
  }

 private:
  ImDrawList* list_ = nullptr;
};

void BM_TableFrame(benchmark::State& state) {
  Canvas canvas;
  const int deck = static_cast<int>(state.range(0));
  int vertices = 0;
  for (auto _ : state) {
    ImDrawList* d = canvas.Fresh();
    art::PaintSprite(d, Sprite::Table(0), 640, 320, 1664, 832, 0);
    for (int i = 0; i < 52; ++i) {
      const bool mine = i % 4 == 0;
      const bool on_table = i < 4;
      const float x = on_table ? 560.0f + 50.0f * i : (mine ? 256.0f + 16.0f * i : 2400.0f);
      const float y = on_table ? 300.0f : 560.0f;
      art::PaintSprite(d, Sprite::Card(deck, i), x, y, 96, 137, 0);
    }
    for (int seat = 0; seat < 3; ++seat) {
      const float x = 100.0f + 540.0f * seat;
      art::PaintSprite(d, {SpriteKind::AvatarFrame, 0, 0}, x, 110, 128, 128, 0);
      art::PaintSprite(d, Sprite::FaceOf(seat + 1, platform::Expression::Thinking), x, 110, 102, 102, 0);
    }
    art::PaintSprite(d, {SpriteKind::Arrow, 0, 0}, 765, 333, 51, 51, 90);
    vertices = d->VtxBuffer.Size;
    benchmark::DoNotOptimize(d->VtxBuffer.Data);
  }
  state.counters["vertices"] = vertices;
}
BENCHMARK(BM_TableFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_CardFace(benchmark::State& state) {
  Canvas canvas;
  const int deck = static_cast<int>(state.range(0));
  int card = 0;
  for (auto _ : state) {
    ImDrawList* d = canvas.Fresh();
    art::PaintSprite(d, Sprite::Card(deck, card), 300, 300, 96, 137, 0);
    card = (card + 1) % 52;
    benchmark::DoNotOptimize(d->VtxBuffer.Data);
  }
}
BENCHMARK(BM_CardFace)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
