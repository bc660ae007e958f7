// Career levels: the rank names, the point thresholds, and the level and
// progress bar recomputed from the career points.
#include <algorithm>
#include <climits>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

// Kept in English as the store and the service know them; shown with TrC("rank", …).
const std::array<std::string, 26> GameControl::Levels = {
    TrMarkC("rank", "Amateur"), TrMarkC("rank", "Veteran"), TrMarkC("rank", "Warrior"), TrMarkC("rank", "Myrmidon"),
    TrMarkC("rank", "Hero"), TrMarkC("rank", "Champion"), TrMarkC("rank", "Superhero"), TrMarkC("rank", "Gladiator"),
    TrMarkC("rank", "Fighter"), TrMarkC("rank", "Contender"), TrMarkC("rank", "Banneret"), TrMarkC("rank", "Templar"),
    TrMarkC("rank", "Partisan"), TrMarkC("rank", "Captain"), TrMarkC("rank", "Ruler"), TrMarkC("rank", "Knight"),
    TrMarkC("rank", "Duke"), TrMarkC("rank", "Lord"), TrMarkC("rank", "Monarch"), TrMarkC("rank", "Sultan"),
    TrMarkC("rank", "Prince"), TrMarkC("rank", "King"), TrMarkC("rank", "Empress"), TrMarkC("rank", "Dictator"),
    TrMarkC("rank", "Emperor"), TrMarkC("rank", "Game Over"),
};

namespace {

constexpr int kTopLevel = 25;

// Points at which each level starts, and the width of its progress bar.
constexpr std::array<int, kTopLevel> kLowerBound = {
    0,     200,   500,   1000,   2000,   5000,   10000,  20000,  30000,  40000,  50000,  60000,  70000,
    80000, 90000, 100000, 200000, 300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000,
};
constexpr std::array<int, kTopLevel> kSpan = {
    200,   300,   500,    1000,   3000,   5000,   10000,  10000,  10000,  10000,  10000,   10000, 10000,
    10000, 10000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 1000000,
};

// Any level, stored or computed, is brought into the table before it is used as an index.
int ClampLevel(int level) { return std::clamp(level, 1, kTopLevel); }

// The highest level whose lower bound the points have reached.
int LevelForPoints(int points) {
  int level = 1;
  while (level < kTopLevel && points >= kLowerBound[level]) ++level;
  return level;
}

}  // namespace

int GameControl::LevelLowerBound(int level) { return kLowerBound[ClampLevel(level) - 1]; }

int GameControl::LevelSpan(int level) { return kSpan[ClampLevel(level) - 1]; }

const std::string& GameControl::RankName() const { return Levels[ClampLevel(my_level) - 1]; }

bool GameControl::LevelCalculation() {
  const int old_level = my_level;
  // Points are never negative; a damaged stored value counts as none.
  const int points = std::max(my_progress, 0);
  const int level = LevelForPoints(points);
  my_level = level;
  platform.prefs.SetInt(keys::MY_LEVEL, level);
  level_progress = static_cast<float>(points - LevelLowerBound(level)) / static_cast<float>(LevelSpan(level));

  if (level >= 5) CountAchievement(B_HERO);
  if (level >= 15) CountAchievement(R_BOARD);
  if (level >= kTopLevel) CountAchievement(B_EMPEROR);
  return level != old_level;
}

void GameControl::AddProgress(int points) {
  // Points are never taken away, and a long career stops at the largest count
  // the store can hold instead of wrapping round to a negative one.
  if (points <= 0) return;
  const int base = std::max(my_progress, 0);
  my_progress = base > INT_MAX - points ? INT_MAX : base + points;
  platform.prefs.SetInt(keys::MY_PROGRESS, my_progress);
}
