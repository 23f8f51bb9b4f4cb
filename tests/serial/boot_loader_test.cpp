/*
 * Drives BootLoader against a simulated sign and checks three things: the commands the sign
 * received, the lines it was sent and the flash it ends with. An image is 32768 bytes sent as
 * eight 4096-byte blocks. Each block is written to RAM at 1073742336 (0x40000200) and then copied
 * into sector 13 at 0x30000. The configuration block goes to sector 1 alone, and firmware from an
 * Intel HEX file is copied only for the blocks that hold data. Faults are set on the simulator to
 * refuse, resend, drop, damage or misdirect, and every success must still leave the flash exact.
 * Each test builds its own rig, whose command log spans all the transfers made on it.
 */
#include "transfer/boot_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "loader_fixture.h"
#include "support/temp_dir.h"
#include "transfer/port_map.h"

namespace {

using serial_tests::DataArea;
using serial_tests::FillDataArea;
using serial_tests::LoaderOnSimulator;
using serial_tests::PatternBytes;
using Kind = signsim::ReceivedLine::Kind;

// 8 × 4096 = 32768, so there are eight W and eight C commands. Copy k targets 196608 + 4096·k,
// where 196608 is 0x30000.
TEST(BootLoaderImage, WritesEightBlocksIntoSectorThirteenAndErasesOncePerTransfer) {
  LoaderOnSimulator rig;
  auto& loader = rig.Loader();
  FillDataArea(loader, 1);
  ASSERT_TRUE(loader.SendImage(false));

  EXPECT_EQ(rig.CommandsStarting("W ").size(), 8u);
  for (const auto& w : rig.CommandsStarting("W ")) EXPECT_EQ(w, "W 1073742336 4096");
  const auto copies = rig.CommandsStarting("C ");
  ASSERT_EQ(copies.size(), 8u);
  for (size_t k = 0; k < copies.size(); ++k) {
    EXPECT_EQ(copies[k], "C " + std::to_string(196608 + 4096 * k) + " 1073742336 4096");
  }
  // The whole transfer erases sector 13 once, not once per block.
  EXPECT_EQ(rig.CommandsStarting("E ").size(), 1u);
  EXPECT_EQ(rig.CommandsStarting("E 13 13").size(), 1u);
  EXPECT_EQ(rig.FlashRange(0x30000, 32768), DataArea(loader, 32768));
  // After the transfer the sign is back to running, out of its boot loader.
  EXPECT_EQ(rig.Sign().CurrentState(), signsim::IspSimulator::State::kRunning);

  // A second transfer with other content erases the sector again.
  FillDataArea(loader, 2);
  ASSERT_TRUE(loader.SendImage(false));
  // The count reaches 2 because the rig's log still holds the first transfer's erase.
  EXPECT_EQ(rig.CommandsStarting("E 13 13").size(), 2u);
  EXPECT_EQ(rig.FlashRange(0x30000, 32768), DataArea(loader, 32768));
}

// The configuration path prepares sector 1, erases it, prepares it again and copies one block to
// 4096 (0x1000). Sector 2 at 0x2000 stays 0xFF, so nothing past that block was written.
TEST(BootLoaderImage, ConfigurationBlockGoesToSectorOneAlone) {
  LoaderOnSimulator rig;
  auto& loader = rig.Loader();
  FillDataArea(loader, 3);
  ASSERT_TRUE(loader.SendImage(true));
  // Keeps only the prepare, erase and copy commands, in the order they were sent.
  const std::vector<std::string> flashCommands = [&] {
    std::vector<std::string> found;
    for (const auto& c : rig.Commands()) {
      if (c[0] == 'P' || c[0] == 'E' || c[0] == 'C') found.push_back(c);
    }
    return found;
  }();
  EXPECT_EQ(flashCommands,
            (std::vector<std::string>{"P 1 1", "E 1 1", "P 1 1", "C 4096 1073742336 4096"}));
  EXPECT_EQ(rig.FlashRange(0x1000, 4096), DataArea(loader, 4096));
  EXPECT_EQ(rig.FlashRange(0x2000, 4096), std::vector<uint8_t>(4096, 0xFF));
}

// One 4096-byte block goes as 91 data lines of 61 characters and a closing 5-character line that
// starts with '!'. These are followed by five checksum lines.
TEST(BootLoaderImage, EachBlockIsNinetyTwoLinesEndingWithAOneByteLine) {
  LoaderOnSimulator rig;
  FillDataArea(rig.Loader(), 4);
  ASSERT_TRUE(rig.Loader().SendImage(true));
  const auto data = rig.Lines(Kind::kData);
  ASSERT_EQ(data.size(), 92u);
  EXPECT_EQ(data.back()[0], '!');
  EXPECT_EQ(data.back().size(), 5u);
  for (size_t i = 0; i + 1 < data.size(); ++i) EXPECT_EQ(data[i].size(), 61u) << i;
  EXPECT_EQ(rig.Lines(Kind::kChecksum).size(), 5u);
}

TEST(BootLoaderImage, RefusedChecksumSendsTheGroupAgainFromTheLastAcceptedOne) {
  struct Case {
    int refused;         // checksum number the sign answers RESEND
    size_t firstResent;  // index of the data line sent after it
  };
  for (const Case c : {Case{0, 0}, Case{1, 20}, Case{4, 80}}) {
    LoaderOnSimulator rig;
    rig.Sign().Faults().resendChecksums = {c.refused};
    FillDataArea(rig.Loader(), 5);
    ASSERT_TRUE(rig.Loader().SendImage(true));
    std::vector<std::string> data;
    std::vector<std::string> afterRefusal;
    int checksums = 0;
    bool refusedSeen = false;
    for (const auto& line : rig.Sign().Received()) {
      // The short-circuit counts only checksum lines. Every data line after the refused checksum,
      // the resent group included, goes to afterRefusal.
      if (line.kind == Kind::kChecksum && checksums++ == c.refused) {
        refusedSeen = true;
      } else if (line.kind == Kind::kData) {
        (refusedSeen ? afterRefusal : data).push_back(line.text);
      }
    }
    ASSERT_FALSE(afterRefusal.empty());
    EXPECT_EQ(afterRefusal.front(), data.at(c.firstResent)) << c.refused;
    EXPECT_EQ(rig.FlashRange(0x1000, 4096), DataArea(rig.Loader(), 4096));
  }
}

// Builds one Intel HEX data record: a colon, the byte count, the 16-bit address, type 00, the data
// and a checksum. The checksum makes every byte of the record sum to 0 modulo 256.
std::string HexRecord(uint16_t address, const std::vector<uint8_t>& bytes) {
  uint8_t sum = static_cast<uint8_t>(bytes.size() + (address >> 8) + (address & 0xFF));
  char text[24];
  std::snprintf(text, sizeof text, ":%02X%04X00", static_cast<unsigned>(bytes.size()), address);
  std::string line = text;
  for (uint8_t b : bytes) {
    std::snprintf(text, sizeof text, "%02X", b);
    line += text;
    sum = static_cast<uint8_t>(sum + b);
  }
  // Negation happens in int, so the mask is needed. For example, a sum of 0x10 gives checksum
  // 0xF0.
  std::snprintf(text, sizeof text, "%02X", static_cast<uint8_t>(-sum) & 0xFF);
  return line + text + "\r\n";
}

// There are 32 bytes at 0 and 16 at 0x2000, with nothing in block 1. So only blocks 0 and 2 are
// copied, sector 1 is neither prepared nor erased, and the rest of each copied block is 0xFF.
TEST(BootLoaderFirmware, CopiesOnlyTheBlocksThatHoldData) {
  testing_support::TempDir dir;
  const auto block0 = PatternBytes(32, 7);
  const auto block2 = PatternBytes(16, 8);
  testing_support::WriteFile(
      dir / "fw.hex", HexRecord(0x0000, block0) + HexRecord(0x2000, block2) + ":00000001FF\r\n");
  LoaderOnSimulator rig;
  rig.Sign().MutableFlash()[0x1000] = 0x12;  // sector 1 must stay as it is
  ASSERT_TRUE(rig.Loader().SendFirmware(dir / "fw.hex"));

  EXPECT_EQ(rig.CommandsStarting("C "),
            (std::vector<std::string>{"C 0 1073742336 4096", "C 8192 1073742336 4096"}));
  EXPECT_TRUE(rig.CommandsStarting("P 1 1").empty());
  EXPECT_TRUE(rig.CommandsStarting("E 1 1").empty());
  std::vector<uint8_t> expected0(4096, 0xFF);
  std::copy(block0.begin(), block0.end(), expected0.begin());
  std::vector<uint8_t> expected2(4096, 0xFF);
  std::copy(block2.begin(), block2.end(), expected2.begin());
  EXPECT_EQ(rig.FlashRange(0, 4096), expected0);
  EXPECT_EQ(rig.FlashRange(8192, 4096), expected2);
  EXPECT_EQ(rig.Sign().Flash()[0x1000], 0x12);
}

// The reason names what is wrong with the file, a file too large to read
// included.
TEST(BootLoaderFirmware, UnreadableFileFailsWithoutTalkingToTheSign) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "bad.hex", ":0400000001020304F3\r\n");
  testing_support::WriteFile(dir / "huge.hex", ":00000001FF\r\n");
  // 200 << 20 is 209715200 bytes, above the limit of 67108864 named in the reason.
  std::filesystem::resize_file(dir / "huge.hex", 200u << 20);
  const std::pair<const char*, std::string> cases[] = {
      {"bad.hex", "line 1: the line's bytes do not sum to 0"},
      {"missing.hex", "the file does not exist"},
      {"huge.hex", "the file is 209715200 bytes, more than the 67108864 this file may have"},
  };
  LoaderOnSimulator rig;
  for (const auto& [name, reason] : cases) {
    EXPECT_FALSE(rig.Loader().SendFirmware(dir / name));
    // rfind(prefix, 0) == 0 is a starts-with test, so the reason may go on past the expected text.
    EXPECT_EQ(
        rig.Loader().LastFailure().rfind((dir / name).string() + " cannot be sent: " + reason, 0),
        0u)
        << rig.Loader().LastFailure();
  }
  // None of the three files led to any command reaching the sign.
  EXPECT_TRUE(rig.Commands().empty());
}

