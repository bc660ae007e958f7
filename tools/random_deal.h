// A deal of the whole deck at random, straight into a DealState (no table, no
// scene): for the tests and benchmarks of the computer players' thinking.
#pragma once

#include "Script/players/DealState.h"
#include "platform/system.h"

namespace headless {

// Thirteen cards to each seat, every hand and the unplayed cards in the
// table's order (spades, hearts, clubs, diamonds, each ascending); seat 1 to
// lead, nothing called yet.
DealState RandomDeal(platform::Random& random);

}  // namespace headless
