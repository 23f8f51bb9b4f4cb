// quorel-cli variables: the display names of the live fields of a text.

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/content_root.h"
#include "content/hex_digits.h"
#include "content/text_variables.h"
#include "platform/text_codec.h"

namespace {

using nlohmann::json;

constexpr char kHelp[] =
    "usage: quorel-cli variables [--root DIR] [--language N]\n"
    "\n"
    "Prints the names by which a dialog text holds the live temperature, time and\n"
    "date fields, in the language N (default: Idiom of DIR/Config.ini) of\n"
    "DIR/Idioma.def (DIR: default the current folder), as the text window offers\n"
    "them and 'quorel-cli make' reads them:\n"
    "  {\"temperature\": [{\"code\", \"key\", \"name\"}], \"timeAndDate\": [...]}\n"
    "code is the variable's code in the dialog file (two hexadecimal digits).";

// Key i pairs with code firstCode + i. For example, if firstCode were 0x20, key 3 would pair with
// code 0x23, written "23". Skipped codes make the list shorter than N.
template <size_t N>
json List(uint8_t firstCode, const std::array<const char*, N>& keys,
          const content::TextVariables& variables) {
  json list = json::array();
  for (size_t i = 0; i < N; ++i) {
    const auto code = static_cast<uint8_t>(firstCode + i);
    const auto name = variables.NameOf(code);
    if (!name) continue;  // a position that holds no variable
    list.push_back({{"code", content::HexByteText(code)},
                    {"key", keys[i]},
                    {"name", platform::Cp1252ToUtf8(*name)}});
  }
  return list;
}

int RunVariables(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, cli::kContentRootOptions);
  arguments.Words(0, "no words besides the options");
  // LoadContentRoot must come first, because FromCurrentLanguage reads the process-wide language
  // it sets.
  cli::LoadContentRoot(arguments);
  const auto variables = content::TextVariables::FromCurrentLanguage();
  const json result = {
      {"temperature", List(content::kFirstTemperatureCode, content::kTemperatureKeys, variables)},
      {"timeAndDate", List(content::kFirstTimeDateCode, content::kTimeDateKeys, variables)}};
  // dump(2) prints the object indented by two spaces per level.
  std::printf("%s\n", result.dump(2).c_str());
  return 0;
}

const cli::CommandRegistration registration(
    {"variables", "list the names of the temperature, time and date fields of texts", kHelp,
     RunVariables});

}  // namespace
