// The sprite renderer's camera against the engine's: a sprite is drawn where a tap finds it.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/desktop/scene_renderer.h"
#include "platform/engine.h"
#include "platform/headless/recording_gui.h"
#include "tests/desktop/imgui_session.h"

namespace {

struct Tapped : platform::Behaviour {
  int taps = 0;
  void OnTap() override { ++taps; }
};

// One layout to test: the window in pixels, the layout area's width over its height, and where the
// camera stands.
struct View {
  int width, height;
  float aspect;
  platform::Vec3 camera;
};

class SceneViewTest : public ::testing::TestWithParam<View> {
 protected:
  // The callback builds the scene and fills card_ and tapped_. Both are declared after engine_, so
  // their null initialisers run once the engine is constructed; the pointers hold only because the
  // callback runs in Boot, from the constructor's body.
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
    // ScreenToWorld and HitTest are given no window size, so one frame of the tested size has to
    // run before a test asks them anything.
    platform::FrameInput input;
    input.screen_width = GetParam().width;
    input.screen_height = GetParam().height;
    engine_.Frame(input);
  }

  // Declared before engine_, which is constructed with it and must be destroyed first.
  headless::RecordingGui gui_;
  platform::Engine engine_;
  platform::GameObject* card_ = nullptr;
  Tapped* tapped_ = nullptr;
};

TEST_P(SceneViewTest, ScreenToWorldAndBackIsTheIdentity) {
  const View v = GetParam();
  const desktop::CameraView view = desktop::ViewOf(engine_, v.width, v.height);
  // The points include the window's edges, which lie outside the layout area when the shapes
  // differ; the mapping has to hold there too.
  for (float px : {0.0f, 13.0f, v.width / 2.0f, static_cast<float>(v.width)})
    for (float py : {0.0f, 7.0f, v.height / 2.0f, static_cast<float>(v.height)}) {
      const platform::Vec3 w = engine_.ScreenToWorld(px, py);
      const desktop::ScreenPoint p = view.ToScreen(w.x, w.y);
      EXPECT_NEAR(p.x, px, 1e-3f);
      EXPECT_NEAR(p.y, py, 1e-3f);
    }
  // Never stretched: the layout area (view_height units high, × aspect across)
  // is the largest box of its shape the window holds.
  EXPECT_FLOAT_EQ(view.pixels_per_unit_x(), view.pixels_per_unit_y());
  // For the 1000x1000 window with aspect 2 the area comes to 1000x500 and touches the sides; for
  // 640x900 with aspect 0.5 it is 450x900 and touches top and bottom.
  const float area_w = view.pixels_per_unit_x() * engine_.camera().view_height * v.aspect;
  const float area_h = view.pixels_per_unit_y() * engine_.camera().view_height;
  EXPECT_LE(area_w, v.width + 1e-3f);
  EXPECT_LE(area_h, v.height + 1e-3f);
  // One side touching is enough; both touch only when the window has the area's own shape.
  EXPECT_TRUE(std::abs(area_w - v.width) < 1e-3f || std::abs(area_h - v.height) < 1e-3f);
}

