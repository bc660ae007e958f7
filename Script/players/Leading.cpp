// A computer leading a trick: when to draw trumps, which side suit to lead and
// which card of it.
#include <algorithm>
#include <array>
#include <string>

#include "Script/GameControl.h"
#include "Script/players/Seats.h"

using players::AvoidsOvertricks;
using players::CanRuff;
using players::CountSuit;
using players::HandOf;
using players::TopRank;

namespace {

// The number of `mine` ranked above `rank`.
int SpadesAbove(const CardList& mine, int rank) {
  int n = 0;
  for (const std::string& card : mine)
    if (GameControl::SuitOf(card) == GameControl::SPADE && GameControl::RankOf(card) > rank) ++n;
  return n;
}

// The side suits shortest first; when no suit is strictly shortest, hearts lead the order.
std::array<char, 3> SideSuitOrder(int c, int d, int h) {
  constexpr char C = GameControl::CLUB, D = GameControl::DIAMOND, H = GameControl::HEART;
  if (c < d && c < h) return d < h ? std::array{C, D, H} : std::array{C, H, D};
  if (d < h && d < c) return c < h ? std::array{D, C, H} : std::array{D, H, C};
  return c < d ? std::array{H, C, D} : std::array{H, D, C};
}

}  // namespace

std::string DealState::CardMatch(const CardList& my_cards, char check_char, bool up) const {
  if (AvoidsOvertricks(*this)) up = !up;
  if (up) {
    for (const std::string& card : my_cards)
      if (SuitOf(card) == check_char) return card;
  } else {
    for (auto it = my_cards.rbegin(); it != my_cards.rend(); ++it)
      if (SuitOf(*it) == check_char) return *it;
  }
  return "";
}

CardState DealState::SelectCardAsFirst(const CardList& my_cards, const CardList& op1_cards,
                                         const CardList& op2_cards, const CardList& op3_cards,
                                         char card_type) const {
  int n = 0, top = 0, next = 0;
  for (const std::string& card : my_cards) {
    if (SuitOf(card) != card_type) continue;
    ++n;
    const int rank = RankOf(card);
    if (rank > top) {
      next = top;
      top = rank;
    } else if (rank > next) {
      next = rank;
    }
  }
  const int best = TopRank(all_card_list, card_type);  // the highest card of the suit still out

  if (n == 0) return CardState::None;
  if (card_type == SPADE) return top == best ? CardState::Higher : CardState::Lower;

  // A suit that an opponent can ruff is led low, whatever the leader holds in it.
  const int ruffers = CanRuff(op1_cards, card_type) + CanRuff(op2_cards, card_type) + CanRuff(op3_cards, card_type);
  if (ruffers >= 2) return CardState::Multi_Trumpable;
  if (ruffers == 1) return CardState::Trumpable;

  if (top == best) return top == 14 && next >= 10 && next <= 12 ? CardState::Ace_Higher : CardState::Higher;
  if (top == 13 && n >= 2) return CardState::King_Lower;
  if (n < CountSuit(op1_cards, card_type) && n < CountSuit(op2_cards, card_type) &&
      n < CountSuit(op3_cards, card_type))
    return CardState::Few_Lower;
  return CardState::Lower;
}

std::string DealState::ChooseCardAsFirst(int player_no) const {
  const CardList& mine = HandOf(*this, player_no);
  // The other three hands in rising seat order.
  std::array<const CardList*, 3> others{};
  for (int seat = 1, k = 0; seat <= 4; ++seat)
    if (seat != player_no) others[k++] = &HandOf(*this, seat);
  const CardList &op1 = *others[0], &op2 = *others[1], &op3 = *others[2];

  const int S0 = CountSuit(mine, SPADE);
  const int S1 = CountSuit(op1, SPADE), S2 = CountSuit(op2, SPADE), S3 = CountSuit(op3, SPADE);
  const CardState s = SelectCardAsFirst(mine, op1, op2, op3, SPADE);

  // Drawing trumps: never on the deal's first card, and only while someone else still holds one.
  if (first_play_flag == 1 && S1 + S2 + S3 >= 1) {
    // Clearly the longest trumps: lead them, from the top when the top is the best still out.
    if (S0 > S1 + 1 && S0 > S2 + 1 && S0 > S3 + 1) return CardMatch(mine, SPADE, s != CardState::Higher);
    // At least as long, and enough top spades to beat every spade of each opponent.
    if (S0 >= S1 && S0 >= S2 && S0 >= S3 && s == CardState::Higher &&
        SpadesAbove(mine, TopRank(op1, SPADE)) >= S1 && SpadesAbove(mine, TopRank(op2, SPADE)) >= S2 &&
        SpadesAbove(mine, TopRank(op3, SPADE)) >= S3)
      return CardMatch(mine, SPADE, false);
  }

  const std::array<char, 3> order =
      SideSuitOrder(CountSuit(mine, CLUB), CountSuit(mine, DIAMOND), CountSuit(mine, HEART));
  std::array<CardState, 3> state{};
  for (int i = 0; i < 3; ++i) state[i] = SelectCardAsFirst(mine, op1, op2, op3, order[i]);

  // The verdicts sought in turn, and whether that suit is led from its top.
  struct Row {
    CardState sought;
    bool highest;
  };
  constexpr std::array<Row, 7> kRows = {{{CardState::Higher, true},
                                         {CardState::Few_Lower, false},
                                         {CardState::Multi_Trumpable, false},
                                         {CardState::Lower, false},
                                         {CardState::Trumpable, false},
                                         {CardState::Ace_Higher, true},
                                         {CardState::King_Lower, false}}};
  for (const Row& row : kRows)
    for (int i = 0; i < 3; ++i)
      if (state[i] == row.sought) return CardMatch(mine, order[i], !row.highest);

  // Nothing but spades left.
  return CardMatch(mine, SPADE, s != CardState::Higher);
}

void GameControl::PlayCardAsFirst(int player_no) { PlayToTrick(player_no, ChooseCardAsFirst(player_no)); }
