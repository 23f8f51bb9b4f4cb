/*
 * Checks ReadDeviceImage, which parses a linked data image back into its entries and their dialog
 * items or refuses it with a reason. The fixture links a two-line panel with the real ImageLinker
 * on a fixed date. The tests read that image as linked, padded with zeros, damaged in one place at
 * a time, and cut down to the lead bytes. Text variables come from a one-key language table, so
 * the variable in the text item reads back as [TC].
 */
#include "image/image_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/text_variables.h"
#include "image/image_linker.h"
#include "platform/messages.h"
#include "settings/language_tables.h"
#include "support/temp_dir.h"

namespace {

using devicelink::ImageLinker;
using devicelink::ReadDeviceImage;
using Bytes = std::vector<uint8_t>;

// A pause of 5 s, an animation 0x88 of 3 s and a text "Hi" with the
// current temperature, as the editor writes them.
const std::string kShow = std::string(
                              "\x19"
                              "05005"
                              "0\0",
                              8) +
                          std::string(
                              "\x19"
                              "08803"
                              "0\0",
                              8) +
                          std::string(
                              "\x19"
                              "24104Hi \x19"
                              "81\0",
                              13);
// One 8-byte pause item. The length argument keeps the trailing zero byte, where a plain literal
// would end the string, and the split literal keeps the escape from reading the next digit.
const std::string kPause = std::string(
    "\x19"
    "05001"
    "0\0",
    8);

// Builds the variables from a table whose only key, xxTC, has the text [TC].
content::TextVariables Variables() {
  settings::LanguageTables language;
  language.LoadFromBytes("xxLanguages\nEnglish\nxxTC\n[TC]\nxxEnd\n");
  language.SetLanguage(1);
  return content::TextVariables::FromLanguage(language);
}

// A panel of two lines (one night line) linked by the real linker.
class ImageReaderTest : public ::testing::Test {
 protected:
  // Links P.pnl into a full-size area and keeps the returned prefix. Day.squ holds Show and Pause,
  // Empty.squ holds no dialogs, and the second panel line carries the night bit.
  ImageReaderTest() : scoped_(messages_) {
    for (const char* folder : {"Dialogs", "Sequences", "Panels"}) {
      std::filesystem::create_directory(root_ / folder);
    }
    testing_support::WriteFile(root_ / "Dialogs/Show.dlg", kShow);
    testing_support::WriteFile(root_ / "Dialogs/Pause.dlg", kPause);
    testing_support::WriteFile(root_ / "Sequences/Day.squ", "Show.dlg/Pause.dlg/");
    testing_support::WriteFile(root_ / "Sequences/Empty.squ", "");
    testing_support::WriteFile(root_ / "Panels/P.pnl", "Day.squ/420/540/1/Empty.squ/0/1440/128/");
    ImageLinker linker([] { return devicelink::LinkDate{2024, 3, 15}; });
    linker.SetRootFolder(root_.Path());
    Bytes area(ImageLinker::kDataAreaSize);
    image_.assign(area.begin(), area.begin() + static_cast<long>(linker.LinkPanel("P.pnl", area)));
  }

  testing_support::TempDir root_;
  platform::RecordingMessages messages_;
  platform::ScopedMessages scoped_;
  Bytes image_;
};

TEST_F(ImageReaderTest, ALinkedImageReadsBackEntryByEntry) {
  ASSERT_TRUE(messages_.Texts().empty());
  // Two entries 96, lead 2, kShow 8 + 8 + 13 = 29 and kPause 8, then one 0xFF per entry: 137.
  ASSERT_EQ(image_.size(), 96u + 2 + kShow.size() + kPause.size() + 1 + 1);
  const auto variables = Variables();
  // Zero fill after the image, as in the data area, must change neither the size nor the entries.
  for (const size_t fill : {size_t{0}, size_t{100}}) {
    Bytes padded = image_;
    padded.resize(image_.size() + fill, 0);  // as the data area holds it
    const auto reading = ReadDeviceImage(padded, variables, ImageLinker::kDataAreaSize);
    ASSERT_TRUE(reading.image) << reading.error;
    EXPECT_EQ(reading.image->size, image_.size());
    const auto& entries = reading.image->entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].entry.name, "Day.squ");
    EXPECT_EQ(entries[0].entry.offset, 98u);
    EXPECT_EQ(entries[0].entry.start[3], 7);
    EXPECT_EQ(entries[1].entry.flags, 0xFF);
    // The second entry's dialogs start where the first entry's end, and the last entry ends at the
    // image's end.
    EXPECT_EQ(entries[1].entry.offset, entries[0].end);
    EXPECT_EQ(entries[1].end, image_.size());
    // Three items from Show.dlg, then one from Pause.dlg.
    ASSERT_EQ(entries[0].items.size(), 4u);
    EXPECT_EQ(entries[0].items[0].kind, content::kPauseKind);
    EXPECT_EQ(entries[0].items[0].time, "5");
    EXPECT_EQ(entries[0].items[1].code, "88");
    EXPECT_EQ(entries[0].items[1].effectIndex, 10);
    EXPECT_EQ(entries[0].items[2].font, 2);
    EXPECT_EQ(entries[0].items[2].text, "Hi [TC]");
    EXPECT_EQ(entries[0].items[3].time, "1");
    EXPECT_TRUE(entries[1].items.empty());
  }
}

