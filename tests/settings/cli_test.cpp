#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

const char kConfig[] = "; settings\r\nIdiom=2\r\nName=Espa\xF1ol\r\nModelSelected=1\r\n";
const char kLanguages[] =
    "xxLanguages\r\nEnglish\r\nEspa\xF1ol\r\nxxYes\r\nYes\r\nS\xED\r\nxxEnd\r\n";

struct CliCase {
  std::string arguments;
  int status;
  std::string output;  // standard output, UTF-8
  std::string config;  // Config.ini afterwards
};

TEST(SettingsCli, ReadsChangesAndTranslates) {
  const std::string changed = "; settings\r\nIdiom=2\r\nName=Espa\xF1ol\r\nModelSelected=3\r\n";
  const CliCase cases[] = {
      {"config get name", 0, "Espa\xC3\xB1ol\n", kConfig},
      {"config get Missing", 1, "", kConfig},
      {"config set modelselected 3", 0, "", changed},
      {"config set Missing 3", 1, "", kConfig},
      {"config set Idiom three", 2, "", kConfig},
      {"config remove Idiom", 2, "", kConfig},
      {"translate xxYes", 0, "S\xC3\xAD\n", kConfig},
      {"translate xxYes --language 1", 0, "Yes\n", kConfig},
      {"translate xxYes --language 3", 0, "xxYes\n", kConfig},
      {"translate xxNo --language 1", 0, "xxNo\n", kConfig},
  };
  for (const auto& c : cases) {
    TempDir root;
    WriteFile(root / "Config.ini", kConfig);
    WriteFile(root / "Idioma.def", kLanguages);
    std::string output;
    const int status = RunCommand(
        std::string(QUOREL_CLI_PATH) + " " + c.arguments + " --root '" + root.Path().string() + "'",
        &output);
    EXPECT_EQ(status, c.status) << c.arguments;
    EXPECT_EQ(output, c.output) << c.arguments;
    EXPECT_EQ(ReadFile(root / "Config.ini"), c.config) << c.arguments;
  }
}

TEST(SettingsCli, MissingFilesAreOneLineErrors) {
  const std::string cases[] = {"config get Idiom", "translate xxYes",
                               "translate xxYes --language 1"};
  for (const auto& arguments : cases) {
    TempDir root;
    if (arguments == "translate xxYes") WriteFile(root / "Idioma.def", kLanguages);
    std::string output;
    const int status = RunCommand(
        std::string(QUOREL_CLI_PATH) + " " + arguments + " --root '" + root.Path().string() + "'",
        &output, true);
    EXPECT_EQ(status, 1) << arguments;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("cannot read"), std::string::npos) << output;
  }
}

}  // namespace
