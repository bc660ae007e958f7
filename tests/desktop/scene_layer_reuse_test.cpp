// The scene layer copies a sprite's last painting when it only moved by whole
// pixels: what it shows must be what painting the scene afresh shows.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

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
  };
  for (const Change& c : changes) {
    c.make();
    Frame(layer);
    ExpectSameAsFresh(layer, c.what);
  }
}

}  // namespace
