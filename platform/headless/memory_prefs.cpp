/*
 * Keeps preferences in a hash map and undoes batches from a log. A write reaches the map at once,
 * even inside a batch, so reads see it; the log holds the earlier values until the outermost
 * commit drops them or an abandon puts them back.
 */
#include "platform/headless/memory_prefs.h"

#include <cassert>
#include <utility>

namespace headless {

// The copy begins at its own revision of 1, with no batch open and an empty log.
MemoryPrefs::MemoryPrefs(const MemoryPrefs& other)
    : values_(other.values_), writes_(other.writes_), batches_(other.batches_) {
  assert(other.depth_ == 0 && "MemoryPrefs copied inside a batch");
}

// The revision moves on rather than being copied: a writer that remembers this
// store's revision must not take the other store's values for its own.
MemoryPrefs& MemoryPrefs::operator=(const MemoryPrefs& other) {
  assert(depth_ == 0 && other.depth_ == 0 && "MemoryPrefs copied inside a batch");
  if (this == &other) return *this;
  values_ = other.values_;
  ++revision_;
  writes_ = other.writes_;
  batches_ = other.batches_;
  return *this;
}

int MemoryPrefs::GetInt(std::string_view key, int default_value) {
  auto it = values_.find(key);
  // A value of the other type reads as absent: after SetString("a", "5"), GetInt("a", 7) gives 7.
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return default_value;
  return std::get<int>(it->second);
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view default_value) {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(default_value);
  return std::get<std::string>(it->second);
}

void MemoryPrefs::Write(std::string_view key, Value value) {
  ++writes_;
  auto it = values_.find(key);
  // The type is compared too, so replacing 1 with "1" is a change.
  if (it != values_.end() && it->second == value) return;
  ++revision_;
  if (it == values_.end()) {
    if (depth_ > 0) undo_.push_back({std::string(key), std::nullopt});
    values_.emplace(std::string(key), std::move(value));
  } else {
    if (depth_ > 0) undo_.push_back({it->first, it->second});
    it->second = std::move(value);
  }
}

void MemoryPrefs::SetInt(std::string_view key, int value) { Write(key, value); }

void MemoryPrefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool MemoryPrefs::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::Remove(std::string_view key) {
  // Nothing is logged here, so an abandoned batch could not bring the key back.
  assert(depth_ == 0 && "MemoryPrefs::Remove inside a batch");
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  ++revision_;
}

void MemoryPrefs::BeginBatch() { ++depth_; }

void MemoryPrefs::CommitBatch() {
  if (depth_ == 0) return;
  // An inner commit only goes from depth 2 to 1 and keeps the log, so abandoning the outer batch
  // undoes the inner writes too.
  if (--depth_ == 0) {
    undo_.clear();
    ++batches_;
  }
}

void MemoryPrefs::AbandonBatch() {
  if (depth_ == 0) return;
  // Ends all nested levels at once; a commit still to come from an outer level finds depth 0 and
  // does nothing.
  depth_ = 0;
  if (!undo_.empty()) ++revision_;
  // Newest first, so a key changed twice ends with the value it had before the batch.
  for (auto change = undo_.rbegin(); change != undo_.rend(); ++change) {
    if (change->before)
      values_[change->key] = std::move(*change->before);
    else
      values_.erase(change->key);
  }
  undo_.clear();
}

}  // namespace headless
