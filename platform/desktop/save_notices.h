// What the desktop game tells the person about keeping their progress: the
// line shown on the table while saving fails (gone once a save lands), the
// retries made meanwhile, and the window of a second copy of the game on a
// data folder already in use. Every text of these is here.
#pragma once

#include <string>

#include "platform/gui.h"
#include "platform/prefs.h"

namespace desktop {

// "Your progress could not be saved: …", or "" when there is no problem.
std::string SaveProblemText(platform::SaveProblem problem);

// The message of a game started on a data folder another copy is using.
std::string AlreadyRunningText(const std::string& data_dir);

// Shows the line at the top of the screen while the store has a problem. It
// takes no input: the game goes on under it.
void DrawSaveProblem(platform::Gui& gui, int screen_width, int screen_height, platform::SaveProblem problem);

// Tries the store again every few seconds while its writes fail: a full disk
// may get room, a file held by another program may be let go.
class SaveRetry {
 public:
  void Frame(platform::Prefs& prefs, float elapsed);

 private:
  float waited_ = 0;  // seconds since the last try
};

}  // namespace desktop
