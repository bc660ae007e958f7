// The saved game: the whole table written after every move as one batch, so
// that a save cut short leaves the previous snapshot whole; and its discard.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/persistence/SnapshotKeys.h"
#include "Script/table/TableSpots.h"

namespace {

std::size_t Slot(int player_no) { return static_cast<std::size_t>(player_no - 1); }


// Writes the table in the order of the save, keeping `was` as what it wrote.
// When the store is known to hold `was` already, a value equal to it is left
// alone: a move changes a few dozen of the two hundred keys, and asking the
// store about each of the rest cost more than the rest of the move.
class SnapshotWriter {
 public:
  SnapshotWriter(platform::Prefs& prefs, bool known) : prefs_(prefs), known_(known) {}

  void Int(std::string_view key, int now, int& was, bool was_written = true) {
    if (known_ && was_written && now == was) return;
    prefs_.SetInt(key, now);
    was = now;
  }
  void Text(std::string_view key, std::string_view now, std::string& was) {
    if (known_ && now == was) return;
    prefs_.SetString(key, now);
    was.assign(now);
  }
  void Letter(std::string_view key, char now, std::string& was) {
    if (known_ && was.size() == 1 && was[0] == now) return;
    prefs_.SetString(key, std::string_view(&now, 1));
    was.assign(1, now);
  }
  // A list: its size, then one text per entry (the keys past its end are left
  // as they are). An entry past the end of the list last written may hold
  // anything in the store, so it is always written.
  void List(std::string_view size_key, keys::KeyList& entry_keys, const CardList& now, CardList& was) {
    int size = static_cast<int>(was.size());
    Int(size_key, static_cast<int>(now.size()), size);
    const std::size_t kept = known_ ? std::min(now.size(), was.size()) : 0;
    was.resize(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (i < kept && now[i] == was[i]) continue;
      prefs_.SetString(entry_keys[static_cast<int>(i)], now[i]);
      was[i] = now[i];
    }
  }

 private:
  platform::Prefs& prefs_;
  const bool known_;
};

}  // namespace

