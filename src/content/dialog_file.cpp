/*
 * Reads and writes dialog files. Each item starts with the control character 0x19, followed by a
 * font digit, two hex code characters and two hex time digits. A text item then has its text up to
 * 0x00. DialogReader scans the bytes for control characters, checks and classifies each item
 * header, and stores every item in the caller's ItemStore while collecting the store indexes. Any
 * fault shows a file error and ends reading, but keeps the items already stored. Saving first
 * checks the item count and the encoded size, and only then writes the bytes in one go.
 */
#include "content/dialog_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "content/content_files.h"
#include "content/effect_codes.h"
#include "content/hex_digits.h"
#include "content/upper_level_file.h"
#include "platform/messages.h"

namespace content {

namespace {

// The control character, the font digit, two code characters and two time digits: six bytes.
constexpr size_t kHeaderSize = 6;  // control, font, code, time

// The code's range picks the kind: 0x45 is text, 0x50 is pause, 0x93 is animation and 0xAE is
// random. A code such as 0x30 fits no kind.
std::optional<uint8_t> KindOfCode(uint8_t code) {
  if (code == kPauseCode) return kPauseKind;
  if (code >= 0x40 && code <= 0x4F) return kTextKind;
  if (code >= 0x80 && code <= 0xAD) return kAnimationKind;
  if (code == kRandomCode) return kRandomKind;
  return std::nullopt;
}

// Decimal text is turned into the stored byte. "300" is clamped to 255, and so is a number too big
// for unsigned. "", "abc" and "-5" give 0. "12x" gives 12, because from_chars stops at the first
// non-digit.
uint8_t TimeValue(const std::string& time) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), value);
  if (error == std::errc::result_out_of_range) return 255;
  if (error != std::errc() || end == time.data()) return 0;
  return static_cast<uint8_t>(std::min(value, 255u));
}

void ShowFileError(const std::string& text) {
  platform::CurrentMessages().ShowFileError(text);
}

// Walks the bytes of one dialog file, item by item.
class DialogReader {
 public:
  DialogReader(std::span<const uint8_t> bytes, ItemStore& store, const TextVariables& variables)
      : bytes_(bytes), store_(store), variables_(variables) {}

  std::vector<size_t> Read() {
    // An empty file, or one not starting with 0x19, yields no items at all.
    if (bytes_.empty() || bytes_[0] != kControlCharacter) {
      ShowFileError(kNoInitialControl);
      return {};
    }
    size_t p = 0;
    while (p < bytes_.size()) {
      // Bytes outside items are passed over one at a time. ReadItemAt leaves `p` on the item's
      // last byte, so ++p starts the search just after the item.
      if (bytes_[p] == kControlCharacter && !ReadItemAt(p)) break;
      ++p;
    }
    return rows_;
  }

 private:
  char At(size_t i) const { return static_cast<char>(bytes_[i]); }

  // Reads the item whose control character is at `p` and leaves `p` on its
  // last byte read; false when reading has to stop.
  bool ReadItemAt(size_t& p) {
    // Two control characters in a row end reading at once.
    if (p + 1 < bytes_.size() && bytes_[p + 1] == kControlCharacter) {
      ShowFileError(kTwoControls);
      return false;
    }
    // All six header bytes must be present. With 10 bytes and a control character at 5, 5 + 6 = 11
    // > 10, so reading stops.
    if (p + kHeaderSize > bytes_.size()) {
      ShowFileError(kDialogEndsInsideItem);
      return false;
    }
    const auto code = HexByteValue(At(p + 2), At(p + 3));
    if (!code) return Malformed();
    const auto kind = KindOfCode(*code);
    // `p` is left on the control character, so the loop goes on one byte later. The rest of this
    // item's bytes are then scanned like any others.
    if (!kind) return true;  // not an item: move on to the next control character
    const auto time = HexByteValue(At(p + 4), At(p + 5));
    // Only text items read a font digit; other kinds store font 0 whatever the byte holds.
    const auto font = *kind == kTextKind ? HexDigitValue(At(p + 1)) : uint8_t{0};
    if (!time || !font) return Malformed();

    DialogItem item;
    item.kind = *kind;
    item.font = *font;
    // The two code characters are kept exactly as written, without reformatting them.
    item.code = std::string{At(p + 2), At(p + 3)};
    // The hex time becomes decimal text: "0A" is stored as "10".
    item.time = std::to_string(*time);
    item.effectIndex = DecodeEffectID(*code);
    // `p` now points at the first byte after the header.
    p += kHeaderSize;
    if (*kind == kTextKind && !ReadText(p, item)) return false;
    // Stepping back leaves `p` on the last header byte. The fixed "0" and 0x00 that follow are
    // then skipped by the scan, since neither is 0x19.
    if (*kind != kTextKind) --p;  // the fixed tail is skipped like any other byte
    // An unknown effect is reported, but the item is still kept.
    if (item.effectIndex < 0) ShowFileError(kEffectNotFound);
    return Keep(item);
  }

