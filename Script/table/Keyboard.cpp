// Playing from the keyboard. Left and Right choose a card of the person's hand
// and Enter or Space plays it, as a tap on it would (a refused card is
// explained by the same window); in the call window the arrows choose a call
// and Enter makes it, or 2 to 9 make those calls at once; Enter presses the
// button of a window that has only one. Nothing is shown before a key is
// pressed, and nothing of it is saved.
#include <algorithm>
#include <string>
#include <utility>

#include "Script/GameControl.h"
#include "Script/screens/FocusKeys.h"

namespace {

using platform::Key;

constexpr int kCallButtons = 12;  // the calls 2..13
constexpr int kCallColumns = 4;
constexpr float kSecondDigitSeconds = 1.0f;  // after a "1", for the second digit of 10..13

// States between deals and of calling: a keyboard card chosen in the last deal is forgotten.
bool BetweenHands(PlayState s) {
  return s == PlayState::NewDeal || s == PlayState::BidOn || s == PlayState::InfoWindow ||
         s == PlayState::Abandoned || s == PlayState::GameFinished;
}

// Over every card of the hand (0..12), so that a ring shows whole, and under the trick.
constexpr int kRingOrder = 50;

// A ring drawn on a card, at the card's place and size; hidden when there is no card to ring.
void PlaceRing(GameControl& t, platform::GameObject* ring, const std::string& card) {
  if (ring == nullptr) return;
  const platform::GameObject* target = card.empty() ? nullptr : t.CardObject(card);
  ring->active = target != nullptr;
  if (target == nullptr) return;
  ring->position = target->WorldPosition();
  ring->scale = target->WorldScale();
  ring->sorting_order = kRingOrder;
}

}  // namespace

void GameControl::ComfortKeys() {
  platform::Engine& engine = platform.engine;
  const int n = static_cast<int>(player1_cards.size());
  if (n == 0 || mPlayState != PlayState::GameOn || current_player != 1) {
    hint_waiting = false;
    return;
  }
  if (hint_waiting) ShowHint();

  // The hand is fanned from its last card on the left to its first on the right.
  const bool left = engine.TakeKey(Key::Left);
  const bool right = engine.TakeKey(Key::Right);
  if (left || right) {
    if (hand_highlight < 0)
      hand_highlight = left ? 0 : n - 1;  // the first press enters the hand from that side
    else
      hand_highlight = std::clamp(hand_highlight + (left ? 1 : 0) - (right ? 1 : 0), 0, n - 1);
  }
  if (engine.TakeKey(Key::H)) ShowHint();
  if (hand_highlight >= 0 && (EnterPressed() || engine.TakeKey(Key::Space))) PlayHighlightedCard();
}

bool GameControl::EnterPressed() {
  if (std::exchange(demo_enter, false)) return true;
  return platform.engine.TakeKey(Key::Enter);
}

int GameControl::CallKeys() {
  platform::Engine& engine = platform.engine;
  // A "1" alone calls nothing; with a "0" to "3" within a second it makes 10 to 13.
  if (call_one_timer > 0) {
    call_one_timer = std::max(0.0f, call_one_timer - engine.DeltaTime());
    for (int n = 0; n <= 3; ++n)
      if (engine.TakeKey(platform::DigitKey(n))) {
        call_one_timer = 0;
        return 10 + n;
      }
  }
  if (engine.TakeKey(Key::Digit1)) call_one_timer = kSecondDigitSeconds;
  for (int n = 2; n <= 9; ++n)
    if (engine.TakeKey(platform::DigitKey(n))) {
      call_one_timer = 0;
      return n;
    }

  const bool left = engine.TakeKey(Key::Left), right = engine.TakeKey(Key::Right);
  const bool up = engine.TakeKey(Key::Up), down = engine.TakeKey(Key::Down);
  if (left || right || up || down) {
    if (call_highlight < 0) {
      call_highlight = 0;  // the first press shows the ring, on "2"
    } else {
      const int along = std::clamp(call_highlight + (right ? 1 : 0) - (left ? 1 : 0), 0, kCallButtons - 1);
      // Up and down stay in the column, and stop at its ends.
      const int across = along + kCallColumns * ((down ? 1 : 0) - (up ? 1 : 0));
      call_highlight = across >= 0 && across < kCallButtons ? across : along;
    }
  }
  if (call_highlight >= 0 && EnterPressed()) return call_highlight + 2;
  return 0;
}

