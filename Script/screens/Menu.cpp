// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

void GameControl::MenuScreens() {}
void GameControl::LeaveMenu() {}
void GameControl::OpenLeaderboard() {}
void GameControl::OpenAchievements() {}
