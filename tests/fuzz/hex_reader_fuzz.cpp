// Feeds arbitrary bytes to the Intel HEX reader as a file's content.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "image/intel_hex_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static devicelink::IntelHexReader hex;
  const bool ok = hex.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
  // A refused file always says why, at which line; an accepted one never does.
  if (ok != hex.ErrorText().empty()) __builtin_trap();
  if (!ok && (hex.ErrorLine() < 1 || hex.ErrorMessage().rfind("line ", 0) != 0)) __builtin_trap();
  if (ok && (hex.ErrorLine() != 0 || !hex.ErrorMessage().empty())) __builtin_trap();
  for (int block = 0; block < devicelink::IntelHexReader::BlockCount(); ++block) {
    if (hex.BlockHasData(block)) continue;
    static const std::vector<uint8_t> fill(devicelink::IntelHexReader::kBlockSize, 0xFF);
    // A block without data holds only the fill.
    if (std::memcmp(hex.BlockData(block).data(), fill.data(), fill.size()) != 0) __builtin_trap();
  }
  return 0;
}
