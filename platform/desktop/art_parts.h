// The painters behind art.h, one per kind of picture, each filling an upright
// pixel box (PaintSprite turns the result when a sprite is rotated).
#pragma once

#include "platform/desktop/art_draw.h"
#include "platform/gui.h"
#include "platform/sprite.h"

namespace art {

// Cards (art_cards.cpp). deck 0..3, card index 0..51 in the order S, H, C, D × 2..14.
void PaintCardFace(ImDrawList* draw, int deck, int card_index, const draw::Box& box);
void PaintCardBack(ImDrawList* draw, int back, const draw::Box& box);

// Tables, backdrops and the home pictures (art_scenery.cpp).
void PaintBackground(ImDrawList* draw, int table, const draw::Box& box);
void PaintBackdrop(ImDrawList* draw, int which, const draw::Box& box);
void PaintHomeArt(ImDrawList* draw, int layout, const draw::Box& box);
void PaintArrow(ImDrawList* draw, const draw::Box& box);
void PaintAppIcon(ImDrawList* draw, const draw::Box& box);

// Faces (art_faces.cpp). model 1..9.
void PaintFace(ImDrawList* draw, int model, platform::Expression expression, const draw::Box& box);
void PaintAvatarFrame(ImDrawList* draw, const draw::Box& box);

// Icon pictures on their round base (art_icons.cpp).
void PaintIconButton(ImDrawList* draw, platform::IconKind icon, const draw::Box& box);

}  // namespace art
