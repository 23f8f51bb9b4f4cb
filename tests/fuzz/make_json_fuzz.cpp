// Reads arbitrary bytes as the JSON of `quorel-cli make`, for each kind of
// content: what the JSON reader takes and a writer writes, its reader takes
// back whole (no fault shown) and writes again to the same bytes; what a
// writer refuses leaves no file behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/content_formats.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "settings/language_tables.h"

// quorel-cli is a program, not a library: the sources of its JSON reader
// are compiled in here.
#include "../../src/cli/arguments.cpp"
#include "../../src/cli/content_json.cpp"
#include "../../src/cli/effect_names.cpp"
#include "../../src/cli/json_input.cpp"

#include "fuzz_folder.h"

namespace {

const std::filesystem::path& Folder() {
  static const fuzz::FuzzFolder folder("make-fuzz");
  return folder.Path();
}

std::string Bytes(const std::filesystem::path& file) {
  const platform::WholeFile whole = platform::ReadWholeFile(file, 16u << 20);
  if (!whole.ok()) __builtin_trap();
  return whole.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessages messages;
  static platform::ScopedMessages scoped(messages);
  static const content::TextVariables variables =
      content::TextVariables::FromLanguage(settings::LanguageTables());
  const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  for (const content::ContentFormat& format : content::kContentFormats) {
    content::ContentDocument document;
    try {
      document = cli::DocumentFromJson(json, format.kind);
    } catch (const std::exception&) {
      continue;  // refused with the member at fault
    }
    const auto file = Folder() / (std::string("made") + format.extension);
    const auto again = Folder() / (std::string("again") + format.extension);
    std::filesystem::remove(file);
    std::filesystem::remove(again);
    messages.Clear();
    if (!format.write(file, document, variables)) {
      if (std::filesystem::exists(file)) __builtin_trap();
      continue;
    }
    messages.Clear();
    const content::ContentDocument read = format.read(file, variables);
    if (!messages.Texts().empty()) __builtin_trap();  // the reader refused part of it
    if (!format.write(again, read, variables)) __builtin_trap();
    if (Bytes(file) != Bytes(again)) __builtin_trap();
  }
  return 0;
}
