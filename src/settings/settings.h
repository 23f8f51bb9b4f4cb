#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace settings {

// The settings file "Config.ini": name=value lines, read whole at start,
// looked up by name without regard to case (first match wins), changed in
// memory and written back whole.
class Settings {
 public:
  Settings() = default;  // empty: every integer reads -1
  // Reads `fileName` from `startDirectory` (the working directory when
  // empty), which is also where Save writes. When the file cannot be read,
  // shows "Configuration file not found" and keeps an empty list.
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
  // Writes every line, each ended by CR LF, replacing the file atomically;
  // false (and "Configuration file not found") when it cannot be written.
  // Nothing is written (same message) while no file was ever read, so a
  // failed start can never replace the settings on disk by an empty file.
  bool Save();

  // Values of the numbered keys stem1, stem2, ... up to the first absent one
  // (or one whose value is the text -1).
  std::vector<std::string> GetList(const std::string& stem) const;

  const std::filesystem::path& FilePath() const { return path_; }

 private:
  std::optional<size_t> FindLine(const std::string& name) const;
  // The text after "=" on the line of `name`, trailing blanks removed.
  std::optional<std::string> FindValue(const std::string& name) const;

  std::vector<std::string> lines_;
  std::filesystem::path path_;
  bool loaded_ = false;
};

// The process-wide settings.
Settings& TheConfiguration();

}  // namespace settings
