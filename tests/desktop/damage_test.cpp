// What changed between two frames, and painting only that into the kept back
// buffer: the picture must come out as a whole painting would.
#include "platform/desktop/damage.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "platform/desktop/art.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/engine.h"
#include "platform/headless/recording_gui.h"

namespace {

using desktop::ChangedAreas;
using desktop::Piece;
using desktop::PixelRect;

constexpr int kW = 1000, kH = 500;

Piece P(float x, float y, float w, float h, std::uint64_t digest) { return {x, y, x + w, y + h, digest}; }

TEST(DamageTest, ChangedAreasCoverWhatDiffersAndNothingElse) {
  const Piece felt = P(0, 0, 1000, 500, 1);
  const Piece a = P(100, 100, 50, 80, 2), b = P(130, 100, 50, 80, 3), far = P(800, 300, 50, 80, 4);
  const Piece a_moved = P(110, 104, 50, 80, 5);
  struct Case {
    const char* what;
    std::vector<Piece> before, after;
    std::vector<PixelRect> areas;  // with the one pixel of margin each side
  };
  const Case cases[] = {
      {"nothing changed", {felt, a, b}, {felt, a, b}, {}},
      {"a card moved: where it was and where it is, as one", {felt, a, far}, {felt, a_moved, far},
       {{99, 99, 62, 86}}},
      {"a card gone", {felt, a, far}, {felt, a}, {{799, 299, 52, 82}}},
      {"a card come", {felt, a}, {felt, a, far}, {{799, 299, 52, 82}}},
      {"two overlapping cards change places in the painting order: only the one now on top", {felt, a, b}, {felt, b, a},
       {{99, 99, 52, 82}}},
      {"changes far apart stay apart", {felt, a, far}, {felt, a_moved, P(800, 320, 50, 80, 6)},
       {{99, 99, 62, 86}, {799, 299, 52, 102}}},
      {"more than half the screen: all of it", {felt, a}, {P(0, 0, 1000, 500, 7), a}, {{0, 0, kW, kH}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChangedAreas(c.before, c.after, kW, kH), c.areas);
  }
}

TEST(DamageTest, ManyScatteredChangesBecomeOneArea) {
  std::vector<Piece> before, after;
  for (int i = 0; i < 12; ++i) {
    before.push_back(P(10.0f + 80 * i, 10, 10, 10, 100 + i));
    after.push_back(P(10.0f + 80 * i, 10, 10, 10, 200 + i));
  }
  EXPECT_EQ(ChangedAreas(before, after, kW, kH), (std::vector<PixelRect>{{9, 9, 892, 12}}));
}

// A table of cards over the felt, each card a draw command of its own as the
// scene layer paints them; the felt painted, or copied from its kept picture
// when there is one.
void PaintTable(ImDrawList* d, float moved_x, float turned, const desktop::KeptPicture& felt) {
  if (felt.empty())
    art::PaintSprite(d, platform::Sprite::Table(0), kW / 2.0f, kH / 2.0f, kW, kH, 0);
  else
    desktop::DrawKept(d, felt, {0, 0, kW, kH});
  for (int i = 0; i < 6; ++i) {
    d->AddDrawCmd();
    art::PaintSprite(d, platform::Sprite::Card(0, i * 7), 200.0f + 90 * i, 250, 100, 145, 0);
  }
  d->AddDrawCmd();
  art::PaintSprite(d, platform::Sprite::Card(0, 50), moved_x, 300, 100, 145, turned);
  // Words on the table, larger than their font is baked, across the top of the moving card's way.
  d->AddDrawCmd();
  d->AddText(ImGui::GetFont(), 21, ImVec2(330, 219), IM_COL32(250, 240, 200, 255), "Trick 3 of 13");
}

// Two name plates far apart, left and right of the moving card, in a list of
// their own above the table as the GUI's are: a change between them leaves
// the whole list outside the changed areas. (Plain boxes, 12 vertices: SDL
// paints vertices that come without an index list only when they are a
// multiple of three.)
void PaintPlates(ImDrawList* d) {
  const ImU32 dark = IM_COL32(20, 30, 25, 255), gold = IM_COL32(200, 170, 90, 255);
  d->AddDrawCmd();
  d->AddRectFilled(ImVec2(10, 280), ImVec2(120, 330), dark);
  d->AddDrawCmd();
  d->AddRectFilled(ImVec2(880, 280), ImVec2(990, 330), dark);
  d->AddRectFilled(ImVec2(880, 326), ImVec2(990, 330), gold);  // the seat to play
}

std::vector<Piece> Frame(desktop::Window& window, float moved_x, float turned, const desktop::KeptPicture& felt) {
  window.BeginFrame(kW, kH);
  PaintTable(ImGui::GetBackgroundDrawList(), moved_x, turned, felt);
  PaintPlates(ImGui::GetForegroundDrawList());
  ImGui::Render();
  std::vector<Piece> pieces;
  desktop::AddPieces(*ImGui::GetDrawData(), pieces);
  return pieces;
}

// A card moved three ways over the table: each frame painted only in its
// changed areas comes out as painting it whole gives, to the bit.
void ExpectPartsPaintTheWhole(desktop::Window& window, const desktop::KeptPicture& felt) {
  const std::vector<Piece> first = Frame(window, 300, 0, felt);
  window.Paint(nullptr, {});
  for (const float x : {304.3f, 340.0f, 520.5f}) {
    SCOPED_TRACE(x);
    const std::vector<Piece> next = Frame(window, x, x / 20, felt);
    const std::vector<PixelRect> areas = ChangedAreas(first, next, kW, kH);
    ASSERT_FALSE(areas.empty());
    ASSERT_LT(areas.front().w, kW) << "a part of the picture, not all of it";
    window.Paint(nullptr, areas);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> partly = window.ReadBackBuffer(w, h);
    window.Paint(nullptr, {});
    const std::vector<std::uint8_t> whole = window.ReadBackBuffer(w, h);
    ASSERT_EQ(partly.size(), whole.size());
    // The same rasteriser paints the same triangles inside the areas: to the bit.
    int differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differing += partly[i] != whole[i];
    EXPECT_EQ(differing, 0);
    // Back to the first frame for the next case, painted whole.
    Frame(window, 300, 0, felt);
    window.Paint(nullptr, {});
  }
}

// The software renderer runs in the test's own process (the OpenGL one is
// compared through the game itself in the program tests).
TEST(DamageTest, PaintingTheChangedAreasGivesTheWholePicture) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = desktop::Window::Open(kW, kH, false, true, [] { return desktop::RendererKind::Software; });
  ASSERT_NE(window, nullptr);
  // The felt as the game's scene layer draws it: painted once into a picture, then copied.
  window->BeginFrame(kW, kH);
  const desktop::KeptPicture kept = desktop::KeepSprite(window->renderer(), platform::Sprite::Table(0), kW / 2.0f,
                                                        kH / 2.0f, kW, kH, {0, 0, kW, kH}, 0);
  ImGui::EndFrame();
  ASSERT_FALSE(kept.empty());
  for (const bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "the felt copied from its kept picture" : "the felt painted");
    ExpectPartsPaintTheWhole(*window, copied ? kept : desktop::KeptPicture{});
  }
  window->renderer().LetGo(kept);
}

