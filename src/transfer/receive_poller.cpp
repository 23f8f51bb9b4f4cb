#include "transfer/receive_poller.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace devicelink {

namespace {

constexpr int kIdleWaitMs = 20;

int WaitingCount(int fd) {
  int count = 0;
  return ::ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

}  // namespace

ReceivePoller::ReceivePoller(int fd, int portNumber, std::function<void()> notify)
    : fd_(fd),
      portNumber_(portNumber),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      notify_(std::move(notify)),
      thread_([this] { Run(); }) {}

ReceivePoller::~ReceivePoller() {
  Terminate();
  if (thread_.joinable()) thread_.join();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void ReceivePoller::Terminate() {
  terminated_ = true;
  if (wakeFd_ >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
  }
}

void ReceivePoller::WaitForInput(bool watchPort, int timeoutMs) {
  pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
  ::poll(fds, watchPort ? 2 : 1, timeoutMs);
}

// A character arrival is announced once: while the count of waiting
// characters does not grow, the same characters are not announced again.
void ReceivePoller::Run() {
  ::pthread_setname_np(::pthread_self(), "CommRxPoller");
  int announced = 0;
  while (!terminated_) {
    const int waiting = WaitingCount(fd_);
    if (waiting > announced) {
      if (notify_) notify_();
      announced = waiting;
    } else if (waiting < announced) {
      announced = waiting;
    }
    WaitForInput(announced == 0, kIdleWaitMs);
  }
}

}  // namespace devicelink
