#include "transfer/port_map.h"

#include <array>
#include <cctype>
#include <system_error>

#include "settings/text_file.h"

namespace devicelink {

namespace {

constexpr std::array<const char*, 3> kDeviceFamilies = {"/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM"};
constexpr std::uintmax_t kMaxEntryBytes = 4096;

// The decimal number that ends `text` after `prefix`, or -1.
int NumberAfter(const std::string& text, const std::string& prefix) {
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
      text.size() - prefix.size() > 6) {
    return -1;
  }
  int number = 0;
  for (size_t i = prefix.size(); i < text.size(); ++i) {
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
  return startDirectory / kPortsFolder / ("com" + std::to_string(portNumber + 1));
}

}  // namespace

std::string PortName(int portNumber) {
  return "COM" + std::to_string(portNumber + 1);
}

std::optional<std::string> DefaultDeviceForPort(int portNumber) {
  if (portNumber < 0) return std::nullopt;
  const size_t family = static_cast<size_t>(portNumber / kPortsPerFamily);
  if (family >= kDeviceFamilies.size()) return std::nullopt;
  return std::string(kDeviceFamilies[family]) + std::to_string(portNumber % kPortsPerFamily);
}

int DefaultPortForDevice(const std::string& devicePath) {
  for (size_t family = 0; family < kDeviceFamilies.size(); ++family) {
    const int index = NumberAfter(devicePath, kDeviceFamilies[family]);
    if (index >= 0 && index < kPortsPerFamily) {
      return static_cast<int>(family) * kPortsPerFamily + index;
    }
  }
  return -1;
}

int PortForEntryName(const std::string& name) {
  const int number = NumberAfter(name, "com");
  return number >= 1 ? number - 1 : -1;
}

std::optional<PortDevice> ReadPortEntry(const std::filesystem::path& entryFile) {
  const auto text = settings::ReadWholeFile(entryFile, kMaxEntryBytes);
  if (!text) return std::nullopt;
  const auto lines = settings::SplitLines(*text);
  if (lines.empty()) return std::nullopt;
  PortDevice device{TrimLine(lines[0]), true};
  for (size_t i = 1; i < lines.size(); ++i) {
    if (TrimLine(lines[i]) == kNoModemLinesOption) device.modemLines = false;
  }
  if (device.path.empty()) return std::nullopt;
  return device;
}

bool WritePortEntry(const std::filesystem::path& startDirectory, int portNumber,
                    const PortDevice& device) {
  if (portNumber < 0 || device.path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(startDirectory / kPortsFolder, error);
  if (error) return false;
  std::string text = device.path + "\n";
  if (!device.modemLines) text += std::string(kNoModemLinesOption) + "\n";
  return settings::WriteFileAtomically(EntryPath(startDirectory, portNumber), text);
}

std::optional<PortDevice> DeviceForPort(int portNumber,
                                        const std::filesystem::path& startDirectory) {
  if (portNumber < 0) return std::nullopt;
  if (auto entry = ReadPortEntry(EntryPath(startDirectory, portNumber))) return entry;
  if (auto path = DefaultDeviceForPort(portNumber)) return PortDevice{*path, true};
  return std::nullopt;
}

}  // namespace devicelink
