#pragma once

#include <array>
#include <cstdint>

namespace settings {
class Settings;
}

namespace devicelink {

// The serial settings of the boot-loader transfers, as the configuration
// file holds them (an absent key reads -1; the protocol time-outs are kept
// in 16 bits, so an absent one is 65535 ms).
struct BootLoaderSettings {
  int port = -1;  // PuertoSerie, zero-based
  int bauds = -1;
  int dataBits = -1;
  int stopBits = -1;
  int parity = -1;
  int txPerChar = -1;
  int txTotal = -1;
  int rxInterChar = -1;
  int rxPerChar = -1;
  int rxTotal = -1;
  std::array<uint16_t, 5> timeouts{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};  // Timeout_0..4
};

BootLoaderSettings ReadBootLoaderSettings(const settings::Settings& configuration);

}  // namespace devicelink
