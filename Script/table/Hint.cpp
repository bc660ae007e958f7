// The hint: the card that the computer players would play in the person's
// place, at the level they play in this deal. The person's seat is looked at
// as a computer's would be, the seats around it taken in the same turn order;
// the card is only shown, never played. An Expert thinks it over on its
// worker, and the ring appears when it has.
#include <algorithm>
#include <string>

#include "Script/GameControl.h"

std::string GameControl::HintCard() const {
  if (player1_cards.empty()) return "";
  const std::string card = ChooseClassicCard(1);
  const bool in_hand = std::find(player1_cards.begin(), player1_cards.end(), card) != player1_cards.end();
  if (in_hand && JudgePersonCard(card) == Refusal::None) return card;
  // The computers never read the rule options, so with options of the
  // person's own they may choose a card the rules refuse the person: a hint
  // must never lead into the wrong-move window.
  return FirstAcceptedCard();
}

void GameControl::ShowHint() {
  hint_waiting = false;
  if (opponents_level == 1) {
    const players::ExpertAnswer* answer = ExpertDecision(1);
    if (answer == nullptr) {
      hint_card.clear();
      hand_highlight = -1;
      hint_waiting = true;
      return;
    }
    hint_card = answer->card;
  } else {
    hint_card = HintCard();
  }
  // Chosen for the keyboard too, so that Enter plays what was suggested.
  const auto at = std::find(player1_cards.begin(), player1_cards.end(), hint_card);
  if (at != player1_cards.end()) hand_highlight = static_cast<int>(at - player1_cards.begin());
}
