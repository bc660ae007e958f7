// The saved game: the whole table written after every move as one batch, so
// that a save cut short leaves the previous snapshot whole; and its discard.
#include <array>
#include <string_view>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/persistence/SnapshotKeys.h"

namespace {

// The keys of the four seats, measured once by the compiler instead of on every save.
using SeatKeys = std::array<std::string_view, 5>;
constexpr SeatKeys Seats(const char* const (&names)[5]) { return {names[0], names[1], names[2], names[3], names[4]}; }
constexpr SeatKeys kCardsSize = Seats(keys::PLAYER_CARDS_SIZE);
constexpr SeatKeys kBid = Seats(keys::PLAYER_BID);
constexpr SeatKeys kScore = Seats(keys::PLAYER_SCORE);
constexpr SeatKeys kTotalScore = Seats(keys::PLAYER_TOTAL_SCORE);
constexpr SeatKeys kFinishState = Seats(keys::PLAYER_FINISH_STATE);
constexpr SeatKeys kCard = Seats(keys::PLAYER_CARD);
constexpr SeatKeys kCardOrder = Seats(keys::PLAYER_CARD_ORDER);
constexpr SeatKeys kSmile = Seats(keys::PLAYER_SMILE);
constexpr SeatKeys kSideOff = Seats(keys::PLAYER_SIDE_OFF);

void WriteList(platform::Prefs& prefs, std::string_view size_key, keys::KeyList& entry_keys, const CardList& list) {
  prefs.SetInt(size_key, static_cast<int>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) prefs.SetString(entry_keys[static_cast<int>(i)], list[i]);
}

bool IsDialog(PlayState state) {
  return state == PlayState::NewGame || state == PlayState::QuitGame || state == PlayState::SaveGame;
}

}  // namespace

void GameControl::Save() {
  platform::Prefs& prefs = platform.prefs;
  platform::Batch batch(prefs);

  save_game_flag = 1;
  prefs.SetInt(keys::SAVE_GAME_FLAG, 1);
  keys::KeyList& order_keys = keys::CardsSortingOrderKeys();
  for (int i = 0; i < 52; ++i) {
    const auto at = static_cast<std::size_t>(i);
    prefs.SetInt(order_keys[i], at < cards_sorting_order.size() ? cards_sorting_order[at] : 0);
  }
  const std::array<const CardList*, 5> hands = {nullptr, &player1_cards, &player2_cards, &player3_cards, &player4_cards};
  for (int p = 1; p <= 4; ++p) WriteList(prefs, kCardsSize[p], keys::PlayerCardsKeys(p), *hands[p]);
  WriteList(prefs, keys::ALL_CARD_LIST_SIZE, keys::AllCardListKeys(), all_card_list);

  // A dialog is never resumed: the state under it is.
  prefs.SetInt(keys::CUR_PLAYSTATE, static_cast<int>(IsDialog(mPlayState) ? playSaveState : mPlayState));
  prefs.SetInt(keys::CURRENT_BIDDER, current_bidder);
  prefs.SetInt(keys::FIRST_BIDDER, first_bidder);
  prefs.SetInt(keys::CURRENT_PLAYER, current_player);
  prefs.SetInt(keys::FIRST_PLAYER, first_player);
  prefs.SetInt(keys::NO_OF_PLAY, no_of_play);
  prefs.SetInt(keys::NO_OF_CARD_PLAYED, no_of_card_played);
  prefs.SetInt(keys::NO_OF_BID, no_of_bid);
  prefs.SetInt(keys::FIRST_PLAY_FLAG, first_play_flag);
  prefs.SetInt(keys::WRONG_WINDOW_TYPE, wrong_window_type);

  const std::array<int, 5> bids = {0, player1_bid, player2_bid, player3_bid, player4_bid};
  const std::array<int, 5> tricks = {0, player1_score, player2_score, player3_score, player4_score};
  const std::array<int, 5> totals = {0, player1_total_score, player2_total_score, player3_total_score,
                                     player4_total_score};
  const std::array<const std::string*, 5> results = {nullptr, &player1_finish_state, &player2_finish_state,
                                                     &player3_finish_state, &player4_finish_state};
  for (int p = 1; p <= 4; ++p) prefs.SetInt(kBid[p], bids[p]);
  for (int p = 1; p <= 4; ++p) prefs.SetInt(kScore[p], tricks[p]);
  for (int p = 1; p <= 4; ++p) prefs.SetInt(kTotalScore[p], totals[p]);
  for (int p = 1; p <= 4; ++p) prefs.SetString(kFinishState[p], *results[p]);
  prefs.SetString(keys::ABANDONED_TEXT, abandoned_text);
  prefs.SetString(keys::FIRST_CARD_TYPE, std::string_view(&first_card_type, 1));

  const std::array<const std::string*, 5> table = {nullptr, &player1_card, &player2_card, &player3_card,
                                                   &player4_card};
  for (int p = 1; p <= 4; ++p) prefs.SetString(kCard[p], *table[p]);
  for (int p = 1; p <= 4; ++p) {
    if (table[p]->empty()) continue;
    if (platform::GameObject* card = CardObject(*table[p])) prefs.SetInt(kCardOrder[p], card->sorting_order);
  }
  prefs.SetInt(keys::BOARD_INFO_SHOW, board_info_show ? 1 : 0);
  prefs.SetInt(kSmile[2], player2_smile);
  prefs.SetInt(kSmile[3], player3_smile);
  prefs.SetInt(kSmile[4], player4_smile);
  const std::array<int, 5> side_off = {0, player1_side_off, player2_side_off, player3_side_off, player4_side_off};
  for (int p = 1; p <= 4; ++p) prefs.SetInt(kSideOff[p], side_off[p]);
  SaveDealHistory();

  batch.Commit();
}

void GameControl::DiscardSavedGame() {
  save_game_flag = 0;
  platform.prefs.SetInt(keys::SAVE_GAME_FLAG, 0);
}
