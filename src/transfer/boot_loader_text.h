#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devicelink {

// A protocol line: the format's numbers, in decimal as the boot loader
// reads them.
template <typename... Numbers>
std::string Format(const char* format, Numbers... numbers) {
  char text[80];
  std::snprintf(text, sizeof text, format, numbers...);
  return text;
}

// A protocol line as a failure text shows it: in double quotes, without its
// CR LF, other control and 8-bit bytes written as escapes.
std::string Shown(std::string_view line);

// The words of a command line, as the boot loader splits it at blanks.
std::vector<std::string> SplitWords(std::string_view line);

// A number of at most ten decimal digits that fits in 32 bits, as the boot
// loader reads one; nothing for any other text.
std::optional<uint32_t> ParseDecimal(std::string_view text);

}  // namespace devicelink
