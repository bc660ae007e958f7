// Taking a card back: the person's last card, and the computers' cards played
// after it, go back into their hands while that trick still lies on the
// table; the person is to play again and the computers will answer afresh.
// Everything is worked out from the table's fields, so a game resumed after a
// crash offers exactly the take-back its saved table shows.
#include <algorithm>

#include "Script/GameControl.h"
#include "Script/players/Seats.h"

bool GameControl::CanUndo() const {
  // A collected trick is gone for good; behind a window the table waits on the person's answer.
  return mGameState == GameState::OnGoing && (mPlayState == PlayState::GameOn || mPlayState == PlayState::Grab) &&
         !player1_card.empty();
}

void GameControl::Undo() {
  if (!CanUndo()) return;
  const int mine = (1 - trick_leader + 4) % 4;  // the person's place in the trick
  for (int k = no_of_play - 1; k >= mine; --k) {
    const int seat = (trick_leader - 1 + k) % 4 + 1;
    std::string& card = players::TableCardOf(*this, seat);
    ReturnToHand(seat, card);
    card.clear();
  }
  no_of_play = mine;
  if (mine == 0) {
    first_card_type = before_person_card_.first_card_type;
    // The deal's first lead again: no spade, and no suit led yet.
    if (no_of_card_played == 0) {
      first_play_flag = 0;
      first_card_type = '0';
    }
  }
  // A full trick had named its winner to lead next; the leader leads it still.
  first_player = trick_leader;
  current_player = 1;
  // The cards taken back showed nothing: a void the computers saw in them is forgotten.
  shown_voids = before_person_card_.shown_voids;
  mPlayState = PlayState::GameOn;
  arrow_seat = 0;
  play_timer = CardPause();
  grab_timer = GrabPause();
  // An Expert's answer was to the card taken back; asked again, it thinks anew.
  ForgetExpertDecision();
  hint_card.clear();
  if (!undo_used) undo_notice_seconds = kUndoNoticeSeconds;
  undo_used = true;
  LayOutTable();
  Save();
}

void GameControl::ReturnToHand(int seat, const std::string& card) {
  // The hands and the unplayed cards keep the table's child order.
  const auto child = [this](const std::string& code) {
    return std::find(card_objects_.begin(), card_objects_.end(), CardObject(code)) - card_objects_.begin();
  };
  const auto place = child(card);
  for (CardList* list : {&players::HandOf(*this, seat), &all_card_list})
    list->insert(std::find_if(list->begin(), list->end(), [&](const std::string& c) { return child(c) > place; }),
                 card);
}

void GameControl::UndoButton() {
  if (mPlayState != PlayState::GameOn && mPlayState != PlayState::Grab && mPlayState != PlayState::WrongWindow) return;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  // Landscape: between the person's hand and the quit button; portrait: across
  // from the person's plate, above the hand.
  const platform::Rect r = Portrait() ? platform::Rect{0.7f * sw, 0.715f * sh, 0.28f * sw, 0.055f * sh}
                                      : platform::Rect{sw - 0.29f * sh, 0.905f * sh, 0.17f * sh, 0.08f * sh};
  Font(btn_style, 0.04f * sh, 0.04f * sw);
  // Shown through the whole of trick play, so that it never jumps in and out of sight.
  platform::Gui& gui = platform.gui;
  const bool can = CanUndo();
  gui.SetEnabled(can);
  if (gui.Button(r, Tr("Undo"), btn_style) && can) Undo();
  gui.SetEnabled(true);
}

void GameControl::UndoNoticeBanner() {
  if (undo_notice_seconds <= 0) return;
  platform::Gui& gui = platform.gui;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);
  const platform::Rect plate = NoticePlate();
  gui.Box(plate, window_style);
  Font(text_style, 0.032f * sh, 0.04f * sw);
  const float margin = 0.08f * plate.h;
  gui.Label({plate.x + margin, plate.y + margin, plate.w - 2 * margin, plate.h - 2 * margin},
            Tr("Card taken back. This game still scores,\nbut it earns no achievements."), text_style);
}
