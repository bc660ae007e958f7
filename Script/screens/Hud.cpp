// The heads-up display over the table: the four icon buttons (menu, new game,
// sound, quit), the four game totals, and a plate for every seat, the
// person's beside the hand, with its name, call and tricks.
#include <algorithm>
#include <array>
#include <string>

#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// Where each seat's plate lies: by its face, or beside the hand for the person.
const std::array<Placement, 4> kPlates = {{
    {{0.005f, 0.74f, 0.15f, 0.1f}, {0.02f, 0.715f, 0.3f, 0.06f}},
    {{0.855f, 0.36f, 0.13f, 0.09f}, {0.74f, 0.36f, 0.24f, 0.065f}},
    {{0.425f, 0.003f, 0.15f, 0.09f}, {0.36f, 0.12f, 0.28f, 0.065f}},
    {{0.015f, 0.36f, 0.13f, 0.09f}, {0.02f, 0.36f, 0.24f, 0.065f}},
}};

}  // namespace

std::string GameControl::PlateText(int seat) const {
  const std::array<const std::string*, 4> names = {&player1_name, &player2_name, &player3_name, &player4_name};
  const std::array<int, 4> calls = {player1_bid, player2_bid, player3_bid, player4_bid};
  const std::array<int, 4> tricks = {player1_score, player2_score, player3_score, player4_score};
  const std::size_t i = static_cast<std::size_t>(seat - 1);
  if (calls[i] == 0) return *names[i];
  // The name over the call, then over the tricks taken against it.
  if (!board_info_show) return Fill(Tr("{1}\nCall {2}"), *names[i], calls[i]);
  return Fill(Tr("{1}\n{2} / {3}"), *names[i], tricks[i], calls[i]);
}

void GameControl::Hud() {
  platform::Gui& gui = platform.gui;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  const bool portrait = Portrait();

  // The icon buttons are squares measured on the screen height, pinned to the corners.
  const float side = portrait ? 0.06f * sh : 0.1f * sh;
  const platform::Rect menu_rect = portrait ? platform::Rect{0.004f * sh, 0.004f * sh, side, side}
                                            : platform::Rect{0.005f * sh, 0.005f * sh, side, side};
  const platform::Rect new_game_rect = portrait ? platform::Rect{sw - 0.064f * sh, 0.068f * sh, side, side}
                                                : platform::Rect{sw - 0.105f * sh, 0.005f * sh, side, side};
  const platform::Rect sound_rect = portrait ? platform::Rect{0.004f * sh, 0.068f * sh, side, side}
                                             : platform::Rect{0.005f * sh, 0.895f * sh, side, side};
  const platform::Rect quit_rect = portrait ? platform::Rect{sw - 0.064f * sh, 0.004f * sh, side, side}
                                            : platform::Rect{sw - 0.105f * sh, 0.895f * sh, side, side};

  // Behind an open dialog the buttons are drawn but do nothing, so a dialog is
  // never stacked on another; the keyboard's focus goes round the dialog's alone.
  gui.SetFocusable(!IsDialog(mPlayState));
  if (gui.Button(menu_rect, "", menu_style) && !IsDialog(mPlayState)) OpenMenu();

  if (gui.Button(new_game_rect, "", new_game_style) && !IsDialog(mPlayState)) {
    playSaveState = mPlayState;
    mPlayState = PlayState::NewGame;
  }

  // Sound is a switch, not a move of the game, so it works in every state.
  if (gui.Button(sound_rect, "", sound_flag != 0 ? sound_off_style : sound_on_style)) {
    sound_flag = sound_flag != 0 ? 0 : 1;
    platform.prefs.SetInt(keys::SOUND_FLAG, sound_flag);
    ApplySoundVolume();
  }

  if (gui.Button(quit_rect, "", quit_style) && !IsDialog(mPlayState)) {
    playSaveState = mPlayState;
    mPlayState = PlayState::QuitGame;
  }
  ScoreSheetButton();
  UndoButton();
  gui.SetFocusable(true);

  // The four game totals, each a score of its own, in seat order across the top.
  Font(plate_style, 0.03f * sh, 0.032f * sw);
  const std::array<const std::string*, 4> names = {&player1_name, &player2_name, &player3_name, &player4_name};
  const std::array<int, 4> totals = {player1_total_score, player2_total_score, player3_total_score,
                                     player4_total_score};
  for (std::size_t i = 0; i < 4; ++i) {
    const float k = static_cast<float>(i);
    gui.Label(Place({{0.07f + 0.085f * k, 0.015f, 0.08f, 0.06f}, {0.135f + 0.185f * k, 0.012f, 0.175f, 0.045f}}),
              Fill(Tr("{1}: {2}"), *names[i], totals[i]), plate_style);
  }

  // Each seat's plate: the name, the call once made, the tricks against it in play.
  Font(plate_style, 0.03f * sh, 0.037f * sw);
  for (int seat = 1; seat <= 4; ++seat)
    gui.Label(Place(kPlates[static_cast<std::size_t>(seat - 1)]), PlateText(seat), plate_style);
  if (board_info_show) LastTrickButton();
}

// In landscape beside the trick, between the left seat's plate and the left
// end of the hand; in portrait across the band between the top seat's face and
// the side seats' plates.
platform::Rect GameControl::NoticePlate() const {
  return Place({{0.16f, 0.47f, 0.21f, 0.24f}, {0.03f, 0.297f, 0.94f, 0.058f}});
}

// A plate that holds up no play: the medal, the achievement's name and what it
// brings, the two texts beside the medal.
void GameControl::EarnedNoticeBanner() {
  if (earned_notice.seconds_left <= 0) return;
  platform::Gui& gui = platform.gui;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  const platform::Rect plate = NoticePlate();
  gui.Box(plate, window_style);
  const float margin = 0.08f * plate.h;
  const float side = std::min(plate.h - 2 * margin, 0.3f * plate.w);
  gui.Box({plate.x + margin, plate.y + (plate.h - side) / 2, side, side}, achive_style);
  const float text_x = plate.x + 2 * margin + side;
  const float text_w = plate.x + plate.w - margin - text_x;
  const float text_h = (plate.h - 2 * margin) / 2;
  Font(text_style, 0.04f * sh, 0.045f * sw);
  gui.Label({text_x, plate.y + margin, text_w, text_h}, Tr(PlayGamesControl::AchievementName(earned_notice.index)),
            text_style);
  Font(text_style, 0.028f * sh, 0.035f * sw);
  gui.Label({text_x, plate.y + margin + text_h, text_w, text_h}, Tr("+100 points at the end of this game"), text_style);
}

void GameControl::OpenMenu() {
  mGameState = GameState::OnMenu;
  // The menu's backdrop lies below the table.
  MoveCamera({0.0f, -12.0f, -10.0f});
  LevelCalculation();
}
