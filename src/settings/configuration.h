#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace settings {

// The settings file "Config.ini": name=value lines, read whole at start,
// looked up by name without regard to case (first match wins), changed in
// memory and written back whole.
class CConfiguration {
 public:
  CConfiguration() = default;  // empty: every integer reads -1
  // Reads `fileName` from `startDirectory` (the working directory when
  // empty), which is also where Save writes. When the file cannot be read,
  // shows "Configuration file not found" and keeps an empty list.
  explicit CConfiguration(const std::string& fileName,
                          const std::filesystem::path& startDirectory = {});

  bool Load(const std::string& fileName, const std::filesystem::path& startDirectory = {});

  int GetInt(const std::string& name) const;
  std::string GetText(const std::string& name) const;
  int SetInt(const std::string& name, int value);
  // Writes every line, each ended by CR LF, replacing the file atomically;
  // false (and "Configuration file not found") when it cannot be written.
  bool Save();

  // Values of the numbered keys stem1, stem2, ... up to the first absent one
  // (or one whose value is the text -1).
  std::vector<std::string> GetList(const std::string& stem) const;

  const std::filesystem::path& FilePath() const { return path_; }

 private:
  std::vector<std::string> lines_;
  std::filesystem::path path_;
};

// The process-wide settings.
CConfiguration& TheConfiguration();

}  // namespace settings
