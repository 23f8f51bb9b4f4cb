#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace settings {

// The English words of a key, built in from the delivered "Idioma.def"
// (language_tables_english.cpp, written by tools/english-texts/generate.py).
struct BuiltInText {
  const char* key;
  const char* text;
};
// Sorted by key without regard to case.
std::span<const BuiltInText> BuiltInEnglish();
// The built-in English words of `key` (without regard to case), or nothing.
std::optional<std::string> BuiltInEnglishText(const std::string& key);

// The language tables read from "Idioma.def": every user-visible word is a
// key beginning "xx" that is looked up here at run time.
//
// The file is a list of lines. A key line begins with "xx"; the non-empty
// lines below it, up to the next key line, are its entries, one per language
// (a ";" starts a comment, trailing blanks do not count). The entries of
// "xxLanguages" name the languages. Lookups are answered from an index built
// at load, with exactly the answers of scanning the lines from the top.
class LanguageTables {
 public:
  // What a key that the lines cannot translate comes out as.
  enum class Untranslated {
    kKey,             // the key as written
    kBuiltInEnglish,  // its built-in English words (the key when it has none)
  };

  LanguageTables() = default;  // an empty table: every key comes out as written
  // Reads the file as Load does.
  explicit LanguageTables(const std::string& fileName);

  // Replaces the table with the file's lines; a key the file cannot
  // translate then comes out in built-in English, so that no window ever
  // shows a raw key. When the file cannot be read, shows "Idiom file not
  // found" with the file and the folder searched, keeps no lines (English
  // throughout) and answers false.
  bool Load(const std::string& fileName);
  // Replaces the table with the lines of the given file content.
  void LoadFromBytes(const std::string& bytes, Untranslated untranslated = Untranslated::kKey);

  // The key's entry in the current language. When the key is missing, its
  // block does not hold one entry per language or is not closed by a further
  // key line, or the language number is not 1 ... L: the key itself, or its
  // built-in English words after Load.
  std::string Translate(const std::string& key) const;
  // The current language's entry of the key to which a shown text (a key or
  // any language's entry) belongs; the text itself when it is empty or
  // nowhere in the file.
  std::string Retranslate(const std::string& shown) const;
  // Entries of the key's block; 0 when the key is missing, -1 when the block
  // runs to the end of the file.
  int EntryCount(const std::string& key) const;
  void SetLanguage(int number) { language_ = number; }
  int GetLanguage() const { return language_; }

  // Number of languages (entries of "xxLanguages"; 0 when there is no
  // such block, 1 (English) after Load) and the name of language j
  // (1-based; empty outside 1 ... L).
  int LanguageCount() const;
  std::string LanguageName(int number) const;

 private:
  struct Block {
    size_t keyLine;
    bool closed;
    std::vector<std::string> entries;
  };

  void BuildIndex();
  const Block* FindBlock(const std::string& key) const;
  std::optional<std::string> Entry(const std::string& key, int number) const;
  std::string Untranslatable(const std::string& key) const;
  // A shown text that is none of the file's lines: the key whose built-in
  // English it is (or the key itself), when built-in English is in force.
  std::optional<std::string> BuiltInKeyOf(const std::string& shown) const;

  std::vector<std::string> lines_;
  Untranslated untranslated_ = Untranslated::kKey;
  int language_ = 0;
  int languageEntries_ = 0;  // EntryCount of "xxLanguages", kept at load
  // Folded key line -> its block (first such line only).
  std::unordered_map<std::string, size_t> blockOfKey_;
  std::vector<Block> blocks_;
  // Folded line text (a line as written, or an entry as shown) -> the key
  // line above the first line that matches it.
  std::unordered_map<std::string, size_t> keyLineOfShown_;
};

// The process-wide table.
LanguageTables& TheLanguage();

}  // namespace settings
