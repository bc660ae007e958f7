// Which of SDL's video drivers the game's window asks for, and the window's
// class (X11's WM_CLASS, Wayland's app id), which desktops match to the
// game's desktop entry and icon.
//
// With a display named in the environment (DISPLAY, WAYLAND_DISPLAY) only that
// display is opened: one that cannot be opened is said so, where SDL would
// otherwise fall back to its offscreen driver and run the game unseen. With no
// display at all, and for a window that is never shown (a screenshot, the
// icon), the offscreen driver still gives an OpenGL context through EGL.
// SDL_VIDEODRIVER, when set, is left to SDL.
#pragma once

#include <string>

namespace desktop {

struct VideoChoice {
  std::string drivers;  // SDL's video driver list to ask for; empty: SDL_VIDEODRIVER's own
  std::string what;     // what a failure to start names, e.g. "the X display :0"
};

// From the environment's values (each may be null) and whether the window is never shown.
VideoChoice ChooseVideo(const char* sdl_videodriver, const char* display, const char* wayland_display, bool hidden);

// Chooses from this process's environment, asks SDL for that driver and sets
// the window class in the environment; call before SDL's video starts and
// before any other thread.
VideoChoice UseVideoDriver(bool hidden);

}  // namespace desktop
