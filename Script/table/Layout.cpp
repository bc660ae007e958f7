// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

void GameControl::CardAllignment() {}
void GameControl::ScallOnStart() {}
platform::Vec3 GameControl::TableSpot(int) const { return {}; }
platform::Vec3 GameControl::ArrowSpot(int) const { return {}; }
float GameControl::ArrowRotation(int) { return 0; }
