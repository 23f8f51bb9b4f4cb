// The serial line on a POSIX terminal device.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>

#include "platform/serial_line.h"
#include "platform/serial_parity_marks.h"
#include "platform/termios_device.h"

namespace platform {

namespace {

// Pairs a configuration value with the termios constant it selects.
template <typename Code>
struct CodeRow {
  int setting;
  Code code;
};

// A rate not listed, such as the -1 default of LineSettings, makes ApplyLineSettings fail.
constexpr CodeRow<speed_t> kBaudCodes[] = {
    {50, B50},         {75, B75},         {110, B110},        {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},        {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},      {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},  {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}};

constexpr CodeRow<tcflag_t> kDataBitsFlags[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};

// Control flags of the parity codes; mark and space use the sticky parity bit.
constexpr CodeRow<tcflag_t> kParityFlags[] = {
    {0, 0}, {1, PARENB | PARODD}, {2, PARENB}, {3, PARENB | PARODD | CMSPAR}, {4, PARENB | CMSPAR}};

// One and a half stop bits has no flag of its own; the UART gives 1.5 for
// CSTOPB with five data bits and two otherwise.
constexpr CodeRow<tcflag_t> kStopBitsFlags[] = {{0, 0}, {1, CSTOPB}, {2, CSTOPB}};

// The code of `setting` in `table`; false when the table has no row for it.
template <typename Code, size_t N>
bool CodeOf(const CodeRow<Code> (&table)[N], int setting, Code* code) {
  // Linear scan; the first matching row wins.
  for (const auto& row : table) {
    if (row.setting == setting) {
      *code = row.code;
      return true;
    }
  }
  return false;
}

// Raw binary line with the given settings: no flow control, no echo or line
// editing, parity checked only when parity is on (bytes with a parity error
// are marked so that the reader can replace them), modem lines not tied to
// the receiver. False when a setting is not supported.
bool ApplyLineSettings(int fd, const LineSettings& settings) {
  speed_t speed = 0;
  tcflag_t dataBits = 0;
  tcflag_t parity = 0;
  tcflag_t stopBits = 0;
  // All four codes are looked up before the device is touched, so an unsupported value leaves the
  // terminal's settings as they were.
  if (!CodeOf(kBaudCodes, settings.baudRate, &speed) ||
      !CodeOf(kDataBitsFlags, settings.dataBits, &dataBits) ||
      !CodeOf(kParityFlags, settings.parityCode, &parity) ||
      !CodeOf(kStopBitsFlags, settings.stopBitsCode, &stopBits)) {
    return false;
  }
  termios tio{};
  // Starts from the current attributes, so flags not named below keep their values.
  if (::tcgetattr(fd, &tio) != 0) return false;
  ::cfmakeraw(&tio);
  // INPCK and PARMRK are set again only when parity is on. A parity error then arrives as 0xFF
  // 0x00 X and a real 0xFF as 0xFF 0xFF, which ReadAvailable decodes. Without parity, a single
  // 0xFF is copied raw.
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | PARMRK | IGNPAR | ISTRIP);
  if (settings.parityCode != 0) tio.c_iflag |= INPCK | PARMRK;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  // CLOCAL stops carrier loss from hanging up the line, and CREAD turns the receiver on.
  tio.c_cflag |= dataBits | parity | stopBits | CLOCAL | CREAD;
  // Reads return at once with whatever has arrived; waiting is left to poll.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) return false;
  return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool SetModemLines(int fd, int lines, bool raise) {
  // TIOCMBIS raises and TIOCMBIC lowers only the bits set in lines.
  return ::ioctl(fd, raise ? TIOCMBIS : TIOCMBIC, &lines) == 0;
}

int PollTimeout(uint32_t ms) {
  // Forever maps to poll's -1; any other value is clamped to INT_MAX.
  return ms == kWaitForever ? -1 : static_cast<int>(std::min<uint32_t>(ms, INT_MAX));
}

int WaitingCount(int fd) {
  int count = 0;
  // A failing ioctl reads as nothing waiting.
  return ::ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// Waits for `events` on `fd`. A line that hung up still gives what it had
// received before, and is broken once that is read.
LineWait WaitFor(int fd, short events, uint32_t ms) {
  pollfd port{fd, events, 0};
  int ready = 0;
  // After a signal, poll restarts with the full timeout, so interruptions can lengthen the wait.
  do {
    ready = ::poll(&port, 1, PollTimeout(ms));
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return LineWait::kTimedOut;
  if (ready < 0) return LineWait::kBroken;
  // For example, POLLHUP on a read wait with 3 bytes held gives kReady until they are read, then
  // kBroken; a write wait on a failed line is always kBroken.
  const bool failed = (port.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
  if (!failed) return LineWait::kReady;
  // A hung-up terminal always reports input; only what it holds counts.
  return events == POLLIN && WaitingCount(fd) > 0 ? LineWait::kReady : LineWait::kBroken;
}

class TermiosArrivalWatch final : public ArrivalWatch {
 public:
  // If eventfd fails, wakeFd_ is -1. poll ignores a negative descriptor, so Wait still ends on
  // arrival or timeout, and Wake does nothing.
  explicit TermiosArrivalWatch(int fd)
      : fd_(fd), wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~TermiosArrivalWatch() override {
    if (wakeFd_ >= 0) ::close(wakeFd_);
  }
  TermiosArrivalWatch(const TermiosArrivalWatch&) = delete;
  TermiosArrivalWatch& operator=(const TermiosArrivalWatch&) = delete;

  size_t Waiting() override { return static_cast<size_t>(WaitingCount(fd_)); }

  void Wait(bool forArrival, uint32_t ms) override {
    // The wake descriptor comes first, so with forArrival false only it is polled and the call
    // sleeps until Wake or the timeout.
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
    ::poll(fds, forArrival ? 2 : 1, PollTimeout(ms));
  }

  void Wake() override {
    if (wakeFd_ < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
  }

 private:
  // The line's descriptor, which this watch never closes.
  int fd_;
  int wakeFd_;
};

OpenFailure FailureOf(int error) {
  // OpenExclusive already reports a busy flock as EBUSY.
  if (error == EBUSY || error == EWOULDBLOCK) return OpenFailure::kInUse;
  if (error == EACCES || error == EPERM) return OpenFailure::kNotPermitted;
  if (error == ENOENT || error == ENODEV || error == ENXIO) return OpenFailure::kAbsent;
  return OpenFailure::kOther;
}

class TermiosSerialLine final : public SerialLine {
 public:
  ~TermiosSerialLine() override { Close(); }

  bool Open(const std::string& device, const LineSettings& settings, bool modemLines) override {
    // Any line already open is closed first, so one object can be reopened.
    Close();
    const OpenedDevice opened = OpenExclusive(device);
    if (opened.fd < 0) {
      failure_ = FailureOf(opened.error);
      return false;
    }
    const int both = TIOCM_DTR | TIOCM_RTS;
    const bool lowered = !modemLines || SetModemLines(opened.fd, both, false);
    const bool applied = lowered && ApplyLineSettings(opened.fd, settings);
    if (!applied) {
      CloseExclusive(opened.fd);
      // A failure to lower the modem lines is kOther; only rejected settings give kSettings.
      failure_ = lowered ? OpenFailure::kSettings : OpenFailure::kOther;
      return false;
    }
    failure_ = OpenFailure::kNone;
    ::tcflush(opened.fd, TCIOFLUSH);
    fd_ = opened.fd;
    modemLines_ = modemLines;
    parity_ = settings.parityCode != 0;
    // The decoder restarts so that half a mark from an earlier session is not carried over.
    parityMarks_.Reset();
    return true;
  }

  void Close() override {
    if (fd_ < 0) return;
    ::tcflush(fd_, TCIOFLUSH);
    CloseExclusive(fd_);
    fd_ = -1;
  }

  bool IsOpen() const override { return fd_ >= 0; }
  OpenFailure LastOpenFailure() const override { return failure_; }

  // Each raw byte gives at most one byte, so asking for what is still
  // missing never reads past it.
  size_t ReadAvailable(uint8_t* bytes, size_t count) override {
    size_t got = 0;
    uint8_t raw[256];
    while (fd_ >= 0 && got < count) {
      // Asks only for what is still missing; decoding never adds bytes, so the output cannot
      // overrun count.
      const ssize_t n = ::read(fd_, raw, std::min(sizeof raw, count - got));
      if (n < 0 && errno == EINTR) continue;
      // End of data, or EAGAIN on the non-blocking descriptor, ends the loop with what has been
      // gathered.
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        if (!parity_) {
          bytes[got++] = raw[i];
        } else if (const auto decoded = parityMarks_.Feed(raw[i])) {
          bytes[got++] = *decoded;
        }
      }
    }
    return got;
  }

  size_t WriteAvailable(const uint8_t* bytes, size_t count) override {
    if (fd_ < 0 || count == 0) return 0;
    ssize_t sent = 0;
    do {
      sent = ::write(fd_, bytes, count);
    } while (sent < 0 && errno == EINTR);
    // Any error, including a full buffer, reports 0 bytes taken; WriteWithDeadline then waits for
    // room.
    return sent > 0 ? static_cast<size_t>(sent) : 0;
  }

  LineWait WaitReadable(uint32_t ms) override {
    return fd_ < 0 ? LineWait::kBroken : WaitFor(fd_, POLLIN, ms);
  }
  LineWait WaitWritable(uint32_t ms) override {
    return fd_ < 0 ? LineWait::kBroken : WaitFor(fd_, POLLOUT, ms);
  }

  bool SetModemLine(ModemLine line, bool raised) override {
    if (fd_ < 0) return false;
    // When the lines are not wired, success is reported without an ioctl.
    if (!modemLines_) return true;
    return SetModemLines(fd_, line == ModemLine::kDtr ? TIOCM_DTR : TIOCM_RTS, raised);
  }

  bool Purge() override {
    if (fd_ < 0) return false;
    // Both flushes are attempted even when the first fails.
    const bool output = ::tcflush(fd_, TCOFLUSH) == 0;
    const bool input = ::tcflush(fd_, TCIFLUSH) == 0;
    // Reset because the bytes of a partial mark may have been discarded.
    parityMarks_.Reset();
    return output && input;
  }

  std::unique_ptr<ArrivalWatch> WatchArrivals() override {
    if (fd_ < 0) return nullptr;
    // The watch shares this descriptor, so it must not be used after Close.
    return std::make_unique<TermiosArrivalWatch>(fd_);
  }

 private:
  int fd_ = -1;
  OpenFailure failure_ = OpenFailure::kNone;
  bool modemLines_ = true;
  bool parity_ = false;
  ParityMarkDecoder parityMarks_;
};

}  // namespace

OpenedDevice OpenExclusive(const std::string& path) {
  // O_NONBLOCK keeps both the open and later reads from waiting, and O_NOCTTY keeps the device
  // from becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {-1, errno};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A busy flock is reported as EBUSY, so callers see the same code as for a busy device.
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return {-1, error};
  }
  // Closing on failure also releases the flock just taken.
  if (::ioctl(fd, TIOCEXCL) != 0) {
    const int error = errno;
    ::close(fd);
    return {-1, error};
  }
  return {fd, 0};
}

void CloseExclusive(int fd) {
  if (fd < 0) return;
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
}

bool IsInUseError(int error) {
  // Unlike FailureOf, permission errors count as in use here, so the probe reports kInUse for a
  // device it may not open.
  return error == EBUSY || error == EACCES || error == EPERM || error == EWOULDBLOCK;
}

std::unique_ptr<SerialLine> MakeSystemSerialLine() {
  return std::make_unique<TermiosSerialLine>();
}

// The probe takes the device only for a moment and gives it back before returning.
DeviceAvailability ProbeSerialDevice(const std::string& device) {
  const OpenedDevice opened = OpenExclusive(device);
  if (opened.fd >= 0) {
    CloseExclusive(opened.fd);
    return DeviceAvailability::kFree;
  }
  return IsInUseError(opened.error) ? DeviceAvailability::kInUse : DeviceAvailability::kAbsent;
}

void NameThisThread(const char* name) {
  ::pthread_setname_np(::pthread_self(), name);
}

}  // namespace platform
