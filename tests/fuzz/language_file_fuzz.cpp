// Reads arbitrary bytes as Idioma.def: the indexed tables answer every
// lookup exactly as a plain scan of the lines from the top does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/language_tables.h"
#include "settings/text_file.h"
#include "settings/text_rules.h"

// The plain scans of the settings tests are the yardstick; a fuzz target is
// one source, so it is compiled in here.
#include "../settings/scanning_language.cpp"

namespace {

// Lines looked at, so that one input cannot take long.
constexpr size_t kMaxProbedLines = 24;
constexpr int kMaxLanguage = 4;

// Texts to look up: each line as written, as its entry, in capitals and
// with a trailing blank, and a few that are nowhere.
std::vector<std::string> ProbesFor(const std::vector<std::string>& lines) {
  std::vector<std::string> probes = {"", "xxLanguages", "xxMissing", "Nowhere"};
  for (size_t i = 0; i < lines.size() && i < kMaxProbedLines; ++i) {
    const std::string& line = lines[i];
    const std::string entry = settings::TrimRight(line.substr(0, line.find(';')));
    for (const auto& text : {line, entry, settings::FoldCase(line), entry + " "}) {
      probes.push_back(text);
    }
  }
  return probes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  settings::LanguageTables indexed;
  indexed.LoadFromBytes(bytes);
  const auto lines = settings::SplitLines(bytes);
  settings_test::ScanningLanguage scanned(lines);
  const auto probes = ProbesFor(lines);
  const int languages = indexed.LanguageCount();
  for (int number = -1; number <= languages + 1 && number <= kMaxLanguage; ++number) {
    indexed.SetLanguage(number);
    scanned.SetLanguage(number);
    for (const auto& probe : probes) {
      if (indexed.Translate(probe) != scanned.Translate(probe)) __builtin_trap();
      if (indexed.Retranslate(probe) != scanned.Retranslate(probe)) __builtin_trap();
      if (indexed.EntryCount(probe) != scanned.EntryCount(probe)) __builtin_trap();
    }
  }
  return 0;
}
