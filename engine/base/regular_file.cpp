#include "engine/base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace eng {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

std::string linkAt(const std::filesystem::path& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
  std::error_code ec;
  const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
  return "a link to " + (ec ? std::string("something") : to.string());
}

namespace {

// What the path is, from the kind of what it names in the end.
std::string describe(const std::filesystem::path& path, mode_t target) {
  const std::string link = linkAt(path);
  return link.empty() ? kindOf(target) : link + " (" + kindOf(target) + ")";
}

}  // namespace

std::string notRegularFile(const std::filesystem::path& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0 || S_ISREG(target.st_mode)) return {};
  return describe(path, target.st_mode);
}

int openRegularFile(const std::filesystem::path& path, int flags, std::string& why, unsigned mode) {
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  const bool truncate = writing && (flags & O_TRUNC);
  if (writing) flags = (flags & ~O_TRUNC) | O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode));
  if (fd < 0) {
    const int error = errno;
    const std::string link = writing ? linkAt(path) : std::string();
    // A FIFO opened for writing with no reader fails (ENXIO) rather than blocking: say what it is.
    const std::string kind = notRegularFile(path);
    why = !link.empty() ? link + ", not followed" : kind.empty() ? std::strerror(error) : kind + ", not a regular file";
    errno = error;
    return -1;
  }
  // A call that fails here (an I/O error) is the reason given, never taken for what the file is.
  const auto failed = [&] {
    const int error = errno;
    why = std::strerror(error);
    ::close(fd);
    errno = error;
    return -1;
  };
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return failed();
  const bool regular = S_ISREG(opened.st_mode);
  if (!regular || (writing && opened.st_nlink > 1)) {
    // Writing one name of a file that has another would change that other file too.
    why = regular ? "a file with " + std::to_string(opened.st_nlink) + " names (a hard link), not written"
                  : describe(path, opened.st_mode) + ", not a regular file";
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (truncate && ::ftruncate(fd, 0) != 0) return failed();
  // Flags that could not be read are never written back: -1 as flags would set every one of them.
  const int flagsNow = ::fcntl(fd, F_GETFL);
  if (flagsNow == -1 || ::fcntl(fd, F_SETFL, flagsNow & ~O_NONBLOCK) == -1) return failed();
  return fd;
}

FILE* fopenRegularFile(const std::filesystem::path& path, const char* mode, std::string& why) {
  int flags = O_RDONLY;
  if (mode[0] == 'w') flags = O_WRONLY | O_CREAT | O_TRUNC;
  else if (mode[0] == 'a') flags = O_WRONLY | O_CREAT | O_APPEND;
  const int fd = openRegularFile(path, flags, why);
  if (fd < 0) return nullptr;
  FILE* file = ::fdopen(fd, mode);
  if (!file) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

std::optional<std::vector<uint8_t>> readRegularFile(const std::filesystem::path& path, uintmax_t maxBytes,
                                                    std::string& why) {
  const int fd = openRegularFile(path, O_RDONLY, why);
  if (fd < 0) return std::nullopt;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  const uintmax_t size = static_cast<uintmax_t>(opened.st_size);
  if (size > maxBytes) {
    why = "too large (" + std::to_string(size) + " bytes)";
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    why = "out of memory";
    ::close(fd);
    return std::nullopt;
  }
  size_t done = 0;
  int failure = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = errno;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done != bytes.size()) {
    why = failure ? std::strerror(failure) : "it got shorter while being read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace eng
