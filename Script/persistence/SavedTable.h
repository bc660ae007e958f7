// The saved game as plain data: what the store holds under the keys of the
// table snapshot, read without touching the table, and the test of whether
// it describes a table the game could have left behind.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/prefs.h"

// The format of the snapshot this game writes and reads. A store without the
// format key holds a snapshot of format 1, written before the key existed.
inline constexpr int kSavedGameFormat = 1;

struct SavedTable {
  int format = kSavedGameFormat;
  std::array<int, 52> cards_sorting_order{};
  std::array<std::vector<std::string>, 4> hands;  // players 1..4
  std::vector<std::string> all_card_list;
  int play_state = 0;
  int current_bidder = 0, first_bidder = 0, current_player = 0, first_player = 0;
  int no_of_play = 0, no_of_card_played = 0, no_of_bid = 0;
  int first_play_flag = 0, wrong_window_type = 0;
  std::array<int, 4> bid{}, score{}, total_score{};
  std::array<std::string, 4> finish_state;
  std::string abandoned_text;
  std::string first_card_type;
  std::array<std::string, 4> table_card;  // "" where the seat has not played to the trick
  std::array<int, 4> table_card_order{};  // read only for a seat with a table card
  int board_info_show = 0;
  std::array<int, 3> smile{};  // players 2..4
  std::array<int, 4> side_off{};
  int opponents_level = 0;  // absent in saves older than the Expert level: Classic
  int undo_used = 0;        // 1 when a card was taken back in this game; absent in older saves: 0
  bool complete = true;  // every key the save writes was there, with a value of its type
};

// Reads the snapshot; a list whose size key is out of range is not read further (and marks it incomplete).
SavedTable ReadSavedTable(platform::Prefs& prefs);

// The seat that led the trick on the table: first_player until the fourth card
// names the winner, then the seat whose card went down first (first_player
// when no stored order says which).
int SavedTrickLeader(const SavedTable& saved);

// Why the snapshot cannot be resumed, in a few words, or "" when it can: it is
// of this format, every key it needs is there with a value of its type, its
// fields keep the table's rules (TableProblem) and the draw orders of the
// trick's cards name its leader. `card_names` are the table's card objects in
// child order, which must be the deck in its order (DealState::DeckPlace).
std::string SavedTableProblem(const SavedTable& saved, const std::vector<std::string>& card_names);
