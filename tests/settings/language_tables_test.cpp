#include "settings/language_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "scanning_language.h"
#include "settings/text_file.h"
#include "settings/text_rules.h"
#include "support/temp_dir.h"

namespace {

using settings::LanguageTables;

// Two languages; keys that exercise case, comments, blank lines, a trailing
// blank, a short block and a last block closed by a further key line.
const char kTwoLanguages[] =
    "; remark before the first key\r\n"
    "xxLanguages\r\n"
    "English\r\n"
    "Espa\xF1ol\r\n"
    "XXDIALOGS\r\n"
    "Dialogs\r\n"
    "\r\n"
    "; a remark between the entries\r\n"
    "Di\xE1logos\r\n"
    "xxSpaced \r\n"
    "Spaced\r\n"
    "Espaciado\r\n"
    "xxCommented\r\n"
    "Word ; with a remark\r\n"
    "  Palabra\t\r\n"
    "xxShort\r\n"
    "Only one\r\n"
    "xxLast\r\n"
    "Last\r\n"
    "\xDAltimo\r\n"
    "xxClosing\r\n";

struct TranslateCase {
  std::string key;
  int language;
  std::string expected;
};

TEST(Language, TranslatesByTheBlockRules) {
  LanguageTables language;
  language.LoadFromBytes(kTwoLanguages);
  const TranslateCase cases[] = {
      {"xxDialogs", 1, "Dialogs"},      // key line written in capitals
      {"xxDialogs", 2, "Di\xE1logos"},  // blank and remark lines do not count
      {"xxdialogs", 2, "Di\xE1logos"},  // the key itself in any case
      {"xxSpaced", 1, "xxSpaced"},      // key line with a trailing blank is not found
      {"xxCommented", 1, "Word"},       // remark and trailing blank cut
      {"xxCommented", 2, "  Palabra"},  // leading blanks stay
      {"xxShort", 1, "xxShort"},        // fewer entries than languages
      {"xxLast", 2, "\xDAltimo"},       // closed by a further key line
      {"xxClosing", 1, "xxClosing"},    // runs to the end of the file
      {"xxMissing", 1, "xxMissing"},    // not in the file
      {"xxDialogs", 0, "xxDialogs"},    // language 0 shows keys
      {"xxDialogs", 3, "xxDialogs"},    // a language beyond the file's languages
      {"xxDialogs", -1, "xxDialogs"},   //
      {"English", 1, "English"},        // an entry is not a key
      {"", 1, ""},                      //
  };
  for (const auto& c : cases) {
    language.SetLanguage(c.language);
    EXPECT_EQ(language.Translate(c.key), c.expected) << c.key << " in " << c.language;
  }
}

TEST(Language, CountsEntries) {
  LanguageTables language;
  language.LoadFromBytes(kTwoLanguages);
  const std::pair<std::string, int> cases[] = {
      {"xxLanguages", 2}, {"xxDialogs", 2}, {"xxShort", 1},   {"xxClosing", -1},
      {"xxMissing", 0},   {"xxSpaced", 0},  {"xxSpaced ", 2}, {"Dialogs", 0},
  };
  for (const auto& [key, count] : cases) EXPECT_EQ(language.EntryCount(key), count) << key;
  EXPECT_EQ(language.LanguageCount(), 2);
  EXPECT_EQ(language.LanguageName(2), "Espa\xF1ol");
  EXPECT_EQ(language.LanguageName(3), "");
}

TEST(Language, AKeyWithFewerEntriesThanLanguagesShowsItsKeyInEveryLanguage) {
  LanguageTables language;
  language.LoadFromBytes(
      "xxLanguages\nOne\nTwo\nThree\nxxPair\nFirst\nSecond\nxxFull\nA\nB\nC\nxxEnd\n");
  for (int number = 1; number <= 3; ++number) {
    language.SetLanguage(number);
    EXPECT_EQ(language.Translate("xxPair"), "xxPair");
    EXPECT_EQ(language.Translate("xxFull"), std::string(1, static_cast<char>('A' + number - 1)));
  }
}

struct RetranslateCase {
  std::string shown;
  int language;
  std::string expected;
};

TEST(Language, RetranslatesShownWordsIntoTheCurrentLanguage) {
  LanguageTables language;
  language.LoadFromBytes(kTwoLanguages);
  const RetranslateCase cases[] = {
      {"xxDialogs", 2, "Di\xE1logos"},    // the key itself
      {"Dialogs", 2, "Di\xE1logos"},      // another language's entry
      {"DI\xC1LOGOS", 1, "Dialogs"},      // without regard to case, accents included
      {"Di\xE1logos", 2, "Di\xE1logos"},  // the current language's own entry
      {"Word", 2, "  Palabra"},           // an entry written with a remark
      {"Unknown words", 2, "Unknown words"},
      {"", 2, ""},
      {"Dialogs", 0, "XXDIALOGS"},  // language 0 shows the key as written
      {"; remark before the first key", 1, "; remark before the first key"},
  };
  for (const auto& c : cases) {
    language.SetLanguage(c.language);
    EXPECT_EQ(language.Retranslate(c.shown), c.expected) << c.shown << " in " << c.language;
  }
}

TEST(Language, SameWordsUnderTwoKeysFollowTheFirstKey) {
  LanguageTables language;
  language.LoadFromBytes("xxLanguages\nEn\nEs\nxxOne\nSame\nUno\nxxTwo\nSame\nDos\nxxEnd\n");
  language.SetLanguage(2);
  EXPECT_EQ(language.Retranslate("Same"), "Uno");
  EXPECT_EQ(language.Translate("xxTwo"), "Dos");
}

// Without its file the table speaks the built-in English, and says once
// which file it looked for where.
TEST(Language, UnreadableFilesLeaveBuiltInEnglish) {
  testing_support::TempDir dir;
  const auto tooLarge = dir / "Large.def";
  testing_support::WriteFile(tooLarge, "xxLanguages\nEnglish\nxxExit\nQuit\nxxEnd\n");
  std::filesystem::resize_file(tooLarge, settings::kMaxSettingsFileBytes + 1);
  // Only a file that is not there is "not found"; any other reason is said.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {dir / "Missing.def", "Idiom file not found: "},
      {dir.Path(), "Idiom file cannot be used: "},
      {tooLarge, "Idiom file cannot be used: "},
  };
  const std::string why[] = {"", " is not a regular file",
                             " is 4194305 bytes, more than the 4194304 this file may have"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [path, what] = cases[i];
    SCOPED_TRACE(path.string());
    platform::RecordingMessages messages;
    platform::ScopedMessages scoped(messages);
    LanguageTables language;
    language.LoadFromBytes("xxLanguages\nEnglish\nxxExit\nQuit\nxxEnd\n");
    language.SetLanguage(2);
    EXPECT_FALSE(language.Load(path.string()));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], what + path.filename().string() + " in " +
                                       std::filesystem::absolute(path).parent_path().string() +
                                       why[i] + ". English is shown.");
    EXPECT_EQ(language.Translate("xxExit"), "Exit");
    EXPECT_EQ(language.Translate("xxApplication Name"), "Quorel");
    EXPECT_EQ(language.Translate("xxNoSuchKey"), "xxNoSuchKey");
    EXPECT_EQ(language.LanguageCount(), 1);
    EXPECT_EQ(language.LanguageName(1), "English");
  }
}

