#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A mistake in the command line; main prints it as one line and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options of the form --name VALUE or --flag, and plain words in order.
class Arguments {
 public:
  // `valued` names the options that take a value, `flags` those that do not;
  // anything else that starts with "--" is a usage error. "-o" is the usual
  // short spelling of "--output" wherever that option is valued.
  Arguments(const std::vector<std::string>& args, const std::set<std::string>& valued,
            const std::set<std::string>& flags = {});

  bool Has(const std::string& name) const;
  std::optional<std::string> Value(const std::string& name) const;
  std::string ValueOr(const std::string& name, const std::string& fallback) const;
  // The option's value as a decimal integer in [low, high].
  long IntValueOr(const std::string& name, long fallback, long low, long high) const;
  const std::vector<std::string>& Words() const { return words_; }
  // The words, requiring exactly `count` of them.
  const std::vector<std::string>& Words(size_t count, const std::string& what) const;

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::vector<std::string> words_;
};

// Parses a whole decimal integer in [low, high], or throws UsageError naming `what`.
long ParseInteger(const std::string& text, long low, long high, const std::string& what);

// Parses a hexadecimal number of at most `maxDigits` digits, with or without
// a leading "0x"; nothing when `text` is not one.
std::optional<unsigned long> ParseHexadecimal(const std::string& text, size_t maxDigits);

// A calendar date, as every date option and JSON member writes it.
struct IsoDate {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
};
// "YYYY-MM-DD", a real date of the years 1 to 9999; nothing for any other text.
std::optional<IsoDate> ParseIsoDate(const std::string& text);
std::string FormatIsoDate(const IsoDate& date);
// The same, throwing UsageError naming `what` (an option such as "--date").
IsoDate IsoDateOption(const std::string& text, const std::string& what);

}  // namespace cli
