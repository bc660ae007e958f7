// The two scenes of the game, built in code: 0 the home screen, 1 the table.
#pragma once

#include "platform/platform.h"

constexpr int kHomeScene = 0;
constexpr int kTableScene = 1;

// Builds scene `index` under `root` and attaches its controllers.
void BuildScene(platform::Platform& platform, platform::GameObject& root, int index);

void BuildTableScene(platform::Platform& platform, platform::GameObject& root);
void BuildHomeScene(platform::Platform& platform, platform::GameObject& root);
