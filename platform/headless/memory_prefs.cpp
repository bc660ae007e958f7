#include "platform/headless/memory_prefs.h"

#include <cassert>

#include "platform/short_text.h"

namespace headless {

using platform::SameText;

void MemoryPrefs::Stored::SetLong(std::string_view value) {
  kind_ = Kind::Long;
  long_.assign(value);
}

void MemoryPrefs::Stored::CopyLong(const Stored& other) { long_ = other.long_; }

MemoryPrefs::Value MemoryPrefs::Stored::ToValue() const {
  if (kind_ == Kind::Int) return number_;
  return std::string(Text());
}

MemoryPrefs::MemoryPrefs(const MemoryPrefs& other)
    : values_(other.values_), writes_(other.writes_), batches_(other.batches_) {
  assert(other.depth_ == 0 && "MemoryPrefs copied inside a batch");
}

MemoryPrefs& MemoryPrefs::operator=(const MemoryPrefs& other) {
  assert(depth_ == 0 && other.depth_ == 0 && "MemoryPrefs copied inside a batch");
  if (this == &other) return *this;
  values_ = other.values_;
  ++revision_;
  writes_ = other.writes_;
  batches_ = other.batches_;
  ForgetSeen();
  return *this;
}

MemoryPrefs::Node* MemoryPrefs::Find(std::string_view key) {
  const Seen& seen = SeenAt(key.data());
  if (seen.text == key.data() && seen.node != nullptr && SameText(seen.node->first, key)) [[likely]]
    return seen.node;
  return FindByHash(key);
}

MemoryPrefs::Node* MemoryPrefs::FindByHash(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  SeenAt(key.data()) = {key.data(), &*it};
  return &*it;
}

int MemoryPrefs::GetInt(std::string_view key, int default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  if (const int* v = it->second.IfInt()) return *v;
  return default_value;
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(default_value);
  if (it->second.IsText()) return std::string(it->second.Text());
  return std::string(default_value);
}

template <typename T>
void MemoryPrefs::Write(std::string_view key, const T& value) {
  ++writes_;
  Node* node = Find(key);
  if (node == nullptr) [[unlikely]] {
    Insert(key, Stored(value));
  } else if (!node->second.Holds(value)) {
    ++revision_;
    if (depth_ > 0) Log(*node);
    node->second.Set(value);
  }
}

void MemoryPrefs::Insert(std::string_view key, const Stored& value) {
  ++revision_;
  Node& node = *values_.emplace(std::string(key), value).first;
  if (depth_ > 0) NewChange(node).absent = true;
}

void MemoryPrefs::Log(Node& node) {
  Change& change = NewChange(node);
  change.absent = false;
  change.before = node.second;
}

MemoryPrefs::Change& MemoryPrefs::NewChange(Node& node) {
  if (changes_ == undo_.size()) [[unlikely]]
    undo_.emplace_back();
  Change& change = undo_[changes_++];
  change.node = &node;
  return change;
}

void MemoryPrefs::SetInt(std::string_view key, int value) { Write(key, value); }

void MemoryPrefs::SetString(std::string_view key, std::string_view value) { Write(key, value); }

bool MemoryPrefs::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::Remove(std::string_view key) {
  // The log of an open batch holds its nodes by address.
  assert(depth_ == 0 && "MemoryPrefs::Remove inside a batch");
  auto it = values_.find(key);
  if (it == values_.end()) return;
  ForgetSeen();
  values_.erase(it);
  ++revision_;
}

std::map<std::string, MemoryPrefs::Value, std::less<>> MemoryPrefs::values() const {
  std::map<std::string, Value, std::less<>> out;
  for (const auto& [key, value] : values_) out.emplace(key, value.ToValue());
  return out;
}

void MemoryPrefs::BeginBatch() { ++depth_; }

void MemoryPrefs::CommitBatch() {
  if (depth_ == 0) return;
  if (--depth_ == 0) {
    changes_ = 0;
    ++batches_;
  }
}

void MemoryPrefs::AbandonBatch() {
  if (depth_ == 0) return;
  depth_ = 0;
  if (changes_ > 0) ++revision_;
  bool erased = false;
  // Newest first, so a key changed twice ends with the value it had before the batch.
  for (std::size_t i = changes_; i-- > 0;) {
    Change& change = undo_[i];
    if (!change.absent) {
      change.node->second = change.before;
    } else {
      if (!erased) ForgetSeen();
      erased = true;
      // The oldest change of a key that was absent, so no older entry still needs its node.
      const std::string key = change.node->first;
      values_.erase(key);
    }
  }
  changes_ = 0;
}

}  // namespace headless
