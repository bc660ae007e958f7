// One program at a time on a data folder. The game and the simulator claim
// the folder before they open its store and hold the claim until the store is
// closed, so that two of them can never each write their own, stale, totals
// over the other's. The claim is an advisory lock on a file in the folder; the
// system lets it go however the program ends.
#pragma once

#include <memory>
#include <string>

namespace sqlite_store {

// The lock file's name inside the data folder.
inline constexpr const char* kLockFileName = "tarrowin.lock";

class FolderClaim {
 public:
  // Claims DIR, making it as needed; null when another program holds it. A
  // folder where no lock file can be made (read-only) is claimed without one:
  // its store cannot write there either.
  static std::unique_ptr<FolderClaim> Claim(const std::string& dir);
  ~FolderClaim();
  FolderClaim(const FolderClaim&) = delete;
  FolderClaim& operator=(const FolderClaim&) = delete;

 private:
  explicit FolderClaim(int fd) : fd_(fd) {}
  int fd_;  // the locked file, or -1
};

}  // namespace sqlite_store
