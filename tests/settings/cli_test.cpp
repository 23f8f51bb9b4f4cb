/*
 * Runs the settings command-line tool as a subprocess against a temporary root holding a
 * Config.ini and an Idioma.def. Each case checks the exit status, the standard output and a part
 * of standard error. Most cases also check the files left behind. The cases cover reading and
 * changing settings, with key names matched regardless of case and values range-checked, and
 * translating language keys with English as the fallback. They also cover the single note printed
 * when a settings file is missing, and refusals of config-block and send when the settings lack
 * what they need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

// The lines end in CR LF, and Name holds a Latin-1 byte that the tool must print as UTF-8.
const char kConfig[] =
    "; settings\r\nIdiom=2\r\nName=Espa\xF1ol\r\nModelSelected=1\r\nBauds=38400\r\n"
    "ModelForDisplay1=A\r\nModelForDisplay2=B\r\nModelForDisplaySelected=1\r\nPassword=x\r\n";
// The xxLanguages section lists two languages, and each key line is followed by one translation
// per language in that order. That is why Idiom=2 makes xxYes come out as the second translation.
const char kLanguages[] =
    "xxLanguages\r\nEnglish\r\nEspa\xF1ol\r\nxxYes\r\nYes\r\nS\xED\r\nxxEnd\r\n";

struct CliCase {
  std::string arguments;
  int status;
  std::string output;     // standard output (UTF-8); for a failure, a part of standard error
  // An empty `from` means the file must be left byte for byte unchanged.
  std::string from = "";  // Config.ini afterwards: the original with `from` replaced by `to`
  std::string to = "";
};

TEST(SettingsCli, ReadsChangesAndTranslates) {
  // Status 1 marks a refused request and status 2 a badly formed command line.
  const CliCase cases[] = {
      {"config get name", 0, "Espa\xC3\xB1ol\n"},
      {"config get Missing", 1, "no setting named 'Missing'"},
      {"config set modelselected 3", 0, "", "ModelSelected=1", "ModelSelected=3"},
      {"config set Missing 3", 1, "no setting named 'Missing'"},
      {"config set Idiom three", 2, "VALUE must be a whole number"},
      {"config remove Idiom", 2, "expected 'get KEY' or 'set KEY VALUE'"},
      // Values outside a setting's range are refused with the range.
      {"config set ModelSelected 4", 1, "ModelSelected must be 1 to 3"},
      {"config set Idiom 3", 1, "Idiom must be 1 to 2 (the languages of Idioma.def)"},
      {"config set Idiom 1", 0, "", "Idiom=2", "Idiom=1"},
      {"config set Bauds 1234", 1, "Bauds must be one of 50, 75,"},
      {"config set Bauds 115200", 0, "", "Bauds=38400", "Bauds=115200"},
      {"config set ModelForDisplaySelected 3", 1, "ModelForDisplaySelected must be 1 to 2"},
      {"config set Password 5", 1, "Password holds words, not a number"},
      // Keys the language file cannot translate come out in English.
      {"translate xxYes", 0, "S\xC3\xAD\n"},
      {"translate xxYes --language 1", 0, "Yes\n"},
      {"translate xxYes --language 3", 0, "Yes\n"},
      {"translate xxNo --language 2", 0, "No\n"},
      {"translate 'xxApplication Name'", 0, "Quorel\n"},
      {"translate xxNotAKey", 0, "xxNotAKey\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TempDir root;
    WriteFile(root / "Config.ini", kConfig);
    WriteFile(root / "Idioma.def", kLanguages);
    std::string output;
    const std::string error = (root / "err.txt").string();
    // Standard error goes to a file in the root, so it can be searched separately from standard
    // output.
    const int status = RunCommand(std::string(QUOREL_CLI_PATH) + " " + c.arguments + " --root '" +
                                      root.Path().string() + "' 2>'" + error + "'",
                                  &output);
    EXPECT_EQ(status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(output, c.output);
    } else {
      EXPECT_EQ(output, "");
      EXPECT_NE(ReadFile(error).find(c.output), std::string::npos) << ReadFile(error);
    }
    std::string expected = kConfig;
    // Only the first occurrence of `from` is replaced, and each key appears once in kConfig.
    if (!c.from.empty()) expected.replace(expected.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(ReadFile(root / "Config.ini"), expected);
  }
}

// Without Idioma.def or Config.ini, words still come out in English and the
// one note names the file and the folder searched.
TEST(SettingsCli, MissingSettingsFilesStillGiveEnglish) {
  struct Case {
    std::string arguments;
    bool withLanguages;
    bool withConfig;
    int status;
    std::string output;
    std::string note;  // a part of standard error
  };
  const Case cases[] = {
      {"config get Idiom", true, false, 1, "", "cannot read"},
      {"config set Idiom 1", true, false, 1, "", "cannot read"},
      {"translate xxYes", false, true, 0, "Yes\n", "Idiom file not found: Idioma.def in "},
      {"translate xxYes --language 2", false, false, 0, "Yes\n", "Idioma.def in "},
      {"translate xxYes", true, false, 0, "Yes\n", ""},  // the delivered language 1
      {"translate xxDisplayRunning", true, true, 0, "The display is running. Stop it first.\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TempDir root;
    if (c.withLanguages) WriteFile(root / "Idioma.def", kLanguages);
    if (c.withConfig) WriteFile(root / "Config.ini", kConfig);
    std::string output;
    const std::string error = (root / "err.txt").string();
    const int status = RunCommand(std::string(QUOREL_CLI_PATH) + " " + c.arguments + " --root '" +
                                      root.Path().string() + "' 2>'" + error + "'",
                                  &output);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(output, c.output);
    const std::string shown = ReadFile(error);
    if (c.note.empty()) {
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_NE(shown.find(c.note), std::string::npos) << shown;
      // A missing settings file produces exactly one line on standard error.
      EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    }
    if (c.note.find("Idioma.def in") != std::string::npos) {
      // The note names the folder searched, so the temporary root's name must appear in it.
      EXPECT_NE(shown.find(root.Path().filename().string()), std::string::npos) << shown;
    }
  }
}

// What cannot be used is refused with what is wrong, and nothing is written:
// a settings file too large to read, a configuration block whose language
// or model the file lacks, a serial line whose settings it lacks.
TEST(SettingsCli, RefusesWhatTheSettingsCannotGiveSayingWhy) {
  // A serial section with no Bauds, and no language or model selection for the display.
  const std::string serial =
      "PuertoSerie=4\r\nLongDato=8\r\nStopBits=0\r\nParidad=0\r\nTimeout_1=50\r\n";
  struct Case {
    std::string arguments;
    std::string config;  // "large": 4.9 MB
    int status;
    std::string said;  // a part of standard error; empty for success
    bool writes;       // out.bin is written
  };
  const Case cases[] = {
      {"config-block -o out.bin", "large", 1,
       "Config.ini: it is 4900000 bytes, more than the 4194304", false},
      {"config-block -o out.bin", "", 1,
       "lacks IdiomForDisplaySelected and ModelForDisplaySelected; add them, or choose with "
       "--language and --model",
       false},
      {"config-block -o out.bin", "IdiomForDisplaySelected=1\r\n", 1,
       "lacks ModelForDisplaySelected;", false},
      {"config-block -o out.bin --language 1 --model 2", "", 0, "", true},
      {"send config --retries 1", serial, 1, "lacks IdiomForDisplaySelected and", false},
      {"send image image.bin --force --retries 1", serial, 1,
       "Config.ini lacks Bauds, so the serial line cannot be set up", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments + " / " + c.config.substr(0, 20));
    TempDir root;
    if (c.config == "large") {
      WriteFile(root / "Config.ini", kConfig);
      // Resizing pads the file with zero bytes to 4900000, past the 4194304-byte limit the tool
      // reads.
      std::filesystem::resize_file(root / "Config.ini", 4900000);
    } else {
      WriteFile(root / "Config.ini", c.config);
    }
    WriteFile(root / "image.bin", std::string(100, 'x'));
    std::string output;
    const std::string error = (root / "err.txt").string();
    // Starts in the root, so the relative out.bin and image.bin refer to files there.
    const int status =
        RunCommand("cd '" + root.Path().string() + "' && " + QUOREL_CLI_PATH + " " + c.arguments +
                       " --root '" + root.Path().string() + "' 2>'" + error + "'",
                   &output);
    EXPECT_EQ(status, c.status);
    const std::string shown = ReadFile(error);
    if (c.said.empty()) {
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
    }
    // out.bin must exist only when the block was built. A refusal must not leave a partial file
    // behind.
    EXPECT_EQ(std::filesystem::exists(root / "out.bin"), c.writes);
  }
}

}  // namespace
