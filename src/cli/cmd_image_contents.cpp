// quorel-cli inspect: what a device image holds, as the sign reads it.

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/content_json.h"
#include "cli/content_root.h"
#include "cli/image_file.h"
#include "cli/image_json.h"
#include "content/text_variables.h"

namespace {

using nlohmann::json;

constexpr char kHelp[] =
    "usage: quorel-cli inspect IMAGE [--root DIR] [--language N]\n"
    "\n"
    "Reads the device image IMAGE (as 'link' writes it, or a sector as the sign\n"
    "holds it: zero bytes after the last entry are the data area's fill) and\n"
    "prints what the sign would play, as JSON: {\"size\", \"entries\": [{\"offset\",\n"
    "\"start\", \"end\", \"flags\", \"weekdays\", \"night\", \"name\", \"items\": [the\n"
    "dialog items of the entry as 'dump' shows them]}]}. An image that cannot be\n"
    "read (an empty file, a broken entry table, an entry whose offset lies\n"
    "elsewhere, dialogs not closed by 0xFF or that do not parse) is refused with\n"
    "the reason and exit status 1. Variables in texts show under their names in\n"
    "language N of DIR/Idioma.def, as for 'dump'.";

// The content root is loaded before the text variables are taken, so variables show under the
// names of the language that loading selects. Only after that is the image read.
int RunInspect(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, cli::kContentRootOptions);
  const std::filesystem::path file = arguments.Words(1, "one IMAGE")[0];
  cli::LoadContentRoot(arguments);
  const auto variables = content::TextVariables::FromCurrentLanguage();
  // The bytes are read before any parsing. Refusals come from ReadImage, not from this read.
  const auto bytes = cli::ReadImageFile(file);
  const devicelink::ImageReading reading = cli::ReadImage(bytes, variables);
  // An empty reading.image means ReadImage refused the bytes, and reading.error holds the reason.
  // The thrown text puts the file path before that reason.
  if (!reading.image) throw std::runtime_error(file.string() + ": " + reading.error);

  json entries = json::array();
  // Each entry's JSON holds its table fields from ImageEntryJson, plus an "items" array with one
  // DialogItemJson object per parsed dialog item, in stored order.
  for (const auto& entry : reading.image->entries) {
    json object = cli::ImageEntryJson(entry.entry);
    json items = json::array();
    for (const auto& item : entry.items) items.push_back(cli::DialogItemJson(item));
    object["items"] = items;
    entries.push_back(object);
  }
  const json result = {{"size", reading.image->size}, {"entries", entries}};
  // dump(2) prints the JSON indented by two spaces, unlike the single-line output of 'hex'.
  std::printf("%s\n", result.dump(2).c_str());
  return 0;
}

const cli::CommandRegistration registration({"inspect", "print what a device image holds", kHelp,
                                             RunInspect});

}  // namespace
