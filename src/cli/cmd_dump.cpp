#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/content_root.h"
#include "content/calendar_dates.h"
#include "content/calendar_file.h"
#include "content/content_kind.h"
#include "content/dialog_file.h"
#include "content/item_store.h"
#include "content/panel_file.h"
#include "content/sequence_file.h"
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
    "  dialog    {\"items\": [{\"kind\", \"effectIndex\", \"font\", \"code\", \"time\", "
    "\"text\"}]}\n"
    "  sequence  {\"names\": [...]}\n"
    "  panel     {\"entries\": [{\"name\", \"start\", \"finish\", \"slot\"}], \"bands\": [six "
    "widths\n"
    "            after reading, in units of 3 minutes]}\n"
    "  calendar  {\"entries\": [{\"name\", \"startDay\", \"endDay\", \"mode\"}]}\n"
    "each with \"messages\": the texts the reader showed, in order. Texts are UTF-8.\n"
    "Variables in dialog texts show under their names in the language N (default:\n"
    "Idiom of DIR/Config.ini), from DIR/Idioma.def (DIR: default the current folder).";

std::string Utf8(const std::string& text) {
  return platform::Cp1252ToUtf8(text);
}

json DialogJson(const std::filesystem::path& file) {
  content::ItemStore store;
  const auto rows =
      content::LoadDialogFile(file, store, content::TextVariables::FromCurrentLanguage());
  json items = json::array();
  for (const size_t row : rows) {
    const auto& item = store.At(row);
    items.push_back({{"kind", item.kind},
                     {"effectIndex", item.effectIndex},
                     {"font", item.font},
                     {"code", Utf8(item.code)},
                     {"time", Utf8(item.time)},
                     {"text", Utf8(item.text)}});
  }
  return {{"items", items}};
}

json SequenceJson(const std::filesystem::path& file) {
  json names = json::array();
  for (const auto& name : content::LoadSequenceFile(file)) names.push_back(Utf8(name));
  return {{"names", names}};
}

json PanelJson(const std::filesystem::path& file) {
  content::PanelBands bands;
  json entries = json::array();
  for (const auto& entry : content::LoadPanelFile(file, bands)) {
    entries.push_back({{"name", Utf8(entry.name)},
                       {"start", entry.start},
                       {"finish", entry.finish},
                       {"slot", entry.slot}});
  }
  return {{"entries", entries}, {"bands", bands.Widths()}};
}

json CalendarJson(const std::filesystem::path& file) {
  json entries = json::array();
  for (const auto& entry : content::LoadCalendarFile(file)) {
    entries.push_back({{"name", Utf8(entry.name)},
                       {"startDay", content::DayNumberOf(entry.record.startDate)},
                       {"endDay", content::DayNumberOf(entry.record.endDate)},
                       {"mode", entry.record.mode}});
  }
  return {{"entries", entries}};
}

json ContentJson(content::ContentKind kind, const std::filesystem::path& file) {
  switch (kind) {
    case content::ContentKind::Dialog:
      return DialogJson(file);
    case content::ContentKind::Sequence:
      return SequenceJson(file);
    case content::ContentKind::Panel:
      return PanelJson(file);
    case content::ContentKind::Calendar:
      return CalendarJson(file);
  }
  return json::object();
}

int RunDump(const std::vector<std::string>& args) {
  const cli::Arguments arguments(args, cli::kContentRootOptions);
  const std::filesystem::path file = arguments.Words(1, "one FILE")[0];
  const auto kind = content::ContentKindOf(file);
  if (!kind) throw cli::UsageError("FILE must end in .dlg, .squ, .pnl or .cld");
  if (!std::filesystem::is_regular_file(file)) {
    throw std::runtime_error("cannot read " + file.string());
  }
  cli::LoadContentRoot(arguments);

  platform::RecordingMessages shown;
  json result;
  {
    platform::ScopedMessages scoped(shown);
    result = ContentJson(*kind, file);
  }
  json messages = json::array();
  for (const auto& text : shown.Texts()) messages.push_back(Utf8(text));
  result["messages"] = messages;
  std::printf("%s\n", result.dump(2).c_str());
  return 0;
}

const cli::CommandRegistration registration({"dump", "print a content file as JSON", kHelp,
                                             RunDump});

}  // namespace
