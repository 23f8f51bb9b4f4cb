/*
 * Maps zero-based port numbers to serial devices and back. Three default device families cover 32
 * numbers each, and a text file comN in the ports folder can override a number. NumberAfter reads
 * the trailing number for both device paths and entry names. ReadPortEntry and WritePortEntry
 * share the entry format: the device path on the first line, optionally followed by the
 * no-modem-lines line. ParsePortChoice turns user text into a number in the range 0 to
 * kLastPortNumber, and PortNumberingText prints the mapping for help texts.
 */
#include "transfer/port_map.h"

#include <array>
#include <cctype>
#include <system_error>

#include "settings/text_file.h"

namespace devicelink {

namespace {

// The order of this array fixes the numbering: port number = family index × 32 + device index.
constexpr std::array<const char*, 3> kDeviceFamilies = {"/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM"};
constexpr std::uintmax_t kMaxEntryBytes = 4096;

// The decimal number that ends `text` after `prefix`, or -1.
int NumberAfter(const std::string& text, const std::string& prefix) {
  // Refuses text without the prefix, with nothing after it, or with more than six characters after
  // it, so the number stays below a million and fits an int.
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
      text.size() - prefix.size() > 6) {
    return -1;
  }
  int number = 0;
  for (size_t i = prefix.size(); i < text.size(); ++i) {
    // Any non-digit after the prefix gives -1, e.g. "/dev/ttySAC0".
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

std::string TrimLine(std::string line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  size_t start = 0;
  while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
  return line.substr(start);
}

std::filesystem::path EntryPath(const std::filesystem::path& startDirectory, int portNumber) {
  // Port number 4 maps to ports/com5, the same "n + 1" as PortName.
  return startDirectory / kPortsFolder / ("com" + std::to_string(portNumber + 1));
}

}  // namespace

std::string PortName(int portNumber) {
  return "COM" + std::to_string(portNumber + 1);
}

std::optional<std::string> DefaultDeviceForPort(int portNumber) {
  if (portNumber < 0) return std::nullopt;
  // Port 40 is family 1 and index 8, giving /dev/ttyUSB8; from 96 on, no family is left, and the
  // result is nothing.
  const size_t family = static_cast<size_t>(portNumber / kPortsPerFamily);
  if (family >= kDeviceFamilies.size()) return std::nullopt;
  return std::string(kDeviceFamilies[family]) + std::to_string(portNumber % kPortsPerFamily);
}

int DefaultPortForDevice(const std::string& devicePath) {
  for (size_t family = 0; family < kDeviceFamilies.size(); ++family) {
    const int index = NumberAfter(devicePath, kDeviceFamilies[family]);
    // An index above 31, e.g. /dev/ttyS40, maps to no number.
    if (index >= 0 && index < kPortsPerFamily) {
      return static_cast<int>(family) * kPortsPerFamily + index;
    }
  }
  return -1;
}

int PortForEntryName(const std::string& name) {
  const int number = NumberAfter(name, "com");
  // The match is case-sensitive and one-based: "com5" gives 4, while "com0" and "COM5" give -1.
  return number >= 1 ? number - 1 : -1;
}

std::optional<PortDevice> ReadPortEntry(const std::filesystem::path& entryFile) {
  const auto text = settings::ReadWholeFile(entryFile, kMaxEntryBytes);
  if (!text) return std::nullopt;
  const auto lines = settings::SplitLines(*text);
  if (lines.empty()) return std::nullopt;
  // The trimmed first line is the path; modem lines stay on unless a later line, once trimmed,
  // equals the option exactly.
  PortDevice device{TrimLine(lines[0]), true};
  for (size_t i = 1; i < lines.size(); ++i) {
    if (TrimLine(lines[i]) == kNoModemLinesOption) device.modemLines = false;
  }
  // A blank first line makes the entry unusable even when option lines follow.
  if (device.path.empty()) return std::nullopt;
  return device;
}

bool WritePortEntry(const std::filesystem::path& startDirectory, int portNumber,
                    const PortDevice& device) {
  // Invalid input is refused before the folder is created.
  if (portNumber < 0 || device.path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(startDirectory / kPortsFolder, error);
  if (error) return false;
  std::string text = device.path + "\n";
  // Written in the same layout ReadPortEntry parses, so an entry reads back as the device it was
  // written from.
  if (!device.modemLines) text += std::string(kNoModemLinesOption) + "\n";
  return settings::WriteFileAtomically(EntryPath(startDirectory, portNumber), text);
}

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The number of the ports-folder entry that names `devicePath`; -1 for none.
int EntryForDevice(const std::string& devicePath, const std::filesystem::path& startDirectory) {
  std::error_code error;
  const auto folder = startDirectory / kPortsFolder;
  if (!std::filesystem::is_directory(folder, error)) return -1;
  int found = -1;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const int number = PortForEntryName(entry.path().filename().string());
    const auto device = number >= 0 ? ReadPortEntry(entry.path()) : std::nullopt;
    // When several entries name the same device, the lowest port number wins, whatever the
    // directory order.
    if (device && device->path == devicePath && (found < 0 || number < found)) found = number;
  }
  return found;
}

PortChoice NumberChoice(int number, const std::string& text) {
  if (number < 0 || number > kLastPortNumber) {
    return {-1, "port '" + text + "' is outside COM1-COM" + std::to_string(kLastPortNumber + 1) +
                    " (numbers 0-" + std::to_string(kLastPortNumber) + ")"};
  }
  return {number, ""};
}

}  // namespace

PortChoice ParsePortChoice(const std::string& text, const std::filesystem::path& startDirectory) {
  const int comNumber = NumberAfter(Lower(text), "com");
  // "COM5" in any case gives 4, but "com0" fails here and falls through to the error below.
  if (comNumber >= 1) return NumberChoice(comNumber - 1, text);
  // Prepending "#" lets NumberAfter read a bare number: "7" gives 7 (COM8), and "1000" reaches the
  // range error.
  const int stored = NumberAfter("#" + text, "#");
  if (stored >= 0) return NumberChoice(stored, text);
  if (text.find('/') != std::string::npos) {
    int number = EntryForDevice(text, startDirectory);
    // A folder entry naming the path wins over the default families.
    if (number < 0) number = DefaultPortForDevice(text);
    if (number >= 0) return NumberChoice(number, text);
    return {-1, "no port number leads to " + text + "; name it in " +
                    (startDirectory / kPortsFolder).string() +
                    "/comN (a text file holding the device path)"};
  }
  return {-1, "port '" + text + "' is neither COMn, a device path nor a port number"};
}

std::string PortNumberingText() {
  std::string text;
  for (size_t family = 0; family < kDeviceFamilies.size(); ++family) {
    const int first = static_cast<int>(family) * kPortsPerFamily;
    const int last = first + kPortsPerFamily - 1;
    text += PortName(first) + "-" + PortName(last) + "  number " + std::to_string(first) + "-" +
            std::to_string(last) + "  " + kDeviceFamilies[family] + "0-" +
            std::to_string(kPortsPerFamily - 1) + "\n";
  }
  // With 32 ports per family, the first line reads "COM1-COM32  number 0-31  /dev/ttyS0-31".
  return text + "a file ports/comN under the start directory names another device for COMn\n";
}

std::optional<PortDevice> DeviceForPort(int portNumber,
                                        const std::filesystem::path& startDirectory) {
  if (portNumber < 0) return std::nullopt;
  // The folder entry is tried first; numbers 96 to 255 lead to a device only through one.
  if (auto entry = ReadPortEntry(EntryPath(startDirectory, portNumber))) return entry;
  if (auto path = DefaultDeviceForPort(portNumber)) return PortDevice{*path, true};
  return std::nullopt;
}

}  // namespace devicelink
