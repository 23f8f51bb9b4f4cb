/*
 * Checks the shipped data files against the code that reads them. Idioma.def is loaded from bytes
 * alone, with no built-in English behind it. It must translate every vocabulary key in every
 * language and match the built-in English key for key. Its help file names, variable names and
 * formats must be well formed, shown words must retranslate, its lookups must agree with the
 * ScanningLanguage reference scan, and it must stay Windows-1252 with CRLF line ends. Config.ini,
 * read through settings::Settings, must hold every key in range, match SettingRules, name usable
 * baud rates and translatable LED colours, and save back unchanged.
 */
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "scanning_language.h"
#include "settings/language_tables.h"
#include "settings/settings.h"
#include "settings/text_file.h"
#include "settings/text_rules.h"
#include "support/temp_dir.h"
#include "vocabulary.h"

namespace {

using settings_test::kVocabulary;

// Built from the QUOREL_SOURCE_DIR definition, so every test reads the files in the source tree's
// data directory.
const std::filesystem::path kData = std::filesystem::path(QUOREL_SOURCE_DIR) / "data";

// The delivered file alone, without the built-in English behind it, so that
// a key the file lacks shows as a key.
settings::LanguageTables DeliveredLanguage() {
  settings::LanguageTables language;
  language.LoadFromBytes(testing_support::ReadFile(kData / "Idioma.def"));
  // EXPECT rather than ASSERT: a file with fewer than two languages fails here but its table is
  // still returned to the calling test.
  EXPECT_GE(language.LanguageCount(), 2);
  return language;
}

// The built-in English is the English column of the delivered file, key for
// key (tools/english-texts/generate.py writes it from there).
TEST(DeliveredLanguageFile, BuiltInEnglishIsItsEnglishColumn) {
  auto language = DeliveredLanguage();
  // Column 1 is read as the English column.
  language.SetLanguage(1);
  size_t translatable = 0;
  std::set<std::string> seen;
  for (const auto& line : settings::SplitLines(testing_support::ReadFile(kData / "Idioma.def"))) {
    // Only lines starting with lower-case xx count as keys, and the FoldCase set skips a key
    // already met in any letter case, so each key is checked and counted once.
    if (line.rfind("xx", 0) != 0 || !seen.insert(settings::FoldCase(line)).second) continue;
    const std::string english = language.Translate(line);
    // An unchanged result means the file gives this key no English entry, for instance a block
    // with fewer entries than languages, so the built-in table must lack it too.
    if (english == line) {
      EXPECT_FALSE(settings::BuiltInEnglishText(line)) << line;  // e.g. the closing key
      continue;
    }
    ++translatable;
    EXPECT_EQ(settings::BuiltInEnglishText(line).value_or("(none)"), english)
        << line << " (run tools/english-texts/generate.py after changing data/Idioma.def)";
  }
  // Together with the per-key checks above, equal counts leave the built-in table no key that the
  // file does not translate.
  EXPECT_EQ(settings::BuiltInEnglish().size(), translatable);
  for (const auto& key : kVocabulary) EXPECT_TRUE(settings::BuiltInEnglishText(key)) << key;
}

TEST(DeliveredLanguageFile, EveryKeyTranslatesInEveryLanguage) {
  auto language = DeliveredLanguage();
  ASSERT_GE(language.LanguageCount(), 2);
  for (int number = 1; number <= language.LanguageCount(); ++number) {
    language.SetLanguage(number);
    // Translate hands a key back unchanged when it finds no entry, so inequality proves the key
    // has a real entry in this language.
    for (const auto& key : kVocabulary) {
      EXPECT_NE(language.Translate(key), key) << key << " in language " << number;
    }
  }
}

TEST(DeliveredLanguageFile, LanguageNamesGiveHelpFileNames) {
  const auto language = DeliveredLanguage();
  std::set<std::string> helpFiles;
  for (int number = 1; number <= language.LanguageCount(); ++number) {
    std::string name = language.LanguageName(number);
    ASSERT_FALSE(name.empty());
    // Plain letters keep the upper-cased file name the same on every system.
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c));
    })) << name;
    // Upper-casing forms the help name: English becomes ENGLISHHELP.HLP.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    helpFiles.insert(name + "HELP.HLP");
  }
  // A smaller set means two language names collide once upper-cased.
  EXPECT_EQ(helpFiles.size(), static_cast<size_t>(language.LanguageCount()));
  EXPECT_EQ(helpFiles.count("ENGLISHHELP.HLP"), 1u);  // the fallback help file
}

