#include "Script/PlayGamesControl.h"

#include <algorithm>
#include <array>
#include <climits>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// The one-step achievements, unlocked by a report of 100 %.
constexpr std::array<int, 4> kUnlockAchievements = {GameControl::F_WIN, GameControl::B_HERO, GameControl::R_BOARD,
                                                    GameControl::B_EMPEROR};
// The achievements counted in steps, in the order they are reported.
constexpr std::array<int, 16> kIncrementalAchievements = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18};

constexpr int kScorePageSize = 10;

int Entry(const std::vector<int>& values, int index) {
  return index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : 0;
}

// A completion that finds the controller still alive runs `step` on it.
template <typename Step>
auto WhileAlive(const std::shared_ptr<PlayGamesControl*>& alive, Step step) {
  return [weak = std::weak_ptr<PlayGamesControl*>(alive), step](auto&&... result) {
    if (auto self = weak.lock()) step(**self, result...);
  };
}

// The names and descriptions the person reads, in English: translated where they are shown.
struct Shown {
  const char* name;
  const char* description;
};
// In the order F_WIN … B_EMPEROR.
constexpr std::array<Shown, GameControl::kAchievements> kShown = {{
    {TrMark("First Crown"), TrMark("Win a game for the first time.")},
    {TrMark("Spot On"), TrMark("Take exactly the tricks you called, 50 times.")},
    {TrMark("Bold Caller"), TrMark("Call 7 tricks or more, 10 times.")},
    {TrMark("Careful Caller"), TrMark("Call exactly 2 tricks, 50 times.")},
    {TrMark("Rising Star"), TrMark("Reach level 5.")},
    {TrMark("Tough Opponent"), TrMark("Win 10 games.")},
    {TrMark("Table Sweeper"), TrMark("Take 10 tricks or more in a deal, 5 times.")},
    {TrMark("Spoiler"), TrMark("See all three opponents miss their calls in one deal, 10 times.")},
    {TrMark("Double Up"), TrMark("Take at least twice the tricks you called, 10 times.")},
    {TrMark("Four Aces"), TrMark("Be dealt all four aces, 5 times.")},
    {TrMark("Not a Spade"), TrMark("Be dealt a hand without a spade, 10 times.")},
    {TrMark("Clear Winner"), TrMark("Win a game 10 points ahead of the players to your right and across, 20 times.")},
    {TrMark("Master of the Table"), TrMark("Reach level 15.")},
    {TrMark("Middle of the Pack"), TrMark("Finish a game second or third, 20 times.")},
    {TrMark("Spade Hoard"), TrMark("Be dealt 10 spades or more, 5 times.")},
    {TrMark("Into the Red"), TrMark("See your total drop below zero, 50 times.")},
    {TrMark("Easy Going"), TrMark("Finish 10 games with the low-call penalty off.")},
    {TrMark("Missing Suit"), TrMark("Be dealt a hand without clubs, diamonds or hearts, 10 times.")},
    {TrMark("Devoted Player"), TrMark("Finish 1000 games.")},
    {TrMark("Top of the Ranks"), TrMark("Reach level 25, the highest of all.")},
}};

}  // namespace

platform::ServiceCatalog PlayGamesControl::ServiceCatalog() {
  platform::ServiceCatalog catalog{GPGSIds::leaderboard_morvish_leaders, {}};
  for (std::size_t i = 0; i < kShown.size(); ++i)
    catalog.achievements.push_back(
        {GPGSIds::kAchievementIds[i], kShown[i].name, kShown[i].description, GameControl::kAchievementTargets[i]});
  return catalog;
}

const char* PlayGamesControl::AchievementName(int index) {
  return index >= 0 && index < GameControl::kAchievements ? kShown[static_cast<std::size_t>(index)].name : "";
}

void PlayGamesControl::Start() {
  leaderboard_id = GPGSIds::leaderboard_morvish_leaders;
  if (platform::GameObject* card = platform.engine.Find("Card")) gameControl = card->GetComponent<GameControl>();
  platform.services.AuthenticateSilently([](bool) {});
}

