/*
 * Formats the current time or date for the variable codes 0x90 ... 0xAD. TimeVariableText picks
 * the code's form from kForms and hands it to a short-lived FormWriter, which consumes the form
 * one field at a time. Each recognised letter group appends a zero-padded number, a locale name or
 * a locale separator, and any other character is copied as it stands. The writer holds references
 * to the moment and the names, so it lives only for the call.
 */
#include "render/text_tokens_time_forms.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace render {

namespace {

constexpr uint8_t kFirstTimeCode = 0x90;
constexpr uint8_t kLastTimeCode = 0xAD;

// Forms of the codes 0x90 ... 0xAD in order; the eight codes 0x98 ... 0x9F
// are never written and have none.
constexpr std::array<std::string_view, 30> kForms = {
    "hh:nn:ss",
    "hh:nn",
    "hh:nn:ss AM/PM",
    "hh:nn AM/PM",
    "hh",
    "hh AM/PM",
    "nn",
    "ss",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "yyyy",
    "yy",
    "mm",
    "mmmm",
    "dd",
    "dddd",
    "dd/mm/yyyy",
    "dd/mm/yy",
    "dd/mmmm/yyyy",
    "dd/mmmm/yy",
    "mm/dd/yyyy",
    "mm/dd/yy",
    "mmmm/dd/yyyy",
    "mmmm/dd/yy",
};

// Zero-pads to `width` digits, e.g. Digits(5, 2) gives "05".
std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// Maps 0 to 12 and 13 to 1, so midnight reads 12 and noon stays 12.
int TwelveHour(int hour) {
  const int h = hour % 12;
  return h == 0 ? 12 : h;
}

class FormWriter {
 public:
  FormWriter(const LocalDateTime& moment, const platform::LocaleNames& names, bool twelveHour)
      : moment_(moment), names_(names), twelveHour_(twelveHour) {}

  // Appends the field that starts `form` and returns the letters it used.
  size_t Field(std::string_view form, std::string& out) const {
    struct Letters {
      std::string_view letters;
      std::string (FormWriter::*write)() const;
    };
    // Longer groups come before their prefixes (yyyy before yy, mmmm before mm, dddd before dd)
    // because the first match wins; otherwise "yyyy" would come out as two "yy" fields.
    static constexpr Letters kFields[] = {
        {"yyyy", &FormWriter::Year4},       {"yy", &FormWriter::Year2},
        {"mmmm", &FormWriter::MonthName},   {"mm", &FormWriter::Month},
        {"dddd", &FormWriter::WeekdayName}, {"dd", &FormWriter::Day},
        {"hh", &FormWriter::Hour},          {"nn", &FormWriter::Minute},
        {"ss", &FormWriter::Second},        {"AM/PM", &FormWriter::Meridiem},
        {"/", &FormWriter::DateSeparator},  {":", &FormWriter::TimeSeparator},
    };
    for (const Letters& field : kFields) {
      if (form.starts_with(field.letters)) {
        out += (this->*field.write)();
        return field.letters.size();
      }
    }
    // Other characters, such as the space before AM/PM, are copied; the form must not be empty
    // here.
    out += form.front();
    return 1;
  }

 private:
  // Only the last four digits of the year are kept.
  std::string Year4() const { return Digits(moment_.year % 10000, 4); }
  std::string Year2() const { return Digits(moment_.year % 100, 2); }
  std::string MonthName() const { return names_.MonthName(moment_.month); }
  std::string Month() const { return Digits(moment_.month, 2); }
  std::string WeekdayName() const { return names_.WeekdayName(moment_.weekday); }
  std::string Day() const { return Digits(moment_.day, 2); }
  std::string Hour() const {
    return Digits(twelveHour_ ? TwelveHour(moment_.hour) : moment_.hour, 2);
  }
  std::string Minute() const { return Digits(moment_.minute, 2); }
  std::string Second() const { return Digits(moment_.second, 2); }
  std::string Meridiem() const { return moment_.hour < 12 ? "AM" : "PM"; }
  std::string DateSeparator() const { return std::string(1, names_.DateSeparator()); }
  std::string TimeSeparator() const { return std::string(1, names_.TimeSeparator()); }

  const LocalDateTime& moment_;
  const platform::LocaleNames& names_;
  bool twelveHour_;
};

}  // namespace

bool IsTimeVariableCode(uint8_t code) {
  return code >= kFirstTimeCode && code <= kLastTimeCode;
}

std::string TimeVariableText(uint8_t code, const LocalDateTime& moment,
                             const platform::LocaleNames& names) {
  if (!IsTimeVariableCode(code)) return {};
  std::string_view form = kForms[code - kFirstTimeCode];
  // Twelve-hour hours are used only in forms that also show AM/PM, e.g. "hh:nn AM/PM" at 14:05
  // gives 02, time separator, 05, space, PM.
  const FormWriter writer(moment, names, form.find("AM/PM") != std::string_view::npos);
  std::string out;
  while (!form.empty()) form.remove_prefix(writer.Field(form, out));
  return out;
}

}  // namespace render
