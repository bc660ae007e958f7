// The rules the table keeps between any two frames of a deal, checked from
// outside: used by the fuzz target, the kill test and the simulator, so that a
// load or a long run that leaves the table in a state the game could never
// reach is caught where it happens.
#pragma once

#include <string>

class GameControl;

namespace headless {

// The first rule the table breaks, in a few words, or "" when it keeps them all:
//   - the states are in range;
//   - the four hands and the cards on the table are disjoint, and
//     all_card_list holds exactly the cards of the hands;
//   - no_of_play equals the number of cards on the table;
//   - each hand holds 13 - no_of_card_played cards, less the one it has on the
//     table (none before the deal, all 13 while calling);
//   - while a trick is incomplete, current_player is first_player advanced by
//     no_of_play seats.
std::string TableInvariantProblem(const GameControl& table);

}  // namespace headless
