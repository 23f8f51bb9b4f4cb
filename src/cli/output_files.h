#pragma once

#include <filesystem>
#include <string>

namespace cli {

// Creates the folders an output file is to be written in, as play
// --png-dir creates its folder; throws std::runtime_error when it cannot.
void CreateFoldersFor(const std::filesystem::path& file);
// Creates an output folder and the folders above it.
void CreateOutputFolder(const std::filesystem::path& folder);

// The extension of a file name in lower case (".png"); empty when it has none.
std::string LowerExtension(const std::filesystem::path& file);

// Refuses (UsageError) an output file whose name does not end in
// `extension` (".png", ".gif"), so that a picture never lands in a file
// named for another kind.
void RequireExtension(const std::filesystem::path& file, const std::string& extension,
                      const std::string& option);

// Whether a name ends in the extension of a picture (.png, .gif, .bmp, .jpg,
// .jpeg, .ico), which a text output must not take.
bool HasPictureExtension(const std::filesystem::path& file);

}  // namespace cli
