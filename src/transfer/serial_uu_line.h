#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devicelink {

// UU encoding of the boot loader's data lines: a length character n + 32,
// four characters per group of three bytes (the last group padded with 0),
// each 6-bit value v written as v + 32, except 0, written as the grave
// accent; the line ends with CR LF.
constexpr int kUuBytesPerLine = 45;

std::string EncodeUuLine(const uint8_t* bytes, int count);

// Decodes one line (without its CR LF). Nothing when the line is not a
// well-formed data line: a length of 1 to 45 and exactly the characters
// that length needs, all in the encoding's range.
std::optional<std::vector<uint8_t>> DecodeUuLine(const std::string& line);

}  // namespace devicelink
