/*
 * Gives a numbered serial port over a platform serial line. Init maps the port number to a device
 * through the ports folder under the start directory, opens it with the stored line settings, and
 * records in plain words why it failed. Read and Write turn the stored time-outs into deadlines on
 * each call, so changing the time-outs needs no reopen. A receive poller can be started on the
 * open line to call back when characters arrive; the destructor removes it before the line closes.
 * The port counts as open exactly while portNumber_ is not negative.
 */
#include "transfer/serial_port.h"

#include <algorithm>
#include <system_error>

#include "platform/clock.h"
#include "platform/messages.h"
#include "transfer/port_map.h"
#include "transfer/receive_poller.h"

namespace devicelink {

namespace {

std::filesystem::path WorkingDirectory() {
  std::error_code error;
  auto path = std::filesystem::current_path(error);
  // Falls back to "." when the working directory cannot be read, so the port map still has a base.
  return error ? std::filesystem::path(".") : path;
}

// multiplier * count + constant, in the clock's 32 bits; a limit past them
// is as good as none, so it is kept just short of "no limit".
uint32_t Limit(uint32_t multiplier, int count, uint32_t constant) {
  // Worked out in 64 bits: a multiplier of 1000 with 5,000,000 bytes gives 5e9, past 32 bits, so
  // it is clamped to one below kWaitForever instead of wrapping round to a short limit.
  const uint64_t limit = uint64_t{multiplier} * static_cast<uint64_t>(count) + uint64_t{constant};
  return static_cast<uint32_t>(std::min<uint64_t>(limit, platform::kWaitForever - 1));
}

std::string LineSettingsText(const LineSettings& s) {
  return std::to_string(s.baudRate) + " bits per second, " + std::to_string(s.dataBits) +
         " data bits, stop bits code " + std::to_string(s.stopBitsCode) + ", parity code " +
         std::to_string(s.parityCode);
}

// Why a device would not open, as the line tells it.
std::string OpenFailureReason(platform::OpenFailure failure, const LineSettings& settings) {
  switch (failure) {
    case platform::OpenFailure::kAbsent:
      return "there is no such device";
    case platform::OpenFailure::kInUse:
      return "it is in use by another program";
    case platform::OpenFailure::kNotPermitted:
      return "this user may not open it";
    case platform::OpenFailure::kSettings:
      return "it does not take the line settings (" + LineSettingsText(settings) + ")";
    default:
      return "it cannot be opened";
  }
}

}  // namespace

SerialPort::SerialPort() : SerialPort(platform::MakeSystemSerialLine()) {}

SerialPort::SerialPort(std::unique_ptr<platform::SerialLine> line)
    : line_(std::move(line)), startDirectory_(WorkingDirectory()) {}

SerialPort::SerialPort(int portNumber, int outputQueueSize, int inputQueueSize) : SerialPort() {
  // Called from the constructor, so this is our own Init, as intended.
  SerialPort::Init(portNumber, outputQueueSize, inputQueueSize);
}

SerialPort::~SerialPort() {
  // The poller goes first, so its thread has stopped watching before the line is closed.
  poller_.reset();
  SerialPort::Close();
}

bool SerialPort::FailOpen(std::string text) {
  openFailure_ = std::move(text);
  return false;
}

bool SerialPort::Init(int portNumber, int outputQueueSize, int inputQueueSize) {
  // Already open: the new port number and queue sizes are ignored and the call succeeds.
  if (IsOpen()) return true;
  if (portNumber < 0) {
    return FailOpen("no serial port is chosen (port number " + std::to_string(portNumber) + ")");
  }
  if (outputQueueSize < 0 || inputQueueSize < 0) return FailOpen("the queue sizes are negative");
  const auto device = DeviceForPort(portNumber, startDirectory_);
  if (!device) {
    return FailOpen("cannot open " + PortName(portNumber) + ": no device is known for it (a file " +
                    std::string(kPortsFolder) + "/com" + std::to_string(portNumber + 1) +
                    " naming one is missing)");
  }
  if (!line_->Open(device->path, settings_, device->modemLines)) {
    // The device's name may come from a file of the ports folder.
    return FailOpen("cannot open " + PortName(portNumber) + " (" +
                    platform::Printable(device->path) +
                    "): " + OpenFailureReason(line_->LastOpenFailure(), settings_));
  }
  // State changes only after a successful open, so a failed Init leaves the port closed with
  // portNumber_ at -1.
  openFailure_.clear();
  outputQueueSize_ = outputQueueSize;
  inputQueueSize_ = inputQueueSize;
  portNumber_ = portNumber;
  return true;
}

void SerialPort::Close() {
  line_->Close();
  portNumber_ = -1;
}

bool SerialPort::PurgeBuffers() {
  return IsOpen() && line_->Purge();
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
  // Negative counts, and a non-empty write without bytes, are refused before any time-out is
  // worked out.
  if (!IsOpen() || count < 0 || (count > 0 && bytes == nullptr)) return false;
  const uint32_t limit = Limit(timeouts_.writeMultiplier, count, timeouts_.writeConstant);
  return platform::WriteWithDeadline(*line_, platform::CurrentClock(), bytes,
                                     static_cast<size_t>(count), limit);
}

bool SerialPort::ReadsReturnAtOnce() const {
  return timeouts_.readInterval == kReadReturnsAtOnce && timeouts_.readMultiplier == 0 &&
         timeouts_.readConstant == 0;
}

bool SerialPort::Read(uint8_t* bytes, int& count) {
  if (!IsOpen() || count < 0 || (count > 0 && bytes == nullptr)) {
    count = 0;
    return false;
  }
  const auto wanted = static_cast<size_t>(count);
  size_t got = 0;
  // An all-ones interval with zero multiplier and constant takes what is buffered now, without
  // waiting.
  if (ReadsReturnAtOnce()) {
    got = line_->ReadAvailable(bytes, wanted);
  } else {
    const platform::ReadDeadlines deadlines{
        Limit(timeouts_.readMultiplier, count, timeouts_.readConstant), timeouts_.readInterval};
    got = platform::ReadWithDeadlines(*line_, platform::CurrentClock(), bytes, wanted, deadlines);
  }
  count = static_cast<int>(got);
  // A short read returns false but still reports the bytes it got through count.
  return got == wanted;
}

bool SerialPort::PollRead() {
  // A wait of 0 asks only whether input is ready now.
  return IsOpen() && line_->WaitReadable(0) == platform::LineWait::kReady;
}

void SerialPort::SetRxPollThread(bool on, RxNotification notify) {
  if (!IsOpen()) return;
  if (!on) {
    poller_.reset();
  } else if (!poller_) {
    // A line that cannot be watched gives no watch, and then no poller is made.
    if (auto watch = line_->WatchArrivals()) {
      poller_ = std::make_unique<ReceivePoller>(std::move(watch), portNumber_, std::move(notify));
    }
  }
}

bool SerialPort::ChangeModemLine(platform::ModemLine line, bool raise) {
  return IsOpen() && line_->SetModemLine(line, raise);
}

bool SerialPort::SetDTR() {
  return ChangeModemLine(platform::ModemLine::kDtr, true);
}
bool SerialPort::ClearDTR() {
  return ChangeModemLine(platform::ModemLine::kDtr, false);
}
bool SerialPort::SetRTS() {
  return ChangeModemLine(platform::ModemLine::kRts, true);
}
bool SerialPort::ClearRTS() {
  return ChangeModemLine(platform::ModemLine::kRts, false);
}

}  // namespace devicelink
