// Games played and won, and the streaks, read from and booked into the store.
#include "Script/career/GameStats.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Script/persistence/PrefKeys.h"

namespace {

// A missing key and a negative value both read as 0.
int NotNegative(platform::Prefs& prefs, const char* key) { return std::max(prefs.GetInt(key, 0), 0); }

// A count that cannot exceed `most` reads as 0 when it does.
int AtMost(int value, int most) { return value <= most ? value : 0; }

// Only the upper end is limited, which is enough for a sum of counts that are not negative.
int Saturated(std::int64_t value) { return static_cast<int>(std::min<std::int64_t>(value, INT_MAX)); }

int OneMore(int value) { return value < INT_MAX ? value + 1 : INT_MAX; }

}  // namespace

int GameStats::WonPercent() const {
  if (played <= 0) return 0;
  // Adding half the divisor before dividing rounds to the nearest: 2 of 3 gives (400 + 3) / 6 =
  // 67, and 1 of 8 gives 208 / 16 = 13. In int, won * 200 would overflow beyond about 10.7 million
  // wins.
  return static_cast<int>((static_cast<std::int64_t>(won) * 200 + played) / (2 * static_cast<std::int64_t>(played)));
}

GameStats ReadGameStats(platform::Prefs& prefs) {
  GameStats s;
  if (prefs.HasKey(keys::GAMES_PLAYED)) {
    s.played = NotNegative(prefs, keys::GAMES_PLAYED);
    s.won = AtMost(NotNegative(prefs, keys::GAMES_WON), s.played);
  } else {
    // A career from an earlier build: every finished or forfeited game is in one place counter.
    const int first = NotNegative(prefs, keys::TOTAL_WIN);
    const std::int64_t all = static_cast<std::int64_t>(first) + NotNegative(prefs, keys::TOTAL_SECOND) +
                             NotNegative(prefs, keys::TOTAL_THIRD) + NotNegative(prefs, keys::TOTAL_LOSE);
    // Four large counters can add up to more than an int holds, hence the 64-bit sum. First places
    // are part of it, so won cannot exceed played here.
    s.played = Saturated(all);
    s.won = first;
  }
  // `played` must be settled by now, as it is the limit for each streak: with 3 games played, a
  // stored streak of 5 reads as 0.
  s.win_streak = AtMost(NotNegative(prefs, keys::WIN_STREAK), s.played);
  s.lose_streak = AtMost(NotNegative(prefs, keys::LOSE_STREAK), s.played);
  if (s.win_streak > 0 && s.lose_streak > 0) s.win_streak = s.lose_streak = 0;  // both at once cannot be
  s.longest_win_streak = AtMost(NotNegative(prefs, keys::LONGEST_WIN_STREAK), s.played);
  s.longest_lose_streak = AtMost(NotNegative(prefs, keys::LONGEST_LOSE_STREAK), s.played);
  // A longest streak that read as 0 is raised to at least the current one.
  s.longest_win_streak = std::max(s.longest_win_streak, s.win_streak);
  s.longest_lose_streak = std::max(s.longest_lose_streak, s.lose_streak);
  return s;
}

void BookGameStats(platform::Prefs& prefs, bool won) {
  // For an older career this derives the games from the place counters, so it must run before the
  // finished game is added to them. With places adding up to 6 it books 7; afterwards it would
  // book 8. Writing GAMES_PLAYED below ends that derivation for later reads.
  GameStats s = ReadGameStats(prefs);
  s.played = OneMore(s.played);
  if (won) {
    s.won = OneMore(s.won);
    s.win_streak = OneMore(s.win_streak);
    s.lose_streak = 0;
  } else {
    s.lose_streak = OneMore(s.lose_streak);
    s.win_streak = 0;
  }
  s.longest_win_streak = std::max(s.longest_win_streak, s.win_streak);
  s.longest_lose_streak = std::max(s.longest_lose_streak, s.lose_streak);
  prefs.SetInt(keys::GAMES_PLAYED, s.played);
  prefs.SetInt(keys::GAMES_WON, s.won);
  prefs.SetInt(keys::WIN_STREAK, s.win_streak);
  prefs.SetInt(keys::LOSE_STREAK, s.lose_streak);
  prefs.SetInt(keys::LONGEST_WIN_STREAK, s.longest_win_streak);
  prefs.SetInt(keys::LONGEST_LOSE_STREAK, s.longest_lose_streak);
}
