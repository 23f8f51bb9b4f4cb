#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace devicelink {

// Watches an open port and calls `notify` once for each arrival of
// characters; it never reads them (the owner reads through the port). The
// thread starts on construction; the owner stops it (Terminate, then
// destruction waits for the loop) before the port closes.
class ReceivePoller {
 public:
  ReceivePoller(int fd, int portNumber, std::function<void()> notify);
  ~ReceivePoller();
  ReceivePoller(const ReceivePoller&) = delete;
  ReceivePoller& operator=(const ReceivePoller&) = delete;

  void Terminate();
  int PortNumber() const { return portNumber_; }

 private:
  void Run();
  // Sleeps on the port (or only on the wake-up descriptor when the waiting
  // characters were already announced) for at most `timeoutMs`.
  void WaitForInput(bool watchPort, int timeoutMs);

  int fd_;
  int portNumber_;
  int wakeFd_;
  std::function<void()> notify_;
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};

}  // namespace devicelink
