// The boot loader's answers as arbitrary bytes: a boot loader that answers
// each line the transfer writes as the input tells (its echo whole,
// damaged or missing, then the right answer or bytes of the input) until
// the input runs out, and rightly from then on. On the fake clock every
// transfer must end, in bounded time and traffic, and say why it failed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/fake_serial_line.h"
#include "transfer/boot_loader.h"

namespace {

// Far beyond what any transfer of one block needs, however it is answered.
constexpr uint32_t kLongestTransferMs = 30u * 60u * 1000u;
constexpr size_t kMostBytesWritten = 8u << 20;

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return Empty() ? 0 : data_[at_++]; }
  std::string Bytes(size_t count) {
    std::string bytes;
    while (bytes.size() < count && !Empty()) bytes.push_back(static_cast<char>(data_[at_++]));
    return bytes;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The answer a well-behaved boot loader gives to a whole line: "OK" to the
// synchronisation lines and to a checksum (digits alone), return code 0 to
// a command (a capital and a blank), nothing to a data line.
std::string RightAnswer(const std::string& line) {
  if (line == "Synchronized\r\n" || line == "12000\r\n") return "OK\r\n";
  const std::string body = line.substr(0, line.find('\r'));
  if (!body.empty() &&
      std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "OK\r\n";
  }
  if (body.size() >= 2 && body[0] >= 'A' && body[0] <= 'Z' && body[1] == ' ') return "0\r\n";
  return "";
}

// Answers what the loader writes, line by line, as the input says.
class Answerer {
 public:
  explicit Answerer(Input& input) : input_(input) {}

  void operator()(platform::FakeSerialLine& line, std::string_view written) {
    for (const char c : written) {
      if (pending_.empty() && c == '?') {
        line.Arrive(input_.Empty() ? "Synchronized\r\n" : Chosen("Synchronized\r\n"));
        continue;
      }
      pending_ += c;
      if (c == '\n' || pending_.size() > 200) {
        Answer(line);
        pending_.clear();
      }
    }
  }

 private:
  // The input decides: the right bytes, damaged ones, none, or its own.
  std::string Chosen(const std::string& right) {
    const uint8_t choice = input_.Byte();
    switch (choice % 5) {
      case 0:
        return right;
      case 1: {
        std::string damaged = right;
        if (!damaged.empty()) damaged[input_.Byte() % damaged.size()] ^= input_.Byte() | 1;
        return damaged;
      }
      case 2:
        return "";
      case 3:
        return input_.Bytes(input_.Byte() % 32);
      default:
        return right.substr(0, right.size() / 2);
    }
  }

  void Answer(platform::FakeSerialLine& line) {
    const uint32_t delay = input_.Empty() ? 0 : input_.Byte() * 20u;
    line.Arrive(input_.Empty() ? pending_ : Chosen(pending_), delay);
    const std::string right = RightAnswer(pending_);
    line.Arrive(input_.Empty() ? right : Chosen(right));
  }

  Input& input_;
  std::string pending_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  platform::FakeClock clock(1000);
  platform::ScopedClock scoped(clock);
  auto line = std::make_unique<platform::FakeSerialLine>(clock);
  platform::FakeSerialLine& wire = *line;
  Answerer answerer(input);
  wire.SetAnswerer(
      [&](platform::FakeSerialLine& self, std::string_view written) { answerer(self, written); });
  devicelink::BootLoaderSettings settings;
  settings.port = 0;
  settings.bauds = 115200;
  settings.dataBits = 8;
  settings.stopBits = 0;
  settings.parity = 0;
  settings.rxTotal = 20;
  settings.timeouts = {1000, 500, 1000, 2000, 1000};
  devicelink::BootLoader loader(settings, "/nonexistent-start-directory", std::move(line));
  const bool sent = loader.SendImage(true);
  if (sent != loader.LastFailure().empty()) __builtin_trap();
  if (clock.TickCount() - 1000 > kLongestTransferMs) __builtin_trap();
  if (wire.Written().size() > kMostBytesWritten) __builtin_trap();
  return 0;
}
