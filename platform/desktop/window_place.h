// Where the desktop window opens, and how that is remembered.
//
// Provides: the first place of a window (about two thirds of the first
// display's usable area, in the layout's shape, centred on it); a place kept
// per layout in the preference store under the desktop's own keys (the game
// never reads them): the size and position the window had when last neither
// maximised nor full screen, and those two states.
//
// Promises: a remembered place is used only while its window still lies on
// a connected display; otherwise the window takes its first place again.
// Nothing here calls SDL: the displays are given.
#pragma once

#include <vector>

#include "platform/prefs.h"

namespace desktop {

// The window's size for each layout when nothing better is known.
constexpr int kLandscapeWidth = 1280, kLandscapeHeight = 640;
constexpr int kPortraitWidth = 480, kPortraitHeight = 960;

struct Bounds {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

struct Display {
  Bounds whole;   // the display in the desktop's coordinates
  Bounds usable;  // without the panels and docks of the desktop
};

struct WindowPlace {
  Bounds rect;  // the window's inside when neither maximised nor full screen
  bool maximised = false;
  bool fullscreen = false;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The keys, each followed by the layout: 0 landscape, 1 portrait ("WINDOW_WIDTH_1").
namespace window_keys {
inline constexpr const char* WINDOW_X = "WINDOW_X_";
inline constexpr const char* WINDOW_Y = "WINDOW_Y_";
inline constexpr const char* WINDOW_WIDTH = "WINDOW_WIDTH_";
inline constexpr const char* WINDOW_HEIGHT = "WINDOW_HEIGHT_";
inline constexpr const char* WINDOW_MAXIMISED = "WINDOW_MAXIMISED_";
inline constexpr const char* WINDOW_FULLSCREEN = "WINDOW_FULLSCREEN_";
}  // namespace window_keys

// About two thirds of the first display's usable area in the layout's shape
// (2:1 landscape, 1:2 portrait), centred on it; 1280 × 640 or 480 × 960 when no display is known.
WindowPlace FirstPlace(const std::vector<Display>& displays, bool portrait);

// A window of the given size (0: the layout's usual one), centred.
WindowPlace FixedPlace(int width, int height, bool portrait);

// Whether the window's inside lies wholly on one of the displays.
bool FitsOn(const Bounds& window, const std::vector<Display>& displays);

// The layout's remembered place when it still fits, else its first place.
WindowPlace ChoosePlace(platform::Prefs& prefs, const std::vector<Display>& displays, bool portrait);

// Keeps the place for the layout (unchanged values are not written again).
void RememberPlace(platform::Prefs& prefs, bool portrait, const WindowPlace& place);

}  // namespace desktop
