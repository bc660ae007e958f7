// The Statistics page: the person's name, level and rank, medals, losses,
// achievements and career points. The counters live only in the store, so
// they are read afresh in every pass.
#include <algorithm>
#include <string>

#include "Script/GameControl.h"
#include "Script/persistence/PrefKeys.h"

void GameControl::StatisticsPage() {
  platform::Gui& gui = platform.gui;
  platform::Prefs& prefs = platform.prefs;
  const float sw = static_cast<float>(SW), sh = static_cast<float>(SH);

  const int gold = prefs.GetInt(keys::TOTAL_WIN, 0);
  const int silver = prefs.GetInt(keys::TOTAL_SECOND, 0);
  const int bronze = prefs.GetInt(keys::TOTAL_THIRD, 0);
  const int lost = prefs.GetInt(keys::TOTAL_LOSE, 0);
  const int achievements = prefs.GetInt(keys::TOTAL_ACHIEVEMENT, 0);

  Font(text_style, sh / 15.0f, sw / 10.0f);
  gui.Label({0.0f, 0.15f * sh, sw, 0.1f * sh}, "Statistics", text_style);

  // The plain rank of the level, also once level 25 is complete.
  const std::string& rank_name = Levels[std::clamp(my_level, 1, 25) - 1];
  std::string text = "Player Name: " + player1_name;
  text += "\nLevel: " + std::to_string(my_level);
  text += "\nLevel Name: " + rank_name;
  text += "\nGold Medal: " + std::to_string(gold);
  text += "\nSilver Medal: " + std::to_string(silver);
  text += "\nBronze Medal: " + std::to_string(bronze);
  text += "\nGames Lost: " + std::to_string(lost);
  text += "\nAchievements Unlocked: " + std::to_string(achievements);
  text += "\nCareer Points: " + std::to_string(my_progress);
  Font(text_style, sh / 25.0f, sw / 20.0f);
  gui.Label({0.0f, 0.3f * sh, sw, 0.55f * sh}, text, text_style);
}
