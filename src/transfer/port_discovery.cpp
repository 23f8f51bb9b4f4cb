/*
 * Builds the serial-port list for the configuration window. Candidates are gathered in a map keyed
 * by port number. The system's devices come first, through libserialport when that header exists
 * and otherwise from the default device of each number that exists. Then come the ports-folder
 * entries, which replace a system device of the same number. Each candidate becomes a record in
 * ascending number order, and CheckAndComplete keeps it unless probing finds the device absent.
 */
#include "transfer/port_discovery.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <system_error>

#if __has_include(<libserialport.h>)
#include <libserialport.h>
// This macro selects which of the two AddSystemPorts definitions is compiled.
#define QUOREL_HAVE_LIBSERIALPORT 1
#endif

#include "platform/serial_line.h"
#include "transfer/port_map.h"

namespace devicelink {

namespace {

struct FoundPort {
  std::string devicePath;
  std::string details;  // the driver's description, may be empty
  bool usb = false;
};

std::string ErrorText(const char* what, long code) {
  char text[160];
  // The code is printed in hex; libserialport errors are negative, so the caller passes -result
  // and SP_ERR_FAIL shows as "err=2".
  std::snprintf(text, sizeof text, "%s (err=%lx)", what, static_cast<unsigned long>(code));
  return text;
}

// "/dev/ttyUSB0" gives "ttyUSB0", "/dev/pts/3" gives "pts/3".
std::string ShortDeviceName(const std::string& path) {
  const std::string prefix = "/dev/";
  return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

PortDiscovery::SerialPortInfo MakeRecord(int portNumber, const FoundPort& port) {
  PortDiscovery::SerialPortInfo info;
  info.devicePath = port.devicePath;
  info.portName = PortName(portNumber);
  std::string inside = ShortDeviceName(port.devicePath);
  // Port 32 on /dev/ttyUSB0 without a driver text gives "COM33 (ttyUSB0)"; a description equal to
  // the short name is not repeated.
  if (!port.details.empty() && port.details != inside) inside += ", " + port.details;
  info.friendlyName = info.portName + " (" + inside + ")";
  info.isUsb = port.usb ? 1 : 0;
  info.description = port.details;
  return info;
}

#ifdef QUOREL_HAVE_LIBSERIALPORT
void AddSystemPorts(std::map<int, FoundPort>& found) {
  sp_port** ports = nullptr;
  const sp_return result = sp_list_ports(&ports);
  if (result != SP_OK) {
    // A failed listing aborts ListPorts with this message instead of returning a partial list.
    throw std::runtime_error(ErrorText("Could not list the serial ports.", -result));
  }
  for (sp_port** port = ports; *port != nullptr; ++port) {
    const char* name = sp_get_port_name(*port);
    const int number = name ? DefaultPortForDevice(name) : -1;
    // Devices outside the three default families, or with an index above 31, have no port number
    // and are skipped.
    if (number < 0) continue;
    const char* description = sp_get_port_description(*port);
    FoundPort entry{name, description ? description : "",
                    sp_get_port_transport(*port) == SP_TRANSPORT_USB};
    found[number] = entry;
  }
  // The names were copied into std::string entries, so freeing the list leaves found intact.
  sp_free_port_list(ports);
}
#else
// Without the port library, every default device that exists is a candidate.
void AddSystemPorts(std::map<int, FoundPort>& found) {
  // The loop stops at the first number without a default device, i.e. after the 96 numbers of the
  // three families.
  for (int number = 0;; ++number) {
    const auto path = DefaultDeviceForPort(number);
    if (!path) break;
    std::error_code error;
    // An error while checking existence counts as absent.
    if (std::filesystem::exists(*path, error)) {
      // Only ttyUSB paths contain "USB", so ttyACM and ttyS devices are recorded as not USB here.
      found[number] = FoundPort{*path, "", path->find("USB") != std::string::npos};
    }
  }
}
#endif

void AddFolderEntries(const std::filesystem::path& startDirectory,
                      std::map<int, FoundPort>& found) {
  const auto folder = startDirectory / kPortsFolder;
  std::error_code error;
  // A missing ports folder, or a file of that name, simply adds nothing.
  if (!std::filesystem::is_directory(folder, error)) return;
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    throw std::runtime_error(ErrorText("Could not read the ports folder.", error.value()));
  }
  for (const auto& entry : it) {
    const int number = PortForEntryName(entry.path().filename().string());
    if (number < 0) continue;
    if (const auto device = ReadPortEntry(entry.path())) {
      // Assigning by number lets a folder entry replace the system device of that number; entries
      // carry no driver text and are never marked USB.
      found[number] = FoundPort{device->path, "", false};
    }
  }
}

// The description up to a trailing part in parentheses: "Communications
// Port (COM1)" gives "Communications Port".
std::string WithoutTrailingParenthesis(const std::string& text) {
  const auto open = text.find(" (");
  const auto close = text.find(')');
  // Cuts at the first " (", and only when the text ends in ")" and does not start with " (": "COM1
  // (ttyS0)" gives "COM1".
  if (open == std::string::npos || open == 0 || close != text.size() - 1) return text;
  return text.substr(0, open);
}

}  // namespace

bool PortDiscovery::CheckAndComplete(SerialPortInfo& info) {
  const platform::DeviceAvailability availability = platform::ProbeSerialDevice(info.devicePath);
  // Absent devices are dropped, while a device held elsewhere stays in the list with inUse set.
  if (availability == platform::DeviceAvailability::kAbsent) return false;
  if (availability == platform::DeviceAvailability::kInUse) info.inUse = 1;
  if (info.friendlyName.empty()) info.friendlyName = info.portName;
  // With no driver text, the description comes from the friendly name, e.g. "COM33 (ttyUSB0)"
  // gives "COM33".
  if (info.description.empty()) info.description = WithoutTrailingParenthesis(info.friendlyName);
  return true;
}

void PortDiscovery::ListPorts(std::vector<SerialPortInfo>& list,
                              const std::filesystem::path& startDirectory) {
  // Cleared first, so a throw from the listing below leaves the list empty.
  list.clear();
  std::map<int, FoundPort> found;
  AddSystemPorts(found);
  std::error_code error;
  // Folder entries are added after the system ports so that they override them.
  AddFolderEntries(startDirectory.empty() ? std::filesystem::current_path(error) : startDirectory,
                   found);
  // std::map iterates in ascending key order, so the list comes out sorted by port number.
  for (const auto& [number, port] : found) {
    SerialPortInfo info = MakeRecord(number, port);
    if (CheckAndComplete(info)) list.push_back(std::move(info));
  }
}

}  // namespace devicelink
