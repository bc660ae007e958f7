// A table without a scene for the computer players' tests: hands, table cards
// and calls are set by hand, then a selector or a seat's choice is asked for.
#pragma once

#include <string>
#include <string_view>

#include "Script/GameControl.h"
#include "tools/harness.h"

namespace players_test {

// A hand from card codes separated by spaces, put in the table's order (spades,
// hearts, clubs, diamonds, each suit in ascending rank) as a real deal gives it.
CardList Cards(std::string_view codes);

struct Table {
  Table();

  // Sets the four hands; the cards not yet played are exactly those in the hands.
  void Deal(std::string_view p1, std::string_view p2, std::string_view p3, std::string_view p4);
  CardList& Hand(int seat);
  std::string& OnTable(int seat);

  headless::Harness h;
  GameControl g{h.platform};
};

// A table in trick play: every player has called 4 and taken no trick yet.
struct PlayTable : Table {
  PlayTable() { g.player1_bid = g.player2_bid = g.player3_bid = g.player4_bid = 4; }
  int& Tricks(int seat);
};

}  // namespace players_test
