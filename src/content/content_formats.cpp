/*
 * Builds the one table that gives each content kind its name, extension, folder, JSON form and its
 * empty, read and write functions, and finds rows by kind, by file extension or by name. Each
 * reader calls its format's loader and wraps the result in the matching ContentDocument
 * alternative. Each writer takes that alternative back out and hands it to the format's saver.
 * FormatOf indexes the table by the kind's numeric value, so row i must describe kind i, and
 * variant alternative i must be the document of kind i.
 */
#include "content/content_formats.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "content/dialog_file.h"
#include "content/item_store.h"
#include "content/sequence_file.h"

namespace content {

namespace {

// The document of the row's own kind; the table pairs each reader and
// writer with the alternative of its kind.
template <class Document>
const Document& As(const ContentDocument& document) {
  // std::get throws std::bad_variant_access when the document holds another alternative, so a
  // writer must only be given a document of its own row's kind.
  return std::get<Document>(document);
}

// A value-initialised document; for a panel this means the default band widths.
template <class Document>
ContentDocument Empty() {
  return Document{};
}

// Items are loaded into a local ItemStore, so at most ItemStore::kCapacity (500) are read. Each
// record is then copied out by its returned index, in file order, before the store goes away with
// the function.
ContentDocument ReadDialog(const std::filesystem::path& file, const TextVariables& variables) {
  ItemStore store;
  DialogDocument document;
  for (const size_t row : LoadDialogFile(file, store, variables)) {
    document.items.push_back(store.At(row));
  }
  return document;
}

// The variables turn the display names in text items back into their stored form.
bool WriteDialog(const std::filesystem::path& file, const ContentDocument& document,
                 const TextVariables& variables) {
  return SaveDialogFile(file, As<DialogDocument>(document).items, variables);
}

// Sequence, panel and calendar files hold no variable texts, so they ignore `variables`.
ContentDocument ReadSequence(const std::filesystem::path& file, const TextVariables&) {
  return SequenceDocument{LoadSequenceFile(file)};
}

bool WriteSequence(const std::filesystem::path& file, const ContentDocument& document,
                   const TextVariables&) {
  return SaveSequenceFile(file, As<SequenceDocument>(document).names);
}

// The document's bands start at the default widths, and LoadPanelFile changes them entry by entry
// as it reads.
ContentDocument ReadPanel(const std::filesystem::path& file, const TextVariables&) {
  PanelDocument document;
  document.entries = LoadPanelFile(file, document.bands);
  return document;
}

// The rows get their hours from `bands`, not from the entries' own start and finish.
bool WritePanel(const std::filesystem::path& file, const ContentDocument& document,
                const TextVariables&) {
  const auto& panel = As<PanelDocument>(document);
  return SavePanelFile(file, panel.entries, panel.bands);
}

ContentDocument ReadCalendar(const std::filesystem::path& file, const TextVariables&) {
  return CalendarDocument{LoadCalendarFile(file)};
}

bool WriteCalendar(const std::filesystem::path& file, const ContentDocument& document,
                   const TextVariables&) {
  return SaveCalendarFile(file, As<CalendarDocument>(document).entries);
}

// Casting to unsigned char keeps std::tolower defined for bytes above 0x7F. For example, ".DLG"
// becomes ".dlg".
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// This checks that the variant order and the last enumerator value agree. The kinds written in the
// table rows below are not checked by it.
static_assert(
    std::is_same_v<std::variant_alternative_t<0, ContentDocument>, DialogDocument> &&
        std::is_same_v<std::variant_alternative_t<1, ContentDocument>, SequenceDocument> &&
        std::is_same_v<std::variant_alternative_t<2, ContentDocument>, PanelDocument> &&
        std::is_same_v<std::variant_alternative_t<3, ContentDocument>, CalendarDocument> &&
        static_cast<int>(ContentKind::Calendar) == 3,
    "documents and table rows follow the order of ContentKind");

}  // namespace

// Row order must follow ContentKind, because FormatOf picks a row by the enum's value.
const std::array<ContentFormat, kContentKinds.size()> kContentFormats = {{
    {ContentKind::Dialog, "dialog", ".dlg", "Dialogs",
     R"({"items": [{"kind", "effect", "effectIndex", "font", "code", "time", "text"}]})",
     Empty<DialogDocument>, ReadDialog, WriteDialog},
    {ContentKind::Sequence, "sequence", ".squ", "Sequences", R"({"names": [...]})",
     Empty<SequenceDocument>, ReadSequence, WriteSequence},
    {ContentKind::Panel, "panel", ".pnl", "Panels",
     R"({"entries": [{"name", "start", "finish", "slot"}], "bands": [six widths]})",
     Empty<PanelDocument>, ReadPanel, WritePanel},
    {ContentKind::Calendar, "calendar", ".cld", "Calendars",
     R"({"entries": [{"name", "startDay", "startDate", "endDay", "endDate", "mode"}]})",
     Empty<CalendarDocument>, ReadCalendar, WriteCalendar},
}};

const ContentFormat& FormatOf(ContentKind kind) {
  // `kind` must be one of the four enumerators, because there is no check beyond the array index.
  return kContentFormats[static_cast<size_t>(kind)];
}

const ContentFormat* FormatOfFile(const std::filesystem::path& file) {
  // extension() keeps the dot. "notes.DLG" yields ".DLG", which is lowered to ".dlg" and matches
  // the dialog row. A path with no extension yields an empty text, which matches no row.
  const std::string extension = Lower(file.extension().string());
  for (const ContentFormat& format : kContentFormats) {
    if (extension == format.extension) return &format;
  }
  return nullptr;
}

const ContentFormat* FormatNamed(std::string_view name) {
  for (const ContentFormat& format : kContentFormats) {
    // Unlike extensions, names must match exactly, letter case included.
    if (name == format.name) return &format;
  }
  return nullptr;
}

}  // namespace content
