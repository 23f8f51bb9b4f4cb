// Transfers that meet damage on the line, a sign that falls silent, a sign
// that cannot be reset, and transfers that fail part way: each must end
// with the flash exactly as sent, or fail in bounded time saying why.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "loader_fixture.h"
#include "transfer/boot_loader.h"
#include "transfer/ram_write_mirror.h"

namespace {

using serial_tests::DataArea;
using serial_tests::FillDataArea;
using serial_tests::LoaderOnSimulator;
using signsim::IspSimulator;
using Kind = signsim::ReceivedLine::Kind;

// The boot loader's count of a RAM write, line by line.
TEST(RamWriteMirror, FollowsTheBootLoadersCountOfLinesAndBytes) {
  struct Step {
    const char* line;  // taken as data; "OK" and "RESEND" answer a checksum
    uint32_t written;
    uint32_t accepted;
    bool awaitsChecksum;
  };
  struct Case {
    const char* name;
    uint32_t count;
    std::vector<Step> steps;
  };
  const std::string full(61, 'M');  // 45 bytes
  const std::vector<Case> cases = {
      {"a short write ends its group early",
       8,
       {{"$````````", 4, 0, false}, {"$````````", 8, 0, true}, {"OK", 8, 8, false}}},
      {"a length beyond the count is cut to it",
       8,
       {{"M``", 8, 0, true}, {"RESEND", 0, 0, false}, {"$``", 4, 0, false}}},
      {"blank lines are not counted", 8, {{"", 0, 0, false}, {"$``", 4, 0, false}}},
      {"a damaged length character counts what it says",
       100,
       {{"#``", 3, 0, false}, {"\xE3``", 3 + 3, 0, false}}},
  };
  for (const auto& c : cases) {
    devicelink::RamWriteMirror sign(c.count);
    for (const auto& step : c.steps) {
      const std::string line = step.line;
      if (line == "OK") {
        sign.Accept();
      } else if (line == "RESEND") {
        sign.Refuse();
      } else {
        sign.TakeDataLine(line);
      }
      EXPECT_EQ(sign.Written(), step.written) << c.name << ": " << line;
      EXPECT_EQ(sign.Accepted(), step.accepted) << c.name << ": " << line;
      EXPECT_EQ(sign.AwaitsChecksum(), step.awaitsChecksum) << c.name << ": " << line;
    }
  }
  devicelink::RamWriteMirror group(4096);
  for (int i = 0; i < 20; ++i) group.TakeDataLine(full);
  EXPECT_TRUE(group.AwaitsChecksum());
  EXPECT_EQ(group.Written(), 900u);
  group.Accept();
  EXPECT_FALSE(group.Done());
  EXPECT_FALSE(group.AwaitsChecksum());
}

// Replaces the byte at `position` of the `occurrence`-th line the host
// sends that begins with `prefix` (counted from 0; the prefix is checked
// as far as the line has come, this byte included).
signsim::ByteDamage DamageLine(std::string prefix, int occurrence, size_t position, uint8_t value) {
  auto seen = std::make_shared<int>(0);
  return
      [=](const IspSimulator&, const std::string& soFar, uint8_t byte) -> std::optional<uint8_t> {
        const std::string line = soFar + static_cast<char>(byte);
        const size_t checked = std::min(prefix.size(), line.size());
        if (line.size() != position + 1 || line.compare(0, checked, prefix, 0, checked) != 0) {
          return std::nullopt;
        }
        return (*seen)++ == occurrence ? std::optional<uint8_t>(value) : std::nullopt;
      };
}

// Flips the lowest bit of the first byte (or the line feed) of the
// `occurrence`-th checksum line.
signsim::ByteDamage DamageChecksum(int occurrence, bool lineFeed) {
  auto seen = std::make_shared<int>(0);
  return [=](const IspSimulator& sign, const std::string& soFar,
             uint8_t byte) -> std::optional<uint8_t> {
    const bool target = lineFeed ? byte == '\n' : soFar.empty() && byte != '\n';
    if (!sign.AwaitsChecksum() || !target) return std::nullopt;
    return (*seen)++ == occurrence ? std::optional<uint8_t>(byte ^ 1) : std::nullopt;
  };
}

// One damaged byte, wherever it falls, is mended within the transfer: no
// second try, and the block in flash exactly as sent.
TEST(BootLoaderRecovery, OneDamagedByteIsMendedWithinTheTransfer) {
  struct Case {
    const char* name;
    signsim::ByteDamage damage;
  };
  // A full data line is 61 characters, CR (61) and LF (62).
  const std::vector<Case> cases = {
      {"line feed of a data line lost", DamageLine("M", 3, 62, 'J')},
      {"carriage return of a data line damaged", DamageLine("M", 5, 61, 0x8D)},
      {"a line feed made inside a data line", DamageLine("M", 7, 30, '\n')},
      {"a line feed made in the last line of a group", DamageLine("M", 19, 30, '\n')},
      {"a data byte damaged", DamageLine("M", 9, 20, '!')},
      {"length character damaged upward", DamageLine("M", 11, 0, 'O')},
      {"length character damaged downward", DamageLine("M", 12, 0, 'E')},
      {"length of the last short line damaged", DamageLine("!", 0, 0, '#')},
      {"checksum damaged", DamageChecksum(1, false)},
      {"line feed of a checksum lost", DamageChecksum(2, true)},
      {"RAM write count damaged to another valid count", DamageLine("W ", 0, 16, '2')},
      {"RAM write address damaged", DamageLine("W ", 0, 2, '0')},
      {"\"Synchronized\" damaged", DamageLine("Synchronized", 0, 3, 'x')},
      {"crystal line damaged", DamageLine("12000", 0, 1, '3')},
      {"unlock damaged", DamageLine("U ", 0, 4, '4')},
      {"prepare damaged", DamageLine("P ", 0, 2, '4')},
      {"compare damaged", DamageLine("M 4096", 0, 7, '0')},
      // 4196 bytes: the compare runs past the block and finds a difference.
      {"compare count damaged", DamageLine("M 4096", 0, 19, '1')},
  };
  LoaderOnSimulator clean;
  FillDataArea(clean.Loader(), 19);
  ASSERT_TRUE(clean.Loader().SendImage(true));
  const size_t cleanLines = clean.Sign().Received().size();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    LoaderOnSimulator rig;
    signsim::IspFaults faults;
    faults.damage = c.damage;
    rig.Sign().SetFaults(faults);
    FillDataArea(rig.Loader(), 20 + static_cast<uint32_t>(i));
    EXPECT_TRUE(rig.Loader().SendImage(true)) << c.name << ": " << rig.Loader().LastFailure();
    EXPECT_EQ(rig.FlashRange(0x1000, 4096), DataArea(rig.Loader(), 4096)) << c.name;
    EXPECT_EQ(rig.Sign().CurrentState(), IspSimulator::State::kRunning) << c.name;
    EXPECT_GT(rig.Sign().Received().size(), cleanLines) << c.name << ": nothing went again";
  }
}

