// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

const std::array<std::string, 26> GameControl::Levels = {};
bool GameControl::LevelCalculation() { return false; }
int GameControl::LevelLowerBound(int) { return 0; }
int GameControl::LevelSpan(int) { return 1; }
const std::string& GameControl::RankName() const { return Levels[0]; }
