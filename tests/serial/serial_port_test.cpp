/*
 * Exercises SerialPort against real pseudo-terminals. PtyPort writes a ports entry in a temporary
 * start directory that maps a port number to a terminal's slave side. The port opens that slave
 * like a device, while the test writes to and reads from the master side. The tests cover opening
 * and reopening, refused line settings, timed reads, the read-at-once mode, 0xFF bytes under
 * parity, modem lines, exclusive use and the background receive poller. The PortMap and
 * PortListing tests check how numbers name devices, how ports folder entries take precedence, and
 * the defaults filled in for listed ports.
 */
#include "transfer/serial_port.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "transfer/port_discovery.h"
#include "transfer/port_map.h"

namespace {

using devicelink::SerialPort;
using testing_support::TempDir;

// A pseudo-terminal whose slave side is port `number` of a temporary start
// directory.
class PtyPort {
 public:
  explicit PtyPort(int number, bool modemLines = false) {
    char name[128] = {};
    // EXPECT is used rather than ASSERT because a fatal assertion cannot return from a
    // constructor. openpty writes the slave's path into name.
    EXPECT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    path_ = name;
    // The entry records whether the device has modem lines. A pseudo-terminal has none, so the
    // default is false.
    EXPECT_TRUE(devicelink::WritePortEntry(dir_.Path(), number, {path_, modemLines}));
  }
  ~PtyPort() {
    close(slave_);
    close(master_);
  }
  const std::filesystem::path& Root() const { return dir_.Path(); }
  const std::string& Path() const { return path_; }
  // Bytes written to the master come out of the slave, where the port reads them.
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // A single read may return fewer bytes than asked for, so this loops. It stops early on an error
  // or end of input and returns only what came.
  std::string Receive(size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
      const ssize_t n = read(master_, bytes.data() + got, count - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }
  // Reads the speed actually set on the slave, which shows what the port applied when it opened.
  speed_t LineSpeed() const {
    termios tio{};
    tcgetattr(slave_, &tio);
    return cfgetospeed(&tio);
  }

 private:
  TempDir dir_;
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// A read gives up 30 ms after it starts, whatever the count. A write is allowed 200 ms in total.
void Configure(SerialPort& port, const std::filesystem::path& root, int baud = 115200) {
  port.SetStartDirectory(root);
  port.SetParameters(baud, 8, 0, 0);
  port.SetRXTimeouts(0, 0, 30);
  port.SetTXTimeouts(0, 200);
}

TEST(SerialPort, OpensOnlyValidPortsAndKeepsAnOpenPortAsItIs) {
  PtyPort pty(6);
  SerialPort port;
  Configure(port, pty.Root());
  // A negative number is refused, and the port stays closed with number -1.
  EXPECT_FALSE(port.Init(-1, 512, 512));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.PortNumber(), -1);
  EXPECT_FALSE(port.Init(7, 512, 512));  // ports/com8 is not there, nor /dev/ttyS7's peer

  ASSERT_TRUE(port.Init(6, 512, 512));
  EXPECT_EQ(port.PortNumber(), 6);
  EXPECT_EQ(pty.LineSpeed(), B115200);
  // New settings wait for the next open.
  port.SetParameters(9600, 8, 0, 0);
  // The port is already open, so Init succeeds and the terminal keeps 115200. The new speed is
  // applied only at the next open.
  EXPECT_TRUE(port.Init(6, 512, 512));
  EXPECT_EQ(pty.LineSpeed(), B115200);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  ASSERT_TRUE(port.Init(6, 512, 512));
  EXPECT_EQ(pty.LineSpeed(), B9600);
}

TEST(SerialPort, RefusesLineSettingsItCannotGive) {
  PtyPort pty(0);
  struct Case {
    int baud, bits, stop, parity;
  };
  // Each case holds one value the port cannot set: a non-standard baud, 9 data bits, stop code 3,
  // parity code 5, or all of them negative.
  for (const Case c : {Case{12345, 8, 0, 0}, Case{115200, 9, 0, 0}, Case{115200, 8, 3, 0},
                       Case{115200, 8, 0, 5}, Case{-1, -1, -1, -1}}) {
    SerialPort port;
    port.SetStartDirectory(pty.Root());
    port.SetParameters(c.baud, c.bits, c.stop, c.parity);
    EXPECT_FALSE(port.Init(0, 512, 512)) << c.baud << " " << c.bits;
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST(SerialPort, WritesAndReadsBytesUnderTheReadTimeouts) {
  PtyPort pty(2);
  SerialPort port;
  Configure(port, pty.Root());
  ASSERT_TRUE(port.Init(2, 512, 512));
  // NUL, CR LF and 0xFF are included to show that bytes pass through without any translation.
  const std::string sent("\x00\x11\r\n\xFF?", 6);
  ASSERT_TRUE(port.Write(reinterpret_cast<const uint8_t*>(sent.data()), 6));
  EXPECT_EQ(pty.Receive(6), sent);

  pty.Send(std::string("ab\0c", 4));
  uint8_t bytes[8] = {};
  int count = 6;
  // Only four of the six bytes come, so the read ends at its 30 ms deadline, returns false and
  // reports 4.
  EXPECT_FALSE(port.Read(bytes, count));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), std::string("ab\0c", 4));
  count = 1;
  // With nothing pending, the read delivers 0 bytes, and PollRead also reports nothing waiting.
  EXPECT_FALSE(port.Read(bytes, count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(port.PollRead());
  pty.Send("z");
  count = 1;
  ASSERT_TRUE(port.Read(bytes, count));
  EXPECT_EQ(bytes[0], 'z');
}

// The terminal hands bytes on in its own time; waits until some are there.
void WaitUntilReadable(SerialPort& port) {
  // Polls at most 5000 times with a 1 ms sleep, about five seconds, before the assertion fails.
  for (int i = 0; i < 5000 && !port.PollRead(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(port.PollRead());
}

TEST(SerialPort, ReadReturningAtOnceTakesWhatIsThere) {
  PtyPort pty(2);
  SerialPort port;
  Configure(port, pty.Root());
  port.SetRXTimeouts(devicelink::kReadReturnsAtOnce, 0, 0);
  ASSERT_TRUE(port.Init(2, 512, 512));
  uint8_t bytes[4] = {};
  int count = 4;
  // In this mode an empty line ends the read at once with 0 bytes instead of waiting.
  EXPECT_FALSE(port.Read(bytes, count));
  EXPECT_EQ(count, 0);

  pty.Send("abc");
  WaitUntilReadable(port);
  count = 4;
  // Asking for 4 with 3 waiting returns those 3 and false. A request that is fully met returns
  // true and leaves the rest for the next read.
  EXPECT_FALSE(port.Read(bytes, count));
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "abc");
  pty.Send("de");
  WaitUntilReadable(port);
  count = 1;
  EXPECT_TRUE(port.Read(bytes, count));
  EXPECT_EQ(bytes[0], 'd');
  count = 1;
  EXPECT_TRUE(port.Read(bytes, count));
  EXPECT_EQ(bytes[0], 'e');
}

TEST(SerialPort, ParityOnKeepsRealFFBytes) {
  PtyPort pty(3);
  SerialPort port;
  port.SetStartDirectory(pty.Root());
  // Parity code 2 with two 0xFF bytes in the data: the three bytes sent must come back as the same
  // three bytes.
  port.SetParameters(9600, 8, 0, 2);
  port.SetRXTimeouts(0, 0, 30);
  ASSERT_TRUE(port.Init(3, 512, 512));
  pty.Send(
      "\xFF"
      "A\xFF");
  uint8_t bytes[3] = {};
  int count = 3;
  ASSERT_TRUE(port.Read(bytes, count));
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 'A');
  EXPECT_EQ(bytes[2], 0xFF);
}

TEST(SerialPort, ModemLinesNeedAnOpenPortAndSucceedWhenNotWired) {
  PtyPort pty(1, false);
  SerialPort port;
  Configure(port, pty.Root());
  // Modem line calls fail while the port is closed. Once it is open, they succeed even though the
  // entry says the device has no modem lines.
  EXPECT_FALSE(port.SetDTR());
  EXPECT_FALSE(port.ClearRTS());
  ASSERT_TRUE(port.Init(1, 512, 512));
  EXPECT_TRUE(port.SetDTR());
  EXPECT_TRUE(port.ClearDTR());
  EXPECT_TRUE(port.SetRTS());
  EXPECT_TRUE(port.ClearRTS());
  EXPECT_TRUE(port.PurgeBuffers());
}

TEST(SerialPort, ModemLinesOnALineWithoutThemFail) {
  PtyPort pty(1, true);  // a pseudo-terminal has no modem lines to drive
  SerialPort port;
  Configure(port, pty.Root());
  // The entry wrongly claims modem lines, so lowering DTR and RTS during the open fails and the
  // open fails with it.
  EXPECT_FALSE(port.Init(1, 512, 512));  // lowering DTR and RTS at open fails
}

TEST(SerialPort, SecondOpenOfAPortInUseFailsAndListingMarksIt) {
  PtyPort pty(9);
  SerialPort first;
  Configure(first, pty.Root());
  std::vector<devicelink::PortDiscovery::SerialPortInfo> list;
  devicelink::PortDiscovery::ListPorts(list, pty.Root());
  // ListPorts refills list, so the lambda searches again on each call instead of keeping a
  // pointer.
  auto find = [&]() -> const devicelink::PortDiscovery::SerialPortInfo* {
    for (const auto& info : list) {
      if (info.devicePath == pty.Path()) return &info;
    }
    return nullptr;
  };
  ASSERT_NE(find(), nullptr);
  // Port number 9 is shown as COM10, one higher, the same rule that names port 0 COM1.
  EXPECT_EQ(find()->portName, "COM10");
  EXPECT_EQ(find()->friendlyName.rfind("COM10 (", 0), 0u);
  EXPECT_EQ(find()->description, "COM10");
  EXPECT_EQ(find()->inUse, 0);

  ASSERT_TRUE(first.Init(9, 512, 512));
  SerialPort second;
  Configure(second, pty.Root());
  EXPECT_FALSE(second.Init(9, 512, 512));
  // The failure text gives both the COM name and the device path, along with the reason.
  EXPECT_EQ(second.OpenFailureText(),
            "cannot open COM10 (" + pty.Path() + "): it is in use by another program");
  devicelink::PortDiscovery::ListPorts(list, pty.Root());
  ASSERT_NE(find(), nullptr);
  EXPECT_EQ(find()->inUse, 1);
  first.Close();
  // Once the first port closes, the device is free and a second open succeeds.
  EXPECT_TRUE(second.Init(9, 512, 512));
}

TEST(SerialPort, PollerAnnouncesArrivals) {
  PtyPort pty(4);
  SerialPort port;
  Configure(port, pty.Root());
  // Asking for the poller on a closed port starts nothing and does not fail.
  port.SetRxPollThread(true, [] {});  // closed: nothing starts
  ASSERT_TRUE(port.Init(4, 512, 512));
  std::mutex mutex;
  std::condition_variable arrived;
  int notifications = 0;
  // The callback runs on the poller's thread, so the count is shared under a mutex and the waiting
  // test is woken through the condition variable.
  port.SetRxPollThread(true, [&] {
    std::lock_guard lock(mutex);
    ++notifications;
    arrived.notify_all();
  });
  pty.Send("x");
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return notifications > 0; }));
  }
  EXPECT_TRUE(port.PollRead());
  // The poller only reports an arrival without taking the byte, so it can still be read after the
  // poller stops.
  port.SetRxPollThread(false, nullptr);
  uint8_t byte = 0;
  int count = 1;
  EXPECT_TRUE(port.Read(&byte, count));
  EXPECT_EQ(byte, 'x');
}

