// Lines of the GUI on the desktop: drawn where asked, inside a group from its
// corner, in their colour times the tint; and as the recording GUI notes them.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>

#include "platform/desktop/desktop_gui.h"
#include "platform/headless/recording_gui.h"
#include "tests/desktop/imgui_session.h"

namespace {

class GuiLineTest : public desktop_test::ImGuiSuiteTest {
 protected:

  struct Painted {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    ImU32 col = 0;
    int vertices = 0;
  };

  // One pass drawing `draw`; what the line added to the pass's draw list.
  template <typename Draw>
  Painted Pass(Draw draw) {
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    gui_.BeginPass(800, 600);
    ImDrawList* list = gui_.draw_list();
    const int before = list->VtxBuffer.Size;
    draw();
    Painted p;
    for (int i = before; i < list->VtxBuffer.Size; ++i) {
      const ImDrawVert& v = list->VtxBuffer[i];
      p.x0 = std::min(p.x0, v.pos.x);
      p.y0 = std::min(p.y0, v.pos.y);
      p.x1 = std::max(p.x1, v.pos.x);
      p.y1 = std::max(p.y1, v.pos.y);
      p.col = v.col;
      ++p.vertices;
    }
    gui_.EndPass();
    ImGui::Render();
    return p;
  }

  desktop::DesktopGui gui_;
};

TEST_F(GuiLineTest, DrawnFromPointToPointAtItsThickness) {
  const Painted p = Pass([&] { gui_.Line(100, 200, 300, 200, {1, 0, 0, 1}, 2); });
  ASSERT_GT(p.vertices, 0);
  EXPECT_NEAR(p.x0, 100, 1.5f);
  EXPECT_NEAR(p.x1, 300, 1.5f);
  EXPECT_EQ(p.col & IM_COL32(255, 255, 255, 0), IM_COL32(255, 0, 0, 0));
  // Its edges are smoothed over a pixel or so; four pixels more of thickness are four more across.
  const Painted thick = Pass([&] { gui_.Line(100, 200, 300, 200, {1, 0, 0, 1}, 6); });
  EXPECT_NEAR((thick.y1 - thick.y0) - (p.y1 - p.y0), 4, 0.5f);
  EXPECT_NEAR((thick.y0 + thick.y1) / 2, 200, 0.5f);
}

TEST_F(GuiLineTest, InsideAGroupFromItsCornerInTheTint) {
  const Painted p = Pass([&] {
    gui_.BeginGroup({50, 60, 400, 300});
    gui_.SetColor({1, 1, 1, 0.5f});
    gui_.Line(10, 10, 10, 110, {0, 1, 0, 1}, 1);
    gui_.EndGroup();
  });
  ASSERT_GT(p.vertices, 0);
  EXPECT_NEAR((p.x0 + p.x1) / 2, 60, 1.5f);
  EXPECT_NEAR(p.y0, 70, 1.5f);
  EXPECT_NEAR(p.y1, 170, 1.5f);
  EXPECT_NEAR(static_cast<float>((p.col >> IM_COL32_A_SHIFT) & 0xFF), 127.5f, 1.0f) << "half the alpha";
}

TEST(RecordingGuiLine, NotedWithItsEndsColourAndThickness) {
  headless::RecordingGui gui;
  gui.BeginPass(800, 600);
  gui.BeginGroup({50, 60, 400, 300});
  gui.SetColor({1, 1, 1, 0.5f});
  gui.Line(10, 20, 110, 70, {0.2f, 0.4f, 0.6f, 1}, 3);
  gui.EndGroup();
  gui.EndPass();
  const headless::Element& line = gui.elements().back();
  EXPECT_EQ(line.kind, headless::ElementKind::Line);
  EXPECT_FLOAT_EQ(line.rect.x, 10);
  EXPECT_FLOAT_EQ(line.rect.y, 20);
  EXPECT_FLOAT_EQ(line.rect.w, 100);
  EXPECT_FLOAT_EQ(line.rect.h, 50);
  EXPECT_FLOAT_EQ(line.absolute.x, 60);
  EXPECT_FLOAT_EQ(line.absolute.y, 80);
  EXPECT_FLOAT_EQ(line.tint.b, 0.6f);
  EXPECT_FLOAT_EQ(line.tint.a, 0.5f);
  EXPECT_FLOAT_EQ(line.thickness, 3);
}

}  // namespace
