// A GUI pass checked against the window it was drawn for: every button,
// field, box and text inside the window, and no two controls overlapping.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/recording_gui.h"

namespace screens_test {

using headless::Element;
using headless::ElementKind;

struct WindowSize {
  int width, height;
};
// The windows every screen is laid out in: the two layouts' own, a 16:9 desktop and a 4K one.
inline constexpr WindowSize kSizes[] = {{1280, 640}, {1920, 1080}, {480, 960}, {3840, 2160}};

inline std::string Describe(const Element& e) {
  const platform::Rect& r = e.absolute;
  return "'" + e.text + "' (" + e.style + ") at (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
         std::to_string(r.w) + ", " + std::to_string(r.h) + ")";
}

inline bool IsControl(const Element& e) { return e.kind == ElementKind::Button || e.kind == ElementKind::TextField; }

inline bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  constexpr float kTouching = 0.5f;  // neighbours that share an edge do not overlap
  return a.x + a.w > b.x + kTouching && b.x + b.w > a.x + kTouching && a.y + a.h > b.y + kTouching &&
         b.y + b.h > a.y + kTouching;
}

// What the last GUI pass drew, checked against a window of the given size.
inline void ExpectInsideAndApart(const std::vector<Element>& elements, const WindowSize& size) {
  constexpr float kSlack = 0.5f;
  const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  ASSERT_FALSE(elements.empty());
  for (const Element& e : elements) {
    if (e.kind == ElementKind::Group || e.kind == ElementKind::Line) continue;
    const platform::Rect& r = e.absolute;
    EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= w + kSlack && r.y + r.h <= h + kSlack)
        << Describe(e) << " leaves the window";
  }
  for (std::size_t i = 0; i < elements.size(); ++i)
    for (std::size_t j = i + 1; j < elements.size(); ++j)
      if (IsControl(elements[i]) && IsControl(elements[j])) {
        EXPECT_FALSE(Overlap(elements[i].absolute, elements[j].absolute))
            << Describe(elements[i]) << " overlaps " << Describe(elements[j]);
      }
}

}  // namespace screens_test
