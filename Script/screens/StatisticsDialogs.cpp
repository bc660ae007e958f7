// The Statistics page's two buttons, "Export" and "Reset statistics", and
// their dialogs: where the export went (or why it could not be written), and
// the question before the statistics are cleared.
#include <string>

#include "Script/GameControl.h"

namespace {

// A path that fits `max_chars`: whole folders dropped from its start, "…/"
// standing for them; the last part is always kept whole.
std::string FitPath(const std::string& path, std::size_t max_chars) {
  std::string kept = path;
  while (kept.size() > max_chars) {
    const auto slash = kept.find('/', kept.rfind("\u2026/", 0) == 0 ? 4 : 1);
    if (slash == std::string::npos) break;
    kept = "\u2026" + kept.substr(slash);
  }
  return kept;
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

void GameControl::StatisticsButtons() {
  platform::Gui& gui = platform.gui;
  const platform::SameSizeScope same_size(gui);  // the two captions read alike
  Font(btn_style, SH * 0.04f, SW * 0.045f);
  gui.SetEnabled(stats_dialog == StatsDialog::None);
  if (gui.Button(Place({{0.3f, 0.87f, 0.16f, 0.09f}, {0.22f, 0.855f, 0.25f, 0.05f}}), Tr("Export"), btn_style))
    ExportCareer();
  if (gui.Button(Place({{0.5f, 0.87f, 0.24f, 0.09f}, {0.5f, 0.855f, 0.42f, 0.05f}}), Tr("Reset statistics"), btn_style))
    stats_dialog = StatsDialog::ConfirmReset;
  gui.SetEnabled(true);
}

void GameControl::StatisticsDialogs() {
  platform::Gui& gui = platform.gui;
  if (stats_dialog == StatsDialog::Exporting && export_outcome && export_outcome->answered)
    stats_dialog = export_outcome->chosen ? StatsDialog::Exported : StatsDialog::None;
  if (stats_dialog == StatsDialog::None) return;
  // A dialog's two buttons read alike, however long each caption is in the language.
  const platform::SameSizeScope same_size(gui);

  WholeWindowBox(black_style);
  const platform::Rect frame = Place({{0.25f, 0.2f, 0.5f, 0.6f}, {0.06f, 0.28f, 0.88f, 0.44f}});
  gui.Box(frame, window_style);
  const float pad = 0.06f * frame.w;
  const platform::Rect title{frame.x + pad, frame.y + 0.06f * frame.h, frame.w - 2 * pad, 0.14f * frame.h};
  const platform::Rect body{frame.x + pad, frame.y + 0.22f * frame.h, frame.w - 2 * pad, 0.48f * frame.h};
  const float button_h = 0.15f * frame.h, button_y = frame.y + 0.78f * frame.h;
  Font(text_style, SH * 0.05f, SW * 0.06f);
  Font(btn_style, SH * 0.045f, SW * 0.05f);

  switch (stats_dialog) {
    case StatsDialog::ConfirmReset: {
      gui.Label(title, Tr("Reset statistics?"), text_style);
      Font(text_style, SH * 0.034f, SW * 0.04f);
      gui.Label(body,
                Portrait() ? Tr("The medals, the games played and won,\nthe streaks and the best games\nare cleared.\n\n"
                                "Your level, career points and\nachievements are kept.")
                           : Tr("The medals, the games played and won, the streaks\nand the best games are cleared.\n\n"
                                "Your level, career points and achievements are kept."),
                text_style);
      const float w = 0.38f * frame.w;
      if (gui.Button({frame.x + 0.08f * frame.w, button_y, w, button_h}, Tr("Reset"), btn_style)) {
        ResetStatistics();
        stats_dialog = StatsDialog::None;
      } else if (gui.Button({frame.x + 0.54f * frame.w, button_y, w, button_h}, Tr("Cancel"), btn_style)) {
        stats_dialog = StatsDialog::None;
      }
      break;
    }
    case StatsDialog::Exporting:
      gui.Label(title, Tr("Export"), text_style);
      Font(text_style, SH * 0.034f, SW * 0.04f);
      gui.Label(body, Tr("Choose where to keep your statistics\nin the window that opened."), text_style);
      break;
    case StatsDialog::Exported: {
      const ExportOutcome& done = *export_outcome;
      const bool written = done.problem.empty();
      gui.Label(title, written ? Tr("Statistics exported") : Tr("Export failed"), text_style);
      Font(text_style, SH * 0.032f, SW * 0.04f);
      // About as many letters as the line holds at this size.
      const auto fits = static_cast<std::size_t>(body.w / (0.55f * static_cast<float>(text_style.font_size)));
      const std::string text =
          written ? Fill(Tr("Written to the folder\n{1}\nas {2} and {3}."), FitPath(Folder(done.json_path), fits),
                         FileName(done.json_path), FileName(done.csv_path))
                  : Fill(Tr("Could not write\n{1}\n{2}"), FitPath(done.json_path, fits), done.problem);
      gui.BeginGroup(body);
      gui.Label({0, 0, body.w, body.h}, text, text_style);
      gui.EndGroup();
      // Its one button is pressed by Enter too, as in the table's windows.
      if (gui.Button({frame.x + 0.31f * frame.w, button_y, 0.38f * frame.w, button_h}, Tr("OK"), btn_style) ||
          EnterPressed())
        stats_dialog = StatsDialog::None;
      break;
    }
    case StatsDialog::None: break;
  }
}
