#include "image/linker_lookup.h"

#include <algorithm>
#include <system_error>

#include "platform/files.h"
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

// True when `file` lies below `folder` (both resolved, so a plain
// comparison of their parts is enough).
bool LiesBelow(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto [folderEnd, fileAt] =
      std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end() && fileAt != file.end();
}

// True when the resolved `file` lies in one of the content folders of
// `root`, wherever those folders themselves lead.
bool InContentFolders(const std::filesystem::path& root, const std::filesystem::path& file) {
  for (const LevelRow& row : {RowOf(ItemLevel::Dialog), RowOf(ItemLevel::Sequence),
                              RowOf(ItemLevel::Panel), RowOf(ItemLevel::Calendar)}) {
    const auto folder = platform::ResolvedPath(root / row.folder);
    if (folder && LiesBelow(file, *folder)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::filesystem::path> FindStoredItem(const std::filesystem::path& root,
                                                    ItemLevel level, const std::string& name) {
  const LevelRow& row = RowOf(level);
  if (IsPlainFileName(name)) {
    const std::filesystem::path path = root / row.folder / name;
    std::error_code error;
    const auto resolved = platform::ResolvedPath(path);
    if (resolved && std::filesystem::is_regular_file(*resolved, error)) {
      // A link may lead anywhere; what lies outside the content folders is
      // never put into an image the sign would then hold.
      if (InContentFolders(root, *resolved)) return resolved;
      ShowLinkerError(FormatWithArgument(
          TranslateOr("xxOutsideContentFolders",
                      "%s leads outside the content folders; it was not linked."),
          name));
      return std::nullopt;
    }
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
      // Names come from files: a control byte in one must not forge a line.
      text += platform::Printable(argument);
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
