/*
 * Turns bytes into one UU data line for the boot loader and turns such a line back into bytes.
 * Each group of three bytes becomes four six-bit characters, after a leading length character.
 */
#include "transfer/serial_uu_line.h"

namespace devicelink {

namespace {

constexpr char kGraveAccent = 0x60;

char EncodeSixBits(uint8_t value) {
  // Zero is written as the grave accent, not a space; decoding maps both back to 0, since 0x60 -
  // 32 = 64 and 64 & 63 = 0.
  return value == 0 ? kGraveAccent : static_cast<char>(value + 32);
}

// The 6-bit value of an encoded character, or -1 outside 0x20-0x60.
int DecodeSixBits(char c) {
  const int code = static_cast<unsigned char>(c);
  if (code < 0x20 || code > 0x60) return -1;
  return (code - 32) & 63;
}

}  // namespace

std::string EncodeUuLine(const uint8_t* bytes, int count) {
  std::string line;
  // One length character, four per started group of three, and two for CR LF; for example, 45
  // bytes need 1 + 60 + 2 = 63.
  line.reserve(4 + 4 * ((count + 2) / 3));
  line.push_back(static_cast<char>(count + 32));
  for (int i = 0; i < count; i += 3) {
    const uint8_t b0 = bytes[i];
    const uint8_t b1 = i + 1 < count ? bytes[i + 1] : 0;
    const uint8_t b2 = i + 2 < count ? bytes[i + 2] : 0;
    line.push_back(EncodeSixBits(b0 >> 2));
    line.push_back(EncodeSixBits(static_cast<uint8_t>(((b0 & 3) << 4) | (b1 >> 4))));
    line.push_back(EncodeSixBits(static_cast<uint8_t>(((b1 & 15) << 2) | (b2 >> 6))));
    line.push_back(EncodeSixBits(b2 & 63));
  }
  line += "\r\n";
  return line;
}

std::optional<std::vector<uint8_t>> DecodeUuLine(const std::string& line) {
  if (line.empty()) return std::nullopt;
  const int count = DecodeSixBits(line[0]);
  if (count < 1 || count > kUuBytesPerLine) return std::nullopt;
  const size_t groups = static_cast<size_t>((count + 2) / 3);
  // The length fixes the size: 4 bytes need 2 groups, so exactly 1 + 8 = 9 characters.
  if (line.size() != 1 + 4 * groups) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(groups * 3);
  for (size_t g = 0; g < groups; ++g) {
    int v[4];
    for (int k = 0; k < 4; ++k) {
      v[k] = DecodeSixBits(line[1 + 4 * g + static_cast<size_t>(k)]);
      if (v[k] < 0) return std::nullopt;
    }
    bytes.push_back(static_cast<uint8_t>((v[0] << 2) | (v[1] >> 4)));
    bytes.push_back(static_cast<uint8_t>(((v[1] & 15) << 4) | (v[2] >> 2)));
    bytes.push_back(static_cast<uint8_t>(((v[2] & 3) << 6) | v[3]));
  }
  // Drops the padding bytes of the last group.
  bytes.resize(static_cast<size_t>(count));
  return bytes;
}

}  // namespace devicelink
