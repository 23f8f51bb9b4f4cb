// Feeds arbitrary bytes to the Intel HEX reader as a file's content.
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
    for (uint8_t byte : hex.BlockData(block)) {
      if (byte != 0xFF) __builtin_trap();  // a block without data holds only the fill
    }
  }
  return 0;
}