TEST(PortMap, PortNumbersNameDefaultDevices) {
  struct Case {
    int port;
    const char* device;
  };
  // Each device family covers 32 numbers: ttyS for 0 to 31, ttyUSB for 32 to 63 and ttyACM for 64
  // to 95. The mapping is checked in both directions.
  for (const Case c :
       {Case{0, "/dev/ttyS0"}, Case{31, "/dev/ttyS31"}, Case{32, "/dev/ttyUSB0"},
        Case{63, "/dev/ttyUSB31"}, Case{64, "/dev/ttyACM0"}, Case{95, "/dev/ttyACM31"}}) {
    EXPECT_EQ(devicelink::DefaultDeviceForPort(c.port), c.device);
    EXPECT_EQ(devicelink::DefaultPortForDevice(c.device), c.port);
  }
  EXPECT_FALSE(devicelink::DefaultDeviceForPort(-1));
  EXPECT_FALSE(devicelink::DefaultDeviceForPort(96));
  for (const char* other : {"/dev/ttyS", "/dev/ttyS32", "/dev/ttyUSBx", "/dev/pts/1", "ttyS0"}) {
    EXPECT_EQ(devicelink::DefaultPortForDevice(other), -1) << other;
  }
  EXPECT_EQ(devicelink::PortName(0), "COM1");
  // Entry names are lowercase "com" followed by a number of 1 or more, and map to one less. Zero,
  // a missing number, uppercase and extra text are refused.
  EXPECT_EQ(devicelink::PortForEntryName("com12"), 11);
  for (const char* bad : {"com0", "com", "COM3", "com3.txt"}) {
    EXPECT_EQ(devicelink::PortForEntryName(bad), -1) << bad;
  }
}

