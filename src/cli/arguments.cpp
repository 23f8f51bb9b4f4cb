/*
 * Splits command-line words into valued options, flags and plain words, and supplies the number
 * and date parsers the commands use. The constructor makes one pass. A "--name" listed in `valued`
 * takes the next word as its value, one listed in `flags` is recorded, any other "--" word throws,
 * and everything else is kept in order as a word; that includes single-dash words and a bare "--".
 * The accessors only look up what that pass stored, so a repeated valued option keeps its last
 * value. Every error is a UsageError whose text names the option or input at fault.
 */
#include "cli/arguments.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {
const std::string kOutputOption = "--output";
}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& flags) {
  for (size_t i = 0; i < args.size(); ++i) {
    // "-o" becomes "--output" only when output is valued; otherwise it stays a plain word.
    const bool shortOutput = args[i] == "-o" && valued.count("output") != 0;
    const std::string& arg = shortOutput ? kOutputOption : args[i];
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      const std::string name = arg.substr(2);
      if (valued.count(name) != 0) {
        // A valued option given as the last word has nothing to take. The ++i consumes the value,
        // so it is never read as an option, even when it starts with "--".
        if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
        values_[name] = args[++i];
      } else if (flags.count(name) != 0) {
        flags_.insert(name);
      } else {
        throw UsageError("unknown option " + arg);
      }
    } else {
      words_.push_back(arg);
    }
  }
}

bool Arguments::Has(const std::string& name) const {
  return flags_.count(name) != 0 || values_.count(name) != 0;
}

std::optional<std::string> Arguments::Value(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Arguments::ValueOr(const std::string& name, const std::string& fallback) const {
  return Value(name).value_or(fallback);
}

// The fallback is returned as it is, without the range check that a given value gets.
long Arguments::IntValueOr(const std::string& name, long fallback, long low, long high) const {
  const auto value = Value(name);
  if (!value) return fallback;
  return ParseInteger(*value, low, high, "--" + name);
}

const std::vector<std::string>& Arguments::Words(size_t count, const std::string& what) const {
  if (words_.size() != count) throw UsageError("expected " + what);
  return words_;
}

long ParseInteger(const std::string& text, long low, long high, const std::string& what) {
  // errno is cleared so that an ERANGE seen after strtol comes from this call.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Rejects empty text, trailing characters such as "12x", overflow and out-of-range values.
  // strtol skips leading whitespace and takes a sign, so " 12" and "+12" pass.
  if (text.empty() || end == nullptr || *end != '\0' || errno == ERANGE || value < low ||
      value > high) {
    throw UsageError(what + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'");
  }
  return value;
}

std::optional<unsigned long> ParseHexadecimal(const std::string& text, size_t maxDigits) {
  // The size > 2 test keeps a bare "0x" from leaving empty digits; that text then fails the
  // hex-character check on 'x'. With maxDigits 2, "0x1F" yields 31.
  const bool prefixed = text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X"));
  const std::string digits = prefixed ? text.substr(2) : text;
  if (digits.empty() || digits.size() > maxDigits ||
      digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoul(digits, nullptr, 16);
}

std::optional<IsoDate> ParseIsoDate(const std::string& text) {
  // Checks the shape first: exactly ten characters, with dashes at positions 4 and 7. Each part
  // must then be all digits, so a one-digit month or a signed year fails.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int part = 0; part < 3; ++part) {
    for (size_t i = starts[part]; i < starts[part] + lengths[part]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      parts[part] = parts[part] * 10 + (text[i] - '0');
    }
  }
  const IsoDate date{parts[0], static_cast<unsigned>(parts[1]), static_cast<unsigned>(parts[2])};
  const std::chrono::year_month_day civil{
      std::chrono::year{date.year}, std::chrono::month{date.month}, std::chrono::day{date.day}};
  // year_month_day::ok() rejects month 13 and day 31 in a 30-day month, and it follows leap years.
  // Year 0 is refused separately because ok() accepts it.
  if (date.year < 1 || !civil.ok()) return std::nullopt;
  return date;
}

std::string FormatIsoDate(const IsoDate& date) {
  char text[32];
  // Pads the year to four digits and the month and day to two, which makes this the inverse of
  // ParseIsoDate for years 1 to 9999.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", date.year, date.month, date.day);
  return text;
}

IsoDate IsoDateOption(const std::string& text, const std::string& what) {
  const auto date = ParseIsoDate(text);
  if (!date) throw UsageError(what + " must be a real date written YYYY-MM-DD, not '" + text + "'");
  return *date;
}

}  // namespace cli
