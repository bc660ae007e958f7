// PLACEHOLDER: to be replaced by its owner.
#include "Script/GameControl.h"

void GameControl::HelpPage() {}
