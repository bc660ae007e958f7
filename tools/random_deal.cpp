/*
 * Shuffles a list of seat numbers instead of the cards, then walks the deck in order and gives
 * each card to the seat at its place.
 */
#include "tools/random_deal.h"

#include <string>
#include <utility>
#include <vector>

#include "Script/players/Seats.h"

namespace headless {

DealState RandomDeal(platform::Random& random) {
  std::vector<int> seat_of(52);
  for (std::size_t j = 0; j < seat_of.size(); ++j) seat_of[j] = static_cast<int>(j % 4) + 1;
  // Range leaves out its upper end, so j + 1 lets an entry stay put.
  for (std::size_t j = seat_of.size() - 1; j > 0; --j)
    std::swap(seat_of[j], seat_of[static_cast<std::size_t>(random.Range(0, static_cast<int>(j) + 1))]);
  DealState d;
  std::size_t j = 0;
  for (char suit : {DealState::SPADE, DealState::HEART, DealState::CLUB, DealState::DIAMOND}) {
    for (int rank = 2; rank <= 14; ++rank, ++j) {
      const std::string card = suit + std::to_string(rank);
      players::HandOf(d, seat_of[j]).push_back(card);
      d.all_card_list.push_back(card);
    }
  }
  return d;
}

}  // namespace headless
