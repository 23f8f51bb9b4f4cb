#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devicelink {

// One line of a sequence, panel or calendar file: a name and the fields that
// follow it, each of which the file ended with "/". A line that the file
// ends before its last "/" is incomplete.
struct ListLine {
  std::vector<std::string> fields;
  bool complete = false;
};

// Cuts the text of a list file into lines of `fieldsPerLine` fields.
std::vector<ListLine> SplitListFile(std::string_view text, size_t fieldsPerLine);

// A field of decimal digits only, at most `largest`.
std::optional<uint32_t> DecimalField(std::string_view field, uint32_t largest);

}  // namespace devicelink
