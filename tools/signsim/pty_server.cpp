/*
 * Runs a simulated sign behind a new raw pseudo-terminal. It loads the flash image, can record the
 * terminal's path as a ports entry, and prints the path. It then polls the master side, feeds each
 * read into the IspSimulator, and writes the sign's output back through PacedWriter, which spaces
 * it at the configured baud. The simulator's flash-changed callback saves the flash back to the
 * same file.
 */
#include "signsim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include "platform/messages.h"
#include "signsim/flash_file.h"
#include "signsim/isp_simulator.h"
#include "transfer/port_map.h"

namespace signsim {

namespace {

constexpr int kPollMs = 10;
constexpr int64_t kIdleNs = 50'000'000;  // host silence that counts as idle
constexpr int kBitsPerByte = 10;         // start, eight data bits, stop

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void SleepUntil(int64_t ns) {
  timespec until{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

// Sends the simulator's output at the line's pace: a byte takes ten bit
// times, and the line stays busy from one answer into the next.
class PacedWriter {
 public:
  PacedWriter(int fd, int baud) : fd_(fd), baud_(baud) {}

  void Send(const std::string& out) {
    if (baud_ <= 0) return WriteAll(fd_, out.data(), out.size());
    // Example: at 9600 baud a byte takes 1,041,666 ns and the chunk is one byte; at 115200 the
    // chunk is 11 bytes, about one millisecond of line time.
    const int64_t nsPerByte = int64_t{kBitsPerByte} * 1'000'000'000 / baud_;
    const size_t chunk = std::max<size_t>(1, static_cast<size_t>(baud_ / kBitsPerByte / 1000));
    // lineFree_ carries over between calls, so an answer sent while the line is still busy starts
    // after the previous one ends, while time the line sat idle is not owed.
    lineFree_ = std::max(lineFree_, NowNs());
    for (size_t i = 0; i < out.size(); i += chunk) {
      const size_t n = std::min(chunk, out.size() - i);
      // The deadline moves before the sleep, so each chunk goes out only once its bit time has
      // passed.
      lineFree_ += static_cast<int64_t>(n) * nsPerByte;
      SleepUntil(lineFree_);
      WriteAll(fd_, out.data() + i, n);
    }
  }

 private:
  int fd_;
  int baud_;
  int64_t lineFree_ = 0;
};

// A new pseudo-terminal in raw mode; its device path in `path`.
int OpenTerminal(std::string& path) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return -1;
  // Any failed step closes the master, so the caller gets -1 with nothing left open.
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname(master) == nullptr) {
    ::close(master);
    return -1;
  }
  path = ::ptsname(master);
  termios tio{};
  if (::tcgetattr(master, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(master, TCSANOW, &tio);
  }
  return master;
}

}  // namespace

int Serve(const ServeOptions& options) {
  std::vector<uint8_t> flash;
  std::string error;
  if (!LoadFlashFile(options.flashFile, flash, error)) {
    std::fprintf(stderr, "quorel-signsim: %s\n", platform::TerminalLine(error).c_str());
    return 1;
  }
  std::string path;
  const int master = OpenTerminal(path);
  if (master < 0) {
    std::fprintf(stderr, "quorel-signsim: cannot open a pseudo-terminal\n");
    return 1;
  }
  // Ports entries count from zero, while COM numbers count from 1.
  if (options.root && !devicelink::WritePortEntry(*options.root, options.com - 1,
                                                  devicelink::PortDevice{path, false})) {
    std::fprintf(stderr, "quorel-signsim: cannot write the ports entry under %s\n",
                 platform::TerminalLine(options.root->string()).c_str());
    return 1;
  }
  // With SIGPIPE ignored, a write after the peer has gone fails instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  // The path must be the first line of output, and it is flushed so a launcher can read it before
  // it opens the terminal.
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);

  // A pseudo-terminal has no modem lines: the sign stays in its boot loader.
  IspSimulator sign(true);
  sign.MutableFlash() = flash;
  IspFaults faults;
  faults.corruptRate = options.corruptRate;
  faults.seed = options.seed;
  sign.SetFaults(faults);
  sign.SetFlashChanged([&] {
    if (!SaveFlashFile(options.flashFile, sign.Flash())) {
      std::fprintf(stderr, "quorel-signsim: cannot write %s\n",
                   platform::TerminalLine(options.flashFile.string()).c_str());
    }
  });

  PacedWriter writer(master, options.baud);
  bool peerSeen = false;
  int64_t lastInput = NowNs();
  uint8_t buffer[4096];
  for (;;) {
    pollfd port{master, POLLIN, 0};
    const int ready = ::poll(&port, 1, kPollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if ((port.revents & POLLIN) != 0) {
      // A read of zero or an error falls through to the hangup check.
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) {
        peerSeen = true;
        lastInput = NowNs();
        sign.Receive(buffer, static_cast<size_t>(n));
        writer.Send(sign.TakeAllOutput());
        continue;
      }
    }
    // POLLHUP is reported while no peer holds the slave open, and poll then returns at once, so
    // the sleep keeps the loop from spinning.
    if ((port.revents & POLLHUP) != 0) {
      if (peerSeen && options.once) break;
      ::usleep(kPollMs * 1000);
      continue;
    }
    // Getting here without a hangup means a peer has the slave open, so a later hangup counts as
    // the peer closing the line.
    peerSeen = true;
    if (options.idleSync && NowNs() - lastInput >= kIdleNs) {
      sign.OnIdle();
      writer.Send(sign.TakeAllOutput());
    }
  }
  ::close(master);
  return 0;
}

}  // namespace signsim
