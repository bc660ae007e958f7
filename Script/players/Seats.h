// What the computer players read about the seats around the table: each seat's
// hand, table card, call and tricks by player number, the seat order, and the
// few counts over a hand that calling and card play share.
#pragma once

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

#include "Script/players/DealState.h"

namespace players {

// Play goes 1 -> 2 -> 3 -> 4 -> 1.
constexpr int NextSeat(int player_no) { return player_no % 4 + 1; }
constexpr int PrevSeat(int player_no) { return (player_no + 2) % 4 + 1; }

inline CardList& HandOf(DealState& g, int player_no) {
  assert(player_no >= 1 && player_no <= 4 && "a seat is 1 to 4");
  switch (player_no) {
    case 1: return g.player1_cards;
    case 2: return g.player2_cards;
    case 3: return g.player3_cards;
    default: return g.player4_cards;
  }
}
inline const CardList& HandOf(const DealState& g, int player_no) {
  return HandOf(const_cast<DealState&>(g), player_no);
}

inline std::string& TableCardOf(DealState& g, int player_no) {
  assert(player_no >= 1 && player_no <= 4 && "a seat is 1 to 4");
  switch (player_no) {
    case 1: return g.player1_card;
    case 2: return g.player2_card;
    case 3: return g.player3_card;
    default: return g.player4_card;
  }
}
inline const std::string& TableCardOf(const DealState& g, int player_no) {
  return TableCardOf(const_cast<DealState&>(g), player_no);
}

inline int& BidOf(DealState& g, int player_no) {
  assert(player_no >= 1 && player_no <= 4 && "a seat is 1 to 4");
  switch (player_no) {
    case 1: return g.player1_bid;
    case 2: return g.player2_bid;
    case 3: return g.player3_bid;
    default: return g.player4_bid;
  }
}
inline int BidOf(const DealState& g, int player_no) { return BidOf(const_cast<DealState&>(g), player_no); }

inline int ScoreOf(const DealState& g, int player_no) {
  switch (player_no) {
    case 1: return g.player1_score;
    case 2: return g.player2_score;
    case 3: return g.player3_score;
    default: return g.player4_score;
  }
}

// A computer that has taken its call, or one trick more, stands to be punished
// for every further trick while the low-call penalty is on: it then plays to
// lose tricks. The person's seat never plays this way.
inline bool AvoidsOvertricks(const DealState& g) {
  const int p = g.current_player;
  if (g.penalty_system != 0 || p < 2 || p > 4) return false;
  const int bid = BidOf(g, p);
  const int tricks = ScoreOf(g, p);
  return tricks == bid || tricks == bid + 1;
}

inline bool Holds(const CardList& hand, std::string_view code) {
  return std::find(hand.begin(), hand.end(), code) != hand.end();
}

inline int CountSuit(const CardList& hand, char suit) {
  int n = 0;
  for (const std::string& card : hand)
    if (DealState::SuitOf(card) == suit) ++n;
  return n;
}

// A hand that can trump the suit: none of it and at least one spade.
inline bool CanRuff(const CardList& hand, char suit) {
  return CountSuit(hand, suit) == 0 && CountSuit(hand, DealState::SPADE) > 0;
}

// The highest rank of a suit in a hand, 0 when it has none.
inline int TopRank(const CardList& hand, char suit) {
  int top = 0;
  for (const std::string& card : hand)
    if (DealState::SuitOf(card) == suit) top = std::max(top, DealState::RankOf(card));
  return top;
}

inline bool IsSideSuit(char suit) {
  return suit == DealState::CLUB || suit == DealState::DIAMOND || suit == DealState::HEART;
}

inline bool HoldsSideCard(const CardList& hand) {
  return std::any_of(hand.begin(), hand.end(), [](const std::string& c) { return IsSideSuit(DealState::SuitOf(c)); });
}

}  // namespace players
