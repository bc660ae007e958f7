#include "platform/desktop/save_notices.h"

#include "platform/desktop/desktop_system.h"

namespace desktop {
namespace {

constexpr float kRetrySeconds = 5.0f;

}  // namespace

std::string SaveProblemText(platform::SaveProblem problem) {
  switch (problem) {
    case platform::SaveProblem::None: return "";
    case platform::SaveProblem::DiskFull: return "Your progress could not be saved: the disk is full.";
    case platform::SaveProblem::ReadOnly: return "Your progress could not be saved: the data folder cannot be written.";
    case platform::SaveProblem::InUse: return "Your progress could not be saved: another program is using the file.";
    case platform::SaveProblem::Other: return "Your progress could not be saved: the file could not be written.";
  }
  return "";
}

std::string AlreadyRunningText(const std::string& data_dir) {
  return "Tarrowin is already running with the data folder " + data_dir +
         ".\nPlay on in that window, or close it first.";
}

void DrawSaveProblem(platform::Gui& gui, int screen_width, int screen_height, platform::SaveProblem problem) {
  const std::string text = SaveProblemText(problem);
  if (text.empty()) return;
  const float sw = static_cast<float>(screen_width);
  const int font_size = NoticeFontSize(screen_width, screen_height, 0.03f);
  const float w = sw * 0.8f;
  DrawNoticeBox(gui, {(sw - w) / 2, static_cast<float>(screen_height) * 0.01f, w, font_size * 2.0f}, text, font_size);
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
