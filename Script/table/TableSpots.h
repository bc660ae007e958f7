// The places on the table that more than the layout knows: the draw orders of
// a trick's cards (how a tap, the save and the load recognise them) and the
// out-of-sight spots.
#pragma once

#include "platform/engine.h"

namespace table {

constexpr int kOnTable = 100;                   // a card on the table carries 101..104 in the order played
constexpr platform::Vec3 kStack{0, 0, 0};       // the deck picture, and every card before a deal
constexpr platform::Vec3 kAside{20, 0, 0};      // collected cards, and the deck picture once dealt
constexpr platform::Vec3 kArrowAway{0, 10, 0};  // the winner's arrow between tricks

// The draw order of `seat`'s card in a trick led by `leader`: 101 for the
// lead, then one more for each seat after it, so later cards lie on top.
constexpr int TableOrder(int seat, int leader) { return kOnTable + 1 + (seat - leader + 4) % 4; }

}  // namespace table
