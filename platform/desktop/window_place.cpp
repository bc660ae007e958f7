/*
 * Works out where the window opens and stores where it was left. ChoosePlace reads back what
 * RememberPlace stored and turns to FirstPlace when nothing is stored or it fits no display;
 * FirstPlace falls back to FixedPlace when no display is known. Each orientation has its own keys,
 * so neither overwrites the other's place.
 */
#include "platform/desktop/window_place.h"

#include <algorithm>
#include <string>

namespace desktop {
namespace {

constexpr int kSmallestSide = 240;  // a window shorter than this reads no text

std::string Key(const char* name, bool portrait) { return std::string(name) + (portrait ? "1" : "0"); }

bool Inside(const Bounds& inner, const Bounds& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

WindowPlace FixedPlace(int width, int height, bool portrait) {
  WindowPlace place;
  place.rect = width > 0 && height > 0 ? Bounds{0, 0, width, height}
               : portrait              ? Bounds{0, 0, kPortraitWidth, kPortraitHeight}
                                       : Bounds{0, 0, kLandscapeWidth, kLandscapeHeight};
  return place;
}

WindowPlace FirstPlace(const std::vector<Display>& displays, bool portrait) {
  if (displays.empty()) return FixedPlace(0, 0, portrait);
  WindowPlace place;
  const Bounds& d = displays.front().usable;
  // The layout's long side is twice its short one.
  const int across = portrait ? std::min(d.w, d.h / 2) : std::min(d.w / 2, d.h);  // the short side at most
  // Two thirds of the largest fit: a usable area of 1920 × 1040 in landscape gives across 960, so
  // 1280 × 640 placed 320 from the left and 200 from the top.
  const int short_side = std::max(kSmallestSide, across * 2 / 3);
  const int w = portrait ? short_side : short_side * 2;
  const int h = portrait ? short_side * 2 : short_side;
  place.rect = {d.x + (d.w - w) / 2, d.y + (d.h - h) / 2, w, h};
  return place;
}

// The window must lie within one display, edges included; one that spans two is refused, as is
// every window when the list is empty.
bool FitsOn(const Bounds& window, const std::vector<Display>& displays) {
  return window.w > 0 && window.h > 0 &&
         std::any_of(displays.begin(), displays.end(), [&](const Display& d) { return Inside(window, d.whole); });
}

WindowPlace ChoosePlace(platform::Prefs& prefs, const std::vector<Display>& displays, bool portrait) {
  using namespace window_keys;
  // The width stands for the whole set, since RememberPlace writes all six keys together.
  if (!prefs.HasKey(Key(WINDOW_WIDTH, portrait))) return FirstPlace(displays, portrait);
  WindowPlace place;
  place.rect = {prefs.GetInt(Key(WINDOW_X, portrait)), prefs.GetInt(Key(WINDOW_Y, portrait)),
                prefs.GetInt(Key(WINDOW_WIDTH, portrait)), prefs.GetInt(Key(WINDOW_HEIGHT, portrait))};
  // Returning here also drops the stored maximised and fullscreen flags.
  if (!FitsOn(place.rect, displays)) return FirstPlace(displays, portrait);
  place.maximised = prefs.GetInt(Key(WINDOW_MAXIMISED, portrait)) == 1;
  place.fullscreen = prefs.GetInt(Key(WINDOW_FULLSCREEN, portrait)) == 1;
  return place;
}

void RememberPlace(platform::Prefs& prefs, bool portrait, const WindowPlace& place) {
  using namespace window_keys;
  // A place without a size leaves the stored one untouched.
  if (place.rect.w <= 0 || place.rect.h <= 0) return;
  platform::Batch batch(prefs);
  prefs.SetInt(Key(WINDOW_X, portrait), place.rect.x);
  prefs.SetInt(Key(WINDOW_Y, portrait), place.rect.y);
  prefs.SetInt(Key(WINDOW_WIDTH, portrait), place.rect.w);
  prefs.SetInt(Key(WINDOW_HEIGHT, portrait), place.rect.h);
  prefs.SetInt(Key(WINDOW_MAXIMISED, portrait), place.maximised ? 1 : 0);
  prefs.SetInt(Key(WINDOW_FULLSCREEN, portrait), place.fullscreen ? 1 : 0);
  batch.Commit();
}

}  // namespace desktop