// After Load, what the file cannot translate comes out in built-in English;
// tables given as bytes keep showing keys unless asked otherwise.
TEST(Language, KeysTheFileCannotTranslateFallBackToBuiltInEnglish) {
  const std::string file =
      "xxLanguages\nEnglish\nEspa\xF1ol\nxxYes\nYes\nS\xED\nxxExit\nOnly one\nxxEnd\n";
  struct Case {
    std::string key;
    int language;
    std::string english;  // with built-in English
    std::string plain;    // without
  };
  const Case cases[] = {
      {"xxYes", 2, "S\xED", "S\xED"},   // the file's own words win
      {"xxNo", 2, "No", "xxNo"},        // not in the file
      {"XXNO", 1, "No", "XXNO"},        // any letter case
      {"xxExit", 2, "Exit", "xxExit"},  // a block short of entries
      {"xxYes", 0, "Yes", "xxYes"},     // before a language is chosen
      {"xxYes", 7, "Yes", "xxYes"},     // a language beyond the file's
      {"xxApplication Name", -1, "Quorel", "xxApplication Name"},
      {"xxUnknown", 1, "xxUnknown", "xxUnknown"},  // no built-in words either
  };
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "Idioma.def", file);
  LanguageTables english;
  ASSERT_TRUE(english.Load((dir / "Idioma.def").string()));
  LanguageTables plain;
  plain.LoadFromBytes(file);
  for (const auto& c : cases) {
    english.SetLanguage(c.language);
    plain.SetLanguage(c.language);
    EXPECT_EQ(english.Translate(c.key), c.english) << c.key << " in " << c.language;
    EXPECT_EQ(plain.Translate(c.key), c.plain) << c.key << " in " << c.language;
  }
  // Shown built-in words and keys the file lacks come back in the language.
  english.SetLanguage(2);
  EXPECT_EQ(english.Retranslate("Yes"), "S\xED");
  EXPECT_EQ(english.Retranslate("xxNo"), "No");
  EXPECT_EQ(english.Retranslate("Do you really want to exit?"), "Do you really want to exit?");
  EXPECT_EQ(english.Retranslate("Nowhere at all"), "Nowhere at all");
}

