/*
 * Checks and decodes a device image byte by byte. ReadDeviceImage hands the bytes to an
 * ImageWalker, whose Read finds the entry count, checks the 0x00 0xFF lead, walks each entry's
 * body item by item, and then allows only zero fill. The first fault is recorded in result_ and
 * Read returns at once, so a failed reading carries an error and no image.
 */
#include "image/image_reader.h"

#include <algorithm>

#include "content/effect_codes.h"
#include "content/hex_digits.h"

namespace devicelink {

namespace {

constexpr uint8_t kLeadFirst = 0x00;
constexpr uint8_t kLeadSecond = 0xFF;
constexpr uint8_t kEntryEnd = 0xFF;
constexpr size_t kItemHeader = 6;  // control, font digit, code, time
constexpr size_t kLeadSize = 2;

std::string At(size_t offset) {
  return "at byte " + std::to_string(offset);
}

std::string EntryName(size_t index) {
  return "entry " + std::to_string(index + 1);
}

// Tries each kind from the pause kind up to the random kind in order and returns the first whose
// codes include `code`; a code that no kind accepts yields nothing.
std::optional<uint8_t> KindOfCode(uint8_t code) {
  for (uint8_t kind = content::kPauseKind; kind <= content::kRandomKind; ++kind) {
    if (content::CodeFitsKind(kind, code)) return kind;
  }
  return std::nullopt;
}

// Walks the bytes strictly, as the sign's program would read them; the
// first fault ends the walk with its reason.
class ImageWalker {
 public:
  ImageWalker(std::span<const uint8_t> bytes, const content::TextVariables& variables)
      : bytes_(bytes), variables_(variables) {}

  ImageReading Read(size_t limit) {
    if (bytes_.empty()) return Fail("the file is empty");
    if (bytes_.size() > limit) {
      return Fail("the image is " + std::to_string(bytes_.size()) +
                  " bytes; the sign's data sector holds " + std::to_string(limit));
    }
    const auto count = EntryCount();
    if (!count) return result_;
    if (!ReadLead(*count)) return result_;
    DeviceImageContent image;
    // Bodies begin just past the table and the lead: with 2 entries that is 2 × 48 + 2 = 98.
    size_t position = *count * ImageEntry::kSize + kLeadSize;
    for (size_t i = 0; i < *count; ++i) {
      ImageEntryContent entry;
      entry.entry =
          DecodeImageEntry(bytes_.subspan(i * ImageEntry::kSize).first<ImageEntry::kSize>());
      if (!ReadBody(i, position, entry)) return result_;
      // The next entry's body must start where this one's 0xFF ended; ReadBody compares that
      // entry's stated offset with this position.
      position = entry.end;
      image.entries.push_back(std::move(entry));
    }
    if (!OnlyFillFrom(position)) return result_;
    image.size = position;
    result_.image = std::move(image);
    return result_;
  }

 private:
  ImageReading& Fail(const std::string& why) {
    result_.error = why;
    return result_;
  }

  // Entries in the table, told by the first entry's offset (48 n + 2); an
  // image without entries begins with the lead itself.
  std::optional<size_t> EntryCount() {
    // An offset of 48 n + 2 leaves 2 when divided by 16, so the first entry's low offset byte is
    // never 0. A 0x00 first byte can only be the lead of an image with no entries.
    if (bytes_[0] == kLeadFirst) return 0;
    if (bytes_.size() < ImageEntry::kSize + kLeadSize) {
      Fail("the image is " + std::to_string(bytes_.size()) +
           " bytes, too short for one 48-byte entry and the 0x00 0xFF lead");
      return std::nullopt;
    }
    const uint32_t first = DecodeImageEntry(bytes_.first<ImageEntry::kSize>()).offset;
    // The offset must be at least 50 and of the form 48 n + 2. For example, 146 gives 3 entries,
    // and 100 is refused because 98 is not a multiple of 48.
    if (first < ImageEntry::kSize + kLeadSize || (first - kLeadSize) % ImageEntry::kSize != 0) {
      Fail("entry 1 gives its dialogs offset " + std::to_string(first) +
           ", which does not follow a table of 48-byte entries");
      return std::nullopt;
    }
    // A body needs at least its closing 0xFF, so the first offset must lie inside the bytes.
    if (first >= bytes_.size()) {
      Fail("entry 1 gives its dialogs offset " + std::to_string(first) + ", outside the image of " +
           std::to_string(bytes_.size()) + " bytes");
      return std::nullopt;
    }
    return (first - kLeadSize) / ImageEntry::kSize;
  }

