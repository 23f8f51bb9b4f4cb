#pragma once

#include <cstdint>
#include <utility>

#include "platform/clock.h"
#include "signsim/isp_simulator.h"
#include "transfer/serial_port.h"

namespace signsim {

// Puts a simulated sign behind a port class (SerialPort or a class derived
// from it) through the port's own operations, in the same process: what is
// written reaches the simulator at once, and a read that finds too little
// waits its read time-out on the process clock (a FakeClock in tests).
template <class Port>
class SimulatedLine : public Port {
 public:
  template <class... Args>
  explicit SimulatedLine(IspSimulator& sign, Args&&... args)
      : Port(std::forward<Args>(args)...), sign_(sign) {}

  // A port number the simulated line answers to; others fail to open.
  void SetAttachedPort(int portNumber) { attachedPort_ = portNumber; }
  bool LineOpen() const { return open_; }
  int OpenCount() const { return openCount_; }

  bool Init(int portNumber, int, int) override {
    if (open_) return true;
    if (portNumber < 0 || portNumber != attachedPort_) return false;
    open_ = true;
    ++openCount_;
    return true;
  }
  void Close() override { open_ = false; }
  bool PurgeBuffers() override {
    if (!open_) return false;
    sign_.TakeAllOutput();
    return true;
  }
  bool Write(const uint8_t* bytes, int count) override {
    if (!open_ || count < 0) return false;
    sign_.Receive(bytes, static_cast<size_t>(count));
    return true;
  }
  bool Read(uint8_t* bytes, int& count) override {
    if (!open_ || count < 0) {
      count = 0;
      return false;
    }
    const int wanted = count;
    count = static_cast<int>(sign_.TakeOutput(bytes, static_cast<size_t>(wanted)));
    if (count < wanted) WaitReadTimeout(wanted);
    return count == wanted;
  }
  bool PollRead() override { return open_ && sign_.PendingOutput() > 0; }
  bool SetDTR() override {
    return Modem([this] { sign_.SetDtr(true); });
  }
  bool ClearDTR() override {
    return Modem([this] { sign_.SetDtr(false); });
  }
  bool SetRTS() override {
    return Modem([this] { sign_.SetRts(true); });
  }
  bool ClearRTS() override {
    return Modem([this] { sign_.SetRts(false); });
  }

 private:
  template <class Change>
  bool Modem(Change change) {
    if (!open_) return false;
    change();
    return true;
  }
  void WaitReadTimeout(int wanted) {
    const auto& t = this->Timeouts();
    if (t.readInterval == kReturnAtOnce && t.readMultiplier == 0 && t.readConstant == 0) return;
    const uint64_t total =
        uint64_t{t.readMultiplier} * static_cast<uint64_t>(wanted) + t.readConstant;
    platform::CurrentClock().Sleep(total == 0 ? 1 : static_cast<uint32_t>(total));
  }

  static constexpr uint32_t kReturnAtOnce = devicelink::kReadReturnsAtOnce;
  IspSimulator& sign_;
  int attachedPort_ = 0;
  bool open_ = false;
  int openCount_ = 0;
};

}  // namespace signsim
