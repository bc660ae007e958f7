// Shared by the benchmarks: a table played to the middle of a deal, and the
// fields that one move of the person changes.
#pragma once

#include <string>

#include "Script/GameControl.h"
#include "tools/harness.h"
#include "tools/person_move.h"

namespace bench_table {

// Plays the person's side (calls 4, the first card the rules accept) until a
// trick is begun and the person is to play to it, some tricks into the deal.
inline bool PlayToMidDeal(headless::Harness& h) {
  for (int steps = 0; steps < 100000; ++steps) {
    GameControl& t = *h.table();
    if (t.mPlayState == PlayState::GameOn && t.current_player == 1 && t.no_of_card_played >= 4 && t.no_of_play >= 1)
      return true;
    headless::PersonMove(h, t, headless::Wait::Countdown);
  }
  return false;
}

// The fields a move of the person changes.
struct Move {
  CardList hand, all;
  std::string card;
  int no_of_play = 0, current_player = 0;

  static Move Of(const GameControl& t) {
    return {t.player1_cards, t.all_card_list, t.player1_card, t.no_of_play, t.current_player};
  }
  void Apply(GameControl& t) const {
    t.player1_cards = hand;
    t.all_card_list = all;
    t.player1_card = card;
    t.no_of_play = no_of_play;
    t.current_player = current_player;
  }
};

}  // namespace bench_table
