/*
 * Picks the video driver in two steps: ChooseVideo decides from plain values without touching SDL,
 * and UseVideoDriver feeds it the environment and hands the result to SDL as a hint.
 */
#include "platform/desktop/video_driver.h"

#include <SDL.h>

#include <cstdlib>

namespace desktop {
namespace {

// A variable that is set but empty counts as unset.
bool Named(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

VideoChoice ChooseVideo(const char* sdl_videodriver, const char* display, const char* wayland_display, bool hidden) {
  if (Named(sdl_videodriver)) return {"", std::string("the video driver ") + sdl_videodriver};
  // An SDL_VIDEODRIVER with a value has already returned above, so it wins even for a hidden
  // window.
  if (hidden || (!Named(display) && !Named(wayland_display))) return {"offscreen", "the offscreen video driver"};
  // X11 first, as SDL itself prefers.
  VideoChoice choice;
  if (Named(display)) {
    choice.drivers = "x11";
    choice.what = std::string("the X display ") + display;
  }
  if (Named(wayland_display)) {
    // With both displays named the list becomes "x11,wayland", which SDL tries in order.
    choice.drivers += choice.drivers.empty() ? "wayland" : ",wayland";
    choice.what += choice.what.empty() ? "the Wayland display " : " or the Wayland display ";
    choice.what += wayland_display;
  }
  return choice;
}

VideoChoice UseVideoDriver(bool hidden) {
  VideoChoice choice =
      ChooseVideo(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), hidden);
  if (!choice.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
  // SDL reads the class from the environment; a value already there wins.
  setenv("SDL_VIDEO_X11_WMCLASS", TARROWIN_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", TARROWIN_APP_ID, 0);
  return choice;
}

}  // namespace desktop