// What fills the window (a page's backdrop, a table, the home screen's art) is
// opaque to every pixel: an open one would show what was there before, the
// table behind a page in thin lines.
TEST(DamageTest, WhatFillsTheWindowCoversEveryPixel) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = desktop::Window::Open(kW, kH, false, true, [] { return desktop::RendererKind::Software; });
  ASSERT_NE(window, nullptr);
  using platform::Sprite;
  using platform::SpriteKind;
  const Sprite fills[] = {{SpriteKind::Backdrop, 0, 0}, {SpriteKind::Backdrop, 1, 0}, Sprite::Table(0), Sprite::Table(1),
                          Sprite::Table(2),           Sprite::Table(3),           {SpriteKind::HomeArt, 0, 0},
                          {SpriteKind::HomeArt, 1, 0}};
  const struct {
    int w, h;
  } sizes[] = {{1066, 600}, {600, 1066}, {1920, 1080}, {640, 360}, {360, 640}};
  for (const Sprite& fill : fills)
    for (const auto& size : sizes) {
      SCOPED_TRACE(testing::Message() << "sprite " << static_cast<int>(fill.kind) << "/" << fill.a << " in " << size.w
                                      << "x" << size.h);
      window->BeginFrame(size.w, size.h);
      art::PaintSprite(ImGui::GetBackgroundDrawList(), fill, size.w / 2.0f, size.h / 2.0f,
                       static_cast<float>(size.w), static_cast<float>(size.h), 0);
      ImGui::Render();
      const std::vector<std::uint8_t> rgba = window->PaintPicture(size.w, size.h);
      ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size.w) * size.h * 4);
      int open = 0;
      for (std::size_t i = 3; i < rgba.size(); i += 4) open += rgba[i] != 255;
      EXPECT_EQ(open, 0);
    }
}

// A window a fraction of a pixel off the layout's shape letterboxes the view
// by that fraction: the page's backdrop still reaches every row and column,
// none is left showing the bare table the picture was cleared to.
TEST(DamageTest, APageInAWindowJustOffTheLayoutsShapeReachesEveryEdge) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  constexpr int kWide = 1066, kHigh = 600;  // 16:9 would be 599.625 high
  auto window = desktop::Window::Open(kWide, kHigh, false, true, [] { return desktop::RendererKind::Software; });
  ASSERT_NE(window, nullptr);
  headless::RecordingGui gui;
  platform::Engine engine(gui, [](platform::Engine& e, platform::GameObject& root, int) {
    root.AddChild("Main Camera").position = {0, 0, -10};
    e.camera() = {16.0f / 9.0f, 10.0f, 0, 0};
    platform::GameObject& page = root.AddChild("Backdrop");
    page.sprite = {platform::SpriteKind::Backdrop, 0, 0};
    const platform::SpriteSize natural = platform::NaturalSize(page.sprite);
    page.scale = {10.0f * 16.0f / 9.0f / natural.w, 10.0f / natural.h, 1};
  });
  engine.Boot(1);
  platform::FrameInput input;
  input.screen_width = kWide;
  input.screen_height = kHigh;
  engine.Frame(input);
  desktop::SceneLayer layer;
  window->BeginFrame(kWide, kHigh);
  layer.Update(engine, kWide, kHigh);
  ImGui::Render();
  window->Paint(layer.list(), {});
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgb = window->ReadBackBuffer(w, h);
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(kWide) * kHigh * 3);
  const auto channel = [](int shift) { return static_cast<std::uint8_t>((desktop::kTableColour >> shift) & 0xFF); };
  int bare = 0;
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    bare += rgb[i] == channel(IM_COL32_R_SHIFT) && rgb[i + 1] == channel(IM_COL32_G_SHIFT) &&
            rgb[i + 2] == channel(IM_COL32_B_SHIFT);
  EXPECT_EQ(bare, 0);
}

}  // namespace
