// tarrowin-sim: whole games of Tarrowin played headless through the real table,
// with a summary of what happened and, on request, a JSON Lines trace.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Script/GameControl.h"
#include "platform/sqlite/folder_claim.h"
#include "platform/sqlite/sqlite_prefs.h"
#include "tools/simulator.h"
#include "tools/table_invariants.h"

namespace {

// "median X ms, 95th percentile Y ms over N" of a list of times in seconds.
std::string TimesText(std::vector<double> seconds) {
  if (seconds.empty()) return "none";
  std::sort(seconds.begin(), seconds.end());
  const auto at = [&](double q) { return 1000.0 * seconds[static_cast<std::size_t>(q * (seconds.size() - 1))]; };
  char text[96];
  std::snprintf(text, sizeof text, "median %.1f ms, 95th percentile %.1f ms over %zu", at(0.5), at(0.95), seconds.size());
  return text;
}

void PrintSummary(const headless::Simulator& sim, double seconds) {
  std::printf("games: %d\n", sim.games());
  std::printf("deals: %d (thrown in: %d)\n", sim.deals(), sim.deals_thrown_in());
  std::printf("seat 1 placings: 1st %d, 2nd %d, 3rd %d, 4th %d\n", sim.seat1_place_count(1),
              sim.seat1_place_count(2), sim.seat1_place_count(3), sim.seat1_place_count(4));
  if (!sim.expert_call_seconds().empty() || !sim.expert_card_seconds().empty()) {
    std::printf("expert calls: %s\n", TimesText(sim.expert_call_seconds()).c_str());
    std::printf("expert cards: %s\n", TimesText(sim.expert_card_seconds()).c_str());
  }
  std::printf("elapsed: %.3f s, %.0f deals/s\n", seconds, seconds > 0 ? sim.deals() / seconds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const headless::SimCommandLine line = headless::ParseSimCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::cerr << line.error << "\n";
    return 2;
  }
  if (line.help) {
    std::cout << headless::kSimUsage;
    return 0;
  }
  const headless::SimOptions& options = line.options;

  // Held while the file store is open: a game playing on the same folder would
  // write its own career over the simulator's games, or the reverse.
  std::unique_ptr<sqlite_store::FolderClaim> claim;
  std::unique_ptr<platform::Prefs> file_store;
  if (!options.data_dir.empty()) {
    claim = sqlite_store::FolderClaim::Claim(options.data_dir);
    if (!claim) {
      std::cerr << "tarrowin-sim: the data folder " << options.data_dir
                << " is in use by the game or another simulator\n";
      return 1;
    }
    file_store = sqlite_store::OpenPrefs(options.data_dir);
  }

  std::ofstream trace;
  if (!options.trace_file.empty()) {
    trace.open(options.trace_file, std::ios::out | std::ios::trunc);
    if (!trace) {
      std::cerr << "tarrowin-sim: cannot write the trace file " << options.trace_file << "\n";
      return 1;
    }
  }

  headless::Simulator sim(options, file_store.get());
  // The table's rules are checked after every card and at every deal's end;
  // the first one broken ends the run.
  std::string broken;
  const auto check = [&broken](const GameControl& g) {
    if (broken.empty()) broken = headless::TableInvariantProblem(g);
  };
  sim.on_card = check;
  sim.on_deal = [&](const headless::DealRecord& d) {
    if (trace.is_open()) trace << headless::ToJson(d) << '\n';
    if (const GameControl* g = sim.harness().table()) check(*g);
  };
  if (trace.is_open())
    sim.on_game_end = [&trace](const headless::GameRecord& g) { trace << headless::ToJson(g) << '\n'; };

  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  for (int i = 0; i < options.games && ok && broken.empty(); ++i) ok = sim.PlayGame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  PrintSummary(sim, seconds);
  if (trace.is_open()) {
    trace.flush();
    if (!trace) {
      std::cerr << "tarrowin-sim: writing the trace file " << options.trace_file << " failed\n";
      return 1;
    }
  }
  if (!ok) {
    std::cerr << "tarrowin-sim: " << sim.error() << "\n";
    return 1;
  }
  if (!broken.empty()) {
    std::cerr << "tarrowin-sim: game " << sim.games() << ": a table rule was broken: " << broken << "\n";
    return 1;
  }
  return 0;
}
