// The Statistics page: the person's name, level and rank, medals, losses,
// achievements and career points, then the games played and won and the
// winning and losing streaks. The counters live only in the store, so they
// are read afresh in every pass.
#include <algorithm>
#include <string>

#include "Script/GameControl.h"
#include "Script/career/GameStats.h"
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
  const GameStats games = ReadGameStats(prefs);

  Font(text_style, sh / 15.0f, sw / 10.0f);
  gui.Label({0.0f, 0.15f * sh, sw, 0.1f * sh}, Tr("Statistics"), text_style);

  // The plain rank of the level, also once level 25 is complete.
  const std::string& rank_name = Levels[std::clamp(my_level, 1, 25) - 1];
  std::string text = Fill(Tr("Player Name: {1}"), player1_name);
  text += "\n" + Fill(Tr("Level: {1}"), my_level);
  text += "\n" + Fill(Tr("Level Name: {1}"), TrC("rank", rank_name));
  text += "\n" + Fill(Tr("Gold Medal: {1}"), gold);
  text += "\n" + Fill(Tr("Silver Medal: {1}"), silver);
  text += "\n" + Fill(Tr("Bronze Medal: {1}"), bronze);
  text += "\n" + Fill(Tr("Games Lost: {1}"), lost);
  text += "\n" + Fill(Tr("Achievements Unlocked: {1}"), achievements);
  text += "\n" + Fill(Tr("Career Points: {1}"), my_progress);

  std::string played = Fill(Tr("Games Played: {1}"), games.played);
  played += "\n" + Fill(Tr("Games Won: {1}"), games.won);
  played += "\n" + Fill(Tr("Share of Games Won: {1}%"), games.WonPercent());
  played += "\n" + Fill(Tr("Current Winning Streak: {1}"), games.win_streak);
  played += "\n" + Fill(Tr("Longest Winning Streak: {1}"), games.longest_win_streak);
  played += "\n" + Fill(Tr("Current Losing Streak: {1}"), games.lose_streak);
  played += "\n" + Fill(Tr("Longest Losing Streak: {1}"), games.longest_lose_streak);

  // Side by side in landscape, one above the other in portrait; clear of the back button.
  Font(text_style, sh / 25.0f, sw / 20.0f);
  gui.Label(Place({{0.05f, 0.3f, 0.45f, 0.55f}, {0.0f, 0.27f, 1.0f, 0.3f}}), text, text_style);
  gui.Label(Place({{0.5f, 0.3f, 0.45f, 0.55f}, {0.0f, 0.58f, 1.0f, 0.26f}}), played, text_style);
  StatisticsButtons();
}
