/*
 * Folder names, extensions and kinds by extension are all looked up in the content format table,
 * so these answers always agree with that table.
 */
#include "content/content_kind.h"

#include "content/content_formats.h"

namespace content {

const char* FolderName(ContentKind kind) {
  return FormatOf(kind).folder;
}

const char* Extension(ContentKind kind) {
  return FormatOf(kind).extension;
}

std::optional<ContentKind> ContentKindOf(const std::filesystem::path& file) {
  const ContentFormat* format = FormatOfFile(file);
  if (format == nullptr) return std::nullopt;
  return format->kind;
}

}  // namespace content
