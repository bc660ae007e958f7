// A table controller of our own on the headless platform, so that a screen can
// be drawn through the recording GUI in a chosen state, without a scene.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Script/AvatarControl.h"
#include "Script/GameControl.h"
#include "tools/harness.h"

namespace screens_test {

using headless::Element;
using headless::ElementKind;

// Styles carry their field's name, as the scene gives them, so a test can find
// an element by the look it was drawn in.
inline void NameStyles(GameControl& g) {
#define TARROWIN_NAME_STYLE(field) g.field.name = #field
  TARROWIN_NAME_STYLE(text_style);
  TARROWIN_NAME_STYLE(text_style_black);
  TARROWIN_NAME_STYLE(textfield_style);
  TARROWIN_NAME_STYLE(toggle_style);
  TARROWIN_NAME_STYLE(plate_style);
  TARROWIN_NAME_STYLE(toggle_on_style);
  TARROWIN_NAME_STYLE(rules_style);
  TARROWIN_NAME_STYLE(rules_heading_style);
  TARROWIN_NAME_STYLE(btn_style);
  TARROWIN_NAME_STYLE(menu_style);
  TARROWIN_NAME_STYLE(new_game_style);
  TARROWIN_NAME_STYLE(sound_on_style);
  TARROWIN_NAME_STYLE(sound_off_style);
  TARROWIN_NAME_STYLE(quit_style);
  TARROWIN_NAME_STYLE(back_style);
  TARROWIN_NAME_STYLE(frame_style);
  TARROWIN_NAME_STYLE(setting_style);
  TARROWIN_NAME_STYLE(appearance_style);
  TARROWIN_NAME_STYLE(statistics_style);
  TARROWIN_NAME_STYLE(leaderboard_style);
  TARROWIN_NAME_STYLE(achivement_style);
  TARROWIN_NAME_STYLE(help_style);
  TARROWIN_NAME_STYLE(live_con_style);
  TARROWIN_NAME_STYLE(live1_style);
  TARROWIN_NAME_STYLE(live2_style);
  TARROWIN_NAME_STYLE(left_style);
  TARROWIN_NAME_STYLE(right_style);
  TARROWIN_NAME_STYLE(back1_style);
  TARROWIN_NAME_STYLE(back2_style);
  TARROWIN_NAME_STYLE(back3_style);
  TARROWIN_NAME_STYLE(back4_style);
  TARROWIN_NAME_STYLE(card1_style);
  TARROWIN_NAME_STYLE(card2_style);
  TARROWIN_NAME_STYLE(card3_style);
  TARROWIN_NAME_STYLE(card4_style);
  TARROWIN_NAME_STYLE(model1_style);
  TARROWIN_NAME_STYLE(model2_style);
  TARROWIN_NAME_STYLE(model3_style);
  TARROWIN_NAME_STYLE(model4_style);
  TARROWIN_NAME_STYLE(model5_style);
  TARROWIN_NAME_STYLE(model6_style);
  TARROWIN_NAME_STYLE(model7_style);
  TARROWIN_NAME_STYLE(model8_style);
  TARROWIN_NAME_STYLE(model9_style);
#undef TARROWIN_NAME_STYLE
}

// A rectangle from fractions of the screen: x and width of sw, y and height of sh.
inline platform::Rect Frac(float sw, float sh, float x, float y, float w, float h) {
  return {x * sw, y * sh, w * sw, h * sh};
}

inline bool Near(const platform::Rect& a, const platform::Rect& b) {
  auto close = [](float p, float q) { return std::fabs(p - q) < 0.01f; };
  return close(a.x, b.x) && close(a.y, b.y) && close(a.w, b.w) && close(a.h, b.h);
}

inline std::string Show(const platform::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
         std::to_string(r.h) + ")";
}

#define EXPECT_RECT(actual, expected) \
  EXPECT_TRUE(::screens_test::Near(actual, expected)) << Show(actual) << " expected " << Show(expected)

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    NameStyles(g);
    g.award_flag.assign(GameControl::kAchievements, 0);
    g.award_count.assign(GameControl::kAchievements, 0);
    face2.player_no = 2;
    face3.player_no = 3;
    face4.player_no = 4;
    g.emotion_2 = &face2;
    g.emotion_3 = &face3;
    g.emotion_4 = &face4;
    Landscape();
  }

  void Landscape() {
    g.orientation_value = 0;
    g.SW = 1280;
    g.SH = 640;
  }
  void Portrait() {
    g.orientation_value = 1;
    g.SW = 480;
    g.SH = 960;
  }
  float sw() const { return static_cast<float>(g.SW); }
  float sh() const { return static_cast<float>(g.SH); }
  platform::Rect Frac(float x, float y, float w, float h) const { return screens_test::Frac(sw(), sh(), x, y, w, h); }

  // One GUI pass drawing what `draw` draws.
  void Pass(const std::function<void()>& draw) {
    h.gui.BeginPass(g.SW, g.SH);
    draw();
    h.gui.EndPass();
  }
  void Hud() { Pass([this] { g.Hud(); }); }
  void Menu() { Pass([this] { g.MenuScreens(); }); }

  const std::vector<Element>& elements() const { return h.gui.elements(); }
  std::vector<const Element*> All(ElementKind kind, const std::string& style) const {
    std::vector<const Element*> out;
    for (const auto& e : elements())
      if (e.kind == kind && e.style == style) out.push_back(&e);
    return out;
  }
  const Element* ButtonAt(const std::string& style, const platform::Rect& r) const {
    for (const auto& e : elements())
      if (e.kind == ElementKind::Button && e.style == style && Near(e.rect, r)) return &e;
    return nullptr;
  }

  // Arms a press, for the next pass, of the button drawn at `r` in `style` in
  // the last pass (the recording GUI counts only enabled buttons).
  bool ArmPressAt(const std::string& style, const platform::Rect& r) {
    int nth = 0;
    for (const auto& e : elements()) {
      if (e.kind != ElementKind::Button || e.style != style || !e.enabled) continue;
      if (Near(e.rect, r)) {
        h.gui.PressStyle(style, nth);
        return true;
      }
      ++nth;
    }
    return false;
  }

  headless::Harness h;
  GameControl g{h.platform};
  AvatarControl face2{h.platform}, face3{h.platform}, face4{h.platform};
};

}  // namespace screens_test
