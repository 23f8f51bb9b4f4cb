/*
 * Tests the INI-style configuration reader and writer through its public calls: each case writes
 * bytes into a fresh temporary folder, loads them, then checks text, integer and numbered-list
 * lookups, range checks, and the bytes Save leaves on disk. The cases expect names to match
 * without regard to case but with blanks kept, absent names to answer -1, SetInt to change only an
 * existing line, and Save to write every line back with CR LF ends. Messages are caught by a
 * RecordingMessages installed through ScopedMessages for each case. The line splitter of text_file
 * is checked last.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "settings/text_file.h"
#include "support/temp_dir.h"

namespace {

using settings::Settings;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Mostly CR LF lines with awkward cases: names that differ only in case or by a trailing blank,
// values holding "=" or blanks, integers with a sign, trailing letters or too many digits, and two
// numbered lists, one with a gap (no Led3) and one with a "-1" entry (Size2).
const char kSettings[] =
    "; remark line without an equals sign\r\n"
    "IDIOM=2\r\n"
    "Idiom =7\r\n"
    "Model1=First \t\r\n"
    "model1=Second\r\n"
    "Password=\r\n"
    "Secret= pa ss  \r\n"
    "Formula=a=b\r\n"
    "Count=-12\r\n"
    "Plus=+3\r\n"
    "Bad=12x\r\n"
    "Huge=99999999999\r\n"
    "Empty=\r\n"
    "Led1=Green\r\n"
    "Led2=Red\r\n"
    "Led4=Blue\r\n"
    "Size1=S\r\n"
    "Size2=-1\r\n"
    "Size3=L\r\n";

// A configuration read from `bytes` in a fresh folder, which the test keeps.
struct Loaded {
  // Members are built in declaration order, so the folder exists before configuration and is
  // destroyed after it.
  TempDir dir;
  Settings configuration;
  explicit Loaded(const std::string& bytes) {
    WriteFile(dir / "Config.ini", bytes);
    // The folder is given apart from the name; the tests later read dir / "Config.ini" to see what
    // Save wrote.
    configuration.Load("Config.ini", dir.Path());
  }
};

TEST(Configuration, ReadsTextValues) {
  Loaded loaded(kSettings);
  // Traced: "Idiom" meets "IDIOM=2" before "Idiom =7"; "Model1" meets "Model1=First \t" before
  // "model1=Second", and the tab is dropped with the trailing blank. An absent name answers the
  // text "-1", so it stays apart from Password's empty value.
  const std::pair<std::string, std::string> cases[] = {
      {"Idiom", "2"},         // name matched without regard to case
      {"Idiom ", "7"},        // names are taken exactly, blanks included
      {"Model1", "First"},    // first match wins; trailing blanks go
      {"Password", ""},       // an empty value
      {"Secret", " pa ss"},   // leading blanks of the value stay
      {"Formula", "a=b"},     // the value starts after the first "="
      {"Missing", "-1"},      // absent
      {"remark line", "-1"},  // lines without "=" are never matched
  };
  for (const auto& [name, value] : cases) {
    EXPECT_EQ(loaded.configuration.GetText(name), value) << name;
  }
}

TEST(Configuration, ReadsIntegerValues) {
  Loaded loaded(kSettings);
  struct Case {
    std::string name;
    int value;
    bool complains;
  };
  // A refused value answers 0 with one message: "12x", "99999999999" (too big for an int), "" and
  // "+3" with its plus sign. "Model1" holds words. "Missing" answers -1 and says nothing, and
  // "idiom" finds "IDIOM=2".
  const Case cases[] = {
      {"idiom", 2, false}, {"Count", -12, false}, {"Missing", -1, false}, {"Bad", 0, true},
      {"Huge", 0, true},   {"Empty", 0, true},    {"Plus", 0, true},      {"Model1", 0, true},
  };
  for (const auto& c : cases) {
    // Made inside the loop, so each case starts with an empty recorder and expected holds only
    // that case's message.
    platform::RecordingMessages messages;
    platform::ScopedMessages scoped(messages);
    EXPECT_EQ(loaded.configuration.GetInt(c.name), c.value) << c.name;
    const std::vector<std::string> expected =
        c.complains ? std::vector<std::string>{"This parameter cannot be converted to integer"}
                    : std::vector<std::string>{};
    EXPECT_EQ(messages.Texts(), expected) << c.name;
  }
}

TEST(Configuration, ListsStopAtAGapOrAMinusOne) {
  Loaded loaded(kSettings);
  // Led1 and Led2 are read, the missing Led3 ends the list, and Led4 "Blue" is never reached.
  EXPECT_EQ(loaded.configuration.GetList("Led"), (std::vector<std::string>{"Green", "Red"}));
  // Size2=-1 ends the list, so Size3 "L" is dropped even though it follows.
  EXPECT_EQ(loaded.configuration.GetList("Size"), std::vector<std::string>{"S"});
  EXPECT_TRUE(loaded.configuration.GetList("Nothing").empty());
}

TEST(Configuration, SetIntReplacesTheFirstMatchAndSaveWritesCrLfLines) {
  struct Case {
    std::string input;
    std::string name;
    int value;
    int result;
    std::string saved;
  };
  // Traced: "idiom=1" is the first match for "Idiom", so it changes and "Idiom=5" stays. Lone LF,
  // lone CR and a missing final end all come back as CR LF. The trailing blanks of an untouched
  // "A=1  " stay, and "B=x=y" is replaced whole. A missing name gives -1 and an unchanged file,
  // empty line included. "007" is written back as "7".
  const Case cases[] = {
      {"; top\r\nidiom=1\r\nIdiom=5\r\n", "Idiom", 3, 0, "; top\r\nidiom=3\r\nIdiom=5\r\n"},
      {"A=1  \nB=x=y\rC=2", "b", -40, 0, "A=1  \r\nB=-40\r\nC=2\r\n"},
      {"A=1\r\n\r\nB=2\r\n", "Missing", 9, -1, "A=1\r\n\r\nB=2\r\n"},
      {"A=007\r\n", "A", 7, 0, "A=7\r\n"},
  };
  for (const auto& c : cases) {
    Loaded loaded(c.input);
    EXPECT_EQ(loaded.configuration.SetInt(c.name, c.value), c.result) << c.input;
    // The value is read back only when SetInt accepted it.
    if (c.result == 0) {
      EXPECT_EQ(loaded.configuration.GetInt(c.name), c.value);
    }
    // Save also runs after a refusal, to show that the unchanged lines are still written byte for
    // byte.
    ASSERT_TRUE(loaded.configuration.Save());
    EXPECT_EQ(ReadFile(loaded.dir / "Config.ini"), c.saved) << c.input;
  }
}

// Without a readable file the delivered values answer, so the program still
// starts in a language and on a port; nothing is ever written.
TEST(Configuration, UnreadableFileAnswersTheDeliveredValuesAndIsNeverOverwritten) {
  // Three unusable files follow: one absent, one a single byte past kMaxSettingsFileBytes
  // (resize_file pads it), and a folder that has the file's name.
  TempDir dir;
  WriteFile(dir / "Large.ini", "Idiom=1\r\n");
  std::filesystem::resize_file(dir / "Large.ini", settings::kMaxSettingsFileBytes + 1);
  std::filesystem::create_directory(dir / "Folder.ini");
  // Only a file that is not there is "not found"; any other reason is said.
  const std::pair<const char*, std::string> cases[] = {
      {"Missing.ini", "Configuration file not found: Missing.ini in " + dir.Path().string()},
      {"Large.ini", "Configuration file cannot be used: Large.ini in " + dir.Path().string() +
                        " is 4194305 bytes, more than the 4194304 this file may have"},
      {"Folder.ini", "Configuration file cannot be used: Folder.ini in " + dir.Path().string() +
                         " is not a regular file"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    platform::RecordingMessages messages;
    platform::ScopedMessages scoped(messages);
    // Every answer below comes from the delivered values, not the file. A name that has no
    // delivered value still gives -1.
    Settings configuration(name, dir.Path());
    EXPECT_EQ(configuration.GetInt("Idiom"), 1);
    EXPECT_EQ(configuration.GetInt("bauds"), 38400);
    EXPECT_EQ(configuration.GetText("Led1"), "xxGreen");
    EXPECT_EQ(configuration.GetList("ModelForDisplay").size(), 3u);
    EXPECT_EQ(configuration.GetInt("NotASetting"), -1);
    EXPECT_EQ(configuration.SetInt("Idiom", 2), -1);
    EXPECT_EQ(configuration.GetInt("Idiom"), 1);
    EXPECT_FALSE(configuration.Save());
    // One message comes from the failed load and one from the refused Save.
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0], reason + ". The delivered settings are used.");
    EXPECT_EQ(messages.Texts()[1], "Configuration file not found");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "Missing.ini"));
  // The oversized file keeps its size, so nothing was written over it.
  EXPECT_EQ(std::filesystem::file_size(dir / "Large.ini"), settings::kMaxSettingsFileBytes + 1);
  // A configuration that was never loaded keeps answering -1.
  EXPECT_EQ(Settings().GetInt("Idiom"), -1);
}

TEST(Configuration, ValuesOutsideASettingsRangeAreRefusedWithTheRange) {
  Loaded loaded("Idiom=1\r\nModelForDisplay1=A\r\nModelForDisplay2=B\r\n");
  struct Case {
    std::string name;
    int value;
    std::string refusal;  // empty: accepted
  };
  // ModelForDisplaySelected takes its bound of 2 from the two ModelForDisplay entries in the
  // loaded text. The Idiom bound follows the 3 passed as the last argument. A refusal spells the
  // name in its own form ("modelselected" gives "ModelSelected ..."), Password refuses every
  // number, and a name with no rule accepts -99.
  const Case cases[] = {
      {"ModelSelected", 3, ""},
      {"modelselected", 0, "ModelSelected must be 1 to 3"},
      {"ModelSelected", 4, "ModelSelected must be 1 to 3"},
      {"ExternalLedSelected", 4, ""},
      {"InternalLedSelected", 5, "InternalLedSelected must be 1 to 4"},
      {"Idiom", 3, ""},
      {"Idiom", 4, "Idiom must be 1 to 3 (the languages of Idioma.def)"},
      {"Idiom", 0, "Idiom must be 1 to 3 (the languages of Idioma.def)"},
      {"PuertoSerie", 255, ""},
      {"PuertoSerie", -1, "PuertoSerie must be 0 to 255"},
      {"Bauds", 115200, ""},
      {"Bauds", 12345,
       "Bauds must be one of 50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, "
       "19200, 38400, 57600, 115200, 230400, 460800, 500000, 576000, 921600, 1000000"},
      {"LongDato", 4, "LongDato must be 5 to 8"},
      {"StopBits", 3, "StopBits must be 0 to 2"},
      {"Paridad", 5, "Paridad must be 0 to 4"},
      {"Timeout_3", 65536, "Timeout_3 must be 0 to 65535"},
      {"Tout_RX_Total", -5, "Tout_RX_Total must be 0 to 2147483647"},
      {"ModelForDisplaySelected", 2, ""},
      {"ModelForDisplaySelected", 3,
       "ModelForDisplaySelected must be 1 to 2 (the entries ModelForDisplay1, ModelForDisplay2, "
       "...)"},
      {"Password", 1234, "Password holds words, not a number"},
      {"SomethingElse", -99, ""},  // no rule: any number
  };
  for (const auto& c : cases) {
    const auto refusal = loaded.configuration.CheckValue(c.name, c.value, 3);
    EXPECT_EQ(refusal.value_or(""), c.refusal) << c.name << " " << c.value;
  }
}

TEST(Configuration, UnwritableFileKeepsTheValuesInMemory) {
  enum class Obstacle { FolderRemoved, FolderInTheWay };
  // Both obstacles come after a SetInt that worked: the whole folder is gone, or a directory now
  // sits where Config.ini was.
  for (const auto obstacle : {Obstacle::FolderRemoved, Obstacle::FolderInTheWay}) {
    TempDir outer;
    const auto start = outer / "start";
    std::filesystem::create_directory(start);
    WriteFile(start / "Config.ini", "Idiom=1\r\n");
    Settings configuration("Config.ini", start);
    ASSERT_EQ(configuration.SetInt("Idiom", 2), 0);
    std::filesystem::remove_all(start);
    if (obstacle == Obstacle::FolderInTheWay) {
      std::filesystem::create_directories(start / "Config.ini" / "inside");
    }
    platform::RecordingMessages messages;
    platform::ScopedMessages scoped(messages);
    EXPECT_FALSE(configuration.Save());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Configuration file not found"});
    // The failed Save keeps the new value in memory.
    EXPECT_EQ(configuration.GetInt("Idiom"), 2);
    if (obstacle == Obstacle::FolderInTheWay) {
      // Nothing but the obstacle: no temporary file is left behind.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(start),
                              std::filesystem::directory_iterator()),
                1);
    }
  }
}

// The old file is never written in place: a second name for it keeps the old
// bytes, so a crash during a save cannot leave a half-written settings file.
TEST(Configuration, SaveReplacesTheFileInOneStep) {
  TempDir dir;
  WriteFile(dir / "Config.ini", "Idiom=1\r\n");
  ::chmod((dir / "Config.ini").c_str(), 0640);
  // Before.ini shares the file's contents on disk, so it still holding the old bytes after Save
  // shows that the file was replaced, not rewritten in place.
  std::filesystem::create_hard_link(dir / "Config.ini", dir / "Before.ini");
  Settings configuration("Config.ini", dir.Path());
  configuration.SetInt("Idiom", 2);
  ASSERT_TRUE(configuration.Save());
  EXPECT_EQ(ReadFile(dir / "Config.ini"), "Idiom=2\r\n");
  EXPECT_EQ(ReadFile(dir / "Before.ini"), "Idiom=1\r\n");
  struct stat saved {};
  ASSERT_EQ(::stat((dir / "Config.ini").c_str(), &saved), 0);
  // The replacement keeps the old file's permission bits, 0640.
  EXPECT_EQ(saved.st_mode & 0777, 0640u);
  // Only Config.ini and Before.ini remain, so no temporary file is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

// A Config.ini kept behind a link stays a link; the file it leads to gets
// the new values.
TEST(Configuration, SaveThroughALinkKeepsTheLink) {
  TempDir dir;
  std::filesystem::create_directory(dir / "shared");
  WriteFile(dir / "shared" / "Config.ini", "Idiom=1\r\n");
  std::filesystem::create_symlink("shared/Config.ini", dir / "Config.ini");
  Settings configuration("Config.ini", dir.Path());
  configuration.SetInt("Idiom", 3);
  ASSERT_TRUE(configuration.Save());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "Config.ini"));
  // The relative link still leads to shared/Config.ini, which now holds the new value.
  EXPECT_EQ(ReadFile(dir / "shared" / "Config.ini"), "Idiom=3\r\n");
}

// Saving goes to the folder that was current when the settings were read,
// even after the working directory has changed.
TEST(Configuration, SavesIntoTheStartDirectory) {
  TempDir start;
  TempDir elsewhere;
  WriteFile(start / "Config.ini", "Idiom=1\r\n");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(start.Path());
  // Given no folder, the settings are read from the current directory at construction.
  Settings configuration("Config.ini");
  std::filesystem::current_path(elsewhere.Path());
  configuration.SetInt("Idiom", 3);
  const bool saved = configuration.Save();
  // The working directory is put back before any ASSERT can return early, so a failure cannot
  // leave the process inside a TempDir that is about to be removed.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(saved);
  EXPECT_EQ(ReadFile(start / "Config.ini"), "Idiom=3\r\n");
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "Config.ini"));
}

TEST(TextFile, SplitsLinesAtEveryKindOfLineEnd) {
  // CR LF, LF and CR each end a line. A final end adds no empty line, "" gives no lines, and in
  // "a\n\r\nb\r\r" the lone "\r\n" and the last "\r" each give an empty line.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\r\nb\r\r", {"a", "", "b", ""}},
      {"\n", {""}},
  };
  for (const auto& [bytes, lines] : cases) EXPECT_EQ(settings::SplitLines(bytes), lines);
}

}  // namespace
