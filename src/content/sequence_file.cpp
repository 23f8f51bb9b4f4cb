/*
 * Reads and writes sequence files, which are lists of dialog file names, each ended by "/".
 * ParseSequence takes fields until the bytes run out. SaveSequenceFile checks every name before it
 * builds the rows it hands to WriteRowFile.
 */
#include "content/sequence_file.h"

#include <algorithm>

#include "content/content_files.h"
#include "content/upper_level_file.h"
#include "platform/messages.h"

namespace content {

std::vector<std::string> ParseSequence(std::span<const uint8_t> bytes) {
  std::vector<std::string> names;
  FieldReader reader(bytes);
  while (!reader.AtEnd()) {
    auto name = reader.NextField();
    // Trailing text with no "/" stops the loop with one message, and the names read before it are
    // kept.
    if (!name) {
      platform::CurrentMessages().ShowFileError(kEndsInsideEntry);
      break;
    }
    names.push_back(std::move(*name));
  }
  return names;
}

std::vector<std::string> LoadSequenceFile(const std::filesystem::path& path) {
  return ParseSequence(ReadContentFile(path));
}

std::string SequenceRowText(const std::string& name) {
  return name + "/";
}

bool SaveSequenceFile(const std::filesystem::path& path, const std::vector<std::string>& names) {
  // All names are checked before any row is built, so a bad name never leaves a half-written file.
  if (!std::all_of(names.begin(), names.end(), IsStorableName)) {
    platform::CurrentMessages().ShowFileError(kCannotStoreEntry);
    return false;
  }
  std::vector<std::string> rows;
  for (const auto& name : names) rows.push_back(SequenceRowText(name));
  return WriteRowFile(path, rows);
}

}  // namespace content
