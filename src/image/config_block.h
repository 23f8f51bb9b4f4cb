#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace settings {
class Settings;
}

namespace devicelink {

// What the sign's configuration block carries: its clock, master or slave
// mode, language and model, as the connection window shows them.
struct ConfigurationBlockFields {
  int seconds = 0;  // 0-59
  int minutes = 0;  // 0-59
  int hours = 0;    // 0-23
  int day = 1;      // 1-31
  int month = 1;    // 1-12
  int year = 2000;  // four digits
  bool slave = false;
  int languagePosition = 0;  // position in the language list, from 0; -1 none
  int modelPosition = 0;     // position in the model list, from 0; -1 none
};

constexpr size_t kConfigurationBlockSize = 4096;

// 2048 little-endian 16-bit words, all 0 but the clock (words 0-7), the
// mode (bytes 514-515), the language flag (518-519), three fixed words and
// the model position (byte 525, 0xFF when none is selected).
std::array<uint8_t, kConfigurationBlockSize> BuildConfigurationBlock(
    const ConfigurationBlockFields& fields);

// Day of the week of a date, 0 Monday to 6 Sunday.
int DayOfWeekFromMonday(int year, int month, int day);

// True when the fields hold a real date and time of day.
bool IsValidClock(const ConfigurationBlockFields& fields);

// The local date and time of `now`, and the model and language selected in
// the settings (ModelForDisplaySelected, IdiomForDisplaySelected, 1-based;
// an absent key selects nothing).
ConfigurationBlockFields FieldsFromSettings(const settings::Settings& configuration,
                                            std::time_t now);

// "YYYY-MM-DD" (or "DD/MM/YYYY", as the connection window shows a date) and
// "HH:MM:SS" into the fields; false (fields unchanged) when the text is not a
// real date or time of day.
bool SetDateFromText(ConfigurationBlockFields& fields, const std::string& text);
bool SetTimeFromText(ConfigurationBlockFields& fields, const std::string& text);

}  // namespace devicelink
