#pragma once

#include <string>

namespace platform {

// Result of opening a serial device for exclusive use.
struct OpenedDevice {
  int fd = -1;
  int error = 0;  // errno of the failing step when fd is -1
};

// Opens `path` for reading and writing, non-blocking, without becoming the
// controlling terminal, and takes it for exclusive use (TIOCEXCL against
// other opens, an advisory flock against other programs, since TIOCEXCL does
// not stop a privileged one). The descriptor belongs to the caller, who
// gives it back with CloseExclusive.
OpenedDevice OpenExclusive(const std::string& path);

// Gives the device back (drops the exclusive mode) and closes it.
void CloseExclusive(int fd);

// True when an open failure means the device exists but someone else has it
// (or may not be opened by us), as opposed to a missing device.
bool IsInUseError(int error);

}  // namespace platform
