// The scene layer copies a sprite's last painting when it only moved by whole
// pixels: what it shows must be what painting the scene afresh shows.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/damage.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/engine.h"
#include "platform/headless/recording_gui.h"
#include "tests/desktop/imgui_session.h"

namespace {

constexpr int kWidth = 1280, kHeight = 640;  // 64 pixels a world unit across and up

class SceneLayerReuseTest : public ::testing::Test {
 protected:
  SceneLayerReuseTest()
      : engine_(gui_, [this](platform::Engine&, platform::GameObject& root, int) {
          root.AddChild("Main Camera").position = {0, 0, -10};
          root.AddChild("Board").sprite = platform::Sprite::Table(1);
          for (int i = 0; i < 4; ++i) {
            platform::GameObject& card = root.AddChild("card" + std::to_string(i));
            card.sprite = platform::Sprite::Card(i, 12 * i + 3);
            card.position = {-3.0f + 2.0f * static_cast<float>(i), -1.0f, 0};
            card.scale = {0.6f, 0.4f, 1};
            card.sorting_order = i + 1;
            cards_[i] = &card;
          }
        }) {
    engine_.Boot(1);
  }

  // One frame of the desktop loop up to the layer; motion off, so cards stand where they are put.
  void Frame(desktop::SceneLayer& layer) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    layer.Update(engine_, kWidth, kHeight, false);
    ImGui::Render();
  }

  // The layer's list against a fresh layer's painting of the same scene, vertex by vertex.
  void ExpectSameAsFresh(const desktop::SceneLayer& layer, const char* after) {
    desktop::SceneLayer fresh;
    Frame(fresh);
    const ImDrawList& a = *layer.list();
    const ImDrawList& b = *fresh.list();
    ASSERT_EQ(a.VtxBuffer.Size, b.VtxBuffer.Size) << after;
    ASSERT_EQ(a.IdxBuffer.Size, b.IdxBuffer.Size) << after;
    int far = 0, recoloured = 0, reindexed = 0;
    for (int i = 0; i < a.VtxBuffer.Size; ++i) {
      const ImDrawVert& u = a.VtxBuffer[i];
      const ImDrawVert& v = b.VtxBuffer[i];
      if (std::fabs(u.pos.x - v.pos.x) > 1e-3f || std::fabs(u.pos.y - v.pos.y) > 1e-3f) ++far;
      if (u.col != v.col || u.uv.x != v.uv.x || u.uv.y != v.uv.y) ++recoloured;
    }
    for (int i = 0; i < a.IdxBuffer.Size; ++i) reindexed += a.IdxBuffer[i] != b.IdxBuffer[i];
    EXPECT_EQ(far, 0) << after;
    EXPECT_EQ(recoloured, 0) << after;
    EXPECT_EQ(reindexed, 0) << after;
  }

  desktop_test::ImGuiSession session_;  // ended after the engine's objects are gone
  headless::RecordingGui gui_;
  platform::Engine engine_;
  platform::GameObject* cards_[4] = {};
};

TEST_F(SceneLayerReuseTest, ShowsWhatAFreshPaintingShowsAfterEveryKindOfChange) {
  desktop::SceneLayer layer;
  Frame(layer);
  ExpectSameAsFresh(layer, "the first painting");

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a card moved by whole pixels", [&] { cards_[0]->position.x += 0.25f; }},
      {"a card moved by part of a pixel", [&] { cards_[1]->position.y += 0.004f; }},
      {"a card moved by pixels and a part", [&] { cards_[2]->position.x -= 0.1f; }},
      {"a card turned", [&] { cards_[3]->rotation_z = 90; }},
      {"a card turned face down", [&] { cards_[0]->sprite = platform::Sprite::Back(2); }},
      {"a card made larger", [&] { cards_[1]->scale = {0.7f, 0.5f, 1}; }},
      {"a card taken away", [&] { cards_[2]->active = false; }},
      {"a card put back where it was", [&] { cards_[2]->active = true; }},
      {"two cards change places", [&] { std::swap(cards_[0]->position, cards_[3]->position); }},
      {"a card put on top", [&] { cards_[1]->sorting_order = 10; }},
      {"a card dimmed", [&] { cards_[2]->dimmed = true; }},
      {"a dimmed card moved by whole pixels", [&] { cards_[2]->position.x += 0.5f; }},
      {"a card bright again", [&] { cards_[2]->dimmed = false; }},
  };
  for (const Change& c : changes) {
    c.make();
    Frame(layer);
    ExpectSameAsFresh(layer, c.what);
  }
}

// The mean brightness of a piece's vertices (0..255 per channel, the three added).
float Brightness(const ImDrawList& list, const desktop::Piece& piece) {
  float sum = 0;
  int n = 0;
  for (const ImDrawVert& v : list.VtxBuffer) {
    if (v.pos.x < piece.x0 || v.pos.x > piece.x1 || v.pos.y < piece.y0 || v.pos.y > piece.y1) continue;
    sum += static_cast<float>(((v.col >> IM_COL32_R_SHIFT) & 0xFF) + ((v.col >> IM_COL32_G_SHIFT) & 0xFF) +
                              ((v.col >> IM_COL32_B_SHIFT) & 0xFF));
    ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) : 0;
}

// Dimming a card repaints the layer, darker where that card lies, and the
// screen's changed areas are the card's alone.
TEST_F(SceneLayerReuseTest, ADimmedCardIsPaintedDarkerAndOnlyItsPlaceChanges) {
  desktop::SceneLayer layer;
  Frame(layer);
  const std::vector<desktop::Piece> before = layer.pieces();
  ASSERT_EQ(before.size(), 5u) << "the board and four cards";
  const desktop::Piece card = before[3];  // the third card, over the board
  const float bright = Brightness(*layer.list(), card);

  cards_[2]->dimmed = true;
  Frame(layer);
  EXPECT_EQ(layer.paints(), 2);
  EXPECT_LT(Brightness(*layer.list(), card), 0.7f * bright);
  const std::vector<desktop::PixelRect> areas = desktop::ChangedAreas(before, layer.pieces(), kWidth, kHeight);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_LE(areas[0].x, card.x0);
  EXPECT_GE(areas[0].x + areas[0].w, card.x1);
  EXPECT_LE(areas[0].y, card.y0);
  EXPECT_GE(areas[0].y + areas[0].h, card.y1);
  EXPECT_LT(areas[0].w, (card.x1 - card.x0) + 4) << "nothing but the card";

  cards_[2]->dimmed = false;
  Frame(layer);
  EXPECT_TRUE(desktop::ChangedAreas(before, layer.pieces(), kWidth, kHeight).empty()) << "as it was";
}

}  // namespace
