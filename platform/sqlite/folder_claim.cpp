#include "platform/sqlite/folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace sqlite_store {

std::unique_ptr<FolderClaim> FolderClaim::Claim(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string file = (std::filesystem::path(dir) / kLockFileName).string();
  // Not handed on to programs started from the game (the browser), which would hold it on.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unique_ptr<FolderClaim>(new FolderClaim(-1));
  int rc = 0;
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0 && errno == EWOULDBLOCK) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<FolderClaim>(new FolderClaim(fd));
}

FolderClaim::~FolderClaim() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace sqlite_store
