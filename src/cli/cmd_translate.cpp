#include <climits>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "platform/messages.h"
#include "platform/text_codec.h"
#include "settings/language_tables.h"
#include "settings/settings.h"

namespace {

constexpr char kHelp[] =
    "usage: quorel-cli translate KEY [--language N] [--root DIR]\n"
    "\n"
    "Prints the words of a language key (a text beginning xx) from Idioma.def in DIR\n"
    "(default: the current folder), in language N; without --language, in the\n"
    "language chosen by Idiom in DIR/Config.ini. A key that cannot be translated\n"
    "(missing, incomplete, or a language number outside the file's languages) is\n"
    "printed as written, as the windows would show it.";

int ConfiguredLanguage(const std::filesystem::path& root,
                       const platform::RecordingMessages& messages) {
  settings::Settings configuration;
  if (!configuration.Load("Config.ini", root)) {
    throw std::runtime_error("cannot read " + configuration.FilePath().string() +
                             " (or give --language)");
  }
  const int number = configuration.GetInt("Idiom");
  if (!messages.Recorded().empty()) {
    throw std::runtime_error("Idiom in " + configuration.FilePath().string() +
                             " is not a whole number");
  }
  return number;
}

int RunTranslate(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, {"root", "language"});
  const std::string key = platform::Utf8ToCp1252(arguments.Words(1, "one KEY")[0]);
  const std::filesystem::path root = arguments.ValueOr("root", ".");
  const auto given = arguments.Value("language");
  const int number =
      given ? static_cast<int>(cli::ParseInteger(*given, INT_MIN, INT_MAX, "--language")) : 0;
  // Message boxes of the settings classes become this command's errors.
  platform::RecordingMessages quiet;
  platform::ScopedMessages scoped(quiet);
  settings::LanguageTables language;
  const std::filesystem::path file = root / "Idioma.def";
  if (!language.Load(file.string())) throw std::runtime_error("cannot read " + file.string());
  language.SetLanguage(given ? number : ConfiguredLanguage(root, quiet));
  std::printf("%s\n", platform::Cp1252ToUtf8(language.Translate(key)).c_str());
  return 0;
}

const cli::CommandRegistration registration({"translate", "print the words of a language key",
                                             kHelp, RunTranslate});

}  // namespace
