// The in-game menu: the main page with the career level, its progress bar and
// six icon buttons, the dispatch to the sub-pages, and the way back to the table.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "Script/AvatarControl.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"

namespace {

// The progress as a percentage: plain decimals, no trailing zeros, at most
// seven significant digits (12.34, 50, 0), with the language's decimal mark.
// Written without the C locale's help, which may not know the language.
std::string PercentText(float progress) {
  float percent = progress * 100.0f;
  if (percent == 0.0f) percent = 0.0f;  // no "-0"
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::general, 7);
  std::string text(buf, end);
  if (ec != std::errc() || text.find('e') != std::string::npos) {
    // Too large for seven digits without an exponent: whole percents read better.
    auto fixed = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 0);
    text.assign(buf, fixed.ptr);
  }
  // TRANSLATORS: the mark between the whole and the decimal digits of a number ("12.34"); "," in many languages.
  const std::string_view mark = TrC("decimal mark", ".");
  if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, mark);
  return Fill(Tr("{1}%"), text);  // a percentage
}

}  // namespace

void GameControl::MenuScreens() {
  platform::Gui& gui = platform.gui;
  const platform::Rect back_rect = Portrait()
                                       ? platform::Rect{0.01f * SH, 0.91f * SH, 0.08f * SH, 0.08f * SH}
                                       : platform::Rect{0.02f * SH, 0.85f * SH, 0.13f * SH, 0.13f * SH};
  if (score_sheet_show) {
    ScoreSheetPage();
    return;
  }

  if (mMenuState != MenuState::MainMenu) {
    switch (mMenuState) {
      case MenuState::Settings: SettingsPage(); break;
      case MenuState::Appeareance: AppearancePage(); break;
      case MenuState::Statistics: StatisticsPage(); break;
      case MenuState::Help: HelpPage(); break;
      case MenuState::MainMenu: break;
    }
    // A dialog of the Statistics page lies over the back button too. A page
    // is left by its back button, or by Enter in one of its fields.
    const bool dialog = mMenuState == MenuState::Statistics && stats_dialog != StatsDialog::None;
    gui.SetEnabled(!dialog);
    if (gui.Button(back_rect, "", back_style) || (!dialog && gui.EnterInTextField())) MenuBack();
    gui.SetEnabled(true);
    if (dialog) StatisticsDialogs();
    return;
  }

  if (gui.Button(back_rect, "", back_style)) {
    MenuBack();
    return;
  }

  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  Font(text_style, 0.04f * sh, 0.045f * sw);

  // Four decimal places are all the percentage shows; keep the field in step with it.
  level_progress = std::floor(level_progress * 10000.0f) / 10000.0f;
  const int rank = std::clamp(my_level, 1, 25) - 1;
  const bool career_complete = my_level == 25 && level_progress >= 1.0f;
  const std::string& rank_name = Levels[career_complete ? 25 : rank];
  const std::string percent = PercentText(level_progress);

  // The level's number, its rank's name and, in portrait, the progress to the next.
  if (Portrait()) {
    gui.Label({0.0f, 0.1f * sh, sw, 0.05f * sh}, Fill(Tr("Level: {1}  {2} {3}"), my_level, TrC("rank", rank_name), percent),
              text_style);
  } else {
    gui.Label({0.065f * sw, 0.11f * sh, 0.4f * sw, 0.1f * sh}, Fill(Tr("Level: {1}  {2}"), my_level, TrC("rank", rank_name)),
              text_style);
    gui.Label({0.69f * sw, 0.11f * sh, 0.25f * sw, 0.1f * sh}, percent, text_style);
  }

  // Progress bar: a frame, the empty bar, and the full bar clipped to the completed fraction.
  gui.Box(Place({{0.445f, 0.1f, 0.25f, 0.12f}, {0.25f, 0.165f, 0.5f, 0.06f}}), live_con_style);
  gui.BeginGroup(Place({{0.505f, 0.13f, 0.17f, 0.056f}, {0.37f, 0.18f, 0.34f, 0.0275f}}));
  gui.SetColor({1, 1, 1, 1});
  const float bar_w = (Portrait() ? 0.34f : 0.18f) * sw;
  const float bar_h = (Portrait() ? 0.0275f : 0.056f) * sh;
  gui.Box({0, 0, bar_w, bar_h}, live2_style);
  // Past level 25's end the progress goes on growing; the bar stops at full.
  const float filled = std::clamp(level_progress, 0.0f, 1.0f) * bar_w;
  if (filled > 0.0f) {
    gui.BeginGroup({0, 0, filled, bar_h});
    gui.Box({0, 0, bar_w, bar_h}, live1_style);
    gui.EndGroup();
  }
  gui.EndGroup();

  struct IconButton {
    platform::Style& icon;
    const char* caption;
    float lx, px;                  // column, landscape and portrait
    float ly, py, caption_ly, caption_py;  // rows of the button and of its caption below it
  };
  const IconButton buttons[] = {
      {setting_style, TrMark("Settings"), 0.19f, 0.1f, 0.3f, 0.33f, 0.43f, 0.46f},
      {appearance_style, TrMark("Appearance"), 0.44f, 0.4f, 0.3f, 0.33f, 0.43f, 0.46f},
      {statistics_style, TrMark("Statistics"), 0.68f, 0.7f, 0.3f, 0.33f, 0.43f, 0.46f},
      {leaderboard_style, TrMark("Leaderboard"), 0.19f, 0.1f, 0.61f, 0.61f, 0.74f, 0.74f},
      {achivement_style, TrMark("Achievements"), 0.44f, 0.4f, 0.61f, 0.61f, 0.74f, 0.74f},
      {help_style, TrMark("Help"), 0.68f, 0.7f, 0.61f, 0.61f, 0.74f, 0.74f},
  };
  int pressed = -1;
  // The six captions read at one size, however long each is in the language.
  const platform::SameSizeScope same_size(gui);
  for (int i = 0; i < 6; ++i) {
    const IconButton& b = buttons[i];
    const platform::Rect rect = Place({{b.lx, b.ly, 0.125f, 0.2f}, {b.px, b.py, 0.2f, 0.13f}});
    if (gui.Button(rect, "", frame_style)) pressed = i;
    gui.Box(rect, b.icon);
    // A caption is wider than its button, centred under it: the names are long in some languages.
    gui.Label(Place({{b.lx - 0.0375f, b.caption_ly, 0.2f, 0.2f}, {b.px - 0.045f, b.caption_py, 0.29f, 0.05f}}),
              Tr(b.caption), text_style);
  }

  switch (pressed) {
    case 0:
      mMenuState = MenuState::Settings;
      gui.FocusFirstField();  // the person's name, ready to be typed
      break;
    case 1: mMenuState = MenuState::Appeareance; break;
    case 2: mMenuState = MenuState::Statistics; break;
    case 3: OpenLeaderboard(); break;
    case 4: OpenAchievements(); break;
    case 5: mMenuState = MenuState::Help; break;
    default: break;
  }
}

