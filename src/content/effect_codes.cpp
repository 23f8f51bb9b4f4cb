/*
 * Holds the effect-code table and converts between table positions, code bytes and item kinds.
 * EffectCodeAt parses an entry's two characters into a byte. DecodeEffectID scans the table for a
 * code. CodeFitsKind checks only the code range of each kind, and CodeWritableForKind also
 * requires the code to be in the table.
 */
#include "content/effect_codes.h"

#include "content/dialog_item.h"
#include "content/hex_digits.h"

namespace content {

const std::array<std::string_view, kEffectCodeCount> kEffectCodes = {
    "A6", "A7", "A8", "A9", "AA", "A3", "AB", "AC", "A4", "A5",  // 0-9
    "88", "89", "8A", "8B", "98", "99", "90", "91", "92", "93",  // 10-19
    "9B", "9C", "8C", "8E", "8F", "9D", "9E", "A2", "A1", "A0",  // 20-29
    "9F", "AD", "94", "95", "9A", "8D", "96", "97",              // 30-37
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",  // 38-47
    "80", "81", "82", "83", "86", "87",                          // 48-53
    "41", "40", "43", "42", "45", "44", "4C", "46", "4B", "49",  // movements 0-9
    "4E", "4F", "4D", "48",                                      // movements 10-13
    "50",                                                        // pause
    "AE",                                                        // random
};

std::optional<uint8_t> EffectCodeAt(size_t index) {
  if (index >= kEffectCodes.size()) return std::nullopt;
  // Blank "  " entries give nothing, because a space is not a hex digit.
  return HexByteValue(kEffectCodes[index][0], kEffectCodes[index][1]);
}

int DecodeEffectID(uint8_t code) {
  for (size_t i = 0; i < kEffectCodeCount; ++i) {
    if (EffectCodeAt(i) == code) return static_cast<int>(i);
    // During the first 14 steps the movement entry 54 + i is also tried, returning its movement
    // index. So 0x45, held in entry 58, gives 4, while 0x50 gives 68 and 0xAE gives 69.
    if (i < kMovementCount && EffectCodeAt(kMovementEntry + i) == code) return static_cast<int>(i);
  }
  return -1;
}

bool CodeFitsKind(uint8_t kind, uint8_t code) {
  switch (kind) {
    case kPauseKind:
      return code == kPauseCode;
    case kTextKind:
      return code >= 0x40 && code <= 0x4F;
    case kAnimationKind:
      return code >= 0x80 && code <= 0xAD;
    // The random kind and any kind value above 3 both land here.
    default:
      return code == kRandomCode;
  }
}

bool CodeWritableForKind(uint8_t kind, uint8_t code) {
  // 0x47 fits the text kind but is in no entry, so it is refused here.
  return CodeFitsKind(kind, code) && DecodeEffectID(code) >= 0;
}

}  // namespace content
