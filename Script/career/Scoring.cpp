// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

void GameControl::ScoreCalculation() {}
void GameControl::PositionCalculation() {}
void GameControl::NextDeal() {}
void GameControl::BookGameEnd() {}
