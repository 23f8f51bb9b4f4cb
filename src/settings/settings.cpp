#include "settings/settings.h"

#include <charconv>
#include <system_error>

#include "platform/messages.h"
#include "settings/text_file.h"
#include "settings/text_rules.h"

namespace settings {

namespace {

constexpr char kFileNotFound[] = "Configuration file not found";
constexpr char kNotAnInteger[] = "This parameter cannot be converted to integer";
constexpr char kAbsent[] = "-1";

std::filesystem::path StartDirectoryOr(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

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

bool Settings::Load(const std::string& fileName, const std::filesystem::path& startDirectory) {
  path_ = StartDirectoryOr(startDirectory) / fileName;
  lines_.clear();
  loaded_ = false;
  const auto bytes = ReadWholeFile(path_, kMaxSettingsFileBytes);
  if (!bytes) {
    platform::CurrentMessages().ShowPlain(kFileNotFound);
    return false;
  }
  lines_ = SplitLines(*bytes);
  loaded_ = true;
  return true;
}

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
  return FindLine(name).has_value();
}

std::optional<std::string> Settings::FindValue(const std::string& name) const {
  const auto index = FindLine(name);
  if (!index) return std::nullopt;
  const std::string line = TrimRight(lines_[*index]);
  return line.substr(line.find('=') + 1);
}

std::string Settings::GetText(const std::string& name) const {
  return FindValue(name).value_or(kAbsent);
}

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

int Settings::SetInt(const std::string& name, int value) {
  const auto index = FindLine(name);
  if (!index) return -1;
  std::string& line = lines_[*index];
  line = line.substr(0, line.find('=') + 1) + std::to_string(value);
  return 0;
}

bool Settings::Save() {
  std::string bytes;
  for (const auto& line : lines_) bytes += line + "\r\n";
  if (!loaded_ || !WriteFileAtomically(path_, bytes)) {
    platform::CurrentMessages().ShowPlain(kFileNotFound);
    return false;
  }
  return true;
}

std::vector<std::string> Settings::GetList(const std::string& stem) const {
  std::vector<std::string> values;
  for (size_t number = 1;; ++number) {
    auto value = FindValue(stem + std::to_string(number));
    if (!value || *value == kAbsent) break;
    values.push_back(std::move(*value));
  }
  return values;
}

Settings& TheConfiguration() {
  static Settings configuration;
  return configuration;
}

}  // namespace settings
