#include "transfer/receive_poller.h"

#include <utility>

namespace devicelink {

namespace {

constexpr uint32_t kIdleWaitMs = 20;

}  // namespace

ReceivePoller::ReceivePoller(std::unique_ptr<platform::ArrivalWatch> watch, int portNumber,
                             std::function<void()> notify)
    : watch_(std::move(watch)),
      portNumber_(portNumber),
      notify_(std::move(notify)),
      thread_([this] { Run(); }) {}

ReceivePoller::~ReceivePoller() {
  Terminate();
  if (thread_.joinable()) thread_.join();
}

void ReceivePoller::Terminate() {
  terminated_ = true;
  watch_->Wake();
}

// A character arrival is announced once: while the count of waiting
// characters does not grow, the same characters are not announced again.
// While announced characters wait, the loop sleeps in short steps instead of
// watching the line, which would report them again at once.
void ReceivePoller::Run() {
  platform::NameThisThread("CommRxPoller");
  size_t announced = 0;
  while (!terminated_) {
    const size_t waiting = watch_->Waiting();
    if (waiting > announced) {
      if (notify_) notify_();
      announced = waiting;
    } else if (waiting < announced) {
      announced = waiting;
    }
    watch_->Wait(announced == 0, kIdleWaitMs);
  }
}

}  // namespace devicelink
