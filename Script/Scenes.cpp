#include "Script/Scenes.h"

void BuildScene(platform::Platform& platform, platform::GameObject& root, int index) {
  if (index == kHomeScene)
    BuildHomeScene(platform, root);
  else
    BuildTableScene(platform, root);
}
