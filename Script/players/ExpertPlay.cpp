// The Expert level at the table: which seats play it, the thinking started
// as a computer's turn comes and its answer picked up when the pause ends,
// and the pace that sets both the pauses and how long an Expert may think.
#include <algorithm>

#include "Script/GameControl.h"
#include "Script/players/Seats.h"

namespace {

constexpr float kFastPace = 0.25f;  // the Fast pace: each pause a quarter as long

}  // namespace

float GameControl::CallPause() const { return pace == 1 ? kCallPause * kFastPace : kCallPause; }
float GameControl::CardPause() const { return pace == 1 ? kPlayPause * kFastPace : kPlayPause; }
float GameControl::GrabPause() const { return pace == 1 ? kGrabPause * kFastPace : kGrabPause; }

void GameControl::SetPace(int value) {
  pace = value == 1 ? 1 : 0;
  expert_budget = players::BudgetAtPace(pace == 1);
}

bool GameControl::ExpertSeat(int seat) const { return opponents_level == 1 && seat >= 2 && seat <= 4; }

GameControl::ExpertTurn GameControl::TurnOf(int seat) const {
  const bool call = mPlayState == PlayState::BidOn;
  return {.seat = seat,
          .no_of_bid = no_of_bid,
          .no_of_card_played = call ? 0 : no_of_card_played,
          .no_of_play = call ? 0 : no_of_play,
          .call = call};
}

const players::ExpertAnswer* GameControl::ExpertDecision(int seat) {
  const ExpertTurn turn = TurnOf(seat);
  if (expert_turn_ != turn) {
    expert_worker_.Start(players::AskExpert(*this, seat, turn.call, expert_budget));
    expert_turn_ = turn;
    expert_answer_.reset();
  }
  if (!expert_answer_) expert_answer_ = expert_worker_.Take();
  return expert_answer_ ? &*expert_answer_ : nullptr;
}

void GameControl::ForgetExpertDecision() {
  expert_worker_.Drop();
  expert_turn_.reset();
  expert_answer_.reset();
}

void GameControl::PlayExpertCard(int seat, std::string card) {
  ForgetExpertDecision();
  // An answer always names a card of the seat's hand; anything else is the Classic choice.
  if (players::Holds(players::HandOf(*this, seat), card))
    PlayToTrick(seat, card);
  else
    PlayCard(seat);
}

std::optional<players::ExpertAnswer> GameControl::FinishThinking() {
  if (!expert_worker_.Busy()) return std::nullopt;
  expert_answer_ = expert_worker_.Wait();
  return expert_answer_;
}
