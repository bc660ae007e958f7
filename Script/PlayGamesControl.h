// PlayGamesControl — on "Card": reports the career to the online game
// service (the leaderboard score, once restored from it, and the achievements).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/game_services.h"
#include "platform/platform.h"

class GameControl;

class PlayGamesControl : public platform::Behaviour {
 public:
  static constexpr int LEADERBOARD = 1;
  static constexpr int ACHIEVEMENT = 2;

  explicit PlayGamesControl(platform::Platform& platform) : platform(platform) {}

  // The leaderboard and the twenty achievements with their names, descriptions
  // and targets, handed to the service realisation when it is made.
  static platform::ServiceCatalog ServiceCatalog();
  // The name the person reads for achievement `index` (F_WIN … B_EMPEROR).
  static const char* AchievementName(int index);

  void Start() override;   // leaderboard_id, the table controller, a silent sign-in
  void Login(int flag);    // LEADERBOARD or ACHIEVEMENT; ignored while a request is in progress
  void PutLeaderboard();
  void ShowLeaderboard();
  void PutAchivement();
  void ShowAchivementCheck();  // one achievement call completed
  void ShowAchivement();

  GameControl* gameControl = nullptr;
  bool mWaitingForAuth = false;  // a request started by a button is in progress
  std::atomic<int> count{0};     // achievement calls still awaited
  std::string leaderboard_id;

  platform::Platform& platform;

 private:
  void Continue(int flag);  // the request of a signed-in player
  std::int64_t put_value_ = 0;  // the local points of the current leaderboard request
  // Completions hold a weak view of this: one that arrives after the table
  // scene was left finds it expired and does nothing.
  std::shared_ptr<PlayGamesControl*> alive_ = std::make_shared<PlayGamesControl*>(this);
};
