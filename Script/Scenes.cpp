#include "Script/Scenes.h"

#include "Script/shell/DemoControl.h"

void BuildScene(platform::Platform& platform, platform::GameObject& root, int index) {
  if (index == kHomeScene)
    BuildHomeScene(platform, root);
  else
    BuildTableScene(platform, root);
  // Last, so that it acts after the scene's own controllers in every frame.
  if (platform.system.DemoMode()) root.AddChild("DemoControl").AddComponent<DemoControl>(platform);
}
