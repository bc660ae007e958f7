// The rules that the fields of a table keep with one another whenever it is at
// rest: the cards (each once, every hand and the unplayed cards in deck order),
// the counts, the calls, the turn and the trick on the table. One set: the load
// asks it of a saved table before resuming it, and the tools that drive the
// game ask it of the live table after every move.
//
// The rules read the fields alone, never the store or the sprites, so that
// asking after every card costs little.
#pragma once

#include <array>
#include <span>
#include <string>

#include "Script/players/DealState.h"

class GameControl;
enum class PlayState : int;

// The fields the rules read, wherever the table is held. Seats 1..4 are at 0..3.
struct TableFacts {
  PlayState state;  // the deal's state: under an open dialog, the state it returns to
  std::array<const CardList*, 4> hands;
  const CardList* unplayed;
  std::array<const std::string*, 4> table_cards;  // "" where the seat has not played to the trick
  char led;                                       // first_card_type
  int first_bidder, current_bidder, no_of_bid;
  int first_player, current_player, trick_leader;
  int no_of_play, no_of_card_played;
  int first_play_flag, wrong_window_type, board_info_show;
  std::array<int, 4> calls, tricks, totals, side_off;
  std::array<int, 3> moods;  // players 2..4
  std::span<const int> deal_order;  // cards_sorting_order
};

// The live table's fields; it must outlive the facts.
TableFacts FactsOf(const GameControl& table);

// The first rule the fields break, in a few words, or "" when they keep them all.
std::string TableProblem(const TableFacts& facts);