TEST(DeliveredLanguageFile, VariableNamesAreBracketedAndDistinct) {
  auto language = DeliveredLanguage();
  for (int number = 1; number <= language.LanguageCount(); ++number) {
    language.SetLanguage(number);
    std::set<std::string> names;
    for (const auto& key : settings_test::kVariableKeys) {
      const std::string name = language.Translate(key);
      // At least three bytes leave room for one character between the brackets.
      ASSERT_GE(name.size(), 3u) << key;
      EXPECT_EQ(name.front(), '[') << key;
      EXPECT_EQ(name.back(), ']') << key;
      // The first bracket after position 0 must be the closing one, so no bracket sits inside: for
      // [Name], size 6, the search from 1 finds 5.
      EXPECT_EQ(name.find_first_of("[]", 1), name.size() - 1) << key;
      EXPECT_NE(name, "[Blanc]");
      names.insert(name);
    }
    // Duplicates would shrink the set, so within one language every variable key must get its own
    // name.
    EXPECT_EQ(names.size(), settings_test::kVariableKeys.size()) << "language " << number;
  }
}

TEST(DeliveredLanguageFile, FormatsTakeExactlyOneName) {
  auto language = DeliveredLanguage();
  for (int number = 1; number <= language.LanguageCount(); ++number) {
    language.SetLanguage(number);
    for (const auto& key : settings_test::kFormatKeys) {
      const std::string format = language.Translate(key);
      // Exactly one percent sign, and it must begin %s, so each format takes one string and no
      // other conversion.
      EXPECT_EQ(std::count(format.begin(), format.end(), '%'), 1) << format;
      EXPECT_NE(format.find("%s"), std::string::npos) << format;
    }
  }
}

// A caption translated in one language must come out in any other language
// when translated again from the words it shows.
TEST(DeliveredLanguageFile, ShownWordsRetranslateIntoEveryLanguage) {
  auto language = DeliveredLanguage();
  const int count = language.LanguageCount();
  for (const auto& key : kVocabulary) {
    for (int shownIn = 1; shownIn <= count; ++shownIn) {
      language.SetLanguage(shownIn);
      const std::string shown = language.Translate(key);
      for (int target = 1; target <= count; ++target) {
        language.SetLanguage(target);
        // Every source language is paired with every target language, the same language included.
        EXPECT_EQ(language.Retranslate(shown), language.Translate(key))
            << key << ": " << shown << " into language " << target;
      }
    }
  }
}

TEST(DeliveredLanguageFile, IndexedLookupsEqualThePlainScans) {
  auto language = DeliveredLanguage();
  const auto lines = settings::SplitLines(testing_support::ReadFile(kData / "Idioma.def"));
  settings_test::ScanningLanguage scanned(lines);
  // Numbers run from 0 to one past the last language, so the cases that show the key must agree
  // too.
  for (int number = 0; number <= language.LanguageCount() + 1; ++number) {
    language.SetLanguage(number);
    scanned.SetLanguage(number);
    // Every line of the file serves as a probe: keys, entries and remarks alike.
    for (const auto& line : lines) {
      EXPECT_EQ(language.Translate(line), scanned.Translate(line)) << line;
      EXPECT_EQ(language.Retranslate(line), scanned.Retranslate(line)) << line;
      EXPECT_EQ(language.EntryCount(line), scanned.EntryCount(line)) << line;
    }
  }
}

