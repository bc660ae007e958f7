// The heads-up display over the table: the four icon buttons (menu, new game,
// sound, quit), the game totals, the opponents' names at their seats and,
// once the calls are confirmed, the tricks taken against the calls.
#include <string>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// "name1: total1" and "name2: total2", with `between` between them.
std::string Totals(const std::string& name1, int total1, const char* between, const std::string& name2, int total2) {
  return name1 + ": " + std::to_string(total1) + between + name2 + ": " + std::to_string(total2);
}

std::string TrickLine(const std::string& name, int tricks, int call) {
  return name + ": " + std::to_string(tricks) + " / " + std::to_string(call);
}

// Two seats' tricks against their calls, on two lines.
std::string Tricks(const std::string& name1, int tricks1, int call1, const std::string& name2, int tricks2, int call2) {
  return TrickLine(name1, tricks1, call1) + "\n" + TrickLine(name2, tricks2, call2);
}

}  // namespace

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
  // never stacked on another.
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

  // Totals: in landscape the right label holds seats 1 and 2 on one line; in
  // portrait the left label holds seats 3 and 4 on two lines.
  Font(text_style, 0.03f * sh, 0.035f * sw);
  const char* between = portrait ? "\n" : ", ";
  const std::string seats_12 = Totals(player1_name, player1_total_score, between, player2_name, player2_total_score);
  const std::string seats_34 = Totals(player3_name, player3_total_score, between, player4_name, player4_total_score);
  const std::string& totals_a = portrait ? seats_34 : seats_12;
  const std::string& totals_b = portrait ? seats_12 : seats_34;
  gui.Label(Place({{0.6f, 0.02f, 0.3f, 0.05f}, {0.11f, 0.015f, 0.3f, 0.05f}}), totals_a, text_style);
  gui.Label(Place({{0.1f, 0.02f, 0.3f, 0.05f}, {0.59f, 0.015f, 0.3f, 0.05f}}), totals_b, text_style);

  // The person's own name appears only in the totals; the opponents' sit by their faces.
  Font(text_style_black, 0.035f * sh, 0.05f * sw);
  gui.Label(Place({{0.035f, 0.365f, 0.085f, 0.07f}, {0.06f, 0.382f, 0.1f, 0.07f}}), player4_name, text_style_black);
  gui.Label(Place({{0.88f, 0.365f, 0.085f, 0.07f}, {0.84f, 0.382f, 0.1f, 0.07f}}), player2_name, text_style_black);
  gui.Label(Place({{0.458f, 0.003f, 0.085f, 0.07f}, {0.45f, 0.102f, 0.1f, 0.07f}}), player3_name, text_style_black);

  if (!board_info_show) return;
  Font(text_style, 0.03f * sh, 0.037f * sw);
  gui.Label(Place({{0.725f, 0.46f, 0.1f, 0.1f}, {0.75f, 0.23f, 0.25f, 0.1f}}),
            Tricks(player1_name, player1_score, player1_bid, player2_name, player2_score, player2_bid),
            text_style);
  gui.Label(Place({{0.175f, 0.46f, 0.1f, 0.1f}, {0.0f, 0.23f, 0.25f, 0.1f}}),
            Tricks(player3_name, player3_score, player3_bid, player4_name, player4_score, player4_bid),
            text_style);
  LastTrickButton();
}

void GameControl::OpenMenu() {
  mGameState = GameState::OnMenu;
  // The menu's backdrop lies below the table.
  MoveCamera({0.0f, -12.0f, -10.0f});
  LevelCalculation();
}
