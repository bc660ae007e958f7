// PLACEHOLDER: to be replaced by its owner.
#include "Script/Scenes.h"

void BuildHomeScene(platform::Platform&, platform::GameObject&) {}
