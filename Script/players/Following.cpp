// A computer playing the second, third or fourth card of a trick: its verdict on
// the suit led, then following suit, trumping or discarding.
#include <algorithm>
#include <string>

#include "Script/GameControl.h"
#include "Script/players/Seats.h"

using players::AvoidsOvertricks;
using players::CanRuff;
using players::CountSuit;
using players::HandOf;
using players::HoldsSideCard;
using players::NextSeat;
using players::PrevSeat;
using players::TableCardOf;
using players::TopRank;

namespace {

constexpr char kSpade = GameControl::SPADE;

bool IsSuit(const std::string& card, char suit) { return GameControl::SuitOf(card) == suit; }

// Raises `best` to a table card's rank when it is of the suit and higher.
int Beaten(int best, const std::string& card, char suit) {
  return IsSuit(card, suit) ? std::max(best, GameControl::RankOf(card)) : best;
}

// The verdict once `best`, the highest rank that can still fall to the trick, is known.
CardState Verdict(const CardList& my_cards, char suit, int best, bool trumped) {
  const int top = TopRank(my_cards, suit);
  if (suit != kSpade && trumped) return CardState::Trumpable;
  return best >= top ? CardState::Lower : CardState::Higher;
}

// The first card of the hand, front to back, that `wanted` accepts; "" if none.
template <typename Pred>
std::string FirstFromFront(const CardList& hand, Pred wanted) {
  for (const std::string& card : hand)
    if (wanted(card)) return card;
  return "";
}

template <typename Pred>
std::string FirstFromBack(const CardList& hand, Pred wanted) {
  for (auto it = hand.rbegin(); it != hand.rend(); ++it)
    if (wanted(*it)) return *it;
  return "";
}

}  // namespace

CardState DealState::SelectCardAsSecond(const CardList& my_cards, const std::string& op1_card,
                                          const CardList& op2_cards, const CardList& op3_cards,
                                          char card_type) const {
  if (CountSuit(my_cards, card_type) == 0) return CardState::None;
  const int best = std::max({RankOf(op1_card), TopRank(op2_cards, card_type), TopRank(op3_cards, card_type)});
  const bool trumped = CanRuff(op2_cards, card_type) || CanRuff(op3_cards, card_type);
  return Verdict(my_cards, card_type, best, trumped);
}

CardState DealState::SelectCardAsThird(const CardList& my_cards, const std::string& op1_card,
                                         const std::string& op2_card, const CardList& op3_cards,
                                         char card_type) const {
  if (CountSuit(my_cards, card_type) == 0) return CardState::None;
  const int best = Beaten(std::max(RankOf(op1_card), TopRank(op3_cards, card_type)), op2_card, card_type);
  const bool trumped = IsSuit(op2_card, SPADE) || CanRuff(op3_cards, card_type);
  return Verdict(my_cards, card_type, best, trumped);
}

CardState DealState::SelectCardAsFourth(const CardList& my_cards, const std::string& op1_card,
                                          const std::string& op2_card, const std::string& op3_card,
                                          char card_type) const {
  if (CountSuit(my_cards, card_type) == 0) return CardState::None;
  const int best = Beaten(Beaten(RankOf(op1_card), op2_card, card_type), op3_card, card_type);
  const bool trumped = IsSuit(op2_card, SPADE) || IsSuit(op3_card, SPADE);
  return Verdict(my_cards, card_type, best, trumped);
}

namespace {

// Void in the suit led and nothing to trump with: throw the lowest card of the
// longest side suit, diamonds before hearts before clubs on equal length.
std::string Discard(const DealState& g, const CardList& hand) {
  const int c = CountSuit(hand, GameControl::CLUB);
  const int d = CountSuit(hand, GameControl::DIAMOND);
  const int h = CountSuit(hand, GameControl::HEART);
  const char suit = d >= c && d >= h   ? GameControl::DIAMOND
                    : h >= c && h >= d ? GameControl::HEART
                                       : GameControl::CLUB;
  return g.CardMatch(hand, suit, true);
}

// No trump qualifies: a hand of spades only still has to play, so its first card goes.
std::string DiscardOrFirst(const DealState& g, const CardList& hand) {
  if (!HoldsSideCard(hand)) return hand.empty() ? "" : hand.front();
  return Discard(g, hand);
}

}  // namespace

