/*
 * Lists, cross-references, checks and deletes the stored content files of each kind.
 * StoredItemNames scans a kind's folder for regular files with that kind's extension and sorts
 * them without regard to letter case. FindUsers reads every file of the next-level kind and scans
 * its "/"-ended fields for the exact name. CheckCopyName tests a typed copy name for forbidden
 * characters and for an existing file at CopyDestination, and DeleteStoredItem removes a file and
 * reports any failure.
 */
#include "content/stored_items.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "content/content_files.h"
#include "platform/messages.h"

namespace content {

namespace {

// Panel and calendar entries carry three numbers after each name.
constexpr int kNumbersAfterName = 3;

// Only A-Z are folded; every other byte, non-ASCII bytes included, passes unchanged, so folding
// does not depend on the locale.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldedCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), LowerAscii);
  return text;
}

// Names compare as bytes (std::string compares them unsigned).
bool ListedBefore(const std::string& a, const std::string& b) {
  const std::string foldedA = FoldedCase(a);
  const std::string foldedB = FoldedCase(b);
  // The folded order comes first and the raw bytes break ties, which makes the order total: "Abc"
  // and "abc" fold equal, and then "Abc" comes first because 'A' < 'a'.
  return foldedA != foldedB ? foldedA < foldedB : a < b;
}

bool HasExtension(const std::string& fileName, std::string_view extension) {
  // A name no longer than the extension, such as the bare extension itself, is not a match.
  if (fileName.size() <= extension.size()) return false;
  const std::string_view tail(fileName.data() + fileName.size() - extension.size(),
                              extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(), extension.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Whether the file's name fields hold `name`.
bool NamesItem(const std::vector<uint8_t>& bytes, const std::string& name, bool numbersFollow) {
  std::string token;
  // fieldsToSkip counts the number fields still to pass after a name, and bytes inside those
  // fields are not collected.
  int fieldsToSkip = 0;
  for (const uint8_t byte : bytes) {
    if (byte != '/') {
      if (fieldsToSkip == 0) token.push_back(static_cast<char>(byte));
      continue;
    }
    if (fieldsToSkip > 0) {
      --fieldsToSkip;
      continue;
    }
    // Only a name field closed by "/" is compared, so text after the last "/" never matches. For
    // example, with numbersFollow set, "a/0/1440/128/b/" compares "a", skips three numbers and
    // then compares "b".
    if (token == name) return true;
    token.clear();
    if (numbersFollow) fieldsToSkip = kNumbersAfterName;
  }
  return false;
}

}  // namespace

std::vector<std::string> StoredItemNames(const std::filesystem::path& startDirectory,
                                         ContentKind kind) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator folder(startDirectory / FolderName(kind), error);
  // A missing or unreadable folder gives an empty list rather than an error.
  if (error) return names;
  for (const auto& entry : folder) {
    std::error_code typeError;
    // An entry whose type cannot be read is skipped, just like a folder.
    if (!entry.is_regular_file(typeError)) continue;
    std::string name = entry.path().filename().string();
    if (HasExtension(name, Extension(kind))) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), ListedBefore);
  return names;
}

std::optional<ContentKind> UserKind(ContentKind kind) {
  switch (kind) {
    case ContentKind::Dialog:
      return ContentKind::Sequence;
    case ContentKind::Sequence:
      return ContentKind::Panel;
    case ContentKind::Panel:
      return ContentKind::Calendar;
    case ContentKind::Calendar:
      return std::nullopt;
  }
  // Reached only for a value outside the listed enumerators.
  return std::nullopt;
}

std::vector<std::string> FindUsers(const std::filesystem::path& startDirectory, ContentKind kind,
                                   const std::string& name) {
  std::vector<std::string> users;
  const std::optional<ContentKind> userKind = UserKind(kind);
  if (!userKind) return users;
  // Sequence files hold bare names, while panel and calendar entries carry numbers after each
  // name.
  const bool numbersFollow = *userKind != ContentKind::Sequence;
  const std::filesystem::path folder = startDirectory / FolderName(*userKind);
  for (const std::string& user : StoredItemNames(startDirectory, *userKind)) {
    // Each file is read once and added at most once, because NamesItem stops at its first match.
    if (NamesItem(ReadContentFile(folder / user), name, numbersFollow)) users.push_back(user);
  }
  return users;
}

bool HasForbiddenNameCharacter(const std::string& name) {
  return name.find_first_of(std::string_view("/\\:*?\"<>|")) != std::string::npos;
}

std::filesystem::path CopyDestination(const std::filesystem::path& startDirectory, ContentKind kind,
                                      const std::string& name) {
  return startDirectory / FolderName(kind) / (name + Extension(kind));
}

CopyName CheckCopyName(const std::filesystem::path& startDirectory, ContentKind kind,
                       const std::string& name) {
  if (name.empty()) return CopyName::kEmpty;
  if (HasForbiddenNameCharacter(name)) return CopyName::kForbiddenCharacter;
  std::error_code error;
  // An error while checking for the file counts as no file, so the name is then reported as free.
  if (std::filesystem::exists(CopyDestination(startDirectory, kind, name), error)) {
    return CopyName::kExists;
  }
  return CopyName::kFree;
}

bool DeleteStoredItem(const std::filesystem::path& file, platform::Messages& messages) {
  std::error_code error;
  // remove answers false when there was no file at all, and that case is reported as a failure
  // too.
  if (std::filesystem::remove(file, error) && !error) return true;
  messages.ShowFileError(kDeleteFailed);
  return false;
}

}  // namespace content
