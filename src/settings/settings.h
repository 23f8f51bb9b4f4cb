#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace settings {

// What a setting holds: the value "Config.ini" is delivered with (answered
// while the file cannot be read) and the values it may take.
struct SettingRule {
  enum class Range {
    kText,          // a name or other words; never changed by the program
    kNumber,        // a whole number from `low` to `high`
    kLanguage,      // a language number, 1 to the languages of "Idioma.def"
    kListPosition,  // a position, 1 to the entries of the list `list`1, `list`2, ...
    kOneOf,         // one of `values`
  };
  const char* name;
  const char* deliveredValue;
  Range range = Range::kText;
  int low = 0;
  int high = 0;
  const char* list = nullptr;
  std::span<const int> values = {};
};

// Every setting of the delivered "Config.ini", in its order.
std::span<const SettingRule> SettingRules();
// The rule of `name` (without regard to case), or nullptr.
const SettingRule* FindSettingRule(const std::string& name);

// The settings file "Config.ini": name=value lines, read whole at start,
// looked up by name without regard to case (first match wins), changed in
// memory and written back whole.
class Settings {
 public:
  Settings() = default;  // empty: every integer reads -1
  // Reads `fileName` from `startDirectory` (the working directory when
  // empty), which is also where Save writes. When the file cannot be read,
  // shows "Configuration file not found" with the file and the folder
  // searched, keeps an empty list and answers every setting of
  // SettingRules() with its delivered value (so that the program still
  // starts in a language and on a port).
  explicit Settings(const std::string& fileName, const std::filesystem::path& startDirectory = {});

  bool Load(const std::string& fileName, const std::filesystem::path& startDirectory = {});

  // The value as a decimal integer; -1 when the name is absent; 0 (after the
  // message "This parameter cannot be converted to integer") when the value
  // is not a whole number.
  int GetInt(const std::string& name) const;
  // The value as text; the text -1 when the name is absent.
  std::string GetText(const std::string& name) const;
  // Whether a line carries this name.
  bool Has(const std::string& name) const;
  // Replaces the value of an existing name (0); -1 and no change when the
  // name is absent, since keys are never added.
  int SetInt(const std::string& name, int value);
  // Writes every line, each ended by CR LF, replacing the file atomically
  // (through a symbolic link, which stays);
  // false (and "Configuration file not found") when it cannot be written.
  // Nothing is written (same message) while no file was ever read, so a
  // failed start can never replace the settings on disk by an empty file.
  bool Save();

  // Values of the numbered keys stem1, stem2, ... up to the first absent one
  // (or one whose value is the text -1).
  std::vector<std::string> GetList(const std::string& stem) const;

  const std::filesystem::path& FilePath() const { return path_; }
  // Why the last Load read nothing, in words that follow the file's name
  // ("is 5138022 bytes, more than the 4194304 this file may have"); empty
  // after a Load that read the file.
  const std::string& LoadFailure() const { return loadFailure_; }

  // Why `value` may not be stored under `name` (the rule's range in words,
  // e.g. "ModelSelected must be 1 to 3"), or nothing when it may; a name
  // without a rule takes any number. `languageCount` is the number of
  // languages of the language tables.
  std::optional<std::string> CheckValue(const std::string& name, int value,
                                        int languageCount) const;

 private:
  std::optional<size_t> FindLine(const std::string& name) const;
  // The text after "=" on the line of `name`, trailing blanks removed.
  std::optional<std::string> FindValue(const std::string& name) const;

  std::vector<std::string> lines_;
  std::filesystem::path path_;
  std::string loadFailure_;
  bool loaded_ = false;
  bool delivered_ = false;  // the file could not be read: delivered values answer
};

// The process-wide settings.
Settings& TheConfiguration();

}  // namespace settings
