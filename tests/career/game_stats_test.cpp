// Games played and won, their share and the winning and losing streaks,
// booked by the game's end and read back from the store.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Script/career/GameStats.h"
#include "tests/career/career_table.h"

namespace {

// Totals that put the person (seat 1) in the given place.
void PlaceAt(CareerTable& t, int place) {
  switch (place) {
    case 1: t.SetTotals(40, 30, 20, 10); break;
    case 2: t.SetTotals(30, 40, 20, 10); break;
    case 3: t.SetTotals(20, 40, 30, 10); break;
    default: t.SetTotals(10, 40, 30, 20); break;
  }
}

struct Case {
  std::string name;
  std::vector<int> places;  // the person's place in each finished game, in order
  int played, won, percent, win_streak, longest_win, lose_streak, longest_lose;
};

TEST(GameStats, ASequenceOfPlacingsGivesTheCountsAndStreaks) {
  const std::vector<Case> cases = {
      {"nothing yet", {}, 0, 0, 0, 0, 0, 0, 0},
      {"one win", {1}, 1, 1, 100, 1, 1, 0, 0},
      {"one fourth place", {4}, 1, 0, 0, 0, 0, 1, 1},
      {"second and third are not won", {2, 3}, 2, 0, 0, 0, 0, 2, 2},
      {"three wins then a loss", {1, 1, 1, 4}, 4, 3, 75, 0, 3, 1, 1},
      {"a longer run of losses broken by a win", {2, 3, 4, 1, 2}, 5, 1, 20, 0, 1, 1, 3},
      {"the current run is the longest", {4, 1, 1, 1, 1}, 5, 4, 80, 4, 4, 0, 1},
      {"the share is rounded", {1, 1, 2}, 3, 2, 67, 0, 2, 1, 1},
      {"a third rounds down", {1, 2, 3}, 3, 1, 33, 0, 1, 2, 2},
      {"alternating", {1, 4, 1, 4, 1, 4}, 6, 3, 50, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CareerTable t;
    for (int place : c.places) {
      PlaceAt(t, place);
      t.g.BookGameEnd();
      ASSERT_EQ(t.g.my_pos, place);
    }
    const GameStats s = ReadGameStats(t.h.prefs);
    EXPECT_EQ(s.played, c.played);
    EXPECT_EQ(s.won, c.won);
    EXPECT_EQ(s.WonPercent(), c.percent);
    EXPECT_EQ(s.win_streak, c.win_streak);
    EXPECT_EQ(s.longest_win_streak, c.longest_win);
    EXPECT_EQ(s.lose_streak, c.lose_streak);
    EXPECT_EQ(s.longest_lose_streak, c.longest_lose);
    if (!c.places.empty()) {
      // Stored under the named keys, the place counters booked alongside as before.
      EXPECT_EQ(t.Stored(keys::GAMES_PLAYED), c.played);
      EXPECT_EQ(t.Stored(keys::GAMES_WON), c.won);
      EXPECT_EQ(t.Stored(keys::WIN_STREAK), c.win_streak);
      EXPECT_EQ(t.Stored(keys::LOSE_STREAK), c.lose_streak);
      EXPECT_EQ(t.Stored(keys::LONGEST_WIN_STREAK), c.longest_win);
      EXPECT_EQ(t.Stored(keys::LONGEST_LOSE_STREAK), c.longest_lose);
      EXPECT_EQ(t.Stored(keys::TOTAL_WIN), c.won);
    }
  }
}

TEST(GameStats, ACareerFromTheEarlierBuildStartsFromItsPlaceCounters) {
  CareerTable t;
  t.h.prefs.SetInt(keys::TOTAL_WIN, 5);
  t.h.prefs.SetInt(keys::TOTAL_SECOND, 4);
  t.h.prefs.SetInt(keys::TOTAL_THIRD, 3);
  t.h.prefs.SetInt(keys::TOTAL_LOSE, 8);
  ASSERT_FALSE(t.Has(keys::GAMES_PLAYED));
  GameStats s = ReadGameStats(t.h.prefs);
  EXPECT_EQ(s.played, 20);
  EXPECT_EQ(s.won, 5);
  EXPECT_EQ(s.WonPercent(), 25);
  EXPECT_EQ(s.win_streak, 0);
  EXPECT_EQ(s.lose_streak, 0);
  EXPECT_EQ(s.longest_win_streak, 0);
  EXPECT_EQ(s.longest_lose_streak, 0);
  EXPECT_FALSE(t.Has(keys::GAMES_PLAYED)) << "reading writes nothing";

  // The next game is counted once on top, not again through its place counter.
  PlaceAt(t, 1);
  t.g.BookGameEnd();
  EXPECT_EQ(t.Stored(keys::TOTAL_WIN), 6);
  EXPECT_EQ(t.Stored(keys::GAMES_PLAYED), 21);
  EXPECT_EQ(t.Stored(keys::GAMES_WON), 6);
  EXPECT_EQ(t.Stored(keys::WIN_STREAK), 1);
  EXPECT_EQ(t.Stored(keys::LONGEST_WIN_STREAK), 1);

  // From then on the place counters no longer decide.
  t.h.prefs.SetInt(keys::TOTAL_LOSE, 100);
  s = ReadGameStats(t.h.prefs);
  EXPECT_EQ(s.played, 21);
  EXPECT_EQ(s.won, 6);
}

TEST(GameStats, OutOfRangeStoredValuesReadAsZero) {
  struct Stored {
    const char* key;
    int value;
  };
  const std::vector<std::vector<Stored>> stores = {
      {{keys::GAMES_PLAYED, -3}, {keys::GAMES_WON, -1}, {keys::WIN_STREAK, -7}, {keys::LOSE_STREAK, INT_MIN},
       {keys::LONGEST_WIN_STREAK, -2}, {keys::LONGEST_LOSE_STREAK, -9}},
      // More won or in a row than were ever played.
      {{keys::GAMES_PLAYED, 0}, {keys::GAMES_WON, INT_MAX}, {keys::WIN_STREAK, 50}, {keys::LOSE_STREAK, 51},
       {keys::LONGEST_WIN_STREAK, INT_MAX}, {keys::LONGEST_LOSE_STREAK, 1000}},
      // An earlier build's counters gone negative.
      {{keys::TOTAL_WIN, -5}, {keys::TOTAL_SECOND, -1}, {keys::TOTAL_THIRD, INT_MIN}, {keys::TOTAL_LOSE, -2}},
  };
  for (const auto& store : stores) {
    CareerTable t;
    for (const Stored& v : store) t.h.prefs.SetInt(v.key, v.value);
    const GameStats s = ReadGameStats(t.h.prefs);
    EXPECT_EQ(s.played, 0);
    EXPECT_EQ(s.won, 0);
    EXPECT_EQ(s.WonPercent(), 0);
    EXPECT_EQ(s.win_streak, 0);
    EXPECT_EQ(s.lose_streak, 0);
    EXPECT_EQ(s.longest_win_streak, 0);
    EXPECT_EQ(s.longest_lose_streak, 0);

    // The next game books from there without a crash or a wrap.
    PlaceAt(t, 4);
    t.g.BookGameEnd();
    const GameStats after = ReadGameStats(t.h.prefs);
    EXPECT_EQ(after.played, 1);
    EXPECT_EQ(after.won, 0);
    EXPECT_EQ(after.lose_streak, 1);
    EXPECT_EQ(after.longest_lose_streak, 1);
  }
}

TEST(GameStats, HugeCountersDoNotWrap) {
  CareerTable t;
  t.h.prefs.SetInt(keys::TOTAL_WIN, INT_MAX);
  t.h.prefs.SetInt(keys::TOTAL_LOSE, INT_MAX);
  EXPECT_EQ(ReadGameStats(t.h.prefs).played, INT_MAX);
  EXPECT_EQ(ReadGameStats(t.h.prefs).WonPercent(), 100);
  PlaceAt(t, 1);
  t.g.BookGameEnd();
  EXPECT_EQ(t.Stored(keys::GAMES_PLAYED), INT_MAX);
  EXPECT_EQ(t.Stored(keys::GAMES_WON), INT_MAX);
}

}  // namespace
