#include "platform/game_services.h"

#include <tuple>

namespace platform {

bool BetterGame(const FinishedGame& a, const FinishedGame& b) {
  // A lower place is better, so the places are compared the other way round.
  return std::tuple(a.points_earned, -a.place, a.totals[0], a.finished_at) >
         std::tuple(b.points_earned, -b.place, b.totals[0], b.finished_at);
}

}  // namespace platform
