// The online game service: sign-in, one leaderboard, achievements.
//
// Provides the operations the game uses; each completes through a callback.
// Promises:
//   - every call with a callback completes exactly once, success or failure;
//   - completions are delivered from the frame loop (between frames), never
//     from inside the call that started them and never from another thread;
//   - the two UIs draw themselves over the game until closed; while one is
//     open, ConsumesBackKey() is true and the back key only closes it;
//   - the person's record (finished games, the moments achievements were
//     unlocked) is kept only by a service that keeps one (the desktop's);
//     elsewhere the notes are dropped and the lists are empty.
#pragma once

#include <array>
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

// The rules a game was played with, as the Settings page sets them.
struct GameOptions {
  int score_to_finish = 0;
  int minimum_total = 0;  // the low-call limit of a deal's calls
  bool penalty = true;    // the low-call penalty
  bool trump = true;
  bool over_trump = true;
  bool expert = false;    // the computers played at the Expert level
  friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

// One finished game of the person's, as the service keeps it.
struct FinishedGame {
  std::int64_t finished_at = 0;   // seconds since 1970 (UTC); stamped by the service as it is recorded
  std::array<int, 4> totals{};    // the final totals, the person's first, then the seats to their left
  int place = 0;                  // the person's place, 1..4
  int points_earned = 0;          // the career points the game brought
  std::int64_t career_points = 0; // the career points once it was booked
  GameOptions options;
  friend bool operator==(const FinishedGame&, const FinishedGame&) = default;
};

// The better of two games: more points earned, then a better place, then a
// higher total of the person's, then the later one.
bool BetterGame(const FinishedGame& a, const FinishedGame& b);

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

  // --- the person's record, where the service keeps one ---
  // A game just finished and booked; stamped with the time it arrives.
  virtual void RecordGame(const FinishedGame& game) = 0;
  // The games kept, oldest first.
  virtual std::vector<FinishedGame> Games() const = 0;
  // Forgets every game kept; achievements, their moments and the score stay.
  virtual void ClearGames() = 0;
  // The achievement has just been unlocked in the game: its moment is kept
  // (the first one only).
  virtual void NoteUnlocked(const std::string& achievement_id) = 0;
  // When the achievement was unlocked, in seconds since 1970 (UTC); nullopt
  // when it is not, or was before the service kept such moments.
  virtual std::optional<std::int64_t> UnlockedAt(const std::string& achievement_id) const = 0;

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
