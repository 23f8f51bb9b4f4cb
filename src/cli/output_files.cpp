/*
 * Helpers for the output paths of the command-line tool: they create the folders an output file
 * needs and check its extension. RequireExtension and HasPictureExtension both compare the
 * lower-case extension that LowerExtension gives, so case does not matter in file names.
 */
#include "cli/output_files.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

#include "cli/arguments.h"

namespace cli {

namespace {

constexpr const char* kPictureExtensions[] = {".png", ".gif", ".bmp", ".jpg", ".jpeg", ".ico"};

}  // namespace

void CreateOutputFolder(const std::filesystem::path& folder) {
  // An empty path (a file name with no folder part) means the current folder, so there is nothing
  // to create.
  if (folder.empty()) return;
  std::error_code error;
  // The error from create_directories is not acted on; only the check that follows decides. A
  // folder that already exists therefore passes, and a path that is a file throws.
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) {
    throw std::runtime_error("cannot create the folder '" + folder.string() + "'");
  }
}

void CreateFoldersFor(const std::filesystem::path& file) {
  CreateOutputFolder(file.parent_path());
}

std::string LowerExtension(const std::filesystem::path& file) {
  // Only the last extension counts: "a.tar.PNG" gives ".png", and a name without a dot gives an
  // empty text.
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

void RequireExtension(const std::filesystem::path& file, const std::string& extension,
                      const std::string& option) {
  // The comparison is exact, so `extension` must be given in lower case with its dot, such as
  // ".png".
  if (LowerExtension(file) != extension) {
    throw UsageError(option + " '" + file.string() + "' must be a file name ending in " +
                     extension);
  }
}

bool HasPictureExtension(const std::filesystem::path& file) {
  const std::string extension = LowerExtension(file);
  return std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions), extension) !=
         std::end(kPictureExtensions);
}

}  // namespace cli
