#include "image/linker_lookup.h"

#include <system_error>

#include "platform/messages.h"
#include "settings/language_tables.h"

namespace devicelink {

namespace {

struct LevelRow {
  const char* folder;
  const char* notFoundKey;
};

const LevelRow& RowOf(ItemLevel level) {
  static const LevelRow rows[] = {
      {"Dialogs", "xxDialogNotFound"},
      {"Sequences", "xxSequenceNotFound"},
      {"Panels", "xxPanelNotFound"},
      {"Calendars", "xxCalendarNotFound"},
  };
  return rows[static_cast<int>(level)];
}

// A name is one file inside the folder: no separator of either system, no
// zero byte (the system would cut the name there), and not "." or "..".
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::optional<std::filesystem::path> FindStoredItem(const std::filesystem::path& root,
                                                    ItemLevel level, const std::string& name) {
  const LevelRow& row = RowOf(level);
  if (IsPlainFileName(name)) {
    std::filesystem::path path = root / row.folder / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  ShowLinkerError(FormatWithArgument(settings::TheLanguage().Translate(row.notFoundKey), name));
  return std::nullopt;
}

void ShowLinkerError(const std::string& text) {
  platform::Messages& messages = platform::CurrentMessages();
  messages.Beep();
  messages.ShowError(settings::TheLanguage().Translate("xxError"), text);
}

std::string TranslateOr(const std::string& key, const std::string& fallback) {
  const std::string text = settings::TheLanguage().Translate(key);
  return text == key ? fallback : text;
}

std::string FormatWithArgument(const std::string& format, const std::string& argument) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (format[i] == '%' && next == 's') {
      text += argument;
      ++i;
    } else if (format[i] == '%' && next == '%') {
      text += '%';
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

}  // namespace devicelink
