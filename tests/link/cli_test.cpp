#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace {

using namespace std::string_literals;
using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

// A pause of 5 s and a text with the current temperature, as the editor
// writes them.
const std::string kDialog =
    "\x19"
    "0500"
    "50\0\x19"
    "2410AHi \x19"
    "81\0"s;

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

class LinkCommand : public ::testing::Test {
 protected:
  LinkCommand() {
    for (const char* folder : {"Dialogs", "Sequences", "Panels", "Calendars"}) {
      std::filesystem::create_directory(root_ / folder);
    }
  }

  // Runs quorel-cli from the root folder, so that relative paths start there.
  CliRun Cli(const std::string& arguments) {
    CliRun run;
    const std::string err = (errors_ / "stderr.txt").string();
    run.status = RunCommand(
        "cd '" + Root() + "' && " + QUOREL_CLI_PATH + " " + arguments + " 2>'" + err + "'",
        &run.out);
    run.err = ReadFile(err);
    return run;
  }
  std::string Root() const { return root_.Path().string(); }

  TempDir root_;
  TempDir errors_;
};

TEST_F(LinkCommand, WritesTheImageAndPrintsItsTable) {
  WriteFile(root_ / "Dialogs/A.dlg", "aaaaa");
  WriteFile(root_ / "Sequences/S.squ", "A.dlg/");
  WriteFile(root_ / "Panels/P.pnl", "S.squ/420/540/1/S.squ/0/1440/128/");
  const CliRun run = Cli("link --kind panel P.pnl -o image.bin --root . --date 2024-01-07");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string image = ReadFile(root_ / "image.bin");
  ASSERT_EQ(image.size(), 96u + 2 + 6 + 6);

  const auto table = json::parse(run.out);
  EXPECT_EQ(table["size"], image.size());
  ASSERT_EQ(table["entries"].size(), 2u);
  const auto& night = table["entries"][1];
  EXPECT_EQ(night["offset"], 104);
  EXPECT_EQ(night["flags"], 0xFF);
  EXPECT_EQ(night["night"], true);
  EXPECT_EQ(night["weekdays"].size(), 7u);
  EXPECT_EQ(night["name"], "S.squ");
  EXPECT_EQ(night["start"],
            (json{{"year", 24}, {"month", 1}, {"day", 7}, {"hour", 0}, {"minute", 0}}));
  EXPECT_EQ(night["end"],
            (json{{"year", 255}, {"month", 255}, {"day", 255}, {"hour", 24}, {"minute", 0}}));
  EXPECT_EQ(table["entries"][0]["start"]["hour"], 7);
  EXPECT_EQ(table["entries"][0]["night"], false);
  EXPECT_EQ(image.substr(image.size() - 6), "aaaaa\xFF");
}

struct LinkCase {
  std::string arguments;
  int status;
  std::string error;  // a part of standard error
  std::string image;  // the file written (folders above it are created); empty: none
};

