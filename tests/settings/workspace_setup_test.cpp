/*
 * Tests SetUpWorkspace, which copies delivered files into a start folder, and
 * DeliveredDataFolders, which lists the folders to look in from the program's folder. Deliver
 * builds a fake data folder. Each case checks the relative paths listed in copied, that copied
 * files match the delivered bytes, and that files the user already has stay untouched. It also
 * checks that undelivered files such as notes.txt and samples/ are not copied. Message and
 * NeedsMessage sum up the outcome, and errors gathers what failed.
 */
#include "settings/workspace_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using settings::SetUpWorkspace;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// A delivered-data folder as data/ is: the two settings files, the icon,
// pictures, something that is not delivered, and optionally help.
void Deliver(const std::filesystem::path& folder, bool withHelp) {
  // Besides the delivered files, a stray text file and a folder of pictures are placed here to
  // show they are passed over. Help is nested one level deeper to show that its whole tree is
  // copied.
  std::filesystem::create_directories(folder);
  WriteFile(folder / "Config.ini", "Idiom=1\r\n");
  WriteFile(folder / "Idioma.def", "xxLanguages\r\nEnglish\r\nxxEnd\r\n");
  WriteFile(folder / "creu2.ico", "icon");
  WriteFile(folder / "play32.bmp", "play");
  WriteFile(folder / "PAUSE-32.bmp", "pause");
  WriteFile(folder / "notes.txt", "not delivered");
  std::filesystem::create_directories(folder / "samples");
  WriteFile(folder / "samples" / "x.bmp", "not delivered either");
  if (withHelp) {
    std::filesystem::create_directories(folder / "help" / "img");
    WriteFile(folder / "help" / "ENGLISHHELP.HLP", "help");
    WriteFile(folder / "help" / "img" / "a.png", "picture of the help");
  }
}

struct SetupCase {
  const char* what;
  // Name and bytes pairs written into the start folder before setup runs.
  std::vector<std::pair<std::string, std::string>> userFiles;  // already in the start directory
  bool withHelp;
  std::vector<std::string> copied;
};

TEST(WorkspaceSetup, CopiesOnlyWhatTheStartDirectoryLacks) {
  // What an empty start folder receives, in the order copied lists it.
  const std::vector<std::string> everything = {"Config.ini", "Idioma.def", "creu2.ico",
                                               "PAUSE-32.bmp", "play32.bmp"};
  // Traced: where the user already has Config.ini and play32.bmp, only Idioma.def, creu2.ico and
  // PAUSE-32.bmp are copied, and both user files keep their bytes.
  const SetupCase cases[] = {
      {"an empty folder", {}, false, everything},
      {"with help",
       {},
       true,
       {"Config.ini", "Idioma.def", "creu2.ico", "PAUSE-32.bmp", "play32.bmp",
        "help/ENGLISHHELP.HLP", "help/img/a.png"}},
      {"the user's settings stay",
       {{"Config.ini", "Idiom=3\r\n"}, {"play32.bmp", "mine"}},
       false,
       {"Idioma.def", "creu2.ico", "PAUSE-32.bmp"}},
      {"nothing missing",
       {{"Config.ini", "a"},
        {"Idioma.def", "b"},
        {"creu2.ico", "c"},
        {"PAUSE-32.bmp", "d"},
        {"play32.bmp", "e"}},
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    Deliver(dir / "data", c.withHelp);
    const auto start = dir / "start";
    std::filesystem::create_directories(start);
    for (const auto& [name, bytes] : c.userFiles) WriteFile(start / name, bytes);

    // "nowhere" does not exist and comes first, so a missing candidate is passed over in favour of
    // data.
    const auto setup = SetUpWorkspace(start, {dir / "nowhere", dir / "data"});
    EXPECT_EQ(setup.copied, c.copied);
    EXPECT_TRUE(setup.errors.empty());
    // No case here has errors, so a message is due exactly when something was copied.
    EXPECT_EQ(setup.NeedsMessage(), !c.copied.empty());
    for (const auto& name : c.copied) {
      EXPECT_EQ(ReadFile(start / name), ReadFile(dir / "data" / name)) << name;
    }
    for (const auto& [name, bytes] : c.userFiles) EXPECT_EQ(ReadFile(start / name), bytes);
    EXPECT_FALSE(std::filesystem::exists(start / "notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(start / "samples"));
    // A second start finds everything there and has nothing to say.
    EXPECT_FALSE(SetUpWorkspace(start, {dir / "data"}).NeedsMessage());
  }
}

TEST(WorkspaceSetup, SaysOnceWhatItDidAndWhatFailed) {
  TempDir dir;
  Deliver(dir / "data", true);
  // The start folder and its parent do not exist yet; setup creates both.
  const auto setup = SetUpWorkspace(dir / "new" / "start", {dir / "data"});
  ASSERT_TRUE(std::filesystem::is_directory(dir / "new" / "start"));
  EXPECT_EQ(setup.source, dir / "data");
  // The settings files are named and the rest counted: play32 and PAUSE-32 give "2 pictures", and
  // the two files under help give "2 help files".
  EXPECT_EQ(setup.Message(), "The folder " + (dir / "new" / "start").string() +
                                 " was set up from " + (dir / "data").string() +
                                 ": Config.ini, Idioma.def, creu2.ico, 2 pictures and 2 help "
                                 "files copied in.");

  // No delivered data anywhere: the settings files are named, the folders
  // looked in listed.
  const auto lost = SetUpWorkspace(dir / "other", {dir / "nowhere"});
  EXPECT_TRUE(lost.copied.empty());
  ASSERT_EQ(lost.errors.size(), 1u);
  EXPECT_EQ(lost.Message(),
            "Not set up: no delivered Config.ini and Idioma.def were found "
            "(looked in " +
                (dir / "nowhere").string() + ").");

  // A file that cannot be written is reported; the rest is still copied.
  TempDir locked;
  // The help folder is made read-only (0500), so writing both help files fails while the top-level
  // files still land.
  std::filesystem::create_directories(locked / "start" / "help");
  ::chmod((locked / "start" / "help").c_str(), 0500);
  const auto partial = SetUpWorkspace(locked / "start", {dir / "data"});
  ::chmod((locked / "start" / "help").c_str(), 0700);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_EQ(partial.errors.size(), 2u);
    EXPECT_NE(partial.Message().find("Not set up: cannot write"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::exists(locked / "start" / "Config.ini"));
}

TEST(WorkspaceSetup, LooksBesideTheProgramAndInTheSourceTree) {
  // The expected list shows the candidates in order and unnormalised: beside the program, then
  // ../share/quorel, ../data and ../../data.
  const auto folders = settings::DeliveredDataFolders("/opt/quorel/bin");
  const std::vector<std::filesystem::path> expected = {
      "/opt/quorel/bin/data", "/opt/quorel/bin/../share/quorel", "/opt/quorel/bin/../data",
      "/opt/quorel/bin/../../data"};
  EXPECT_EQ(folders, expected);
  // A program built in a build folder of the source tree finds data/.
  const std::filesystem::path built = std::filesystem::path(QUOREL_CLI_PATH).parent_path();
  const std::filesystem::path data = std::filesystem::path(QUOREL_SOURCE_DIR) / "data";
  bool found = false;
  std::error_code error;
  for (const auto& folder : settings::DeliveredDataFolders(built)) {
    // The error_code form keeps candidates that do not exist from throwing; one equivalent folder
    // is enough.
    found = found || std::filesystem::equivalent(folder, data, error);
  }
  EXPECT_TRUE(found) << built;
}

}  // namespace
