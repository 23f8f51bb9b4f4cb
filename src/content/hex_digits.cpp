/*
 * Converts between single hex digits or two-digit bytes and their values, for example "1F" to 31
 * and 0xAE to "AE". Reading accepts both letter cases, while writing always gives upper case.
 */
#include "content/hex_digits.h"

namespace content {

std::optional<uint8_t> HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<uint8_t>(digit - '0');
  if (digit >= 'A' && digit <= 'F') return static_cast<uint8_t>(digit - 'A' + 10);
  if (digit >= 'a' && digit <= 'f') return static_cast<uint8_t>(digit - 'a' + 10);
  return std::nullopt;
}

std::optional<uint8_t> HexByteValue(char high, char low) {
  const auto h = HexDigitValue(high);
  const auto l = HexDigitValue(low);
  if (!h || !l) return std::nullopt;
  return static_cast<uint8_t>(*h * 16 + *l);
}

char HexDigitChar(uint8_t value) {
  // The mask keeps only the low four bits, so any byte picks one of the sixteen digits.
  return "0123456789ABCDEF"[value & 0x0F];
}

std::string HexByteText(uint8_t value) {
  return {HexDigitChar(static_cast<uint8_t>(value >> 4)), HexDigitChar(value)};
}

}  // namespace content
