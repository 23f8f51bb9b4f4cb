#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Undoes the driver's parity marking (0xFF 0x00 X for a byte received with a
// parity error, 0xFF 0xFF for a real 0xFF): a byte with a parity error
// becomes "?", every other byte stays as it came.
class ParityMarkDecoder {
 public:
  std::optional<uint8_t> Feed(uint8_t byte) {
    switch (state_) {
      case State::kPlain:
        if (byte == 0xFF) {
          state_ = State::kAfterMark;
          return std::nullopt;
        }
        return byte;
      case State::kAfterMark:
        if (byte == 0xFF) {
          state_ = State::kPlain;
          return uint8_t{0xFF};
        }
        state_ = State::kAfterZero;
        return std::nullopt;
      case State::kAfterZero:
        state_ = State::kPlain;
        return uint8_t{'?'};
    }
    return std::nullopt;
  }
  void Reset() { state_ = State::kPlain; }

 private:
  enum class State { kPlain, kAfterMark, kAfterZero };
  State state_ = State::kPlain;
};

}  // namespace platform