// Beyond the camera's reach the window is letterboxed: nothing there is drawn or tapped.
TEST(SceneView, AWindowOfAnotherShapeShowsUpToTheReach) {
  // The camera's numbers are aspect, view height, then the reach across and up in world units. In
  // the 1920x1400 row a unit is 1920 / (2 * 10) = 96 pixels, so a reach of 11.5 shows 1104 pixels,
  // starting at (1400 - 1104) / 2 = 148. With a reach of 0 no more than the area is shown.
  struct Case {
    int width, height;
    platform::Camera camera;
    platform::ScreenBox area, shown;
  };
  const Case cases[] = {
      {1280, 640, {2.0f, 10.0f, 0, 0}, {0, 0, 1280, 640}, {0, 0, 1280, 640}},
      {1920, 1080, {2.0f, 10.0f, 0, 0}, {0, 60, 1920, 960}, {0, 60, 1920, 960}},
      {1920, 1080, {2.0f, 10.0f, 22.4f, 11.5f}, {0, 60, 1920, 960}, {0, 0, 1920, 1080}},
      {1920, 1400, {2.0f, 10.0f, 22.4f, 11.5f}, {0, 220, 1920, 960}, {0, 148, 1920, 1104}},
      {1920, 1080, {0.5f, 12.0f, 23.4f, 12.0f}, {690, 0, 540, 1080}, {0, 0, 1920, 1080}},
      {3000, 1080, {0.5f, 12.0f, 23.4f, 12.0f}, {1230, 0, 540, 1080}, {447, 0, 2106, 1080}},
  };
  for (const Case& c : cases) {
    const platform::ScreenView v = platform::ViewOnScreen(c.camera, c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Compares the layout area first and the shown part second, each by its four numbers.
    for (const auto& [got, want] : {std::pair{v.area, c.area}, std::pair{v.shown, c.shown}}) {
      EXPECT_NEAR(got.x, want.x, 0.01f);
      EXPECT_NEAR(got.y, want.y, 0.01f);
      EXPECT_NEAR(got.w, want.w, 0.01f);
      EXPECT_NEAR(got.h, want.h, 0.01f);
    }
  }
}

TEST(SceneView, NothingBeyondTheReachIsTapped) {
  headless::RecordingGui gui;
  platform::GameObject* card = nullptr;
  platform::Engine engine(gui, [&](platform::Engine& e, platform::GameObject& root, int) {
    root.AddChild("Main Camera").position = {0, 0, -10};
    // Replaces the whole camera: an area 20 units wide and 10 high, with a reach of 22.4 by 11.5.
    e.camera() = {2.0f, 10.0f, 22.4f, 11.5f};
    card = &root.AddChild("S3");
    card->sprite = platform::Sprite::Card(0, 1);
    card->position = {0, 6.9f, 0};  // the top seat's hidden hand
    card->scale = {1.6f, 1.07f, 1};
    card->AddComponent<Tapped>();
  });
  engine.Boot(1);
  platform::FrameInput input;
  input.screen_width = 1000;
  input.screen_height = 1000;  // far taller than the table: the hand would show in a plain stretch
  engine.Frame(input);
  const platform::ScreenView v = engine.View();
  // Screen y grows downwards and world y upwards, hence the subtraction. A unit is 50 pixels here
  // and the area starts at 250, so the card's lower edge is at 500 - 5.755 * 50 = 212.25, while
  // the shown part starts at 500 - 287.5 = 212.5.
  const float card_bottom = v.area.y + v.area.h / 2 - (6.9f - 1.145f) * v.pixels_per_unit;
  EXPECT_LT(card_bottom, v.shown.y + 0.5f) << "the hand lies beyond the shown part";
  // One pixel below the card's edge, at 213.25, the point is within the shown part but misses the
  // card.
  EXPECT_EQ(engine.HitTest(500, card_bottom + 1), nullptr);
  // One pixel above the edge, at 211.25, the point is on the card, so only the limit of the reach
  // can make this null.
  EXPECT_EQ(engine.HitTest(500, card_bottom - 1), nullptr);
}

// Works out the card's rectangle from the drawing side's CameraView and probes it with the
// engine's HitTest, so a difference between the two cameras shows at the edges.
TEST_P(SceneViewTest, TheDrawnRectangleIsTheTappableOne) {
  const View v = GetParam();
  const desktop::CameraView view = desktop::ViewOf(engine_, v.width, v.height);
  const platform::SpriteSize size = platform::NaturalSize(card_->sprite);
  const desktop::ScreenPoint c = view.ToScreen(card_->position.x, card_->position.y);
  const float half_w = size.w * card_->scale.x * view.pixels_per_unit_x() / 2;
  const float half_h = size.h * card_->scale.y * view.pixels_per_unit_y() / 2;
  EXPECT_EQ(engine_.HitTest(c.x, c.y), card_);
  // Half a pixel inside the top right corner; the two probes after it lie 1.5 pixels outside the
  // left and lower edges, which leaves room for rounding at the border.
  EXPECT_EQ(engine_.HitTest(c.x + half_w - 0.5f, c.y - half_h + 0.5f), card_);
  EXPECT_EQ(engine_.HitTest(c.x - half_w - 1.5f, c.y), nullptr);
  EXPECT_EQ(engine_.HitTest(c.x, c.y + half_h + 1.5f), nullptr);
}

// The first two windows have the layout's own shape. The third is too tall for its area and the
// fourth too wide, and both move the camera off the origin, so a mix-up of offset or sign can't
// cancel out.
INSTANTIATE_TEST_SUITE_P(Layouts, SceneViewTest,
                         ::testing::Values(View{1280, 640, 2.0f, {0, 0, -10}}, View{480, 960, 0.5f, {0, 0, -10}},
                                           View{1000, 1000, 2.0f, {0, -1, -10}}, View{640, 900, 0.5f, {3, 2, -10}}));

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
  // Update has to run between NewFrame and Render, as part of an ImGui frame.
  auto frame = [&](int width, int height) {
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    layer.Update(engine, width, height);
    ImGui::Render();
  };
  frame(1280, 640);
  // A second frame with nothing changed must not add a painting.
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 1);
  // An assertion that ends the test, because the next line dereferences the list.
  ASSERT_NE(layer.list(), nullptr);
  EXPECT_GT(layer.list()->VtxBuffer.Size, 0) << "the card was painted";
  // Kept to compare with the last frame, after the scene has been changed and put back.
  const auto first = layer.digest();

  // From here each step changes one thing and expects exactly one more painting.
  card->position.x = 2;  // a card moves
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 2);
  card->sprite = platform::Sprite::Back(1);  // turns face down
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 3);
  card->active = false;  // leaves the table
  frame(1280, 640);
  EXPECT_EQ(layer.paints(), 4);
  // The card is inactive by now, so the window's size alone causes this painting.
  frame(1000, 640);  // the window is resized
  EXPECT_EQ(layer.paints(), 5);
  card->active = true;
  card->sprite = platform::Sprite::Card(0, 25);
  card->position.x = 0;
  frame(1280, 640);
  // The digest must depend on the scene and the screen only, not on the five paintings in between.
  EXPECT_EQ(layer.digest(), first) << "the same scene on the same screen";
}

}  // namespace
