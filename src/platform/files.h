#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a whole-file read gave nothing.
enum class ReadFailure {
  kNone,
  kCannotOpen,  // missing, or not ours to read
  kNotRegular,  // a folder, device or pipe
  kTooLarge,    // longer than the reader's bound
  kUnreadable,  // opened, but reading failed
};

struct WholeFile {
  ReadFailure failure = ReadFailure::kNone;
  std::string bytes;        // empty unless failure is kNone
  std::uintmax_t size = 0;  // the file's length, when it was learned
  bool ok() const { return failure == ReadFailure::kNone; }
};

// The one whole-file reader: the content of a regular file of at most
// `limit` bytes. The length is checked before anything is read, and the read
// stops one byte past the bound, so a file that grows meanwhile is refused
// too. Pipes and devices are refused without waiting on them.
WholeFile ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit);

// Why a read with bound `limit` gave nothing, as words that follow the
// file's name: "is 5138022 bytes, more than the 4194304 this file may
// have", "cannot be opened (missing, or not ours to read)".
std::string ReadFailureText(const WholeFile& file, std::uintmax_t limit);

// The one atomic replace: `bytes` go to a new hidden file beside `path`,
// which is flushed to disk and renamed over `path`. The old file stays
// whole until the rename, and a failure leaves it and no temporary behind;
// temporaries that a save killed part way left beside `path` are removed.
// A symbolic link at `path` is replaced, never written through.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same for a file that people may keep behind a symbolic link (the
// settings): the link stays, and the file it leads to is replaced
// atomically (created when the link leads nowhere yet). False for links
// that go round in a loop.
bool WriteFileAtomicallyThroughLinks(const std::filesystem::path& path, std::string_view bytes);

// The file a chain of symbolic links at `path` ends at (`path` itself when
// it is no link); the folders on the way are not resolved.
std::filesystem::path LinkDestination(const std::filesystem::path& path);

// The same replacement for writers that produce their bytes piece by piece.
// Nothing reaches the target before Commit; an unfinished writer removes its
// temporary when destroyed.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Starts a new file that Commit puts at `target`, with the permissions of
  // the file it replaces (0644 when there is none). An unfinished file of
  // this writer is dropped first, and so are temporaries for `target` whose
  // process has ended (a save that was killed). False when the temporary
  // cannot be created.
  bool Begin(const std::filesystem::path& target);
  // False (and Commit will fail) when the bytes could not all be written.
  bool Append(const void* bytes, size_t count);
  // Flushes, closes and renames the file over the target. False when any
  // step failed; the target is then as it was.
  bool Commit();
  // Drops the unfinished file; the target stays as it was.
  void Abandon();
  bool Active() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool failed_ = false;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
};

// The file a path leads to once every symbolic link is followed, as an
// absolute path without "." or ".."; nothing when it does not exist.
std::optional<std::filesystem::path> ResolvedPath(const std::filesystem::path& path);

}  // namespace platform