TEST_F(LinkCommand, AnIncompleteItemWritesNothingUnlessAllowed) {
  WriteFile(root_ / "Dialogs/A.dlg", kDialog);
  WriteFile(root_ / "Sequences/S.squ", "A.dlg/");
  WriteFile(root_ / "Sequences/Gap.squ", "A.dlg/Gone.dlg/");
  WriteFile(root_ / "Panels/P.pnl", "S.squ/420/540/1/Lost.squ/540/600/2/");
  const std::string absolute = (root_ / "Dialogs/A.dlg").string();
  const LinkCase cases[] = {
      // Something named is missing: the linker's message and no image.
      {"link Panels/P.pnl -o out/p.bin", 1, "Sequence Lost.squ not found.", ""},
      {"link --kind sequence Gap.squ -o out/s.bin", 1, "Dialog Gone.dlg not found.", ""},
      {"link Missing.dlg -o out/d.bin", 1, "Dialog Missing.dlg not found.", ""},
      {"link Panels/P.pnl -o out/p.bin --allow-missing", 0, "Sequence Lost.squ not found.",
       "out/p.bin"},
      // Names: a bare name, a path inside the kind's folder, with or without --root.
      {"link A.dlg -o new/folder/a.bin", 0, "", "new/folder/a.bin"},
      {"link Dialogs/A.dlg --root . -o a.bin", 0, "", "a.bin"},
      {"link '" + absolute + "' -o '" + errors_.Path().string() + "/elsewhere.bin'", 0, "", ""},
      {"link Sequences/A.dlg -o a.bin", 2, "lies outside", ""},
      {"link --kind sequence Dialogs/A.dlg -o a.bin", 2, "lies outside", ""},
      {"link A.txt -o a.bin", 2, "give --kind", ""},
      {"link --kind folder A.dlg -o a.bin", 2, "--kind must be dialog, sequence, panel or calendar",
       ""},
      {"link A.dlg -o a.bin --date 07/01/2024", 2, "--date must be a real date written YYYY-MM-DD",
       ""},
      {"link A.dlg -o a.bin --date 2024-02-30", 2, "--date must be a real date", ""},
      {"link A.dlg", 2, "-o OUT is needed", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    if (!c.image.empty()) {
      EXPECT_TRUE(std::filesystem::exists(root_ / c.image));
      EXPECT_EQ(json::parse(run.out)["size"], std::filesystem::file_size(root_ / c.image));
    }
    if (c.status != 0) {
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(std::filesystem::exists(root_ / "out"));
      EXPECT_FALSE(std::filesystem::exists(root_ / "a.bin"));
    }
    std::filesystem::remove_all(root_ / "out");
    std::filesystem::remove(root_ / "a.bin");
  }
  EXPECT_TRUE(std::filesystem::exists(errors_ / "elsewhere.bin"));
}

TEST_F(LinkCommand, ShowsTheLinkersMessagesInTheLanguageOrInEnglish) {
  WriteFile(root_ / "Panels/P.pnl",
            "Ma\xF1"
            "ana.squ/420/540/1/");
  const std::string spanish =
      "xxLanguages\r\nEnglish\r\nEspa\xF1ol\r\nxxSequenceNotFound\r\nNo sequence %s\r\n"
      "Falta la secuencia %s\r\nxxEnd\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {spanish,
       "Falta la secuencia Ma\xC3\xB1"
       "ana.squ\n"},
      {"",
       "Sequence Ma\xC3\xB1"
       "ana.squ not found.\n"},  // no Idioma.def: English
  };
  for (const auto& [language, message] : cases) {
    std::filesystem::remove(root_ / "Idioma.def");
    if (!language.empty()) WriteFile(root_ / "Idioma.def", language);
    WriteFile(root_ / "Config.ini", "Idiom=2\r\n");
    const CliRun run = Cli("link P.pnl -o image.bin --allow-missing");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, message);
    EXPECT_EQ(ReadFile(root_ / "image.bin"), std::string("\x00\xFF", 2));
  }
}

// Every date option takes YYYY-MM-DD; the configuration block also takes the
// DD/MM/YYYY the connection window shows.
TEST_F(LinkCommand, DateOptionsTakeYearMonthDay) {
  const std::string data = std::string(QUOREL_SOURCE_DIR) + "/data";
  const std::string block = "config-block --time 10:20:30 --root '" + data + "' ";
  ASSERT_EQ(Cli(block + "--date 2024-02-01 -o iso.bin").status, 0);
  ASSERT_EQ(Cli(block + "--date 01/02/2024 -o window.bin").status, 0);
  const std::string iso = ReadFile(root_ / "iso.bin");
  EXPECT_EQ(iso, ReadFile(root_ / "window.bin"));
  EXPECT_EQ(iso.substr(8, 6), std::string("\x00\x00\x01\x00\xE8\x07", 6));  // day-1, month-1, year
  for (const char* date : {"2024-02-30", "2024-2-1", "24-02-01", "31/02/2024"}) {
    const CliRun run = Cli(block + "--date " + date + " -o bad.bin");
    EXPECT_EQ(run.status, 2) << date;
    EXPECT_NE(run.err.find("--date must be a real date written YYYY-MM-DD"), std::string::npos)
        << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(root_ / "bad.bin"));
}

TEST_F(LinkCommand, RefusedImagesWriteNothing) {
  WriteFile(root_ / "Dialogs/Big.dlg", std::string(40000, 'b'));
  const CliRun run = Cli("link --kind dialog Big.dlg -o image.bin");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("32768"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(root_ / "image.bin"));
}

