#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/calendar_file.h"
#include "content/content_kind.h"
#include "content/dialog_item.h"
#include "content/panel_bands.h"
#include "content/panel_file.h"
#include "content/text_variables.h"

namespace content {

// What one content file holds, read whole and ready to be written again.
struct DialogDocument {
  std::vector<DialogItem> items;  // in list order
};
struct SequenceDocument {
  std::vector<std::string> names;
};
struct PanelDocument {
  std::vector<PanelFileEntry> entries;
  PanelBands bands;  // after reading: the layout the entries' hours give
};
struct CalendarDocument {
  std::vector<CalendarEntry> entries;
};

// One alternative per kind, in the order of ContentKind.
using ContentDocument =
    std::variant<DialogDocument, SequenceDocument, PanelDocument, CalendarDocument>;

// One row per content format. Readers show their faults through
// platform::CurrentMessages() and keep what they read before a fault;
// writers answer false (writing nothing) when the document cannot be
// written. Dialog texts name their variables in `variables`.
struct ContentFormat {
  ContentKind kind;
  const char* name;       // "dialog", "sequence", "panel", "calendar"
  const char* extension;  // ".dlg", ...
  const char* folder;     // "Dialogs", ...
  // The JSON object quorel-cli dump prints and make reads for this format.
  const char* jsonForm;
  ContentDocument (*empty)();
  ContentDocument (*read)(const std::filesystem::path& file, const TextVariables& variables);
  bool (*write)(const std::filesystem::path& file, const ContentDocument& document,
                const TextVariables& variables);
};

extern const std::array<ContentFormat, kContentKinds.size()> kContentFormats;

const ContentFormat& FormatOf(ContentKind kind);
// The format of a file by its extension (any letter case); nullptr for none.
const ContentFormat* FormatOfFile(const std::filesystem::path& file);
// The format called `name` ("dialog" ...); nullptr for none.
const ContentFormat* FormatNamed(std::string_view name);

}  // namespace content
