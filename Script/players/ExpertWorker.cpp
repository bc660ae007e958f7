/*
 * Runs Think on one thread at a time; collecting or dropping its answer joins that thread, which
 * leaves the worker idle.
 */
#include "Script/players/ExpertWorker.h"

#include <utility>

namespace players {

void ExpertWorker::Start(ExpertQuestion question) {
  // Assigning to a still joinable std::thread would terminate the program.
  Drop();
  question_ = std::move(question);
  stop_.store(false, std::memory_order_relaxed);
  done_.store(false, std::memory_order_relaxed);
  thread_ = std::thread([this] {
    answer_ = Think(question_, stop_);
    done_.store(true, std::memory_order_release);
  });
}

std::optional<ExpertAnswer> ExpertWorker::Take() {
  // done_ stays set after a join, so Ready alone would offer an answer already taken.
  if (!Busy() || !Ready()) return std::nullopt;
  thread_.join();
  return std::move(answer_);
}

std::optional<ExpertAnswer> ExpertWorker::Wait() {
  if (!Busy()) return std::nullopt;
  thread_.join();
  return std::move(answer_);
}

void ExpertWorker::Drop() {
  if (!Busy()) return;
  stop_.store(true, std::memory_order_relaxed);
  // Blocks the caller until Think returns.
  thread_.join();
}

}  // namespace players
