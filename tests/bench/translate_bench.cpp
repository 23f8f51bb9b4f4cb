/*
 * Measures the language tables built from the delivered Idioma.def: looking up each key, looking
 * up each translated text in reverse, and parsing the whole file. A static DeliveredTables loads
 * the file once. It also reads the raw file to collect every line starting with "xx" as a key, and
 * translates every key in every language. Both lookup benchmarks then cycle through those inputs,
 * one per iteration.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/language_tables.h"
#include "settings/text_file.h"

namespace {

struct DeliveredTables {
  settings::LanguageTables language;
  std::vector<std::string> keys;
  std::vector<std::string> shown;  // entries of every language

  DeliveredTables() {
    const auto path = std::filesystem::path(QUOREL_SOURCE_DIR) / "data" / "Idioma.def";
    language.Load(path.string());
    // The file is read a second time as raw bytes, because the keys are picked straight from its
    // lines.
    const auto bytes = settings::ReadWholeFile(path, settings::kMaxSettingsFileBytes);
    for (const auto& line : settings::SplitLines(bytes.value_or(""))) {
      if (line.rfind("xx", 0) == 0) keys.push_back(line);
    }
    // Languages are numbered from 1, so shown holds LanguageCount × keys.size() texts; language 1
    // is chosen again afterwards.
    for (int number = 1; number <= language.LanguageCount(); ++number) {
      language.SetLanguage(number);
      for (const auto& key : keys) shown.push_back(language.Translate(key));
    }
    language.SetLanguage(1);
  }
};

const DeliveredTables& Tables() {
  // A function-local static is built on the first call only, before either lookup loop starts
  // timing.
  static const DeliveredTables tables;
  return tables;
}

// Looks up the inputs in turn, one per iteration.
template <typename Lookup>
void RunLookups(benchmark::State& state, const std::vector<std::string>& inputs, Lookup lookup) {
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(inputs[next]));
    // The index wraps around to the first input; inputs must not be empty, or the modulo divides
    // by zero.
    next = (next + 1) % inputs.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Translate(benchmark::State& state) {
  const auto& tables = Tables();
  RunLookups(state, tables.keys,
             [&](const std::string& key) { return tables.language.Translate(key); });
}
BENCHMARK(BM_Translate);

void BM_Retranslate(benchmark::State& state) {
  const auto& tables = Tables();
  RunLookups(state, tables.shown,
             [&](const std::string& shown) { return tables.language.Retranslate(shown); });
}
BENCHMARK(BM_Retranslate);

void BM_LoadLanguageFile(benchmark::State& state) {
  const auto path = std::filesystem::path(QUOREL_SOURCE_DIR) / "data" / "Idioma.def";
  const auto bytes = settings::ReadWholeFile(path, settings::kMaxSettingsFileBytes);
  for (auto _ : state) {
    settings::LanguageTables language;
    // The bytes are read once outside the loop, so only the parsing into a fresh table is timed.
    language.LoadFromBytes(bytes.value_or(""));
    benchmark::DoNotOptimize(language.LanguageCount());
  }
}
BENCHMARK(BM_LoadLanguageFile);

}  // namespace
