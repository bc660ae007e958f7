#include "tools/table_invariants.h"

#include "Script/GameControl.h"
#include "Script/table/TableConsistency.h"

namespace headless {

namespace {

// Beyond the last of its kind (or below the first).
template <typename State>
bool OutOfRange(State state, State last) {
  return static_cast<int>(state) < 0 || static_cast<int>(state) > static_cast<int>(last);
}

// The states of the screens and dialogs around the deal, which the table's
// own rules do not read.
std::string ScreenProblem(const GameControl& t) {
  if (OutOfRange(t.mGameState, GameState::OnMenu)) return "game state out of range";
  if (OutOfRange(t.mPlayState, PlayState::SaveGame)) return "play state out of range";
  if (OutOfRange(t.playSaveState, PlayState::GameFinished)) return "state under a dialog out of range";
  if (OutOfRange(t.mMenuState, MenuState::Help)) return "menu page out of range";
  return "";
}

}  // namespace

std::string TableInvariantProblem(const GameControl& t) {
  if (std::string problem = ScreenProblem(t); !problem.empty()) return problem;
  return TableProblem(FactsOf(t));
}

}  // namespace headless
