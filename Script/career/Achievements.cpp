// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

bool GameControl::AchivementCalculation() { return false; }
void GameControl::CountAchievement(int) {}
