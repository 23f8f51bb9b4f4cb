#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/serial_line.h"
#include "signsim/isp_simulator.h"

namespace signsim {

// A serial line with a simulated sign at its other end, in the same
// process: what is written reaches the sign at once, its answers wait in the
// sign until read (so a reset still drops them), and DTR and RTS reach its
// reset and boot-request pins. A wait for answers that are not there passes
// its whole time on `clock` (a FakeClock in tests), as nothing more can come.
class SimulatedLine final : public platform::SerialLine {
 public:
  SimulatedLine(IspSimulator& sign, platform::Clock& clock) : sign_(sign), clock_(clock) {}

  int OpenCount() const { return openCount_; }
  // Without modem lines (a pseudo-terminal, an adapter without DTR and RTS
  // wired) changing them succeeds and reaches nothing.
  void SetModemLinesWired(bool wired) { modemLinesWired_ = wired; }

  bool Open(const std::string&, const platform::LineSettings&, bool) override {
    open_ = true;
    ++openCount_;
    return true;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  size_t ReadAvailable(uint8_t* bytes, size_t count) override {
    return open_ ? sign_.TakeOutput(bytes, count) : 0;
  }
  size_t WriteAvailable(const uint8_t* bytes, size_t count) override {
    if (!open_) return 0;
    sign_.Receive(bytes, count);
    return count;
  }
  platform::LineWait WaitReadable(uint32_t ms) override {
    if (!open_) return platform::LineWait::kBroken;
    if (sign_.PendingOutput() > 0) return platform::LineWait::kReady;
    clock_.Sleep(ms == platform::kWaitForever ? 1 : ms);
    return platform::LineWait::kTimedOut;
  }
  platform::LineWait WaitWritable(uint32_t) override {
    return open_ ? platform::LineWait::kReady : platform::LineWait::kBroken;
  }
  bool SetModemLine(platform::ModemLine line, bool raised) override {
    if (!open_) return false;
    if (!modemLinesWired_) return true;
    if (line == platform::ModemLine::kDtr) {
      sign_.SetDtr(raised);
    } else {
      sign_.SetRts(raised);
    }
    return true;
  }
  bool Purge() override {
    if (!open_) return false;
    sign_.TakeAllOutput();
    return true;
  }

 private:
  IspSimulator& sign_;
  platform::Clock& clock_;
  bool open_ = false;
  bool modemLinesWired_ = true;
  int openCount_ = 0;
};

}  // namespace signsim
