// quorel-cli ports: the serial ports of this machine, as the configuration
// window lists them.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "transfer/port_discovery.h"
#include "transfer/port_map.h"

namespace {

constexpr char kHeading[] = "PORT";

// Built when the registration below is initialised, with the port numbering table appended to the
// fixed text.
std::string Help() {
  return "usage: quorel-cli ports [--root DIR]\n"
         "\n"
         "Lists the serial ports this machine has, one line each: the COM name, the\n"
         "number Config.ini stores for it (PuertoSerie), the device, whether it is a\n"
         "USB adapter or held by another program, and the device's description.\n"
         "Entries of DIR/ports (default: the current folder) count as ports.\n"
         "'send --port' and 'quorel-signsim --com' take the COM name, the device\n"
         "path or the number. Names, numbers and devices pair as:\n" +
         devicelink::PortNumberingText();
}

int RunPorts(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, {"root"});
  // Called only for its check: any positional word is refused.
  arguments.Words(0, "no words besides the options");
  std::vector<devicelink::PortDiscovery::SerialPortInfo> ports;
  // Fills ports, and entries of the root's ports folder count as ports.
  devicelink::PortDiscovery::ListPorts(ports, arguments.ValueOr("root", "."));
  if (ports.empty()) {
    std::printf("no serial port found\n");
    return 0;
  }
  // The starting width of 6 is the length of the "DEVICE" heading. The column then widens to the
  // longest device path, so the columns line up.
  size_t pathWidth = 6;
  for (const auto& port : ports) pathWidth = std::max(pathWidth, port.devicePath.size());
  std::printf("%-7s %-6s %-*s %-6s %s\n", kHeading, "NUMBER", static_cast<int>(pathWidth), "DEVICE",
              "STATE", "DESCRIPTION");
  for (const auto& port : ports) {
    // A name that ParsePortChoice reads as a number fills the NUMBER column; the empty second
    // argument passes no ports to it.
    const int number = devicelink::ParsePortChoice(port.portName, {}).number;
    // Example: a USB adapter that another program holds shows "usb,busy"; a held port that is not
    // USB shows "-,busy".
    std::string state = port.isUsb != 0 ? "usb" : "-";
    if (port.inUse != 0) state += ",busy";
    std::printf("%-7s %-6d %-*s %-6s %s\n", port.portName.c_str(), number,
                static_cast<int>(pathWidth), port.devicePath.c_str(), state.c_str(),
                port.description.c_str());
  }
  return 0;
}

// Help() runs during static initialisation, when this object is constructed.
const cli::CommandRegistration registration({"ports", "list the serial ports of this machine",
                                             Help(), RunPorts});

}  // namespace
