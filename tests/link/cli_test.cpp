#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

class LinkCommand : public ::testing::Test {
 protected:
  LinkCommand() {
    for (const char* folder : {"Dialogs", "Sequences", "Panels", "Calendars"}) {
      std::filesystem::create_directory(root_ / folder);
    }
  }

  int Run(const std::string& arguments, std::string* output) {
    return RunCommand(std::string(QUOREL_CLI_PATH) + " " + arguments, output);
  }
  std::string Root() const { return root_.Path().string(); }

  TempDir root_;
};

TEST_F(LinkCommand, WritesTheImageAndPrintsItsTable) {
  WriteFile(root_ / "Dialogs/A.dlg", "aaaaa");
  WriteFile(root_ / "Sequences/S.squ", "A.dlg/");
  WriteFile(root_ / "Panels/P.pnl", "S.squ/420/540/1/S.squ/0/1440/128/");
  const std::string out = (root_ / "image.bin").string();
  std::string printed;
  ASSERT_EQ(Run("link --kind panel P.pnl -o " + out + " --root " + Root() + " --date 2024-01-07",
                &printed),
            0);
  const std::string image = ReadFile(out);
  ASSERT_EQ(image.size(), 96u + 2 + 6 + 6);

  const auto table = nlohmann::json::parse(printed);
  EXPECT_EQ(table["size"], image.size());
  ASSERT_EQ(table["entries"].size(), 2u);
  const auto& night = table["entries"][1];
  EXPECT_EQ(night["offset"], 104);
  EXPECT_EQ(night["flags"], 0xFF);
  EXPECT_EQ(night["name"], "S.squ");
  EXPECT_EQ(night["start"],
            (nlohmann::json{{"year", 24}, {"month", 1}, {"day", 7}, {"hour", 0}, {"minute", 0}}));
  EXPECT_EQ(
      night["end"],
      (nlohmann::json{{"year", 255}, {"month", 255}, {"day", 255}, {"hour", 24}, {"minute", 0}}));
  EXPECT_EQ(table["entries"][0]["start"]["hour"], 7);
  EXPECT_EQ(image.substr(image.size() - 6), "aaaaa\xFF");
}

TEST_F(LinkCommand, ShowsTheLinkersMessagesTranslated) {
  WriteFile(root_ / "Idioma.def",
            "xxLanguages\r\nEnglish\r\nEspa\xF1ol\r\nxxSequenceNotFound\r\nNo sequence %s\r\n"
            "Falta la secuencia %s\r\nxxEnd\r\n");
  WriteFile(root_ / "Config.ini", "Idiom=2\r\n");
  WriteFile(root_ / "Panels/P.pnl",
            "Ma\xF1"
            "ana.squ/420/540/1/");
  const std::string out = (root_ / "image.bin").string();
  std::string printed;
  ASSERT_EQ(Run("link --kind panel P.pnl -o " + out + " --root " + Root() + " 2>&1", &printed), 0);
  EXPECT_NE(printed.find("Falta la secuencia Ma\xC3\xB1"
                         "ana.squ\n"),
            std::string::npos)
      << printed;
  EXPECT_EQ(ReadFile(out), std::string("\x00\xFF", 2));
}

TEST_F(LinkCommand, RefusedImagesWriteNothing) {
  WriteFile(root_ / "Dialogs/Big.dlg", std::string(40000, 'b'));
  const std::string out = (root_ / "image.bin").string();
  std::string printed;
  EXPECT_EQ(Run("link --kind dialog Big.dlg -o " + out + " --root " + Root() + " 2>&1", &printed),
            1);
  EXPECT_NE(printed.find("32768"), std::string::npos) << printed;
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(LinkCommand, HexReportsBlocksAndWritesTheImage) {
  WriteFile(root_ / "fw.hex", ":020000040001F9\n:0400000001020304F2\n:00000001FF\n");
  WriteFile(root_ / "bad.hex", ":0400000001020304f2\n");
  const std::string bin = (root_ / "fw.bin").string();
  std::string printed;
  ASSERT_EQ(Run("hex " + (root_ / "fw.hex").string() + " --bin " + bin, &printed), 0);
  EXPECT_EQ(nlohmann::json::parse(printed),
            (nlohmann::json{{"ok", true}, {"error", ""}, {"blocks", {16}}}));
  std::string expected(512 * 1024, '\xFF');
  expected.replace(65536, 4, "\x01\x02\x03\x04");
  EXPECT_EQ(ReadFile(bin), expected);

  printed.clear();
  const std::string badBin = (root_ / "bad.bin").string();
  EXPECT_EQ(Run("hex " + (root_ / "bad.hex").string() + " --bin " + badBin, &printed), 1);
  EXPECT_EQ(nlohmann::json::parse(printed), (nlohmann::json{{"ok", false},
                                                            {"error", "Caracter no valido"},
                                                            {"blocks", nlohmann::json::array()}}));
  EXPECT_FALSE(std::filesystem::exists(badBin));
}

}  // namespace