std::string DealState::ChooseCardAsSecond(int player_no) const {
  const CardList& mine = HandOf(*this, player_no);
  const char led = first_card_type;
  const int next = NextSeat(player_no);
  switch (SelectCardAsSecond(mine, TableCardOf(*this, PrevSeat(player_no)), HandOf(*this, next),
                             HandOf(*this, NextSeat(next)), led)) {
    case CardState::Higher:
      return CardMatch(mine, led, false);
    case CardState::None: {
      const std::string trump = FirstFromFront(mine, [](const std::string& c) { return IsSuit(c, kSpade); });
      return trump.empty() ? Discard(*this, mine) : trump;
    }
    default:
      return CardMatch(mine, led, true);
  }
}

std::string DealState::ChooseCardAsThird(int player_no) const {
  const CardList& mine = HandOf(*this, player_no);
  const char led = first_card_type;
  const std::string& led_card = TableCardOf(*this, PrevSeat(PrevSeat(player_no)));
  const std::string& second = TableCardOf(*this, PrevSeat(player_no));
  const CardList& fourth = HandOf(*this, NextSeat(player_no));

  switch (SelectCardAsThird(mine, led_card, second, fourth, led)) {
    case CardState::Higher:
      return CardMatch(mine, led, false);
    case CardState::Lower: {
      // When the last player holds two cards that beat the trick so far, play one
      // above its second best, so that only its top card can take the trick; a
      // card above the queen (above the jack in trumps) is kept for later tricks.
      int t1 = 0, t2 = 0;
      for (const std::string& card : fourth) {
        if (!IsSuit(card, led)) continue;
        const int rank = RankOf(card);
        if (rank > t1) {
          t2 = t1;
          t1 = rank;
        } else if (rank > t2) {
          t2 = rank;
        }
      }
      const int w = Beaten(RankOf(led_card), second, led);
      const int cap = led == SPADE ? 11 : 12;
      if (t1 > w && t2 > w) {
        const std::string squeeze = FirstFromFront(mine, [&](const std::string& c) {
          return IsSuit(c, led) && RankOf(c) > t2 && RankOf(c) <= cap;
        });
        if (!squeeze.empty()) return squeeze;
      }
      return CardMatch(mine, led, true);
    }
    case CardState::None: {
      // Trump, over-trumping a second player who has trumped already.
      const bool second_trumped = IsSuit(second, SPADE);
      const int to_beat = second_trumped ? RankOf(second) : 0;
      const std::string trump = FirstFromFront(
          mine, [&](const std::string& c) { return IsSuit(c, kSpade) && RankOf(c) > to_beat; });
      return trump.empty() ? DiscardOrFirst(*this, mine) : trump;
    }
    default:
      return CardMatch(mine, led, true);
  }
}

std::string DealState::ChooseCardAsFourth(int player_no) const {
  const CardList& mine = HandOf(*this, player_no);
  const char led = first_card_type;
  const std::string& led_card = TableCardOf(*this, NextSeat(player_no));
  const std::string& second = TableCardOf(*this, PrevSeat(PrevSeat(player_no)));
  const std::string& third = TableCardOf(*this, PrevSeat(player_no));

  switch (SelectCardAsFourth(mine, led_card, second, third, led)) {
    case CardState::Higher: {
      // The last card of the trick sees everything: win as cheaply as possible, or,
      // when more tricks would be punished, shed the top card while it still wins.
      const int b = Beaten(Beaten(RankOf(led_card), second, led), third, led);
      const auto wins = [&](const std::string& c) { return IsSuit(c, led) && RankOf(c) > b; };
      return AvoidsOvertricks(*this) ? FirstFromBack(mine, wins) : FirstFromFront(mine, wins);
    }
    case CardState::None: {
      const int to_beat = std::max(IsSuit(second, SPADE) ? RankOf(second) : 0, IsSuit(third, SPADE) ? RankOf(third) : 0);
      const std::string trump = FirstFromFront(
          mine, [&](const std::string& c) { return IsSuit(c, kSpade) && RankOf(c) > to_beat; });
      return trump.empty() ? DiscardOrFirst(*this, mine) : trump;
    }
    default:
      return CardMatch(mine, led, true);
  }
}

std::string DealState::ChooseClassicCard(int player_no) const {
  switch (no_of_play) {
    case 0: return ChooseCardAsFirst(player_no);
    case 1: return ChooseCardAsSecond(player_no);
    case 2: return ChooseCardAsThird(player_no);
    case 3: return ChooseCardAsFourth(player_no);
    default: return "";
  }
}

void GameControl::PlayCardAsSecond(int player_no) { PlayToTrick(player_no, ChooseCardAsSecond(player_no)); }
void GameControl::PlayCardAsThird(int player_no) { PlayToTrick(player_no, ChooseCardAsThird(player_no)); }
void GameControl::PlayCardAsFourth(int player_no) { PlayToTrick(player_no, ChooseCardAsFourth(player_no)); }
