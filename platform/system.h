// The device around the game.
//
// Provides: opening an address in the system browser, internet reachability,
// a uniform random integer from a seedable source, short notices to the person,
// one-line reports for whoever runs the game, and whether the game runs as a demo (the computer playing the person's seat too).
// Promises: OpenUrl never goes through a shell; Range(lo, hi) is uniform over
// [lo, hi) and the same seed gives the same sequence on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A small, portable generator (SplitMix64 seeding xoshiro256**) so that a seed
// means the same deals everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  // Uniform in [lo, hi); lo when hi <= lo.
  int Range(int lo, int hi);

 private:
  std::uint64_t s_[4] = {};
};

class System {
 public:
  virtual ~System() = default;
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual bool InternetReachable() = 0;
  // Shows a short message to the person (a damaged save discarded, …).
  virtual void Notify(const std::string& message) = 0;
  // One line for whoever runs the game, never shown to the person (why a saved
  // game was refused); on the desktop, the standard error stream.
  virtual void Report(const std::string& line) = 0;
  virtual Random& random() = 0;
  // The address of the rules page opened from the Help page.
  virtual std::string RulesUrl() = 0;
  // The address of the maker's store page; "" where there is none to open.
  virtual std::string StoreUrl() = 0;
  // True when the computer plays the person's seat as well, pressing the
  // windows' buttons itself: for watching, and for long runs on the real window.
  virtual bool DemoMode() { return false; }
};

}  // namespace platform
