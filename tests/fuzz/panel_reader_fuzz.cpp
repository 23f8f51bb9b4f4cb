// Reads arbitrary bytes as a panel file; the band layout must keep its
// invariants, and the entries read must be written and read back with the
// same names and slots.
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "content/panel_file.h"
#include "platform/messages.h"

namespace {

bool LayoutIsWhole(const content::PanelBands& bands) {
  const auto& widths = bands.Widths();
  for (const int width : widths) {
    if (width < content::PanelBands::kMinimumWidth) return false;
  }
  return std::accumulate(widths.begin(), widths.end(), 0) == content::PanelBands::kUnitsPerDay;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessages messages;
  static platform::ScopedMessages scoped(messages);
  messages.Clear();

  content::PanelBands bands;
  const auto entries = content::ParsePanel({data, size}, bands);
  if (!LayoutIsWhole(bands)) __builtin_trap();

  std::string written;
  for (const auto& entry : entries) written += content::PanelRowText(entry.name, entry.slot, bands);
  const std::vector<uint8_t> bytes(written.begin(), written.end());
  content::PanelBands rereadBands = bands;
  const auto reread = content::ParsePanel(bytes, rereadBands);
  if (reread.size() != entries.size() || !LayoutIsWhole(rereadBands)) __builtin_trap();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (reread[i].name != entries[i].name || reread[i].slot != entries[i].slot) __builtin_trap();
  }
  return 0;
}
