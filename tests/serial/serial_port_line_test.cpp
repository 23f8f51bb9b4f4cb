// The serial port over a line in memory on the fake clock: how its
// configured time-outs, port numbers and settings reach the line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/fake_serial_line.h"
#include "support/temp_dir.h"
#include "transfer/port_map.h"
#include "transfer/serial_port.h"

namespace {

using devicelink::SerialPort;
using platform::FakeSerialLine;

// The fake clock is installed as the process clock for the fixture's lifetime, so every wait in
// the port is simulated and exact. The port owns the line, but the fixture keeps a raw pointer to
// it so tests can feed bytes and inspect what was opened and written. The constructor only sets
// parameters, so each test opens the port itself.
class PortOnFakeLine : public ::testing::Test {
 protected:
  PortOnFakeLine() : port_(MakeLine()) {
    port_.SetStartDirectory(root_.Path());
    port_.SetParameters(115200, 8, 0, 0);
  }

  // Each call replaces line_. After a test builds a second SerialPort, line_ refers to that newest
  // line, not to the fixture's own.
  std::unique_ptr<FakeSerialLine> MakeLine() {
    auto line = std::make_unique<FakeSerialLine>(clock_);
    line_ = line.get();
    return line;
  }

  // Reads `wanted` bytes; what came, and the milliseconds it took.
  std::pair<std::string, uint32_t> TimedRead(int wanted) {
    std::string bytes(static_cast<size_t>(wanted), '\0');
    const uint32_t start = clock_.TickCount();
    int count = wanted;
    // Read takes the count by reference: it goes in as the wanted count and comes out as the count
    // delivered. The check below ties a true result to a full read.
    const bool all = port_.Read(reinterpret_cast<uint8_t*>(bytes.data()), count);
    EXPECT_EQ(all, count == wanted);
    bytes.resize(static_cast<size_t>(count));
    // Elapsed time is measured on the fake clock, so it is exactly how long the port chose to
    // wait.
    return {bytes, clock_.TickCount() - start};
  }

