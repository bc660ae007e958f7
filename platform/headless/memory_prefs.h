// The preference store in memory, for tests and the simulator. Same contract
// as the file store: a batch lands whole or not at all, and an unchanged value
// is not rewritten.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/prefs.h"

namespace headless {

class MemoryPrefs : public platform::Prefs {
 public:
  using Value = std::variant<int, std::string>;

  int GetInt(std::string_view key, int default_value = 0) override;
  std::string GetString(std::string_view key, std::string_view default_value = "") override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void BeginBatch() override;
  void CommitBatch() override;
  void AbandonBatch() override;

  // A copy of every key and value, in key order, for tests.
  std::map<std::string, Value, std::less<>> values() const;
  int writes() const { return writes_; }    // writes asked for, batched or not
  int batches() const { return batches_; }  // batches committed
  void Remove(std::string_view key);        // for tests: a key that was never written

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  void Write(std::string_view key, Value value);

  Map values_;
  // While a batch is open: the value each changed key had before it (nullopt: absent), oldest first.
  std::vector<std::pair<std::string, std::optional<Value>>> undo_;
  int depth_ = 0;
  int writes_ = 0;
  int batches_ = 0;
};

}  // namespace headless
