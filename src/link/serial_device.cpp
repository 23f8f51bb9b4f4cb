/*
 * Opens, sets up and releases a POSIX serial device. OpenExclusive gives back a descriptor that
 * holds both an flock lock and the terminal's exclusive mode, or -1 with the error.
 * ApplyLineSettings translates the numeric rate, data-bit, parity and stop-bit codes through the
 * lookup helpers into a raw termios setup, and it changes nothing if any code is unknown.
 * SetModemLines raises or lowers lines, and CloseExclusive leaves exclusive mode and closes.
 */
#include "link/serial_device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace devicelink {

namespace {

struct BaudCode {
  int rate;
  speed_t code;
};

// Only rates listed here are accepted; 14400, for example, makes SpeedCode fail and with it
// ApplyLineSettings.
constexpr BaudCode kBaudCodes[] = {
    {50, B50},         {75, B75},         {110, B110},        {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},        {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},      {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},  {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}};

bool SpeedCode(int rate, speed_t* code) {
  for (const auto& entry : kBaudCodes) {
    if (entry.rate == rate) {
      *code = entry.code;
      return true;
    }
  }
  return false;
}

bool DataBitsFlag(int bits, tcflag_t* flag) {
  switch (bits) {
    case 5:
      *flag = CS5;
      return true;
    case 6:
      *flag = CS6;
      return true;
    case 7:
      *flag = CS7;
      return true;
    case 8:
      *flag = CS8;
      return true;
    default:
      return false;
  }
}

// Control flags of a parity code; mark and space use the sticky parity bit.
bool ParityFlags(int code, tcflag_t* flags) {
  // Codes: 0 none, 1 odd, 2 even, 3 mark (odd with CMSPAR), 4 space (even with CMSPAR).
  switch (code) {
    case 0:
      *flags = 0;
      return true;
    case 1:
      *flags = PARENB | PARODD;
      return true;
    case 2:
      *flags = PARENB;
      return true;
    case 3:
      *flags = PARENB | PARODD | CMSPAR;
      return true;
    case 4:
      *flags = PARENB | CMSPAR;
      return true;
    default:
      return false;
  }
}

// One and a half stop bits has no flag of its own; the UART gives 1.5 for
// CSTOPB with five data bits and two otherwise.
bool StopBitsFlag(int code, tcflag_t* flag) {
  // Code 0 is one stop bit; codes 1 and 2 both set CSTOPB, so the data bits decide which of the
  // two the line gets.
  if (code < 0 || code > 2) return false;
  *flag = code == 0 ? 0 : CSTOPB;
  return true;
}

}  // namespace

OpenedDevice OpenExclusive(const std::string& path) {
  // O_NONBLOCK keeps open from waiting on the line, and O_NOCTTY keeps the device from becoming
  // the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {-1, errno};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A lock held elsewhere is reported as EBUSY, the code IsInUseError tests first.
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return {-1, error};
  }
  // Exclusive mode makes later opens of the terminal fail, which also covers programs that never
  // take the flock lock.
  if (::ioctl(fd, TIOCEXCL) != 0) {
    const int error = errno;
    ::close(fd);
    return {-1, error};
  }
  return {fd, 0};
}

void CloseExclusive(int fd) {
  // The -1 of a failed OpenExclusive can be passed straight in; it is ignored.
  if (fd < 0) return;
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
}

bool IsInUseError(int error) {
  // Permission errors count as in use along with EBUSY and a held lock.
  return error == EBUSY || error == EACCES || error == EPERM || error == EWOULDBLOCK;
}

bool ApplyLineSettings(int fd, const LineSettings& settings) {
  speed_t speed = 0;
  tcflag_t dataBits = 0;
  tcflag_t parity = 0;
  tcflag_t stopBits = 0;
  if (!SpeedCode(settings.baudRate, &speed) || !DataBitsFlag(settings.dataBits, &dataBits) ||
      !ParityFlags(settings.parityCode, &parity) ||
      !StopBitsFlag(settings.stopBitsCode, &stopBits)) {
    return false;
  }
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) return false;
  ::cfmakeraw(&tio);
  // Software and hardware flow control are turned off (CRTSCTS is cleared below); parity is
  // checked only when a parity is set, and PARMRK with IGNPAR cleared marks bad bytes in the
  // stream instead of dropping them.
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | PARMRK | IGNPAR | ISTRIP);
  if (settings.parityCode != 0) tio.c_iflag |= INPCK | PARMRK;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= dataBits | parity | stopBits | CLOCAL | CREAD;
  // VMIN and VTIME of 0 make read return at once with whatever has arrived, possibly nothing.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) return false;
  return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool SetModemLines(int fd, int lines, bool raise) {
  // `lines` is a TIOCM bit mask; TIOCMBIS sets those bits, TIOCMBIC clears them, and other lines
  // stay as they were.
  return ::ioctl(fd, raise ? TIOCMBIS : TIOCMBIC, &lines) == 0;
}

}  // namespace devicelink
