// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

void GameControl::Initialize() {}
void GameControl::NewDeal() {}
bool GameControl::SideOffCheck(int) { return false; }
bool GameControl::Check_For_Abandoned() { return false; }
