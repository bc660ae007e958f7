// The Expert players: a call or a card chosen by imagining the hidden hands
// many times over, in ways that agree with everything the seat has seen (its
// own hand, the cards played, the calls, the suits a player has shown it
// lacks), playing each imagined deal to its end with the Classic players'
// choices, and taking the call or card whose deals score best for the seat.
//
// Plain data in, plain data out: the question is a copy of the table with
// the other three hands taken away, so a worker thread can answer it while
// the table goes on, and nothing here could read a hand the seat cannot see.
// The same question always gets the same answer (its random draws are seeded
// from the question), unless the clock runs out first.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "Script/players/DealState.h"

namespace players {

// How hard an Expert thinks about one decision.
struct ExpertBudget {
  int card_deals = 0;   // deals imagined for a card, each played through once per card it may play
  int call_deals = 0;   // deals imagined for a call, each played through once per call considered
  double card_seconds = 0;  // a card: answer with the best so far after this long; 0: no clock
  double call_seconds = 0;  // the same for a call
};

// How hard an Expert thinks at the Normal or the Fast pace.
ExpertBudget BudgetAtPace(bool fast);

// The seat's view of the table when it is to call or to play.
struct ExpertQuestion {
  DealState deal;                   // the table, the other seats' hands emptied
  std::array<int, 4> hand_sizes{};  // how many cards each seat holds
  int seat = 0;                     // who decides, 1..4
  bool call = false;                // a call in the calling phase, else a card in trick play
  ExpertBudget budget;
};

// What `seat` may know of `table` for the decision now due.
ExpertQuestion AskExpert(const DealState& table, int seat, bool call, const ExpertBudget& budget);

struct ExpertAnswer {
  std::string card;     // the card to play ("" for a call)
  int call = 0;         // the call, 2..13 (0 for a card)
  double seconds = 0;   // thinking time
  int deals = 0;        // imagined deals played through for it
};

// Thinks the question through; `stop` asks for the best so far at once.
ExpertAnswer Think(const ExpertQuestion& question, const std::atomic<bool>& stop);

}  // namespace players
