// PLACEHOLDER: to be replaced by its owner.
#include "Script/Scenes.h"

void BuildTableScene(platform::Platform&, platform::GameObject&) {}
