#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "cli/arguments.h"

namespace cli {

// The options of every command that reads or writes content as the program
// would: --root DIR (where "Config.ini", "Idioma.def" and the content
// folders are; default the current folder) and --language N.
inline const std::set<std::string> kContentRootOptions = {"root", "language"};

// Loads "Config.ini" from `root` into the process-wide settings when the
// folder has one; without it every setting falls back to its default (a
// picture tool shows no "not found").
void LoadSettingsFrom(const std::filesystem::path& root);

// Loads "Config.ini" (when present) and "Idioma.def" from the root into the
// process-wide settings, quietly, and sets the language number from
// --language, else from Idiom in "Config.ini" (0 when neither gives one). A
// key the language file does not translate (or every key, without the file)
// comes out in built-in English.
// Returns the root; throws when it is not a folder.
std::filesystem::path LoadContentRoot(const Arguments& arguments);
// The same for a root the command found itself (--language still applies).
void LoadContentRootAt(const std::filesystem::path& root, const Arguments& arguments);

}  // namespace cli