TEST(PortMap, EntriesOfThePortsFolderComeFirst) {
  TempDir dir;
  std::filesystem::create_directories(dir / "ports");
  // Port 2 reads com3. The spaces and CR LF around the path are trimmed, and the second line turns
  // modem lines off.
  testing_support::WriteFile(dir / "ports" / "com3", "  /dev/pts/7  \r\nno-modem-lines\r\n");
  testing_support::WriteFile(dir / "ports" / "com4", "\n");
  testing_support::WriteFile(dir / "ports" / "com5", std::string(5000, 'x'));
  const auto mapped = devicelink::DeviceForPort(2, dir.Path());
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->path, "/dev/pts/7");
  EXPECT_FALSE(mapped->modemLines);
  // Port 3 reads com4 and port 4 reads com5.
  for (int port : {3, 4}) {  // empty or oversized entries fall back to the default
    const auto fallback = devicelink::DeviceForPort(port, dir.Path());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->path, *devicelink::DefaultDeviceForPort(port));
    EXPECT_TRUE(fallback->modemLines);
  }
}

TEST(PortListing, DescriptionDefaultsFollowTheFriendlyName) {
  PtyPort pty(0);
  struct Case {
    const char* friendly;
    const char* description;
    const char* expected;
  };
  // A friendly name ending in " (COM1)" gives the text before it as the description. An empty
  // friendly name gives the port name. Any other friendly name is used unchanged, and a
  // description already set is kept.
  for (const Case c : {Case{"Communications Port (COM1)", "", "Communications Port"},
                       Case{"", "", "COM1"}, Case{"(COM1)", "", "(COM1)"},
                       Case{"Port (a) b", "", "Port (a) b"}, Case{"X (COM1)", "Desc", "Desc"}}) {
    devicelink::PortDiscovery::SerialPortInfo info;
    info.devicePath = pty.Path();
    info.portName = "COM1";
    info.friendlyName = c.friendly;
    info.description = c.description;
    ASSERT_TRUE(devicelink::PortDiscovery::CheckAndComplete(info));
    EXPECT_EQ(info.description, c.expected) << c.friendly;
    // An empty friendly name is filled in as well.
    EXPECT_FALSE(info.friendlyName.empty());
  }
  devicelink::PortDiscovery::SerialPortInfo missing;
  missing.devicePath = (pty.Root() / "absent").string();
  // A device path that does not exist is refused.
  EXPECT_FALSE(devicelink::PortDiscovery::CheckAndComplete(missing));
}

}  // namespace
