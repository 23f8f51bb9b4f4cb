// quorel-cli send, ports and quorel-signsim as a technician uses them: the
// ports named in any of their spellings, refusals before the line is
// touched, and one line that says what happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "support/temp_dir.h"

// posix_spawn takes the environment explicitly, so passing environ gives the simulator the test's
// own environment.
extern char** environ;

namespace {

using namespace std::string_literals;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

// This Config.ini uses CR LF line ends. Its stored port number 4 is used when --port is absent,
// and it names COM5, because port numbers count from 0.
const char kConfigIni[] =
    "PuertoSerie=4\r\nBauds=115200\r\nLongDato=8\r\nStopBits=0\r\nParidad=0\r\n"
    "Tout_TX_PerChar=0\r\nTout_TX_Total=0\r\nTout_RX_InterChar=0\r\nTout_RX_PerChar=0\r\n"
    "Tout_RX_Total=20\r\nTimeout_0=1000\r\nTimeout_1=50\r\nTimeout_2=1000\r\nTimeout_3=400\r\n"
    "Timeout_4=1000\r\nModelForDisplay1=Small\r\nModelForDisplaySelected=1\r\n"
    "IdiomForDisplay1=English\r\nIdiomForDisplaySelected=1\r\n";

// status is the command's exit status, out its standard output and err its standard error.
struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// quorel-signsim serve on a new pseudo-terminal, as a technician starts it.
class Simulator {
 public:
  // The child's standard output goes into a pipe. Its first line is the pseudo-terminal path the
  // simulator serves, and that path is kept in device_. If the pipe or the spawn fails, device_
  // stays empty, and the tests assert against that.
  Simulator(const std::filesystem::path& root, const std::string& com) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string flash = (root / "flash.bin").string();
    const std::string rootText = root.string();
    const char* argv[] = {QUOREL_SIGNSIM_PATH, "serve", "--flash",   flash.c_str(), "--root",
                          rootText.c_str(),    "--com", com.c_str(), nullptr};
    if (posix_spawn(&pid_, QUOREL_SIGNSIM_PATH, &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that fgets sees end of file if the child exits without
    // printing, instead of waiting forever.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[256] = {};
    if (pid_ > 0 && std::fgets(line, sizeof line, stream) != nullptr) device_ = line;
    std::fclose(stream);
    if (!device_.empty()) device_.pop_back();  // the line end
  }
  ~Simulator() { Stop(); }
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Stops it as a service manager would; the signal that ended it (0 when
  // it exited by itself).
  int Stop() {
    // Returns -1 when nothing is running, so the destructor's call after a test has already
    // stopped the simulator does nothing.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  const std::string& Device() const { return device_; }

 private:
  pid_t pid_ = -1;
  std::string device_;
};

class SendCommand : public ::testing::Test {
 protected:
  // Each test gets a root holding Config.ini, a dialog and the image.bin that link builds from
  // that dialog. The sends use that image.
  SendCommand() {
    WriteFile(root_ / "Config.ini", kConfigIni);
    std::filesystem::create_directories(root_ / "Dialogs");
    WriteFile(root_ / "Dialogs" / "Shop.dlg",
              "\x19"
              "2410AOpen all day\0\x19"
              "050050\0"s);
    EXPECT_EQ(Cli("link Shop.dlg -o image.bin").status, 0);
  }

  CliRun Cli(const std::string& arguments) {
    CliRun run;
    // Standard error goes to a file in a second temporary folder, so the file never appears among
    // the files in root_ that the commands work on.
    const std::string err = (errors_ / "stderr.txt").string();
    // The command runs from root_, so relative names such as image.bin and the ports folder
    // resolve there.
    run.status = RunCommand("cd '" + root_.Path().string() + "' && " + QUOREL_CLI_PATH + " " +
                                arguments + " 2>'" + err + "'",
                            &run.out);
    run.err = ReadFile(err);
    return run;
  }

  TempDir root_;
  TempDir errors_;
};

// status is 1 for files the sign cannot take and 2 for wrong arguments, as the cases below use it.
struct RefusalCase {
  std::string arguments;
  int status;
  std::string error;  // a part of standard error
};

TEST_F(SendCommand, RefusesWhatTheSignCannotTakeBeforeTouchingTheLine) {
  WriteFile(root_ / "empty.bin", "");
  WriteFile(root_ / "garbage.bin", std::string(100, 'x'));
  WriteFile(root_ / "nodata.hex", ":00000001FF\n");
  WriteFile(root_ / "noend.hex", ":0400000001020304F2\n");
  WriteFile(root_ / "zero.hex", ":0400000001020304F2\n\0:00000001FF\n"s);
  const RefusalCase cases[] = {
      {"send image empty.bin", 1,
       "empty.bin is no device image the sign can read: the file is empty"},
      {"send image garbage.bin", 1, "(--force sends it anyway)"},
      {"send firmware nodata.hex", 1, "nodata.hex: line 1: the file holds no data record"},
      {"send firmware noend.hex", 1, "noend.hex: line 1: the file has no end-of-file record"},
      {"send firmware zero.hex", 1, "zero.hex: line 2: a zero byte stands in the text"},
      {"send image image.bin --port COM0", 2, "--port: port 'COM0' is neither COMn"},
      {"send image image.bin --port LPT1", 2, "is neither COMn, a device path nor a port number"},
      {"send image image.bin --port /dev/nothing0", 2, "no port number leads to /dev/nothing0"},
      {"send image image.bin --port 256", 2, "outside COM1-COM256 (numbers 0-255)"},
      {"send config --date 2024-13-01", 2, "--date must be a real date written YYYY-MM-DD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    // The line was never used: no try, nothing failed on it.
    EXPECT_EQ(run.err.find("send: try"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("transfer failed"), std::string::npos) << run.err;
  }
}

TEST_F(SendCommand, EveryFailedTrySaysWhy) {
  // A port whose device does not exist, and a line where nothing answers.
  std::filesystem::create_directories(root_ / "ports");
  // ports/com9 holds a path that does not exist. COM9, also reached as port number 8, therefore
  // fails to open on every try.
  WriteFile(root_ / "ports" / "com9", (root_ / "no-such-device").string() + "\n");
  // The master stays open and nobody reads it, so its slave path is a line that exists but where
  // nothing answers. The com5 entry makes that path COM5.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string silent = ptsname(terminal);
  WriteFile(root_ / "ports" / "com5", silent + "\nno-modem-lines\n");
  WriteFile(root_ / "garbage.bin", std::string(100, 'x'));

  const std::string missing =
      "COM9 (" + (root_ / "no-such-device").string() + "): there is no such device";
  // The boot loader's own account of the silence.
  const std::string kSilence = "nothing answered \"?\"";
  // The messages say "1 try" but "2 tries". Each try's reason is repeated in the final line.
  const std::pair<std::string, std::string> cases[] = {
      {"send image garbage.bin --force --port COM9 --retries 1",
       "quorel-cli send: try 1 of 1 failed: cannot open " + missing +
           "\nquorel-cli send: transfer failed after 1 try: cannot open " + missing + "\n"},
      {"send image image.bin --port 8 --retries 2",
       "quorel-cli send: try 1 of 2 failed: cannot open " + missing +
           "\nquorel-cli send: try 2 of 2 failed: cannot open " + missing +
           "\nquorel-cli send: transfer failed after 2 tries: cannot open " + missing + "\n"},
      {"send image image.bin --port " + silent + " --retries 1",
       "quorel-cli send: try 1 of 1 failed: " + kSilence + " on COM5 (" + silent +
           ")\nquorel-cli send: transfer failed after 1 try: " + kSilence + " on COM5 (" + silent +
           ")\n"},
  };
  for (const auto& [arguments, said] : cases) {
    SCOPED_TRACE(arguments);
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Only the silent line's message carries the loader's own try count, and that count is removed
    // before the comparison.
    if (said.find(kSilence) == std::string::npos) {
      EXPECT_EQ(run.err, said);
    } else {
      // "... in N tries (awaited "Synchronized")": the count is the loader's.
      const std::regex tries(" in [0-9]+ tries \\(awaited \"Synchronized\"\\)");
      EXPECT_EQ(std::regex_replace(run.err, tries, ""), said) << run.err;
    }
  }
  // The master is closed only after all cases, so the silent line exists for every run.
  close(terminal);
}

struct PortCase {
  std::string com;   // quorel-signsim --com
  std::string port;  // quorel-cli send --port; empty: PuertoSerie (4)
  std::string name;  // the port both mean
};

// One meaning across both tools: COM5, the stored number 4 and a device
// path name the same port; the simulator's entry goes when it stops.
TEST_F(SendCommand, ReachesTheSimulatorByEveryNameOfThePort) {
  std::filesystem::create_directories(root_ / "ports");
  WriteFile(root_ / "ports" / "com36", "/dev/ttyUSB9\n");  // the technician's own entry
  const PortCase cases[] = {
      {"COM5", "", "COM5"},
      {"4", "com5", "COM5"},
      {"/dev/ttyUSB3", "COM36", "COM36"},
      {"COM36", "DEVICE", "COM36"},  // the simulator's own device path
  };
  const std::string image = ReadFile(root_ / "image.bin");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.com + " / " + c.port);
    // "COM36" gives "com36", the name of its entry file under ports.
    const std::string entryFile = "com" + c.name.substr(3);
    // before holds the technician's own entry, which exists here only for COM36, so the entry can
    // be checked after the simulator stops.
    const std::string before = std::filesystem::exists(root_ / "ports" / entryFile)
                                   ? ReadFile(root_ / "ports" / entryFile)
                                   : "";
    Simulator simulator(root_.Path(), c.com);
    ASSERT_FALSE(simulator.Device().empty());
    // While the simulator runs, its entry replaces any earlier one and names its pseudo-terminal.
    EXPECT_EQ(ReadFile(root_ / "ports" / entryFile), simulator.Device() + "\nno-modem-lines\n");

    const CliRun ports = Cli("ports --root .");
    EXPECT_EQ(ports.status, 0) << ports.err;
    // A listing row is the name, the zero-based number and the device. COM5 shows 4 and COM36
    // shows 35.
    const std::regex listed("\\n" + c.name + " +" +
                            std::to_string(std::stoi(c.name.substr(3)) - 1) + " +" +
                            simulator.Device() + " ");
    EXPECT_TRUE(std::regex_search(ports.out, listed)) << ports.out;

    // The fourth case passes the simulator's device path, which is known only once the simulator
    // runs.
    const std::string port = c.port == "DEVICE" ? simulator.Device() : c.port;
    const CliRun sent = Cli("send image image.bin" + (port.empty() ? "" : " --port " + port));
    ASSERT_EQ(sent.status, 0) << sent.err;
    const std::regex line("sent the device image image\\.bin \\(" + std::to_string(image.size()) +
                          " bytes\\) to " + c.name + " \\(" + simulator.Device() +
                          "\\) in [0-9]+\\.[0-9] s; the sign's compare passed\\n");
    EXPECT_TRUE(std::regex_match(sent.out, line)) << sent.out;
    EXPECT_EQ(sent.err, "");  // no progress bar when standard error is no terminal

    // Stop returns SIGTERM only if the simulator was still running and that signal ended it.
    EXPECT_EQ(simulator.Stop(), SIGTERM);
    // Stopping removes the simulator's entry, or puts back the technician's own entry.
    if (before.empty()) {
      EXPECT_FALSE(std::filesystem::exists(root_ / "ports" / entryFile));
    } else {
      EXPECT_EQ(ReadFile(root_ / "ports" / entryFile), before);
    }
  }
  // All four sends went to the one flash.bin, so its sector 13 must begin with the image's bytes.
  std::string sector;
  ASSERT_EQ(RunCommand("'"s + QUOREL_SIGNSIM_PATH + "' dump --flash '" +
                           (root_ / "flash.bin").string() + "' --sector 13",
                       &sector),
            0);
  EXPECT_EQ(sector.substr(0, image.size()), image);
}

}  // namespace
