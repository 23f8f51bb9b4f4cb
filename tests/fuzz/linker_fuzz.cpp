// Builds a small start directory from the input and links it. The input is
// cut at 0x01 bytes into the files below; its first byte picks the level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "image/image_entry.h"
#include "image/image_linker.h"
#include "platform/messages.h"

namespace {

const char* const kFiles[] = {
    "Calendars/C.cld", "Panels/P.pnl", "Sequences/S.squ", "Dialogs/A.dlg",
    "Dialogs/B.dlg",   "Panels/Q.pnl", "Sequences/T.squ",
};

// Kept for the whole run (never destroyed, so the exit handler can use it).
const std::filesystem::path& Root() {
  static const std::filesystem::path* root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorel-link-fuzz-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    for (const char* folder : {"Dialogs", "Sequences", "Panels", "Calendars"}) {
      std::filesystem::create_directory(std::filesystem::path(pattern) / folder);
    }
    return new std::filesystem::path(pattern);
  }();
  static const bool removedAtExit = std::atexit([] {
                                      std::error_code ignored;
                                      std::filesystem::remove_all(*root, ignored);
                                    }) == 0;
  (void)removedAtExit;
  return *root;
}

void WriteFiles(std::string_view input) {
  size_t start = 0;
  for (const char* name : kFiles) {
    const size_t end = std::min(input.find('\x01', start), input.size());
    const std::string_view part = start < input.size() ? input.substr(start, end - start) : "";
    std::ofstream(Root() / name, std::ios::binary | std::ios::trunc)
        .write(part.data(), static_cast<std::streamsize>(part.size()));
    start = end + 1;
  }
}

// The table must describe the image: offsets inside it, in order.
void CheckImage(std::span<const uint8_t> image) {
  if (image.size() > devicelink::ImageLinker::kDataAreaSize) __builtin_trap();
  if (image.empty()) return;
  const auto entries = devicelink::ReadImageTable(image);
  if (entries.empty() && (image.size() < 2 || image[0] != 0x00 || image[1] != 0xFF)) {
    __builtin_trap();
  }
  uint32_t previous = 0;
  for (const auto& entry : entries) {
    if (entry.offset < previous || entry.offset > image.size()) __builtin_trap();
    previous = entry.offset;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static platform::RecordingMessages messages;
  static platform::ScopedMessages scoped(messages);
  messages.Clear();
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  WriteFiles(input);

  devicelink::ImageLinker linker([] { return devicelink::LinkDate{2024, 2, 29}; });
  linker.SetRootFolder(Root());
  std::vector<uint8_t> area(devicelink::ImageLinker::kDataAreaSize);
  size_t length = 0;
  switch (data[0] % 4) {
    case 0:
      length = linker.LinkDialog("A.dlg", area, true);
      break;
    case 1:
      length = linker.LinkSequence("S.squ", area);
      break;
    case 2:
      length = linker.LinkPanel("P.pnl", area);
      break;
    default:
      length = linker.LinkCalendar("C.cld", area);
      break;
  }
  CheckImage(std::span<const uint8_t>(area.data(), length));
  return 0;
}
