/*
 * Implements "dump", which reads one content file as the editor does and prints it as indented
 * JSON. The file's extension picks its format. The content root is loaded first, so that dialog
 * text variables show in the chosen language. The read runs with message boxes recorded, and the
 * recorded texts are appended as "messages", converted to UTF-8, in the order they were shown.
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
#include "content/content_formats.h"
#include "content/text_variables.h"
#include "platform/messages.h"
#include "platform/text_codec.h"

namespace {

using nlohmann::json;

constexpr char kHelp[] =
    "usage: quorel-cli dump FILE [--root DIR] [--language N]\n"
    "\n"
    "Reads a dialog (.dlg), sequence (.squ), panel (.pnl) or calendar (.cld) file\n"
    "as the editor does and prints what it holds as one JSON object:\n"
    "  dialog    {\"items\": [{\"kind\" (0 pause, 1 text, 2 animation, 3 random),\n"
    "            \"effect\" (the movement's or effect's name), \"effectIndex\", \"font\",\n"
    "            \"code\", \"time\", \"text\"}]}\n"
    "  sequence  {\"names\": [...]}\n"
    "  panel     {\"entries\": [{\"name\", \"start\", \"finish\", \"slot\"}], \"bands\": [six\n"
    "            widths after reading, in units of 3 minutes]}\n"
    "  calendar  {\"entries\": [{\"name\", \"startDay\", \"startDate\", \"endDay\", \"endDate\",\n"
    "            \"mode\"}]}: days since 30 December 1899 and the same as YYYY-MM-DD\n"
    "            (endDate null where endDay is 0)\n"
    "each with \"messages\": the texts the reader showed, in order. Texts are UTF-8.\n"
    "Variables in dialog texts show under their names in the language N (default:\n"
    "Idiom of DIR/Config.ini), from DIR/Idioma.def (DIR: default the current folder).";

int RunDump(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, cli::kContentRootOptions);
  // Words(1, ...) ensures exactly one word before [0] is taken.
  const std::filesystem::path file = arguments.Words(1, "one FILE")[0];
  const content::ContentFormat* format = content::FormatOfFile(file);
  // The extension is checked before existence, so a wrong suffix is a usage error even for a
  // missing file.
  if (format == nullptr) throw cli::UsageError("FILE must end in .dlg, .squ, .pnl or .cld");
  if (!std::filesystem::is_regular_file(file)) {
    throw std::runtime_error("cannot read " + file.string());
  }
  // This happens before the read, which takes its text variables from the current language.
  cli::LoadContentRoot(arguments);

  platform::RecordingMessages shown;
  json result;
  {
    platform::ScopedMessages scoped(shown);
    result = cli::DocumentJson(format->read(file, content::TextVariables::FromCurrentLanguage()));
  }
  json messages = json::array();
  // The reader's texts are CP1252, like the settings, so each one is converted for the UTF-8
  // output.
  for (const auto& text : shown.Texts()) messages.push_back(platform::Cp1252ToUtf8(text));
  result["messages"] = messages;
  // dump(2) indents the output by two spaces per level.
  std::printf("%s\n", result.dump(2).c_str());
  return 0;
}

const cli::CommandRegistration registration({"dump", "print a content file as JSON", kHelp,
                                             RunDump});

}  // namespace
