#include "tools/table_invariants.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "Script/GameControl.h"

namespace headless {

namespace {

constexpr int kHandSize = 13;

bool In(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The card's place 0..51 (suit by suit, rank by rank), or -1 for a text that is no card.
int CardIndex(const std::string& code) {
  static constexpr char kSuits[] = {GameControl::CLUB, GameControl::DIAMOND, GameControl::HEART, GameControl::SPADE};
  const int rank = GameControl::RankOf(code);
  // No leading zero: "S012" names no card.
  if (rank == 0 || code.size() != (rank >= 10 ? 3u : 2u)) return -1;
  for (int suit = 0; suit < 4; ++suit)
    if (code.front() == kSuits[suit]) return suit * 13 + rank - 2;
  return -1;
}

std::string RangeProblem(const GameControl& t) {
  if (!In(static_cast<int>(t.mGameState), 0, 2)) return "game state out of range";
  if (!In(static_cast<int>(t.mPlayState), 0, 10)) return "play state out of range";
  if (!In(static_cast<int>(t.playSaveState), 0, 7)) return "state under a dialog out of range";
  if (!In(static_cast<int>(t.mMenuState), 0, 4)) return "menu page out of range";
  for (int seat : {t.first_bidder, t.current_bidder, t.first_player, t.current_player})
    if (!In(seat, 1, 4)) return "player number out of range";
  if (!In(t.no_of_play, 0, 4)) return "no_of_play is " + std::to_string(t.no_of_play);
  if (!In(t.no_of_card_played, 0, kHandSize)) return "no_of_card_played is " + std::to_string(t.no_of_card_played);
  if (!In(t.no_of_bid, 0, 4)) return "no_of_bid is " + std::to_string(t.no_of_bid);
  return "";
}

// Every card once at most, in a hand or on the table, and the unplayed list
// exactly the cards of the hands.
std::string CardProblem(const GameControl& t, const std::array<const CardList*, 4>& hands,
                        const std::array<const std::string*, 4>& table) {
  std::bitset<52> held, seen;
  for (const CardList* hand : hands) {
    for (const std::string& card : *hand) {
      const int i = CardIndex(card);
      if (i < 0) return "a hand holds \"" + card + "\", which is no card";
      if (held.test(static_cast<std::size_t>(i))) return card + " is held twice";
      held.set(static_cast<std::size_t>(i));
    }
  }
  for (const std::string* card : table) {
    if (card->empty()) continue;
    const int i = CardIndex(*card);
    if (i < 0) return "the table holds \"" + *card + "\", which is no card";
    if (held.test(static_cast<std::size_t>(i))) return *card + " is both held and on the table";
  }
  for (const std::string& card : t.all_card_list) {
    const int i = CardIndex(card);
    if (i < 0 || !held.test(static_cast<std::size_t>(i))) return "all_card_list names " + card + ", which no hand holds";
    if (seen.test(static_cast<std::size_t>(i))) return "all_card_list names " + card + " twice";
    seen.set(static_cast<std::size_t>(i));
  }
  if (seen != held) return "all_card_list leaves out a card of the hands";
  return "";
}

// How many cards each hand holds in the deal's current state (the state under a dialog).
std::string HandSizeProblem(const GameControl& t, PlayState state, const std::array<const CardList*, 4>& hands,
                            const std::array<const std::string*, 4>& table) {
  for (std::size_t p = 0; p < 4; ++p) {
    int expected = 0;
    switch (state) {
      case PlayState::NewDeal: expected = 0; break;
      case PlayState::BidOn:
      case PlayState::InfoWindow:
      case PlayState::Abandoned: expected = kHandSize; break;
      default: expected = kHandSize - t.no_of_card_played - (table[p]->empty() ? 0 : 1); break;
    }
    if (static_cast<int>(hands[p]->size()) != expected)
      return "player " + std::to_string(p + 1) + " holds " + std::to_string(hands[p]->size()) + " cards, not " +
             std::to_string(expected);
  }
  return "";
}

}  // namespace

std::string TableInvariantProblem(const GameControl& t) {
  if (std::string problem = RangeProblem(t); !problem.empty()) return problem;
  const std::array<const CardList*, 4> hands = {&t.player1_cards, &t.player2_cards, &t.player3_cards,
                                                &t.player4_cards};
  const std::array<const std::string*, 4> table = {&t.player1_card, &t.player2_card, &t.player3_card,
                                                   &t.player4_card};
  if (std::string problem = CardProblem(t, hands, table); !problem.empty()) return problem;

  const int on_table = static_cast<int>(std::count_if(table.begin(), table.end(), [](auto c) { return !c->empty(); }));
  if (on_table != t.no_of_play)
    return "no_of_play is " + std::to_string(t.no_of_play) + " with " + std::to_string(on_table) + " cards on the table";

  // The game-over pages follow a table already cleared for the next game.
  if (t.mGameState == GameState::GameOver) return "";
  const PlayState state = IsDialog(t.mPlayState) ? t.playSaveState : t.mPlayState;
  if (std::string problem = HandSizeProblem(t, state, hands, table); !problem.empty()) return problem;

  const bool trick_play = state == PlayState::GameOn || state == PlayState::WrongWindow;
  if (trick_play && t.no_of_play < 4 && t.current_player != (t.first_player - 1 + t.no_of_play) % 4 + 1)
    return "player " + std::to_string(t.current_player) + " is to play, " + std::to_string(t.no_of_play) +
           " cards after player " + std::to_string(t.first_player) + " led";
  return "";
}

}  // namespace headless
