/*
 * Text helpers for protocol lines. Shown quotes a line for failure texts, SplitWords cuts a
 * command line into words, and ParseDecimal reads an unsigned decimal number.
 */
#include "transfer/boot_loader_text.h"

namespace devicelink {

std::string Shown(std::string_view line) {
  // Only a trailing CR LF pair is dropped; a lone or inner CR or LF stays and is shown as \r or
  // \n.
  const bool crLf = line.size() >= 2 && line.substr(line.size() - 2) == "\r\n";
  if (crLf) line.remove_suffix(2);
  std::string text = "\"";
  for (const char byte : line) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '"' || c == '\\') {
      text += '\\';
      text += byte;
    } else if (c < 0x20 || c >= 0x7F) {
      char escape[8];
      // A byte such as 0xE9 becomes \xE9, five characters with its terminator, so the 8-byte
      // buffer holds it.
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      text += escape;
    } else {
      text += byte;
    }
  }
  return text + "\"";
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<uint32_t> ParseDecimal(std::string_view text) {
  // Ten digits at most cannot overflow the 64-bit accumulator; leading zeros are accepted, so
  // "0000000001" gives 1.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  // Ten-digit values above 32 bits, e.g. 4294967296, are refused here.
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<uint32_t>(value);
}

}  // namespace devicelink
