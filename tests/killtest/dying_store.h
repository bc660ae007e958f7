// A store that stops taking writes after its n-th landing, as a process
// killed at that moment leaves its file: for the tests that cut a game short
// at every write.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/headless/memory_prefs.h"
#include "platform/prefs.h"

namespace killtest {

// A store that dies at its n-th landing (an unbatched write, or the commit of
// an outermost batch): from then on nothing more reaches `lasting`, which is
// what a new process would find.
class DyingStore : public platform::Prefs {
 public:
  DyingStore(headless::MemoryPrefs& lasting, long dies_at) : lasting_(lasting), dies_at_(dies_at) {}

  int GetInt(std::string_view key, int default_value) override {
    if (auto it = pending_.find(std::string(key)); it != pending_.end())
      if (const int* value = std::get_if<int>(&it->second)) return *value;
    return lasting_.GetInt(key, default_value);
  }
  std::string GetString(std::string_view key, std::string_view default_value) override {
    if (auto it = pending_.find(std::string(key)); it != pending_.end())
      if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return lasting_.GetString(key, default_value);
  }
  void SetInt(std::string_view key, int value) override { Write(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
  bool HasKey(std::string_view key) override { return pending_.count(std::string(key)) != 0 || lasting_.HasKey(key); }
  void BeginBatch() override { ++depth_; }
  void CommitBatch() override {
    if (depth_ == 0 || --depth_ > 0) return;
    Land(pending_);
    pending_.clear();
  }
  void AbandonBatch() override {
    depth_ = 0;
    pending_.clear();
  }

  bool dead() const { return landings_ >= dies_at_; }
  long landings() const { return landings_; }

 private:
  using Writes = std::map<std::string, headless::MemoryPrefs::Value>;
  void Write(std::string_view key, headless::MemoryPrefs::Value value) {
    if (depth_ > 0) {
      pending_.insert_or_assign(std::string(key), std::move(value));
      return;
    }
    Land(Writes{{std::string(key), std::move(value)}});
  }
  void Land(const Writes& writes) {
    if (writes.empty()) return;
    if (!dead()) {
      for (const auto& [key, value] : writes) {
        if (const int* number = std::get_if<int>(&value))
          lasting_.SetInt(key, *number);
        else
          lasting_.SetString(key, std::get<std::string>(value));
      }
    }
    ++landings_;
  }

  headless::MemoryPrefs& lasting_;
  long dies_at_;
  long landings_ = 0;
  int depth_ = 0;
  Writes pending_;
};

}  // namespace killtest
