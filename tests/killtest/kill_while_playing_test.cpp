// Whole games on the file store, the process killed at any moment: a child
// plays games through the simulator against the SQLite store and is killed
// with SIGKILL after a random time; then the table starts on that store, the
// saved game is loaded when it is offered, and the person plays on a little.
// After every kill the snapshot must load (never "could not be read"), the
// table must keep its rules, and no career count the child had written may be
// missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "Script/persistence/PrefKeys.h"
#include "Script/persistence/SavedTable.h"
#include "platform/sqlite/sqlite_prefs.h"
#include "tests/persistence/Play.h"
#include "tools/simulator.h"
#include "tools/table_invariants.h"

namespace {

// Fewer rounds under the sanitizers, where each costs several times as much,
// and a child lives longer there before it is killed, so that some of the
// children still finish a game and book it.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 120;
constexpr int kLongestLifeUs = 120000;
#else
constexpr int kKills = 400;
constexpr int kLongestLifeUs = 40000;
#endif
constexpr int kMovesAfterResume = 40;

// The career counts that only ever grow.
std::vector<std::string> CareerKeys() {
  std::vector<std::string> k = {keys::MY_PROGRESS, keys::TOTAL_WIN, keys::TOTAL_SECOND, keys::TOTAL_THIRD,
                                keys::TOTAL_LOSE, keys::TOTAL_ACHIEVEMENT};
  for (int i = 0; i < GameControl::kAchievements; ++i) {
    k.push_back(keys::Indexed(keys::AWARD_COUNT_, i));
    k.push_back(keys::Indexed(keys::AWARD_FLAG_, i));
  }
  return k;
}

std::map<std::string, int> ReadCareer(platform::Prefs& prefs) {
  std::map<std::string, int> career;
  for (const std::string& key : CareerKeys()) career[key] = prefs.GetInt(key);
  return career;
}

// The file store, telling a pipe each value of "MY_PROGRESS" once it is in
// the store for good (after the write, or after the batch that holds it).
class ReportingStore : public platform::Prefs {
 public:
  ReportingStore(platform::Prefs& inner, int fd) : inner_(inner), fd_(fd) {}
  int GetInt(std::string_view key, int default_value) override { return inner_.GetInt(key, default_value); }
  std::string GetString(std::string_view key, std::string_view default_value) override {
    return inner_.GetString(key, default_value);
  }
  void SetInt(std::string_view key, int value) override {
    inner_.SetInt(key, value);
    if (key != keys::MY_PROGRESS) return;
    pending_ = value;
    if (depth_ == 0) Report();
  }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  bool HasKey(std::string_view key) override { return inner_.HasKey(key); }
  // Passed on, so that the saves cut by the kills are the ones a player's
  // game makes: only what changed since the last save.
  std::uint64_t revision() const override { return inner_.revision(); }
  void BeginBatch() override {
    ++depth_;
    inner_.BeginBatch();
  }
  void CommitBatch() override {
    inner_.CommitBatch();
    if (--depth_ == 0) Report();
  }
  void AbandonBatch() override {
    inner_.AbandonBatch();
    if (--depth_ == 0) pending_.reset();
  }

 private:
  void Report() {
    if (!pending_) return;
    const int value = *pending_;
    pending_.reset();
    if (write(fd_, &value, sizeof value) != sizeof value) _exit(4);
  }
  platform::Prefs& inner_;
  int fd_;
  int depth_ = 0;
  std::optional<int> pending_;
};

[[noreturn]] void PlayForever(const std::string& dir, std::uint64_t seed, int report_fd) {
  std::unique_ptr<platform::Prefs> file = sqlite_store::OpenPrefs(dir);
  ReportingStore store(*file, report_fd);
  headless::SimOptions options;
  options.seed = seed;
  options.score_to_finish = 12;  // short games, so that game ends are often cut as well
  headless::Simulator sim(options, &store);
  for (;;)
    if (!sim.PlayGame()) _exit(3);
}

// The last value the child reported before it died (-1: none).
int LastReported(int fd) {
  int last = -1, value = 0;
  while (read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

// Starts the table on the store as a person would after the crash: loads the
// saved game when offered, then plays on. "" when all went as it should.
std::string ResumeAndPlayOn(platform::Prefs& store, std::uint64_t seed) {
  headless::Harness h(seed, &store);
  h.Boot(kTableScene);
  GameControl* t = h.table();
  if (t == nullptr) return "no table";
  std::string resumed_from = "no saved game";
  if (t->mPlayState == PlayState::SaveGame) {
    h.Press("Yes");
    resumed_from = "state " + std::to_string(static_cast<int>(t->mPlayState)) + " with " +
                   std::to_string(t->no_of_bid) + " calls";
    if (!h.system.notices.empty()) return "on loading: " + h.system.notices.front();
    if (t->mPlayState == PlayState::SaveGame) return "the load dialog stayed open";
  }
  for (int move = 0; move < kMovesAfterResume; ++move) {
    if (std::string problem = headless::TableInvariantProblem(*t); !problem.empty())
      return "after " + std::to_string(move) + " moves: " + problem + " (state " +
             std::to_string(static_cast<int>(t->mPlayState)) + ", resumed from " + resumed_from + ")";
    if (t->mGameState != GameState::OnGoing) break;
    persistence_test::Step(h);
    t = h.table();
    if (t == nullptr) break;
  }
  return "";
}

// The store waits for the disk at every commit; a child's short life holds
// games enough only where that wait is short, so the games are played on a
// memory file system where there is one. A kill does not care either way.
std::string ScratchFolder() {
  const bool shm = std::filesystem::is_directory("/dev/shm");
  std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/tarrowin-killplay-XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

TEST(KillWhilePlaying, EverySnapshotLoadsAndNoCareerCountIsLost) {
  const std::string dir = ScratchFolder();
  ASSERT_FALSE(dir.empty());

  headless::Harness reference;
  reference.Boot(kTableScene);
  std::vector<std::string> names;
  for (platform::GameObject* c : reference.table()->CardObjects()) names.push_back(c->name);

  std::mt19937 pick(20261222);
  std::uniform_int_distribution<int> delay_us(1000, kLongestLifeUs);
  std::map<std::string, int> career;  // the highest value of each count seen so far
  int resumed = 0;
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PlayForever(dir, static_cast<std::uint64_t>(round) + 1, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(pick)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const int reported = LastReported(fds[0]);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child plays until it is killed (exit "
                                     << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

    std::unique_ptr<platform::Prefs> store = sqlite_store::OpenPrefs(dir);
    ASSERT_EQ(store->notice(), "") << "round " << round << ": the file survived the kill";
    const std::map<std::string, int> now = ReadCareer(*store);
    for (const auto& [key, value] : now)
      ASSERT_GE(value, career[key]) << "round " << round << ": " << key << " went down";
    ASSERT_GE(now.at(keys::MY_PROGRESS), reported) << "round " << round << ": points written before the kill are lost";
    if (store->GetInt(keys::SAVE_GAME_FLAG) == 1) {
      ++resumed;
      ASSERT_EQ(SavedTableProblem(ReadSavedTable(*store), names), "") << "round " << round;
    }
    ASSERT_EQ(ResumeAndPlayOn(*store, static_cast<std::uint64_t>(round) + 7), "") << "round " << round;
    career = ReadCareer(*store);
  }
  EXPECT_GT(resumed, kKills / 2) << "most kills left a game to resume";
  EXPECT_GT(career.at(keys::MY_PROGRESS), 0) << "games were finished and booked";
  std::filesystem::remove_all(dir);
}

}  // namespace
