#pragma once

#include <string>
#include <vector>

namespace settings_test {

// The language lookup rules written as plain scans over the lines from the
// top, with no index: the yardstick the indexed tables must agree with.
class ScanningLanguage {
 public:
  explicit ScanningLanguage(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  void SetLanguage(int number) { language_ = number; }

  int EntryCount(const std::string& key) const;
  std::string Translate(const std::string& key) const;
  std::string Retranslate(const std::string& shown) const;

 private:
  int CountFrom(size_t keyLine) const;

  std::vector<std::string> lines_;
  int language_ = 0;
};

}  // namespace settings_test
