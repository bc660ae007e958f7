// The person's portrait hand: every card whole inside the layout's width,
// the usual spacing kept where it fits, and the cards as large as the bottom of the table allows.
#include <gtest/gtest.h>

#include "Script/GameControl.h"
#include "Script/table/PortraitHand.h"

namespace {

constexpr float kAreaHalfWidth = 3.0f;    // the portrait layout area is 6 units wide
constexpr float kAreaBottom = -6.0f;
constexpr float kBelowTheTrick = -3.3f;   // where the texts under the trick end

TEST(PortraitHand, EveryHandFitsWholeAndKeepsItsCornersInSight) {
  const platform::Vec3 normal{0.6f, 0.4f, 1};
  for (int n = 1; n <= 13; ++n) {
    const table::HandFan fan = table::PortraitHandFan(n, normal);
    SCOPED_TRACE(n);
    const float card_w = fan.scale.x, card_h = fan.scale.y * 2.14f;
    const float last_x = fan.first_x + fan.step * static_cast<float>(n - 1);
    EXPECT_GE(fan.first_x - card_w / 2, -kAreaHalfWidth) << "the first card whole";
    EXPECT_LE(last_x + card_w / 2, kAreaHalfWidth) << "the last card whole";
    EXPECT_NEAR(fan.first_x + last_x, 0, 1e-4) << "centred";
    EXPECT_GE(fan.y - card_h / 2, kAreaBottom);
    EXPECT_LE(fan.y + card_h / 2, kBelowTheTrick);
    if (n > 1) {
      EXPECT_GE(fan.step, 0.4f * card_w - 1e-4f) << "each card's corner shows";
    }
    // The usual spacing: 5 units shared by four or more cards, else 1.52.
    EXPECT_NEAR(fan.step, n == 1 ? 0 : n >= 4 ? 5.0f / static_cast<float>(n) : 1.52f, 1e-4);
  }
}

TEST(PortraitHand, TheCardsGrowIntoTheFreeSpaceInTheirOwnShape) {
  const platform::Vec3 normal{0.6f, 0.4f, 1};
  const table::HandFan fan = table::PortraitHandFan(13, normal);
  EXPECT_GT(fan.scale.x, normal.x * 1.5f);
  EXPECT_NEAR(fan.scale.x / fan.scale.y, normal.x / normal.y, 1e-4);
}

// Cards too large for the usual spacing are brought closer, never off the table.
TEST(PortraitHand, TheSpacingNarrowsWhereItDoesNotFit) {
  const platform::Vec3 wide{2.0f, 0.4f, 1};  // a scene whose cards are far wider
  const table::HandFan fan = table::PortraitHandFan(13, wide);
  EXPECT_LT(fan.step, 5.0f / 13);
  EXPECT_LE(fan.first_x + 12 * fan.step + fan.scale.x / 2, kAreaHalfWidth + 1e-4);
}

}  // namespace
