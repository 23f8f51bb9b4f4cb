// Reads arbitrary bytes as Config.ini: every lookup answers without fault,
// the boot loader's settings are read whole, and a file saved and read
// again answers every name as before.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/messages.h"
#include "settings/settings.h"
#include "settings/text_file.h"
#include "transfer/boot_loader_settings.h"

#include "fuzz_folder.h"

namespace {

// A folder of this process for the file under test.
const std::filesystem::path& Folder() {
  static const fuzz::FuzzFolder folder("settings-fuzz");
  return folder.Path();
}

// The names the file's lines carry, and every name the program reads.
std::set<std::string> NamesOf(const std::string& bytes) {
  std::set<std::string> names;
  for (const auto& line : settings::SplitLines(bytes)) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) names.insert(line.substr(0, equals));
  }
  for (const auto& rule : settings::SettingRules()) names.insert(rule.name);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessages messages;
  static platform::ScopedMessages scoped(messages);
  messages.Clear();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream file(Folder() / "Config.ini", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  settings::Settings first("Config.ini", Folder());
  const auto loader = devicelink::ReadBootLoaderSettings(first);
  // A time-out the file lacks takes its delivered value; none is left endless.
  for (size_t n = 0; n < loader.timeouts.size(); ++n) {
    const std::string key = "Timeout_" + std::to_string(n);
    const int delivered = std::stoi(settings::FindSettingRule(key)->deliveredValue);
    if (!first.Has(key) && loader.timeouts[n] != delivered) __builtin_trap();
  }
  if (!first.Save()) __builtin_trap();
  settings::Settings second("Config.ini", Folder());
  for (const auto& name : NamesOf(bytes)) {
    if (first.GetText(name) != second.GetText(name)) __builtin_trap();
    if (first.Has(name) != second.Has(name)) __builtin_trap();
    if (first.GetList(name) != second.GetList(name)) __builtin_trap();
  }
  // A value set on a name the file has is read back after a save.
  for (const auto& name : NamesOf(bytes)) {
    if (second.SetInt(name, 1234) == 0 && second.GetInt(name) != 1234) __builtin_trap();
  }
  return 0;
}