TEST(Language, BuiltInEnglishIsSortedAndFoundInAnyCase) {
  const auto table = settings::BuiltInEnglish();
  ASSERT_GT(table.size(), 200u);
  for (size_t i = 1; i < table.size(); ++i) {
    EXPECT_LT(settings::FoldCase(table[i - 1].key), settings::FoldCase(table[i].key))
        << table[i].key;
  }
  for (const auto& row : table) {
    EXPECT_EQ(settings::BuiltInEnglishText(row.key), row.text);
    EXPECT_EQ(settings::BuiltInEnglishText(settings::FoldCase(row.key)), row.text);
  }
  EXPECT_FALSE(settings::BuiltInEnglishText("xxNotAKey"));
  EXPECT_FALSE(settings::BuiltInEnglishText(""));
}

TEST(Language, ReadsEveryKindOfLineEnd) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    const std::string e = eol;
    LanguageTables language;
    language.LoadFromBytes("xxLanguages" + e + "En" + e + "xxYes" + e + "Yes" + e + "xxEnd");
    language.SetLanguage(1);
    EXPECT_EQ(language.Translate("xxYes"), "Yes");
  }
}

// Tables whose lookups must come out exactly as the plain scans.
const char* const kTrickyTables[] = {
    kTwoLanguages,
    "",
    "xxLanguages\nOne\n",
    "English\nxxYes\nYes\n",
    "xxLanguages\nA\nB\nxxDup\n1\n2\nXXDUP\n3\n4\nxxDup ; same key\n5\n6\nxxEnd",
    "xxLanguages\nA\nB\nxxBlankKeyFirst\n\nx1\nx2\n\nxxOpen\n",
    "xxLanguages\nA\nB\nxxLead\n xxNotAKey\nvalue\nxxUpper\nXXL size\nbig\nxxEnd\n",
    "xxLanguages\nA\r\nB\rxxMixed\r\n;\r\n  \r\nm1 ; r\r\nm2\t\r\nxx\r\n",
    "xxLanguages\n\xC9\n\xE9\nxxAccent\n\xC9T\xC9\n\xE9t\xE9\nxxEnd\n",
};

std::vector<std::string> ProbesFor(const std::vector<std::string>& lines) {
  std::vector<std::string> probes = {"", "xxLanguages", "xxMissing", "Nowhere"};
  for (const auto& line : lines) {
    const std::string entry = settings::TrimRight(line.substr(0, line.find(';')));
    for (const auto& text : {line, entry, settings::FoldCase(line), entry + " "}) {
      probes.push_back(text);
    }
  }
  return probes;
}

TEST(Language, IndexedLookupsEqualThePlainScans) {
  for (const char* table : kTrickyTables) {
    LanguageTables indexed;
    indexed.LoadFromBytes(table);
    const auto lines = settings::SplitLines(table);
    settings_test::ScanningLanguage scanned(lines);
    for (int number = -1; number <= 4; ++number) {
      indexed.SetLanguage(number);
      scanned.SetLanguage(number);
      for (const auto& probe : ProbesFor(lines)) {
        EXPECT_EQ(indexed.Translate(probe), scanned.Translate(probe)) << probe;
        EXPECT_EQ(indexed.Retranslate(probe), scanned.Retranslate(probe)) << probe;
        EXPECT_EQ(indexed.EntryCount(probe), scanned.EntryCount(probe)) << probe;
      }
    }
  }
}

}  // namespace