// The table can only be reached again from the main page.
void GameControl::MenuBack() {
  if (stats_dialog != StatsDialog::None) {
    // The file chooser is the one to close while it is open.
    if (stats_dialog != StatsDialog::Exporting) stats_dialog = StatsDialog::None;
    return;
  }
  if (rules_page_show)
    rules_page_show = false;
  else if (mMenuState != MenuState::MainMenu)
    mMenuState = MenuState::MainMenu;
  else
    LeaveMenu();
}

void GameControl::LeaveMenu() {
  stats_dialog = StatsDialog::None;
  // What was chosen on the Appearance and Settings pages reaches the table
  // only now; a rule changed there may change which cards are dimmed.
  GuiChange();
  LayOutTable();
  for (AvatarControl* face : {emotion_2, emotion_3, emotion_4})
    if (face != nullptr) face->ChangeModel();
  MoveCamera({0.0f, 0.0f, -10.0f});
  mGameState = GameState::OnGoing;
  score_sheet_show = false;
}

// The online service is told about the career only when the person asks to
// see it, so the level and the achievements are brought up to date first.
void GameControl::OpenLeaderboard() {
  LevelCalculation();
  AchivementCalculation();
  if (playGamesControl != nullptr) playGamesControl->Login(PlayGamesControl::LEADERBOARD);
}

void GameControl::OpenAchievements() {
  LevelCalculation();
  AchivementCalculation();
  if (playGamesControl != nullptr) playGamesControl->Login(PlayGamesControl::ACHIEVEMENT);
}
