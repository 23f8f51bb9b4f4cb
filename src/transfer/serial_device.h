#pragma once

#include <cstdint>
#include <string>

namespace devicelink {

// Line settings as the configuration file codes them: stop bits 0 one,
// 1 one and a half, 2 two; parity 0 none, 1 odd, 2 even, 3 mark, 4 space.
struct LineSettings {
  int baudRate = -1;
  int dataBits = -1;
  int stopBitsCode = -1;
  int parityCode = -1;
};

// Result of opening a serial device for exclusive use.
struct OpenedDevice {
  int fd = -1;
  int error = 0;  // errno of the failing step when fd is -1
};

// Opens `path` for reading and writing, non-blocking, without becoming the
// controlling terminal, and takes it for exclusive use (TIOCEXCL against
// other opens, an advisory flock against other programs, since TIOCEXCL does
// not stop a privileged one).
OpenedDevice OpenExclusive(const std::string& path);

// Gives the device back (drops the exclusive mode) and closes it.
void CloseExclusive(int fd);

// True when an open failure means the device exists but someone else has it
// (or may not be opened by us), as opposed to a missing device.
bool IsInUseError(int error);

// Raw binary line with the given settings: no flow control, no echo or line
// editing, parity checked only when parity is on (bytes with a parity error
// are marked so that the reader can replace them), modem lines not tied to
// the receiver. False when a setting is not supported.
bool ApplyLineSettings(int fd, const LineSettings& settings);

// Raises or lowers modem output lines (TIOCM_DTR, TIOCM_RTS).
bool SetModemLines(int fd, int lines, bool raise);

}  // namespace devicelink
