/*
 * Implements the "hex" command. It loads an Intel HEX file through IntelHexReader, collects the
 * numbers of the blocks the reader reports as holding data, and prints the reader's status and
 * error fields as one line of JSON. The JSON line is printed before the result of Load is checked,
 * so a refused file still reports its error fields on standard output before the command throws.
 * Only a file that loaded makes --bin write the reader's image, and that write is atomic.
 */
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/output_files.h"
#include "image/intel_hex_reader.h"
#include "settings/text_file.h"

namespace {

constexpr char kHelp[] =
    "usage: quorel-cli hex FILE [--bin OUT]\n"
    "\n"
    "Reads the Intel HEX firmware file FILE as the firmware transfer does and\n"
    "prints {\"ok\": true|false, \"error\": the reader's text, \"line\": the line at\n"
    "fault (0 when the file cannot be read), \"message\": what is wrong, \"blocks\":\n"
    "[numbers of the 4096-byte blocks that hold data]}. An empty file, one without\n"
    "a data record or without its end-of-file record, and one whose text goes on\n"
    "after a zero byte are refused. With --bin, writes the 512 KiB flash image\n"
    "(0xFF where no record wrote) to OUT. A refused file exits with status 1 and\n"
    "writes nothing.";

int RunHex(const std::vector<std::string>& args) {
  // "bin" is the only option that takes a value; Words(1, ...) accepts exactly one positional
  // word, the FILE.
  const cli::Arguments arguments(args, {"bin"});
  const std::string file = arguments.Words(1, "one FILE")[0];
  devicelink::IntelHexReader hex;
  const bool ok = hex.Load(file);
  // The block list is built whatever Load returned, by asking the reader about each index from 0
  // to BlockCount() - 1 in turn.
  nlohmann::json blocks = nlohmann::json::array();
  for (int block = 0; block < devicelink::IntelHexReader::BlockCount(); ++block) {
    if (hex.BlockHasData(block)) blocks.push_back(block);
  }
  // The reader's texts are plain ASCII.
  const nlohmann::json result = {{"ok", ok},
                                 {"error", hex.ErrorText()},
                                 {"line", hex.ErrorLine()},
                                 {"message", hex.ErrorMessage()},
                                 {"blocks", blocks}};
  // This runs before the ok check, so a refused file also gets its JSON line.
  std::printf("%s\n", result.dump().c_str());
  // Throwing here skips the --bin write, so a refused file writes nothing.
  if (!ok) throw std::runtime_error(file + ": " + hex.ErrorMessage());
  if (const auto out = arguments.Value("bin")) {
    cli::CreateFoldersFor(*out);
    const auto image = hex.Image();
    // The image bytes are copied into a std::string for WriteFileAtomically; a false return
    // becomes the command's error.
    if (!settings::WriteFileAtomically(*out, std::string(image.begin(), image.end()))) {
      throw std::runtime_error("cannot write " + *out);
    }
  }
  return 0;
}

// This object is at namespace scope, so its constructor runs during static initialisation and
// receives the name, summary, help and handler.
const cli::CommandRegistration registration({"hex", "read an Intel HEX firmware file", kHelp,
                                             RunHex});

}  // namespace
