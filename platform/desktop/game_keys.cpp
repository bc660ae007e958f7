/*
 * Turns SDL key codes into the game's keys through one table read in two ways: GameKey looks up a
 * single code, and HeldGameKeys walks the whole table against SDL's keyboard state. A row added to
 * the table therefore counts for both.
 */
#include "platform/desktop/game_keys.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace desktop {
namespace {

using platform::Key;

// The 42 must match the rows: one row too many does not compile, while one too few leaves a zeroed
// pair that would match SDLK_UNKNOWN, which is 0.
constexpr std::array<std::pair<SDL_Keycode, Key>, 42> kKeys = {{
    {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
    {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_SPACE, Key::Space}, {SDLK_h, Key::H},
    {SDLK_l, Key::L},         {SDLK_0, Key::Digit0},    {SDLK_1, Key::Digit1},    {SDLK_2, Key::Digit2},
    {SDLK_3, Key::Digit3},    {SDLK_4, Key::Digit4},    {SDLK_5, Key::Digit5},    {SDLK_6, Key::Digit6},
    {SDLK_7, Key::Digit7},    {SDLK_8, Key::Digit8},    {SDLK_9, Key::Digit9},    {SDLK_KP_0, Key::Digit0},
    {SDLK_KP_1, Key::Digit1}, {SDLK_KP_2, Key::Digit2}, {SDLK_KP_3, Key::Digit3}, {SDLK_KP_4, Key::Digit4},
    {SDLK_KP_5, Key::Digit5}, {SDLK_KP_6, Key::Digit6}, {SDLK_KP_7, Key::Digit7}, {SDLK_KP_8, Key::Digit8},
    {SDLK_KP_9, Key::Digit9}, {SDLK_TAB, Key::Tab},     {SDLK_y, Key::Y},         {SDLK_n, Key::N},
    {SDLK_m, Key::M},         {SDLK_s, Key::S},         {SDLK_z, Key::Z},         {SDLK_F10, Key::F10},
    {SDLK_LCTRL, Key::Ctrl},  {SDLK_RCTRL, Key::Ctrl},  {SDLK_LSHIFT, Key::Shift}, {SDLK_RSHIFT, Key::Shift},
    {SDLK_LGUI, Key::Ctrl},   {SDLK_RGUI, Key::Ctrl},
}};

}  // namespace

std::optional<platform::Key> GameKey(std::int32_t sdl_keycode) {
  for (const auto& [code, key] : kKeys)
    if (code == sdl_keycode) return key;
  return std::nullopt;
}

platform::KeySet HeldGameKeys() {
  platform::KeySet held;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state == nullptr) return held;
  const auto add_if_held = [&](SDL_Keycode code, Key key) {
    // SDL's state is indexed by scancode, so each code goes through the current layout first. A
    // code the layout lacks gives SDL_SCANCODE_UNKNOWN and is skipped.
    const SDL_Scancode scan = SDL_GetScancodeFromKey(code);
    if (scan > SDL_SCANCODE_UNKNOWN && scan < count && state[scan] != 0) held.Add(key);
  };
  for (const auto& [code, key] : kKeys) add_if_held(code, key);
  return held;
}

}  // namespace desktop
