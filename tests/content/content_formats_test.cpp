/*
 * Tests the table of content formats, which has one row per ContentKind giving its name, extension
 * and folder. It checks the lookups by kind, by name and by file name, and then, for one sample
 * file of each kind, that the row's read function followed by its write function reproduces the
 * file byte for byte.
 */
#include "content/content_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "content/content_kind.h"
#include "platform/messages.h"
#include "settings/language_tables.h"
#include "support/temp_dir.h"

namespace {

using namespace std::string_literals;
using content::ContentKind;

// The rows follow the enum order Dialog, Sequence, Panel, Calendar.
TEST(ContentFormats, OneRowPerKindInTheKindsOrder) {
  struct Row {
    ContentKind kind;
    const char* name;
    const char* extension;
    const char* folder;
  };
  const Row rows[] = {{ContentKind::Dialog, "dialog", ".dlg", "Dialogs"},
                      {ContentKind::Sequence, "sequence", ".squ", "Sequences"},
                      {ContentKind::Panel, "panel", ".pnl", "Panels"},
                      {ContentKind::Calendar, "calendar", ".cld", "Calendars"}};
  for (const Row& row : rows) {
    const content::ContentFormat& format = content::FormatOf(row.kind);
    EXPECT_EQ(format.kind, row.kind);
    EXPECT_STREQ(format.name, row.name);
    // The variant index of the empty document equals the kind's numeric value, so the document
    // alternatives must stay in the same order as the kinds.
    EXPECT_EQ(format.empty().index(), static_cast<size_t>(row.kind)) << row.name;
    EXPECT_EQ(content::FormatNamed(row.name), &format);
    EXPECT_STREQ(content::FolderName(row.kind), row.folder);
    EXPECT_STREQ(content::Extension(row.kind), row.extension);
    EXPECT_EQ(content::ContentKindOf("A"s + row.extension), row.kind);
    // An upper-cased file name still finds its format, so extensions match regardless of case.
    // FormatNamed("Dialog") below returns null, so names match case-sensitively.
    std::string upper = std::string("X") + row.extension;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(content::FormatOfFile(upper), &format) << upper;
  }
  // A name with an unknown extension and the bare "dlg" without its dot both find no format.
  EXPECT_EQ(content::FormatOfFile("A.txt"), nullptr);
  EXPECT_EQ(content::FormatOfFile("dlg"), nullptr);
  EXPECT_EQ(content::FormatNamed("Dialog"), nullptr);
}

// Each row's reader gives back what its writer wrote, byte for byte.
TEST(ContentFormats, EachFormatReadsWhatItWrites) {
  // The table defines only xxTC, enough for the dialog sample's single variable mark to read back
  // as a name and write back as the same mark.
  settings::LanguageTables language;
  language.LoadFromBytes("xxLanguages\nEnglish\nxxTC\n[TC]\nxxEnd\n");
  language.SetLanguage(1);
  const auto variables = content::TextVariables::FromLanguage(language);
  // The dialog sample uses a std::string literal so that its zero bytes are kept in the
  // comparison.
  const std::pair<const char*, std::string> files[] = {
      {"D.dlg",
       "\x19"
       "2410AHi \x19"
       "81\0\x19"
       "0AE0A0\0"s},
      {"S.squ", "A.dlg/B.dlg/A.dlg/"},
      {"P.pnl", "A.squ/0/450/0/N.squ/0/1440/128/"},
      {"C.cld", "A.pnl/38869/38960/2/B.pnl/38719/0/3/"},
  };
  testing_support::TempDir dir;
  platform::RecordingMessages messages;
  platform::ScopedMessages scoped(messages);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    testing_support::WriteFile(dir / name, bytes);
    const content::ContentFormat* format = content::FormatOfFile(name);
    ASSERT_NE(format, nullptr);
    // Each document's variant index must match its row's kind, and writing it under a new name
    // must give back the sample's exact bytes.
    const content::ContentDocument document = format->read(dir / name, variables);
    EXPECT_EQ(document.index(), static_cast<size_t>(format->kind));
    ASSERT_TRUE(format->write(dir / ("again-" + std::string(name)), document, variables));
    EXPECT_EQ(testing_support::ReadFile(dir / ("again-" + std::string(name))), bytes);
  }
  EXPECT_TRUE(messages.Texts().empty());
  // The panel's reading keeps the layout its hours give.
  const auto panel = std::get<content::PanelDocument>(
      content::FormatOf(ContentKind::Panel).read(dir / "P.pnl", variables));
  EXPECT_EQ(panel.bands.Widths()[0], 150);
}

}  // namespace
