/*
 * Trims echoed lines with LineBody, reads each line's announced byte count with AnnouncedBytes,
 * and lets TakeDataLine add it to the mirror's running total.
 */
#include "transfer/ram_write_mirror.h"

#include <algorithm>

namespace devicelink {

std::string_view LineBody(std::string_view received) {
  if (!received.empty() && received.back() == '\n') received.remove_suffix(1);
  if (!received.empty() && received.back() == '\r') received.remove_suffix(1);
  return received;
}

// UU encoding: the character holds the count plus 32, in six bits.
uint32_t AnnouncedBytes(std::string_view body) {
  if (body.empty()) return 0;
  return static_cast<uint32_t>((static_cast<unsigned char>(body[0]) - 32) & 63);
}

void RamWriteMirror::TakeDataLine(std::string_view body) {
  if (body.empty() || AwaitsChecksum()) return;
  // Capped at what is left: with count_ 45 and 40 written, a full 45-byte line adds only 5.
  written_ += std::min(AnnouncedBytes(body), count_ - written_);
  ++lines_;
}

}  // namespace devicelink
