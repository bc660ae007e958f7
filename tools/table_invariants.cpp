#include "tools/table_invariants.h"

#include "Script/GameControl.h"
#include "Script/table/TableConsistency.h"

namespace headless {

namespace {

bool In(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The states of the screen around the deal, which the save does not keep.
std::string ScreenProblem(const GameControl& t) {
  if (!In(static_cast<int>(t.mGameState), 0, 2)) return "game state out of range";
  if (!In(static_cast<int>(t.mPlayState), 0, static_cast<int>(PlayState::SaveGame))) return "play state out of range";
  if (!In(static_cast<int>(t.playSaveState), 0, static_cast<int>(PlayState::GameFinished)))
    return "state under a dialog out of range";
  if (!In(static_cast<int>(t.mMenuState), 0, 4)) return "menu page out of range";
  return "";
}

}  // namespace

std::string TableInvariantProblem(const GameControl& t) {
  if (std::string problem = ScreenProblem(t); !problem.empty()) return problem;
  return TableProblem(FactsOf(t));
}

}  // namespace headless
