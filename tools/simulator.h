// Whole games played headless through the real table scene: the simulator
// presses the buttons a person would press ("New Deal", a call, "OK",
// "Start Again", "Next", and the next button of each game-over page), taps
// seat 1's cards by their codes, and lets a fake clock run the computers'
// countdowns. The rules and the career are the game's own; nothing here
// decides a call or a card for seats 2 to 4.
//
// Used by the tarrowin-sim program, by its tests and by the benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Script/players/Expert.h"
#include "platform/system.h"
#include "tools/harness.h"

class GameControl;

namespace headless {

// How seat 1 plays: a uniformly random call (2-13) and a uniformly random card
// among those the rules accept; always the call 2 and the first accepted card;
// as a Classic computer would in its place (the first accepted card where the
// rules refuse its choice); or as an Expert.
enum class Seat1Play { Random, Lowest, Classic, Expert };
// The level of the computer seats 2-4, set as the person sets it.
enum class Opponents { Classic, Expert };

struct SimOptions {
  int games = 1;
  std::uint64_t seed = 1;                // the shuffle's seed; seat 1's own generator is seeded from it
  std::optional<int> score_to_finish;    // unset: whatever the store holds (20 by default)
  std::optional<int> minimum_total;      // unset: whatever the store holds (10 by default)
  std::optional<int> penalty_system;     // 0 on, 1 off; unset: the store's
  std::optional<int> trump_system;
  std::optional<int> over_trump_system;
  Seat1Play seat1 = Seat1Play::Random;
  Opponents opponents = Opponents::Classic;
  int expert_deals = 0;                  // deals an Expert imagines for a card (four times as many for a call); 0: the game's
  std::string trace_file;                // JSON Lines of every deal and game end; "" for none
  std::string data_dir;                  // the file store's folder; "" for the in-memory store
};

struct SimCommandLine {
  SimOptions options;
  bool help = false;
  std::string error;  // one line naming the bad option or value; "" when the line is sound
};

// Reads the simulator's command line (argv[0] is the program's name).
SimCommandLine ParseSimCommandLine(int argc, const char* const* argv);
extern const char* const kSimUsage;

struct TrickRecord {
  int leader = 0;
  std::vector<std::string> cards;  // in playing order, the leader's first
  int winner = 0;
};

// One deal, played or thrown in.
struct DealRecord {
  int game = 0;  // both counted from 0
  int deal = 0;
  int score_to_finish = 0, minimum_total_score = 0, penalty_system = 0, trump_system = 0, over_trump_system = 0;
  int first_bidder = 0;
  std::array<std::vector<std::string>, 4> hands;  // just after the deal, in hand-list order
  // How each seat plays ("random", "lowest", "classic", "expert"): written
  // only when an Expert sits at the table, so Classic traces read as before.
  std::array<std::string, 4> levels;
  std::array<int, 4> bids{};
  std::optional<std::string> abandoned;           // the reason shown when the deal is thrown in
  std::vector<TrickRecord> tricks;
  std::array<int, 4> tricks_taken{};
  std::array<std::string, 4> finish;              // result words; "" for a thrown-in deal
  std::array<int, 4> totals{};                    // game totals after the deal
};

struct GameRecord {
  int game = 0;
  std::array<int, 4> totals{};
  int my_pos = 0;
  std::array<std::pair<std::string, int>, 4> placings;  // name and total, first place first
};

// One line of the trace each (no newline).
std::string ToJson(const DealRecord& deal);
std::string ToJson(const GameRecord& game);

class Simulator {
 public:
  // `prefs`: the store to play against (the harness's in-memory store when null).
  explicit Simulator(const SimOptions& options, platform::Prefs* prefs = nullptr);

  // Plays the next game on a freshly loaded table to its end, then leaves its
  // game-over pages by their next buttons, which book the career's level and
  // achievements and load the table for the game after it.
  // False when the table did not answer as a person would expect; error() says how.
  bool PlayGame();
  const std::string& error() const { return error_; }

  // Called after every card put on the table, after every deal and at every game's end.
  std::function<void(const GameControl&)> on_card;
  std::function<void(const DealRecord&)> on_deal;
  std::function<void(const GameRecord&)> on_game_end;

  Harness& harness() { return harness_; }
  int games() const { return games_; }
  int deals() const { return deals_; }                  // every deal dealt, thrown in or not
  int deals_thrown_in() const { return thrown_in_; }
  int seat1_place_count(int place) const { return places_[place]; }  // place 1..4
  // The thinking time of every Expert decision so far, in seconds.
  const std::vector<double>& expert_call_seconds() const { return call_seconds_; }
  const std::vector<double>& expert_card_seconds() const { return card_seconds_; }

 private:
  bool StartTable();
  players::ExpertBudget ExpertBudget() const;
  bool PassGameOverPages();
  bool Step(GameControl& g);
  bool Press(const std::string& caption);
  void RunFrame(float countdown);
  bool PlaySeat1Card(GameControl& g);
  int Seat1Call(const GameControl& g);
  players::ExpertAnswer AskSeat1Expert(const GameControl& g, bool call);
  void AwaitExpert(GameControl& g);
  void BeginDeal(const GameControl& g);
  void Observe(const GameControl& g);
  void FinishDeal(const GameControl& g);
  void FinishGame(const GameControl& g);
  bool Fail(std::string what);

  SimOptions options_;
  Harness harness_;
  platform::Random seat1_random_;
  std::string error_;
  DealRecord deal_;
  int cards_seen_ = 0;        // cards of the current trick already recorded
  int tricks_seen_ = 0;       // tricks of the deal already collected
  int deal_in_game_ = 0;
  bool game_over_ = false;
  bool next_table_loaded_ = false;  // the last game's pages loaded the table for the next one
  int games_ = 0, deals_ = 0, thrown_in_ = 0;
  std::array<int, 5> places_{};
  std::vector<double> call_seconds_, card_seconds_;
};

}  // namespace headless
