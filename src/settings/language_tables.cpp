/*
 * Loads the language definition file as lines and indexes them into blocks: each key line
 * beginning "xx" opens a block, and its following non-empty entries, comments cut, are the
 * translations, one per language. Translate finds a key's block and returns the entry of the
 * selected language, falling back to built-in English or to the key itself. Retranslate maps a
 * shown text back to the key line above it and translates that key again. Every lookup folds case,
 * and Load or LoadFromBytes rebuilds the index, so lookups see only the last loaded content.
 */
#include "settings/language_tables.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/files.h"
#include "platform/messages.h"
#include "settings/text_file.h"
#include "settings/text_rules.h"

namespace settings {

namespace {

constexpr char kFileNotFound[] = "Idiom file not found";
constexpr char kCannotUse[] = "Idiom file cannot be used";
constexpr char kLanguagesKey[] = "xxLanguages";
constexpr size_t kNoKeyLine = std::numeric_limits<size_t>::max();

// Key lines are recognised without regard to case, like every lookup, so a
// key written in capitals both is found and closes the block above it.
bool IsKeyLine(const std::string& line) {
  return line.size() >= 2 && FoldCase(line[0]) == 'x' && FoldCase(line[1]) == 'x';
}

// An entry as shown: comment cut at the first ";", trailing blanks removed.
std::string PrepareEntry(const std::string& line) {
  // E.g. "Deutsch ; German  " becomes "Deutsch"; a line that is only a comment becomes empty and
  // is skipped.
  return TrimRight(line.substr(0, line.find(';')));
}

// "Idioma.def in /folder", the folder made absolute as the file was looked for.
std::string FileAndFolder(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(fileName, error);
  // When the path cannot be made absolute, the name is shown as given.
  const std::filesystem::path shown = error ? std::filesystem::path(fileName) : path;
  return shown.filename().string() + " in " + shown.parent_path().string();
}

}  // namespace

LanguageTables::LanguageTables(const std::string& fileName) {
  Load(fileName);
}

std::optional<std::string> BuiltInEnglishText(const std::string& key) {
  const std::string folded = FoldCase(key);
  const auto table = BuiltInEnglish();
  // The binary search requires BuiltInEnglish() to be sorted by case-folded key.
  const auto found = std::lower_bound(
      table.begin(), table.end(), folded,
      [](const BuiltInText& row, const std::string& k) { return FoldCase(row.key) < k; });
  if (found == table.end() || FoldCase(found->key) != folded) return std::nullopt;
  return found->text;
}

bool LanguageTables::Load(const std::string& fileName) {
  const platform::WholeFile file = platform::ReadWholeFile(fileName, kMaxSettingsFileBytes);
  if (!file.ok()) {
    // A failed read leaves an empty table that falls back to built-in English.
    LoadFromBytes({}, Untranslated::kBuiltInEnglish);
    // Only a file that is not there is "not found"; any other reason is said.
    const std::string what = file.failure == platform::ReadFailure::kCannotOpen
                                 ? std::string(kFileNotFound) + ": " + FileAndFolder(fileName)
                                 : std::string(kCannotUse) + ": " + FileAndFolder(fileName) + " " +
                                       platform::ReadFailureText(file, kMaxSettingsFileBytes);
    platform::CurrentMessages().ShowPlain(what + ". English is shown.");
    return false;
  }
  LoadFromBytes(file.bytes, Untranslated::kBuiltInEnglish);
  return true;
}

void LanguageTables::LoadFromBytes(const std::string& bytes, Untranslated untranslated) {
  lines_ = SplitLines(bytes);
  untranslated_ = untranslated;
  BuildIndex();
}

void LanguageTables::BuildIndex() {
  blocks_.clear();
  blockOfKey_.clear();
  keyLineOfShown_.clear();
  size_t keyAbove = kNoKeyLine;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    const std::string folded = FoldCase(line);
    if (IsKeyLine(line)) {
      // A block is closed only when the next key line starts, so the last block of the file stays
      // open.
      if (!blocks_.empty()) blocks_.back().closed = true;
      blocks_.push_back({i, false, {}});
      blockOfKey_.emplace(folded, blocks_.size() - 1);
      keyAbove = i;
      // The key line maps to itself, so retranslating a key finds its own block.
      keyLineOfShown_.emplace(folded, keyAbove);
      continue;
    }
    // emplace keeps the first line that shows a text, as a scan from the top
    // would find it.
    keyLineOfShown_.emplace(folded, keyAbove);
    std::string entry = PrepareEntry(line);
    if (entry.empty()) continue;
    keyLineOfShown_.emplace(FoldCase(entry), keyAbove);
    // Entries before the first key line belong to no block and are dropped.
    if (!blocks_.empty()) blocks_.back().entries.push_back(std::move(entry));
  }
  languageEntries_ = EntryCount(kLanguagesKey);
}

