// The saved game: the whole table written after every move as one batch, so
// that a save cut short leaves the previous snapshot whole; and its discard.
#include <array>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

void WriteList(platform::Prefs& prefs, const char* size_key, const char* prefix, const CardList& list) {
  prefs.SetInt(size_key, static_cast<int>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) prefs.SetString(keys::Indexed(prefix, static_cast<int>(i)), list[i]);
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
  for (int i = 0; i < 52; ++i) {
    const auto at = static_cast<std::size_t>(i);
    prefs.SetInt(keys::Indexed(keys::CARDS_SORTING_ORDER_, i), at < cards_sorting_order.size() ? cards_sorting_order[at] : 0);
  }
  const std::array<const CardList*, 5> hands = {nullptr, &player1_cards, &player2_cards, &player3_cards, &player4_cards};
  for (int p = 1; p <= 4; ++p) WriteList(prefs, keys::PLAYER_CARDS_SIZE[p], keys::PLAYER_CARDS_[p], *hands[p]);
  WriteList(prefs, keys::ALL_CARD_LIST_SIZE, keys::ALL_CARD_LIST_, all_card_list);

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
  for (int p = 1; p <= 4; ++p) prefs.SetInt(keys::PLAYER_BID[p], bids[p]);
  for (int p = 1; p <= 4; ++p) prefs.SetInt(keys::PLAYER_SCORE[p], tricks[p]);
  for (int p = 1; p <= 4; ++p) prefs.SetInt(keys::PLAYER_TOTAL_SCORE[p], totals[p]);
  for (int p = 1; p <= 4; ++p) prefs.SetString(keys::PLAYER_FINISH_STATE[p], *results[p]);
  prefs.SetString(keys::ABANDONED_TEXT, abandoned_text);
  prefs.SetString(keys::FIRST_CARD_TYPE, std::string(1, first_card_type));

  const std::array<const std::string*, 5> table = {nullptr, &player1_card, &player2_card, &player3_card,
                                                   &player4_card};
  for (int p = 1; p <= 4; ++p) prefs.SetString(keys::PLAYER_CARD[p], *table[p]);
  for (int p = 1; p <= 4; ++p) {
    if (table[p]->empty()) continue;
    if (platform::GameObject* card = CardObject(*table[p])) prefs.SetInt(keys::PLAYER_CARD_ORDER[p], card->sorting_order);
  }
  prefs.SetInt(keys::BOARD_INFO_SHOW, board_info_show ? 1 : 0);
  prefs.SetInt(keys::PLAYER_SMILE[2], player2_smile);
  prefs.SetInt(keys::PLAYER_SMILE[3], player3_smile);
  prefs.SetInt(keys::PLAYER_SMILE[4], player4_smile);
  const std::array<int, 5> side_off = {0, player1_side_off, player2_side_off, player3_side_off, player4_side_off};
  for (int p = 1; p <= 4; ++p) prefs.SetInt(keys::PLAYER_SIDE_OFF[p], side_off[p]);

  batch.Commit();
}

void GameControl::DiscardSavedGame() {
  save_game_flag = 0;
  platform.prefs.SetInt(keys::SAVE_GAME_FLAG, 0);
}
