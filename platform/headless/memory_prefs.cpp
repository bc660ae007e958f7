#include "platform/headless/memory_prefs.h"

#include <cassert>

#include "platform/short_text.h"

namespace headless {

namespace {

using platform::SameText;

bool Holds(const MemoryPrefs::Value& stored, int value) {
  const int* v = std::get_if<int>(&stored);
  return v != nullptr && *v == value;
}

bool Holds(const MemoryPrefs::Value& stored, std::string_view value) {
  const std::string* v = std::get_if<std::string>(&stored);
  return v != nullptr && SameText(*v, value);
}

// Assigning into the string already held keeps its buffer.
void Assign(MemoryPrefs::Value& stored, int value) { stored = value; }
void Assign(MemoryPrefs::Value& stored, std::string_view value) {
  if (std::string* v = std::get_if<std::string>(&stored))
    v->assign(value);
  else
    stored.emplace<std::string>(value);
}

MemoryPrefs::Value Make(int value) { return value; }
MemoryPrefs::Value Make(std::string_view value) { return std::string(value); }

}  // namespace

MemoryPrefs::MemoryPrefs(const MemoryPrefs& other)
    : values_(other.values_), writes_(other.writes_), batches_(other.batches_) {
  assert(other.depth_ == 0 && "MemoryPrefs copied inside a batch");
  ForgetOrder();
}

MemoryPrefs& MemoryPrefs::operator=(const MemoryPrefs& other) {
  assert(depth_ == 0 && other.depth_ == 0 && "MemoryPrefs copied inside a batch");
  if (this == &other) return *this;
  values_ = other.values_;
  ++revision_;
  writes_ = other.writes_;
  batches_ = other.batches_;
  ForgetOrder();
  return *this;
}

MemoryPrefs::Node* MemoryPrefs::Find(std::string_view key) {
  if (expected_ != nullptr) {
    if (SameText(expected_->first, key)) return expected_;
    // A list one entry shorter than last time: the key after the entry it lost.
    if (Node* after = expected_->second.next; after != nullptr && SameText(after->first, key)) return after;
  }
  Seen& seen = SeenAt(key.data());
  if (seen.text == key.data() && seen.node != nullptr && SameText(seen.node->first, key)) return seen.node;
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  seen = {key.data(), &*it};
  return &*it;
}

int MemoryPrefs::GetInt(std::string_view key, int default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  if (const int* v = std::get_if<int>(&it->second.value)) return *v;
  return default_value;
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view default_value) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(default_value);
  if (const std::string* v = std::get_if<std::string>(&it->second.value)) return *v;
  return std::string(default_value);
}

template <typename T>
void MemoryPrefs::Write(std::string_view key, const T& value) {
  ++writes_;
  Node* node = Find(key);
  if (node != nullptr && Holds(node->second.value, value)) {
    Followed(*node);
    return;
  }
  ++revision_;
  if (node != nullptr) {
    if (depth_ > 0) Log(*node, false);
    Assign(node->second.value, value);
  } else {
    node = &*values_.emplace(std::string(key), Entry{Make(value), nullptr}).first;
    if (depth_ > 0) Log(*node, true);
  }
  Followed(*node);
}

void MemoryPrefs::Log(Node& node, bool absent) {
  if (changes_ == undo_.size()) undo_.emplace_back();
  Change& change = undo_[changes_++];
  change.node = &node;
  change.absent = absent;
  if (!absent) change.before = node.second.value;
}

void MemoryPrefs::Followed(Node& node) {
  if (depth_ == 0) return;
  if (previous_ != nullptr)
    previous_->second.next = &node;
  else
    first_ = &node;
  previous_ = &node;
  expected_ = node.second.next;
}

void MemoryPrefs::ForgetOrder() {
  for (auto& [key, entry] : values_) entry.next = nullptr;
  first_ = previous_ = expected_ = nullptr;
  seen_.fill({});
}

void MemoryPrefs::SetInt(std::string_view key, int value) { Write(key, value); }

void MemoryPrefs::SetString(std::string_view key, std::string_view value) { Write(key, value); }

bool MemoryPrefs::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::Remove(std::string_view key) {
  // The log of an open batch holds its nodes by address.
  assert(depth_ == 0 && "MemoryPrefs::Remove inside a batch");
  auto it = values_.find(key);
  if (it == values_.end()) return;
  ForgetOrder();
  values_.erase(it);
  ++revision_;
}

std::map<std::string, MemoryPrefs::Value, std::less<>> MemoryPrefs::values() const {
  std::map<std::string, Value, std::less<>> out;
  for (const auto& [key, entry] : values_) out.emplace(key, entry.value);
  return out;
}

void MemoryPrefs::BeginBatch() {
  if (depth_++ > 0) return;
  previous_ = nullptr;
  expected_ = first_;
}

void MemoryPrefs::CommitBatch() {
  if (depth_ == 0) return;
  if (--depth_ == 0) {
    changes_ = 0;
    expected_ = nullptr;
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
      change.node->second.value = change.before;
    } else {
      if (!erased) ForgetOrder();
      erased = true;
      // The oldest change of a key that was absent, so no older entry still needs its node.
      const std::string key = change.node->first;
      values_.erase(key);
    }
  }
  changes_ = 0;
  expected_ = nullptr;
}

}  // namespace headless
