/*
 * Implements the "link" command. It first turns the NAME argument into a content format, a lookup
 * name and a root folder. It then runs the ImageLinker operation for that kind into a fixed-size
 * data area and writes the used prefix of that area to OUT. Messages shown while linking are
 * recorded through a scoped RecordingMessages, converted from Windows-1252 to UTF-8 and echoed on
 * standard error. A zero size always fails, and any message fails unless --allow-missing is given;
 * nothing is written until both checks pass. The entry table printed afterwards is read back from
 * the written bytes through ReadImageTable.
 */
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/content_root.h"
#include "cli/image_json.h"
#include "cli/output_files.h"
#include "content/content_formats.h"
#include "image/image_entry.h"
#include "image/image_linker.h"
#include "platform/messages.h"
#include "platform/text_codec.h"
#include "settings/text_file.h"

namespace {

constexpr char kHelp[] =
    "usage: quorel-cli link [--kind dialog|sequence|panel|calendar] NAME -o OUT\n"
    "                       [--root DIR] [--date YYYY-MM-DD] [--language N]\n"
    "                       [--allow-missing]\n"
    "\n"
    "Links the stored item NAME into the device image the sign plays, writes it to\n"
    "OUT (folders above it are created) and prints its entry table as JSON: the\n"
    "image size and, per entry, the offset of its dialogs, start and end (two-digit\n"
    "year, month, day, hour, minute; 255 is open), flags (bit 7 night, bits 0-6\n"
    "Monday to Sunday, also as \"weekdays\" and \"night\") and name.\n"
    "NAME is a file name with extension in the kind's folder below DIR (default\n"
    "the current folder), or the path of a file inside such a folder (without\n"
    "--root, DIR is the folder above it). --kind defaults to the kind of NAME's\n"
    "extension (.dlg, .squ, .pnl, .cld).\n"
    "Every message the linker shows is printed on standard error, in the language\n"
    "of DIR/Config.ini (or N) from DIR/Idioma.def, else in English. An item that\n"
    "names a dialog, sequence or panel that is missing (or any other message of\n"
    "the linker) fails with status 1 and writes nothing; --allow-missing writes\n"
    "the image with what could be linked. --date sets the date of linking\n"
    "(default: today). An image that does not fit the sign is refused: nothing is\n"
    "written and the exit status is 1.";

using devicelink::ImageLinker;
using LinkOperation = size_t (*)(ImageLinker&, const std::string&, std::span<uint8_t>);

// Each captureless lambda converts to a LinkOperation pointer. The map is built once, on the first
// call. Dialogs are linked with true as LinkDialog's third argument, while 'play' passes false.
// at() throws std::out_of_range for a kind that is not in the map.
LinkOperation OperationOf(content::ContentKind kind) {
  static const std::map<content::ContentKind, LinkOperation> operations = {
      {content::ContentKind::Dialog, [](ImageLinker& l, const std::string& n,
                                        std::span<uint8_t> b) { return l.LinkDialog(n, b, true); }},
      {content::ContentKind::Sequence, [](ImageLinker& l, const std::string& n,
                                          std::span<uint8_t> b) { return l.LinkSequence(n, b); }},
      {content::ContentKind::Panel, [](ImageLinker& l, const std::string& n,
                                       std::span<uint8_t> b) { return l.LinkPanel(n, b); }},
      {content::ContentKind::Calendar, [](ImageLinker& l, const std::string& n,
                                          std::span<uint8_t> b) { return l.LinkCalendar(n, b); }},
  };
  return operations.at(kind);
}

// What to link: the kind, the name as the linker looks it up, and the root.
struct Target {
  // Points at a format returned by FormatNamed or FormatOfFile and does not own it.
  const content::ContentFormat* format = nullptr;
  // Stays UTF-8 here; it is converted to Windows-1252 only when it is handed to the linker.
  std::string name;  // UTF-8
  std::filesystem::path root;
};

// --kind takes precedence over NAME's extension. An unknown --kind value, or a NAME without a
// known extension when --kind is absent, is a UsageError.
const content::ContentFormat& FormatFor(const cli::Arguments& arguments,
                                        const std::filesystem::path& name) {
  if (const auto kind = arguments.Value("kind")) {
    const content::ContentFormat* named = content::FormatNamed(*kind);
    if (named == nullptr)
      throw cli::UsageError("--kind must be dialog, sequence, panel or calendar");
    return *named;
  }
  const content::ContentFormat* byExtension = content::FormatOfFile(name);
  if (byExtension == nullptr) {
    throw cli::UsageError("NAME '" + name.string() +
                          "' ends in none of .dlg, .squ, .pnl, .cld; give --kind");
  }
  return *byExtension;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // weakly_canonical resolves the existing part of each path and normalises the rest, so "a/F" and
  // "a/./F/" compare equal. Any error is swallowed rather than reported.
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

// A bare name stays as it is; a path must lie in the kind's folder (of
// --root when given), and gives the root when --root is not given.
Target TargetOf(const cli::Arguments& arguments, const std::string& word) {
  // Example, for a kind whose folder is F and no --root: "F/intro.dlg" gives the name "intro.dlg"
  // and the root "."; "x/F/intro.dlg" gives the root "x"; "x/G/intro.dlg" is refused.
  const std::filesystem::path given = word;
  Target target;
  target.format = &FormatFor(arguments, given);
  // A bare name links from --root, or from the current folder when --root is absent.
  target.root = arguments.ValueOr("root", ".");
  target.name = word;
  // A bare name has no parent path, so it skips the folder check entirely.
  if (!given.has_parent_path()) return target;

  const auto root = arguments.Value("root");
  std::filesystem::path file = given;
  std::error_code error;
  // With --root, a relative path that does not exist as given is taken as relative to the root. A
  // path that exists from the current folder is kept as it is.
  if (root && given.is_relative() && !std::filesystem::exists(given, error)) file = *root / given;
  const std::filesystem::path folder = file.parent_path();
  // With --root, the folder must resolve to root/F. Without --root, expected is the folder itself,
  // so only the folder's own name has to be F.
  const std::filesystem::path expected =
      root ? std::filesystem::path(*root) / target.format->folder : folder;
  if (folder.filename() != target.format->folder || !SameFolder(folder, expected)) {
    throw cli::UsageError(
        "'" + word + "' lies outside " +
        (root ? expected.string() : std::string("a folder ") + target.format->folder) + "; a " +
        target.format->name + " is linked from its folder " + target.format->folder +
        " below the root");
  }
  target.name = file.filename().string();
  // The parent is empty for a path such as "F/intro.dlg", and "." stands in for it as the root.
  if (!root) target.root = folder.parent_path().empty() ? "." : folder.parent_path();
  return target;
}

std::vector<std::string> Utf8Messages(const platform::RecordingMessages& messages) {
  std::vector<std::string> texts;
  // Each recorded text is converted from Windows-1252 to UTF-8 for printing.
  for (const std::string& text : messages.Texts()) texts.push_back(platform::Cp1252ToUtf8(text));
  return texts;
}

nlohmann::json TableJson(std::span<const uint8_t> image) {
  nlohmann::json entries = nlohmann::json::array();
  // The table is parsed from the linked bytes, so the JSON shows what the written file holds.
  for (const auto& entry : devicelink::ReadImageTable(image)) {
    entries.push_back(cli::ImageEntryJson(entry));
  }
  return {{"size", image.size()}, {"entries", entries}};
}

int RunLink(const std::vector<std::string>& args) {
  // The first list names the options that take values; allow-missing is a flag without one.
  const cli::Arguments arguments(args, {"kind", "output", "root", "date", "language"},
                                 {"allow-missing"});
  const Target target = TargetOf(arguments, arguments.Words(1, "one NAME")[0]);
  const auto output = arguments.Value("output");
  if (!output) throw cli::UsageError("-o OUT is needed");
  const auto date = arguments.Value("date");
  std::optional<devicelink::LinkDate> fixedDate;
  if (date) {
    // The date is parsed before anything is loaded or linked, so a malformed --date fails first.
    const cli::IsoDate iso = cli::IsoDateOption(*date, "--date");
    fixedDate = devicelink::LinkDate{iso.year, iso.month, iso.day};
  }

  platform::RecordingMessages messages;
  // From here until RunLink returns, every message shown goes into messages rather than being
  // displayed.
  platform::ScopedMessages scoped(messages);
  cli::LoadContentRootAt(target.root, arguments);
  messages.Clear();  // the settings files' own notes are not the linker's
  // A --date becomes a DateSource that returns that date on each call, captured by value;
  // otherwise the linker uses LocalToday.
  ImageLinker linker(fixedDate ? devicelink::DateSource([d = *fixedDate] { return d; })
                               : devicelink::DateSource(devicelink::LocalToday));
  linker.SetRootFolder(target.root);
  // The linker fills a prefix of this buffer and returns its length; 0 means the image was
  // refused.
  std::vector<uint8_t> area(ImageLinker::kDataAreaSize);
  const size_t size =
      OperationOf(target.format->kind)(linker, platform::Utf8ToCp1252(target.name), area);
  const std::vector<std::string> shown = Utf8Messages(messages);
  // The messages are printed before either failure check, so the reasons are shown even when the
  // command fails.
  for (const std::string& text : shown) std::fprintf(stderr, "%s\n", text.c_str());
  // The refusal is checked first, so it fails even with --allow-missing.
  if (size == 0) throw std::runtime_error("the device image was refused; nothing was written");
  // Only the first message is quoted in the error; all of them were already printed above.
  if (!shown.empty() && !arguments.Has("allow-missing")) {
    throw std::runtime_error("the " + std::string(target.format->name) + " " + target.name +
                             " could not be linked whole (" + shown.front() +
                             "); nothing was written (--allow-missing writes what was linked)");
  }

  // The view covers only bytes 0 to size - 1; the rest of the area is neither written nor printed.
  const std::span<const uint8_t> image(area.data(), size);
  cli::CreateFoldersFor(*output);
  if (!settings::WriteFileAtomically(*output, std::string(image.begin(), image.end()))) {
    throw std::runtime_error("cannot write " + *output);
  }
  // The table is printed only after the file has been written.
  std::printf("%s\n", TableJson(image).dump(2).c_str());
  return 0;
}

const cli::CommandRegistration registration({"link", "link a stored item into a device image",
                                             kHelp, RunLink});

}  // namespace
