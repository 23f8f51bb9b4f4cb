#pragma once

#include <optional>
#include <string>
#include <vector>

namespace settings {

class Settings;

// The serial port setting "PuertoSerie" holds a zero-based port number:
// COM1 is stored as 0, COM12 as 11.
inline constexpr const char* kPortSetting = "PuertoSerie";

// The port number an entry of the port list names: the decimal number that
// begins at its 4th character and runs to the 6th at most ("COM12 (ttyS11)"
// names 12, "COM5 (ttyS4)" names 5). Nothing when no digit stands there or
// the number is 0.
std::optional<int> PortNumberOfEntry(const std::string& entry);

// What the port list shows selected, and the stored port to write when the
// configured one is not in the list.
struct PortEntryChoice {
  int position = -1;             // -1 when the list is empty
  std::optional<int> rewritten;  // the new "PuertoSerie" value, when it must change
};

// The first entry naming the stored port; when none does, the first entry,
// whose port then replaces the stored one (unless that entry names no port).
PortEntryChoice ChoosePortEntry(const std::vector<std::string>& entries, int storedPort);

// Stores the port an entry names and writes the settings file at once.
// False, with nothing changed, when the entry names no port or the file
// could not be written.
bool StorePortOfEntry(Settings& configuration, const std::string& entry);

// Selects the configured port in `entries` as ChoosePortEntry does and, when
// the configured port was absent, stores and saves the first entry's port.
// Returns the position to select (-1 for an empty list).
int SelectConfiguredPort(Settings& configuration, const std::vector<std::string>& entries);

}  // namespace settings
