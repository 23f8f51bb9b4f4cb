/*
 * Prepares the start directory by copying the delivered data into it. SetUpWorkspace creates the
 * folder and takes the first candidate folder that holds both Config.ini and Idioma.def as regular
 * files. It then copies each delivered file the start directory lacks and never overwrites one
 * already there. The copied names and failures are gathered in a WorkspaceSetup, whose Message
 * turns them into text. DeliveredDataFolders gives the candidate folders, relative to the program
 * folder, in the order they are tried.
 */
#include "settings/workspace_setup.h"

#include <algorithm>
#include <system_error>

#include "settings/text_file.h"

namespace settings {

namespace {

// A folder counts as delivered data only when it holds both of these, and they are copied first.
constexpr const char* kNeededFiles[] = {"Config.ini", "Idioma.def"};
constexpr const char* kIcon = "creu2.ico";
constexpr const char* kPictureExtension = ".bmp";
constexpr const char* kHelpFolder = "help";
// Delivered files are small pictures and texts; a larger one is no
// delivered file and is not copied.
constexpr std::uintmax_t kLargestDeliveredFile = 16u << 20;

// Using symlink_status makes a dangling link count as present, so it is never replaced by a copy;
// a status error counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool IsDeliveredData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::all_of(std::begin(kNeededFiles), std::end(kNeededFiles), [&](const char* name) {
    return std::filesystem::is_regular_file(folder / name, error);
  });
}

// The delivered files, as paths relative to the delivered folder, in the
// order they are copied.
std::vector<std::filesystem::path> DeliveredFiles(const std::filesystem::path& source) {
  // The order is the needed files, then the icon, then the pictures sorted by name, then the help
  // files sorted by path. The icon is listed even when the source lacks it, and the caller skips
  // it then.
  std::vector<std::filesystem::path> files(std::begin(kNeededFiles), std::end(kNeededFiles));
  files.emplace_back(kIcon);
  std::vector<std::filesystem::path> pictures;
  std::error_code error;
  // When the source folder cannot be listed, the loop ends at once with error set and no pictures
  // are added.
  for (const auto& entry : std::filesystem::directory_iterator(source, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == kPictureExtension) {
      pictures.push_back(entry.path().filename());
    }
  }
  std::sort(pictures.begin(), pictures.end());
  files.insert(files.end(), pictures.begin(), pictures.end());
  if (std::filesystem::is_directory(source / kHelpFolder, error)) {
    std::vector<std::filesystem::path> help;
    // Iteration stops at the first error, so any help files after it are left out.
    for (auto it = std::filesystem::recursive_directory_iterator(source / kHelpFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      // Paths stay relative to the source, such as "help/...", so the same path places each file
      // under the start directory.
      if (it->is_regular_file(error)) help.push_back(it->path().lexically_relative(source));
    }
    std::sort(help.begin(), help.end());
    files.insert(files.end(), help.begin(), help.end());
  }
  return files;
}

// Copies one file the start directory lacks; the reason when it fails.
std::string CopyMissing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // A file larger than kLargestDeliveredFile cannot be read here and is reported as unreadable.
  const auto bytes = ReadWholeFile(from, kLargestDeliveredFile);
  if (!bytes) return "cannot read " + from.string();
  std::error_code error;
  // Parent folders, such as those under help, are made before the write.
  std::filesystem::create_directories(to.parent_path(), error);
  if (error) return "cannot create " + to.parent_path().string() + ": " + error.message();
  if (!WriteFileAtomically(to, *bytes)) return "cannot write " + to.string();
  return {};
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Three names join as "a, b and c" and two as "a and b".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// The copied files as a reader takes them in: files by name, the pictures
// and the help counted.
std::vector<std::string> CopiedParts(const std::vector<std::string>& copied) {
  std::vector<std::string> parts;
  size_t pictures = 0;
  size_t help = 0;
  for (const auto& name : copied) {
    // The names come from generic_string, so help files are recognised by "/" on every platform.
    if (name.starts_with(std::string(kHelpFolder) + "/")) {
      ++help;
    } else if (std::filesystem::path(name).extension() == kPictureExtension) {
      ++pictures;
    } else {
      parts.push_back(name);
    }
  }
  if (pictures > 0)
    parts.push_back(std::to_string(pictures) + (pictures == 1 ? " picture" : " pictures"));
  if (help > 0) parts.push_back(std::to_string(help) + (help == 1 ? " help file" : " help files"));
  return parts;
}

}  // namespace

WorkspaceSetup SetUpWorkspace(const std::filesystem::path& startDirectory,
                              const std::vector<std::filesystem::path>& candidates) {
  WorkspaceSetup setup;
  setup.startDirectory = startDirectory;
  std::error_code error;
  std::filesystem::create_directories(startDirectory, error);
  // create_directories reports an error when the folder already exists; only whether a directory
  // is there afterwards decides.
  if (!std::filesystem::is_directory(startDirectory, error)) {
    setup.errors.push_back("cannot create the folder " + startDirectory.string());
    return setup;
  }
  const auto found = std::find_if(candidates.begin(), candidates.end(), IsDeliveredData);
  // With no delivered folder, an error is recorded only when the start directory lacks one of the
  // needed files; a complete folder needs nothing copied.
  if (found == candidates.end()) {
    const bool lacksAny =
        std::any_of(std::begin(kNeededFiles), std::end(kNeededFiles),
                    [&](const char* name) { return !Exists(startDirectory / name); });
    if (lacksAny) {
      std::string looked;
      for (const auto& candidate : candidates)
        looked += (looked.empty() ? "" : ", ") + candidate.string();
      setup.errors.push_back("no delivered Config.ini and Idioma.def were found (looked in " +
                             (looked.empty() ? std::string("no folder") : looked) + ")");
    }
    return setup;
  }
  for (const auto& file : DeliveredFiles(*found)) {
    const auto target = startDirectory / file;
    // Existing targets are never overwritten, and listed names the source lacks, such as a missing
    // icon, are skipped.
    if (Exists(target) || !Exists(*found / file)) continue;
    const std::string failure = CopyMissing(*found / file, target);
    if (failure.empty()) {
      setup.copied.push_back(file.generic_string());
    } else {
      setup.errors.push_back(failure);
    }
  }
  if (setup.NeedsMessage()) setup.source = *found;
  return setup;
}

// All copied files go into one sentence, followed by one "Not set up:" line per failure, separated
// by line breaks. With neither, the text is empty.
std::string WorkspaceSetup::Message() const {
  std::string text;
  if (!copied.empty()) {
    text = "The folder " + startDirectory.string() + " was set up from " + source.string() + ": " +
           JoinNames(CopiedParts(copied)) + " copied in.";
  }
  for (const auto& failure : errors) {
    text += (text.empty() ? "" : "\n") + std::string("Not set up: ") + failure + ".";
  }
  return text;
}

std::vector<std::filesystem::path> DeliveredDataFolders(
    const std::filesystem::path& programFolder) {
  // Tried in this order; SetUpWorkspace uses the first folder that holds both needed files.
  return {programFolder / "data", programFolder / ".." / "share" / "quorel",
          programFolder / ".." / "data", programFolder / ".." / ".." / "data"};
}

}  // namespace settings
