// Sprites: each kind goes to its painter, drawn upright in its box, then the
// vertices just added are turned when the sprite is rotated.
#include "platform/desktop/art.h"

#include <cmath>

#include "platform/desktop/art_highlight.h"
#include "platform/desktop/art_parts.h"

namespace art {
namespace {

// True when a sprite of this size, turned any way around its centre, could
// touch the current clip rectangle. The computer players' hands lie off
// screen, so this keeps their 39 hidden cards from costing any vertices.
bool MayShow(const ImDrawList* draw, float cx, float cy, float w, float h) {
  if (draw->_ClipRectStack.Size == 0) return true;
  const ImVec4& clip = draw->_ClipRectStack.back();
  const float reach = 0.5f * std::hypot(w, h) + 0.1f * (w > h ? w : h) + 4.0f;  // shadows spill a little
  return cx + reach >= clip.x && cx - reach <= clip.z && cy + reach >= clip.y && cy - reach <= clip.w;
}

}  // namespace

void PaintSprite(ImDrawList* draw, const platform::Sprite& sprite, float cx, float cy, float w, float h,
                 float rotation_deg) {
  if (draw == nullptr) return;
  w = std::fabs(w);
  h = std::fabs(h);
  if (w < 1.0f || h < 1.0f || !MayShow(draw, cx, cy, w, h)) return;
  const draw::Box box{cx - w * 0.5f, cy - h * 0.5f, w, h};
  const int mark = draw::Mark(draw);
  using platform::SpriteKind;
  switch (sprite.kind) {
    case SpriteKind::CardFace: PaintCardFace(draw, sprite.a, sprite.b, box); break;
    case SpriteKind::CardBack: PaintCardBack(draw, sprite.a, box); break;
    case SpriteKind::Background: PaintBackground(draw, sprite.a, box); break;
    case SpriteKind::Arrow: PaintArrow(draw, box); break;
    case SpriteKind::Face:
      if (sprite.b >= 0 && sprite.b <= 5) PaintFace(draw, sprite.a, static_cast<platform::Expression>(sprite.b), box);
      break;
    case SpriteKind::AvatarFrame: PaintAvatarFrame(draw, box); break;
    case SpriteKind::HomeArt: PaintHomeArt(draw, sprite.a, box); break;
    case SpriteKind::Backdrop: PaintBackdrop(draw, sprite.a, box); break;
    case SpriteKind::Highlight: PaintCardRing(draw, sprite.a, box); break;
    case SpriteKind::None: break;
  }
  draw::RotateSince(draw, mark, {cx, cy}, rotation_deg);
}

void Dim(ImDrawList* draw, int first) {
  if (draw == nullptr) return;
  draw::MultiplySince(draw, first, ImVec4(0.55f, 0.56f, 0.62f, 1.0f));
}

void PaintIcon(ImDrawList* draw, float x, float y, float size) {
  if (draw == nullptr || size < 1.0f) return;
  PaintAppIcon(draw, {x, y, size, size});
}

}  // namespace art
