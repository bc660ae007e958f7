// The preference store in memory, for tests and the simulator. Same contract
// as the file store: a batch lands whole or not at all, and an unchanged value
// is not rewritten.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/prefs.h"
#include "platform/short_text.h"

namespace headless {

class MemoryPrefs : public platform::Prefs {
 public:
  using Value = std::variant<int, std::string>;

  MemoryPrefs() = default;
  // A copy holds the same keys and values and none of the remembered key
  // addresses, which point into the nodes of the store they were made in.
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
  // A value as the store holds it. A save writes card codes and counters by
  // the dozen, so a short text is kept in place: comparing it, copying it
  // and keeping it for an undo touch no heap and call no library routine.
  class Stored {
   public:
    Stored() = default;
    explicit Stored(int value) { Set(value); }
    explicit Stored(std::string_view value) { Set(value); }
    Stored(const Stored& other) { *this = other; }
    Stored& operator=(const Stored& other) {
      kind_ = other.kind_;
      size_ = other.size_;
      number_ = other.number_;
      std::memcpy(short_, other.short_, kShort);  // a fixed size: a few moves, no call
      if (kind_ == Kind::Long) CopyLong(other);
      return *this;
    }

    bool Holds(int value) const { return kind_ == Kind::Int && number_ == value; }
    bool Holds(std::string_view value) const { return kind_ != Kind::Int && platform::SameText(Text(), value); }
    void Set(int value) {
      kind_ = Kind::Int;
      number_ = value;
    }
    void Set(std::string_view value) {
      if (value.size() > kShort) return SetLong(value);
      kind_ = Kind::Short;
      size_ = static_cast<std::uint8_t>(value.size());
      platform::CopyShortText(short_, value.data(), value.size());
    }
    const int* IfInt() const { return kind_ == Kind::Int ? &number_ : nullptr; }
    bool IsText() const { return kind_ != Kind::Int; }
    std::string_view Text() const { return kind_ == Kind::Short ? std::string_view(short_, size_) : long_; }
    Value ToValue() const;

   private:
    void SetLong(std::string_view value);
    void CopyLong(const Stored& other);

    static constexpr std::size_t kShort = 16;
    enum class Kind : std::uint8_t { Int, Short, Long };
    Kind kind_ = Kind::Int;
    std::uint8_t size_ = 0;  // of a short text
    int number_ = 0;
    char short_[kShort] = {};
    std::string long_;  // a longer text; its buffer is kept when a short one replaces it
  };

  using Map = std::unordered_map<std::string, Stored, KeyHash, std::equal_to<>>;
  using Node = Map::value_type;
  struct Change {
    Node* node = nullptr;  // nodes stay put while the map grows
    bool absent = false;   // the key was absent before the batch
    Stored before;
  };

  // The keys of a save are the same strings at every save (spelled once for
  // the run), so the address of a key's text finds its node again without a
  // hash. The text is still compared: a caller's reused buffer can never
  // find another key's node.
  struct Seen {
    const char* text = nullptr;
    Node* node = nullptr;
  };
  // The keys of a list lie 32 bytes apart, the others anywhere: the address
  // is mixed by a multiplication so that neither pattern crowds a few slots.
  static constexpr int kSeenBits = 10;
  static constexpr std::size_t kSeenSlots = std::size_t{1} << kSeenBits;
  Seen& SeenAt(const char* text) {
    const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text)) * 0x9E3779B97F4A7C15u;
    return seen_[static_cast<std::size_t>(mixed >> (64 - kSeenBits))];
  }

  Node* Find(std::string_view key);
  Node* FindByHash(std::string_view key);  // and remembers the key's address
  template <typename T>
  void Write(std::string_view key, const T& value);
  void Insert(std::string_view key, const Stored& value);
  void ForgetSeen() { seen_.fill({}); }  // before a node is erased: no Seen may point at it
  // The changes of the open batch, for its undoing.
  void Log(Node& node);  // `node` is about to change
  Change& NewChange(Node& node);

  Map values_;
  // While a batch is open: each change, oldest first, in the first `changes_`
  // entries; the entries of earlier batches are written over, buffers and all.
  std::vector<Change> undo_;
  std::size_t changes_ = 0;
  std::array<Seen, kSeenSlots> seen_{};
  std::uint64_t revision_ = 1;
  int depth_ = 0;
  int writes_ = 0;
  int batches_ = 0;
};

}  // namespace headless
