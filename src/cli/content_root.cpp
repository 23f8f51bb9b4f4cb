/*
 * Prepares the process-wide settings for a content root: it loads Config.ini when the root has
 * one, then the Idioma.def language table, and picks a language number. Settings must be loaded
 * before the language is chosen, because the fallback number comes from Config.ini's Idiom.
 */
#include "cli/content_root.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/messages.h"
#include "settings/language_tables.h"
#include "settings/settings.h"

namespace cli {

void LoadSettingsFrom(const std::filesystem::path& root) {
  std::error_code error;
  // is_regular_file with an error_code returns false instead of throwing, so a missing or
  // unreadable Config.ini is simply skipped.
  if (std::filesystem::is_regular_file(root / "Config.ini", error)) {
    settings::TheConfiguration().Load("Config.ini", root);
  }
}

std::filesystem::path LoadContentRoot(const Arguments& arguments) {
  const std::filesystem::path root = arguments.ValueOr("root", ".");
  LoadContentRootAt(root, arguments);
  return root;
}

void LoadContentRootAt(const std::filesystem::path& root, const Arguments& arguments) {
  if (!std::filesystem::is_directory(root)) {
    throw UsageError("--root " + root.string() + " is not a folder");
  }
  const auto given = arguments.Value("language");
  // --language is parsed before anything is loaded, so a bad number fails before any setting
  // changes.
  const int chosen = given ? static_cast<int>(ParseInteger(*given, 0, INT_MAX, "--language")) : 0;

  // Missing settings files are no error here: keys the language file cannot
  // translate come out in built-in English.
  platform::RecordingMessages quiet;
  // Messages raised while loading go to the recorder until the function returns, instead of being
  // shown.
  platform::ScopedMessages scoped(quiet);
  LoadSettingsFrom(root);
  // A negative Idiom is clamped to 0.
  const int configured = std::max(settings::TheConfiguration().GetInt("Idiom"), 0);
  settings::TheLanguage().Load((root / "Idioma.def").string());
  settings::TheLanguage().SetLanguage(given ? chosen : configured);
}

}  // namespace cli
