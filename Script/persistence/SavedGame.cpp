// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

void GameControl::ReadStartupSettings() {}
void GameControl::Save() {}
void GameControl::Load() {}
void GameControl::DiscardSavedGame() {}
