#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace content {

// Shown, captioned "File Error", when a read or copy fails.
inline constexpr const char* kFileOperationError =
    "Can't perform one of the following file operations: Open, Seek, Read, Close.";
// Shown when a file is larger than the bound its reader accepts.
inline constexpr const char* kFileTooLarge =
    "The file is too large to be read; nothing of it has been read.";
// The largest content file any reader takes: far above what the editors can
// write, small enough to hold in memory at once.
inline constexpr size_t kMaxContentFileBytes = 1024 * 1024;

// Reads a content file whole (at most kMaxContentFileBytes); empty after a
// failure, which has been shown. A file whose links lead out of its folder
// and out of the content folders beside it is refused.
std::vector<uint8_t> ReadContentFile(const std::filesystem::path& path);
// True when `path`, its links followed, lies neither in its own folder nor
// in a content folder beside that folder.
bool LeadsOutsideContentFolders(const std::filesystem::path& path);
std::string OutsideContentFoldersMessage(const std::filesystem::path& path);

// One file operation: create and write, read whole, or copy. Writing goes to
// a temporary file beside the target, which Close renames over it, so a
// crash or a failed write never leaves a half-written item and the old file
// stays whole until then.
class ContentFiles {
 public:
  ContentFiles() = default;
  // A file begun by OpenNew and not closed is dropped; the target is left as
  // it was.
  ~ContentFiles() = default;
  ContentFiles(const ContentFiles&) = delete;
  ContentFiles& operator=(const ContentFiles&) = delete;

  // Starts a new empty file that Close puts at `path` (replacing a file of
  // that name). False when the temporary file cannot be created.
  bool OpenNew(const std::filesystem::path& path);
  void WriteText(const std::string& text);
  // The count written: `count`, or 0 once a write has failed.
  size_t WriteBytes(const void* bytes, size_t count);
  // Finishes the file begun by OpenNew; false (target unchanged) when it
  // could not be written.
  bool Close();

  // Reads the whole file into `buffer` of `capacity` bytes. A file that
  // cannot be opened or read, or that is larger than the buffer, shows
  // kFileOperationError, leaves the buffer untouched and sets Size() to -1.
  bool ReadWhole(const std::filesystem::path& path, uint8_t* buffer, size_t capacity);
  // Reads the whole file into `bytes`. Failures as above; a file over
  // `limit` bytes shows kFileTooLarge instead. `bytes` is left empty on
  // failure.
  bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes, size_t limit);
  int32_t Size() const { return size_; }

  // Copies `source` (at most kMaxContentFileBytes) over `destination`,
  // replacing it atomically. On failure shows kFileOperationError (or
  // kFileTooLarge), sets Size() to -1 and leaves `destination` as it was.
  bool Copy(const std::filesystem::path& source, const std::filesystem::path& destination);

 private:
  platform::AtomicFileWriter writer_;
  int32_t size_ = -1;
};

// Creates Dialogs, Sequences, Panels and Calendars below `startDirectory` in
// that order; on the first that cannot be created returns its message
// ("Cannot create 'Dialogs' directory." ...) and tries no further folder;
// else an empty text.
std::string CreateContentFolders(const std::filesystem::path& startDirectory);

}  // namespace content