// The damaged write count makes the boot loader wait for 4092 bytes: they
// are given to it, and the block is written again with its own command.
TEST(BootLoaderRecovery, AWriteTakenWithAnotherCountIsFinishedAndWrittenAgain) {
  LoaderOnSimulator rig;
  signsim::IspFaults faults;
  faults.damage = DamageLine("W ", 0, 16, '2');
  rig.Sign().SetFaults(faults);
  FillDataArea(rig.Loader(), 40);
  ASSERT_TRUE(rig.Loader().SendImage(true)) << rig.Loader().LastFailure();
  EXPECT_EQ(rig.CommandsStarting("W "),
            (std::vector<std::string>{"W 1073742336 4092", "W 1073742336 4096"}));
  EXPECT_EQ(rig.CommandsStarting("C ").size(), 1u);
  EXPECT_EQ(rig.FlashRange(0x1000, 4096), DataArea(rig.Loader(), 4096));
}

// A lost line feed does not cost a wait: the line is ended at once.
TEST(BootLoaderRecovery, ALostLineFeedCostsNoWait) {
  LoaderOnSimulator clean;
  FillDataArea(clean.Loader(), 41);
  const uint32_t start = clean.Clock().TickCount();
  ASSERT_TRUE(clean.Loader().SendImage(true));
  const uint32_t cleanMs = clean.Clock().TickCount() - start;

  LoaderOnSimulator damaged;
  signsim::IspFaults faults;
  faults.damage = DamageLine("M", 3, 62, 'J');
  damaged.Sign().SetFaults(faults);
  FillDataArea(damaged.Loader(), 41);
  const uint32_t damagedStart = damaged.Clock().TickCount();
  ASSERT_TRUE(damaged.Loader().SendImage(true));
  EXPECT_EQ(damaged.Clock().TickCount() - damagedStart, cleanMs);
}

// Groups refused again and again (damage at one byte in a hundred) go in
// shorter lines, and every success leaves the flash exact.
TEST(BootLoaderRecovery, HeavyDamageNeverLeavesAWrongFlashBehindASuccess) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    LoaderOnSimulator rig;
    signsim::IspFaults faults;
    faults.corruptRate = 0.01;
    faults.seed = seed;
    rig.Sign().SetFaults(faults);
    FillDataArea(rig.Loader(), seed);
    for (int attempt = 0; attempt < 4; ++attempt) {
      if (rig.Loader().SendImage(true)) {
        EXPECT_EQ(rig.FlashRange(0x1000, 4096), DataArea(rig.Loader(), 4096)) << seed;
        break;
      }
      EXPECT_FALSE(rig.Loader().LastFailure().empty());
    }
    size_t shortest = 61;
    for (const auto& line : rig.Lines(Kind::kData)) shortest = std::min(shortest, line.size());
    EXPECT_LT(shortest, 20u) << seed;
  }
}

