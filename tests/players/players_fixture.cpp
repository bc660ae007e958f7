/*
 * Turns card codes into sorted hands and lets tests reach the table's separate per-seat members by
 * seat number. Deal replaces the four hands and rebuilds the list of unplayed cards from them, so
 * the two agree. The seat lookups return references, so assigning through them changes the table
 * itself.
 */
#include "tests/players/players_fixture.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace players_test {

CardList Cards(std::string_view codes) {
  CardList out;
  std::istringstream in{std::string(codes)};
  for (std::string code; in >> code;) out.push_back(code);
  const auto order = [](const std::string& c) {
    // Suits sort by their place in SHCD and ranks as numbers, so S9 comes before S10, which text
    // order would reverse.
    return std::pair(std::string_view("SHCD").find(c[0]), std::stoi(c.substr(1)));
  };
  std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
  return out;
}

Table::Table() {
  g.award_flag.assign(GameControl::kAchievements, 0);
  g.award_count.assign(GameControl::kAchievements, 0);
}

void Table::Deal(std::string_view p1, std::string_view p2, std::string_view p3, std::string_view p4) {
  g.player1_cards = Cards(p1);
  g.player2_cards = Cards(p2);
  g.player3_cards = Cards(p3);
  g.player4_cards = Cards(p4);
  g.all_card_list.clear();
  for (const CardList* hand : {&g.player1_cards, &g.player2_cards, &g.player3_cards, &g.player4_cards})
    g.all_card_list.insert(g.all_card_list.end(), hand->begin(), hand->end());
}

// A seat outside 1 to 3 is taken as seat 4.
CardList& Table::Hand(int seat) {
  switch (seat) {
    case 1: return g.player1_cards;
    case 2: return g.player2_cards;
    case 3: return g.player3_cards;
    default: return g.player4_cards;
  }
}

std::string& Table::OnTable(int seat) {
  switch (seat) {
    case 1: return g.player1_card;
    case 2: return g.player2_card;
    case 3: return g.player3_card;
    default: return g.player4_card;
  }
}

int& PlayTable::Tricks(int seat) {
  switch (seat) {
    case 1: return g.player1_score;
    case 2: return g.player2_score;
    case 3: return g.player3_score;
    default: return g.player4_score;
  }
}

}  // namespace players_test
