// The device around the game.
//
// Provides: opening an address in the system browser, internet reachability,
// a uniform random integer from a seedable source, short notices to the person,
// one-line reports for whoever runs the game, whether the game runs as a demo
// (the computer playing the person's seat too), and the files the person
// keeps outside the game (where to write one, and writing it).
// Promises: OpenUrl never goes through a shell, and neither does asking where
// to write a file; Range(lo, hi) is uniform over [lo, hi) and the same seed
// gives the same sequence on every machine; the answer to where a file goes
// arrives exactly once, from the frame loop, never inside the call that asked.
#pragma once

#include <cstdint>
#include <functional>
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

  // Where a file the person takes elsewhere is to go, suggested as
  // `file_name`: the path they chose in the desktop's own file chooser where
  // there is one, else the file of that name in their documents folder; ""
  // when they closed the chooser without choosing.
  virtual void ChooseExportPath(const std::string& file_name, std::function<void(const std::string& path)> done) = 0;
  // Writes `text` as the whole of the file at `path`, replacing it; "" once
  // written, else why it could not be.
  virtual std::string WriteTextFile(const std::string& path, const std::string& text) = 0;
};

}  // namespace platform
