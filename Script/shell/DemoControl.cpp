#include "Script/shell/DemoControl.h"

#include "Script/GameControl.h"
#include "Script/Scenes.h"

namespace {

constexpr float kWindowPause = 1.0f;  // long enough to read a window before its button is pressed

GameControl* TableOf(platform::Engine& engine) {
  platform::GameObject* card = engine.Find("Card");
  return card != nullptr ? card->GetComponent<GameControl>() : nullptr;
}

}  // namespace

// A call takes as long as a computer thinks over its own, a card as long as between the computers' cards.
float DemoControl::PauseBefore(Move move) {
  switch (move) {
    case Move::Call: return GameControl::kCallPause;
    case Move::Card: return GameControl::kPlayPause;
    default: return kWindowPause;
  }
}

DemoControl::Move DemoControl::Awaited(const GameControl* t) const {
  if (platform.engine.scene_load_pending()) return Move::None;
  if (t == nullptr) return platform.engine.scene_index() == kHomeScene ? Move::Play : Move::None;
  if (t->mGameState == GameState::GameOver) return Move::Press;  // the page's next button
  if (t->mGameState != GameState::OnGoing) return Move::None;
  switch (t->mPlayState) {
    case PlayState::SaveGame: return Move::Resume;
    case PlayState::NewDeal:
    case PlayState::InfoWindow:
    case PlayState::WrongWindow:
    case PlayState::Abandoned:
    case PlayState::GameFinished: return Move::Press;
    case PlayState::BidOn: return t->current_bidder == 1 && t->no_of_bid < 4 ? Move::Call : Move::None;
    case PlayState::GameOn: return t->current_player == 1 ? Move::Card : Move::None;
    default: return Move::None;  // the trick is collected by its own pause; a dialog is the person's
  }
}

void DemoControl::Update() {
  GameControl* t = TableOf(platform.engine);
  const Move move = Awaited(t);
  const Moment now = t == nullptr
                         ? Moment{static_cast<int>(move), platform.engine.scene_index(), 0, 0, 0, 0, 0}
                         : Moment{static_cast<int>(move), static_cast<int>(t->mGameState), static_cast<int>(t->mPlayState),
                                  t->current_bidder, t->current_player, t->no_of_card_played,
                                  (t->level_changed_flag ? 1 : 0) + (t->got_achivement_flag ? 2 : 0)};
  if (move == Move::None) {
    moment_ = now;
    return;
  }
  if (now != moment_) {
    moment_ = now;
    countdown_ = PauseBefore(move);
    if (t != nullptr) Prepare(*t, move);
    return;
  }
  countdown_ -= platform.engine.DeltaTime();
  if (countdown_ > 0) return;
  // Should the move change nothing, it is made again after another pause.
  countdown_ = PauseBefore(move);
  Make(t, move);
}

void DemoControl::Prepare(GameControl& t, Move move) {
  // The call to be made and the card to be played are ringed while the demo "thinks".
  if (move == Move::Call) t.call_highlight = t.CallByCard(1) - 2;
  if (move == Move::Card) t.ShowHint();
}

void DemoControl::Make(GameControl* t, Move move) {
  switch (move) {
    case Move::Play: platform.engine.LoadScene(kTableScene); break;  // the home screen's "PLAY"
    case Move::Resume: t->Load(); break;                             // "Yes" to the saved game
    case Move::Press: t->demo_enter = true; break;                   // the window's one button, in this GUI pass
    case Move::Call:
      t->call_highlight = t->CallByCard(1) - 2;
      t->demo_enter = true;
      break;
    case Move::Card:
      t->ShowHint();
      t->PlayHighlightedCard();
      break;
    case Move::None: break;
  }
}
