#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "signsim/isp_simulator.h"
#include "signsim/simulated_line.h"
#include "transfer/boot_loader.h"

namespace serial_tests {

inline devicelink::BootLoaderSettings TestSettings() {
  devicelink::BootLoaderSettings s;
  s.port = 0;
  s.bauds = 115200;
  s.dataBits = 8;
  s.stopBits = 0;
  s.parity = 0;
  s.txPerChar = 0;
  s.txTotal = 0;
  s.rxInterChar = 0;
  s.rxPerChar = 0;
  s.rxTotal = 20;
  s.timeouts = {500, 400, 500, 300, 500};
  return s;
}

// A loader wired to a simulated sign, on a fake clock. Without modem lines
// nothing resets the sign: it starts in its boot loader and stays there.
class LoaderOnSimulator {
 public:
  explicit LoaderOnSimulator(const devicelink::BootLoaderSettings& settings = TestSettings(),
                             bool modemLines = true)
      : scoped_(clock_), sign_(!modemLines), loader_(settings, ".", WiredLine(modemLines)) {}

  platform::FakeClock& Clock() { return clock_; }
  signsim::SimulatedLine& Line() { return *line_; }
  signsim::IspSimulator& Sign() { return sign_; }
  devicelink::BootLoader& Loader() { return loader_; }

  // The received lines of one kind, in order.
  std::vector<std::string> Lines(signsim::ReceivedLine::Kind kind) const {
    std::vector<std::string> lines;
    for (const auto& line : sign_.Received()) {
      if (line.kind == kind) lines.push_back(line.text);
    }
    return lines;
  }
  std::vector<std::string> Commands() const { return Lines(signsim::ReceivedLine::Kind::kCommand); }

  // Commands that start with `prefix`.
  std::vector<std::string> CommandsStarting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& command : Commands()) {
      if (command.rfind(prefix, 0) == 0) found.push_back(command);
    }
    return found;
  }

  std::vector<uint8_t> FlashRange(uint32_t address, uint32_t count) const {
    const auto& flash = sign_.Flash();
    return {flash.begin() + address, flash.begin() + address + count};
  }

 private:
  std::unique_ptr<signsim::SimulatedLine> WiredLine(bool modemLines) {
    auto line = std::make_unique<signsim::SimulatedLine>(sign_, clock_);
    line->SetModemLinesWired(modemLines);
    line_ = line.get();
    return line;
  }

  platform::FakeClock clock_{1000};
  platform::ScopedClock scoped_;
  signsim::IspSimulator sign_;
  signsim::SimulatedLine* line_ = nullptr;
  devicelink::BootLoader loader_;
};

// Bytes that differ from block to block and from line to line, with runs of
// zeros so that grave accents appear.
inline std::vector<uint8_t> PatternBytes(size_t count, uint32_t seed) {
  std::vector<uint8_t> bytes(count);
  uint32_t x = seed * 2654435761u + 12345;
  for (size_t i = 0; i < count; ++i) {
    x = x * 1103515245u + 12345;
    bytes[i] = (i % 97) < 5 ? 0 : static_cast<uint8_t>(x >> 16);
  }
  return bytes;
}

// The loader's data area filled with PatternBytes(seed), and its first
// `count` bytes.
inline void FillDataArea(devicelink::BootLoader& loader, uint32_t seed) {
  const auto bytes = PatternBytes(devicelink::BootLoader::kDataAreaSize, seed);
  std::copy(bytes.begin(), bytes.end(), loader.DataArea());
}

inline std::vector<uint8_t> DataArea(devicelink::BootLoader& loader, size_t count) {
  return {loader.DataArea(), loader.DataArea() + count};
}

}  // namespace serial_tests
