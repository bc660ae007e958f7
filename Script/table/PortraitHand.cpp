#include "Script/table/PortraitHand.h"

#include <algorithm>

namespace table {
namespace {

// The portrait layout area is 6 × 12 units around the camera. Below the
// trick and the texts under it (which end at y -3.3) the bottom of the area
// is free for the hand.
constexpr float kHandWidth = 5.8f;    // the area's width less a margin on each side
constexpr float kHandTop = -3.4f;
constexpr float kHandBottom = -5.9f;  // the area's bottom edge less a margin
constexpr float kCardWidth = 1.0f, kCardHeight = 2.14f;  // a card at scale 1
// Of each card of a full hand, this much of its width shows beside the next:
// its corner, rank and suit, stays legible.
constexpr float kLeastShown = 0.4f;
constexpr int kFullHand = 13;

float UsualStep(int n) {
  if (n >= 4) return 5.0f / static_cast<float>(n);
  return 1.52f;  // the landscape's gap for eight or fewer
}

// How much larger than `normal_size` the cards may be: at the usual spacing
// a full hand still spans no more than the width, each of its cards showing
// kLeastShown of itself beside the next, and the cards fit the band.
float Growth(const platform::Vec3& normal_size) {
  const float step = UsualStep(kFullHand);
  const float card_w = std::min(step / kLeastShown, kHandWidth - step * (kFullHand - 1));
  const float by_width = card_w / (normal_size.x * kCardWidth);
  const float by_height = (kHandTop - kHandBottom) / (normal_size.y * kCardHeight);
  return std::max(1.0f, std::min(by_width, by_height));
}

}  // namespace

HandFan PortraitHandFan(int n, const platform::Vec3& normal_size) {
  const float growth = Growth(normal_size);
  const platform::Vec3 scale{normal_size.x * growth, normal_size.y * growth, normal_size.z};
  const float card_w = scale.x * kCardWidth, card_h = scale.y * kCardHeight;
  const float gaps = static_cast<float>(std::max(0, n - 1));
  const float step = gaps > 0 ? std::min(UsualStep(n), (kHandWidth - card_w) / gaps) : 0.0f;
  return {scale, -step * gaps / 2, step, kHandBottom + card_h / 2};
}

}  // namespace table
