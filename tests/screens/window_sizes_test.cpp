// Every screen and window of the game, laid out in windows of several sizes
// and shapes in both layouts: each button, field, box and text lies inside
// the window, and no two controls overlap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "tests/screens/screen_moments.h"
#include "tests/screens/window_fit.h"
#include "tools/harness.h"

namespace {

using screens_test::ExpectInsideAndApart;
using screens_test::kSizes;
using screens_test::Moment;
using screens_test::TableMoments;
using screens_test::WindowSize;

class WindowSizes : public ::testing::TestWithParam<int> {};  // the layout

TEST_P(WindowSizes, EveryTableScreenFitsEveryWindow) {
  const int layout = GetParam();
  for (const WindowSize& size : kSizes) {
    for (const Moment& m : TableMoments()) {
      SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      headless::Harness h;
      h.prefs.SetInt("ORIENTATION_FLAG", layout);
      h.SetScreen(size.width, size.height);
      h.Boot(kTableScene);
      ASSERT_NE(h.table(), nullptr);
      m.set(*h.table());
      h.Frame();
      ExpectInsideAndApart(h.gui.elements(), size);
    }
  }
}

TEST_P(WindowSizes, HomeAndCreditsFitEveryWindow) {
  const int layout = GetParam();
  for (const WindowSize& size : kSizes) {
    for (const bool credits : {false, true}) {
      SCOPED_TRACE(std::string(credits ? "credits" : "home") + " at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      headless::Harness h;
      h.prefs.SetInt("ORIENTATION_FLAG", layout);
      h.SetScreen(size.width, size.height);
      h.Boot(kHomeScene);
      h.Frame();
      if (credits) {
        ASSERT_TRUE(h.PressStyle("credit_style"));
        h.Frame();
      }
      ExpectInsideAndApart(h.gui.elements(), size);
    }
  }
}

// While a computer thinks over its call, its thought cloud and the Side Off
// notice cover nothing else of the table: no button, plate, total, call box
// or each other, whoever has called before it and whichever hands lack a suit.
TEST_P(WindowSizes, AThoughtCloudAndTheSideOffNoticeCoverNothingElse) {
  const int layout = GetParam();
  for (const WindowSize& size : kSizes) {
    for (const int bidder : {2, 3, 4}) {
      SCOPED_TRACE("seat " + std::to_string(bidder) + " at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      headless::Harness h;
      h.prefs.SetInt("ORIENTATION_FLAG", layout);
      h.SetScreen(size.width, size.height);
      h.Boot(kTableScene);
      ASSERT_NE(h.table(), nullptr);
      GameControl& t = *h.table();
      screens_test::Deal(t, PlayState::BidOn);
      // The calls before it made, those after it still to come.
      t.first_bidder = 1;
      t.current_bidder = bidder;
      int* const calls[] = {&t.player2_bid, &t.player3_bid, &t.player4_bid};
      for (int seat = bidder; seat <= 4; ++seat) *calls[seat - 2] = 0;
      t.player1_side_off = t.player2_side_off = t.player3_side_off = t.player4_side_off = 1;
      t.bid_timer = GameControl::kCallPause;
      h.Frame();
      const headless::Element* cloud = h.gui.FindStyle(bidder == 4 ? "think2_style" : "think1_style");
      ASSERT_NE(cloud, nullptr);
      std::vector<const headless::Element*> checked = {cloud};
      for (const headless::Element& e : h.gui.elements())
        if (e.text.rfind("Side Off", 0) == 0) checked.push_back(&e);
      ASSERT_GE(checked.size(), 2u);
      for (const headless::Element* c : checked) {
        for (const headless::Element& e : h.gui.elements()) {
          if (&e == c || e.kind == headless::ElementKind::Group || e.kind == headless::ElementKind::Line) continue;
          if (c == cloud && e.text == "Thinking...") continue;  // its own text
          EXPECT_FALSE(screens_test::Overlap(c->absolute, e.absolute))
              << screens_test::Describe(*c) << " covers " << screens_test::Describe(e);
        }
      }
    }
  }
}

// The layout area keeps the layout's shape: a wider or taller window centres it.
TEST_P(WindowSizes, ScreensAreNeverStretched) {
  const int layout = GetParam();
  for (const WindowSize& size : kSizes) {
    headless::Harness h;
    h.prefs.SetInt("ORIENTATION_FLAG", layout);
    h.SetScreen(size.width, size.height);
    h.Boot(kTableScene);
    h.Frame();
    const GameControl& t = *h.table();
    const float aspect = layout == 1 ? 0.5f : 2.0f;
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    EXPECT_NEAR(static_cast<float>(t.SW) / static_cast<float>(t.SH), aspect, 0.01f);
    EXPECT_TRUE(t.SW == size.width || t.SH == size.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowSizes, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? "Portrait" : "Landscape";
                         });

}  // namespace
