/*
 * Thin wrappers over the platform's whole-file reading and atomic writing, plus SplitLines, which
 * cuts file bytes into the lines Settings::Load keeps.
 */
#include "settings/text_file.h"

#include "platform/files.h"

namespace settings {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
  platform::WholeFile file = platform::ReadWholeFile(path, limit);
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit,
                                         std::string& why) {
  platform::WholeFile file = platform::ReadWholeFile(path, limit);
  if (!file.ok()) {
    why = platform::ReadFailureText(file, limit);
    return std::nullopt;
  }
  // Cleared on success, so a caller can reuse the same string across reads.
  why.clear();
  return std::move(file.bytes);
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one terminator: "a\r\n\nb" gives "a", "", "b". A final
    // terminator adds no empty line, because the loop ends once start reaches the end.
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  return platform::WriteFileAtomically(path, bytes);
}

}  // namespace settings
