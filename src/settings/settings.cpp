/*
 * Reads, queries, changes and writes "Config.ini" as name=value lines held in memory. Load fills
 * lines_ from the file; when the file cannot be read it turns on delivered_, and FindValue then
 * answers from the kRules table instead of the lines. Every getter goes through FindValue, which
 * goes through FindLine, the first line whose text before "=" equals the name without regard to
 * case. SetInt edits a line in memory, and changes reach disk only when Save follows. CheckValue
 * judges a number against the same kRules table.
 */
#include "settings/settings.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/files.h"
#include "platform/messages.h"
#include "settings/text_file.h"
#include "settings/text_rules.h"

namespace settings {

namespace {

constexpr char kFileNotFound[] = "Configuration file not found";
constexpr char kCannotUse[] = "Configuration file cannot be used";
constexpr char kNotAnInteger[] = "This parameter cannot be converted to integer";
// The text GetText answers for an absent name; GetList also stops at it.
constexpr char kAbsent[] = "-1";

// An empty start directory means the working directory, or "." when even that cannot be found.
std::filesystem::path StartDirectoryOr(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

// Baud rates the serial line can be set to.
constexpr int kBaudRates[] = {50,     75,     110,    134,    150,    200,    300,    600,
                              1200,   1800,   2400,   4800,   9600,   19200,  38400,  57600,
                              115200, 230400, 460800, 500000, 576000, 921600, 1000000};
// The last port number: COM256, the last name Windows gives a port.
constexpr int kLastPortNumber = 255;
// The largest int, so any non-negative int passes CheckValue for the timeout rules.
constexpr int kLongest = 2147483647;

using Range = SettingRule::Range;

// The delivered "Config.ini", key by key (text in Windows-1252).
const SettingRule kRules[] = {
    {"Idiom", "1", Range::kLanguage},
    {"Password", "Quorel2138"},
    {"Model1", "Model 1 - 42 x 16 bars, 1088 LEDs"},
    {"Model2", "Model 2 - 54 x 22 bars, 1892 LEDs"},
    {"Model3", "Model 3 - 64 x 32 bars, 3072 LEDs"},
    {"ModelSelected", "1", Range::kNumber, 1, 3},
    {"Led1", "xxGreen"},
    {"Led2", "xxRed"},
    {"Led3", "xxBlue"},
    {"Led4", "xxYellow"},
    {"ExternalLedSelected", "2", Range::kNumber, 1, 4},
    {"InternalLedSelected", "1", Range::kNumber, 1, 4},
    {"PuertoSerie", "0", Range::kNumber, 0, kLastPortNumber},
    {"Bauds", "38400", Range::kOneOf, 0, 0, nullptr, kBaudRates},
    {"LongDato", "8", Range::kNumber, 5, 8},
    {"StopBits", "0", Range::kNumber, 0, 2},
    {"Paridad", "0", Range::kNumber, 0, 4},
    {"Tout_TX_PerChar", "10", Range::kNumber, 0, kLongest},
    {"Tout_TX_Total", "1000", Range::kNumber, 0, kLongest},
    {"Tout_RX_InterChar", "50", Range::kNumber, 0, kLongest},
    {"Tout_RX_PerChar", "10", Range::kNumber, 0, kLongest},
    {"Tout_RX_Total", "100", Range::kNumber, 0, kLongest},
    {"Timeout_0", "1000", Range::kNumber, 0, 65535},
    {"Timeout_1", "500", Range::kNumber, 0, 65535},
    {"Timeout_2", "2000", Range::kNumber, 0, 65535},
    {"Timeout_3", "2000", Range::kNumber, 0, 65535},
    {"Timeout_4", "5000", Range::kNumber, 0, 65535},
    {"ModelForDisplay1", "Model 1 - 42 x 16"},
    {"ModelForDisplay2", "Model 2 - 54 x 22"},
    {"ModelForDisplay3", "Model 3 - 64 x 32"},
    {"ModelForDisplaySelected", "1", Range::kListPosition, 0, 0, "ModelForDisplay"},
    {"IdiomForDisplay1", "Espa\xF1ol"},
    {"IdiomForDisplay2", "English"},
    {"IdiomForDisplaySelected", "1", Range::kListPosition, 0, 0, "IdiomForDisplay"},
    {"Version", "1.0.0"},
};

std::string Span(int low, int high) {
  return std::to_string(low) + " to " + std::to_string(high);
}

// Joins the values with commas: {50, 75} gives "50, 75".
std::string OneOf(std::span<const int> values) {
  std::string text;
  for (const int value : values) text += (text.empty() ? "" : ", ") + std::to_string(value);
  return text;
}

// The whole text must be a decimal int. An empty text, a leading "+" or blank, trailing characters
// ("12a") or a value beyond int range give nothing; a leading "-" is accepted.
std::optional<int> ParseDecimal(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

Settings::Settings(const std::string& fileName, const std::filesystem::path& startDirectory) {
  Load(fileName, startDirectory);
}

std::span<const SettingRule> SettingRules() {
  return kRules;
}

const SettingRule* FindSettingRule(const std::string& name) {
  for (const SettingRule& rule : kRules) {
    if (EqualsIgnoringCase(rule.name, name)) return &rule;
  }
  return nullptr;
}

// State is reset first, so a failed reload keeps no lines of an earlier file and switches to
// delivered values.
bool Settings::Load(const std::string& fileName, const std::filesystem::path& startDirectory) {
  path_ = StartDirectoryOr(startDirectory) / fileName;
  lines_.clear();
  loaded_ = false;
  delivered_ = false;
  // Reading is capped at kMaxSettingsFileBytes; a larger file fails as an unreadable one does.
  platform::WholeFile file = platform::ReadWholeFile(path_, kMaxSettingsFileBytes);
  if (!file.ok()) {
    delivered_ = true;
    loadFailure_ = platform::ReadFailureText(file, kMaxSettingsFileBytes);
    const std::string where = path_.filename().string() + " in " + path_.parent_path().string();
    // Only a file that is not there is "not found"; any other reason is said.
    const std::string what = file.failure == platform::ReadFailure::kCannotOpen
                                 ? std::string(kFileNotFound) + ": " + where
                                 : std::string(kCannotUse) + ": " + where + " " + loadFailure_;
    platform::CurrentMessages().ShowPlain(what + ". The delivered settings are used.");
    return false;
  }
  loadFailure_.clear();
  lines_ = SplitLines(file.bytes);
  loaded_ = true;
  return true;
}

// The name must fill exactly the text before the first "=". For "Bauds", neither "Bauds =38400"
// (the blank belongs to the name) nor "BaudsX=1" matches, and a line without "=" never matches.
std::optional<size_t> Settings::FindLine(const std::string& name) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const size_t equals = lines_[i].find('=');
    if (equals != std::string::npos && equals == name.size() &&
        EqualsIgnoringCase(lines_[i].substr(0, equals), name)) {
      return i;
    }
  }
  return std::nullopt;
}

bool Settings::Has(const std::string& name) const {
  return FindValue(name).has_value();
}

// The language and list ranges depend on the caller and on the loaded lines. With languageCount 0,
// no language passes and the message reads "1 to 0". A kText rule rejects every number.
std::optional<std::string> Settings::CheckValue(const std::string& name, int value,
                                                int languageCount) const {
  const SettingRule* rule = FindSettingRule(name);
  if (rule == nullptr) return std::nullopt;
  const std::string what = std::string(rule->name) + " must be ";
  int low = rule->low;
  int high = rule->high;
  switch (rule->range) {
    case Range::kText:
      return std::string(rule->name) + " holds words, not a number";
    case Range::kOneOf: {
      const auto& values = rule->values;
      if (std::find(values.begin(), values.end(), value) != values.end()) return std::nullopt;
      return what + "one of " + OneOf(values);
    }
    case Range::kLanguage:
      low = 1;
      high = languageCount;
      if (value >= low && value <= high) return std::nullopt;
      return what + Span(low, high) + " (the languages of Idioma.def)";
    case Range::kListPosition:
      low = 1;
      high = static_cast<int>(GetList(rule->list).size());
      if (value >= low && value <= high) return std::nullopt;
      return what + Span(low, high) + " (the entries " + rule->list + "1, " + rule->list +
             "2, ...)";
    case Range::kNumber:
      break;
  }
  // Only kNumber reaches here, with the rule's own bounds: LongDato 9 gives "LongDato must be 5 to
  // 8".
  if (value >= low && value <= high) return std::nullopt;
  return what + Span(low, high);
}

// In delivered mode the lines are ignored, and a name without a rule is absent.
std::optional<std::string> Settings::FindValue(const std::string& name) const {
  if (delivered_) {
    const SettingRule* rule = FindSettingRule(name);
    if (rule == nullptr) return std::nullopt;
    return rule->deliveredValue;
  }
  const auto index = FindLine(name);
  if (!index) return std::nullopt;
  // Trailing blanks are cut before the split, so "Bauds=38400  " answers "38400"; blanks right
  // after "=" stay.
  const std::string line = TrimRight(lines_[*index]);
  return line.substr(line.find('=') + 1);
}

std::string Settings::GetText(const std::string& name) const {
  return FindValue(name).value_or(kAbsent);
}

// An absent name gives -1 with no message. Text that is not a whole number shows the message on
// every call and gives 0.
int Settings::GetInt(const std::string& name) const {
  const auto text = FindValue(name);
  if (!text) return -1;
  const auto value = ParseDecimal(*text);
  if (!value) {
    platform::CurrentMessages().ShowPlain(kNotAnInteger);
    return 0;
  }
  return *value;
}

// Keeps everything up to the first "=" as written, the name's case included, and replaces only the
// value. In delivered mode lines_ is empty, so every name answers -1.
int Settings::SetInt(const std::string& name, int value) {
  const auto index = FindLine(name);
  if (!index) return -1;
  std::string& line = lines_[*index];
  line = line.substr(0, line.find('=') + 1) + std::to_string(value);
  return 0;
}

// Each line is ended by CR LF whatever ended it in the file that was read, so a file without a
// final line break gains one.
bool Settings::Save() {
  std::string bytes;
  for (const auto& line : lines_) bytes += line + "\r\n";
  // A Config.ini kept behind a link stays a link; the file it leads to is
  // replaced.
  if (!loaded_ || !platform::WriteFileAtomicallyThroughLinks(path_, bytes)) {
    platform::CurrentMessages().ShowPlain(kFileNotFound);
    return false;
  }
  return true;
}

// Numbering starts at 1 and stops at the first gap: with "Led1", "Led2" and "Led4" present, the
// list holds two values.
std::vector<std::string> Settings::GetList(const std::string& stem) const {
  std::vector<std::string> values;
  for (size_t number = 1;; ++number) {
    auto value = FindValue(stem + std::to_string(number));
    if (!value || *value == kAbsent) break;
    values.push_back(std::move(*value));
  }
  return values;
}

// Built on first use by the default constructor, so it stays empty (every integer -1) until Load
// is called on it.
Settings& TheConfiguration() {
  static Settings configuration;
  return configuration;
}

}  // namespace settings
