// Resuming the saved game. The snapshot is read and checked whole before any
// field of the table changes: a snapshot the game could not have written is
// discarded, the person is told once, and the table starts a new deal.
#include <tuple>

#include "Script/GameControl.h"
#include "Script/persistence/SavedTable.h"

void GameControl::Load() {
  std::vector<std::string> card_names;
  for (platform::GameObject* card : CardObjects()) card_names.push_back(card->name);
  const SavedTable s = ReadSavedTable(platform.prefs);
  if (const std::string problem = SavedTableProblem(s, card_names); !problem.empty()) {
    DiscardSavedGame();
    mPlayState = PlayState::NewDeal;
    platform.system.Notify(Tr("The saved game could not be read and was discarded."));
    platform.system.Report("saved game discarded: " + problem);
    return;
  }

  cards_sorting_order.assign(s.cards_sorting_order.begin(), s.cards_sorting_order.end());
  // Assigned rather than appended: resuming twice must not deal the cards twice.
  player1_cards = s.hands[0];
  player2_cards = s.hands[1];
  player3_cards = s.hands[2];
  player4_cards = s.hands[3];
  all_card_list = s.all_card_list;

  mPlayState = static_cast<PlayState>(s.play_state);
  current_bidder = s.current_bidder;
  first_bidder = s.first_bidder;
  current_player = s.current_player;
  first_player = s.first_player;
  trick_leader = SavedTrickLeader(s);
  no_of_play = s.no_of_play;
  no_of_card_played = s.no_of_card_played;
  no_of_bid = s.no_of_bid;
  first_play_flag = s.first_play_flag;
  wrong_window_type = s.wrong_window_type;
  std::tie(player1_bid, player2_bid, player3_bid, player4_bid) = std::tie(s.bid[0], s.bid[1], s.bid[2], s.bid[3]);
  std::tie(player1_score, player2_score, player3_score, player4_score) =
      std::tie(s.score[0], s.score[1], s.score[2], s.score[3]);
  std::tie(player1_total_score, player2_total_score, player3_total_score, player4_total_score) =
      std::tie(s.total_score[0], s.total_score[1], s.total_score[2], s.total_score[3]);
  std::tie(player1_finish_state, player2_finish_state, player3_finish_state, player4_finish_state) =
      std::tie(s.finish_state[0], s.finish_state[1], s.finish_state[2], s.finish_state[3]);
  abandoned_text = s.abandoned_text;
  first_card_type = s.first_card_type.front();
  std::tie(player1_card, player2_card, player3_card, player4_card) =
      std::tie(s.table_card[0], s.table_card[1], s.table_card[2], s.table_card[3]);
  board_info_show = s.board_info_show == 1;
  std::tie(player2_smile, player3_smile, player4_smile) = std::tie(s.smile[0], s.smile[1], s.smile[2]);
  std::tie(player1_side_off, player2_side_off, player3_side_off, player4_side_off) =
      std::tie(s.side_off[0], s.side_off[1], s.side_off[2], s.side_off[3]);
  opponents_level = s.opponents_level;
  undo_used = s.undo_used == 1;
  before_person_card_ = {shown_voids, first_card_type};
  ForgetExpertDecision();

  arrow_seat = 0;  // the arrow is shown only for a trick whose fourth card was played since the load
  LayOutTable();
  LoadDealHistory();
}
