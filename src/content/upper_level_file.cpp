/*
 * Provides the helpers shared by the sequence, panel and calendar readers and writers. These are
 * the message texts, a reader over "/"-ended fields, a strict decimal parser, a row writer that
 * refuses files too large to read back, and the check that keeps "/" out of names.
 */
#include "content/upper_level_file.h"

#include <algorithm>

#include "content/content_files.h"
#include "platform/messages.h"

namespace content {

std::string FileTooLargeToStoreMessage(size_t bytes) {
  return "The file would be " + std::to_string(bytes) + " bytes long, more than the " +
         std::to_string(kMaxContentFileBytes) +
         " bytes that can be read back; nothing has been written.";
}

std::string SkippedEntriesMessage(size_t count) {
  return std::to_string(count) + (count == 1 ? " entry" : " entries") +
         " with values out of range " + (count == 1 ? "was" : "were") + " left out.";
}

std::optional<std::string> FieldReader::NextField() {
  const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
  // For "ab/cd" at position 0, this returns "ab" and moves to 3; the next call finds no "/", moves
  // to the end and returns nothing.
  const auto slash = std::find(begin, bytes_.end(), uint8_t{'/'});
  if (slash == bytes_.end()) {
    position_ = bytes_.size();
    return std::nullopt;
  }
  position_ += static_cast<size_t>(slash - begin) + 1;
  return std::string(begin, slash);
}

std::optional<int32_t> ParseDecimal(std::string_view text, bool allowMinus) {
  const bool negative = allowMinus && !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Nine digits at most keep value * 10 within int32: 999999999 and its negation both fit. An
  // empty text or a lone "-" gives nothing.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

bool WriteRowFile(const std::filesystem::path& path, const std::vector<std::string>& rows) {
  size_t bytes = 0;
  for (const auto& row : rows) bytes += row.size();
  // The size is checked before the file is opened, so a refusal leaves any existing file
  // untouched.
  if (bytes > kMaxContentFileBytes) {
    platform::CurrentMessages().ShowFileError(FileTooLargeToStoreMessage(bytes));
    return false;
  }
  ContentFiles file;
  // A failed open answers false without the size message.
  if (!file.OpenNew(path)) return false;
  for (const auto& row : rows) file.WriteText(row);
  return file.Close();
}

bool IsStorableName(std::string_view name) {
  return name.find('/') == std::string_view::npos;
}

}  // namespace content
