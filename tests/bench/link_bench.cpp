// Linking a full calendar and loading a full-size firmware file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image/image_linker.h"
#include "image/intel_hex_reader.h"
#include "platform/messages.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Builds the stem, the number zero-padded to two digits and the extension, e.g. ("D", 7, ".dlg")
// gives "D07.dlg"; 32 bytes hold every name built here.
std::string Numbered(const char* stem, int number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d%s", stem, number, extension);
  return name;
}

// A calendar of 20 panels, each with 20 sequences of one 20-byte dialog:
// 400 entries, the most the editor lets a user build.
void BM_LinkCalendar20x20(benchmark::State& state) {
  // TempDir removes the tree when it goes out of scope, after the timed loop.
  TempDir root;
  for (const char* folder : {"Dialogs", "Sequences", "Panels", "Calendars"}) {
    std::filesystem::create_directory(root / folder);
  }
  std::string panel;
  std::string calendar;
  // Each sequence names one dialog followed by "/"; the panel text collects one
  // "S07.squ/420/540/1/"-style entry per sequence, and the calendar one entry per panel.
  for (int i = 0; i < 20; ++i) {
    WriteFile(root.Path() / "Dialogs" / Numbered("D", i, ".dlg"), std::string(20, 'd'));
    WriteFile(root.Path() / "Sequences" / Numbered("S", i, ".squ"), Numbered("D", i, ".dlg/"));
    panel += Numbered("S", i, ".squ/420/540/1/");
    calendar += Numbered("P", i, ".pnl/45292/0/1/");
  }
  // Every panel gets the same 20-entry text, so the calendar reaches 20 × 20 = 400 dialog entries.
  for (int i = 0; i < 20; ++i) WriteFile(root.Path() / "Panels" / Numbered("P", i, ".pnl"), panel);
  WriteFile(root / "Calendars/C.cld", calendar);

  // Messages go to the recorder for as long as the scope lasts; any recorded text is checked once
  // the loop ends.
  platform::RecordingMessages quiet;
  platform::ScopedMessages scoped(quiet);
  devicelink::ImageLinker linker;
  linker.SetRootFolder(root.Path());
  std::vector<uint8_t> area(devicelink::ImageLinker::kDataAreaSize);
  for (auto _ : state) {
    // LinkCalendar fills the area and returns the number of bytes used.
    const size_t size = linker.LinkCalendar("C.cld", area);
    // Per the code, each of the 400 entries takes 48 + 21 bytes plus 2 more in all: 400 × 69 + 2 =
    // 27602.
    if (size != 400 * (48 + 21) + 2) state.SkipWithError("unexpected image size");
    benchmark::DoNotOptimize(size);
  }
  if (!quiet.Recorded().empty()) state.SkipWithError("the linker showed a message");
}
BENCHMARK(BM_LinkCalendar20x20)->Unit(benchmark::kMillisecond);

// 512 KiB of data in 16-byte records with an extended linear address
// record every 64 KiB, as firmware tools write it.
std::string FullImageHex() {
  std::string text;
  char line[64];
  for (uint32_t address = 0; address < devicelink::IntelHexReader::kImageSize; address += 16) {
    // At each 64 KiB boundary, an Intel HEX record of type 04 sets the upper 16 address bits. Its
    // checksum is 0x100 minus the byte sum 2 + 4 + upper, e.g. upper 1 gives ":020000040001F9".
    if (address % 65536 == 0) {
      const uint8_t upper = static_cast<uint8_t>(address >> 16);
      std::snprintf(line, sizeof line, ":02000004%04X%02X\n", upper,
                    static_cast<uint8_t>(0x100 - (2 + 4 + upper)) & 0xFF);
      text += line;
    }
    // The data record's sum starts with the count 16 and the two address bytes; type 00 adds
    // nothing.
    uint8_t sum = static_cast<uint8_t>(16 + (address >> 8 & 0xFF) + (address & 0xFF));
    std::snprintf(line, sizeof line, ":10%04X00", address & 0xFFFF);
    text += line;
    for (int i = 0; i < 16; ++i) {
      // address × 7 + i, cut to 8 bits, makes the content differ from record to record.
      const uint8_t byte = static_cast<uint8_t>(address * 7 + i);
      sum = static_cast<uint8_t>(sum + byte);
      std::snprintf(line, sizeof line, "%02X", byte);
      text += line;
    }
    // The two's-complement checksum makes the record's bytes add up to 0 modulo 256, e.g. a sum of
    // 0x10 gives F0.
    std::snprintf(line, sizeof line, "%02X\n", static_cast<uint8_t>(0x100 - sum) & 0xFF);
    text += line;
  }
  // The end-of-file record closes the image.
  return text + ":00000001FF\n";
}

void BM_LoadHex512KiB(benchmark::State& state) {
  TempDir dir;
  const std::string text = FullImageHex();
  WriteFile(dir / "firmware.hex", text);
  devicelink::IntelHexReader hex;
  for (auto _ : state) {
    // The one reader is reused, so each Load starts over on the same object; on failure, ErrorText
    // gives the reason.
    if (!hex.Load(dir / "firmware.hex")) state.SkipWithError(hex.ErrorText().c_str());
  }
  // Rate of image bytes loaded; the file itself is about 2.8 times larger.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(devicelink::IntelHexReader::kImageSize));
  // The counter reports the text length, beside the image-byte rate set above.
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadHex512KiB)->Unit(benchmark::kMillisecond);

}  // namespace
