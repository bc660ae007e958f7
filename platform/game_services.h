// The online game service: sign-in, one leaderboard, achievements.
//
// Provides the operations the game uses; each completes through a callback.
// Promises:
//   - every call with a callback completes exactly once, success or failure;
//   - completions are delivered from the frame loop (between frames), never
//     from inside the call that started them and never from another thread;
//   - the two UIs draw themselves over the game until closed; while one is
//     open, ConsumesBackKey() is true and the back key only closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a service realisation is told of the game when it is made: the
// leaderboard and the achievements, in the game's order, as registered with
// the service.
struct ServiceAchievement {
  std::string id;
  std::string name;         // as the service's own window shows it
  std::string description;
  int steps = 1;            // steps to unlock; 1 for a one-step achievement
};
struct ServiceCatalog {
  std::string leaderboard_id;
  std::vector<ServiceAchievement> achievements;
};

class GameServices {
 public:
  virtual ~GameServices() = default;

  virtual void AuthenticateSilently(std::function<void(bool ok)> done) = 0;
  virtual void Authenticate(std::function<void(bool ok)> done) = 0;
  virtual bool IsSignedIn() = 0;

  // The signed-in player's all-time public score on a leaderboard, looked up
  // in the player-centred page of `page_size` scores; nullopt when it holds none.
  virtual void LoadPlayerScore(const std::string& leaderboard_id, int page_size,
                               std::function<void(bool ok, std::optional<std::int64_t> score)> done) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboard_id,
                           std::function<void(bool ok)> done) = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboard_id) = 0;

  // Progress in percent; 100 unlocks a one-step achievement.
  virtual void ReportProgress(const std::string& achievement_id, double percent,
                              std::function<void(bool ok)> done) = 0;
  virtual void IncrementAchievement(const std::string& achievement_id, int steps,
                                    std::function<void(bool ok)> done) = 0;
  virtual void ShowAchievementsUI() = 0;

  // True while one of the service's own windows is open.
  virtual bool ConsumesBackKey() const { return false; }

  // The name the service shows for the signed-in player, where the game may
  // change it ("" where the name belongs to the player's account elsewhere);
  // a change is refused (false) for a name the service cannot keep.
  virtual std::string PlayerName() const { return {}; }
  virtual bool SetPlayerName(const std::string& name) {
    (void)name;
    return false;
  }
};

}  // namespace platform
