#include "transfer/boot_loader_settings.h"

#include <string>

#include "settings/settings.h"

namespace devicelink {

BootLoaderSettings ReadBootLoaderSettings(const settings::Settings& configuration) {
  BootLoaderSettings s;
  s.port = configuration.GetInt("PuertoSerie");
  s.bauds = configuration.GetInt("Bauds");
  s.dataBits = configuration.GetInt("LongDato");
  s.stopBits = configuration.GetInt("StopBits");
  s.parity = configuration.GetInt("Paridad");
  s.txPerChar = configuration.GetInt("Tout_TX_PerChar");
  s.txTotal = configuration.GetInt("Tout_TX_Total");
  s.rxInterChar = configuration.GetInt("Tout_RX_InterChar");
  s.rxPerChar = configuration.GetInt("Tout_RX_PerChar");
  s.rxTotal = configuration.GetInt("Tout_RX_Total");
  for (size_t n = 0; n < s.timeouts.size(); ++n) {
    s.timeouts[n] =
        static_cast<uint16_t>(configuration.GetInt("Timeout_" + std::to_string(n)) & 0xFFFF);
  }
  return s;
}

}  // namespace devicelink