  testing_support::TempDir root_;
  platform::FakeClock clock_{1000};
  platform::ScopedClock scoped_{clock_};
  // Declared before port_, so this nullptr initializer runs first. MakeLine, called while port_ is
  // being built, then sets the pointer without it being overwritten.
  FakeSerialLine* line_ = nullptr;
  SerialPort port_;
};

// A read of k bytes gives up after multiplier * k + constant, or when the
// interval passes between two bytes; all ones as interval alone means "take
// what is there".
TEST_F(PortOnFakeLine, ReadTimeoutsBecomeDeadlinesOnTheProcessClock) {
  struct Case {
    const char* name;
    uint32_t interval, multiplier, constant;
    std::string early;  // there when the read starts
    uint32_t lateAfterMs;
    std::string late;
    std::string expected;
    uint32_t elapsedMs;
  };
  // Worked cases for a 4-byte read. With 5 per byte and 30 constant, the deadline is 5 × 4 + 30 =
  // 50 ms, so nothing arriving ends at 50. When "cd" arrives at 40, the read completes at 40. With
  // an interval of 10, "a" is there at once and no byte follows within 10 ms, so only "a" returns
  // at 10.
  const Case cases[] = {
      {"constant alone", 0, 0, 30, "", 0, "", "", 30},
      {"per byte and constant", 0, 5, 30, "", 0, "", "", 50},
      {"in time", 0, 5, 30, "ab", 40, "cd", "abcd", 40},
      {"interval after the first byte", 10, 0, 0, "a", 25, "bcd", "a", 10},
      {"at once", devicelink::kReadReturnsAtOnce, 0, 0, "ab", 5, "cd", "ab", 0},
  };
  ASSERT_TRUE(port_.Init(0, 512, 512));
  for (const auto& c : cases) {
    port_.SetRXTimeouts(c.interval, c.multiplier, c.constant);
    // Clears what the previous case left behind, so each case starts from an empty receive buffer.
    ASSERT_TRUE(port_.PurgeBuffers());
    line_->Arrive(c.early);
    if (!c.late.empty()) line_->Arrive(c.late, c.lateAfterMs);
    const auto [bytes, elapsed] = TimedRead(4);
    EXPECT_EQ(bytes, c.expected) << c.name;
    EXPECT_EQ(elapsed, c.elapsedMs) << c.name;
    clock_.Advance(100);  // whatever the case left on the line has arrived
  }
}

TEST_F(PortOnFakeLine, WriteTimeoutCountsPerByteAndConstant) {
  ASSERT_TRUE(port_.Init(0, 512, 512));
  port_.SetTXTimeouts(2, 10);
  // The line accepts three bytes and no more, so the five-byte write runs out its whole deadline
  // of 2 ms × 5 + 10 = 20 ms and fails.
  line_->SetWriteRoom(3);
  const uint8_t bytes[5] = {1, 2, 3, 4, 5};
  const uint32_t start = clock_.TickCount();
  EXPECT_FALSE(port_.Write(bytes, 5));
  EXPECT_EQ(clock_.TickCount() - start, 2u * 5u + 10u);
  EXPECT_EQ(line_->Written(), std::string("\1\2\3", 3));
}

TEST_F(PortOnFakeLine, PortNumbersNameTheDeviceAndItsModemLines) {
  // Port 4 gets an entry file naming a pseudo-terminal with modem lines off. Ports 0 and 33 have
  // no entry and fall back to their default devices.
  ASSERT_TRUE(devicelink::WritePortEntry(root_.Path(), 4, {"/dev/pts/9", false}));
  struct Case {
    int port;
    std::string device;
    bool modemLinesSeen;  // DTR changes reach the line
  };
  for (const Case& c : {Case{0, "/dev/ttyS0", true}, Case{33, "/dev/ttyUSB1", true},
                        Case{4, "/dev/pts/9", false}}) {
    SerialPort port(MakeLine());
    port.SetStartDirectory(root_.Path());
    port.SetParameters(9600, 7, 2, 1);
    ASSERT_TRUE(port.Init(c.port, 512, 512)) << c.device;
    EXPECT_EQ(line_->OpenedDevice(), c.device);
    EXPECT_EQ(line_->OpenedSettings().baudRate, 9600);
    EXPECT_EQ(line_->OpenedSettings().dataBits, 7);
    EXPECT_EQ(line_->OpenedSettings().stopBitsCode, 2);
    EXPECT_EQ(line_->OpenedSettings().parityCode, 1);
    EXPECT_TRUE(port.SetDTR());
    // DTR reaches the line only when the device is marked as having modem lines, yet SetDTR
    // reports success either way.
    EXPECT_EQ(line_->ModemChanges().size(), c.modemLinesSeen ? 1u : 0u) << c.device;
  }
  SerialPort port(MakeLine());
  // Port 96 is past every device family, so Init fails before the line is opened.
  EXPECT_FALSE(port.Init(96, 512, 512)) << "no device family";
  EXPECT_EQ(line_->OpenCount(), 0);
}

TEST_F(PortOnFakeLine, SettingsWaitForTheNextOpenAndAClosedPortDoesNothing) {
  EXPECT_FALSE(port_.SetDTR());
  EXPECT_FALSE(port_.PurgeBuffers());
  EXPECT_FALSE(port_.Write(reinterpret_cast<const uint8_t*>("x"), 1));
  EXPECT_TRUE(line_->Written().empty());

  ASSERT_TRUE(port_.Init(0, 512, 512));
  port_.SetParameters(9600, 8, 0, 0);
  // Init on a port that is already open succeeds without reopening, so the new 9600 baud waits
  // until after Close.
  EXPECT_TRUE(port_.Init(0, 512, 512));
  EXPECT_EQ(line_->OpenCount(), 1);
  EXPECT_EQ(line_->OpenedSettings().baudRate, 115200);
  port_.Close();
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_FALSE(line_->IsOpen());
  ASSERT_TRUE(port_.Init(0, 512, 512));
  EXPECT_EQ(line_->OpenedSettings().baudRate, 9600);

  line_->SetModemLinesWork(false);
  port_.Close();
  // The port lowers DTR and RTS when it opens. If the line refuses, the open fails and the port is
  // left with no number.
  EXPECT_FALSE(port_.Init(0, 512, 512)) << "DTR and RTS cannot be lowered at open";
  EXPECT_EQ(port_.PortNumber(), -1);
}

}  // namespace
