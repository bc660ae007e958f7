// Where the window opens, what is remembered of it, and the fonts' size class.
#include <gtest/gtest.h>

#include "platform/desktop/fonts.h"
#include "platform/desktop/window_place.h"
#include "platform/headless/memory_prefs.h"

namespace {

using desktop::Bounds;
using desktop::Display;
using desktop::WindowPlace;

// The first rectangle is the whole display, the second its usable part, here 30 pixels shorter and
// starting at y = 30.
const Display kFullHd{{0, 0, 1920, 1080}, {0, 30, 1920, 1050}};  // a panel along the top
const Display k4k{{1920, 0, 3840, 2160}, {1920, 0, 3840, 2160}};  // to the right of it

TEST(WindowPlace, TheFirstWindowTakesTwoThirdsOfTheDisplayInTheLayoutsShape) {
  struct Case {
    Display display;
    bool portrait;
    Bounds want;
  };
  // Landscape is 2:1, portrait 1:2, centred in the usable area. Full HD landscape: 1920 * 2/3 =
  // 1280 wide, 640 tall, x = (1920 - 1280) / 2 = 320, y = 30 + (1050 - 640) / 2 = 235. On 800x600,
  // two thirds is 533, and the expected 532x266 keeps the exact ratio in whole pixels.
  const Case cases[] = {
      {kFullHd, false, {320, 235, 1280, 640}},
      {kFullHd, true, {785, 205, 350, 700}},
      {k4k, false, {2560, 440, 2560, 1280}},
      {k4k, true, {3480, 360, 720, 1440}},
      {{{0, 0, 800, 600}, {0, 0, 800, 600}}, false, {134, 167, 532, 266}},  // less than twice as wide as tall: the width leads
  };
  for (const Case& c : cases) {
    const WindowPlace place = desktop::FirstPlace({c.display}, c.portrait);
    EXPECT_EQ(place.rect, c.want) << c.display.usable.w << "x" << c.display.usable.h << (c.portrait ? " portrait" : "");
    EXPECT_FALSE(place.maximised || place.fullscreen);
  }
  EXPECT_EQ(desktop::FirstPlace({}, true).rect, (Bounds{0, 0, 480, 960})) << "no display known";
}

TEST(WindowPlace, EachLayoutIsRememberedAndRestoredWhileItFits) {
  headless::MemoryPrefs prefs;
  const std::vector<Display> both = {kFullHd, k4k};
  EXPECT_EQ(desktop::ChoosePlace(prefs, both, false), desktop::FirstPlace(both, false)) << "nothing remembered yet";

  // Spans x 100 to 1600 and y 80 to 780, so it lies wholly on the full HD display; the portrait
  // one, from x = 2500, lies wholly on the 4K one.
  const WindowPlace landscape{{100, 80, 1500, 700}, true, false};
  const WindowPlace portrait{{2500, 100, 600, 1300}, false, true};
  desktop::RememberPlace(prefs, false, landscape);
  desktop::RememberPlace(prefs, true, portrait);
  EXPECT_EQ(desktop::ChoosePlace(prefs, both, false), landscape);
  EXPECT_EQ(desktop::ChoosePlace(prefs, both, true), portrait);

  // With the 4K display gone, the portrait window would open off screen: it takes its first place.
  EXPECT_EQ(desktop::ChoosePlace(prefs, {kFullHd}, true), desktop::FirstPlace({kFullHd}, true));
  // The landscape place still fits, so losing a display affects only the layout that was on it.
  EXPECT_EQ(desktop::ChoosePlace(prefs, {kFullHd}, false), landscape);
}

TEST(WindowPlace, AWindowFitsOnlyWhollyOnOneDisplay) {
  const std::vector<Display> both = {kFullHd, k4k};
  // The window covers the panel too, so fitting is judged by the whole display, not its usable
  // part.
  EXPECT_TRUE(desktop::FitsOn({0, 0, 1920, 1080}, both));
  EXPECT_TRUE(desktop::FitsOn({2000, 10, 3000, 2000}, both));
  EXPECT_FALSE(desktop::FitsOn({1800, 0, 400, 400}, both)) << "across two displays";
  EXPECT_FALSE(desktop::FitsOn({-50, 0, 400, 400}, both));
  EXPECT_FALSE(desktop::FitsOn({10, 10, 0, 400}, both)) << "no size";
}

TEST(Fonts, TheSizeClassFollowsTheLayoutAreasLongerSide) {
  // From 1280 to 3840 the expected classes match side / 1280, except that 1344 (1.05) stays at 1;
  // smaller sides are held at 1 and 7680 (6) at 3.
  const std::pair<float, float> cases[] = {{640, 1},  {960, 1},  {1280, 1}, {1344, 1},
                                           {1920, 1.5f}, {2560, 2}, {3840, 3}, {7680, 3}};
  for (const auto& [side, want] : cases) EXPECT_FLOAT_EQ(fonts::SizeClass(side), want) << side;
}

}  // namespace
