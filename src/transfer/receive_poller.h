#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/serial_line.h"

namespace devicelink {

// Watches an open port and calls `notify` once for each arrival of
// characters; it never reads them (the owner reads through the port). The
// thread starts on construction; the owner stops it (Terminate, then
// destruction waits for the loop) before the port closes.
class ReceivePoller {
 public:
  ReceivePoller(std::unique_ptr<platform::ArrivalWatch> watch, int portNumber,
                std::function<void()> notify);
  ~ReceivePoller();
  ReceivePoller(const ReceivePoller&) = delete;
  ReceivePoller& operator=(const ReceivePoller&) = delete;

  void Terminate();
  int PortNumber() const { return portNumber_; }

 private:
  void Run();

  std::unique_ptr<platform::ArrivalWatch> watch_;
  int portNumber_;
  std::function<void()> notify_;
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};

}  // namespace devicelink