void PlayGamesControl::Login(int flag) {
  if (mWaitingForAuth || gameControl == nullptr) return;
  mWaitingForAuth = true;
  if (platform.services.IsSignedIn()) {
    Continue(flag);
    return;
  }
  platform.services.Authenticate(WhileAlive(alive_, [flag](PlayGamesControl& self, bool ok) {
    if (ok)
      self.Continue(flag);
    else
      self.mWaitingForAuth = false;
  }));
}

void PlayGamesControl::Continue(int flag) {
  if (flag == ACHIEVEMENT)
    PutAchivement();
  else if (flag == LEADERBOARD)
    PutLeaderboard();
  else
    mWaitingForAuth = false;
}

void PlayGamesControl::PutLeaderboard() {
  put_value_ = gameControl->my_progress;
  if (platform.prefs.GetInt(keys::OFFLINE_LEADERBOARD, 0) != 0) {
    ShowLeaderboard();
    return;
  }
  platform.services.LoadPlayerScore(
      leaderboard_id, kScorePageSize,
      WhileAlive(alive_, [](PlayGamesControl& self, bool ok, std::optional<std::int64_t> score) {
        if (ok && score) {
          // A server score is adopted only when it is higher; one beyond the
          // range of the career points is held at the largest, never wrapped.
          if (*score > self.put_value_ && *score >= 0) {
            GameControl& table = *self.gameControl;
            table.my_progress = static_cast<int>(std::min<std::int64_t>(*score, INT_MAX));
            self.platform.prefs.SetInt(keys::MY_PROGRESS, table.my_progress);
            table.LevelCalculation();
          }
          self.platform.prefs.SetInt(keys::OFFLINE_LEADERBOARD, 1);
        }
        self.ShowLeaderboard();
      }));
}

void PlayGamesControl::ShowLeaderboard() {
  platform.services.ReportScore(gameControl->my_progress, leaderboard_id,
                                WhileAlive(alive_, [](PlayGamesControl& self, bool ok) {
                                  if (ok) self.platform.services.ShowLeaderboardUI(self.leaderboard_id);
                                  self.mWaitingForAuth = false;
                                }));
}

void PlayGamesControl::PutAchivement() {
  const GameControl& table = *gameControl;
  struct Increment {
    int index;
    int put_score;   // steps the service has already accepted
    int diff_score;  // steps to report now
  };
  std::vector<int> unlocked;
  std::vector<Increment> increments;
  for (int i : kUnlockAchievements)
    if (Entry(table.award_flag, i) == 1) unlocked.push_back(i);
  for (int i : kIncrementalAchievements) {
    // Steps only ever add up: what was sent already is held within 0..the count,
    // so that a damaged stored value neither overflows nor sends steps back.
    const int steps = std::max(Entry(table.award_count, i), 0);
    const int put_score = std::clamp(platform.prefs.GetInt(keys::Indexed(keys::PUT_SCORE_, i), 0), 0, steps);
    const int diff_score = steps - put_score;
    if (diff_score != 0) increments.push_back({i, put_score, diff_score});
  }

  // Every call is counted before the first is sent, so no completion can
  // bring the count to 0 while calls are still to go.
  count += static_cast<int>(unlocked.size() + increments.size());
  if (count == 0) {
    ShowAchivement();
    return;
  }
  // Unlocked achievements are sent again on every press: the service keeps the first.
  for (int i : unlocked)
    platform.services.ReportProgress(GPGSIds::kAchievementIds[static_cast<std::size_t>(i)], 100.0,
                                     WhileAlive(alive_, [](PlayGamesControl& self, bool) { self.ShowAchivementCheck(); }));
  for (const Increment& step : increments)
    platform.services.IncrementAchievement(
        GPGSIds::kAchievementIds[static_cast<std::size_t>(step.index)], step.diff_score,
        WhileAlive(alive_, [step](PlayGamesControl& self, bool ok) {
          // A failed increment leaves the key as it was: the next press sends the steps again.
          if (ok)
            self.platform.prefs.SetInt(keys::Indexed(keys::PUT_SCORE_, step.index), step.put_score + step.diff_score);
          self.ShowAchivementCheck();
        }));
}

void PlayGamesControl::ShowAchivementCheck() {
  if (count.fetch_sub(1) == 1) ShowAchivement();
}

void PlayGamesControl::ShowAchivement() {
  platform.services.ShowAchievementsUI();
  mWaitingForAuth = false;
}