void GameControl::ScreenKeys() {
  platform::Engine& engine = platform.engine;
  const bool table = mGameState == GameState::OnGoing;
  // The hand and the call window keep the arrows for themselves.
  const bool calling = table && mPlayState == PlayState::BidOn && current_bidder == 1;
  FocusKeys(engine, platform.gui, !calling && !(table && PersonsTurn()));

  const bool ctrl = engine.KeyHeld(Key::Ctrl);
  if (table && !IsDialog(mPlayState)) {
    if (ctrl && engine.TakeKey(Key::N)) {
      playSaveState = mPlayState;
      mPlayState = PlayState::NewGame;
    } else if (ctrl && engine.TakeKey(Key::Z)) {
      Undo();
    } else if (engine.TakeKey(Key::F10) || engine.TakeKey(Key::M)) {
      OpenMenu();
    } else if (engine.TakeKey(Key::S)) {
      OpenScoreSheet();
    }
  } else if (mGameState == GameState::OnMenu && (engine.TakeKey(Key::F10) || engine.TakeKey(Key::M) ||
                                                  (score_sheet_show && engine.TakeKey(Key::S)))) {
    LeaveMenu();
  }
}

void FocusKeys(platform::Engine& engine, platform::Gui& gui, bool arrows) {
  if (engine.TakeKey(Key::Tab)) gui.MoveFocus(engine.KeyHeld(Key::Shift) ? -1 : 1);
  if (arrows) {
    if (engine.TakeKey(Key::Left) || engine.TakeKey(Key::Up)) gui.MoveFocus(-1);
    if (engine.TakeKey(Key::Right) || engine.TakeKey(Key::Down)) gui.MoveFocus(1);
  }
  if (gui.HasFocus() && (engine.KeyDown(Key::Enter) || engine.KeyDown(Key::Space))) {
    engine.TakeKey(Key::Enter);
    engine.TakeKey(Key::Space);
    gui.PressFocus();
  }
}

void GameControl::PlayHighlightedCard() {
  if (hand_highlight < 0 || hand_highlight >= static_cast<int>(player1_cards.size())) return;
  if (platform::GameObject* card = CardObject(player1_cards[static_cast<std::size_t>(hand_highlight)]))
    platform.engine.TapObject(*card);
}

// The person's turn, the refusal of a card included, is the only time the
// keyboard's card means anything, so the only time it is shown.
std::string GameControl::KeyboardCard() const {
  const bool shown = mGameState == GameState::OnGoing && PersonsTurn();
  if (!shown || hand_highlight < 0 || hand_highlight >= static_cast<int>(player1_cards.size())) return "";
  return player1_cards[static_cast<std::size_t>(hand_highlight)];
}

void GameControl::PlaceComforts() {
  if (!comfort_pictures.found) {
    platform::Engine& engine = platform.engine;
    comfort_pictures.hint = engine.Find("hint_highlight");
    comfort_pictures.chosen = engine.Find("card_highlight");
    for (int seat = 1; seat <= 4; ++seat)
      comfort_pictures.trick[static_cast<std::size_t>(seat - 1)] = engine.Find("last_trick_" + std::to_string(seat));
    comfort_pictures.found = true;
  }
  const int n = static_cast<int>(player1_cards.size());
  if (BetweenHands(mPlayState)) hand_highlight = -1;
  hand_highlight = std::min(hand_highlight, n - 1);  // the hand closes up as it is played
  // A hint holds for the person's turn it was asked in.
  if (!PersonsTurn() || std::find(player1_cards.begin(), player1_cards.end(), hint_card) == player1_cards.end())
    hint_card.clear();
  if (mPlayState != PlayState::BidOn || current_bidder != 1) call_highlight = -1;

  // A key, a window's button or the menu may have changed the choice or the turn.
  if (HandMarksNow() != laid_out_marks_) LayOutTable();
  const bool shown = mGameState == GameState::OnGoing && PersonsTurn();
  static const std::string kNone;
  PlaceRing(*this, comfort_pictures.hint, shown ? hint_card : kNone);
  PlaceRing(*this, comfort_pictures.chosen, KeyboardCard());
  PlaceLastTrick();
  demo_enter = false;  // a press nobody took this frame is not kept for a later one
}
