// The keys of the keyboard that the game reads (platform::Key), from SDL's
// key codes and keyboard state.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine.h"

namespace desktop {

// The game's key for an SDL key code (SDL_Keycode); nothing for a key the game
// does not read. The keypad's Enter and digits count as the main ones.
std::optional<platform::Key> GameKey(std::int32_t sdl_keycode);

// The game's keys held down now, from SDL's keyboard state.
platform::KeySet HeldGameKeys();

}  // namespace desktop
