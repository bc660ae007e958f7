// A game killed in the middle of a save never leaves a snapshot that is half
// one save and half another: a child process saves one table after another on
// the file store and is killed at random moments; each time the store must
// hold one whole snapshot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "Script/GameControl.h"
#include "Script/persistence/SavedTable.h"
#include "platform/sqlite/sqlite_prefs.h"
#include "tools/harness.h"

namespace {

// Generation g of the table: a deal of its own, and totals that name it.
void MakeGeneration(headless::Harness& h, int g) {
  GameControl& t = *h.table();
  t.Initialize();
  t.first_bidder = t.current_bidder = t.first_player = t.current_player = g % 4 + 1;
  h.system.random().Seed(static_cast<std::uint64_t>(g));
  t.NewDeal();
  t.mPlayState = PlayState::BidOn;
  t.player1_total_score = g;
  t.player2_total_score = g + 1;
  t.player3_total_score = g + 2;
  t.player4_total_score = g + 3;
}

// Saves generation after generation until killed, telling `report_fd` after each save.
[[noreturn]] void SaveForever(const std::string& dir, int first_generation, int report_fd) {
  std::unique_ptr<platform::Prefs> store = sqlite_store::OpenPrefs(dir);
  headless::Harness h(1, store.get());
  h.Boot(1);
  for (int g = first_generation;; ++g) {
    MakeGeneration(h, g);
    h.table()->Save();
    if (write(report_fd, &g, sizeof g) != sizeof g) _exit(4);
  }
}

// Waits until the child has saved `saves` times (fewer if it died first).
void AwaitSaves(int fd, int saves) {
  for (int i = 0; i < saves; ++i) {
    int g = 0;
    if (read(fd, &g, sizeof g) != sizeof g) return;
  }
}

TEST(KillDuringSave, TheStoreAlwaysHoldsOneWholeSnapshot) {
  char pattern[] = "/tmp/tarrowin-kill-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;

  headless::Harness reference;  // deals each generation again to compare
  reference.Boot(1);
  std::vector<std::string> names;
  for (platform::GameObject* c : reference.table()->CardObjects()) names.push_back(c->name);

  std::mt19937 pick(20240611);
  // Each child is killed after a chosen number of saves (none, for a kill
  // before its first) and a random pause into the next, however busy the machine.
  std::uniform_int_distribution<int> saves_before_kill(0, 3);
  std::uniform_int_distribution<int> delay_us(0, 5000);
  constexpr int kKills = 300;
  int snapshots = 0;
  for (int run = 0; run < kKills; ++run) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(dir, run * 100000 + 1, fds[1]);
    }
    close(fds[1]);
    AwaitSaves(fds[0], saves_before_kill(pick));
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(pick)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child saves until it is killed";

    std::unique_ptr<platform::Prefs> store = sqlite_store::OpenPrefs(dir);
    ASSERT_EQ(store->notice(), "") << "run " << run << ": the file survived the kill";
    if (store->GetInt("SAVE_GAME_FLAG") != 1) continue;  // killed before its first save
    ++snapshots;
    const SavedTable saved = ReadSavedTable(*store);
    ASSERT_EQ(SavedTableProblem(saved, names), "") << "run " << run;
    const int g = saved.total_score[0];
    EXPECT_EQ(saved.total_score[1], g + 1) << "run " << run;
    EXPECT_EQ(saved.total_score[3], g + 3) << "run " << run;
    MakeGeneration(reference, g);
    GameControl& expected = *reference.table();
    EXPECT_EQ(saved.hands[0], expected.player1_cards) << "run " << run << " generation " << g;
    EXPECT_EQ(saved.hands[3], expected.player4_cards) << "run " << run << " generation " << g;
    EXPECT_EQ(saved.first_bidder, expected.first_bidder) << "run " << run << " generation " << g;
  }
  EXPECT_GT(snapshots, kKills / 2) << "most runs lived long enough to save";
  std::filesystem::remove_all(dir);
}

}  // namespace
