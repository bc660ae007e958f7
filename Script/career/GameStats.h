// Games played and won and the winning and losing streaks. They live only in
// the store, like the place counters: read afresh, booked once per game.
#pragma once

#include "platform/prefs.h"

struct GameStats {
  int played = 0;
  int won = 0;  // first places
  int win_streak = 0;
  int lose_streak = 0;
  int longest_win_streak = 0;
  int longest_lose_streak = 0;

  // The share of games won in whole percent, rounded to the nearest; 0 before the first game.
  int WonPercent() const;
};

// The stored values; a career from an earlier build has games played and won
// from its place counters. A stored value out of range (negative, or more
// than the games played) reads as 0.
GameStats ReadGameStats(platform::Prefs& prefs);

// One more game, won (first place) or not, written back at once.
void BookGameStats(platform::Prefs& prefs, bool won);
