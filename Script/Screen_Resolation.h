// Screen_Resolation — on "Main Camera": gives the camera the shape of the
// stored layout choice (landscape 2:1, portrait 1:2), whatever the shape of
// the device. The desktop window follows the camera's aspect.
#pragma once

#include "platform/platform.h"

class Screen_Resolation : public platform::Behaviour {
 public:
  explicit Screen_Resolation(platform::Platform& platform) : platform(platform) {}

  void Start() override;     // applies the stored layout when the scene starts
  void ChangeOrientation();  // "ORIENTATION_FLAG" 1: aspect 0.5 (portrait), otherwise 2.0 (landscape)

  static constexpr float kLandscapeAspect = 2.0f;
  static constexpr float kPortraitAspect = 0.5f;

  platform::Platform& platform;
};
