#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace devicelink {

// Finds the serial ports of the computer for the port list of the
// configuration window. Every port found is opened once: ports that cannot
// be opened are dropped, ports held by someone else are marked in use.
class PortDiscovery {
 public:
  struct SerialPortInfo {
    std::string devicePath;    // the device opened, e.g. /dev/ttyUSB0
    std::string portName;      // "COMn", n = port number + 1
    std::string friendlyName;  // "COMn (device, description)"
    uint8_t isUsb = 0;
    std::string description;  // the driver's text, else the friendly name up to " ("
    uint8_t inUse = 0;
  };

  // Empties `list` and fills it with the ports present, by port number:
  // the devices the system reports that have a port number of their own,
  // and the entries of the "ports" folder of `startDirectory` (the working
  // directory when empty), an entry replacing the default device of its
  // number. Throws std::runtime_error with a message when the system refuses
  // to list its ports.
  static void ListPorts(std::vector<SerialPortInfo>& list,
                        const std::filesystem::path& startDirectory = {});

  // Finishes one found port: tries to open it (marking it in use when
  // someone else holds it), then fills in a missing friendly name and
  // description. False when the port cannot be opened and is to be dropped.
  static bool CheckAndComplete(SerialPortInfo& info);
};

}  // namespace devicelink
