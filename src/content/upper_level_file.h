#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// Sequence, panel and calendar files are runs of fields, each followed by
// "/", numbers in decimal digits. Their readers show these messages,
// captioned "File Error", and keep the entries read before the fault.
inline constexpr const char* kEndsInsideEntry =
    "The file ends inside an entry; the entries before it are kept.";
inline constexpr const char* kNotANumber =
    "An entry holds a number field that is not decimal digits; the entries before it are kept.";
// Writers refuse, writing nothing, an entry they could not read back.
inline constexpr const char* kCannotStoreEntry =
    "An entry cannot be stored (a name with \"/\" or a value out of range); nothing has been "
    "written.";

// Writers refuse, writing nothing, a file larger than any reader takes.
std::string FileTooLargeToStoreMessage(size_t bytes);

// "N entries with values out of range were left out."
std::string SkippedEntriesMessage(size_t count);

// Walks the fields of a file, never past its end.
class FieldReader {
 public:
  explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return position_ >= bytes_.size(); }
  // The text up to the next "/", passing the "/"; nothing when no "/" is
  // left (the rest is then passed).
  std::optional<std::string> NextField();
  // The next `N` fields; nothing when the file ends inside them.
  template <size_t N>
  std::optional<std::array<std::string, N>> NextFields() {
    std::array<std::string, N> fields;
    for (auto& field : fields) {
      auto next = NextField();
      if (!next) return std::nullopt;
      field = std::move(*next);
    }
    return fields;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// A number of at most nine decimal digits, with a leading "-" when
// `allowMinus`; nothing for any other text.
std::optional<int32_t> ParseDecimal(std::string_view text, bool allowMinus = false);

// Writes the rows one after the other as the file `path`; false when it
// could not be written, or (with the message above, nothing written) when
// the rows would make a file larger than kMaxContentFileBytes.
bool WriteRowFile(const std::filesystem::path& path, const std::vector<std::string>& rows);

bool IsStorableName(std::string_view name);

}  // namespace content
