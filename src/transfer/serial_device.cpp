/*
 * Opens a serial device for sole use and puts it into raw mode with the coded line settings.
 * OpenExclusive takes an advisory flock and then the terminal's exclusive mode, and closes the
 * descriptor if either fails; CloseExclusive clears the exclusive mode and closes.
 * ApplyLineSettings looks up every setting in its code table first and refuses the whole call when
 * any is missing, before it touches the device. SetModemLines raises or lowers the given modem
 * line bits.
 */
#include "transfer/serial_device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace devicelink {

namespace {

template <typename Code>
struct CodeRow {
  int setting;
  Code code;
};

// Baud rates in bits per second against termios speed codes; a rate not listed is refused, not
// rounded to a near one.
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
  // Linear search where the first matching row wins; *code stays untouched when nothing matches.
  for (const auto& row : table) {
    if (row.setting == setting) {
      *code = row.code;
      return true;
    }
  }
  return false;
}

}  // namespace

OpenedDevice OpenExclusive(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the device from
  // becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {-1, errno};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A lock held elsewhere is reported as EBUSY, so callers see one in-use code; IsInUseError
    // accepts either form.
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return {-1, error};
  }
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
  return error == EBUSY || error == EACCES || error == EPERM || error == EWOULDBLOCK;
}

bool ApplyLineSettings(int fd, const LineSettings& settings) {
  speed_t speed = 0;
  tcflag_t dataBits = 0;
  tcflag_t parity = 0;
  tcflag_t stopBits = 0;
  if (!CodeOf(kBaudCodes, settings.baudRate, &speed) ||
      !CodeOf(kDataBitsFlags, settings.dataBits, &dataBits) ||
      !CodeOf(kParityFlags, settings.parityCode, &parity) ||
      !CodeOf(kStopBitsFlags, settings.stopBitsCode, &stopBits)) {
    return false;
  }
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) return false;
  ::cfmakeraw(&tio);
  // Clears software flow control and all input parity handling, then turns on parity checking with
  // marking only when a parity code is set.
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | PARMRK | IGNPAR | ISTRIP);
  if (settings.parityCode != 0) tio.c_iflag |= INPCK | PARMRK;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= dataBits | parity | stopBits | CLOCAL | CREAD;
  // With VMIN and VTIME both 0, a read returns at once with whatever is waiting, even nothing.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) return false;
  return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool SetModemLines(int fd, int lines, bool raise) {
  return ::ioctl(fd, raise ? TIOCMBIS : TIOCMBIC, &lines) == 0;
}

}  // namespace devicelink