  // Takes the text from `p` up to its 0x00 and leaves `p` on the 0x00.
  bool ReadText(size_t& p, DialogItem& item) {
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(p);
    // The text runs to the first 0x00. With no 0x00 before the end, the item is dropped and
    // reading stops.
    const auto end = std::find(begin, bytes_.end(), uint8_t{0});
    if (end == bytes_.end()) {
      ShowFileError(kDialogEndsInsideItem);
      return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(&*begin),
                                static_cast<size_t>(end - begin));
    // Stored variable forms are turned into display names.
    item.text = variables_.Decode(text);
    p += text.size();
    return true;
  }

  // When the store is full, reading stops. Items stored before that are kept.
  bool Keep(const DialogItem& item) {
    const auto index = store_.Add(item);
    if (!index) {
      ShowFileError(kItemStoreFull);
      return false;
    }
    rows_.push_back(*index);
    return true;
  }

  static bool Malformed() {
    ShowFileError(kDialogNotHex);
    return false;
  }

  std::span<const uint8_t> bytes_;
  ItemStore& store_;
  const TextVariables& variables_;
  std::vector<size_t> rows_;
};

}  // namespace

// For example, a default pause item encodes as 0x19, '0', "50", "01", "0", 0x00: eight bytes.
// Fonts above 15 are written as F. Non-text items always write '0' as the font and "0" as the
// text, whatever the item holds.
std::string EncodeDialogItem(const DialogItem& item, const TextVariables& variables) {
  const bool text = item.kind == kTextKind;
  std::string bytes(1, static_cast<char>(kControlCharacter));
  bytes += text ? HexDigitChar(std::min<uint8_t>(item.font, 15)) : '0';
  // The code is cut to two characters and padded on the left with '0'. "5" becomes "05", ""
  // becomes "00" and "ABC" becomes "AB".
  std::string code = item.code.substr(0, 2);
  code.insert(0, 2 - code.size(), '0');
  bytes += code;
  // The time goes through TimeValue, so "20" is written as "14" and "300" as "FF".
  bytes += HexByteText(TimeValue(item.time));
  bytes += text ? variables.Encode(item.text) : "0";
  bytes += '\0';
  return bytes;
}

std::vector<size_t> ParseDialog(std::span<const uint8_t> bytes, ItemStore& store,
                                const TextVariables& variables) {
  return DialogReader(bytes, store, variables).Read();
}

std::vector<size_t> LoadDialogFile(const std::filesystem::path& path, ItemStore& store,
                                   const TextVariables& variables) {
  return ParseDialog(ReadContentFile(path), store, variables);
}

std::string TooManyItemsToStoreMessage(size_t count) {
  return "A dialog holds at most " + std::to_string(ItemStore::kCapacity) +
         " items and this one has " + std::to_string(count) + "; nothing has been written.";
}

bool SaveDialogFile(const std::filesystem::path& path, const std::vector<DialogItem>& items,
                    const TextVariables& variables) {
  // Nothing is written that the reader would cut short.
  if (items.size() > ItemStore::kCapacity) {
    // The count is checked before anything is encoded or opened.
    ShowFileError(TooManyItemsToStoreMessage(items.size()));
    return false;
  }
  std::string bytes;
  for (const auto& item : items) bytes += EncodeDialogItem(item, variables);
  // The size limit is checked on the complete encoding, before the target is opened, so a refused
  // save leaves the file untouched.
  if (bytes.size() > kMaxContentFileBytes) {
    ShowFileError(FileTooLargeToStoreMessage(bytes.size()));
    return false;
  }
  ContentFiles file;
  if (!file.OpenNew(path)) return false;
  file.WriteText(bytes);
  // Close decides the result, so a failed write shows up only here.
  return file.Close();
}

}  // namespace content
