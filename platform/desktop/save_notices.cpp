#include "platform/desktop/save_notices.h"

#include "platform/desktop/desktop_system.h"
#include "platform/text.h"

namespace desktop {
namespace {

using platform::Fill;
using platform::Tr;

constexpr float kRetrySeconds = 5.0f;

}  // namespace

std::string SaveProblemText(platform::SaveProblem problem) {
  switch (problem) {
    case platform::SaveProblem::None: return "";
    case platform::SaveProblem::DiskFull: return Tr("Your progress could not be saved: the disk is full.");
    case platform::SaveProblem::ReadOnly: return Tr("Your progress could not be saved: the data folder cannot be written.");
    case platform::SaveProblem::InUse: return Tr("Your progress could not be saved: another program is using the file.");
    case platform::SaveProblem::Other: return Tr("Your progress could not be saved: the file could not be written.");
  }
  return "";
}

std::string AlreadyRunningText(const std::string& data_dir) {
  return Fill(Tr("Tarrowin is already running with the data folder {1}.\nPlay on in that window, or close it first."),
              data_dir);
}

// At the foot of the screen, where it hides least of the table: over the
// lower edge of the hand and between the corner buttons in landscape, below
// the hand in portrait (with room for two lines on a narrow screen).
void DrawSaveProblem(platform::Gui& gui, int screen_width, int screen_height, platform::SaveProblem problem) {
  const std::string text = SaveProblemText(problem);
  if (text.empty()) return;
  const float sw = static_cast<float>(screen_width);
  const float sh = static_cast<float>(screen_height);
  const int font_size = NoticeFontSize(screen_width, screen_height, 0.028f);
  const bool landscape = sw > sh;
  const float lines = landscape ? 1.0f : 2.0f;
  const float w = sw * (landscape ? 0.62f : 0.94f);
  const float h = static_cast<float>(font_size) * (lines + 0.8f);
  DrawNoticeBox(gui, {(sw - w) / 2, sh - h - sh * 0.005f, w, h}, text, font_size);
}

void SaveRetry::Frame(platform::Prefs& prefs, float elapsed) {
  if (prefs.save_problem() == platform::SaveProblem::None) {
    waited_ = 0;
    return;
  }
  waited_ += elapsed;
  if (waited_ < kRetrySeconds) return;
  waited_ = 0;
  prefs.RetrySaving();
}

}  // namespace desktop
