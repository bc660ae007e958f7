// Trick play: the person's tap, the rules that accept or refuse their card,
// the one way any seat's card reaches the table, the trick's winner and the
// collection of the trick.
#include <algorithm>
#include <array>
#include <cassert>

#include "Script/GameControl.h"
#include "Script/players/Seats.h"

namespace {

bool Holds(const CardList& hand, const std::string& card) {
  return std::find(hand.begin(), hand.end(), card) != hand.end();
}

bool HoldsSuit(const CardList& hand, char suit) {
  return std::any_of(hand.begin(), hand.end(), [suit](const std::string& c) { return GameControl::SuitOf(c) == suit; });
}

// The rank of a trump on the table, or 0 when the slot holds none.
int TrumpRank(const std::string& table_card) {
  return GameControl::SuitOf(table_card) == GameControl::SPADE ? GameControl::RankOf(table_card) : 0;
}

}  // namespace

void GameControl::OnCardTap(platform::GameObject& card) {
  if (mGameState != GameState::OnGoing) return;
  if (mPlayState == PlayState::GameOn && current_player == 1 && Holds(player1_cards, card.name)) {
    const std::string& played = card.name;
    const Refusal refusal = JudgePersonCard(played);
    if (refusal != Refusal::None) {
      wrong_window_type = static_cast<int>(refusal);
      mPlayState = PlayState::WrongWindow;
      Save();
      PlayAudio(wrong_clip);
      return;
    }
    PlayToTrick(1, played);
    Save();
    PlayAudio(play_clip);
  } else if (mPlayState == PlayState::Grab && OnTheTable(card.name)) {
    // The person need not wait for the pause: a tap on the trick collects it
    // (with the deal's career points in the same write as the table).
    platform::Batch collection(platform.prefs);
    GrabCards();
    Save();
    collection.Commit();
  }
}

std::string GameControl::FirstAcceptedCard() const {
  const auto accepted = std::find_if(player1_cards.begin(), player1_cards.end(),
                                     [this](const std::string& card) { return JudgePersonCard(card) == Refusal::None; });
  return accepted != player1_cards.end() ? *accepted : "";
}

Refusal DealState::JudgeCard(int seat, const std::string& card) const {
  const char led = first_card_type;
  const char suit = SuitOf(card);
  const bool following = first_player != seat;
  const CardList& hand = players::HandOf(*this, seat);

  if (following && suit != led && HoldsSuit(hand, led)) return Refusal::FollowSuit;
  if (!following && first_play_flag == 0 && suit == SPADE) return Refusal::SpadeLead;
  if (following && suit != led) {
    if (!HoldsSuit(hand, SPADE)) return Refusal::None;
    if (trump_system != 0) return Refusal::None;
    // The highest trump played since the lead: the leader's own card is a
    // trump only when spades were led, and then a hand with spades follows suit.
    int top = 0;
    for (int other = players::NextSeat(first_player); other != seat; other = players::NextSeat(other))
      top = std::max(top, TrumpRank(players::TableCardOf(*this, other)));
    if (top != 0 && over_trump_system != 0) return Refusal::None;
    const bool can_beat = std::any_of(hand.begin(), hand.end(),
                                      [&](const std::string& c) { return SuitOf(c) == SPADE && RankOf(c) > top; });
    if (!can_beat) return Refusal::None;
    if (suit != SPADE) return Refusal::MustTrump;
    if (RankOf(card) < top) return Refusal::MustOverTrump;
  }
  return Refusal::None;
}

void GameControl::PlayToTrick(int seat, const std::string& card) {
  assert(!card.empty() && "a player to move always holds a card");
  if (card.empty()) return;
  const std::string played = card;  // `card` may live in the hand it is taken from
  if (seat == 1) before_person_card_ = {shown_voids, first_card_type};
  RecordCard(seat, played);
  if (no_of_play >= 4) {
    mPlayState = PlayState::Grab;
    HighCardCheck();
  }
  LayOutTable();
}

void DealState::RecordCard(int seat, const std::string& card) {
  const bool lead = no_of_play == 0;
  ++no_of_play;
  if (lead) {
    first_card_type = SuitOf(card);
    first_play_flag = 1;
    trick_leader = seat;
  } else {
    NoteVoids(seat, card);
  }
  players::TableCardOf(*this, seat) = card;
  RemoveCard(players::HandOf(*this, seat), card);
  RemoveCard(all_card_list, card);
  current_player = players::NextSeat(seat);
}

void DealState::NoteVoids(int seat, const std::string& card) {
  const char suit = SuitOf(card);
  if (suit == first_card_type) return;
  int& voids = shown_voids[static_cast<std::size_t>(seat - 1)];
  voids |= SuitBit(first_card_type);
  // Bound to trump and nobody has trumped yet: any spade would have done.
  bool trumped = false;
  for (int other = players::NextSeat(trick_leader); other != seat; other = players::NextSeat(other))
    trumped = trumped || SuitOf(players::TableCardOf(*this, other)) == SPADE;
  if (suit != SPADE && trump_system == 0 && !trumped) voids |= SuitBit(SPADE);
}

bool GameControl::OnTheTable(const std::string& card) const {
  return !card.empty() && (card == player1_card || card == player2_card || card == player3_card || card == player4_card);
}

int DealState::TrickWinner(char led, const std::array<std::string, 4>& cards) {
  int winner = 1;
  int best = -1;
  for (int seat = 1; seat <= 4; ++seat) {
    const std::string& card = cards[static_cast<std::size_t>(seat - 1)];
    int value = SuitOf(card) == led ? RankOf(card) : 0;
    // Any trump (16..28) beats any card of the suit led (2..14).
    if (led != SPADE && SuitOf(card) == SPADE) value = RankOf(card) + 14;
    if (value > best) {
      best = value;
      winner = seat;
    }
  }
  return winner;
}

int DealState::DecideTrick() {
  const int winner = TrickWinner(first_card_type, {player1_card, player2_card, player3_card, player4_card});
  current_player = winner;
  first_player = winner;
  return winner;
}

void DealState::ClearTrick() {
  int* tricks[4] = {&player1_score, &player2_score, &player3_score, &player4_score};
  if (first_player >= 1 && first_player <= 4) ++*tricks[first_player - 1];
  no_of_play = 0;
  ++no_of_card_played;
  player1_card.clear();
  player2_card.clear();
  player3_card.clear();
  player4_card.clear();
}

void GameControl::HighCardCheck() { arrow_seat = DecideTrick(); }

void GameControl::GrabCards() {
  RememberLastTrick();
  PlayAudio(grab_clip);
  // The arrow goes out of sight with the trick, whose cards lie aside for the rest of the deal.
  arrow_seat = 0;
  ClearTrick();
  if (no_of_card_played >= 13) {
    mPlayState = PlayState::GameFinished;
    ScoreCalculation();
  } else {
    mPlayState = PlayState::GameOn;
  }
  grab_timer = GrabPause();
  LayOutTable();
}