// An error naming a file prints as one line whatever the name holds, so a
// name cannot clear the terminal or forge a line of its own.
TEST_F(LinkCommand, ErrorsNamingAFileAreOneEscapedLine) {
  const CliRun run = Cli("inspect \"$(printf 'Shop\\033[2J\\nquorel-cli: ok.bin')\"");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorel-cli inspect: cannot read Shop\\x1B[2J\\nquorel-cli: ok.bin\n");
}

// inspect prints what link wrote, entry by entry with its items; what the
// sign cannot read is refused with the reason.
TEST_F(LinkCommand, InspectShowsWhatTheSignHolds) {
  WriteFile(root_ / "Dialogs/A.dlg", kDialog);
  WriteFile(root_ / "Sequences/S.squ", "A.dlg/A.dlg/");
  WriteFile(root_ / "Idioma.def", "xxLanguages\r\nEnglish\r\nxxTC\r\n[T]\r\nxxEnd\r\n");
  ASSERT_EQ(Cli("link S.squ -o image.bin --date 2024-03-15").status, 0);
  std::string padded = ReadFile(root_ / "image.bin");
  padded.resize(32768, '\0');  // a data sector as the sign holds it
  WriteFile(root_ / "sector.bin", padded);

  for (const char* file : {"image.bin", "sector.bin"}) {
    const CliRun run = Cli("inspect "s + file + " --language 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const json shown = json::parse(run.out);
    EXPECT_EQ(shown["size"], 50 + 2 * kDialog.size() + 1);
    ASSERT_EQ(shown["entries"].size(), 1u);
    const json& entry = shown["entries"][0];
    EXPECT_EQ(entry["name"], "S.squ");
    EXPECT_EQ(entry["start"]["year"], 24);
    ASSERT_EQ(entry["items"].size(), 4u);
    EXPECT_EQ(entry["items"][1]["text"], "Hi [T]");
    EXPECT_EQ(entry["items"][1]["effect"], "ShowWords");
    EXPECT_EQ(entry["items"][2]["kind"], 0);
  }

  const std::string good = ReadFile(root_ / "image.bin");
  const std::pair<std::string, std::string> broken[] = {
      {"", "the file is empty"},
      {"garbage that is no image at all, longer than one entry of the table....", "entry 1"},
      {good.substr(0, good.size() - 1), "not closed by 0xFF"},
      {good + "x", "belong to no entry"},
      {std::string(40000, '\0'), "is 40000 bytes; a device image holds 32768 at most"},
  };
  for (const auto& [bytes, reason] : broken) {
    WriteFile(root_ / "bad.bin", bytes);
    const CliRun run = Cli("inspect bad.bin");
    EXPECT_EQ(run.status, 1) << reason;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
  }
}

struct HexCase {
  const char* what;
  std::string text;
  json printed;
};

TEST_F(LinkCommand, HexReportsBlocksOrTheLineAtFault) {
  const std::string data = ":0400000001020304F2\n";
  const std::string end = ":00000001FF\n";
  const auto refused = [](const char* error, int line, const char* reason) {
    return json{{"ok", false},
                {"error", error},
                {"line", line},
                {"message", "line " + std::to_string(line) + ": " + reason + " (" + error + ")"},
                {"blocks", json::array()}};
  };
  const HexCase cases[] = {
      {"firmware",
       ":020000040001F9\n" + data + end,
       {{"ok", true}, {"error", ""}, {"line", 0}, {"message", ""}, {"blocks", {16}}}},
      {"lower case", ":0400000001020304f2\n",
       refused("Caracter no valido", 1,
               "a character that is not 0-9 or A-F stands where a hexadecimal digit belongs")},
      {"empty", "", refused("Fichero vacio", 1, "the file holds no record")},
      {"no data", end, refused("No hay registros de datos", 1, "the file holds no data record")},
      {"no end", "\n" + data,
       refused("Falta el registro de fin de fichero", 2,
               "the file has no end-of-file record (:00000001FF); it may be cut short")},
      {"text after a zero byte", data + "\0"s + end,
       refused("Texto despues de un byte cero", 2,
               "a zero byte stands in the text and more text follows it")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(root_ / "fw.hex", c.text);
    std::filesystem::remove(root_ / "fw.bin");
    const CliRun run = Cli("hex fw.hex --bin fw.bin");
    const bool ok = c.printed["ok"];
    json printed = json::parse(run.out);
    if (!ok) printed["blocks"] = json::array();  // blocks filled before the fault
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(run.status, ok ? 0 : 1);
    EXPECT_EQ(std::filesystem::exists(root_ / "fw.bin"), ok);
    if (!ok) {
      EXPECT_EQ(run.err,
                "quorel-cli hex: fw.hex: " + c.printed["message"].get<std::string>() + "\n");
    }
  }
  std::string expected(512 * 1024, '\xFF');
  expected.replace(65536, 4, "\x01\x02\x03\x04");
  WriteFile(root_ / "fw.hex", ":020000040001F9\n" + data + end);
  ASSERT_EQ(Cli("hex fw.hex --bin deep/fw.bin").status, 0);
  EXPECT_EQ(ReadFile(root_ / "deep/fw.bin"), expected);
}

}  // namespace
