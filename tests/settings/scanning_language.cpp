/*
 * Answers the language table lookups by scanning the lines anew on every call, as a plain
 * reference for the indexed LanguageTables.
 */
#include "scanning_language.h"

#include "settings/text_rules.h"

namespace settings_test {

namespace {

bool BeginsWithXx(const std::string& text) {
  return text.size() >= 2 && settings::FoldCase(text[0]) == 'x' &&
         settings::FoldCase(text[1]) == 'x';
}

std::string Prepare(const std::string& line) {
  return settings::TrimRight(line.substr(0, line.find(';')));
}

}  // namespace

// Counts non-blank entries after a key up to the next key line; a block that runs to the end of
// the file gives -1.
int ScanningLanguage::CountFrom(size_t keyLine) const {
  int count = 0;
  for (size_t i = keyLine + 1; i < lines_.size(); ++i) {
    const std::string rest = Prepare(lines_[i]);
    if (rest.empty()) continue;
    ++count;
    if (BeginsWithXx(rest)) return count - 1;
  }
  return -1;
}

// Keys match whole lines, ignoring case but not trailing blanks or remarks; the first match wins.
int ScanningLanguage::EntryCount(const std::string& key) const {
  if (!BeginsWithXx(key)) return 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (settings::EqualsIgnoringCase(lines_[i], key)) return CountFrom(i);
  }
  return 0;
}

std::string ScanningLanguage::Translate(const std::string& key) const {
  if (!BeginsWithXx(key)) return key;
  const int languages = EntryCount("xxLanguages");
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!settings::EqualsIgnoringCase(lines_[i], key)) continue;
    // A block must hold exactly one entry per language, else the key is shown.
    if (languages < 1 || CountFrom(i) != languages || language_ < 1 || language_ > languages) {
      return key;
    }
    int count = 0;
    for (size_t j = i + 1; j < lines_.size(); ++j) {
      const std::string rest = Prepare(lines_[j]);
      if (!rest.empty() && ++count == language_) return rest;
    }
    return key;
  }
  return key;
}

std::string ScanningLanguage::Retranslate(const std::string& shown) const {
  if (shown.empty()) return shown;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const bool asWritten = settings::EqualsIgnoringCase(lines_[i], shown);
    const bool asEntry =
        !BeginsWithXx(lines_[i]) && settings::EqualsIgnoringCase(Prepare(lines_[i]), shown);
    if (!asWritten && !asEntry) continue;
    // Walks from the matching line back to the nearest key line at or above it; k-- > 0 stops at 0
    // without unsigned wraparound.
    for (size_t k = i + 1; k-- > 0;) {
      if (BeginsWithXx(lines_[k])) return Translate(lines_[k]);
    }
    return shown;
  }
  return shown;
}

}  // namespace settings_test
