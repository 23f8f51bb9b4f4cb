#include "content/content_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace content {

const char* FolderName(ContentKind kind) {
  switch (kind) {
    case ContentKind::Dialog:
      return "Dialogs";
    case ContentKind::Sequence:
      return "Sequences";
    case ContentKind::Panel:
      return "Panels";
    case ContentKind::Calendar:
      return "Calendars";
  }
  return "";
}

const char* Extension(ContentKind kind) {
  switch (kind) {
    case ContentKind::Dialog:
      return ".dlg";
    case ContentKind::Sequence:
      return ".squ";
    case ContentKind::Panel:
      return ".pnl";
    case ContentKind::Calendar:
      return ".cld";
  }
  return "";
}

std::optional<ContentKind> ContentKindOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const ContentKind kind : kContentKinds) {
    if (extension == Extension(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace content
