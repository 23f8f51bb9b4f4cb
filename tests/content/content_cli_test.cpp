#include <gtest/gtest.h>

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
    WriteFile(root_ / "Config.ini", "Idiom=2\r\n");
  }

  CliResult Cli(const std::string& arguments) {
    CliResult run;
    const std::string err = (root_ / "stderr.txt").string();
    run.status = RunCommand(std::string(QUOREL_CLI_PATH) + " " + arguments + " --root '" +
                                root_.Path().string() + "' 2>'" + err + "'",
                            &run.out);
    run.err = ReadFile(err);
    return run;
  }

  json Dump(const std::string& file, const std::string& extra = "") {
    const CliResult run = Cli("dump '" + (root_ / file).string() + "'" + extra);
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out);
  }

  // Writes `document` and has `make` turn it into `file`; the file's bytes.
  std::string Make(const json& document, const std::string& file) {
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
  const json dialog = Dump("D.dlg");
  EXPECT_EQ(dialog["items"].size(), 2u);
  EXPECT_EQ(dialog["items"][0], json({{"kind", 1},
                                      {"effectIndex", 0},
                                      {"font", 2},
                                      {"code", "41"},
                                      {"time", "10"},
                                      {"text", "Hi [TC] [DIA SETMANA]"}}));
  EXPECT_EQ(dialog["items"][1]["time"], "5");
  EXPECT_EQ(dialog["messages"], json::array());
  EXPECT_EQ(Dump("D.dlg", " --language 1")["items"][0]["text"], "Hi [TC] [WEEKDAY]");

  WriteFile(root_ / "S.squ", "Caf\xE9.dlg/B.dlg/C.d");
  const json sequence = Dump("S.squ");
  EXPECT_EQ(sequence["names"], json({"Caf\u00e9.dlg", "B.dlg"}));
  ASSERT_EQ(sequence["messages"].size(), 1u);

  WriteFile(root_ / "P.pnl", "Morning.squ/0/420/0/Night.squ/0/1440/128/");
  const json panel = Dump("P.pnl");
  EXPECT_EQ(panel["entries"][1],
            json({{"name", "Night.squ"}, {"start", 0}, {"finish", 1440}, {"slot", 128}}));
  EXPECT_EQ(panel["bands"], json({140, 40, 90, 70, 70, 70}));

  WriteFile(root_ / "C.cld", "Y.pnl/38719/0/3/");
  EXPECT_EQ(
      Dump("C.cld"),
      json({{"entries", {{{"name", "Y.pnl"}, {"startDay", 38719}, {"endDay", 0}, {"mode", 3}}}},
            {"messages", json::array()}}));

  WriteFile(root_ / "Bad.dlg", "no control here");
  EXPECT_EQ(Dump("Bad.dlg")["messages"], json({"Initial CONTROL CHARACTER haven't been found"}));
}

TEST_F(ContentCliTest, MakeWritesWhatTheEditorWouldWrite) {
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
  EXPECT_EQ(Make({{"names", {"Welcome.dlg", "Offers.dlg", "Welcome.dlg"}}}, "S.squ"),
            "Welcome.dlg/Offers.dlg/Welcome.dlg/");
  const json panel = {
      {"entries", {{{"name", "Noon.squ"}, {"slot", 2}}, {{"name", "Night.squ"}, {"slot", 128}}}}};
  EXPECT_EQ(Make(panel, "P.pnl"), "Noon.squ/540/810/2/Night.squ/0/1440/128/");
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
  for (const auto& [name, bytes] : files) {
    WriteFile(root_ / name, bytes);
    const json dumped = Dump(name);
    EXPECT_EQ(dumped["messages"], json::array()) << name;
    EXPECT_EQ(Make(dumped, std::string("again-") + name), bytes) << name;
  }
}

TEST_F(ContentCliTest, ACommandThatCannotRunSaysWhyOnOneLine) {
  WriteFile(root_ / "bad.json", "{\"names\": [1]}");
  WriteFile(root_ / "slot.json", "{\"entries\": [{\"name\": \"A.squ\", \"slot\": 7}]}");
  WriteFile(root_ / "slash.json", "{\"names\": [\"A/B.dlg\"]}");
  WriteFile(root_ / "broken.json", "{");
  WriteFile(root_ / "huge.json", "{\"names\": [" + std::string(5 << 20, ' ') + "]}");
  WriteFile(root_ / "S.squ", "A.dlg/");
  const std::string in = (root_ / "").string();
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
  EXPECT_FALSE(std::filesystem::exists(root_ / "X.squ"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "X.pnl"));
}

}  // namespace
