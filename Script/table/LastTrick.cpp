// The last trick: the four cards of the trick collected last, shown at their
// seats' table spots while L or the HUD's button beside the tricks is held.
// It is drawn by four pictures of its own over everything else; the real card
// objects and the table's state are never touched, so letting go leaves the
// table exactly as it was.
#include <string>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

constexpr int kLastTrickOrder = 300;  // over the trick on the table and the arrow (200)

// While a deal is played or its results are shown there is a last trick to look back at.
bool TrickToShow(const GameControl& t) {
  if (t.mGameState != GameState::OnGoing || t.last_trick_leader == 0) return false;
  switch (t.mPlayState) {
    case PlayState::GameOn:
    case PlayState::Grab:
    case PlayState::WrongWindow:
    case PlayState::GameFinished: return true;
    default: return false;
  }
}

}  // namespace

void GameControl::RememberLastTrick() {
  last_trick = {player1_card, player2_card, player3_card, player4_card};
  last_trick_leader = trick_leader;
}

void GameControl::LastTrickButton() {
  last_trick_held = false;
  if (last_trick_leader == 0 || last_trick_button == 1) return;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  // A small square just right of the tricks label (landscape), just left of it (portrait).
  const platform::Rect r = Portrait() ? platform::Rect{0.745f * sw - 0.045f * sh, 0.255f * sh, 0.04f * sh, 0.04f * sh}
                                      : platform::Rect{0.83f * sw, 0.485f * sh, 0.05f * sh, 0.05f * sh};
  last_trick_held = platform.gui.HoldButton(r, "", last_trick_style);
}

void GameControl::LastTrickSetting() {
  platform::Gui& gui = platform.gui;
  gui.Label(Place({{0.25f, 0.84f, 0.25f, 0.09f}, {0.1f, 0.8f, 0.4f, 0.1f}}), "Last Trick Button: ", text_style);
  struct Choice {
    const char* caption;
    int value;
    platform::Rect rect;
  };
  const Choice choices[] = {{"On", 0, Place({{0.5f, 0.84f, 0.1f, 0.09f}, {0.52f, 0.82f, 0.15f, 0.06f}})},
                            {"Off", 1, Place({{0.62f, 0.84f, 0.1f, 0.09f}, {0.7f, 0.82f, 0.15f, 0.06f}})}};
  // The current choice is disabled, as on the Settings page.
  for (const Choice& c : choices) {
    gui.SetEnabled(last_trick_button != c.value);
    if (gui.Button(c.rect, "", frame_style)) {
      platform.prefs.SetInt(keys::LAST_TRICK_BUTTON, c.value);
      last_trick_button = c.value;
    }
    gui.Label(c.rect, c.caption, text_style);
  }
  gui.SetEnabled(true);
}

void GameControl::PlaceLastTrick() {
  if (no_of_card_played == 0) {  // a new deal has no trick behind it yet
    last_trick = {};
    last_trick_leader = 0;
  }
  last_trick_shown = (platform.engine.KeyHeld(platform::Key::L) || last_trick_held) && TrickToShow(*this);
  last_trick_held = false;  // asked again by the HUD in every pass
  for (int seat = 1; seat <= 4; ++seat) {
    platform::GameObject* shown = comfort_pictures.trick[static_cast<std::size_t>(seat - 1)];
    if (shown == nullptr) continue;
    const platform::GameObject* card =
        last_trick_shown ? CardObject(last_trick[static_cast<std::size_t>(seat - 1)]) : nullptr;
    if (card == nullptr) {
      // At rest again, as the scene made it: letting go leaves no trace.
      shown->active = false;
      shown->sprite = {};
      shown->position = {};
      shown->scale = {1, 1, 1};
      shown->sorting_order = 0;
      continue;
    }
    shown->active = true;
    shown->sprite = card->sprite;  // the face of the deck in use
    shown->position = TableSpot(seat);
    shown->scale = Portrait() ? small_size : landscape_card_size;
    // Overlapping in the order they were played, as the trick lay.
    shown->sorting_order = kLastTrickOrder + (seat - last_trick_leader + 4) % 4;
  }
}
