#include "Script/Screen_Resolation.h"

#include "Script/persistence/PrefKeys.h"

void Screen_Resolation::Start() { ChangeOrientation(); }

// The table reads only 1 as portrait, so any other stored value is landscape
// here too: camera and table never disagree about the layout. The device's
// allowed rotations are, on the desktop, the window's shape, which follows
// the camera's aspect.
void Screen_Resolation::ChangeOrientation() {
  const bool portrait = platform.prefs.GetInt(keys::ORIENTATION_FLAG, 0) == 1;
  platform.engine.camera().aspect = portrait ? kPortraitAspect : kLandscapeAspect;
}