TEST(BootLoaderImage, MissingPortFailsAfterTheResetWaitsOnly) {
  testing_support::TempDir dir;
  // Port entry 0 is reported as COM1 and points at a path that does not exist.
  ASSERT_TRUE(devicelink::WritePortEntry(dir.Path(), 0, {(dir / "no-such-device").string(), true}));
  platform::FakeClock clock(5000);
  platform::ScopedClock scoped(clock);
  auto settings = serial_tests::TestSettings();
  devicelink::BootLoader loader(settings, dir.Path());
  EXPECT_FALSE(loader.IsOpen());
  EXPECT_FALSE(loader.SendImage(false));
  // The fake clock starts at 5000. Only the two reset waits of 200 and 900 ms pass, 1100 in all,
  // before the open fails.
  EXPECT_EQ(clock.TickCount() - 5000, 200u + 900u);
  EXPECT_EQ(loader.LastFailure(), "cannot open COM1 (" + (dir / "no-such-device").string() +
                                      "): there is no such device");
}

// The hook receives bytes sent against the 32768 total. Cancelling past 2·4096 + 1000 = 9192 bytes
// falls inside block 3, so its W has gone but only two copies follow. The cancelled transfer still
// returns true, and the third 4096 bytes at 0x32000 stay erased to 0xFF.
TEST(BootLoaderImage, CancelStopsAtTheNextLineResetsTheSignAndReportsSuccess) {
  LoaderOnSimulator rig;
  auto& loader = rig.Loader();
  FillDataArea(loader, 9);
  loader.SetLineHook([&](size_t sent, size_t total) {
    EXPECT_EQ(total, 32768u);
    if (sent >= 2 * 4096 + 1000) loader.Cancel();
  });
  EXPECT_TRUE(loader.SendImage(false));
  EXPECT_TRUE(loader.Cancelled());
  EXPECT_EQ(rig.CommandsStarting("C ").size(), 2u);
  EXPECT_EQ(rig.CommandsStarting("W ").size(), 3u);
  EXPECT_EQ(rig.Sign().CurrentState(), signsim::IspSimulator::State::kRunning);
  EXPECT_EQ(rig.FlashRange(0x30000, 8192), DataArea(loader, 8192));
  EXPECT_EQ(rig.FlashRange(0x32000, 4096), std::vector<uint8_t>(4096, 0xFF));
}

