// quorel-cli send through the real serial layer to quorel-signsim on a
// pseudo-terminal; the simulator's flash file is compared afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "serial/loader_fixture.h"
#include "serial/simulator_process.h"
#include "support/temp_dir.h"
#include "transfer/boot_loader.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

// Port numbers count from 0, so 4 is reported as COM5.
constexpr int kPortNumber = 4;  // COM5

// Serial settings for port 4. The test that changes Timeout_1 replaces exactly the 13 characters
// of "Timeout_1=300".
const char* kConfigIni =
    "[Serial]\r\nPuertoSerie=4\r\nBauds=115200\r\nLongDato=8\r\nStopBits=0\r\nParidad=0\r\n"
    "Tout_TX_PerChar=0\r\nTout_TX_Total=0\r\nTout_RX_InterChar=0\r\nTout_RX_PerChar=0\r\n"
    "Tout_RX_Total=20\r\nTimeout_0=1000\r\nTimeout_1=300\r\nTimeout_2=1000\r\nTimeout_3=400\r\n"
    "Timeout_4=1000\r\nModelForDisplay1=Small\r\nModelForDisplay2=Medium\r\n"
    "ModelForDisplay3=Large\r\nModelForDisplaySelected=1\r\nIdiomForDisplay1=English\r\n"
    "IdiomForDisplay2=Catalan\r\nIdiomForDisplaySelected=1\r\n";

// The simulator with a view of its flash sectors.
class Simulator : public serial_tests::SimulatorProcess {
 public:
  Simulator(const TempDir& root, const std::string& extra)
      : SimulatorProcess(root.Path(), kPortNumber, extra) {}

  // Runs the simulator binary's dump of one sector of its flash file and returns the bytes it
  // prints. A nonzero exit fails the test.
  std::string Sector(int sector) const {
    std::string bytes;
    EXPECT_EQ(RunCommand(std::string("'") + QUOREL_SIGNSIM_PATH + "' dump --flash '" +
                             FlashFile().string() + "' --sector " + std::to_string(sector),
                         &bytes),
              0);
    return bytes;
  }
};

// Only the program path and the root are quoted here, so callers quote any paths inside the
// arguments themselves.
std::string Cli(const TempDir& root, const std::string& arguments) {
  return std::string("'") + QUOREL_CLI_PATH + "' " + arguments + " --root '" +
         root.Path().string() + "'";
}

std::string LinkedImage(const TempDir& root) {
  std::filesystem::create_directories(root / "Dialogs");
  // The literal is split after each "\x19" because a hex escape would otherwise swallow the digits
  // that follow. The explicit length of 27 keeps the embedded NULs.
  WriteFile(root / "Dialogs" / "Shop.dlg", std::string("\x19"
                                                       "2410AOpen all day\0\x19"
                                                       "050050\0",
                                                       27));
  std::string output;
  EXPECT_EQ(RunCommand(
                Cli(root, "link --kind dialog Shop.dlg -o '" + (root / "image.bin").string() + "'"),
                &output),
            0);
  return ReadFile(root / "image.bin");
}

