#include "settings/language_tables.h"

#include <limits>

#include "platform/messages.h"
#include "settings/text_file.h"
#include "settings/text_rules.h"

namespace settings {

namespace {

constexpr char kFileNotFound[] = "Idiom file not found";
constexpr char kLanguagesKey[] = "xxLanguages";
constexpr size_t kNoKeyLine = std::numeric_limits<size_t>::max();

// Key lines are recognised without regard to case, like every lookup, so a
// key written in capitals both is found and closes the block above it.
bool IsKeyLine(const std::string& line) {
  return line.size() >= 2 && FoldCase(line[0]) == 'x' && FoldCase(line[1]) == 'x';
}

// An entry as shown: comment cut at the first ";", trailing blanks removed.
std::string PrepareEntry(const std::string& line) {
  return TrimRight(line.substr(0, line.find(';')));
}

}  // namespace

LanguageTables::LanguageTables(const std::string& fileName) {
  Load(fileName);
}

bool LanguageTables::Load(const std::string& fileName) {
  const auto bytes = ReadWholeFile(fileName, kMaxSettingsFileBytes);
  if (!bytes) {
    LoadFromBytes({});
    platform::CurrentMessages().ShowPlain(kFileNotFound);
    return false;
  }
  LoadFromBytes(*bytes);
  return true;
}

void LanguageTables::LoadFromBytes(const std::string& bytes) {
  lines_ = SplitLines(bytes);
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
      if (!blocks_.empty()) blocks_.back().closed = true;
      blocks_.push_back({i, false, {}});
      blockOfKey_.emplace(folded, blocks_.size() - 1);
      keyAbove = i;
      keyLineOfShown_.emplace(folded, keyAbove);
      continue;
    }
    // emplace keeps the first line that shows a text, as a scan from the top
    // would find it.
    keyLineOfShown_.emplace(folded, keyAbove);
    std::string entry = PrepareEntry(line);
    if (entry.empty()) continue;
    keyLineOfShown_.emplace(FoldCase(entry), keyAbove);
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
  return block->closed ? static_cast<int>(block->entries.size()) : -1;
}

int LanguageTables::LanguageCount() const {
  return languageEntries_ > 0 ? languageEntries_ : 0;
}

std::string LanguageTables::EntryOrKey(const std::string& key, int number) const {
  const Block* block = FindBlock(key);
  const int languages = LanguageCount();
  if (block == nullptr || !block->closed || number < 1 || number > languages ||
      static_cast<int>(block->entries.size()) != languages) {
    return key;
  }
  return block->entries[static_cast<size_t>(number - 1)];
}

std::string LanguageTables::Translate(const std::string& key) const {
  return EntryOrKey(key, language_);
}

std::string LanguageTables::LanguageName(int number) const {
  if (number < 1 || number > LanguageCount()) return {};
  return EntryOrKey(kLanguagesKey, number);
}

std::string LanguageTables::Retranslate(const std::string& shown) const {
  if (shown.empty()) return shown;
  const auto found = keyLineOfShown_.find(FoldCase(shown));
  if (found == keyLineOfShown_.end() || found->second == kNoKeyLine) return shown;
  return Translate(lines_[found->second]);
}

LanguageTables& TheLanguage() {
  static LanguageTables language;
  return language;
}

}  // namespace settings