TEST(DeliveredLanguageFile, IsWindows1252WithCrLfLines) {
  const std::string bytes = testing_support::ReadFile(kData / "Idioma.def");
  ASSERT_GE(bytes.size(), 2u);
  // The last two bytes must be CR LF, so the final line is terminated as well.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    const bool lineFeed = bytes[i] == '\n';
    const bool carriageReturn = bytes[i] == '\r';
    // Each LF must follow a CR and each CR must precede an LF, so no line ends with a bare CR or a
    // bare LF.
    EXPECT_TRUE(!lineFeed || (i > 0 && bytes[i - 1] == '\r')) << "at " << i;
    EXPECT_TRUE(!carriageReturn || (i + 1 < bytes.size() && bytes[i + 1] == '\n')) << i;
  }
  auto language = DeliveredLanguage();
  language.SetLanguage(2);
  // A UTF-8 file would encode the accented i in two bytes and fail this comparison.
  EXPECT_EQ(language.Translate("xxYes"), "S\xED");  // one byte for the accented i
}

settings::Settings DeliveredConfiguration() {
  settings::Settings configuration;
  // A failed load counts as a test failure, yet the configuration is still returned to the caller.
  EXPECT_TRUE(configuration.Load("Config.ini", kData));
  return configuration;
}

TEST(DeliveredConfigurationFile, HoldsEveryKeyWithUsableValues) {
  // Messages raised while the files load and the values are read are recorded instead of shown,
  // and must be empty further down.
  platform::RecordingMessages messages;
  platform::ScopedMessages scoped(messages);
  const auto configuration = DeliveredConfiguration();
  const auto language = DeliveredLanguage();
  struct Range {
    const char* key;
    int low;
    int high;
  };
  // Bounds are inclusive; Idiom is capped by the language count and the two display selections by
  // the length of their lists, so each selection is a 1-based position that exists.
  const Range ranges[] = {
      {"Idiom", 1, language.LanguageCount()},
      {"ModelSelected", 1, 3},
      {"ExternalLedSelected", 1, 4},
      {"InternalLedSelected", 1, 4},
      {"PuertoSerie", 0, 255},
      {"Bauds", 1200, 115200},
      {"LongDato", 7, 8},
      {"StopBits", 0, 2},
      {"Paridad", 0, 4},
      {"Tout_TX_PerChar", 0, 65535},
      {"Tout_TX_Total", 0, 65535},
      {"Tout_RX_InterChar", 0, 65535},
      {"Tout_RX_PerChar", 0, 65535},
      {"Tout_RX_Total", 1, 65535},
      {"Timeout_0", 1, 65535},
      {"Timeout_1", 1, 65535},
      {"Timeout_2", 1, 65535},
      {"Timeout_3", 1, 65535},
      {"Timeout_4", 1, 65535},
      {"ModelForDisplaySelected", 1,
       static_cast<int>(configuration.GetList("ModelForDisplay").size())},
      {"IdiomForDisplaySelected", 1,
       static_cast<int>(configuration.GetList("IdiomForDisplay").size())},
  };
  for (const auto& range : ranges) {
    // ASSERT stops the test at the first missing key, before its value is read.
    ASSERT_TRUE(configuration.Has(range.key)) << range.key;
    const int value = configuration.GetInt(range.key);
    EXPECT_GE(value, range.low) << range.key;
    EXPECT_LE(value, range.high) << range.key;
  }
  // Nothing may have been reported while the files loaded and the values above were read.
  EXPECT_TRUE(messages.Texts().empty());
  for (const char* key : {"Password", "Version"}) {
    EXPECT_TRUE(configuration.Has(key)) << key;
    EXPECT_FALSE(configuration.GetText(key).empty()) << key;
  }
  // Three models and four LEDs match the upper bounds of ModelSelected and of the two LED
  // selections above.
  EXPECT_EQ(configuration.GetList("Model").size(), 3u);
  EXPECT_EQ(configuration.GetList("Led").size(), 4u);
  EXPECT_GE(configuration.GetList("ModelForDisplay").size(), 1u);
  EXPECT_GE(configuration.GetList("IdiomForDisplay").size(), 1u);
}