// A try that fails at the sixth block leaves the five before it in flash;
// the next try of the same bytes writes only the rest, without an erase.
TEST(BootLoaderRecovery, TheNextTransferGoesOnFromTheBlockThatFailed) {
  LoaderOnSimulator rig;
  auto& loader = rig.Loader();
  FillDataArea(loader, 42);
  loader.SetLineHook([&](size_t sent, size_t) {
    if (sent > 5 * 4096) rig.Sign().Faults().refuseCopies = devicelink::BootLoader::kMaxRepeats;
  });
  EXPECT_FALSE(loader.SendImage(false));
  loader.SetLineHook({});
  rig.Sign().Faults().refuseCopies = 0;
  rig.Sign().ClearReceived();
  ASSERT_TRUE(loader.SendImage(false)) << loader.LastFailure();
  EXPECT_EQ(rig.CommandsStarting("W ").size(), 3u);
  EXPECT_EQ(rig.CommandsStarting("C "),
            (std::vector<std::string>{"C 217088 1073742336 4096", "C 221184 1073742336 4096",
                                      "C 225280 1073742336 4096"}));
  EXPECT_TRUE(rig.CommandsStarting("E ").empty());
  EXPECT_EQ(rig.FlashRange(0x30000, 32768), DataArea(loader, 32768));

  // Other bytes start over, erasing the sector again.
  FillDataArea(loader, 43);
  rig.Sign().ClearReceived();
  ASSERT_TRUE(loader.SendImage(false));
  EXPECT_EQ(rig.CommandsStarting("W ").size(), 8u);
  EXPECT_EQ(rig.CommandsStarting("E 13 13").size(), 1u);
}

// A sign that stops answering fails the transfer within ten seconds, also
// with the longest protocol time-outs (a file without the keys gave them),
// with a message that says what was awaited; the wait hook hears of it.
TEST(BootLoaderRecovery, ASignThatFallsSilentFailsWithinTenSeconds) {
  struct Case {
    const char* name;
    size_t silentAfter;  // bytes of the transfer sent
    const char* awaited;
  };
  const Case cases[] = {
      {"silent from the start", 0, "(awaited \"Synchronized\")"},
      {"silent after three blocks", 3 * 4096 + 100, "(awaited its echo)"},
  };
  for (const auto& c : cases) {
    auto settings = serial_tests::TestSettings();
    settings.timeouts = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    LoaderOnSimulator rig(settings);
    auto& loader = rig.Loader();
    FillDataArea(loader, 44);
    uint32_t silentSince = rig.Clock().TickCount();
    rig.Sign().Faults().silent = c.silentAfter == 0;
    loader.SetLineHook([&](size_t sent, size_t) {
      if (sent >= c.silentAfter && !rig.Sign().Faults().silent) {
        rig.Sign().Faults().silent = true;
        silentSince = rig.Clock().TickCount();
      }
    });
    std::vector<std::pair<std::string, uint32_t>> waits;
    loader.SetWaitHook(
        [&](const std::string& awaited, uint32_t ms) { waits.emplace_back(awaited, ms); });
    EXPECT_FALSE(loader.SendImage(false)) << c.name;
    EXPECT_LT(rig.Clock().TickCount() - silentSince, 10000u) << c.name;
    EXPECT_NE(loader.LastFailure().find(c.awaited), std::string::npos)
        << c.name << ": " << loader.LastFailure();
    ASSERT_GE(waits.size(), 2u) << c.name;
    EXPECT_FALSE(waits.front().first.empty()) << c.name;
    EXPECT_GE(waits.front().second, devicelink::BootLoader::kShowWaitAfterMs) << c.name;
    EXPECT_EQ(waits.back(), (std::pair<std::string, uint32_t>{"", 0})) << c.name;
  }
}

// On a line without modem lines the sign cannot be reset: after one
// transfer it still reads commands, and the next transfer goes on with it
// there. A transfer that failed inside a RAM write leaves it reading
// commands too.
TEST(BootLoaderRecovery, ASignThatCannotBeResetIsReachedInBand) {
  LoaderOnSimulator rig(serial_tests::TestSettings(), false);
  auto& loader = rig.Loader();
  FillDataArea(loader, 45);
  ASSERT_TRUE(loader.SendImage(true)) << loader.LastFailure();
  EXPECT_EQ(rig.Sign().CurrentState(), IspSimulator::State::kCommand);

  FillDataArea(loader, 46);
  rig.Sign().ClearReceived();
  ASSERT_TRUE(loader.SendImage(true)) << loader.LastFailure();
  EXPECT_EQ(rig.FlashRange(0x1000, 4096), DataArea(loader, 4096));
  EXPECT_TRUE(rig.CommandsStarting("Synchronized").empty());

  std::set<int> refused;
  for (int n = 0; n <= devicelink::BootLoader::kMaxChecksumRefusals; ++n) {
    refused.insert(rig.Sign().ChecksumsSeen() + n);
  }
  rig.Sign().Faults().resendChecksums = refused;
  FillDataArea(loader, 47);
  EXPECT_FALSE(loader.SendImage(true));
  EXPECT_EQ(rig.Sign().CurrentState(), IspSimulator::State::kCommand);
  ASSERT_TRUE(loader.SendImage(true)) << loader.LastFailure();
  EXPECT_EQ(rig.FlashRange(0x1000, 4096), DataArea(loader, 4096));
}

}  // namespace
