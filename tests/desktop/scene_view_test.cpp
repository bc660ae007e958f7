// The sprite renderer's camera against the engine's: a sprite is drawn where a tap finds it.
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/desktop/scene_renderer.h"
#include "platform/engine.h"
#include "platform/headless/recording_gui.h"
#include "tests/desktop/imgui_session.h"

namespace {

struct Tapped : platform::Behaviour {
  int taps = 0;
  void OnTap() override { ++taps; }
};

struct View {
  int width, height;
  float aspect;
  platform::Vec3 camera;
};

class SceneViewTest : public ::testing::TestWithParam<View> {
 protected:
  SceneViewTest()
      : engine_(gui_, [this](platform::Engine& e, platform::GameObject& root, int) {
          root.AddChild("Main Camera").position = GetParam().camera;
          e.camera().aspect = GetParam().aspect;
          card_ = &root.AddChild("S12");
          card_->sprite = platform::Sprite::Card(0, 10);
          card_->position = {1.5f, -2.0f, 0};
          card_->scale = {0.6f, 0.4f, 1};
          tapped_ = &card_->AddComponent<Tapped>();
        }) {
    engine_.Boot(1);
    platform::FrameInput input;
    input.screen_width = GetParam().width;
    input.screen_height = GetParam().height;
    engine_.Frame(input);
  }

  headless::RecordingGui gui_;
  platform::Engine engine_;
  platform::GameObject* card_ = nullptr;
  Tapped* tapped_ = nullptr;
};

TEST_P(SceneViewTest, ScreenToWorldAndBackIsTheIdentity) {
  const View v = GetParam();
  const desktop::CameraView view = desktop::ViewOf(engine_, v.width, v.height);
  for (float px : {0.0f, 13.0f, v.width / 2.0f, static_cast<float>(v.width)})
    for (float py : {0.0f, 7.0f, v.height / 2.0f, static_cast<float>(v.height)}) {
      const platform::Vec3 w = engine_.ScreenToWorld(px, py);
      const desktop::ScreenPoint p = view.ToScreen(w.x, w.y);
      EXPECT_NEAR(p.x, px, 1e-3f);
      EXPECT_NEAR(p.y, py, 1e-3f);
    }
  // The camera sees view_height units from bottom to top, and height × aspect across.
  EXPECT_FLOAT_EQ(view.pixels_per_unit_y() * engine_.camera().view_height, static_cast<float>(v.height));
  EXPECT_FLOAT_EQ(view.pixels_per_unit_x() * engine_.camera().view_height * v.aspect, static_cast<float>(v.width));
}

TEST_P(SceneViewTest, TheDrawnRectangleIsTheTappableOne) {
  const View v = GetParam();
  const desktop::CameraView view = desktop::ViewOf(engine_, v.width, v.height);
  const platform::SpriteSize size = platform::NaturalSize(card_->sprite);
  const desktop::ScreenPoint c = view.ToScreen(card_->position.x, card_->position.y);
  const float half_w = size.w * card_->scale.x * view.pixels_per_unit_x() / 2;
  const float half_h = size.h * card_->scale.y * view.pixels_per_unit_y() / 2;
  EXPECT_EQ(engine_.HitTest(c.x, c.y), card_);
  EXPECT_EQ(engine_.HitTest(c.x + half_w - 0.5f, c.y - half_h + 0.5f), card_);
  EXPECT_EQ(engine_.HitTest(c.x - half_w - 1.5f, c.y), nullptr);
  EXPECT_EQ(engine_.HitTest(c.x, c.y + half_h + 1.5f), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SceneViewTest,
                         ::testing::Values(View{1280, 640, 2.0f, {0, 0, -10}}, View{480, 960, 0.5f, {0, 0, -10}},
                                           View{1000, 1000, 2.0f, {0, -12, -10}}, View{640, 900, 0.5f, {3, 2, -10}}));

// The layer paints again exactly when what it shows changes.
TEST(SceneLayerTest, PaintsOnlyWhenTheSceneChanges) {
  desktop_test::ImGuiSession session(ImVec2(1280, 640));
  ImGuiIO& io = ImGui::GetIO();

  headless::RecordingGui gui;
  platform::GameObject* card = nullptr;
  platform::Engine engine(gui, [&](platform::Engine&, platform::GameObject& root, int) {
    root.AddChild("Main Camera").position = {0, 0, -10};
    card = &root.AddChild("H14");
    card->sprite = platform::Sprite::Card(0, 25);
    card->scale = {0.6f, 0.4f, 1};
  });
  engine.Boot(1);
  desktop::SceneLayer layer;
  auto frame = [&](int width, int height) {
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    layer.Update(engine, width, height);
    ImGui::Render();
  };
  frame(1280, 640);
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 1);
  ASSERT_NE(layer.list(), nullptr);
  EXPECT_GT(layer.list()->VtxBuffer.Size, 0) << "the card was painted";
  const auto first = layer.digest();

  card->position.x = 2;  // a card moves
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 2);
  card->sprite = platform::Sprite::Back(1);  // turns face down
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 3);
  card->active = false;  // leaves the table
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 4);
  frame(1000, 640);  // the window is resized
  EXPECT_EQ(layer.paints(), 5);
  card->active = true;
  card->sprite = platform::Sprite::Card(0, 25);
  card->position.x = 0;
  frame(1280, 640);
  EXPECT_EQ(layer.digest(), first) << "the same scene on the same screen";
}

}  // namespace
