// The preference store in memory, for tests and the simulator. Same contract
// as the file store: a batch lands whole or not at all, and an unchanged value
// is not rewritten.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/prefs.h"

namespace headless {

class MemoryPrefs : public platform::Prefs {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  MemoryPrefs() = default;
  // Not while a batch is open.
  MemoryPrefs(const MemoryPrefs& other);
  MemoryPrefs& operator=(const MemoryPrefs& other);

  int GetInt(std::string_view key, int default_value = 0) override;
  std::string GetString(std::string_view key, std::string_view default_value = "") override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void BeginBatch() override;
  void CommitBatch() override;
  void AbandonBatch() override;
  std::uint64_t revision() const override { return revision_; }

  Values values() const { return {values_.begin(), values_.end()}; }  // every key and value, in key order, for tests
  int writes() const { return writes_; }    // writes asked for, batched or not
  int batches() const { return batches_; }  // batches committed
  void Remove(std::string_view key);        // for tests, outside a batch: a key that was never written

 private:
  // Looks a key up by its text, without making a string of it.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // What a key held before the open batch changed it; nothing when it was absent.
  struct Change {
    std::string key;
    std::optional<Value> before;
  };

  void Write(std::string_view key, Value value);

  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  std::vector<Change> undo_;  // the open batch's changes, oldest first
  std::uint64_t revision_ = 1;
  int depth_ = 0;
  int writes_ = 0;
  int batches_ = 0;
};

}  // namespace headless
