// The pictures of the player comforts (art_highlight.cpp): the rings around
// the keyboard's card and the hint's card, the ring over the call button the
// keyboard has chosen, and the HUD's last-trick button.
#pragma once

#include "platform/desktop/art.h"
#include "platform/desktop/art_draw.h"

namespace art {

// A ring just outside a card drawn in `card`: variant 0 the keyboard's card
// (a crisp gold outline), 1 the hint's card (a soft green glow).
void PaintCardRing(ImDrawList* draw, int variant, const draw::Box& card);
// A ring just inside a button: the keyboard's choice among the call buttons.
void PaintButtonRing(ImDrawList* draw, const draw::Box& button);
// A round button with two fanned cards and a turning-back arrow.
void PaintLastTrickButton(ImDrawList* draw, const draw::Box& box, const ControlState& state);

}  // namespace art
