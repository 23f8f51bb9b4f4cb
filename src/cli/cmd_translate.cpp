/*
 * Prints the translation of one language key. The key is read in UTF-8 and converted to
 * Windows-1252. Idioma.def is loaded while settings messages are recorded instead of shown, and a
 * failed load is reported on standard error from the last recorded note. The language comes from
 * --language, or else from Idiom in Config.ini. The translated words are printed back in UTF-8.
 */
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
    "language chosen by Idiom in DIR/Config.ini (language 1 without that file).\n"
    "A key the file cannot translate (missing, incomplete, or a language number\n"
    "outside the file's languages) is printed in the built-in English, as the\n"
    "windows show it; a key without built-in English is printed as written.\n"
    "Without Idioma.def every key is printed in English and standard error says so.";

// A non-integer Idiom is detected when GetInt adds a recorded message, so `messages` must be the
// recorder that is active at this point.
int ConfiguredLanguage(const std::filesystem::path& root,
                       const platform::RecordingMessages& messages) {
  settings::Settings configuration;
  configuration.Load("Config.ini", root);
  const size_t before = messages.Recorded().size();
  const int number = configuration.GetInt("Idiom");
  if (messages.Recorded().size() != before) {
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
  // Any int is accepted here. A language number outside the file's languages is left to Translate,
  // which falls back to English.
  const int number =
      given ? static_cast<int>(cli::ParseInteger(*given, INT_MIN, INT_MAX, "--language")) : 0;
  // Message boxes of the settings classes become this command's notes.
  platform::RecordingMessages quiet;
  platform::ScopedMessages scoped(quiet);
  settings::LanguageTables language;
  const std::filesystem::path file = root / "Idioma.def";
  if (!language.Load(file.string())) {
    // This relies on a failed Load having recorded at least one message. The command then goes on,
    // because Translate still gives English.
    std::fprintf(stderr, "quorel-cli translate: %s\n",
                 platform::Cp1252ToUtf8(quiet.Texts().back()).c_str());
  }
  // ConfiguredLanguage runs only without --language, so a bad Idiom in Config.ini does not stop an
  // explicit choice.
  language.SetLanguage(given ? number : ConfiguredLanguage(root, quiet));
  std::printf("%s\n", platform::Cp1252ToUtf8(language.Translate(key)).c_str());
  return 0;
}

const cli::CommandRegistration registration({"translate", "print the words of a language key",
                                             kHelp, RunTranslate});

}  // namespace
