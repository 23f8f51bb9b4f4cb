#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/serial_line.h"

namespace devicelink {

// Line settings as the configuration file codes them.
using LineSettings = platform::LineSettings;

class ReceivePoller;

// Called by the receive poller (on its own thread) when characters arrived.
using RxNotification = std::function<void()>;

// Time-outs in milliseconds; 0 disables a limit. A read of k bytes returns
// when k bytes arrived, when more than `readInterval` passed between two
// bytes, or after readMultiplier * k + readConstant, whichever comes first; a
// read interval of all ones with both other read values 0 returns at once
// with what has arrived. A write of k bytes gives up after
// writeMultiplier * k + writeConstant.
struct PortTimeouts {
  uint32_t readInterval = 0;
  uint32_t readMultiplier = 0;
  uint32_t readConstant = 0;
  uint32_t writeMultiplier = 0;
  uint32_t writeConstant = 0;
};

constexpr uint32_t kReadReturnsAtOnce = 0xFFFFFFFFu;

// The one way to a serial line: port n (zero-based) is COM(n + 1), mapped to
// a device by port_map.h below the start directory, and reached through the
// platform's serial line (the machine's own unless another is given). The
// port is opened for exclusive use as a raw binary line without flow
// control, with DTR and RTS under program control and off at open. Time-outs
// run on the process clock. Every operation reports true or false and shows
// nothing. The operations are virtual, as the boot loader builds on them.
class SerialPort {
 public:
  SerialPort();
  explicit SerialPort(std::unique_ptr<platform::SerialLine> line);
  SerialPort(int portNumber, int outputQueueSize, int inputQueueSize);
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  virtual bool Init(int portNumber, int outputQueueSize, int inputQueueSize);
  virtual void Close();
  virtual bool PurgeBuffers();
  // Stored only; they take effect at the next Init.
  virtual void SetParameters(int baudRate, int dataBits, int stopBitsCode, int parityCode);
  virtual bool SetTXTimeouts(uint32_t multiplier, uint32_t constant);
  virtual bool SetRXTimeouts(uint32_t interval, uint32_t multiplier, uint32_t constant);
  // True when all `count` bytes went to the driver within the write time-out.
  virtual bool Write(const uint8_t* bytes, int count);
  // `count` in: bytes wanted; out: bytes received. True only when all came.
  virtual bool Read(uint8_t* bytes, int& count);
  // True when received characters wait to be read.
  virtual bool PollRead();
  // Does nothing on a line that cannot be watched from another thread.
  virtual void SetRxPollThread(bool on, RxNotification notify);
  virtual bool SetDTR();
  virtual bool ClearDTR();
  virtual bool SetRTS();
  virtual bool ClearRTS();
  virtual ~SerialPort();

  // Why the last Init failed, in plain English, naming the port and its
  // device (empty after one that succeeded).
  const std::string& OpenFailureText() const { return openFailure_; }

  int PortNumber() const { return portNumber_; }
  bool IsOpen() const { return portNumber_ >= 0; }
  const LineSettings& Settings() const { return settings_; }
  const PortTimeouts& Timeouts() const { return timeouts_; }
  // Where the "ports" folder is looked for; the working directory by default.
  void SetStartDirectory(const std::filesystem::path& directory) { startDirectory_ = directory; }
  const std::filesystem::path& StartDirectory() const { return startDirectory_; }

 private:
  bool ChangeModemLine(platform::ModemLine line, bool raise);
  bool FailOpen(std::string text);
  bool ReadsReturnAtOnce() const;

  std::unique_ptr<platform::SerialLine> line_;
  int portNumber_ = -1;
  LineSettings settings_;
  PortTimeouts timeouts_;
  int outputQueueSize_ = 0;
  int inputQueueSize_ = 0;
  std::unique_ptr<ReceivePoller> poller_;
  std::filesystem::path startDirectory_;
  std::string openFailure_;
};

}  // namespace devicelink
