#include "platform/headless/memory_prefs.h"

namespace headless {

int MemoryPrefs::GetInt(std::string_view key, int default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return default_value;
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(default_value);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(default_value);
}

void MemoryPrefs::Write(std::string_view key, Value value) {
  ++writes_;
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  if (depth_ > 0) {
    std::optional<Value> before;
    if (it != values_.end()) before = it->second;
    undo_.emplace_back(std::string(key), std::move(before));
  }
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

void MemoryPrefs::SetInt(std::string_view key, int value) { Write(key, value); }

void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  // Most saves rewrite the same texts: compare before making a copy.
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second); v && *v == value) {
      ++writes_;
      return;
    }
  Write(key, std::string(value));
}

bool MemoryPrefs::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::map<std::string, MemoryPrefs::Value, std::less<>> MemoryPrefs::values() const {
  return {values_.begin(), values_.end()};
}

void MemoryPrefs::BeginBatch() { ++depth_; }

void MemoryPrefs::CommitBatch() {
  if (depth_ == 0) return;
  if (--depth_ == 0) {
    undo_.clear();
    ++batches_;
  }
}

void MemoryPrefs::AbandonBatch() {
  if (depth_ == 0) return;
  depth_ = 0;
  // Newest first, so a key changed twice ends with the value it had before the batch.
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    if (it->second)
      values_.insert_or_assign(it->first, std::move(*it->second));
    else
      values_.erase(it->first);
  }
  undo_.clear();
}

}  // namespace headless
