// Achievements: the one rule by which every game event raises a counter, and
// the unlocking of those whose counter has reached its target.
#include <cassert>
#include <climits>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

constexpr int kUnlockReward = 100;  // career points for each achievement unlocked

// The counters are created when the table starts; a controller asked to count
// before that (or holding short lists) gets them filled with zeros, never a
// read past their end.
void EnsureAwardLists(GameControl& g) {
  if (static_cast<int>(g.award_flag.size()) < GameControl::kAchievements)
    g.award_flag.resize(GameControl::kAchievements, 0);
  if (static_cast<int>(g.award_count.size()) < GameControl::kAchievements)
    g.award_count.resize(GameControl::kAchievements, 0);
}

}  // namespace

void GameControl::CountAchievement(int index) {
  assert(index >= 0 && index < kAchievements && "achievement index out of range");
  if (index < 0 || index >= kAchievements) return;
  EnsureAwardLists(*this);
  // A game in which a card was taken back counts towards no achievement.
  if (undo_used) return;
  // An unlocked achievement's counter is frozen.
  if (award_flag[index] != 0) return;
  if (award_count[index] < INT_MAX) ++award_count[index];
  platform.prefs.SetInt(keys::Indexed(keys::AWARD_COUNT_, index), award_count[index]);
  // Those reached as the game ends have the game-over pages to show them.
  if (award_count[index] == award_achivable_value[index] && mGameState == GameState::OnGoing) {
    earned_notice = {index, kEarnedNoticeSeconds};
    PlayAudio(platform::Clip::Win);
  }
}

bool GameControl::AchivementCalculation() {
  EnsureAwardLists(*this);
  if (undo_used) return false;  // nor does it unlock one
  const int stored_total = platform.prefs.GetInt(keys::TOTAL_ACHIEVEMENT, 0);
  for (int i = 0; i < kAchievements; ++i) {
    if (award_flag[i] != 0 || award_count[i] < award_achivable_value[i]) continue;
    award_flag[i] = 1;
    platform.prefs.SetInt(keys::Indexed(keys::AWARD_FLAG_, i), 1);
    AddProgress(kUnlockReward);
    // The moment is the person's to see; the unlock itself reaches the service when they ask.
    platform.services.NoteUnlocked(GPGSIds::kAchievementIds[static_cast<std::size_t>(i)]);
  }

  int unlocked = 0;
  for (int i = 0; i < kAchievements; ++i)
    if (award_flag[i] == 1) ++unlocked;
  if (unlocked > stored_total) platform.prefs.SetInt(keys::TOTAL_ACHIEVEMENT, unlocked);
  return unlocked > stored_total;
}
