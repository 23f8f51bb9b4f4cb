#pragma once

#include <string>
#include <vector>

namespace settings {

// The language tables read from "Idioma.def": every user-visible word is a
// key beginning "xx" that is looked up here at run time.
class CLanguage {
 public:
  CLanguage() = default;  // an empty table: every key comes out as written
  // Reads the file; when it cannot be read, shows "Idiom file not found" and
  // keeps an empty table.
  explicit CLanguage(const std::string& fileName);

  // Replaces the table with the file's lines; false (and the message above)
  // when the file cannot be read.
  bool Load(const std::string& fileName);
  // Replaces the table with the lines of the given file content.
  void LoadFromBytes(const std::string& bytes);

  std::string Translate(const std::string& key) const;
  std::string Retranslate(const std::string& shown) const;
  int EntryCount(const std::string& key) const;
  void SetLanguage(int number) { language_ = number; }
  int GetLanguage() const { return language_; }

  // Number of languages (entries of "xxLanguages"; 0 when there is no
  // such block) and the name of language j (1-based).
  int LanguageCount() const;
  std::string LanguageName(int number) const;

 private:
  std::vector<std::string> lines_;
  int language_ = 0;
};

// The process-wide table.
CLanguage& TheLanguage();

}  // namespace settings
