/*
 * Reads the boot-loader serial settings from the configuration in two ways. The port and line
 * settings go through IntOrNoted, which records each absent key in missingKeys. The time-outs go
 * through IntOrDelivered, which falls back to the delivered value of the key's setting rule.
 * MissingKeysText later turns the recorded keys into one sentence.
 */
#include "transfer/boot_loader_settings.h"

#include <string>

#include "settings/settings.h"

namespace devicelink {

namespace {

// The value of `key`, or the value the file is delivered with when the key
// is missing.
int IntOrDelivered(const settings::Settings& configuration, const std::string& key) {
  if (configuration.Has(key)) return configuration.GetInt(key);
  const settings::SettingRule* rule = settings::FindSettingRule(key);
  // A key with no setting rule gives -1, the same value the struct's fields start with.
  return rule != nullptr ? std::stoi(rule->deliveredValue) : -1;
}

// The value of `key`; a missing key is noted.
int IntOrNoted(const settings::Settings& configuration, const std::string& key,
               std::vector<std::string>& missing) {
  // The key is noted before the read, so missingKeys lists keys in the order of the calls below.
  if (!configuration.Has(key)) missing.push_back(key);
  return configuration.GetInt(key);
}

}  // namespace

BootLoaderSettings ReadBootLoaderSettings(const settings::Settings& configuration) {
  BootLoaderSettings s;
  s.port = IntOrNoted(configuration, "PuertoSerie", s.missingKeys);
  s.bauds = IntOrNoted(configuration, "Bauds", s.missingKeys);
  s.dataBits = IntOrNoted(configuration, "LongDato", s.missingKeys);
  s.stopBits = IntOrNoted(configuration, "StopBits", s.missingKeys);
  s.parity = IntOrNoted(configuration, "Paridad", s.missingKeys);
  s.txPerChar = IntOrDelivered(configuration, "Tout_TX_PerChar");
  s.txTotal = IntOrDelivered(configuration, "Tout_TX_Total");
  s.rxInterChar = IntOrDelivered(configuration, "Tout_RX_InterChar");
  s.rxPerChar = IntOrDelivered(configuration, "Tout_RX_PerChar");
  s.rxTotal = IntOrDelivered(configuration, "Tout_RX_Total");
  for (size_t n = 0; n < s.timeouts.size(); ++n) {
    const int value = IntOrDelivered(configuration, "Timeout_" + std::to_string(n));
    // Only the low 16 bits are kept: -1 (a key without a rule) becomes 0xFFFF, and 70000 becomes
    // 4464.
    s.timeouts[n] = static_cast<uint16_t>(value & 0xFFFF);
  }
  return s;
}

std::string MissingKeysText(const BootLoaderSettings& settings) {
  const auto& keys = settings.missingKeys;
  if (keys.empty()) return {};
  std::string text = "Config.ini lacks ";
  for (size_t i = 0; i < keys.size(); ++i) {
    // Joins with commas and puts " and " before the last key: two keys give "A and B", three give
    // "A, B and C".
    if (i > 0) text += i + 1 == keys.size() ? " and " : ", ";
    text += keys[i];
  }
  return text;
}

}  // namespace devicelink
