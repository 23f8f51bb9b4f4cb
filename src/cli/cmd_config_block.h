#pragma once

#include "cli/arguments.h"
#include "image/config_block.h"
#include "settings/settings.h"

namespace cli {

// Options shared by the commands that build the sign's configuration block.
inline constexpr const char* kConfigurationBlockOptionsHelp =
    "  --date YYYY-MM-DD  the sign's date (default: today; DD/MM/YYYY is taken too)\n"
    "  --time HH:MM:SS    the sign's time (default: now)\n"
    "  --slave            slave mode (default: master)\n"
    "  --language N       Nth entry of the IdiomForDisplay list (default:\n"
    "                     IdiomForDisplaySelected)\n"
    "  --model N          Nth entry of the ModelForDisplay list (default:\n"
    "                     ModelForDisplaySelected)\n";

// The block's fields from the settings and the current clock, changed by
// --date, --time, --slave, --language and --model; throws UsageError for a
// bad value.
devicelink::ConfigurationBlockFields ConfigurationFieldsFromArguments(
    const Arguments& arguments, const settings::Settings& configuration);

// Reads "Config.ini" of the --root folder (default: the current folder),
// with its messages turned into an exception.
void LoadSettingsOfRoot(const Arguments& arguments, settings::Settings& configuration);

}  // namespace cli