const LanguageTables::Block* LanguageTables::FindBlock(const std::string& key) const {
  if (!IsKeyLine(key)) return nullptr;
  const auto found = blockOfKey_.find(FoldCase(key));
  return found == blockOfKey_.end() ? nullptr : &blocks_[found->second];
}

int LanguageTables::EntryCount(const std::string& key) const {
  const Block* block = FindBlock(key);
  if (block == nullptr) return 0;
  // The open last block counts -1, so callers can tell it from an absent key, which counts 0.
  return block->closed ? static_cast<int>(block->entries.size()) : -1;
}

int LanguageTables::LanguageCount() const {
  if (languageEntries_ > 0) return languageEntries_;
  // Without a usable languages block, built-in English counts as the one language.
  return untranslated_ == Untranslated::kBuiltInEnglish ? 1 : 0;
}

std::optional<std::string> LanguageTables::Entry(const std::string& key, int number) const {
  const Block* block = FindBlock(key);
  const int languages = languageEntries_;
  // A translation is given only when the block is closed and holds exactly one entry per language,
  // e.g. a block of 2 entries when xxLanguages lists 3 is never used.
  if (block == nullptr || !block->closed || number < 1 || number > languages ||
      static_cast<int>(block->entries.size()) != languages) {
    return std::nullopt;
  }
  return block->entries[static_cast<size_t>(number - 1)];
}

std::string LanguageTables::Untranslatable(const std::string& key) const {
  if (untranslated_ == Untranslated::kKey) return key;
  return BuiltInEnglishText(key).value_or(key);
}

std::string LanguageTables::Translate(const std::string& key) const {
  if (auto entry = Entry(key, language_)) return std::move(*entry);
  return Untranslatable(key);
}

std::string LanguageTables::LanguageName(int number) const {
  if (number < 1 || number > LanguageCount()) return {};
  if (auto entry = Entry(kLanguagesKey, number)) return std::move(*entry);
  return Untranslatable(kLanguagesKey);
}

std::optional<std::string> LanguageTables::BuiltInKeyOf(const std::string& shown) const {
  if (untranslated_ != Untranslated::kBuiltInEnglish) return std::nullopt;
  // A text that is itself a built-in key is kept as the key.
  if (BuiltInEnglishText(shown)) return shown;
  // Otherwise a case-blind linear search over the English texts, where the first row with that
  // text wins.
  for (const BuiltInText& row : BuiltInEnglish()) {
    if (EqualsIgnoringCase(row.text, shown)) return std::string(row.key);
  }
  return std::nullopt;
}

std::string LanguageTables::Retranslate(const std::string& shown) const {
  if (shown.empty()) return shown;
  const auto found = keyLineOfShown_.find(FoldCase(shown));
  // The stored key line is passed as written; FindBlock folds it, matching the folded raw lines
  // that BuildIndex put into blockOfKey_.
  if (found != keyLineOfShown_.end() && found->second != kNoKeyLine) {
    return Translate(lines_[found->second]);
  }
  if (const auto key = BuiltInKeyOf(shown)) return Translate(*key);
  return shown;
}

LanguageTables& TheLanguage() {
  // A function-local static built with the default constructor on first use.
  static LanguageTables language;
  return language;
}

}  // namespace settings
