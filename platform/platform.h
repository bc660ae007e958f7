// Everything the game reaches outside itself, handed to every controller.
#pragma once

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/gui.h"
#include "platform/prefs.h"
#include "platform/system.h"

namespace platform {

struct Platform {
  Engine& engine;
  Gui& gui;
  Prefs& prefs;
  Audio& audio;
  System& system;
  GameServices& services;
  Ads& ads;
};

}  // namespace platform
