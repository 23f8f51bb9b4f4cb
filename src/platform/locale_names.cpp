/*
 * Supplies month and weekday names and date and time separators, either fixed English ones or ones
 * read once from the environment's C library time locale. SystemLocaleNames first fills its arrays
 * with English, then overwrites them with the locale's names converted from the locale's codeset
 * to Windows-1252. It derives its separators from the locale's date and time formats.
 * CurrentLocaleNames returns the object last passed to SetLocaleNames, or a static English one
 * while none is set. The installed object is not owned and must outlive its installation.
 */
#include "platform/locale_names.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstring>

#include "platform/text_codec.h"

namespace platform {

namespace {

// Indexed by month - 1, so MonthName(1) reads "January".
const char* const kEnglishMonths[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
// Sunday first, matching the order of the C library's DAY_1 ... DAY_7, so the same index serves
// both tables.
const char* const kEnglishWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// The first character of a strftime format that is neither a conversion nor
// a letter, digit or blank: the separator the locale writes between fields.
char SeparatorOf(const char* format, char fallback) {
  // Conversions are skipped with the byte after '%': "%d.%m.%Y" gives '.', and "%H%M%S" has no
  // separator and gives the fallback.
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p == '%') {
      // A '%' at the very end stops the scan rather than stepping past the terminator.
      if (p[1] == '\0') break;
      ++p;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!std::isalnum(c) && !std::isspace(c)) return *p;
  }
  return fallback;
}

// Not owned; null means English.
const LocaleNames* g_names = nullptr;

}  // namespace

std::string EnglishLocaleNames::MonthName(int month) const {
  return month >= 1 && month <= 12 ? kEnglishMonths[month - 1] : "";
}

std::string EnglishLocaleNames::WeekdayName(int weekday) const {
  return weekday >= 0 && weekday <= 6 ? kEnglishWeekdays[weekday] : "";
}

SystemLocaleNames::SystemLocaleNames() {
  for (int i = 0; i < 12; ++i) months_[i] = kEnglishMonths[i];
  for (int i = 0; i < 7; ++i) weekdays_[i] = kEnglishWeekdays[i];
  // LC_CTYPE is taken along with LC_TIME because CODESET belongs to it. If the environment's
  // locale cannot be made, English names and '/' and ':' stay.
  locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return;
  const char* codeset = nl_langinfo_l(CODESET, loc);
  // A missing or empty codeset is read as UTF-8.
  const std::string from = codeset != nullptr && *codeset != '\0' ? codeset : "UTF-8";
  const nl_item month_items[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                   MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  const nl_item day_items[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
  for (int i = 0; i < 12; ++i) {
    months_[i] = ConvertText(nl_langinfo_l(month_items[i], loc), from.c_str(), "CP1252");
  }
  for (int i = 0; i < 7; ++i) {
    weekdays_[i] = ConvertText(nl_langinfo_l(day_items[i], loc), from.c_str(), "CP1252");
  }
  date_separator_ = SeparatorOf(nl_langinfo_l(D_FMT, loc), '/');
  time_separator_ = SeparatorOf(nl_langinfo_l(T_FMT, loc), ':');
  // Freed only after every string has been copied, because the pointers from nl_langinfo_l belong
  // to loc.
  freelocale(loc);
}

std::string SystemLocaleNames::MonthName(int month) const {
  return month >= 1 && month <= 12 ? months_[month - 1] : "";
}

std::string SystemLocaleNames::WeekdayName(int weekday) const {
  return weekday >= 0 && weekday <= 6 ? weekdays_[weekday] : "";
}

const LocaleNames& CurrentLocaleNames() {
  // Built on the first call and kept for the life of the process.
  static EnglishLocaleNames english;
  return g_names != nullptr ? *g_names : english;
}

void SetLocaleNames(const LocaleNames* names) {
  g_names = names;
}

}  // namespace platform
