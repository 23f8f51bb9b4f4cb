#include "content/content_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <system_error>

#include "content/content_kind.h"
#include "content/text_variables.h"
#include "platform/messages.h"
#include "settings/text_file.h"

namespace content {

namespace {

enum class ReadResult { Done, Failed, TooLarge };

bool IsRegularFile(std::FILE* file) {
  struct stat status {};
  return ::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

// Opens, takes the size from the end position, goes back to the start and
// reads exactly that many bytes, never more than `limit`.
ReadResult ReadAll(const std::filesystem::path& path, size_t limit, std::vector<uint8_t>& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return ReadResult::Failed;
  ReadResult result = ReadResult::Failed;
  if (IsRegularFile(file) && ::fseeko(file, 0, SEEK_END) == 0) {
    const off_t end = ::ftello(file);
    if (end >= 0 && static_cast<uint64_t>(end) > limit) {
      result = ReadResult::TooLarge;
    } else if (end >= 0 && ::fseeko(file, 0, SEEK_SET) == 0) {
      std::vector<uint8_t> bytes(static_cast<size_t>(end));
      if (std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size()) {
        out = std::move(bytes);
        result = ReadResult::Done;
      }
    }
  }
  if (std::fclose(file) != 0 && result == ReadResult::Done) result = ReadResult::Failed;
  return result;
}

constexpr size_t kSizeLimit = static_cast<size_t>(std::numeric_limits<int32_t>::max());

}  // namespace

ContentFiles::~ContentFiles() {
  Discard();
}

void ContentFiles::Discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
  temporary_.clear();
  target_.clear();
  write_failed_ = false;
}

// The temporary is hidden and ends in neither content extension, so no
// folder mask of the content files lists it.
bool ContentFiles::OpenNew(const std::filesystem::path& path) {
  Discard();
  const int fd = settings::CreateTemporaryBeside(path, temporary_);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    Discard();
    return false;
  }
  target_ = path;
  return true;
}

void ContentFiles::WriteText(const std::string& text) {
  WriteBytes(text.data(), text.size());
}

size_t ContentFiles::WriteBytes(const void* bytes, size_t count) {
  if (file_ == nullptr || count == 0) return 0;
  const size_t written = std::fwrite(bytes, 1, count, file_);
  if (written != count) write_failed_ = true;
  return written;
}

bool ContentFiles::Close() {
  if (file_ == nullptr) return false;
  bool ok = !write_failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  ok = ok && settings::ReplaceWithTemporary(temporary_, target_);
  if (ok) temporary_.clear();
  Discard();
  return ok;
}

bool ContentFiles::ReadWhole(const std::filesystem::path& path, uint8_t* buffer, size_t capacity) {
  std::vector<uint8_t> bytes;
  if (ReadAll(path, std::min(capacity, kSizeLimit), bytes) != ReadResult::Done) {
    size_ = -1;
    platform::CurrentMessages().ShowFileError(kFileOperationError);
    return false;
  }
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  size_ = static_cast<int32_t>(bytes.size());
  return true;
}

bool ContentFiles::ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                             size_t limit) {
  bytes.clear();
  const ReadResult result = ReadAll(path, std::min(limit, kSizeLimit), bytes);
  if (result != ReadResult::Done) {
    size_ = -1;
    platform::CurrentMessages().ShowFileError(result == ReadResult::TooLarge ? kFileTooLarge
                                                                             : kFileOperationError);
    return false;
  }
  size_ = static_cast<int32_t>(bytes.size());
  return true;
}

bool ContentFiles::Copy(const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
  std::FILE* input = std::fopen(source.c_str(), "rb");
  bool ok = input != nullptr && IsRegularFile(input) && OpenNew(destination);
  uint64_t total = 0;
  std::vector<char> chunk(64 * 1024);
  while (ok) {
    const size_t got = std::fread(chunk.data(), 1, chunk.size(), input);
    total += got;
    ok = WriteBytes(chunk.data(), got) == got && total <= kSizeLimit;
    if (got < chunk.size()) {
      ok = ok && std::ferror(input) == 0;
      break;
    }
  }
  if (input != nullptr && std::fclose(input) != 0) ok = false;
  ok = ok && Close();
  Discard();
  size_ = ok ? static_cast<int32_t>(total) : -1;
  if (!ok) platform::CurrentMessages().ShowFileError(kFileOperationError);
  return ok;
}

std::vector<uint8_t> ReadContentFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  ContentFiles file;
  file.ReadWhole(path, bytes, kMaxContentFileBytes);
  return bytes;
}

std::string CreateContentFolders(const std::filesystem::path& startDirectory) {
  for (const ContentKind kind : kContentKinds) {
    const std::filesystem::path folder = startDirectory / FolderName(kind);
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) continue;
    std::filesystem::create_directory(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
      return std::string("Cannot create '") + FolderName(kind) + "' directory.";
    }
  }
  return "";
}

}  // namespace content
