/*
 * Splits the slash-ended fields of list files into lines and reads their decimal fields.
 */
#include "image/linker_list_file.h"

#include <algorithm>

namespace devicelink {

// Only '/' separates fields, and any other character stays in a field. With fieldsPerLine 2,
// "A/1/B/2/C" gives {A,1} and {B,2} as complete lines and {C} as an incomplete one.
std::vector<ListLine> SplitListFile(std::string_view text, size_t fieldsPerLine) {
  std::vector<ListLine> lines;
  ListLine line;
  size_t start = 0;
  while (start < text.size()) {
    const size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) {
      line.fields.emplace_back(text.substr(start));
      break;
    }
    line.fields.emplace_back(text.substr(start, slash - start));
    start = slash + 1;
    if (line.fields.size() == fieldsPerLine) {
      line.complete = true;
      lines.push_back(std::move(line));
      line = ListLine{};
    }
  }
  if (!line.fields.empty()) lines.push_back(std::move(line));
  return lines;
}

std::optional<uint32_t> DecimalField(std::string_view field, uint32_t largest) {
  // Ten digits could pass 2^32; no field of these files needs as many.
  if (field.empty() || field.size() > 9) return std::nullopt;
  if (!std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  uint32_t value = 0;
  for (char c : field) value = value * 10 + static_cast<uint32_t>(c - '0');
  // A value above `largest` is refused, as are empty fields, signs and spaces.
  if (value > largest) return std::nullopt;
  return value;
}

}  // namespace devicelink
