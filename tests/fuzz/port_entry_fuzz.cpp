// Reads arbitrary bytes as an entry ports/comN and as a port named on the
// command line: an entry that is read writes back to the same device, a
// port choice is a number in range or says why not, and a device name made
// printable holds no control byte.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/messages.h"
#include "transfer/port_map.h"

#include "fuzz_folder.h"

namespace {

const std::filesystem::path& Folder() {
  static const fuzz::FuzzFolder folder("ports-fuzz");
  return folder.Path();
}

bool HasControlByte(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto entry = Folder() / "entry";
  {
    std::ofstream file(entry, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  if (const auto device = devicelink::ReadPortEntry(entry)) {
    if (device->path.empty()) __builtin_trap();
    if (HasControlByte(platform::Printable(device->path))) __builtin_trap();
    if (!devicelink::WritePortEntry(Folder(), 4, *device)) __builtin_trap();
    const auto again = devicelink::ReadPortEntry(Folder() / devicelink::kPortsFolder / "com5");
    if (!again || again->path != device->path || again->modemLines != device->modemLines) {
      __builtin_trap();
    }
  }
  const auto choice = devicelink::ParsePortChoice(bytes, Folder());
  const bool inRange = choice.number >= 0 && choice.number <= devicelink::kLastPortNumber;
  if (inRange != choice.error.empty() || (!inRange && choice.number != -1)) __builtin_trap();
  if (devicelink::PortForEntryName(bytes) < -1) __builtin_trap();
  return 0;
}
