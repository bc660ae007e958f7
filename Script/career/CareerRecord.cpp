// The career taken elsewhere and the statistics started afresh: what the
// Statistics page's "Export" writes and what its "Reset statistics" clears.
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "Script/GPGSIds.h"
#include "Script/GameControl.h"
#include "Script/PlayGamesControl.h"
#include "Script/career/CareerExport.h"
#include "Script/career/GameStats.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// Only a suggestion for the path prompt. Its ending does not limit the export to JSON, since
// ExportPathsFor replaces it to name both files.
constexpr const char* kExportName = "tarrowin-career.json";

// The counters "Reset statistics" clears: the places and the games and streaks.
constexpr std::array<const char*, 10> kStatisticsKeys = {
    keys::TOTAL_WIN,   keys::TOTAL_SECOND, keys::TOTAL_THIRD,        keys::TOTAL_LOSE,
    keys::GAMES_PLAYED, keys::GAMES_WON,   keys::WIN_STREAK,         keys::LOSE_STREAK,
    keys::LONGEST_WIN_STREAK, keys::LONGEST_LOSE_STREAK,
};

// Sets the number mark, so CareerJson writes the value without quotes. The key becomes the JSON
// name and stays untranslated; only the label is for reading.
CareerExport::Figure Number(const char* key, std::string label, long long value) {
  return {key, std::move(label), std::to_string(value), true};
}

}  // namespace

CareerExport GameControl::GatherCareer() {
  platform::Prefs& prefs = platform.prefs;
  // The games and streaks go through ReadGameStats, so damaged counters are already put right and
  // an older career's games are derived from its places. The medals below are read straight from
  // the store.
  const GameStats games = ReadGameStats(prefs);
  CareerExport career;
  career.statistics = {
      {"player_name", Tr("Player name"), player1_name, false},
      Number("level", Tr("Level"), my_level),
      {"rank", Tr("Rank"), Tr(RankName()), false},
      Number("career_points", Tr("Career points"), my_progress),
      Number("gold_medals", Tr("Gold medals"), prefs.GetInt(keys::TOTAL_WIN, 0)),
      Number("silver_medals", Tr("Silver medals"), prefs.GetInt(keys::TOTAL_SECOND, 0)),
      Number("bronze_medals", Tr("Bronze medals"), prefs.GetInt(keys::TOTAL_THIRD, 0)),
      Number("games_lost", Tr("Games lost"), prefs.GetInt(keys::TOTAL_LOSE, 0)),
      Number("achievements_unlocked", Tr("Achievements unlocked"), prefs.GetInt(keys::TOTAL_ACHIEVEMENT, 0)),
      Number("games_played", Tr("Games played"), games.played),
      Number("games_won", Tr("Games won"), games.won),
      Number("share_of_games_won_percent", Tr("Share of games won (%)"), games.WonPercent()),
      Number("current_winning_streak", Tr("Current winning streak"), games.win_streak),
      Number("longest_winning_streak", Tr("Longest winning streak"), games.longest_win_streak),
      Number("current_losing_streak", Tr("Current losing streak"), games.lose_streak),
      Number("longest_losing_streak", Tr("Longest losing streak"), games.longest_lose_streak),
  };
  for (int i = 0; i < kAchievements; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const int target = kAchievementTargets[at];
    // The lists may still be shorter than the achievement table, because CountAchievement and
    // AchivementCalculation fill them only when they run. A missing entry counts as no steps and
    // not unlocked, and nothing is resized here.
    const int count = at < award_count.size() ? award_count[at] : 0;
    const bool unlocked = at < award_flag.size() && award_flag[at] == 1;
    // Steps past the target (counted before the unlock) are shown as the target itself.
    career.achievements.push_back({Tr(PlayGamesControl::AchievementName(i)), std::clamp(count, 0, target), target,
                                   unlocked, platform.services.UnlockedAt(GPGSIds::kAchievementIds[at])});
  }
  career.games = platform.services.Games();
  // Games that BetterGame ranks as equal keep the order in which the service gave them.
  std::stable_sort(career.games.begin(), career.games.end(), platform::BetterGame);
  return career;
}

void GameControl::ExportCareer() {
  const CareerExport career = GatherCareer();
  auto outcome = std::make_shared<ExportOutcome>();
  // Each export gets its own outcome, shared by the table and the callback. If a second export
  // replaces it here, a late answer to the first still writes to its own object and cannot alter
  // the new one. It is set before the path is asked for, so even an immediate answer finds it in
  // place.
  export_outcome = outcome;
  stats_dialog = StatsDialog::Exporting;
  // The career is written as it stood at the press; the answer may come after
  // this table is gone, so it holds only the texts and the system.
  platform::System& system = platform.system;
  system.ChooseExportPath(kExportName, [&system, outcome, json = CareerJson(career),
                                        csv = CareerCsv(career)](const std::string& path) {
    outcome->answered = true;
    // An empty path means that no file was chosen: the outcome is then answered but not chosen,
    // and nothing is written.
    if (path.empty()) return;
    outcome->chosen = true;
    const ExportPaths paths = ExportPathsFor(path);
    outcome->json_path = paths.json;
    outcome->csv_path = paths.csv;
    outcome->problem = system.WriteTextFile(paths.json, json);
    // An empty problem means success, so the CSV is tried only once the JSON is written. If the
    // CSV then fails, the JSON file stays and the problem is the CSV's.
    if (outcome->problem.empty()) outcome->problem = system.WriteTextFile(paths.csv, csv);
  });
}

void GameControl::ResetStatistics() {
  // The zeros are gathered in one batch, so the places, games and streaks change together. Level,
  // career points and achievements are not among the keys and survive the reset. The kept games
  // belong to the service and are cleared separately, after the commit.
  platform::Batch batch(platform.prefs);
  for (const char* key : kStatisticsKeys) platform.prefs.SetInt(key, 0);
  batch.Commit();
  platform.services.ClearGames();
}
