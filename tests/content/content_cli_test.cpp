/*
 * Runs the built command-line tool at QUOREL_CLI_PATH as a child process and checks its dump, make
 * and variables commands. Each run uses a temporary root holding a two-language Idioma.def and a
 * Config.ini choosing language 2. dump prints a dialog, sequence, panel or calendar file as JSON
 * with the messages that reading gave; make turns such JSON back into the file's bytes. The tests
 * check bytes in both directions, a dump-then-make round trip and the error named for each kind of
 * fault. They also check that a failing command writes one line to standard error, nothing to
 * standard output and no output file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using namespace std::string_literals;
using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

// English is language 1 and Catala language 2. xxTC reads the same in both while xxDIA_SEMANA
// differs, which shows the language chosen.
constexpr char kIdioma[] =
    "xxLanguages\nEnglish\nCatala\n"
    "xxTC\n[TC]\n[TC]\n"
    "xxDIA_SEMANA\n[WEEKDAY]\n[DIA SETMANA]\n"
    "xxEnd\n";

struct CliResult {
  int status;
  std::string out;
  std::string err;
};

class ContentCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(root_ / "Idioma.def", kIdioma);
    // Idiom=2 chooses Catala unless --language says otherwise; the line ends in CRLF.
    WriteFile(root_ / "Config.ini", "Idiom=2\r\n");
  }

  // Every command gets --root set to the temporary folder. Standard error goes to stderr.txt there
  // and is read back, and RunCommand gives the exit status and fills out with standard output.
  CliResult Cli(const std::string& arguments) {
    CliResult run;
    const std::string err = (root_ / "stderr.txt").string();
    run.status = RunCommand(std::string(QUOREL_CLI_PATH) + " " + arguments + " --root '" +
                                root_.Path().string() + "' 2>'" + err + "'",
                            &run.out);
    run.err = ReadFile(err);
    return run;
  }

  // extra follows the quoted file name, e.g. " --language 1"; a dump is expected to succeed, and
  // its standard output is parsed as JSON.
  json Dump(const std::string& file, const std::string& extra = "") {
    const CliResult run = Cli("dump '" + (root_ / file).string() + "'" + extra);
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out);
  }

  // Writes `document` and has `make` turn it into `file`; the file's bytes.
  std::string Make(const json& document, const std::string& file) {
    // Each call overwrites in.json, so only the latest document is made.
    WriteFile(root_ / "in.json", document.dump());
    const CliResult run =
        Cli("make '" + (root_ / "in.json").string() + "' '" + (root_ / file).string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadFile(root_ / file);
  }

  TempDir root_;
};

TEST_F(ContentCliTest, DumpShowsEachFormatWithTheMessagesOfReading) {
  WriteFile(root_ / "D.dlg",
            "\x19"
            "2410AHi \x19"
            "81 \x19"
            "A5\0\x19"
            "0500"
            "50\0"s);
  // The expected JSON gives the two items that the bytes above hold. The first is a text item
  // (kind 1, code "41", font 2, time "10") whose variables show with their Catala names; the
  // second has time "5".
  const json dialog = Dump("D.dlg");
  EXPECT_EQ(dialog["items"].size(), 2u);
  EXPECT_EQ(dialog["items"][0], json({{"kind", 1},
                                      {"effect", "ShowWords"},
                                      {"effectIndex", 0},
                                      {"font", 2},
                                      {"code", "41"},
                                      {"time", "10"},
                                      {"text", "Hi [TC] [DIA SETMANA]"}}));
  EXPECT_EQ(dialog["items"][1]["time"], "5");
  EXPECT_EQ(dialog["messages"], json::array());
  // With --language 1, only the weekday variable changes, since xxTC reads the same in both
  // languages.
  EXPECT_EQ(Dump("D.dlg", " --language 1")["items"][0]["text"], "Hi [TC] [WEEKDAY]");

  WriteFile(root_ / "S.squ", "Caf\xE9.dlg/B.dlg/C.d");
  const json sequence = Dump("S.squ");
  // The byte E9 comes out as U+00E9, and the last name "C.d", with no "/" after it, is left out
  // and brings one message.
  EXPECT_EQ(sequence["names"], json({"Caf\u00e9.dlg", "B.dlg"}));
  ASSERT_EQ(sequence["messages"].size(), 1u);

  WriteFile(root_ / "P.pnl", "Morning.squ/0/420/0/Night.squ/0/1440/128/");
  const json panel = Dump("P.pnl");
  EXPECT_EQ(panel["entries"][1],
            json({{"name", "Night.squ"}, {"start", 0}, {"finish", 1440}, {"slot", 128}}));
  // The first entry's finish of 420 is 140 × 3, the first band; the six bands add up to 480, and
  // 480 × 3 = 1440.
  EXPECT_EQ(panel["bands"], json({140, 40, 90, 70, 70, 70}));

  WriteFile(root_ / "C.cld", "Y.pnl/38719/0/3/");
  EXPECT_EQ(Dump("C.cld"), json({{"entries",
                                  {{{"name", "Y.pnl"},
                                    {"startDay", 38719},
                                    {"startDate", "2006-01-02"},
                                    {"endDay", 0},
                                    {"endDate", nullptr},
                                    {"mode", 3}}}},
                                 {"messages", json::array()}}));

  // A dialog without the leading control character still dumps with status 0, and the reader's
  // message is reported in messages.
  WriteFile(root_ / "Bad.dlg", "no control here");
  EXPECT_EQ(Dump("Bad.dlg")["messages"], json({"Initial CONTROL CHARACTER haven't been found"}));
}

TEST_F(ContentCliTest, MakeWritesWhatTheEditorWouldWrite) {
  // time is accepted as the string "5" or the number 10, and the pause item gives only a kind and
  // a time.
  const json dialog = {
      {"items",
       {{{"kind", 0}, {"time", "5"}},
        {{"kind", 1}, {"effectIndex", 0}, {"font", 2}, {"time", 10}, {"text", "Hi [TC]"}}}}};
  EXPECT_EQ(Make(dialog, "D.dlg"),
            "\x19"
            "0500"
            "50\0\x19"
            "2410AHi \x19"
            "81\0"s);
  // Each name is followed by "/", and repeated names are kept.
  EXPECT_EQ(Make({{"names", {"Welcome.dlg", "Offers.dlg", "Welcome.dlg"}}}, "S.squ"),
            "Welcome.dlg/Offers.dlg/Welcome.dlg/");
  // Entries with only a slot get their times from the default bands at three units each. Slot 2
  // runs from (140 + 40) × 3 = 540 to 540 + 90 × 3 = 810, and slot 128 from 0 to 1440.
  const json panel = {
      {"entries", {{{"name", "Noon.squ"}, {"slot", 2}}, {{"name", "Night.squ"}, {"slot", 128}}}}};
  EXPECT_EQ(Make(panel, "P.pnl"), "Noon.squ/540/810/2/Night.squ/0/1440/128/");
  // With bands given, slot 0 runs from 0 to 150 × 3 = 450 and slot 1 from 450 to 450 + 30 × 3 =
  // 540.
  json widened = {{"entries", {{{"name", "A.squ"}, {"slot", 0}}, {{"name", "B.squ"}, {"slot", 1}}}},
                  {"bands", {150, 30, 90, 70, 70, 70}}};
  EXPECT_EQ(Make(widened, "W.pnl"), "A.squ/0/450/0/B.squ/450/540/1/");
  const json calendar = {
      {"entries", {{{"name", "Y.pnl"}, {"startDay", 38719}, {"endDay", 0}, {"mode", 3}}}}};
  EXPECT_EQ(Make(calendar, "C.cld"), "Y.pnl/38719/0/3/");
}

TEST_F(ContentCliTest, DumpThenMakeGivesTheSameBytes) {
  const std::pair<const char*, std::string> files[] = {
      {"D.dlg",
       "\x19"
       "5400AX \x19"
       "A5]\0\x19"
       "0A3FF0\0\x19"
       "0AE0A0\0"s},
      {"S.squ", "A.dlg/B.dlg/A.dlg/"},
      {"P.pnl", "A.squ/0/450/0/B.squ/450/540/1/N.squ/0/1440/128/"},
      {"C.cld", "A.pnl/38869/38960/2/B.pnl/38719/0/1/"},
  };
  // Each file must dump without messages and come back byte for byte; the copy gets an "again-"
  // name so the original stays.
  for (const auto& [name, bytes] : files) {
    WriteFile(root_ / name, bytes);
    const json dumped = Dump(name);
    EXPECT_EQ(dumped["messages"], json::array()) << name;
    EXPECT_EQ(Make(dumped, std::string("again-") + name), bytes) << name;
  }
}

// make takes what a person writes: kinds and effects by name, dates as
// YYYY-MM-DD, and it says exactly where a document goes wrong.
TEST_F(ContentCliTest, MakeReadsNamesAndDatesAndNamesEveryFault) {
  struct MakeCase {
    std::string json;
    std::string file;
    std::string bytes;       // what is written; empty: refused
    std::string error = "";  // a part of the one line of standard error
  };
  // The cases that succeed show kinds given by name, and the effect matched as "rain2" and as
  // "Rain2" with the code in lower case "a5". Calendar dates become day numbers (2006-06-01 is
  // 38869). A mode 0 entry with no end gets its start as the end. The refused cases give the path
  // of the faulty member: unknown keys, bad kinds, effects or codes, characters outside
  // Windows-1252, JSON syntax, bad dates, days that disagree, and missing ends.
  const MakeCase cases[] = {
      {R"({"items": [{"kind": "pause", "time": 5}, {"kind": "random", "time": 2},
                     {"kind": "animation", "effect": "rain2", "time": 3},
                     {"kind": "text", "effect": "ScrollText", "text": "Hi [TC]"}]})",
       "D.dlg",
       "\x19"
       "0500"
       "50\0\x19"
       "0AE020\0\x19"
       "0A5030\0\x19"
       "04001Hi \x19"
       "81\0"s},
      {R"({"items": [{"kind": 2, "code": "a5", "effect": "Rain2", "effectIndex": 9}]})", "E.dlg",
       "\x19"
       "0A5010\0"s},
      {R"({"entries": [{"name": "Y.pnl", "startDate": "2006-06-01", "endDate": "2006-08-31",
                       "mode": 2},
                      {"name": "Z.pnl", "startDay": 38719, "startDate": "2006-01-02",
                       "mode": 3},
                      {"name": "W.pnl", "startDate": "2006-01-02", "mode": 0}]})",
       "C.cld", "Y.pnl/38869/38960/2/Z.pnl/38719/0/3/W.pnl/38719/38719/0/"},
      {R"({"items": [{"kind": 1, "fnot": 2, "text": "x", "code": "41"}]})", "X.dlg", "",
       "items[0].fnot: unknown key (known: kind, code, effect, effectIndex, font, time, text)"},
      {R"({"names": ["A.dlg"], "extra": 1})", "X.squ", "", "extra: unknown key"},
      {R"({"entries": [{"name": "A.squ", "slot": 1, "colour": 2}]})", "X.pnl", "",
       "entries[0].colour: unknown key"},
      {R"({"items": [{"kind": "texts", "code": "41", "text": "x"}]})", "X.dlg", "",
       "items[0].kind: must be pause, text, animation or random"},
      {R"({"items": [{"kind": "text", "effect": "Cartwheel", "text": "x"}]})", "X.dlg", "",
       "items[0].effect: names no text movement or animation effect"},
      {R"({"items": [{"kind": "text", "code": "41", "effect": "Rain", "text": "x"}]})", "X.dlg", "",
       "items[0].effect: names code A4, another code than the item's other members"},
      {R"({"items": [{"kind": "animation", "code": "41"}]})", "X.dlg", "",
       "items[0].code: 41 does not fit an animation item; these do: 80 AllLeds, 81 AllLeds2,"},
      {R"({"items": [{"kind": "pause", "code": "51"}]})", "X.dlg", "",
       "items[0].code: 51 does not fit a pause item; these do: 50\n"},
      // Codes in a kind's range that the dialog reader would not know again.
      {R"({"items": [{"kind": "text", "code": "47", "text": "x"}]})", "X.dlg", "",
       "items[0].code: 47 does not fit a text item; these do: 40 ScrollText,"},
      {R"({"items": [{"kind": "animation", "code": "84"}]})", "X.dlg", "",
       "items[0].code: 84 does not fit an animation item;"},
      {R"({"items": [{"kind": "text", "code": "41", "text": "Caf\u00e9 \u3042"}]})", "X.dlg", "",
       "items[0].text: character 6 \"\xE3\x81\x82\" (U+3042) cannot be written in "
       "Windows-1252"},
      {R"({"names": ["A.dlg", "\u20ac\u0141.dlg"]})", "X.squ", "",
       "names[1]: character 2 \"\xC5\x81\" (U+0141) cannot be written"},
      {"{\n  \"names\": [\n    \"A.dlg\",,\n  ]\n}", "X.squ", "",
       "in.json:3:13: JSON syntax error: "},
      {R"({"entries": [{"name": "Y.pnl", "startDate": "2006-02-30", "mode": 1}]})", "X.cld", "",
       "entries[0].startDate: must be a real date written YYYY-MM-DD"},
      {R"({"entries": [{"name": "Y.pnl", "startDay": 1, "startDate": "2006-01-02", "mode": 1}]})",
       "X.cld", "", "entries[0].startDate: is day 38719, but startDay is 1"},
      {R"({"entries": [{"name": "Y.pnl", "startDate": "2006-01-02", "mode": 2}]})", "X.cld", "",
       "entries[0].endDate: is missing (or give endDay); mode 2 ends on a day"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    WriteFile(root_ / "in.json", c.json);
    // The output is removed first, so a refused case can show that no file was written.
    std::filesystem::remove(root_ / c.file);
    const CliResult run =
        Cli("make '" + (root_ / "in.json").string() + "' '" + (root_ / c.file).string() + "'");
    if (c.bytes.empty()) {
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
      // The first newline must be the last character: the error is exactly one line.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
      EXPECT_FALSE(std::filesystem::exists(root_ / c.file));
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(ReadFile(root_ / c.file), c.bytes);
    }
  }
  // Output folders are made as play --png-dir makes its folder.
  WriteFile(root_ / "in.json", R"({"names": ["A.dlg"]})");
  // The missing folders new and Sequences are made before the file is written.
  EXPECT_EQ(Cli("make '" + (root_ / "in.json").string() + "' '" +
                (root_ / "new/Sequences/S.squ").string() + "'")
                .status,
            0);
  EXPECT_EQ(ReadFile(root_ / "new/Sequences/S.squ"), "A.dlg/");
}

TEST_F(ContentCliTest, VariablesListsTheNamesOfTheChosenLanguage) {
  // The first case uses Idiom=2, so xxDIA_SEMANA shows its Catala name, while xxHH_MM_SS, which
  // the file lacks, still gets the name "[HH:MM:SS]". Each case lists the code, key and name
  // expected at temperature[0], timeAndDate[13] and timeAndDate[0].
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      // Catalan from Idiom=2 of Config.ini; what the file lacks in English.
      {"",
       {"81", "xxTC", "[TC]", "A5", "xxDIA_SEMANA", "[DIA SETMANA]", "90", "xxHH_MM_SS",
        "[HH:MM:SS]"}},
      {" --language 1",
       {"81", "xxTC", "[TC]", "A5", "xxDIA_SEMANA", "[WEEKDAY]", "90", "xxHH_MM_SS", "[HH:MM:SS]"}},
  };
  for (const auto& [extra, expected] : cases) {
    const CliResult run = Cli("variables" + extra);
    ASSERT_EQ(run.status, 0) << run.err;
    const json listed = json::parse(run.out);
    ASSERT_EQ(listed["temperature"].size(), 6u);
    ASSERT_EQ(listed["timeAndDate"].size(), 22u);  // the eight blank places hold none
    EXPECT_EQ(listed["temperature"][0],
              json({{"code", expected[0]}, {"key", expected[1]}, {"name", expected[2]}}));
    EXPECT_EQ(listed["timeAndDate"][13],
              json({{"code", expected[3]}, {"key", expected[4]}, {"name", expected[5]}}));
    EXPECT_EQ(listed["timeAndDate"][0],
              json({{"code", expected[6]}, {"key", expected[7]}, {"name", expected[8]}}));
  }
}

TEST_F(ContentCliTest, ACommandThatCannotRunSaysWhyOnOneLine) {
  // Each file brings a different fault: a number among the names, slot 7, a name holding "/", JSON
  // cut short, and over 5 MiB of spaces (5 << 20 = 5242880).
  WriteFile(root_ / "bad.json", "{\"names\": [1]}");
  WriteFile(root_ / "slot.json", "{\"entries\": [{\"name\": \"A.squ\", \"slot\": 7}]}");
  WriteFile(root_ / "slash.json", "{\"names\": [\"A/B.dlg\"]}");
  WriteFile(root_ / "broken.json", "{");
  WriteFile(root_ / "huge.json", "{\"names\": [" + std::string(5 << 20, ' ') + "]}");
  WriteFile(root_ / "S.squ", "A.dlg/");
  // Appending an empty part gives the folder with a trailing separator, so file names can follow
  // directly.
  const std::string in = (root_ / "").string();
  // Beside the bad documents, the commands try a missing file, an unknown extension, a language
  // that is not a number and an output file with an unknown extension.
  const std::string commands[] = {
      "dump '" + in + "Missing.dlg'",
      "dump '" + in + "S.txt'",
      "dump '" + in + "S.squ' --language x",
      "make '" + in + "bad.json' '" + in + "X.squ'",
      "make '" + in + "slot.json' '" + in + "X.pnl'",
      "make '" + in + "slash.json' '" + in + "X.squ'",
      "make '" + in + "broken.json' '" + in + "X.squ'",
      "make '" + in + "bad.json' '" + in + "X.txt'",
      "make '" + in + "huge.json' '" + in + "X.squ'",
  };
  for (const auto& command : commands) {
    const CliResult run = Cli(command);
    EXPECT_NE(run.status, 0) << command;
    EXPECT_TRUE(run.out.empty()) << command;
    ASSERT_FALSE(run.err.empty()) << command;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  // None of the refused make commands left an output file behind.
  EXPECT_FALSE(std::filesystem::exists(root_ / "X.squ"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "X.pnl"));
}

}  // namespace
