// The last trick: the four cards of the trick collected last, shown in a row
// in the order they were played, with a label that names the winner, in an
// inset of its own clear of the trick on the table and of the person's hand
// (in landscape beside the trick, in portrait in the band between the texts
// under the trick and the hand, its chosen card raised included), while L or
// the HUD's button above the person's plate is held. It is drawn by four
// pictures of its own; the real card objects and the table's state are never
// touched, so letting go leaves the table exactly as it was.
#include <array>
#include <string>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

constexpr int kLastTrickOrder = 300;  // over the trick on the table and the arrow (200)

// The inset: its label on the screen (in landscape just over the cards, well
// apart from the right seat's plate; in portrait, on two lines left of the
// cards), and its row of cards in world units (the first card's centre, the
// step to the next) at a share of the table's card size. In landscape both
// stand right of a window in the middle of the table, such as the wrong move's.
const Placement kInsetLabel{{0.705f, 0.51f, 0.205f, 0.055f}, {0.145f, 0.79f, 0.35f, 0.05f}};
constexpr platform::Vec3 kLandscapeRow{4.6f, -1.45f, 0.0f}, kPortraitRow{0.28f, -3.78f, 0.0f};
constexpr float kLandscapeStep = 0.9f, kPortraitStep = 0.5f;
constexpr float kLandscapeShare = 0.5f, kPortraitShare = 0.85f;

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
  // A small square just above the person's plate.
  const platform::Rect r = Portrait() ? platform::Rect{0.02f * sw, 0.665f * sh, 0.045f * sh, 0.045f * sh}
                                      : platform::Rect{0.005f * sw, 0.68f * sh, 0.055f * sh, 0.055f * sh};
  last_trick_held = platform.gui.HoldButton(r, "", last_trick_style);
}

void GameControl::LastTrickSetting() {
  OnOffRow({{0.1f, 0.82f, 0.4f, 0.08f}, {0.02f, 0.782f, 0.56f, 0.06f}}, TrMark("Last Trick Button: "), last_trick_button,
           keys::LAST_TRICK_BUTTON, {{0.52f, 0.825f, 0.1f, 0.07f}, {0.6f, 0.782f, 0.15f, 0.06f}},
           {{0.64f, 0.825f, 0.1f, 0.07f}, {0.79f, 0.782f, 0.15f, 0.06f}});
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
    const int place = (seat - last_trick_leader + 4) % 4;  // in the order they were played
    const platform::Vec3 first = Portrait() ? kPortraitRow : kLandscapeRow;
    const float step = Portrait() ? kPortraitStep : kLandscapeStep;
    const platform::Vec3 size = Portrait() ? small_size : landscape_card_size;
    const float share = Portrait() ? kPortraitShare : kLandscapeShare;
    shown->active = true;
    shown->sprite = card->sprite;  // the face of the deck in use
    shown->position = {first.x + step * static_cast<float>(place), first.y, first.z};
    shown->scale = {size.x * share, size.y * share, size.z};
    shown->sorting_order = kLastTrickOrder + place;
  }
  if (!last_trick_shown) return;
  const std::array<const std::string*, 4> names = {&player1_name, &player2_name, &player3_name, &player4_name};
  const int winner = TrickWinner(SuitOf(last_trick[static_cast<std::size_t>(last_trick_leader - 1)]), last_trick);
  Font(plate_style, 0.03f * static_cast<float>(SH), 0.035f * static_cast<float>(SW));
  const std::string& winner_name = *names[static_cast<std::size_t>(winner - 1)];
  // In portrait the label stands beside the cards, on two lines.
  platform.gui.Label(Place(kInsetLabel),
                     Fill(Portrait() ? Tr("Last trick\nwon by {1}") : Tr("Last trick, won by {1}"), winner_name),
                     plate_style);
}
