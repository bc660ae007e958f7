// The preference store in memory, for tests and the simulator. Same contract
// as the file store: a batch lands whole or not at all, and an unchanged value
// is not rewritten.
#pragma once

#include <array>
#include <cstdint>
#include <map>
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

  MemoryPrefs() = default;
  // A copy holds the same keys and values and none of the guesses, which
  // point into the nodes of the store they were made in. Not while a batch is open.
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

  // A copy of every key and value, in key order, for tests.
  std::map<std::string, Value, std::less<>> values() const;
  int writes() const { return writes_; }    // writes asked for, batched or not
  int batches() const { return batches_; }  // batches committed
  void Remove(std::string_view key);        // for tests, outside a batch: a key that was never written

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct Entry;
  using Node = std::pair<const std::string, Entry>;
  struct Entry {
    Value value;
    // The key written after this one the last time a batch wrote it. A batch
    // (the saved table above all) writes the same keys in the same order as
    // the one before it, so the next key is nearly always this one, found by
    // one comparison instead of a hash.
    Node* next = nullptr;
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
  struct Change {
    Node* node = nullptr;  // nodes stay put while the map grows
    bool absent = false;   // the key was absent before the batch
    Value before;
  };

  // The keys of a save are the same strings at every save (spelled once for
  // the run), so the address of a key's text finds its node again without a
  // hash. The text is still compared: a caller's reused buffer can never
  // find another key's node.
  struct Seen {
    const char* text = nullptr;
    Node* node = nullptr;
  };
  static constexpr std::size_t kSeenSlots = 512;
  Seen& SeenAt(const char* text) { return seen_[(reinterpret_cast<std::uintptr_t>(text) >> 3) % kSeenSlots]; }

  Node* Find(std::string_view key);
  template <typename T>
  void Write(std::string_view key, const T& value);
  void Followed(Node& node);  // `node` was written: the order of this batch
  void ForgetOrder();         // before a node is erased: no guess may point at it, nor any Seen
  void Log(Node& node, bool absent);  // a change of the open batch, for its undoing

  Map values_;
  // While a batch is open: each change, oldest first, in the first `changes_`
  // entries; the entries of earlier batches are written over, buffers and all.
  std::vector<Change> undo_;
  std::size_t changes_ = 0;
  std::array<Seen, kSeenSlots> seen_{};
  Node* first_ = nullptr;     // the first key of the last batch
  Node* previous_ = nullptr;  // the key this batch wrote last
  Node* expected_ = nullptr;  // the key guessed to come next
  std::uint64_t revision_ = 1;
  int depth_ = 0;
  int writes_ = 0;
  int batches_ = 0;
};

}  // namespace headless
