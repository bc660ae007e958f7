// A preference store that shows one integer key at a value chosen for this
// run (the layout asked for on the command line) without writing it: reads of
// the key give the pinned value until the game itself writes the key, from
// which moment the store is passed through untouched. Everything else goes
// straight to the store underneath.
#pragma once

#include <string>

#include "platform/prefs.h"

namespace desktop {

class PinnedPrefs : public platform::Prefs {
 public:
  PinnedPrefs(platform::Prefs& inner, std::string key, int value)
      : inner_(inner), key_(std::move(key)), value_(value) {}

  int GetInt(std::string_view key, int default_value = 0) override;
  std::string GetString(std::string_view key, std::string_view default_value = "") override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void BeginBatch() override { inner_.BeginBatch(); }
  void CommitBatch() override { inner_.CommitBatch(); }
  void AbandonBatch() override { inner_.AbandonBatch(); }
  std::string notice() const override { return inner_.notice(); }
  std::uint64_t revision() const override { return inner_.revision(); }
  platform::SaveProblem save_problem() const override { return inner_.save_problem(); }
  void RetrySaving() override { inner_.RetrySaving(); }

 private:
  bool Pinned(std::string_view key) const { return !released_ && key == key_; }

  platform::Prefs& inner_;
  std::string key_;
  int value_;
  bool released_ = false;
};

}  // namespace desktop