  bool ReadLead(size_t count) {
    const size_t at = count * ImageEntry::kSize;
    if (at + kLeadSize > bytes_.size() || bytes_[at] != kLeadFirst ||
        bytes_[at + 1] != kLeadSecond) {
      Fail("the entry table is not followed by 0x00 0xFF " + At(at));
      return false;
    }
    return true;
  }

  bool ReadBody(size_t index, size_t position, ImageEntryContent& entry) {
    if (entry.entry.offset != position) {
      Fail(EntryName(index) + " gives its dialogs offset " + std::to_string(entry.entry.offset) +
           ", but they begin " + At(position));
      return false;
    }
    // Reads items until a 0xFF stands where an item would begin; an entry may end with no items at
    // all.
    while (position < bytes_.size() && bytes_[position] != kEntryEnd) {
      if (!ReadItem(index, position, entry.items)) return false;
    }
    if (position >= bytes_.size()) {
      Fail("the dialogs of " + EntryName(index) + " are not closed by 0xFF");
      return false;
    }
    entry.end = position + 1;
    return true;
  }

  // One dialog item at `position`, which moves past it.
  bool ReadItem(size_t index, size_t& position, std::vector<content::DialogItem>& items) {
    const std::string where = EntryName(index) + ", " + At(position);
    if (bytes_[position] != content::kControlCharacter) {
      Fail(where + ": a dialog item must begin with 0x19");
      return false;
    }
    // The 0x19, the font digit, the two code digits and the two time digits must all lie inside
    // the bytes before any of them is read.
    if (position + kItemHeader > bytes_.size()) {
      Fail(where + ": the image ends inside a dialog item");
      return false;
    }
    const auto digit = [&](size_t i) { return static_cast<char>(bytes_[position + i]); };
    // The header holds hex text: the digits '0' 'A' give code 0x0A, and '1' '4' give time 0x14,
    // which is kept as the decimal text "20".
    const auto code = content::HexByteValue(digit(2), digit(3));
    const auto time = content::HexByteValue(digit(4), digit(5));
    const auto font = content::HexDigitValue(digit(1));
    if (!code || !time || !font) {
      Fail(where + ": a dialog item's font, code or time is not hexadecimal");
      return false;
    }
    const auto kind = KindOfCode(*code);
    if (!kind) {
      Fail(where + ": the code " + content::HexByteText(*code) + " names no dialog item");
      return false;
    }
    content::DialogItem item;
    item.kind = *kind;
    item.code = content::HexByteText(*code);
    item.time = std::to_string(*time);
    item.effectIndex = content::DecodeEffectID(*code);
    position += kItemHeader;
    // The item's text runs from just after the header to the next 0x00, which must appear before
    // the image ends.
    const auto textEnd =
        std::find(bytes_.begin() + static_cast<std::ptrdiff_t>(position), bytes_.end(), uint8_t{0});
    if (textEnd == bytes_.end()) {
      Fail(where + ": the dialog item is not ended by 0x00");
      return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + position),
                                static_cast<size_t>(textEnd - bytes_.begin()) - position);
    // Only text items keep the font and the text, with variables shown by name; the other kinds
    // must carry exactly the text "0".
    if (*kind == content::kTextKind) {
      item.font = *font;
      item.text = variables_.Decode(text);
    } else if (text != "0") {
      Fail(where + ": a pause, animation or random item must end with '0' and 0x00");
      return false;
    }
    position += text.size() + 1;
    items.push_back(std::move(item));
    return true;
  }

  bool OnlyFillFrom(size_t position) {
    // Any nonzero byte after the last body fails the reading. Zeros are the data area's fill, so
    // image.size counts only up to position.
    const auto extra = std::find_if(bytes_.begin() + static_cast<std::ptrdiff_t>(position),
                                    bytes_.end(), [](uint8_t b) { return b != 0; });
    if (extra != bytes_.end()) {
      Fail(std::to_string(bytes_.size() - position) +
           " bytes after the last entry belong to no entry (" + At(position) + ")");
      return false;
    }
    return true;
  }

  std::span<const uint8_t> bytes_;
  const content::TextVariables& variables_;
  ImageReading result_;
};

}  // namespace

ImageReading ReadDeviceImage(std::span<const uint8_t> bytes,
                             const content::TextVariables& variables, size_t limit) {
  return ImageWalker(bytes, variables).Read(limit);
}

}  // namespace devicelink