// The same record format as the loader test, with the checksum written as (0x100 − sum mod 256)
// mod 256 and the CRLF added in the last snprintf.
std::string HexRecord(unsigned address, const std::string& bytes) {
  unsigned sum = static_cast<unsigned>(bytes.size()) + (address >> 8) + (address & 0xFF);
  char text[16];
  std::snprintf(text, sizeof text, ":%02zX%04X00", bytes.size(), address);
  std::string line = text;
  for (unsigned char b : bytes) {
    std::snprintf(text, sizeof text, "%02X", b);
    line += text;
    sum += b;
  }
  std::snprintf(text, sizeof text, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
  return line + text;
}

void SendAndCompare(const std::string& simulatorOptions) {
  TempDir root;
  WriteFile(root / "Config.ini", kConfigIni);
  const std::string image = LinkedImage(root);
  ASSERT_GT(image.size(), 16u);
  Simulator simulator(root, simulatorOptions);
  ASSERT_FALSE(simulator.Device().empty());
  std::string output;

  // The linked image padded with zeros to 32768 bytes must equal sector 13.
  ASSERT_EQ(
      RunCommand(Cli(root, "send image '" + (root / "image.bin").string() + "'"), &output, true), 0)
      << output;
  std::string expectedImage = image;
  expectedImage.resize(32768, '\0');
  EXPECT_EQ(simulator.Sector(13), expectedImage);

  const std::string clock = "--date 01/01/2024 --time 13:05:09 --slave --language 2 --model 3";
  // The configuration is sent, then built locally with the same options, and sector 1 must equal
  // that block.
  ASSERT_EQ(RunCommand(Cli(root, "send config " + clock), &output, true), 0) << output;
  ASSERT_EQ(
      RunCommand(Cli(root, "config-block " + clock + " -o '" + (root / "block.bin").string() + "'"),
                 &output),
      0);
  const std::string block = ReadFile(root / "block.bin");
  EXPECT_EQ(simulator.Sector(1), block);
  const std::string head = block.substr(0, 16);
  // Year 2024 is 0x07E8, stored as E8 07.
  EXPECT_EQ(head, std::string("\1\0\x09\0\5\0\x0D\0\0\0\0\0\xE8\x07\0\0", 16));
  // Bytes 514 to 525 hold mode 0x0100 for --slave and language word 0, since position 2 is not the
  // first. The fixed words 0x1409 and 0x0901 follow, then 0x0E and model byte 2 for --model 3.
  EXPECT_EQ(block.substr(514, 12), std::string("\0\1\0\0\0\0\x09\x14\1\x09\x0E\2", 12));

  const std::string block0(300, 'A');
  const std::string block2 = "firmware in block two";
  // Block 0 is 300 'A's split into 200 bytes at address 0 and 100 at 0xC8 (200). The short text
  // goes to 0x2000, which is block 2.
  WriteFile(root / "fw.hex", HexRecord(0x0000, block0.substr(0, 200)) +
                                 HexRecord(0x00C8, block0.substr(200)) + HexRecord(0x2000, block2) +
                                 ":00000001FF\r\n");
  ASSERT_EQ(
      RunCommand(Cli(root, "send firmware '" + (root / "fw.hex").string() + "'"), &output, true), 0)
      << output;
  std::string expected0 = block0;
  expected0.resize(4096, '\xFF');
  std::string expected2 = block2;
  expected2.resize(4096, '\xFF');
  // Unwritten bytes of firmware blocks read 0xFF, unlike the zero padding of the image.
  EXPECT_EQ(simulator.Sector(0), expected0);
  EXPECT_EQ(simulator.Sector(2), expected2);
  EXPECT_EQ(simulator.Sector(1), block);  // firmware left the configuration alone
}

TEST(EndToEnd, ImageConfigurationAndFirmwareReachTheFlashExactly) {
  SendAndCompare("");
}

TEST(EndToEnd, OneDamagedByteInTenThousandStillEndsExact) {
  SendAndCompare("--corrupt 0.0001 --seed 7");
}

TEST(EndToEnd, MissingPortFailsWithAClearMessage) {
  TempDir root;
  WriteFile(root / "Config.ini", kConfigIni);
  std::filesystem::create_directories(root / "ports");
  // COM5 is mapped to a path that does not exist. With two retries the message must give the try
  // count.
  WriteFile(root / "ports" / "com5", (root / "nothing-here").string() + "\n");
  ASSERT_GT(LinkedImage(root).size(), 16u);
  std::string output;
  EXPECT_NE(RunCommand(Cli(root, "send image '" + (root / "image.bin").string() + "' --retries 2"),
                       &output, true),
            0);
  EXPECT_NE(output.find("transfer failed after 2 tries: cannot open COM5"), std::string::npos)
      << output;
}

// A second program that wants a port another one holds is told so.
TEST(EndToEnd, APortInUseIsSaidToBeInUse) {
  TempDir root;
  WriteFile(root / "Config.ini", kConfigIni);
  const std::string image = LinkedImage(root);
  Simulator simulator(root, "");
  ASSERT_FALSE(simulator.Device().empty());
  auto settings = serial_tests::TestSettings();
  settings.port = kPortNumber;
  // The holder opens COM5 first and stays open until the test ends, so the CLI's open meets a busy
  // port.
  devicelink::BootLoader holder(settings, root.Path());
  ASSERT_TRUE(holder.IsOpen()) << holder.OpenFailure();
  std::string output;
  EXPECT_NE(RunCommand(Cli(root, "send image '" + (root / "image.bin").string() + "' --retries 1"),
                       &output, true),
            0);
  EXPECT_NE(output.find("cannot open COM5 (" + simulator.Device() + "): it is in use by another " +
                        "program"),
            std::string::npos)
      << output;
}

// A sign that never answers, even with the longest time-outs the file can
// give: send shows what it waits for and fails the try saying what was
// awaited.
TEST(EndToEnd, ASilentSignIsShownAwaitedAndFailsTheTry) {
  TempDir root;
  std::string config = kConfigIni;
  // 65535 is the largest value a uint16_t time-out can take.
  config.replace(config.find("Timeout_1=300"), 13, "Timeout_1=65535");
  WriteFile(root / "Config.ini", config);
  WriteFile(root / "image.bin", std::string(100, 'x'));
  // A pseudo-terminal whose master end is open but never written gives the CLI a real device that
  // stays silent.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  std::filesystem::create_directories(root / "ports");
  // The port file names the slave device and adds "no-modem-lines" on a second line.
  WriteFile(root / "ports" / "com5", std::string(ptsname(terminal)) + "\nno-modem-lines\n");
  std::string output;
  EXPECT_EQ(RunCommand(
                Cli(root, "send image '" + (root / "image.bin").string() + "' --force --retries 1"),
                &output, true),
            1);
  close(terminal);
  EXPECT_NE(output.find("quorel-cli send: waiting for \"Synchronized\" in answer to \"?\"\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("try 1 of 1 failed: the sign sent nothing for 8 seconds: nothing "
                        "answered \"?\" in 1 try (awaited \"Synchronized\")"),
            std::string::npos)
      << output;
}

// A sign on a line without modem lines, which nothing but a power cycle
// brings back to its auto-baud: after the first transfer it still reads
// commands, and the next transfers reach it there.
TEST(EndToEnd, ASignThatCannotBeResetTakesTransferAfterTransfer) {
  TempDir root;
  WriteFile(root / "Config.ini", kConfigIni);
  // The simulator runs with --no-idle-sync. Each of three configuration sends with a different
  // time is compared against a block built locally from the same options, so the second and third
  // transfers must reach the sign too.
  Simulator simulator(root, "--no-idle-sync");
  ASSERT_FALSE(simulator.Device().empty());
  std::string output;
  for (const char* clock : {"--time 10:00:00", "--time 11:00:00", "--time 12:00:00"}) {
    ASSERT_EQ(
        RunCommand(Cli(root, std::string("send config --date 2024-01-01 ") + clock), &output, true),
        0)
        << output;
    ASSERT_EQ(RunCommand(Cli(root, std::string("config-block --date 2024-01-01 ") + clock +
                                       " -o '" + (root / "block.bin").string() + "'"),
                         &output),
              0);
    EXPECT_EQ(simulator.Sector(1), ReadFile(root / "block.bin")) << clock;
  }
}

}  // namespace
