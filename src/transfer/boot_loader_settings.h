#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace settings {
class Settings;
}

namespace devicelink {

// The serial settings of the boot-loader transfers, as the configuration
// file holds them. The protocol time-outs are kept in 16 bits.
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
  // Keys the file lacks that have no delivered value to stand in: the port
  // and the line settings. A line set up without them would only say that
  // it cannot be opened.
  std::vector<std::string> missingKeys;
};

// Reads the settings. A missing time-out key (serial or protocol) takes the
// value the file is delivered with, so that no wait is left without a
// sensible end; a missing port or line setting is named in missingKeys.
BootLoaderSettings ReadBootLoaderSettings(const settings::Settings& configuration);

// "Config.ini lacks Bauds and Paridad", or empty when nothing is missing.
std::string MissingKeysText(const BootLoaderSettings& settings);

}  // namespace devicelink
