/*
 * Implements "config get" and "config set" over Config.ini. ParseRequest checks the words and
 * converts KEY from UTF-8 to CP1252, the encoding the settings work in. RunConfig loads the file
 * from --root with message boxes redirected into a recorder and rejects a key the file lacks. It
 * then either prints the value, converted back to UTF-8, or checks the integer against the
 * setting's range and saves it. The file is written only after CheckValue accepts the value, so a
 * refused set leaves it untouched. The command registers itself through a static
 * CommandRegistration.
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
    "usage: quorel-cli config get KEY [--root DIR]\n"
    "       quorel-cli config set KEY VALUE [--root DIR]\n"
    "\n"
    "Reads or changes one setting of Config.ini in DIR (default: the current folder).\n"
    "  get  prints the value as text; fails when no line carries KEY.\n"
    "  set  stores the whole number VALUE under KEY and writes the file at once.\n"
    "       A KEY that is not in the file, a setting that holds words, and a value\n"
    "       outside the setting's range are refused (the file stays unchanged):\n"
    "       Idiom 1 to the languages of DIR/Idioma.def, ModelSelected 1-3, the LED\n"
    "       colours 1-4 (1 green, 2 red, 3 blue, 4 yellow), PuertoSerie 0-255\n"
    "       (COMn is n-1), Bauds one of the serial line's rates, LongDato 5-8,\n"
    "       StopBits 0-2, Paridad 0-4, Timeout_0 to Timeout_4 0-65535, the\n"
    "       ...Selected positions 1 to the length of their list.\n"
    "Names are matched without regard to case.";

struct Request {
  std::string action;
  std::string key;
  // Stays 0 for get, which carries no value.
  int value = 0;
};

Request ParseRequest(const cli::Arguments& arguments) {
  const auto& words = arguments.Words();
  // An empty word list falls through to the usage error at the end.
  const std::string action = words.empty() ? "" : words[0];
  if (action == "get") {
    // Called only for its check: it throws unless there are exactly two words, which makes
    // words[1] safe to read.
    arguments.Words(2, "config get KEY");
    return {action, platform::Utf8ToCp1252(words[1])};
  }
  if (action == "set") {
    arguments.Words(3, "config set KEY VALUE");
    // VALUE is first bounded to int's range so that the cast below cannot truncate; the setting's
    // own range is checked later, by CheckValue.
    const long value = cli::ParseInteger(words[2], INT_MIN, INT_MAX, "VALUE");
    return {action, platform::Utf8ToCp1252(words[1]), static_cast<int>(value)};
  }
  throw cli::UsageError("expected 'get KEY' or 'set KEY VALUE'");
}

// Languages the program offers from this folder: those of its Idioma.def,
// English alone without it.
int LanguageCount(const std::filesystem::path& root) {
  settings::LanguageTables language;
  // The outcome of Load is not checked; the count is whatever the tables hold afterwards.
  language.Load((root / "Idioma.def").string());
  return language.LanguageCount();
}

int RunConfig(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, {"root"});
  const Request request = ParseRequest(arguments);
  const std::filesystem::path root = arguments.ValueOr("root", ".");
  // The settings class reports through message boxes; here they become the
  // command's own one-line errors.
  platform::RecordingMessages quiet;
  platform::ScopedMessages scoped(quiet);
  settings::Settings configuration;
  // LoadFailure finishes the sentence begun by "it", so the error reads "cannot read PATH: it
  // ...".
  if (!configuration.Load("Config.ini", root)) {
    throw std::runtime_error("cannot read " + configuration.FilePath().string() + ": it " +
                             configuration.LoadFailure());
  }
  // The key is echoed in UTF-8 so that error lines print the way the user typed it.
  const std::string shownKey = platform::Cp1252ToUtf8(request.key);
  if (!configuration.Has(request.key)) {
    throw std::runtime_error("no setting named '" + shownKey + "' in " +
                             configuration.FilePath().string());
  }
  if (request.action == "get") {
    std::printf("%s\n", platform::Cp1252ToUtf8(configuration.GetText(request.key)).c_str());
    return 0;
  }
  // CheckValue returns a refusal text, or nothing when it accepts the value. The language count it
  // receives bounds the Idiom setting, and it is only computed for set.
  if (const auto refusal =
          configuration.CheckValue(request.key, request.value, LanguageCount(root))) {
    throw std::runtime_error(platform::Cp1252ToUtf8(*refusal) + "; " +
                             configuration.FilePath().string() + " is unchanged");
  }
  configuration.SetInt(request.key, request.value);
  // Save writes the whole file; if it fails, the new value exists only in memory.
  if (!configuration.Save()) {
    throw std::runtime_error("cannot write " + configuration.FilePath().string());
  }
  return 0;
}

const cli::CommandRegistration registration({"config", "read or change a setting of Config.ini",
                                             kHelp, RunConfig});

}  // namespace
