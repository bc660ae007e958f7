// ExpertWorker — one Expert decision thought through on a thread of its own
// while the table goes on with its pauses.
//
// The hand-off: Start copies the question into the worker, and from then on
// the thread reads only that copy and writes only the answer; the table
// reads the answer only after the thread has said it is done (an atomic flag
// with release/acquire order), and joins it before starting the next. So the
// thread shares nothing with the table but the two atomic flags.
#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include "Script/players/Expert.h"

namespace players {

class ExpertWorker {
 public:
  ExpertWorker() = default;
  ExpertWorker(const ExpertWorker&) = delete;
  ExpertWorker& operator=(const ExpertWorker&) = delete;
  ~ExpertWorker() { Drop(); }

  void Start(ExpertQuestion question);  // any thinking still going on is dropped first
  bool Busy() const { return thread_.joinable(); }  // started, and its answer not yet taken
  bool Ready() const { return done_.load(std::memory_order_acquire); }
  // The answer once it is ready, taken (the next Take has none); never waits.
  std::optional<ExpertAnswer> Take();
  // Waits for the answer and takes it: for tools that drive the table
  // headless and want every decision thought through in full.
  std::optional<ExpertAnswer> Wait();
  void Drop();  // stops the thinking and forgets it

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  ExpertQuestion question_;  // the worker's own copy while it thinks
  ExpertAnswer answer_;      // written by the worker before done_, read after it
};

}  // namespace players
