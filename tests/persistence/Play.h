// Plays a real game headless, the person calling 4 and playing their first
// legal card, until a chosen moment; and compares two tables.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Script/GameControl.h"
#include "tools/harness.h"
#include "tools/person_move.h"

namespace persistence_test {

// One step of play as the person would make it (or a short wait for the computers).
inline void Step(headless::Harness& h) { headless::PersonMove(h, *h.table(), headless::Wait::ShortSteps); }

// Plays until `reached` holds; false when it never did within a few deals.
inline bool PlayUntil(headless::Harness& h, const std::function<bool(GameControl&)>& reached) {
  // The limit counts steps, not deals, and a step may be no more than a short wait. A moment that
  // never comes thus ends in false instead of a test that hangs.
  for (int steps = 0; steps < 20000; ++steps) {
    // Looked at again before every step, since the step before may have ended the game or left the
    // table's scene. A finished game gives false even if `reached` would have held.
    if (h.table() == nullptr || h.table()->mGameState != GameState::OnGoing) return false;
    // Asked before the step, so a table already at the moment is left as it is. The predicate gets
    // a mutable table and may act on the game itself.
    if (reached(*h.table())) return true;
    Step(h);
  }
  return false;
}

// Every field of the snapshot, compared.
inline void ExpectSameTable(const GameControl& a, const GameControl& b, const std::string& what) {
  EXPECT_EQ(a.cards_sorting_order, b.cards_sorting_order) << what;
  EXPECT_EQ(a.player1_cards, b.player1_cards) << what;
  EXPECT_EQ(a.player2_cards, b.player2_cards) << what;
  EXPECT_EQ(a.player3_cards, b.player3_cards) << what;
  EXPECT_EQ(a.player4_cards, b.player4_cards) << what;
  EXPECT_EQ(a.all_card_list, b.all_card_list) << what;
  // This is the state on show, so a load dialog must be answered before the tables are compared.
  EXPECT_EQ(a.mPlayState, b.mPlayState) << what;
  EXPECT_EQ(a.current_bidder, b.current_bidder) << what;
  EXPECT_EQ(a.first_bidder, b.first_bidder) << what;
  EXPECT_EQ(a.current_player, b.current_player) << what;
  EXPECT_EQ(a.first_player, b.first_player) << what;
  EXPECT_EQ(a.no_of_play, b.no_of_play) << what;
  EXPECT_EQ(a.no_of_card_played, b.no_of_card_played) << what;
  EXPECT_EQ(a.no_of_bid, b.no_of_bid) << what;
  EXPECT_EQ(a.first_play_flag, b.first_play_flag) << what;
  EXPECT_EQ(a.wrong_window_type, b.wrong_window_type) << what;
  // Packs one value for each seat into an array, so that a mismatch prints all four seats side by
  // side.
  const auto four = [](int w, int x, int y, int z) { return std::array<int, 4>{w, x, y, z}; };
  EXPECT_EQ(four(a.player1_bid, a.player2_bid, a.player3_bid, a.player4_bid),
            four(b.player1_bid, b.player2_bid, b.player3_bid, b.player4_bid)) << what;
  EXPECT_EQ(four(a.player1_score, a.player2_score, a.player3_score, a.player4_score),
            four(b.player1_score, b.player2_score, b.player3_score, b.player4_score)) << what;
  EXPECT_EQ(four(a.player1_total_score, a.player2_total_score, a.player3_total_score, a.player4_total_score),
            four(b.player1_total_score, b.player2_total_score, b.player3_total_score, b.player4_total_score))
      << what;
  // The bars keep the seats apart: without them a word at seat 1 and the same word at seat 2 would
  // join to equal strings.
  EXPECT_EQ(a.player1_finish_state + "|" + a.player2_finish_state + "|" + a.player3_finish_state + "|" +
                a.player4_finish_state,
            b.player1_finish_state + "|" + b.player2_finish_state + "|" + b.player3_finish_state + "|" +
                b.player4_finish_state)
      << what;
  EXPECT_EQ(a.abandoned_text, b.abandoned_text) << what;
  EXPECT_EQ(a.first_card_type, b.first_card_type) << what;
  // An empty seat leaves nothing between its bars: S5 played by seat 2 alone reads "|S5||".
  EXPECT_EQ(a.player1_card + "|" + a.player2_card + "|" + a.player3_card + "|" + a.player4_card,
            b.player1_card + "|" + b.player2_card + "|" + b.player3_card + "|" + b.player4_card)
      << what;
  EXPECT_EQ(a.board_info_show, b.board_info_show) << what;
  // Seat 1 has no mood, so a 0 on both sides fills its place.
  EXPECT_EQ(four(0, a.player2_smile, a.player3_smile, a.player4_smile),
            four(0, b.player2_smile, b.player3_smile, b.player4_smile)) << what;
  EXPECT_EQ(four(a.player1_side_off, a.player2_side_off, a.player3_side_off, a.player4_side_off),
            four(b.player1_side_off, b.player2_side_off, b.player3_side_off, b.player4_side_off)) << what;
}

}  // namespace persistence_test
