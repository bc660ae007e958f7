/*
 * Checks how GameControl earns achievements in two separate steps. CountAchievement raises one
 * counter and saves it at once; AchivementCalculation later compares the counters with their
 * targets, sets and saves the flags, adds 100 points per new flag and updates the stored total.
 * Raising a counter never sets its flag, so it keeps moving until the calculation runs and stays
 * fixed afterwards. The tests set the controller's lists directly, then compare them with what was
 * saved. The last group reaches the same counters through Check_For_Abandoned, which needs the
 * calls and all four hands set first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/career/career_table.h"

namespace {

TEST(RaiseRule, CountsAndStoresAtOnce) {
  CareerTable t;
  t.g.award_count[GameControl::N_GAIN] = 4;
  t.g.CountAchievement(GameControl::N_GAIN);
  EXPECT_EQ(t.g.award_count[GameControl::N_GAIN], 5);
  EXPECT_EQ(t.Stored("AWARD_COUNT_2"), 5);
}

TEST(RaiseRule, EveryIndexHasItsOwnKey) {
  // Every index is saved as 1, so a shared key would go unnoticed; the extra raise of the last
  // index, 19, makes its 2 show up under any other index that shares its key.
  CareerTable t;
  for (int i = 0; i < GameControl::kAchievements; ++i) t.g.CountAchievement(i);
  t.g.CountAchievement(GameControl::B_EMPEROR);
  for (int i = 0; i < GameControl::kAchievements - 1; ++i) EXPECT_EQ(t.StoredCount(i), 1) << "achievement " << i;
  EXPECT_EQ(t.Stored("AWARD_COUNT_19"), 2);
  EXPECT_EQ(t.Stored("AWARD_COUNT_0"), 1);
}

TEST(RaiseRule, AnUnlockedCounterIsFrozen) {
  CareerTable t;
  t.g.award_flag[GameControl::S_STEADY] = 1;
  t.g.award_count[GameControl::S_STEADY] = 50;
  t.g.CountAchievement(GameControl::S_STEADY);
  EXPECT_EQ(t.g.award_count[GameControl::S_STEADY], 50);
  // The missing key shows that a frozen counter is not even rewritten with its old value.
  EXPECT_FALSE(t.Has("AWARD_COUNT_3"));
}

TEST(RaiseRule, AFullCounterDoesNotWrap) {
  CareerTable t;
  t.g.award_count[GameControl::M_LOVER] = INT_MAX;
  t.g.CountAchievement(GameControl::M_LOVER);
  // One more would overflow a signed int, which is undefined in C++, so the counter has to stop at
  // INT_MAX.
  EXPECT_EQ(t.g.award_count[GameControl::M_LOVER], INT_MAX);
}

// A controller whose lists were never created still counts safely.
TEST(RaiseRule, ListsNotYetCreated) {
  headless::Harness h;
  GameControl g(h.platform);
  g.award_flag.clear();
  g.award_count.clear();
  g.CountAchievement(GameControl::T_DICTATOR);
  // A single raise brings the list to its full 20 entries, not just up to the index raised.
  ASSERT_EQ(g.award_count.size(), 20u);
  EXPECT_EQ(g.award_count[GameControl::T_DICTATOR], 1);
  EXPECT_FALSE(g.AchivementCalculation());
}

// ---------------------------------------------------------------------------
// Unlocking
// ---------------------------------------------------------------------------

TEST(Unlocking, TheFirstWonGame) {
  CareerTable t;
  t.g.my_progress = 300;
  t.SetTotals(25, 3, 4, 5);
  t.g.BookGameEnd();  // F_WIN and H_CRACK both reach 1
  ASSERT_EQ(t.g.award_count[GameControl::F_WIN], 1);
  ASSERT_EQ(t.g.award_count[GameControl::H_CRACK], 1);
  // Taken after BookGameEnd, so that whatever the game itself did to the points is left out and
  // only the 100 for the unlock is measured.
  const int after_game = t.g.my_progress;

  EXPECT_TRUE(t.g.AchivementCalculation());
  EXPECT_EQ(t.g.award_flag[GameControl::F_WIN], 1);
  EXPECT_EQ(t.g.award_flag[GameControl::H_CRACK], 0);
  EXPECT_EQ(t.StoredFlag(GameControl::F_WIN), 1);
  EXPECT_FALSE(t.Has("AWARD_FLAG_5"));
  EXPECT_EQ(t.g.my_progress, after_game + 100);
  EXPECT_EQ(t.Stored(keys::MY_PROGRESS), after_game + 100);
  EXPECT_EQ(t.Stored(keys::TOTAL_ACHIEVEMENT), 1);
}

TEST(Unlocking, TheSecondCallInARowFindsNothing) {
  CareerTable t;
  t.g.award_count[GameControl::F_WIN] = 1;
  EXPECT_TRUE(t.g.AchivementCalculation());
  const int points = t.g.my_progress;
  EXPECT_FALSE(t.g.AchivementCalculation());
  EXPECT_EQ(t.g.my_progress, points);
  // The first call left a stored total of 1, which equals the one flag set, so the second has
  // nothing new to report or pay.
  EXPECT_EQ(t.Stored(keys::TOTAL_ACHIEVEMENT), 1);
}

TEST(Unlocking, NothingReachedNothingWritten) {
  CareerTable t;
  t.g.award_count[GameControl::M_MIND] = 49;
  EXPECT_FALSE(t.g.AchivementCalculation());
  EXPECT_FALSE(t.Has(keys::TOTAL_ACHIEVEMENT));
  EXPECT_FALSE(t.Has(keys::MY_PROGRESS));
}

TEST(Unlocking, ACounterRaisedPastItsTargetUnlocksOnce) {
  CareerTable t;
  t.g.award_count[GameControl::M_MIND] = 49;
  // Two raises before any calculation step over the target of 50, from 49 to 51, so the unlock has
  // to test for "at least" rather than "equal".
  t.g.CountAchievement(GameControl::M_MIND);
  t.g.CountAchievement(GameControl::M_MIND);
  EXPECT_EQ(t.g.award_count[GameControl::M_MIND], 51);

  EXPECT_TRUE(t.g.AchivementCalculation());
  EXPECT_EQ(t.g.my_progress, 100);
  EXPECT_FALSE(t.g.AchivementCalculation());
  EXPECT_EQ(t.g.my_progress, 100);
  t.g.CountAchievement(GameControl::M_MIND);
  EXPECT_EQ(t.g.award_count[GameControl::M_MIND], 51);
}

TEST(Unlocking, SeveralAtOnceEachPayTheirHundred) {
  CareerTable t;
  t.g.my_progress = 7;
  t.g.award_count[GameControl::F_WIN] = 1;
  t.g.award_count[GameControl::A_LOVER] = 5;
  t.g.award_count[GameControl::M_LOVER] = 1000;
  EXPECT_TRUE(t.g.AchivementCalculation());
  // 7 + 3 * 100; the points are paid per flag, though the call answers true just once for all
  // three.
  EXPECT_EQ(t.g.my_progress, 307);
  EXPECT_EQ(t.Stored(keys::TOTAL_ACHIEVEMENT), 3);
  EXPECT_EQ(t.StoredFlag(GameControl::A_LOVER), 1);
  EXPECT_EQ(t.StoredFlag(GameControl::M_LOVER), 1);
}

// The level is recalculated elsewhere; unlocking only adds the points.
TEST(Unlocking, DoesNotRecalculateTheLevel) {
  CareerTable t;
  t.g.my_progress = 150;
  t.g.award_count[GameControl::F_WIN] = 1;
  t.g.AchivementCalculation();
  EXPECT_EQ(t.g.my_progress, 250);
  EXPECT_EQ(t.g.my_level, 1);
}

// The answer compares with the stored total, not with the flags of this scene.
TEST(Unlocking, ComparedWithTheStoredTotal) {
  CareerTable t;
  t.g.award_flag[GameControl::F_WIN] = 1;
  t.g.award_flag[GameControl::B_HERO] = 1;
  t.h.prefs.SetInt(keys::TOTAL_ACHIEVEMENT, 1);
  EXPECT_TRUE(t.g.AchivementCalculation());  // two unlocked, one last stored
  // Points follow flags that change from 0 to 1 during the call, while the answer follows the
  // total, so the two can disagree.
  EXPECT_EQ(t.Stored(keys::TOTAL_ACHIEVEMENT), 2);
  EXPECT_EQ(t.g.my_progress, 0);  // nothing was newly unlocked here

  t.h.prefs.SetInt(keys::TOTAL_ACHIEVEMENT, 5);
  EXPECT_FALSE(t.g.AchivementCalculation());
  EXPECT_EQ(t.Stored(keys::TOTAL_ACHIEVEMENT), 5);  // never lowered
}

TEST(Unlocking, EveryTarget) {
  // Listed by achievement index, so the order must match GameControl's constants. Index 18, for
  // example, starts at 999, stays locked, and unlocks when one raise makes it 1000. A new table
  // for each index keeps earlier flags and totals out of the answer.
  const std::array<int, 20> targets = {1, 50, 10, 50, 1, 10, 5, 10, 10, 5, 10, 20, 1, 20, 5, 50, 10, 10, 1000, 1};
  for (int i = 0; i < GameControl::kAchievements; ++i) {
    CareerTable t;
    t.g.award_count[i] = targets[i] - 1;
    EXPECT_FALSE(t.g.AchivementCalculation()) << "achievement " << i;
    t.g.CountAchievement(i);
    EXPECT_TRUE(t.g.AchivementCalculation()) << "achievement " << i;
    EXPECT_EQ(t.g.award_flag[i], 1) << "achievement " << i;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The person's hand, counted once all four calls are in
// ---------------------------------------------------------------------------

namespace {

// Both ends are included and the rank is written without padding: Suit('S', 9, 14) gives S9 to
// S14, six cards, and 2 to 14 is a whole suit.
CardList Suit(char suit, int from, int to) {
  CardList cards;
  for (int rank = from; rank <= to; ++rank) cards.push_back(std::string(1, suit) + std::to_string(rank));
  return cards;
}

CardList Join(CardList a, const CardList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Must come before Check_For_Abandoned, as the hand is counted only once all four calls are in.
void CallsIn(CareerTable& t) {
  t.g.player1_bid = t.g.player2_bid = t.g.player3_bid = t.g.player4_bid = 3;
}

TEST(HandCounts, NoSpadesAndNoHeartsRaiseBothAndTheDealIsThrownIn) {
  CareerTable t;
  CallsIn(t);
  t.g.player1_cards = Join(Suit('C', 2, 8), Suit('D', 2, 7));
  t.g.player2_cards = Join(Suit('S', 2, 8), Suit('H', 2, 7));
  t.g.player3_cards = Join(Suit('S', 9, 14), Suit('H', 8, 14));
  t.g.player4_cards = Join(Suit('C', 9, 14), Suit('D', 8, 14));

  // The counters must rise even though this deal is abandoned. N_LOVER answers to the missing
  // spades and S_KING to the missing hearts, as the all-spades hand below tells them apart.
  EXPECT_TRUE(t.g.Check_For_Abandoned());
  EXPECT_EQ(t.g.award_count[GameControl::N_LOVER], 1);
  EXPECT_EQ(t.g.award_count[GameControl::S_KING], 1);
  EXPECT_EQ(t.g.award_count[GameControl::T_DICTATOR], 0);
  EXPECT_EQ(t.g.award_count[GameControl::A_LOVER], 0);
  EXPECT_EQ(t.StoredCount(GameControl::N_LOVER), 1);
  EXPECT_EQ(t.StoredCount(GameControl::S_KING), 1);
}

TEST(HandCounts, AllThirteenSpades) {
  CareerTable t;
  CallsIn(t);
  t.g.player1_cards = Suit('S', 2, 14);
  t.g.player2_cards = Suit('H', 2, 14);
  t.g.player3_cards = Suit('C', 2, 14);
  t.g.player4_cards = Suit('D', 2, 14);

  t.g.Check_For_Abandoned();
  EXPECT_EQ(t.g.award_count[GameControl::T_DICTATOR], 1);
  EXPECT_EQ(t.g.award_count[GameControl::S_KING], 1);
  EXPECT_EQ(t.g.award_count[GameControl::N_LOVER], 0);
}

TEST(HandCounts, FrozenOnceUnlocked) {
  CareerTable t;
  CallsIn(t);
  t.g.award_flag[GameControl::T_DICTATOR] = 1;
  t.g.award_count[GameControl::T_DICTATOR] = 5;
  t.g.player1_cards = Suit('S', 2, 14);
  t.g.player2_cards = Suit('H', 2, 14);
  t.g.player3_cards = Suit('C', 2, 14);
  t.g.player4_cards = Suit('D', 2, 14);
  t.g.Check_For_Abandoned();
  EXPECT_EQ(t.g.award_count[GameControl::T_DICTATOR], 5);
  // The freeze works per counter: the same hand still raises S_KING, which is not unlocked.
  EXPECT_EQ(t.g.award_count[GameControl::S_KING], 1);
}

}  // namespace
