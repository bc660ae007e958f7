/*
 * Checks how career points turn into a level, a progress share and a rank name, and how points are
 * added. LevelCalculation derives the level from the points alone, stores it, reports whether it
 * differs from the level held before, and raises the award counts tied to high levels.
 * AchivementCalculation then turns such a count into an unlocked flag, after which the count
 * stands still. The remaining cases hold the edges: levels outside 1 to 25, negative points and
 * counts near INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/career/career_table.h"

namespace {

// There are 26 names for 25 levels. Level n takes the entry at n - 1, so level 15 is "Ruler" and
// 25 is "Emperor", and the last entry belongs to no level.
TEST(RankNames, TheTwentySixNames) {
  const std::array<std::string, 26> expected = {
      "Amateur",   "Veteran",  "Warrior", "Myrmidon", "Hero",   "Champion", "Superhero", "Gladiator", "Fighter",
      "Contender", "Banneret", "Templar", "Partisan", "Captain", "Ruler",   "Knight",    "Duke",      "Lord",
      "Monarch",   "Sultan",   "Prince",  "King",     "Empress", "Dictator", "Emperor",  "Game Over"};
  EXPECT_EQ(GameControl::Levels, expected);
}

// Each level starts where the one below it ends, so the table has no gap.
TEST(Thresholds, EachLevelStartsWhereTheLastEnds) {
  EXPECT_EQ(GameControl::LevelLowerBound(1), 0);
  // The loop stops at 24 because level 26 is clamped to 25, so the equation would fail there:
  // 1000000 + 1000000 is not LevelLowerBound(26).
  for (int level = 1; level < 25; ++level)
    EXPECT_EQ(GameControl::LevelLowerBound(level) + GameControl::LevelSpan(level),
              GameControl::LevelLowerBound(level + 1))
        << "level " << level;
  EXPECT_EQ(GameControl::LevelLowerBound(25), 1000000);
  EXPECT_EQ(GameControl::LevelSpan(25), 1000000);
}

// Levels below 1 are read as level 1, with bound 0 and span 200, and those above 25 as level 25.
// INT_MIN and INT_MAX show that the clamp comes before any arithmetic that could overflow.
TEST(Thresholds, LevelsOutsideTheTableAreClamped) {
  EXPECT_EQ(GameControl::LevelLowerBound(0), 0);
  EXPECT_EQ(GameControl::LevelLowerBound(-7), 0);
  EXPECT_EQ(GameControl::LevelLowerBound(26), 1000000);
  EXPECT_EQ(GameControl::LevelSpan(INT_MAX), 1000000);
  EXPECT_EQ(GameControl::LevelSpan(INT_MIN), 200);
}

struct LevelCase {
  int points;
  int level;
  // Points above the level's lower bound divided by its span: 1200 points are 200 into level 4,
  // which runs from 1000 to 2000, so 0.2. The top level has no cap, and 2500000 points give 1.5.
  float progress;
  const char* rank;
};

class LevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTable, FromThePoints) {
  const LevelCase c = GetParam();
  CareerTable t;
  t.g.my_progress = c.points;
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.my_level, c.level);
  EXPECT_EQ(t.Stored(keys::MY_LEVEL), c.level);
  EXPECT_FLOAT_EQ(t.g.level_progress, c.progress);
  EXPECT_EQ(t.g.RankName(), c.rank);
}

INSTANTIATE_TEST_SUITE_P(WorkedFigures, LevelTable,
                         ::testing::Values(LevelCase{0, 1, 0.0f, "Amateur"}, LevelCase{199, 1, 0.995f, "Amateur"},
                                           LevelCase{200, 2, 0.0f, "Veteran"}, LevelCase{1200, 4, 0.2f, "Myrmidon"},
                                           LevelCase{4999, 5, 2999.0f / 3000.0f, "Hero"},
                                           LevelCase{90000, 15, 0.0f, "Ruler"},
                                           LevelCase{999999, 24, 0.99999f, "Dictator"},
                                           LevelCase{1000000, 25, 0.0f, "Emperor"},
                                           LevelCase{2000000, 25, 1.0f, "Emperor"},
                                           LevelCase{2500000, 25, 1.5f, "Emperor"}));

// The progress is computed in single precision, as the bar and the menu read it.
TEST(Levels, ProgressIsSinglePrecision) {
  CareerTable t;
  t.g.my_progress = 199;
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.level_progress, 199.0f / 200.0f);
}

TEST(Levels, NegativePointsCountAsNone) {
  CareerTable t;
  t.g.my_progress = -5000;
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.my_level, 1);
  EXPECT_FLOAT_EQ(t.g.level_progress, 0.0f);
}

TEST(Levels, TheLargestCountStaysAtTheTopLevel) {
  CareerTable t;
  t.g.my_progress = INT_MAX;
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.my_level, 25);
  // (2147483647 - 1000000) / 1000000 is about 2146, so the share keeps growing far beyond 1.
  EXPECT_GT(t.g.level_progress, 2000.0f);
}

TEST(LevelChange, ReportedOnceByTheFirstCall) {
  CareerTable t;
  t.g.my_level = 1;
  t.g.my_progress = 200;
  EXPECT_TRUE(t.g.LevelCalculation());
  // The first call has already replaced the held level, so the second finds no difference.
  EXPECT_FALSE(t.g.LevelCalculation());
  EXPECT_EQ(t.g.my_level, 2);
}

TEST(LevelChange, SeveralLevelsAtOnceAreOneChange) {
  CareerTable t;
  t.g.my_level = 1;
  t.g.my_progress = 1200;
  EXPECT_TRUE(t.g.LevelCalculation());
  EXPECT_EQ(t.g.my_level, 4);
  EXPECT_FLOAT_EQ(t.g.level_progress, 0.2f);
  EXPECT_FALSE(t.g.LevelCalculation());
}

TEST(LevelChange, NoChangeWithinALevel) {
  CareerTable t;
  t.g.my_level = 3;
  // The last point of level 3, since level 4 starts at 1000.
  t.g.my_progress = 999;
  EXPECT_FALSE(t.g.LevelCalculation());
}

TEST(LevelCounts, LowLevelsRaiseNothing) {
  CareerTable t;
  // One point short of level 5, the first level that raises a count.
  t.g.my_progress = 1999;
  t.g.LevelCalculation();
  for (int i = 0; i < GameControl::kAchievements; ++i) EXPECT_EQ(t.g.award_count[i], 0) << "achievement " << i;
}

TEST(LevelCounts, FromLevelFourToFifteenRaisesBothCounts) {
  CareerTable t;
  t.g.my_level = 4;
  // This jumps from level 4 to 15, yet each count rises by one: it is raised per calculation, not
  // per level passed.
  t.g.my_progress = 90000;
  EXPECT_TRUE(t.g.LevelCalculation());
  EXPECT_EQ(t.g.award_count[GameControl::B_HERO], 1);
  EXPECT_EQ(t.g.award_count[GameControl::R_BOARD], 1);
  EXPECT_EQ(t.g.award_count[GameControl::B_EMPEROR], 0);
  EXPECT_EQ(t.StoredCount(GameControl::B_HERO), 1);
  EXPECT_EQ(t.StoredCount(GameControl::R_BOARD), 1);
}

TEST(LevelCounts, TheTopLevelRaisesAllThree) {
  CareerTable t;
  t.g.my_progress = 1000000;
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.award_count[GameControl::B_HERO], 1);
  EXPECT_EQ(t.g.award_count[GameControl::R_BOARD], 1);
  EXPECT_EQ(t.g.award_count[GameControl::B_EMPEROR], 1);
}

// Until the next unlocking the counter goes on rising with each recalculation.
TEST(LevelCounts, RiseWithEveryCalculationWhileLocked) {
  CareerTable t;
  t.g.my_progress = 2000;
  t.g.LevelCalculation();
  t.g.LevelCalculation();
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.award_count[GameControl::B_HERO], 3);
}

TEST(LevelCounts, FrozenOnceUnlocked) {
  CareerTable t;
  t.g.my_progress = 2000;
  t.g.LevelCalculation();
  // The calculation above has to come first, as it raises the count that this call unlocks on.
  ASSERT_TRUE(t.g.AchivementCalculation());
  ASSERT_EQ(t.g.award_flag[GameControl::B_HERO], 1);
  t.g.LevelCalculation();
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.award_count[GameControl::B_HERO], 1);
  EXPECT_EQ(t.StoredCount(GameControl::B_HERO), 1);
}

// A stored level that is out of the table never reaches an index.
TEST(RankName, OutOfRangeLevelsAreClamped) {
  CareerTable t;
  t.g.my_level = 0;
  EXPECT_EQ(t.g.RankName(), "Amateur");
  t.g.my_level = -40;
  EXPECT_EQ(t.g.RankName(), "Amateur");
  t.g.my_level = 26;
  EXPECT_EQ(t.g.RankName(), "Emperor");
  t.g.my_level = INT_MAX;
  EXPECT_EQ(t.g.RankName(), "Emperor");
}

// The top level's name, never the end-of-table entry: that one is the menu's to choose.
TEST(RankName, TheTopLevelAtFullProgressIsStillEmperor) {
  CareerTable t;
  t.g.my_progress = 2500000;
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.RankName(), "Emperor");
}

TEST(LevelCalculation, ABrokenStoredLevelIsReplaced) {
  CareerTable t;
  t.g.my_level = 4000;
  // The held level plays no part in the result: 600 points lie between 200 and 1000, the bounds of
  // levels 2 and 4, and so give level 3.
  t.g.my_progress = 600;
  t.g.LevelCalculation();
  EXPECT_EQ(t.g.my_level, 3);
  EXPECT_EQ(t.Stored(keys::MY_LEVEL), 3);
}

// ---------------------------------------------------------------------------
// Career points
// ---------------------------------------------------------------------------

TEST(Progress, AddedAndStoredAtOnce) {
  CareerTable t;
  t.g.my_progress = 10;
  t.g.AddProgress(25);
  EXPECT_EQ(t.g.my_progress, 35);
  EXPECT_EQ(t.Stored(keys::MY_PROGRESS), 35);
}

TEST(Progress, NeverWrapsPastTheLargestCount) {
  CareerTable t;
  // Only 50 points fit below INT_MAX. The rest of the 100 is dropped, where a plain int sum would
  // overflow.
  t.g.my_progress = INT_MAX - 50;
  t.g.AddProgress(100);
  EXPECT_EQ(t.g.my_progress, INT_MAX);
  t.g.AddProgress(1);
  EXPECT_EQ(t.g.my_progress, INT_MAX);
  EXPECT_EQ(t.Stored(keys::MY_PROGRESS), INT_MAX);
}

TEST(Progress, NeverTakenAway) {
  CareerTable t;
  t.g.my_progress = 10;
  t.g.AddProgress(-5);
  t.g.AddProgress(0);
  EXPECT_EQ(t.g.my_progress, 10);
  // The key stays absent, so a call that adds nothing does not write to the store either.
  EXPECT_FALSE(t.Has(keys::MY_PROGRESS));
}

TEST(Progress, ADamagedNegativeCountStartsAgainFromNothing) {
  CareerTable t;
  t.g.my_progress = -300;
  // The negative count is taken as 0 before adding, so the result is 1 and not -299.
  t.g.AddProgress(1);
  EXPECT_EQ(t.g.my_progress, 1);
}

}  // namespace
