#pragma once

#include <cstdint>

namespace platform {

// A pseudo-random generator. Each player (the playback engine, an effect or
// text player of a preview) owns one, so that a player reseeding it never
// changes the numbers of another. A counter hashed by a 32-bit finaliser:
// every bit is well mixed (effects take small moduli), and the same seed
// gives the same numbers on every platform.
class Random {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  // Next number in 0 ... 0x7FFFFFFF.
  uint32_t Next() {
    state_ += 0x9E3779B9u;
    uint32_t z = state_;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    return z & 0x7FFFFFFFu;
  }

 private:
  uint32_t state_ = 0;
};

}  // namespace platform
