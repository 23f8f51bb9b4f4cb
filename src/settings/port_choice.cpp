/*
 * Maps the entries of a serial port list to the zero-based "PuertoSerie" setting and back.
 * PortNumberOfEntry reads the one-based number an entry names, and ChoosePortEntry compares it
 * with the stored value plus one to find the entry to select, falling back to the first entry.
 * SelectConfiguredPort and StorePortOfEntry write the result through Settings::SetInt and save at
 * once.
 */
#include "settings/port_choice.h"

#include "settings/settings.h"

namespace settings {

namespace {

// The port name "COM" takes three characters; up to three digits follow.
constexpr size_t kNumberStart = 3;
constexpr size_t kNumberLength = 3;

}  // namespace

// At most three digits are read, stopping at the first non-digit, so "COM1234" gives 123. An entry
// shorter than four characters gives nothing.
std::optional<int> PortNumberOfEntry(const std::string& entry) {
  int number = 0;
  size_t digits = 0;
  for (size_t at = kNumberStart; at < entry.size() && at < kNumberStart + kNumberLength; ++at) {
    const char c = entry[at];
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    ++digits;
  }
  // COM0 is no port.
  if (digits == 0 || number == 0) return std::nullopt;
  return number;
}

PortEntryChoice ChoosePortEntry(const std::vector<std::string>& entries, int storedPort) {
  PortEntryChoice choice;
  if (entries.empty()) return choice;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto number = PortNumberOfEntry(entries[i]);
    // Entries name one-based ports while the setting is zero-based, so a stored 11 matches "COM12
    // (ttyS11)".
    if (number && *number == storedPort + 1) {
      choice.position = static_cast<int>(i);
      return choice;
    }
  }
  choice.position = 0;
  // When the first entry names no port, rewritten stays empty: the first entry is selected but the
  // stored value is kept.
  if (const auto number = PortNumberOfEntry(entries.front())) choice.rewritten = *number - 1;
  return choice;
}

bool StorePortOfEntry(Settings& configuration, const std::string& entry) {
  const auto number = PortNumberOfEntry(entry);
  if (!number) return false;
  // SetInt answers -1 when no "PuertoSerie" line exists, which is always so after a failed Load;
  // nothing is saved then.
  if (configuration.SetInt(kPortSetting, *number - 1) != 0) return false;
  return configuration.Save();
}

int SelectConfiguredPort(Settings& configuration, const std::vector<std::string>& entries) {
  const PortEntryChoice choice = ChoosePortEntry(entries, configuration.GetInt(kPortSetting));
  if (choice.rewritten && configuration.SetInt(kPortSetting, *choice.rewritten) == 0) {
    configuration.Save();
  }
  return choice.position;
}

}  // namespace settings