struct BrokenCase {
  const char* what;
  std::function<void(Bytes&)> damage;
  const char* error;  // a part of the reason
};

TEST_F(ImageReaderTest, ImagesTheSignCannotReadAreRefusedWithTheReason) {
  const size_t body = 98;  // first dialog byte
  // 99 is no 48 * n + 2, and byte 97 is the 0xFF of the lead. Dropping the last two bytes removes
  // both closing 0xFF, and cutting at body + 24 ends inside the text item that starts at body +
  // 16.
  const BrokenCase cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }, "the file is empty"},
      {"shorter than an entry", [](Bytes& b) { b.resize(40); }, "too short"},
      {"offset that is no table size", [](Bytes& b) { b[0] = 99; }, "does not follow a table"},
      {"offset beyond the file",
       [](Bytes& b) {
         b[0] = 0x02;  // 48 * 400 + 2
         b[1] = 0x4B;
       },
       "outside the image"},
      {"no lead after the table", [](Bytes& b) { b[97] = 0x00; },
       "not followed by 0x00 0xFF at byte 96"},
      {"second entry points elsewhere", [](Bytes& b) { b[48] += 1; },
       "entry 2 gives its dialogs offset"},
      {"a dialog without its control character", [&](Bytes& b) { b[body] = 'X'; },
       "entry 1, at byte 98: a dialog item must begin with 0x19"},
      {"a code of no item", [&](Bytes& b) { b[body + 2] = '7'; }, "names no dialog item"},
      {"a time that is not hexadecimal", [&](Bytes& b) { b[body + 4] = 'G'; }, "not hexadecimal"},
      {"a pause with a longer tail", [&](Bytes& b) { b[body + 6] = '1'; },
       "must end with '0' and 0x00"},
      {"dialogs not closed by 0xFF", [](Bytes& b) { b.resize(b.size() - 2); },
       "not closed by 0xFF"},
      {"a text running to the end", [&](Bytes& b) { b.resize(body + 16 + 8); },
       "not ended by 0x00"},
      {"bytes that belong to no entry", [](Bytes& b) { b.push_back(0x19); },
       "1 bytes after the last entry belong to no entry"},
      {"larger than the data sector", [](Bytes& b) { b.resize(ImageLinker::kDataAreaSize + 1, 0); },
       "the sign's data sector holds 32768"},
  };
  const auto variables = Variables();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = image_;
    c.damage(bytes);
    const auto reading = ReadDeviceImage(bytes, variables, ImageLinker::kDataAreaSize);
    EXPECT_FALSE(reading.image);
    EXPECT_NE(reading.error.find(c.error), std::string::npos) << reading.error;
  }
}

TEST_F(ImageReaderTest, AnImageWithoutEntriesIsTheLeadAlone) {
  const auto variables = Variables();
  // The lead alone is a valid image with no entries.
  const auto lead = ReadDeviceImage(Bytes{0x00, 0xFF}, variables, ImageLinker::kDataAreaSize);
  ASSERT_TRUE(lead.image) << lead.error;
  EXPECT_TRUE(lead.image->entries.empty());
  // What a link that failed at its first sequence leaves behind: dialogs
  // that belong to no entry.
  Bytes leftover = {0x00, 0xFF};
  leftover.insert(leftover.end(), kPause.begin(), kPause.end());
  // Dialog bytes after the lead with no table before them are refused.
  EXPECT_FALSE(ReadDeviceImage(leftover, variables, ImageLinker::kDataAreaSize).image);
}

}  // namespace
