/*
 * Two independent lookups: a sprite's unscaled size by its kind, and the picture index of a card
 * code, a suit letter followed by a decimal rank.
 */
#include "platform/sprite.h"

#include <cstring>

namespace platform {

SpriteSize NaturalSize(const Sprite& sprite) {
  switch (sprite.kind) {
    case SpriteKind::CardFace:
    case SpriteKind::CardBack:
    case SpriteKind::Highlight: return {1.0f, 2.14f};  // a ring drawn just outside a card of the same scale
    case SpriteKind::Background: return {26.0f, 13.0f};
    case SpriteKind::Arrow: return {0.8f, 0.8f};
    case SpriteKind::Face: return {1.6f, 1.6f};
    case SpriteKind::AvatarFrame: return {2.0f, 2.0f};
    case SpriteKind::HomeArt: return sprite.a == 0 ? SpriteSize{20.0f, 10.0f} : SpriteSize{5.0f, 10.0f};
    case SpriteKind::Backdrop: return {26.0f, 13.0f};
    case SpriteKind::None: break;
  }
  return {0.0f, 0.0f};
}

int CardIndex(const char* code) {
  if (code == nullptr) return -1;
  const std::size_t n = std::strlen(code);
  // At most two rank digits get past this, so the sum below cannot overflow.
  if (n < 2 || n > 3) return -1;
  int suit = -1;
  switch (code[0]) {
    case 'S': suit = 0; break;
    case 'H': suit = 1; break;
    case 'C': suit = 2; break;
    case 'D': suit = 3; break;
    default: return -1;
  }
  int rank = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (code[i] < '0' || code[i] > '9') return -1;
    rank = rank * 10 + (code[i] - '0');
  }
  // Refusing a leading zero keeps one spelling per card: S02 would otherwise pass as S2.
  if (code[1] == '0' || rank < 2 || rank > 14) return -1;
  // H14 gives 1 * 13 + 12 = 25, the last heart; D14 gives 51, the highest index.
  return suit * 13 + (rank - 2);
}

}  // namespace platform
