// The preference store in memory, for tests and the simulator. Same contract
// as the file store: a batch lands whole or not at all.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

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

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  int writes() const { return writes_; }        // writes made, batched or not
  int batches() const { return batches_; }      // batches committed
  void Remove(std::string_view key);            // for tests: a key that was never written

 private:
  std::map<std::string, Value, std::less<>> values_;
  std::optional<std::map<std::string, Value, std::less<>>> before_batch_;
  int depth_ = 0;
  int writes_ = 0;
  int batches_ = 0;
};

}  // namespace headless
