#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "image/image_entry.h"
#include "image/image_linker.h"
#include "platform/messages.h"
#include "platform/text_codec.h"
#include "settings/language_tables.h"
#include "settings/settings.h"
#include "settings/text_file.h"

namespace {

constexpr char kHelp[] =
    "usage: quorel-cli link --kind dialog|sequence|panel|calendar NAME -o OUT\n"
    "                       [--root DIR] [--date YYYY-MM-DD]\n"
    "\n"
    "Links the stored item NAME (file name with extension, in the kind's folder\n"
    "below DIR, default the current folder) into the device image the sign plays,\n"
    "writes it to OUT and prints its entry table as JSON: the image size and, per\n"
    "entry, the offset of its dialogs, start and end (two-digit year, month, day,\n"
    "hour, minute; 255 is open), flags (bit 7 night, bits 0-6 Monday to Sunday)\n"
    "and name. Every message the linker shows is printed on standard error.\n"
    "Idioma.def and Config.ini are read from DIR when present. --date sets the\n"
    "date of linking (default: today). An image that does not fit the sign is\n"
    "refused: nothing is written and the exit status is 1.";

using devicelink::ImageLinker;
using LinkOperation = size_t (*)(ImageLinker&, const std::string&, std::span<uint8_t>);

const std::map<std::string, LinkOperation>& Operations() {
  static const std::map<std::string, LinkOperation> operations = {
      {"dialog", [](ImageLinker& l, const std::string& n,
                    std::span<uint8_t> b) { return l.LinkDialog(n, b, true); }},
      {"sequence", [](ImageLinker& l, const std::string& n,
                      std::span<uint8_t> b) { return l.LinkSequence(n, b); }},
      {"panel", [](ImageLinker& l, const std::string& n,
                   std::span<uint8_t> b) { return l.LinkPanel(n, b); }},
      {"calendar", [](ImageLinker& l, const std::string& n,
                      std::span<uint8_t> b) { return l.LinkCalendar(n, b); }},
  };
  return operations;
}

devicelink::LinkDate ParseDate(const std::string& text) {
  const auto part = [&](size_t at, size_t length, long low, long high) {
    return cli::ParseInteger(text.substr(at, length), low, high, "--date " + text);
  };
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    throw cli::UsageError("--date must be YYYY-MM-DD, not '" + text + "'");
  }
  const devicelink::LinkDate date{static_cast<int>(part(0, 4, 1900, 9999)),
                                  static_cast<unsigned>(part(5, 2, 1, 12)),
                                  static_cast<unsigned>(part(8, 2, 1, 31))};
  const std::chrono::year_month_day calendarDate{
      std::chrono::year{date.year}, std::chrono::month{date.month}, std::chrono::day{date.day}};
  if (!calendarDate.ok()) throw cli::UsageError("--date " + text + " is not a date");
  return date;
}

// The windows' language: Idioma.def in the language Config.ini chooses.
void LoadLanguage(const std::filesystem::path& root) {
  if (!std::filesystem::exists(root / "Idioma.def")) return;
  settings::TheLanguage().Load((root / "Idioma.def").string());
  if (std::filesystem::exists(root / "Config.ini")) {
    settings::Settings configuration("Config.ini", root);
    settings::TheLanguage().SetLanguage(configuration.GetInt("Idiom"));
  }
}

void PrintMessages(const platform::RecordingMessages& messages) {
  for (const std::string& text : messages.Texts()) {
    std::fprintf(stderr, "%s\n", platform::Cp1252ToUtf8(text).c_str());
  }
}

nlohmann::json TableJson(std::span<const uint8_t> image) {
  nlohmann::json entries = nlohmann::json::array();
  const auto fields = [](const std::array<uint8_t, 5>& f) {
    return nlohmann::json{
        {"year", f[0]}, {"month", f[1]}, {"day", f[2]}, {"hour", f[3]}, {"minute", f[4]}};
  };
  for (const auto& entry : devicelink::ReadImageTable(image)) {
    entries.push_back({{"offset", entry.offset},
                       {"start", fields(entry.start)},
                       {"end", fields(entry.end)},
                       {"flags", entry.flags},
                       {"name", platform::Cp1252ToUtf8(entry.name)}});
  }
  return {{"size", image.size()}, {"entries", entries}};
}

int RunLink(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, {"kind", "output", "root", "date"});
  const std::string name = platform::Utf8ToCp1252(arguments.Words(1, "one NAME")[0]);
  const auto operation = Operations().find(arguments.ValueOr("kind", ""));
  if (operation == Operations().end()) {
    throw cli::UsageError("--kind must be dialog, sequence, panel or calendar");
  }
  const auto output = arguments.Value("output");
  if (!output) throw cli::UsageError("-o OUT is needed");
  const std::filesystem::path root = arguments.ValueOr("root", ".");
  const auto date = arguments.Value("date");
  const devicelink::LinkDate fixedDate = date ? ParseDate(*date) : devicelink::LinkDate{};

  platform::RecordingMessages messages;
  platform::ScopedMessages scoped(messages);
  LoadLanguage(root);
  ImageLinker linker(date ? devicelink::DateSource([fixedDate] { return fixedDate; })
                          : devicelink::DateSource(devicelink::LocalToday));
  linker.SetRootFolder(root);
  std::vector<uint8_t> area(ImageLinker::kDataAreaSize);
  const size_t size = operation->second(linker, name, area);
  PrintMessages(messages);
  if (size == 0) throw std::runtime_error("the device image was refused; nothing was written");

  const std::span<const uint8_t> image(area.data(), size);
  if (!settings::WriteFileAtomically(*output, std::string(image.begin(), image.end()))) {
    throw std::runtime_error("cannot write " + *output);
  }
  std::printf("%s\n", TableJson(image).dump(2).c_str());
  return 0;
}

const cli::CommandRegistration registration({"link", "link a stored item into a device image",
                                             kHelp, RunLink});

}  // namespace
