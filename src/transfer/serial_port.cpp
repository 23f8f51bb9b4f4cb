#include "transfer/serial_port.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "transfer/port_map.h"
#include "transfer/receive_poller.h"

namespace devicelink {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, at least 0.
int MillisecondsUntil(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

std::filesystem::path WorkingDirectory() {
  std::error_code error;
  auto path = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : path;
}

}  // namespace

SerialPort::SerialPort() : startDirectory_(WorkingDirectory()) {}

SerialPort::SerialPort(int portNumber, int outputQueueSize, int inputQueueSize) : SerialPort() {
  // Called from the constructor, so this is our own Init, as intended.
  SerialPort::Init(portNumber, outputQueueSize, inputQueueSize);
}

SerialPort::~SerialPort() {
  poller_.reset();
  SerialPort::Close();
}

bool SerialPort::Init(int portNumber, int outputQueueSize, int inputQueueSize) {
  if (IsOpen()) return true;
  if (portNumber < 0 || outputQueueSize < 0 || inputQueueSize < 0) return false;
  const auto device = DeviceForPort(portNumber, startDirectory_);
  if (!device) return false;
  const OpenedDevice opened = OpenExclusive(device->path);
  if (opened.fd < 0) return false;
  modemLines_ = device->modemLines;
  const bool lowered = !modemLines_ || SetModemLines(opened.fd, TIOCM_DTR | TIOCM_RTS, false);
  if (!lowered || !ApplyLineSettings(opened.fd, settings_)) {
    CloseExclusive(opened.fd);
    return false;
  }
  fd_ = opened.fd;
  outputQueueSize_ = outputQueueSize;
  inputQueueSize_ = inputQueueSize;
  parityMarks_.Reset();
  ::tcflush(fd_, TCIOFLUSH);
  portNumber_ = portNumber;
  return true;
}

void SerialPort::Close() {
  if (fd_ >= 0) {
    ::tcflush(fd_, TCIOFLUSH);
    CloseExclusive(fd_);
  }
  fd_ = -1;
  portNumber_ = -1;
}

bool SerialPort::PurgeBuffers() {
  if (!IsOpen()) return false;
  const bool output = ::tcflush(fd_, TCOFLUSH) == 0;
  const bool input = ::tcflush(fd_, TCIFLUSH) == 0;
  parityMarks_.Reset();
  return output && input;
}

void SerialPort::SetParameters(int baudRate, int dataBits, int stopBitsCode, int parityCode) {
  settings_ = LineSettings{baudRate, dataBits, stopBitsCode, parityCode};
}

// Time-outs are applied by every Read and Write, so storing them is enough.
bool SerialPort::SetTXTimeouts(uint32_t multiplier, uint32_t constant) {
  timeouts_.writeMultiplier = multiplier;
  timeouts_.writeConstant = constant;
  return true;
}

bool SerialPort::SetRXTimeouts(uint32_t interval, uint32_t multiplier, uint32_t constant) {
  timeouts_.readInterval = interval;
  timeouts_.readMultiplier = multiplier;
  timeouts_.readConstant = constant;
  return true;
}

bool SerialPort::Write(const uint8_t* bytes, int count) {
  if (!IsOpen() || count < 0 || (count > 0 && bytes == nullptr)) return false;
  const uint64_t limit =
      uint64_t{timeouts_.writeMultiplier} * static_cast<uint64_t>(count) + timeouts_.writeConstant;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(limit);
  int written = 0;
  while (written < count) {
    pollfd port{fd_, POLLOUT, 0};
    const int wait = limit == 0 ? -1 : MillisecondsUntil(deadline);
    const int ready = ::poll(&port, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (port.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    const ssize_t sent = ::write(fd_, bytes + written, static_cast<size_t>(count - written));
    if (sent < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (sent > 0) written += static_cast<int>(sent);
  }
  return true;
}

int SerialPort::ReadAvailable(uint8_t* bytes, int wanted) {
  int got = 0;
  while (got < wanted) {
    uint8_t raw = 0;
    const ssize_t n = ::read(fd_, &raw, 1);
    if (n <= 0) break;
    if (settings_.parityCode == 0) {
      bytes[got++] = raw;
    } else if (const auto decoded = parityMarks_.Feed(raw)) {
      bytes[got++] = *decoded;
    }
  }
  return got;
}

bool SerialPort::ReadWithTimeouts(uint8_t* bytes, int& count) {
  const int wanted = count;
  const uint64_t total =
      uint64_t{timeouts_.readMultiplier} * static_cast<uint64_t>(wanted) + timeouts_.readConstant;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(total);
  const uint32_t interval = timeouts_.readInterval;
  int got = 0;
  while (got < wanted) {
    int wait = total == 0 ? -1 : MillisecondsUntil(deadline);
    if (interval != 0 && got > 0 && (wait < 0 || static_cast<uint32_t>(wait) > interval)) {
      wait = static_cast<int>(std::min<uint32_t>(interval, 0x7FFFFFFF));
    }
    pollfd port{fd_, POLLIN, 0};
    const int ready = ::poll(&port, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const int before = got;
    got += ReadAvailable(bytes + got, wanted - got);
    const bool hungUp = (port.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    if (got == before && hungUp) break;
  }
  count = got;
  return got == wanted;
}

bool SerialPort::Read(uint8_t* bytes, int& count) {
  if (!IsOpen() || count < 0 || (count > 0 && bytes == nullptr)) {
    count = 0;
    return false;
  }
  const bool returnAtOnce = timeouts_.readInterval == kReadReturnsAtOnce &&
                            timeouts_.readMultiplier == 0 && timeouts_.readConstant == 0;
  if (returnAtOnce) {
    const int wanted = count;
    count = ReadAvailable(bytes, wanted);
    return count == wanted;
  }
  return ReadWithTimeouts(bytes, count);
}

bool SerialPort::PollRead() {
  if (!IsOpen()) return false;
  pollfd port{fd_, POLLIN, 0};
  return ::poll(&port, 1, 0) > 0 && (port.revents & POLLIN) != 0;
}

void SerialPort::SetRxPollThread(bool on, RxNotification notify) {
  if (!IsOpen()) return;
  if (!on) {
    poller_.reset();
  } else if (!poller_) {
    poller_ = std::make_unique<ReceivePoller>(fd_, portNumber_, std::move(notify));
  }
}

bool SerialPort::ChangeModemLine(int line, bool raise) {
  if (!IsOpen()) return false;
  return !modemLines_ || SetModemLines(fd_, line, raise);
}

bool SerialPort::SetDTR() {
  return ChangeModemLine(TIOCM_DTR, true);
}
bool SerialPort::ClearDTR() {
  return ChangeModemLine(TIOCM_DTR, false);
}
bool SerialPort::SetRTS() {
  return ChangeModemLine(TIOCM_RTS, true);
}
bool SerialPort::ClearRTS() {
  return ChangeModemLine(TIOCM_RTS, false);
}

}  // namespace devicelink
