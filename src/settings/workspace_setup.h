#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace settings {

// What setting up a start directory did, for the one message a window shows.
struct WorkspaceSetup {
  std::filesystem::path startDirectory;
  std::filesystem::path source;     // the delivered data used; empty when none was needed or found
  std::vector<std::string> copied;  // paths below the start directory, in copy order
  std::vector<std::string> errors;  // each names the file and why

  // Whether there is anything to say: files were copied or something failed.
  bool NeedsMessage() const { return !copied.empty() || !errors.empty(); }
  // One text for the user: what was copied from where, and what failed.
  std::string Message() const;
};

// Gives a start directory what the program is delivered with and it lacks:
// "Config.ini", "Idioma.def", "creu2.ico", the pictures (*.bmp) and, when
// the delivered data has one, the folder "help". The delivered data is the
// first of `candidates` that holds "Config.ini" and "Idioma.def". A file the
// start directory already has is never replaced; a missing start directory
// is created. Nothing is copied when nothing is missing.
WorkspaceSetup SetUpWorkspace(const std::filesystem::path& startDirectory,
                              const std::vector<std::filesystem::path>& candidates);

// Where an installed or a built program finds its delivered data, given the
// folder of the program: beside it ("data"), the installed share folder
// ("../share/quorel") and the source tree of a build folder ("../data",
// "../../data").
std::vector<std::filesystem::path> DeliveredDataFolders(const std::filesystem::path& programFolder);

}  // namespace settings
