#pragma once

#include "platform/serial_line.h"
#include "platform/termios_device.h"

namespace devicelink {

// Line settings as the configuration file codes them.
using LineSettings = platform::LineSettings;

// Port discovery opens each device it finds once, to tell free ports from
// ports in use; platform::ProbeSerialDevice answers the same in one call.
using platform::CloseExclusive;
using platform::IsInUseError;
using platform::OpenedDevice;
using platform::OpenExclusive;

}  // namespace devicelink
