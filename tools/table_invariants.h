// The rules the table keeps between any two frames, checked from outside: used
// by the fuzz target, the kill tests and the simulator, so that a load or a
// long run that leaves the table in a state the game could never reach is
// caught where it happens.
#pragma once

#include <string>

class GameControl;

namespace headless {

// The first rule the table breaks, in a few words, or "" when it keeps them all:
// the screen and dialog states are in range, and the deal's fields keep the
// rules the load holds a saved table to (TableProblem).
std::string TableInvariantProblem(const GameControl& table);

}  // namespace headless
