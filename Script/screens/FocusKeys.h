// The keys every screen shares: Tab (Shift+Tab back) and, where nothing else
// takes them, the arrows move the keyboard's focus from button to button;
// Enter or Space press the focused one.
#pragma once

#include "platform/platform.h"

void FocusKeys(platform::Engine& engine, platform::Gui& gui, bool arrows);
