#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct _DialogComponents;

// One file operation: create and write, read whole, or copy. Writing goes to
// a temporary file beside the target, which Close renames over it, so a
// crash never leaves a half-written item.
class CFilesManager {
 public:
  CFilesManager() = default;
  ~CFilesManager();
  CFilesManager(const CFilesManager&) = delete;
  CFilesManager& operator=(const CFilesManager&) = delete;

  // Starts a new empty file at `path` (see the class comment).
  bool OpenNew(const std::filesystem::path& path);
  void WriteText(const std::string& text);
  size_t WriteBytes(const void* bytes, size_t count);
  void WriteDialogItem(const _DialogComponents& item);
  // Finishes the file begun by OpenNew; false when it could not be written.
  bool Close();

  // Reads the whole file into `buffer` of `capacity` bytes. A file that
  // cannot be opened or read, or that is larger than the buffer, shows the
  // "File Error" message, leaves the buffer untouched and sets Size() to -1.
  bool ReadWhole(const std::filesystem::path& path, uint8_t* buffer, size_t capacity);
  // Reads the whole file into `bytes`, refusing files over `limit` bytes in
  // the same way.
  bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes, size_t limit);
  int32_t Size() const { return size_; }

  // Copies `source` over `destination` (replacing it atomically).
  bool Copy(const std::filesystem::path& source, const std::filesystem::path& destination);

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool write_failed_ = false;
  int32_t size_ = -1;
};

// Creates Dialogs, Sequences, Panels and Calendars below `startDirectory` in
// that order; on the first that cannot be created returns its message
// ("Cannot create 'Dialogs' directory." ...), else an empty text.
std::string CreateContentFolders(const std::filesystem::path& startDirectory);

}  // namespace content
