#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when leaving a scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads until `wanted` bytes are in or the file ends; -1 on an error.
ssize_t ReadUpTo(int fd, char* bytes, size_t wanted) {
  size_t got = 0;
  while (got < wanted) {
    const ssize_t n = ::read(fd, bytes + got, wanted - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

bool WriteAll(int fd, const char* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t written = ::write(fd, bytes + done, count - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// mkostemp makes the file private to its owner; the new file takes the
// permissions of the one it replaces, else readable by all and writable by
// the owner (asking for the umask would change it for every thread).
void CopyPermissions(int fd, const fs::path& target) {
  struct stat existing {};
  const mode_t mode =
      ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode_t{0644};
  ::fchmod(fd, mode);
}

// Makes a rename in `folder` survive a crash.
void SyncFolder(const fs::path& folder) {
  const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// A temporary's name: hidden, ending in no extension a folder mask looks
// for, and naming the process that writes it, so that a later save can tell
// the leftovers of a killed one from the file of a save still running.
std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + ".tmp-";
}

// Whether the process that made a temporary with this name (after the
// prefix) has ended; names without a process (of older saves) count as
// ended.
bool WriterEnded(std::string_view rest) {
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return true;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (error != std::errc() || end != rest.data() + dash || pid <= 0) return true;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes what saves of `target` that were killed part way left beside it.
void RemoveLeftovers(const fs::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code error;
  fs::directory_iterator entry(FolderOf(target), error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code ignored;
    if (name.rfind(prefix, 0) != 0 || !entry->is_regular_file(ignored)) continue;
    if (WriterEnded(std::string_view(name).substr(prefix.size())))
      fs::remove(entry->path(), ignored);
  }
}

// Links in a chain longer than this are taken as a loop.
constexpr int kMaxLinks = 40;

}  // namespace

WholeFile ReadWholeFile(const fs::path& path, std::uintmax_t limit) {
  // Non-blocking, so that opening a pipe does not wait for a writer.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return {ReadFailure::kCannotOpen, {}};
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return {ReadFailure::kUnreadable, {}};
  if (!S_ISREG(status.st_mode)) return {ReadFailure::kNotRegular, {}};
  const auto announced = static_cast<std::uintmax_t>(status.st_size);
  if (announced > limit) return {ReadFailure::kTooLarge, {}, announced};
  std::string bytes(static_cast<size_t>(announced) + 1, '\0');
  const ssize_t got = ReadUpTo(fd.get(), bytes.data(), bytes.size());
  if (got < 0) return {ReadFailure::kUnreadable, {}, announced};
  const auto size = static_cast<std::uintmax_t>(got);
  if (size > limit) return {ReadFailure::kTooLarge, {}, size};
  bytes.resize(static_cast<size_t>(got));
  return {ReadFailure::kNone, std::move(bytes), size};
}

std::string ReadFailureText(const WholeFile& file, std::uintmax_t limit) {
  switch (file.failure) {
    case ReadFailure::kNone:
      return "was read";
    case ReadFailure::kCannotOpen:
      return "cannot be opened (missing, or not ours to read)";
    case ReadFailure::kNotRegular:
      return "is not a regular file";
    case ReadFailure::kTooLarge:
      return (file.size > limit ? "is " + std::to_string(file.size) + " bytes, more"
                                : std::string("grew while it was read to more")) +
             " than the " + std::to_string(limit) + " this file may have";
    case ReadFailure::kUnreadable:
      break;
  }
  return "could not be read";
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

bool AtomicFileWriter::Begin(const fs::path& target) {
  Abandon();
  RemoveLeftovers(target);
  const std::string name = TemporaryPrefix(target) + std::to_string(::getpid()) + "-XXXXXX";
  std::string pattern = (FolderOf(target) / name).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  CopyPermissions(fd, target);
  fd_ = fd;
  failed_ = false;
  target_ = target;
  temporary_ = pattern;
  return true;
}

bool AtomicFileWriter::Append(const void* bytes, size_t count) {
  if (fd_ < 0) return false;
  if (count > 0 && !WriteAll(fd_, static_cast<const char*>(bytes), count)) failed_ = true;
  return !failed_;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  bool ok = !failed_ && ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  std::error_code error;
  if (ok) fs::rename(temporary_, target_, error);
  if (!ok || error) {
    Abandon();
    return false;
  }
  SyncFolder(FolderOf(target_));
  temporary_.clear();
  target_.clear();
  return true;
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    std::error_code ignored;
    fs::remove(temporary_, ignored);
  }
  temporary_.clear();
  target_.clear();
  failed_ = false;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  AtomicFileWriter writer;
  return writer.Begin(path) && writer.Append(bytes.data(), bytes.size()) && writer.Commit();
}

fs::path LinkDestination(const fs::path& path) {
  fs::path at = path;
  std::error_code error;
  for (int links = 0; links < kMaxLinks && fs::is_symlink(at, error); ++links) {
    const fs::path next = fs::read_symlink(at, error);
    if (error) break;
    at = next.is_absolute() ? next : FolderOf(at) / next;
  }
  return at;
}

bool WriteFileAtomicallyThroughLinks(const fs::path& path, std::string_view bytes) {
  const fs::path destination = LinkDestination(path);
  std::error_code error;
  if (fs::is_symlink(destination, error)) return false;  // the links go round in a loop
  return WriteFileAtomically(destination, bytes);
}

std::optional<fs::path> ResolvedPath(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::canonical(path, error);
  if (error) return std::nullopt;
  return resolved;
}

}  // namespace platform
