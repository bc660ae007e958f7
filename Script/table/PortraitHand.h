// The person's hand in portrait: as large as the bottom of the table allows,
// fanned across the layout's width with every card whole.
#pragma once

#include "platform/engine.h"

namespace table {

struct HandFan {
  platform::Vec3 scale;  // of each card
  float first_x;         // the leftmost card's centre
  float step;            // from one card's centre to the next
  float y;               // the cards' centres
};

// The fan of n cards (n >= 1) of a hand whose cards are `normal_size` in the
// scene's portrait (a card is 1 × 2.14 units at scale 1). The usual spacing
// (5 units shared by four or more cards, else the landscape's gap) is kept
// where it fits the width, and narrowed where it does not.
HandFan PortraitHandFan(int n, const platform::Vec3& normal_size);

}  // namespace table
