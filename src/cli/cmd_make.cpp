/*
 * Implements the "make" command. It picks a content format from OUT's extension, reads the JSON
 * file with a size cap, converts the JSON into a ContentDocument of that kind, and has the
 * format's writer write OUT. The content root is loaded after the JSON is read but before the
 * document is built and written, so both the conversion and the writer run with the root's
 * settings loaded. Messages shown only during the write are recorded. When the write fails, the
 * first recorded message, converted to UTF-8, becomes the error.
 */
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
#include "cli/json_input.h"
#include "cli/output_files.h"
#include "content/content_formats.h"
#include "content/text_variables.h"
#include "platform/messages.h"
#include "platform/text_codec.h"

namespace {

// The description of the largest content file is a few hundred KiB; a far
// larger file is refused rather than read whole.
constexpr std::uintmax_t kLargestJsonBytes = 4 * 1024 * 1024;

constexpr char kHelp[] =
    "usage: quorel-cli make JSON OUT [--root DIR] [--language N]\n"
    "\n"
    "Writes the content file OUT (.dlg, .squ, .pnl or .cld, by its extension) that\n"
    "the JSON file describes, in the form 'quorel-cli dump' prints, through the\n"
    "writers the editor uses (folders above OUT are created):\n"
    "  dialog    {\"items\": [{\"kind\", \"time\", \"font\", \"code\" or \"effect\" or\n"
    "            \"effectIndex\", \"text\"}]}: kind 0-3 or pause, text, animation,\n"
    "            random; effect the name 'dump' shows (e.g. ScrollText, Rain2);\n"
    "            a text shows variables by their names in language N (see\n"
    "            'quorel-cli variables')\n"
    "  sequence  {\"names\": [...]}\n"
    "  panel     {\"entries\": [{\"name\", \"slot\"}], \"bands\": [six widths]}; start and\n"
    "            finish come from the bands (default 140 40 90 70 70 70)\n"
    "  calendar  {\"entries\": [{\"name\", \"startDate\" or \"startDay\", \"endDate\" or\n"
    "            \"endDay\", \"mode\"}]}: dates YYYY-MM-DD, days since 30 December 1899\n"
    "A key that is not part of the form, a text character that Windows-1252\n"
    "cannot hold and a JSON syntax error are refused, naming where. Texts are\n"
    "UTF-8. --root DIR and --language N as for 'quorel-cli dump'.";

int RunMake(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, cli::kContentRootOptions);
  // Exactly two words are expected: the JSON path first and OUT second.
  const auto& words = arguments.Words(2, "JSON and OUT");
  const std::filesystem::path out = words[1];
  const content::ContentFormat* format = content::FormatOfFile(out);
  // OUT is checked before the JSON is read, so a bad extension fails without touching the input.
  if (format == nullptr) throw cli::UsageError("OUT must end in .dlg, .squ, .pnl or .cld");
  // The cap is 4 * 1024 * 1024 = 4194304 bytes.
  const nlohmann::json json = cli::ReadJsonFile(words[0], kLargestJsonBytes);
  cli::LoadContentRoot(arguments);
  const content::ContentDocument document = cli::DocumentFromJson(json, format->kind);
  // The folders are created before the writer runs, and they stay in place if the write then
  // fails.
  cli::CreateFoldersFor(out);

  // A writer's refusal becomes this command's error line.
  platform::RecordingMessages shown;
  // The recording starts only here, so messages from loading the root are not taken as the
  // writer's.
  platform::ScopedMessages scoped(shown);
  if (!format->write(out, document, content::TextVariables::FromCurrentLanguage())) {
    // When the writer failed without showing a message, the command falls back to a plain "cannot
    // write" error.
    if (!shown.Texts().empty()) {
      throw std::runtime_error(platform::Cp1252ToUtf8(shown.Texts().front()));
    }
    throw std::runtime_error("cannot write " + out.string());
  }
  return 0;
}

const cli::CommandRegistration registration({"make", "write a content file from JSON", kHelp,
                                             RunMake});

}  // namespace