// With no answer at all, the transfer ends by time-out before any RAM write.
TEST(BootLoaderImage, SilentOrAbsentBootLoaderFailsTheTransfer) {
  LoaderOnSimulator rig;
  rig.Sign().Faults().silent = true;
  EXPECT_FALSE(rig.Loader().SendImage(false));
  EXPECT_TRUE(rig.Loader().TimedOut());
  EXPECT_TRUE(rig.CommandsStarting("W ").empty());
}

// Refusals the sign can make; each must end with the flash exactly as sent.
// Sector 13 starts full of zeros, so a copy into a sector that was not
// erased would leave wrong bytes behind.
TEST(BootLoaderImage, RefusalsAreRepeatedUntilTheFlashIsExact) {
  struct Case {
    const char* name;
    signsim::IspFaults faults;
  };
  // Five cases, each with a single kind of fault. A dropRate with a fixed seed makes the dropped
  // bytes repeat from run to run.
  std::vector<Case> cases(5);
  cases[0] = {"erase refused", {}};
  cases[0].faults.refuseErases = 2;
  cases[1] = {"write refused", {}};
  cases[1].faults.refuseWrites = 3;
  cases[2] = {"copy refused", {}};
  cases[2].faults.refuseCopies = 3;
  cases[3] = {"checksums refused", {}};
  cases[3].faults.resendChecksums = {0, 1, 2, 7, 8, 30};
  cases[4] = {"bytes dropped", {}};
  cases[4].faults.dropRate = 0.0005;
  cases[4].faults.seed = 11;
  for (const auto& c : cases) {
    LoaderOnSimulator rig;
    rig.Sign().SetFaults(c.faults);
    // Writes zeros over all 32768 bytes of sector 13.
    std::fill_n(rig.Sign().MutableFlash().begin() + 0x30000, 0x8000, 0x00);
    FillDataArea(rig.Loader(), 12);
    bool sent = false;
    // Up to four transfers, as a caller's retries would give.
    for (int attempt = 0; attempt < 4 && !sent; ++attempt) sent = rig.Loader().SendImage(false);
    ASSERT_TRUE(sent) << c.name;
    EXPECT_EQ(rig.FlashRange(0x30000, 32768), DataArea(rig.Loader(), 32768)) << c.name;
  }
}

