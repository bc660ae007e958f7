// The preference store: 32-bit integers and strings under string keys,
// kept across launches.
//
// Provides: reads with a caller-supplied default, writes, HasKey, and batches.
//
// Promises:
//   - a write persists without any further call (no flush is ever asked for);
//   - a batch is one transaction: all of its writes land or none does, also
//     when the process dies in the middle of it; batches do not nest (an inner
//     Batch joins the outer one);
//   - a key holds one value; writing an integer to a key replaces a string
//     there and the reverse;
//   - keys and values are stored exactly as given (quotes, percent signs and
//     non-ASCII letters included);
//   - a write or batch that cannot be made lasting (a full disk, a folder that
//     cannot be written) is kept, whole, and made again with the next write,
//     whenever RetrySaving() is called and as the store closes; until it lands
//     save_problem() says why. Nothing is reported as kept that was not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Why what was written lately is not yet kept on the disk.
enum class SaveProblem {
  None,      // everything written is kept
  DiskFull,  // the disk has no room for it
  ReadOnly,  // the data folder or its file cannot be written
  InUse,     // another program holds the file
  Other,     // any other failure to write
};

class Prefs {
 public:
  virtual ~Prefs() = default;

  virtual int GetInt(std::string_view key, int default_value = 0) = 0;
  virtual std::string GetString(std::string_view key, std::string_view default_value = "") = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;

  // Used through Batch below.
  virtual void BeginBatch() = 0;
  virtual void CommitBatch() = 0;
  virtual void AbandonBatch() = 0;

  // A number that moves whenever what the store holds may have changed (a
  // value written that differs from the one there, a batch undone, a write
  // that failed; a batch that does not land moves it again as it ends), so
  // that a writer who remembers what it wrote, and the number just before and
  // just after committing it, can tell that all of it still stands. 0 from a
  // store that cannot tell: such a writer then writes everything again.
  virtual std::uint64_t revision() const { return 0; }

  // A one-line message for the person when the store had to be replaced
  // (a damaged file kept aside); empty otherwise.
  virtual std::string notice() const { return {}; }

  // Why some value written is not yet kept (None from a store that cannot fail).
  virtual SaveProblem save_problem() const { return SaveProblem::None; }
  // Tries once more to keep what could not be kept; the frame loop calls it
  // now and then while save_problem() is not None.
  virtual void RetrySaving() {}
};

// Scope of an atomic group of writes: commits when Commit() is called,
// abandons (rolls back) when it goes out of scope without it.
class Batch {
 public:
  explicit Batch(Prefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  ~Batch() {
    if (!done_) prefs_.AbandonBatch();
  }
  void Commit() {
    if (!done_) prefs_.CommitBatch();
    done_ = true;
  }

 private:
  Prefs& prefs_;
  bool done_ = false;
};

}  // namespace platform
