// Deal scoring, the end of a game, the placings and the career rewards of a
// finished game.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>

#include "Script/AdControl.h"
#include "Script/GameControl.h"
#include "Script/career/GameStats.h"
#include "Script/persistence/PrefKeys.h"

namespace {

// Kept in English in the store and the score sheet; shown with ResultWord.
constexpr const char* kPerfect = TrMarkC("deal result", "Perfect");
constexpr const char* kUndertrick = TrMarkC("deal result", "Undertrick");
constexpr const char* kPenalty = TrMarkC("deal result", "Penalty");


// The statistics counters live only in the store: read, add one, write back.
void CountInStore(platform::Prefs& prefs, const char* key) {
  const int count = prefs.GetInt(key, 0);
  prefs.SetInt(key, count < INT_MAX ? count + 1 : INT_MAX);
}

// The career points of a finished game's places, as shares of the score played to.
constexpr std::array<double, 4> kPlaceReward = {2.0, 1.5, 1.0, 0.5};

// A fraction of the target, computed in floating point and truncated toward zero.
int PartOfTarget(int target, double factor) {
  const double amount = std::trunc(static_cast<double>(target) * factor);
  return static_cast<int>(std::clamp(amount, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

DealState::DealResult DealState::ScoreDeal(int call, int tricks, int penalty_system) {
  if (tricks < call) return {-call, kUndertrick};
  const bool penalty_on = penalty_system == 0;
  if (penalty_on && tricks >= call + 2) return {-call, kPenalty};
  return {call, kPerfect};
}

void GameControl::ScoreCalculation() {
  const std::array<int, 4> calls = {player1_bid, player2_bid, player3_bid, player4_bid};
  const std::array<int, 4> tricks = {player1_score, player2_score, player3_score, player4_score};
  const std::array<std::reference_wrapper<int>, 4> totals = {player1_total_score, player2_total_score,
                                                            player3_total_score, player4_total_score};
  const std::array<std::reference_wrapper<std::string>, 4> words = {
      player1_finish_state, player2_finish_state, player3_finish_state, player4_finish_state};
  const std::array<int*, 4> smiles = {nullptr, &player2_smile, &player3_smile, &player4_smile};

  const int my_total_before = player1_total_score;
  for (int seat = 0; seat < 4; ++seat) {
    const DealResult result = ScoreDeal(calls[seat], tricks[seat], penalty_system);
    totals[seat].get() += result.points;
    words[seat].get() = result.word;
    if (words[seat].get() != kPerfect) continue;
    if (seat == 0)
      AddProgress(1);
    else
      *smiles[seat] = 1;
  }

  const int call = player1_bid;
  const int taken = player1_score;
  if (taken == call) CountAchievement(M_MIND);
  if (taken >= 2 * call) CountAchievement(D_ACHIEVE);
  if (taken >= 10) CountAchievement(A_ALL);
  const bool all_opponents_failed = player2_finish_state != kPerfect && player3_finish_state != kPerfect &&
                                    player4_finish_state != kPerfect;
  if (all_opponents_failed) CountAchievement(S_ATTACK);
  if (my_total_before >= 0 && player1_total_score < 0) CountAchievement(N_ADDICT);
  RecordDeal();
}

void GameControl::PositionCalculation() {
  const std::array<int, 4> totals = {player1_total_score, player2_total_score, player3_total_score,
                                     player4_total_score};
  const std::array<const std::string*, 4> names = {&player1_name, &player2_name, &player3_name, &player4_name};

  // A person level with the leader is ahead of them: only higher totals count.
  my_pos = 1 + static_cast<int>(std::count_if(totals.begin() + 1, totals.end(),
                                              [&](int t) { return t > totals[0]; }));

  if (my_pos == 1 && totals[0] - totals[1] >= 10 && totals[0] - totals[2] >= 10) CountAchievement(D_OPPONENTS);
  if (my_pos == 2 || my_pos == 3) CountAchievement(M_MAN);
  if (penalty_system == 1) CountAchievement(N_PELANTY);

  std::array<int, 4> sorted = totals;
  std::sort(sorted.begin(), sorted.end(), std::greater<int>());
  const std::array<std::reference_wrapper<std::string>, 4> place_names = {first_pos_name, second_pos_name,
                                                                         third_pos_name, fourth_pos_name};
  const std::array<std::reference_wrapper<int>, 4> place_scores = {first_pos_score, second_pos_score,
                                                                  third_pos_score, fourth_pos_score};
  // Equal totals are listed in seat order: each place takes the first seat not yet placed.
  std::array<bool, 4> placed = {false, false, false, false};
  for (int place = 0; place < 4; ++place) {
    for (int seat = 0; seat < 4; ++seat) {
      if (placed[seat] || totals[seat] != sorted[place]) continue;
      placed[seat] = true;
      place_names[place].get() = *names[seat];
      place_scores[place].get() = totals[seat];
      break;
    }
  }
}

void GameControl::NextDeal() {
  // The table made ready for the next deal and, when the game is over, its
  // booking and the discarded saved game reach the store together: a game
  // killed in between is neither booked twice nor offered after its end.
  platform::Batch next(platform.prefs);
  Initialize();
  Save();
  const int highest =
      std::max({player1_total_score, player2_total_score, player3_total_score, player4_total_score});
  if (highest >= score_to_finish) BookGameEnd();
  next.Commit();
  if (AdControl::Instance != nullptr) AdControl::Instance->ShowInterstitial();
}

void GameControl::BookGameEnd() {
  PositionCalculation();
  mGameState = GameState::GameOver;

  const int target = score_to_finish;
  // Booked before the place counter, from which an earlier build's career derives its games.
  BookGameStats(platform.prefs, my_pos == 1);
  switch (my_pos) {
    case 1:
      PlayAudio(win_clip);
      AddProgress(PartOfTarget(target, kPlaceReward[0]));
      CountInStore(platform.prefs, keys::TOTAL_WIN);
      CountAchievement(F_WIN);
      CountAchievement(H_CRACK);
      break;
    case 2:
      PlayAudio(win_clip);
      AddProgress(PartOfTarget(target, kPlaceReward[1]));
      CountInStore(platform.prefs, keys::TOTAL_SECOND);
      break;
    case 3:
      PlayAudio(win_clip);
      AddProgress(PartOfTarget(target, kPlaceReward[2]));
      CountInStore(platform.prefs, keys::TOTAL_THIRD);
      break;
    default:
      PlayAudio(lose_clip);
      AddProgress(PartOfTarget(target, kPlaceReward[3]));
      CountInStore(platform.prefs, keys::TOTAL_LOSE);
      break;
  }

  // The game-over pages lie on the backdrop below the table.
  MoveCamera({0.0f, -12.0f, -10.0f});
  DiscardSavedGame();
  CountAchievement(M_LOVER);
  platform.services.RecordGame(FinishedGameRecord(PartOfTarget(target, kPlaceReward[my_pos - 1])));
}

// The game as the person's record keeps it; the career points it brought are
// the place's reward and a point for every deal the person made exactly.
platform::FinishedGame GameControl::FinishedGameRecord(int place_reward) const {
  platform::FinishedGame game;
  game.totals = {player1_total_score, player2_total_score, player3_total_score, player4_total_score};
  game.place = my_pos;
  const auto made = std::count_if(deal_history.begin(), deal_history.end(),
                                  [](const ScoredDeal& deal) { return deal.result[0] == kPerfect; });
  game.points_earned = place_reward + static_cast<int>(made);
  game.career_points = my_progress;
  game.options.score_to_finish = score_to_finish;
  game.options.minimum_total = minimum_total_score;
  game.options.penalty = penalty_system == 0;
  game.options.trump = trump_system == 0;
  game.options.over_trump = over_trump_system == 0;
  game.options.expert = opponents_level == 1;
  return game;
}
