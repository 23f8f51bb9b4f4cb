// Feeds arbitrary bytes to the Intel HEX reader as a file's content.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/hex_rec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static devicelink::THexRec hex;
  const bool ok = hex.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
  // A refused file always says why; an accepted one never does.
  if (ok != hex.ErrorText().empty()) __builtin_trap();
  for (int block = 0; block < devicelink::THexRec::BlockCount(); ++block) {
    if (hex.BlockHasData(block)) continue;
    const auto data = hex.BlockData(block);
    // A block without data holds only the fill.
    if (std::find_if(data.begin(), data.end(), [](uint8_t b) { return b != 0xFF; }) != data.end()) {
      __builtin_trap();
    }
  }
  return 0;
}
