// The desktop's part of the comforts: the hold button on a real ImGui context,
// and SDL's keys turned into the game's.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "platform/desktop/desktop_gui.h"
#include "platform/desktop/game_keys.h"
#include "tests/desktop/imgui_session.h"

namespace {

using platform::Key;

class HoldButtonTest : public desktop_test::ImGuiSuiteTest {
 protected:

  // One frame with the pointer at (x, y), the left button down or not; the
  // hold button's answer is logged as H (held) or '.'.
  void Frame(float x, float y, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(x, y);
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    gui_.BeginPass(800, 600);
    gui_.SetEnabled(enabled_);
    log_ += gui_.HoldButton({100, 100, 40, 40}, "", style_) ? 'H' : '.';
    gui_.EndPass();
    ImGui::Render();
  }

  desktop::DesktopGui gui_;
  platform::Style style_{"last_trick_style", 20, {1, 1, 1, 1}, platform::Align::MiddleCenter,
                         platform::Look::LastTrick, 0};
  bool enabled_ = true;
  std::string log_;
};

TEST_F(HoldButtonTest, HeldFromThePressUntilTheRelease) {
  Frame(120, 120, false);  // hovering
  Frame(120, 120, true);   // pressed
  Frame(120, 120, true);
  Frame(300, 300, true);   // dragged off, still held
  Frame(300, 300, false);  // released
  Frame(120, 120, false);
  EXPECT_EQ(log_, ".HHH..");
  EXPECT_TRUE(gui_.OverControl(120, 120)) << "a press on it is the GUI's, not a tap on the table";
}

TEST_F(HoldButtonTest, APressThatStartsElsewhereOrWhileDisabledHoldsNothing) {
  Frame(300, 300, true);  // pressed beside it, then moved onto it
  Frame(120, 120, true);
  Frame(120, 120, false);
  enabled_ = false;
  Frame(120, 120, true);
  Frame(120, 120, true);
  Frame(120, 120, false);
  EXPECT_EQ(log_, "......");
}

TEST(GameKeys, TheKeysTheGameReads) {
  const std::pair<SDL_Keycode, Key> read[] = {
      {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},     {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
      {SDLK_RETURN, Key::Enter},   {SDLK_KP_ENTER, Key::Enter},  {SDLK_SPACE, Key::Space}, {SDLK_h, Key::H},
      {SDLK_l, Key::L},            {SDLK_2, Key::Digit2},        {SDLK_9, Key::Digit9},    {SDLK_KP_2, Key::Digit2},
      {SDLK_KP_9, Key::Digit9},    {SDLK_5, platform::DigitKey(5)}, {SDLK_0, Key::Digit0},   {SDLK_KP_1, Key::Digit1},
      {SDLK_1, platform::DigitKey(1)}, {SDLK_TAB, Key::Tab},    {SDLK_y, Key::Y},         {SDLK_n, Key::N},
      {SDLK_m, Key::M},            {SDLK_s, Key::S},             {SDLK_z, Key::Z},         {SDLK_F10, Key::F10},
      {SDLK_LCTRL, Key::Ctrl},     {SDLK_RSHIFT, Key::Shift},
  };
  for (const auto& [code, key] : read) {
    SCOPED_TRACE(SDL_GetKeyName(code));
    ASSERT_TRUE(desktop::GameKey(code).has_value());
    EXPECT_EQ(*desktop::GameKey(code), key);
  }
  // Escape is the back key and F11 the full-screen switch, handled on their own; other letters mean nothing.
  for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_F11, SDLK_a, SDLK_q}) {
    SCOPED_TRACE(SDL_GetKeyName(code));
    EXPECT_FALSE(desktop::GameKey(code).has_value());
  }
}

}  // namespace
