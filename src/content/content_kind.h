#pragma once

#include <array>
#include <filesystem>
#include <optional>

namespace content {

// The four levels of content, each stored as one file per item in a folder
// of its own below the start directory. What each format is made of lives in
// one table (content_formats.h).
enum class ContentKind { Dialog, Sequence, Panel, Calendar };

inline constexpr std::array<ContentKind, 4> kContentKinds = {
    ContentKind::Dialog, ContentKind::Sequence, ContentKind::Panel, ContentKind::Calendar};

const char* FolderName(ContentKind kind);  // "Dialogs", "Sequences", ...
const char* Extension(ContentKind kind);   // ".dlg", ".squ", ".pnl", ".cld"

// The kind named by a file's extension (any letter case).
std::optional<ContentKind> ContentKindOf(const std::filesystem::path& file);

}  // namespace content