void GameControl::Save() {
  platform::Prefs& prefs = platform.prefs;
  platform::Batch batch(prefs);
  save_game_flag = 1;

  // The store still holds the last save when nothing has changed in it since.
  const std::uint64_t revision = prefs.revision();
  const bool known = revision != 0 && revision == saved_revision_;
  SnapshotWriter w(prefs, known);
  SavedTable& was = last_saved_;
  int flag_saved = 1;  // every save writes the flag as 1
  w.Int(keys::SAVE_GAME_FLAG, 1, flag_saved);
  w.Int(keys::SAVED_GAME_FORMAT, kSavedGameFormat, was.format);
  // Before the first deal the order is shorter than the deck: the rest is written as 0.
  keys::KeyList& order_keys = keys::CardsSortingOrderKeys();
  for (std::size_t i = 0; i < was.cards_sorting_order.size(); ++i) {
    const int order = i < cards_sorting_order.size() ? cards_sorting_order[i] : 0;
    w.Int(order_keys[static_cast<int>(i)], order, was.cards_sorting_order[i]);
  }
  const std::array<const CardList*, 4> hands = {&player1_cards, &player2_cards, &player3_cards, &player4_cards};
  for (int p = 1; p <= 4; ++p) w.List(keys::PLAYER_CARDS_SIZE[p], keys::PlayerCardsKeys(p), *hands[Slot(p)], was.hands[Slot(p)]);
  w.List(keys::ALL_CARD_LIST_SIZE, keys::AllCardListKeys(), all_card_list, was.all_card_list);

  // A dialog is never resumed: the state under it is.
  w.Int(keys::CUR_PLAYSTATE, static_cast<int>(IsDialog(mPlayState) ? playSaveState : mPlayState), was.play_state);
  w.Int(keys::CURRENT_BIDDER, current_bidder, was.current_bidder);
  w.Int(keys::FIRST_BIDDER, first_bidder, was.first_bidder);
  w.Int(keys::CURRENT_PLAYER, current_player, was.current_player);
  w.Int(keys::FIRST_PLAYER, first_player, was.first_player);
  w.Int(keys::NO_OF_PLAY, no_of_play, was.no_of_play);
  w.Int(keys::NO_OF_CARD_PLAYED, no_of_card_played, was.no_of_card_played);
  w.Int(keys::NO_OF_BID, no_of_bid, was.no_of_bid);
  w.Int(keys::FIRST_PLAY_FLAG, first_play_flag, was.first_play_flag);
  w.Int(keys::WRONG_WINDOW_TYPE, wrong_window_type, was.wrong_window_type);

  const std::array<int, 4> bids = {player1_bid, player2_bid, player3_bid, player4_bid};
  const std::array<int, 4> tricks = {player1_score, player2_score, player3_score, player4_score};
  const std::array<int, 4> totals = {player1_total_score, player2_total_score, player3_total_score,
                                     player4_total_score};
  const std::array<const std::string*, 4> results = {&player1_finish_state, &player2_finish_state,
                                                     &player3_finish_state, &player4_finish_state};
  for (int p = 1; p <= 4; ++p) w.Int(keys::PLAYER_BID[p], bids[Slot(p)], was.bid[Slot(p)]);
  for (int p = 1; p <= 4; ++p) w.Int(keys::PLAYER_SCORE[p], tricks[Slot(p)], was.score[Slot(p)]);
  for (int p = 1; p <= 4; ++p) w.Int(keys::PLAYER_TOTAL_SCORE[p], totals[Slot(p)], was.total_score[Slot(p)]);
  for (int p = 1; p <= 4; ++p) w.Text(keys::PLAYER_FINISH_STATE[p], *results[Slot(p)], was.finish_state[Slot(p)]);
  w.Text(keys::ABANDONED_TEXT, abandoned_text, was.abandoned_text);
  w.Letter(keys::FIRST_CARD_TYPE, first_card_type, was.first_card_type);

  const std::array<const std::string*, 4> table = {&player1_card, &player2_card, &player3_card, &player4_card};
  std::array<bool, 4> order_written{};  // the last save wrote the seat's order: it had a card down
  for (std::size_t p = 0; p < 4; ++p) order_written[p] = !was.table_card[p].empty();
  for (int p = 1; p <= 4; ++p) w.Text(keys::PLAYER_CARD[p], *table[Slot(p)], was.table_card[Slot(p)]);
  for (int p = 1; p <= 4; ++p) {
    if (table[Slot(p)]->empty()) continue;
    w.Int(keys::PLAYER_CARD_ORDER[p], table::TableOrder(p, trick_leader), was.table_card_order[Slot(p)],
          order_written[Slot(p)]);
  }
  w.Int(keys::BOARD_INFO_SHOW, board_info_show ? 1 : 0, was.board_info_show);
  const std::array<int, 3> smiles = {player2_smile, player3_smile, player4_smile};
  for (int p = 2; p <= 4; ++p) w.Int(keys::PLAYER_SMILE[p], smiles[Slot(p - 1)], was.smile[Slot(p - 1)]);
  const std::array<int, 4> side_off = {player1_side_off, player2_side_off, player3_side_off, player4_side_off};
  for (int p = 1; p <= 4; ++p) w.Int(keys::PLAYER_SIDE_OFF[p], side_off[Slot(p)], was.side_off[Slot(p)]);
  w.Int(keys::OPPONENTS_LEVEL, opponents_level, was.opponents_level);
  w.Int(keys::UNDO_USED, undo_used ? 1 : 0, was.undo_used);
  if (!known) deal_history_stored = false;
  SaveDealHistory();

  const std::uint64_t written = prefs.revision();
  batch.Commit();
  // A batch that did not land moves the revision as it ends.
  saved_revision_ = prefs.revision() == written ? written : 0;
}

void GameControl::DiscardSavedGame() {
  save_game_flag = 0;
  platform.prefs.SetInt(keys::SAVE_GAME_FLAG, 0);
}