// A copy that took its bytes from elsewhere clears flash bits that no later
// copy can set again: the comparison after each copy catches it, the
// transfer fails, and the next one erases the sector and ends exact.
TEST(BootLoaderImage, CopyFromTheWrongPlaceFailsTheTransferAndTheRetryMendsIt) {
  LoaderOnSimulator rig;
  // Only the first copy takes its bytes from the wrong place.
  rig.Sign().Faults().misdirectCopies = 1;
  FillDataArea(rig.Loader(), 13);
  EXPECT_FALSE(rig.Loader().SendImage(false));
  EXPECT_NE(rig.FlashRange(0x30000, 4096), DataArea(rig.Loader(), 4096));
  // Clearing the log leaves only the retry's commands. Its eight M comparisons, one per block, are
  // then counted, the first being for 196608.
  rig.Sign().ClearReceived();
  ASSERT_TRUE(rig.Loader().SendImage(false));
  EXPECT_EQ(rig.FlashRange(0x30000, 32768), DataArea(rig.Loader(), 32768));
  EXPECT_EQ(rig.CommandsStarting("M ").size(), 8u);
  EXPECT_EQ(rig.CommandsStarting("M 196608 1073742336 4096").size(), 1u);
}

// With damaged bytes on the line a transfer either leaves the flash exact or
// reports failure; with the retries of the connection window it gets there.
TEST(BootLoaderImage, DamagedBytesNeverLeaveWrongFlashBehindASuccess) {
  // Six seeds with up to eight tries each, and every success is checked for exact flash. A clean
  // image sends 8 blocks × 5 checksums = 40 checksum lines, so more than 40 shows that groups were
  // resent.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    LoaderOnSimulator rig;
    signsim::IspFaults faults;
    faults.corruptRate = 0.0002;
    faults.seed = seed;
    rig.Sign().SetFaults(faults);
    FillDataArea(rig.Loader(), seed);
    bool sent = false;
    for (int attempt = 0; attempt < 8 && !sent; ++attempt) {
      sent = rig.Loader().SendImage(false);
      if (sent) {
        EXPECT_EQ(rig.FlashRange(0x30000, 32768), DataArea(rig.Loader(), 32768)) << seed;
      }
    }
    EXPECT_TRUE(sent) << seed;
    // Damage did reach the loader: groups were sent more than once.
    EXPECT_GT(rig.Lines(Kind::kChecksum).size(), 40u) << seed;
  }
}

