#pragma once

#include <cstdint>
#include <string_view>

namespace devicelink {

// The boot loader's own count of a RAM write ("W address count"), followed
// from its echoes: the echo shows every byte it received, so the lines it
// took are the echo cut at its line feeds, even when line feeds were lost or
// made on the way. It reads a line as the group's checksum once the group
// has 20 lines or the bytes are all in; a blank line is nothing to it; any
// other line adds the bytes its length character announces, up to the
// count. An accepted checksum keeps the group, a refused one drops it.
class RamWriteMirror {
 public:
  static constexpr int kLinesPerGroup = 20;

  explicit RamWriteMirror(uint32_t count) : count_(count) {}

  // Every byte is in and accepted: the boot loader takes commands again.
  bool Done() const { return accepted_ == count_; }
  bool AwaitsChecksum() const {
    return !Done() && (lines_ == kLinesPerGroup || written_ == count_);
  }
  // A line the boot loader took as data, as LineBody gives it.
  void TakeDataLine(std::string_view body);
  void Accept() {
    accepted_ = written_;
    lines_ = 0;
  }
  void Refuse() {
    written_ = accepted_;
    lines_ = 0;
  }

  uint32_t Count() const { return count_; }
  uint32_t Written() const { return written_; }
  uint32_t Accepted() const { return accepted_; }
  int Lines() const { return lines_; }

 private:
  uint32_t count_;
  uint32_t written_ = 0;
  uint32_t accepted_ = 0;
  int lines_ = 0;
};

// A line as the boot loader reads it from the bytes it received up to and
// including a line feed: without the line feed and one carriage return
// before it.
std::string_view LineBody(std::string_view received);

// The byte count the length character of a data line announces (0 for an
// empty line).
uint32_t AnnouncedBytes(std::string_view body);

}  // namespace devicelink