// The delivered values the settings answer without a file are the
// delivered file's, key for key and in its order, and lie in their ranges.
TEST(DeliveredConfigurationFile, IsWhatTheSettingRulesDeliver) {
  std::vector<std::pair<std::string, std::string>> delivered;
  // Lines without '=' are skipped; the name keeps the bytes before the first '=' and the value is
  // right-trimmed.
  for (const auto& line : settings::SplitLines(testing_support::ReadFile(kData / "Config.ini"))) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) {
      delivered.emplace_back(line.substr(0, equals), settings::TrimRight(line.substr(equals + 1)));
    }
  }
  const auto rules = settings::SettingRules();
  // Equal counts plus the pairwise check below mean the rules list the file's keys in the file's
  // order.
  ASSERT_EQ(rules.size(), delivered.size());
  const auto configuration = DeliveredConfiguration();
  const auto language = DeliveredLanguage();
  for (size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(rules[i].name, delivered[i].first);
    EXPECT_EQ(rules[i].deliveredValue, delivered[i].second) << rules[i].name;
    // Text settings have no numeric range to check.
    if (rules[i].range == settings::SettingRule::Range::kText) continue;
    // stoi throws on a non-numeric value, which fails the test.
    const int value = std::stoi(delivered[i].second);
    // nullopt means the rule accepts the delivered value; the language count is passed for the
    // bound that depends on it.
    EXPECT_EQ(configuration.CheckValue(rules[i].name, value, language.LanguageCount()),
              std::nullopt)
        << rules[i].name;
  }
}

// Every baud rate a setting may take is a speed of the machine's serial
// lines (glibc's cfsetspeed takes rates in bits per second).
TEST(DeliveredConfigurationFile, BaudRatesAreSerialLineSpeeds) {
  const settings::SettingRule* bauds = settings::FindSettingRule("Bauds");
  ASSERT_NE(bauds, nullptr);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(bauds->values.empty());
  for (const int rate : bauds->values) {
    termios line{};
    // cfsetspeed returns 0 when it accepts the rate.
    EXPECT_EQ(::cfsetspeed(&line, static_cast<speed_t>(rate)), 0) << rate;
  }
  termios line{};
  // A rate outside the serial speeds must be refused, which shows that the loop above can fail.
  EXPECT_NE(::cfsetspeed(&line, 12345), 0);
}

TEST(DeliveredConfigurationFile, ColourNamesTranslateInEveryLanguage) {
  const auto configuration = DeliveredConfiguration();
  auto language = DeliveredLanguage();
  for (int number = 1; number <= language.LanguageCount(); ++number) {
    language.SetLanguage(number);
    std::set<std::string> names;
    for (const auto& led : configuration.GetList("Led")) {
      names.insert(language.Translate(led));
      // A colour name that comes back as it stands has no entry in this language.
      EXPECT_NE(language.Translate(led), led) << led;
    }
    // Four distinct translations keep the four LEDs apart in every language.
    EXPECT_EQ(names.size(), 4u);
  }
}

TEST(DeliveredConfigurationFile, SavesBackByteForByte) {
  testing_support::TempDir dir;
  const std::string delivered = testing_support::ReadFile(kData / "Config.ini");
  testing_support::WriteFile(dir / "Config.ini", delivered);
  // The Settings object is built on the copy in the temporary directory, so Save writes there and
  // the delivered file is left as it is.
  settings::Settings configuration("Config.ini", dir.Path());
  ASSERT_TRUE(configuration.Save());
  // Byte equality means loading and then saving keeps the delivered file's order, spacing and line
  // ends.
  EXPECT_EQ(testing_support::ReadFile(dir / "Config.ini"), delivered);
}

}  // namespace
