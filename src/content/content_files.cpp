/*
 * Reads, writes and copies content files, and refuses files that lead outside the content folders.
 * Writes go through an atomic writer: OpenNew begins the file, WriteText and WriteBytes append to
 * it, and Close commits it, in that order. Reads and copies record the byte count in Size() and
 * show a file error on failure. ReadContentFile first checks where the path resolves, then reads
 * the file whole within kMaxContentFileBytes.
 */
#include "content/content_files.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <system_error>

#include "content/content_kind.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace content {

namespace {

// Size() is a signed 32-bit count.
constexpr size_t kSizeLimit = static_cast<size_t>(std::numeric_limits<int32_t>::max());

const char* MessageOf(platform::ReadFailure failure) {
  // Every failure other than kTooLarge shows the generic file-operation text.
  return failure == platform::ReadFailure::kTooLarge ? kFileTooLarge : kFileOperationError;
}

}  // namespace

// The temporary is hidden and ends in neither content extension, so no
// folder mask of the content files lists it.
bool ContentFiles::OpenNew(const std::filesystem::path& path) {
  // The temporary file is begun here; nothing replaces `path` until Close.
  return writer_.Begin(path);
}

void ContentFiles::WriteText(const std::string& text) {
  WriteBytes(text.data(), text.size());
}

size_t ContentFiles::WriteBytes(const void* bytes, size_t count) {
  // Writing when no file has been begun, or writing nothing, returns 0. A failed append also
  // returns 0.
  if (!writer_.Active() || count == 0) return 0;
  return writer_.Append(bytes, count) ? count : 0;
}

bool ContentFiles::Close() {
  return writer_.Commit();
}

bool ContentFiles::ReadWhole(const std::filesystem::path& path, uint8_t* buffer, size_t capacity) {
  // The read is also capped at the largest int32_t, so the cast of the size into size_ below
  // cannot overflow.
  const platform::WholeFile file = platform::ReadWholeFile(path, std::min(capacity, kSizeLimit));
  if (!file.ok()) {
    size_ = -1;
    platform::CurrentMessages().ShowFileError(kFileOperationError);
    return false;
  }
  // The copy is skipped for an empty file, so memcpy is never given the data of an empty vector.
  if (!file.bytes.empty()) std::memcpy(buffer, file.bytes.data(), file.bytes.size());
  size_ = static_cast<int32_t>(file.bytes.size());
  return true;
}

bool ContentFiles::ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                             size_t limit) {
  bytes.clear();
  const platform::WholeFile file = platform::ReadWholeFile(path, std::min(limit, kSizeLimit));
  if (!file.ok()) {
    size_ = -1;
    platform::CurrentMessages().ShowFileError(MessageOf(file.failure));
    return false;
  }
  bytes.assign(file.bytes.begin(), file.bytes.end());
  size_ = static_cast<int32_t>(bytes.size());
  return true;
}

bool ContentFiles::Copy(const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
  const platform::WholeFile file = platform::ReadWholeFile(source, kMaxContentFileBytes);
  // The write is attempted only after a successful read.
  const bool ok = file.ok() && platform::WriteFileAtomically(destination, file.bytes);
  size_ = ok ? static_cast<int32_t>(file.bytes.size()) : -1;
  // A read that succeeded but a write that failed has a failure other than kTooLarge, and so shows
  // kFileOperationError.
  if (!ok) platform::CurrentMessages().ShowFileError(MessageOf(file.failure));
  return ok;
}

bool LeadsOutsideContentFolders(const std::filesystem::path& path) {
  const auto resolved = platform::ResolvedPath(path);
  // A path that cannot be resolved is let through, so the read that follows reports the missing
  // file.
  if (!resolved) return false;  // missing: the read itself says so
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::vector<std::filesystem::path> allowed = {folder};
  // The allowed places are the file's own folder and each content folder beside it, such as
  // "folder/../Dialogs".
  for (const ContentKind kind : kContentKinds) allowed.push_back(folder / ".." / FolderName(kind));
  for (const auto& place : allowed) {
    const auto resolvedPlace = platform::ResolvedPath(place);
    if (!resolvedPlace) continue;
    // The comparison works on path components, not characters: /a/Dialogs contains /a/Dialogs/x,
    // but /a/DialogsX/x does not start with it.
    const auto [placeEnd, fileAt] = std::mismatch(resolvedPlace->begin(), resolvedPlace->end(),
                                                  resolved->begin(), resolved->end());
    // The file must lie strictly below the place; a path that resolves to the folder itself is not
    // accepted.
    if (placeEnd == resolvedPlace->end() && fileAt != resolved->end()) return false;
  }
  return true;
}

std::string OutsideContentFoldersMessage(const std::filesystem::path& path) {
  return platform::Printable(path.filename().string()) +
         " leads outside the content folders; nothing of it has been read.";
}

std::vector<uint8_t> ReadContentFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  // A link may lead anywhere; what it leads to outside the content folders
  // is never shown, played or linked as if it were content.
  if (LeadsOutsideContentFolders(path)) {
    platform::CurrentMessages().ShowFileError(OutsideContentFoldersMessage(path));
    return bytes;
  }
  // The failure of the read is shown inside ReadWhole, and `bytes` is then empty.
  ContentFiles file;
  file.ReadWhole(path, bytes, kMaxContentFileBytes);
  return bytes;
}

std::string CreateContentFolders(const std::filesystem::path& startDirectory) {
  for (const ContentKind kind : kContentKinds) {
    const std::filesystem::path folder = startDirectory / FolderName(kind);
    std::error_code error;
    // A folder that already exists is kept as it is.
    if (std::filesystem::is_directory(folder, error)) continue;
    std::filesystem::create_directory(folder, error);
    // Either an error from the creation or a failed check afterwards counts as a failure, and the
    // folders after it are not tried.
    if (error || !std::filesystem::is_directory(folder, error)) {
      return std::string("Cannot create '") + FolderName(kind) + "' directory.";
    }
  }
  return "";
}

}  // namespace content
