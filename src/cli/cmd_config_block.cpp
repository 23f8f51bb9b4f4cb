/*
 * Implements "config-block", which writes the sign's configuration block to a file, together with
 * helpers shared by the commands that build that block. LoadSettingsOfRoot reads Config.ini with
 * messages recorded and turns a failed load, or the first recorded message, into an exception.
 * ConfigurationFieldsFromArguments starts from the settings and the current time, then applies
 * --date, --time, --slave, --language and --model in that order. RunConfigBlock requires -o,
 * builds the block from those fields, creates the output's folders and writes the block
 * atomically.
 */
#include "cli/cmd_config_block.h"

#include <ctime>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_registry.h"
#include "cli/output_files.h"
#include "platform/messages.h"
#include "settings/text_file.h"

namespace cli {

namespace {

// The upper bound for a list position when the settings hold no list to bound it.
constexpr long kMaxListPosition = 255;

// A 1-based position in the list `stem`1, `stem`2, ...; only checked
// against the list when the settings hold one.
int ListPosition(const Arguments& arguments, const std::string& option,
                 const settings::Settings& configuration, const std::string& stem, int fallback) {
  const auto list = configuration.GetList(stem);
  const long high = list.empty() ? kMaxListPosition : static_cast<long>(list.size());
  // Positions are 1-based on the command line and 0-based in the fields, so the fallback is
  // shifted up for the range check and the choice is shifted back. With a three-entry list and
  // fallback 0: no option gives 1 and returns 0, "--language 3" returns 2, and "--language 4"
  // throws.
  const long chosen = arguments.IntValueOr(option, fallback + 1, 1, high);
  return static_cast<int>(chosen) - 1;
}

int RunConfigBlock(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"root", "date", "time", "language", "model", "output"},
                            {"slave"});
  // Any plain word is a usage error; this command takes options only.
  arguments.Words(0, "no words besides the options");
  const auto output = arguments.Value("output");
  if (!output) throw UsageError("missing -o OUT");
  settings::Settings configuration;
  LoadSettingsOfRoot(arguments, configuration);
  const auto block = devicelink::BuildConfigurationBlock(
      ConfigurationFieldsFromArguments(arguments, configuration));
  CreateFoldersFor(*output);
  // The block's bytes are copied into a string for the atomic writer.
  if (!settings::WriteFileAtomically(*output, std::string(block.begin(), block.end()))) {
    throw std::runtime_error("cannot write " + *output);
  }
  return 0;
}

const CommandRegistration kRegistration({
    "config-block",
    "write the sign's 4096-byte configuration block to a file",
    std::string(
        "usage: quorel-cli config-block -o OUT [--date YYYY-MM-DD] [--time HH:MM:SS] [--slave]\n"
        "                         [--language N] [--model N] [--root DIR]\n"
        "\n"
        "Builds the configuration block (clock, master or slave mode, language,\n"
        "model) that 'send config' writes into the sign, and writes it to OUT\n"
        "instead. Settings come from Config.ini in DIR (default: the current folder).\n") +
        kConfigurationBlockOptionsHelp,
    RunConfigBlock,
});

}  // namespace

void LoadSettingsOfRoot(const Arguments& arguments, settings::Settings& configuration) {
  platform::RecordingMessages quiet;
  platform::ScopedMessages scoped(quiet);
  if (!configuration.Load("Config.ini", arguments.ValueOr("root", "."))) {
    throw std::runtime_error("cannot read " + configuration.FilePath().string() + ": it " +
                             configuration.LoadFailure());
  }
  // A load that succeeds but recorded a message still fails; the first recorded text becomes the
  // error.
  for (const auto& text : quiet.Texts()) throw std::runtime_error("Config.ini: " + text);
}

// The keys the block's language and model come from, unless options give
// them; a block built without them would carry 0xFF for either.
void RequireChoiceKeys(const Arguments& arguments, const settings::Settings& configuration) {
  std::vector<std::string> missing;
  const std::pair<const char*, const char*> choices[] = {{"language", "IdiomForDisplaySelected"},
                                                         {"model", "ModelForDisplaySelected"}};
  for (const auto& [option, key] : choices) {
    // For each choice, either the option or the key is enough. Missing keys are gathered so that
    // one error names all of them, joined with "and".
    if (!arguments.Has(option) && !configuration.Has(key)) missing.push_back(key);
  }
  if (missing.empty()) return;
  std::string keys = missing[0];
  for (size_t i = 1; i < missing.size(); ++i) keys += " and " + missing[i];
  throw std::runtime_error(configuration.FilePath().string() + " lacks " + keys +
                           "; add them, or choose with --language and --model");
}

devicelink::ConfigurationBlockFields ConfigurationFieldsFromArguments(
    const Arguments& arguments, const settings::Settings& configuration) {
  RequireChoiceKeys(arguments, configuration);
  // The current time is read once here and seeds the date and time that --date and --time may then
  // replace.
  auto fields = devicelink::FieldsFromSettings(configuration, std::time(nullptr));
  if (const auto date = arguments.Value("date")) {
    if (!devicelink::SetDateFromText(fields, *date)) {
      throw UsageError("--date must be a real date written YYYY-MM-DD, not '" + *date + "'");
    }
  }
  if (const auto time = arguments.Value("time")) {
    if (!devicelink::SetTimeFromText(fields, *time)) {
      throw UsageError("--time must be a time of day as HH:MM:SS");
    }
  }
  // Overwrites whatever FieldsFromSettings put in slave: the flag alone decides, and master is the
  // result without it.
  fields.slave = arguments.Has("slave");
  // The position taken from the settings serves as the default when no option is given.
  fields.languagePosition = ListPosition(arguments, "language", configuration, "IdiomForDisplay",
                                         fields.languagePosition);
  fields.modelPosition =
      ListPosition(arguments, "model", configuration, "ModelForDisplay", fields.modelPosition);
  return fields;
}

}  // namespace cli
