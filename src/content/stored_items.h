#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/content_kind.h"

namespace platform {
class Messages;
}

namespace content {

// Shown, captioned "File Error", when a stored item cannot be deleted.
inline constexpr const char* kDeleteFailed = "It was imposible deleted this file";

// The file names (with extension) of the stored items of `kind` in its folder
// below `startDirectory`, in the order the file list shows them: by name,
// ignoring letter case, ties in byte order. The extension matches in any
// letter case; folders and other files are left out.
std::vector<std::string> StoredItemNames(const std::filesystem::path& startDirectory,
                                         ContentKind kind);

// The kind whose files name items of `kind`: sequences name dialogs, panels
// name sequences, calendars name panels; nothing names a calendar.
std::optional<ContentKind> UserKind(ContentKind kind);

// The stored items of the next level that name `name` (a file name with its
// extension, matched exactly, letter case included), each file once, in the
// file list's order. In panel and calendar files only the first field of
// each entry is a name; the three numbers after it are skipped. Text after
// the last "/" of a file is not a name. A file that cannot be read has shown
// its error and names nothing.
std::vector<std::string> FindUsers(const std::filesystem::path& startDirectory, ContentKind kind,
                                   const std::string& name);

// Characters a stored item's name may not hold: / \ : * ? " < > |
bool HasForbiddenNameCharacter(const std::string& name);

// What the copy-name window makes of a typed name.
enum class CopyName {
  kEmpty,               // nothing typed: the window waits, without a message
  kForbiddenCharacter,  // "xxThe name can not have"
  kExists,              // "xxFileExistWhenCopy"
  kFree,                // the copy may be made
};

// Where a copy named `name` of an item of `kind` goes: the kind's folder,
// the name and the kind's extension.
std::filesystem::path CopyDestination(const std::filesystem::path& startDirectory, ContentKind kind,
                                      const std::string& name);
CopyName CheckCopyName(const std::filesystem::path& startDirectory, ContentKind kind,
                       const std::string& name);

// Deletes a stored item's file. A failure shows kDeleteFailed through
// `messages` and answers false; the file is left as it was.
bool DeleteStoredItem(const std::filesystem::path& file, platform::Messages& messages);

}  // namespace content
