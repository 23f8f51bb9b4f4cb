// The transfer settings as Config.ini gives them: a missing time-out takes
// the delivered value, so no wait is left without a sensible end, and a
// missing line setting is named instead of tried.
#include "transfer/boot_loader_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "settings/settings.h"
#include "support/temp_dir.h"

namespace {

// Every key the reader looks for. Each time-out has its own value, 1 to 5 for the serial line and
// 10 to 14 for Timeout_0 to Timeout_4, so a value read into the wrong field shows up as a
// mismatch.
const char* kAllKeys =
    "PuertoSerie=4\r\nBauds=115200\r\nLongDato=7\r\nStopBits=2\r\nParidad=1\r\n"
    "Tout_TX_PerChar=1\r\nTout_TX_Total=2\r\nTout_RX_InterChar=3\r\nTout_RX_PerChar=4\r\n"
    "Tout_RX_Total=5\r\nTimeout_0=10\r\nTimeout_1=11\r\nTimeout_2=12\r\nTimeout_3=13\r\n"
    "Timeout_4=14\r\n";

// Writes the text as Config.ini in a fresh temporary directory and reads the settings back from
// there. A RecordingMessages is installed for the length of the read, and the result is returned
// by value.
devicelink::BootLoaderSettings Read(const std::string& file) {
  platform::RecordingMessages messages;
  platform::ScopedMessages scoped(messages);
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "Config.ini", file);
  const settings::Settings configuration("Config.ini", dir.Path());
  return devicelink::ReadBootLoaderSettings(configuration);
}

TEST(BootLoaderSettings, MissingTimeoutsTakeTheDeliveredValuesAndMissingLineSettingsAreNamed) {
  struct Case {
    const char* name;
    std::string file;
    std::array<uint16_t, 5> timeouts;
    std::array<int, 5> serialTimeouts;  // TX per char, TX total, RX interval, per char, total
    std::vector<std::string> missing;
    std::string missingText;
  };
  // The "no time-outs" case shows the delivered values: 1000, 500, 2000, 2000, 5000 and 10, 1000,
  // 50, 10, 100. In "no line settings", Timeout_1=300 and Timeout_3=400 replace only slots 1 and
  // 3. Missing names keep the order PuertoSerie, Bauds, LongDato, StopBits, Paridad, with commas
  // and an "and" before the last.
  const std::vector<Case> cases = {
      {"every key", kAllKeys, {10, 11, 12, 13, 14}, {1, 2, 3, 4, 5}, {}, ""},
      {"no time-outs",
       "PuertoSerie=4\r\nBauds=115200\r\nLongDato=7\r\nStopBits=2\r\nParidad=1\r\n",
       {1000, 500, 2000, 2000, 5000},
       {10, 1000, 50, 10, 100},
       {},
       ""},
      {"no line settings",
       "Timeout_1=300\r\nTimeout_3=400\r\n",
       {1000, 300, 2000, 400, 5000},
       {10, 1000, 50, 10, 100},
       {"PuertoSerie", "Bauds", "LongDato", "StopBits", "Paridad"},
       "Config.ini lacks PuertoSerie, Bauds, LongDato, StopBits and Paridad"},
      {"one line setting",
       std::string(kAllKeys).substr(std::string(kAllKeys).find("LongDato")),
       {10, 11, 12, 13, 14},
       {1, 2, 3, 4, 5},
       {"PuertoSerie", "Bauds"},
       "Config.ini lacks PuertoSerie and Bauds"},
  };
  for (const auto& c : cases) {
    const auto s = Read(c.file);
    EXPECT_EQ(s.timeouts, c.timeouts) << c.name;
    // Packs the five serial time-outs in the order of the Case comment so that one comparison
    // covers them all.
    const std::array<int, 5> serial = {s.txPerChar, s.txTotal, s.rxInterChar, s.rxPerChar,
                                       s.rxTotal};
    EXPECT_EQ(serial, c.serialTimeouts) << c.name;
    EXPECT_EQ(s.missingKeys, c.missing) << c.name;
    EXPECT_EQ(devicelink::MissingKeysText(s), c.missingText) << c.name;
  }
  // Line values are checked only on the complete file, because the cases set no expectation for a
  // key that is missing.
  const auto all = Read(kAllKeys);
  EXPECT_EQ(all.port, 4);
  EXPECT_EQ(all.bauds, 115200);
  EXPECT_EQ(all.dataBits, 7);
  EXPECT_EQ(all.stopBits, 2);
  EXPECT_EQ(all.parity, 1);
}

}  // namespace
