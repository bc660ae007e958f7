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

void MemoryPrefs::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  ++writes_;
}

void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  ++writes_;
}

bool MemoryPrefs::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::BeginBatch() {
  if (depth_++ == 0) before_batch_ = values_;
}

void MemoryPrefs::CommitBatch() {
  if (depth_ == 0) return;
  if (--depth_ == 0) {
    before_batch_.reset();
    ++batches_;
  }
}

void MemoryPrefs::AbandonBatch() {
  if (depth_ == 0) return;
  depth_ = 0;
  if (before_batch_) values_ = std::move(*before_batch_);
  before_batch_.reset();
}

}  // namespace headless