// The reason is the step that ended the transfer, after its repeats; a
// transfer that succeeds leaves none, even when some of its steps had to be
// repeated.
TEST(BootLoaderImage, TheLastFailureNamesTheRefusedStepUntilATransferSucceeds) {
  LoaderOnSimulator rig;
  // kMaxRepeats refusals use up every repeat of the RAM write. The reason quotes the sign's
  // answer, the command and the return code awaited.
  rig.Sign().Faults().refuseWrites = devicelink::BootLoader::kMaxRepeats;
  FillDataArea(rig.Loader(), 14);
  EXPECT_FALSE(rig.Loader().SendImage(false));
  EXPECT_EQ(rig.Loader().LastFailure(),
            "the boot loader answered \"11\" to \"W 1073742336 4096\" (awaited return code 0)");
  // Two write refusals and one copy refusal stay within the repeats. The success then clears
  // LastFailure.
  rig.Sign().Faults().refuseWrites = 2;
  rig.Sign().Faults().refuseCopies = 1;
  ASSERT_TRUE(rig.Loader().SendImage(false));
  EXPECT_EQ(rig.Loader().LastFailure(), "");
}

// The loader rejects each call before sending: a RAM write of 4094 bytes, a start sector past the
// end sector, a 2048-byte copy, and a flash address of 0x30100 that is off a 4096-byte boundary.
TEST(BootLoaderSteps, ArgumentChecksSendNothing) {
  LoaderOnSimulator rig;
  auto& loader = rig.Loader();
  EXPECT_FALSE(loader.WriteToRam(0x40000200, 4094));
  EXPECT_FALSE(loader.Prepare(3, 2));
  EXPECT_FALSE(loader.Erase(3, 2));
  EXPECT_FALSE(loader.CopyToFlash(0x30000, 0x40000200, 2048));
  EXPECT_FALSE(loader.CopyToFlash(0x30100, 0x40000200, 4096));
  EXPECT_TRUE(rig.Sign().Received().empty());
}

}  // namespace
