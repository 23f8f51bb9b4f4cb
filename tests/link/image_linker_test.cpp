/*
 * Checks how ImageLinker turns dialog, sequence, panel and calendar files under a root folder into
 * the byte image the sign reads. That image is a table of 48-byte entries, the lead bytes 0x00
 * 0xFF, then each entry's dialog bytes closed by 0xFF. The Linker fixture makes the four content
 * folders in a temporary root, dates every link 2024-03-15 and records the messages the linker
 * raises. Each test writes files with Put and links through Image into an area prefilled with
 * 0xEE. It then compares the returned prefix with images built from Entry and Concat, covering
 * dates, flags, name limits, missing or refused items, bad list lines and size limits.
 */
#include "image/image_linker.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "settings/language_tables.h"
#include "support/temp_dir.h"

namespace {

using devicelink::ImageLinker;
using devicelink::LinkDate;
using platform::RecordedMessage;
using testing_support::TempDir;
using testing_support::WriteFile;

using Bytes = std::vector<uint8_t>;
// The byte the expected images use for every field of an open end date or time.
constexpr uint8_t kOpen = 255;
// Fixed link date from the fixture's clock; an entry linked without calendar dates starts on it,
// as year 24, month 3, day 15.
const LinkDate kToday{2024, 3, 15};

Bytes BytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// One table entry as the sign reads it, written out field by field.
Bytes Entry(uint32_t offset, std::array<uint8_t, 5> start, std::array<uint8_t, 5> end,
            uint8_t flags, const std::string& name) {
  // Bytes 0-3 hold the dialogs offset, 4-8 the start and 9-13 the end as year, month, day, hour
  // and a fifth byte that is 0 in all these tests. Byte 14 holds the flags and 15-47 the name
  // padded with zeros, so a 32-character name keeps byte 47 as its terminating zero.
  Bytes entry(48, 0);
  // Little-endian, low byte first: offset 111 gives 111, 0, 0, 0.
  for (int i = 0; i < 4; ++i) entry[i] = static_cast<uint8_t>(offset >> (8 * i));
  std::copy(start.begin(), start.end(), entry.begin() + 4);
  std::copy(end.begin(), end.end(), entry.begin() + 9);
  entry[14] = flags;
  std::copy(name.begin(), name.end(), entry.begin() + 15);
  return entry;
}

// Entry of a dialog or sequence image linked on kToday.
Bytes WholeDayEntry(const std::string& name) {
  // Offset 50 is one 48-byte entry plus the two lead bytes; the start is kToday at hour 0, every
  // end field is open, and 0x7F sets the seven low day bits.
  return Entry(50, {24, 3, 15, 0, 0}, {kOpen, kOpen, kOpen, kOpen, kOpen}, 0x7F, name);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class Linker : public ::testing::Test {
 protected:
  // The clock lambda dates every link kToday. scoped_ takes messages_, which is declared before it
  // and so is already built, whatever order the initializer list names them in.
  Linker() : linker_([] { return kToday; }), scoped_(messages_) {
    for (const char* folder : {"Dialogs", "Sequences", "Panels", "Calendars"}) {
      std::filesystem::create_directory(root_ / folder);
    }
    // Set after the folders exist so the linker looks names up under this temporary root.
    linker_.SetRootFolder(root_.Path());
  }

  void Put(const std::string& folder, const std::string& name, const std::string& bytes) {
    WriteFile(root_.Path() / folder / name, bytes);
  }

  // Links into a fresh 32768-byte area and gives the image.
  template <typename Link>
  Bytes Image(Link link) {
    // Prefilling with 0xEE lets tests see which bytes a link left untouched; the returned size, 0
    // on refusal, cuts the image from the front.
    area_.assign(ImageLinker::kDataAreaSize, 0xEE);
    const size_t size = link(std::span<uint8_t>(area_));
    return Bytes(area_.begin(), area_.begin() + static_cast<long>(size));
  }
  Bytes Dialog(const std::string& name) {
    return Image([&](auto area) { return linker_.LinkDialog(name, area, true); });
  }
  Bytes Sequence(const std::string& name) {
    return Image([&](auto area) { return linker_.LinkSequence(name, area); });
  }
  Bytes Panel(const std::string& name) {
    return Image([&](auto area) { return linker_.LinkPanel(name, area); });
  }
  Bytes Calendar(const std::string& name) {
    return Image([&](auto area) { return linker_.LinkCalendar(name, area); });
  }

  TempDir root_;
  ImageLinker linker_;
  // Keeps beeps and messages in the order raised; tests read them through Recorded and Texts.
  platform::RecordingMessages messages_;
  platform::ScopedMessages scoped_;
  Bytes area_;
};

// One 0x19 and nineteen characters, 20 bytes; the literal is split so the hex escape does not
// swallow the following digit 0.
const std::string kTwentyBytes =
    "\x19"
    "0123456789ABCDEFGHI";

TEST_F(Linker, DialogAndSequenceImagesHoldOneEntry) {
  Put("Dialogs", "Hello.dlg", kTwentyBytes);
  Put("Dialogs", "A.dlg", "aaaaa");
  Put("Dialogs", "B.dlg", "bbbbbbb");
  Put("Sequences", "Empty.squ", "");
  Put("Sequences", "ABA.squ", "A.dlg/B.dlg/A.dlg/");

  const Bytes dialog = Dialog("Hello.dlg");
  // 48-byte entry, 2 lead bytes, 20 dialog bytes and the closing 0xFF: 71.
  EXPECT_EQ(dialog.size(), 71u);
  EXPECT_EQ(dialog,
            Concat({WholeDayEntry("Hello.dlg"), {0x00, 0xFF}, BytesOf(kTwentyBytes), {0xFF}}));
  // An empty sequence still gets its entry and a closing 0xFF right after the lead.
  EXPECT_EQ(Sequence("Empty.squ"), Concat({WholeDayEntry("Empty.squ"), {0x00, 0xFF, 0xFF}}));
  // Dialogs are copied in list order, repeats included, with nothing between them.
  EXPECT_EQ(Sequence("ABA.squ"),
            Concat({WholeDayEntry("ABA.squ"), {0x00, 0xFF}, BytesOf("aaaaabbbbbbbaaaaa"), {0xFF}}));
  EXPECT_TRUE(messages_.Recorded().empty());
}

TEST_F(Linker, PanelLinesGiveTimesAndTheNightFlag) {
  Put("Dialogs", "A.dlg", "aaaaa");
  Put("Dialogs", "B.dlg", "bbbbbbb");
  Put("Sequences", "Morning.squ", "A.dlg/B.dlg/");
  Put("Sequences", "Night.squ", "B.dlg/");
  // Each line is sequence/start minute/end minute/flag/. Minutes 420 and 540 become hours 7 and 9
  // and 1440 becomes hour 24, while flag 128 adds 0x80 to the 0x7F day bits.
  Put("Panels", "Day.pnl", "Morning.squ/420/540/1/Night.squ/0/1440/128/");

  const Bytes image = Panel("Day.pnl");
  // The first entry's dialogs start at 98 (two entries of 48 plus the lead) and take 5 + 7 bytes
  // and a 0xFF, so the second begins at 111.
  const uint32_t second = 98 + 12 + 1;
  EXPECT_EQ(
      image,
      Concat({Entry(98, {24, 3, 15, 7, 0}, {kOpen, kOpen, kOpen, 9, 0}, 0x7F, "Morning.squ"),
              Entry(second, {24, 3, 15, 0, 0}, {kOpen, kOpen, kOpen, 24, 0}, 0xFF, "Night.squ"),
              {0x00, 0xFF},
              BytesOf("aaaaabbbbbbb"),
              {0xFF},
              BytesOf("bbbbbbb"),
              {0xFF}}));
  EXPECT_TRUE(messages_.Recorded().empty());
}

struct CalendarCase {
  const char* what;
  std::string line;
  std::array<uint8_t, 3> startDate;
  std::array<uint8_t, 3> endDate;
  uint8_t dayFlags;
};

// The calendar line's dates replace the link date in both entries of P.pnl, while the times still
// come from the panel's lines and the night line adds 0x80 to the day flags.
TEST_F(Linker, CalendarLinesGiveDatesByMode) {
  Put("Dialogs", "A.dlg", "aaaaa");
  Put("Sequences", "S.squ", "A.dlg/");
  Put("Panels", "P.pnl", "S.squ/420/540/1/S.squ/0/1440/128/");
  // Each line is panel/start day/end day/mode/, with day 0 giving 99-12-30. Mode 0 ends on the
  // start day, 1 leaves the end open and 2 ends on the second day. Mode 3 leaves it open and sets
  // the weekday bit: 0x01 for Monday 45292 (24-01-01) and 0x40 for Sunday 45298 (24-01-07). Mode 7
  // leaves the end open with no day bits.
  const CalendarCase cases[] = {
      {"only this day", "P.pnl/38719/38719/0/", {6, 1, 2}, {6, 1, 2}, 0x00},
      {"from this day on", "P.pnl/38869/0/1/", {6, 6, 1}, {kOpen, kOpen, kOpen}, 0x00},
      {"from this day to", "P.pnl/38869/38960/2/", {6, 6, 1}, {6, 8, 31}, 0x00},
      {"every Sunday", "P.pnl/45298/0/3/", {24, 1, 7}, {kOpen, kOpen, kOpen}, 0x40},
      {"every Monday", "P.pnl/45292/0/3/", {24, 1, 1}, {kOpen, kOpen, kOpen}, 0x01},
      {"unknown mode", "P.pnl/45292/45300/7/", {24, 1, 1}, {kOpen, kOpen, kOpen}, 0x00},
      {"day zero", "P.pnl/0/0/0/", {99, 12, 30}, {99, 12, 30}, 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same file is rewritten on each pass, so each case links only its own line.
    Put("Calendars", "C.cld", c.line);
    const auto& s = c.startDate;
    const auto& e = c.endDate;
    const uint8_t night = static_cast<uint8_t>(c.dayFlags | 0x80);
    EXPECT_EQ(
        Calendar("C.cld"),
        Concat({Entry(98, {s[0], s[1], s[2], 7, 0}, {e[0], e[1], e[2], 9, 0}, c.dayFlags, "S.squ"),
                Entry(104, {s[0], s[1], s[2], 0, 0}, {e[0], e[1], e[2], 24, 0}, night, "S.squ"),
                {0x00, 0xFF},
                BytesOf("aaaaa"),
                {0xFF},
                BytesOf("aaaaa"),
                {0xFF}}));
  }
  EXPECT_TRUE(messages_.Recorded().empty());
}

// Two lines naming the same panel give an entry each, with their own start dates and day bits and
// their own copy of the dialog bytes.
TEST_F(Linker, CalendarPanelsFollowEachOtherWithTheirOwnDates) {
  Put("Dialogs", "A.dlg", "aaaaa");
  Put("Sequences", "S.squ", "A.dlg/");
  Put("Panels", "P.pnl", "S.squ/420/540/1/");
  Put("Calendars", "C.cld", "P.pnl/45292/0/1/P.pnl/45298/0/3/");
  EXPECT_EQ(Calendar("C.cld"),
            Concat({Entry(98, {24, 1, 1, 7, 0}, {kOpen, kOpen, kOpen, 9, 0}, 0x00, "S.squ"),
                    Entry(104, {24, 1, 7, 7, 0}, {kOpen, kOpen, kOpen, 9, 0}, 0x40, "S.squ"),
                    {0x00, 0xFF},
                    BytesOf("aaaaa"),
                    {0xFF},
                    BytesOf("aaaaa"),
                    {0xFF}}));
}

TEST_F(Linker, NamesFillTheirFieldUpToThirtyTwoCharacters) {
  // 28 + 4 = 32 characters fill bytes 15 to 46 exactly; 33 do not fit.
  const std::string name32 = std::string(28, 'n') + ".dlg";
  const std::string name33 = std::string(29, 'n') + ".dlg";
  Put("Dialogs", name32, "x");
  Put("Dialogs", name33, "x");

  const Bytes full = Dialog(name32);
  ASSERT_EQ(full.size(), 48u + 4u);
  EXPECT_EQ(std::string(full.begin() + 15, full.begin() + 47), name32);
  EXPECT_EQ(full[47], 0x00);
  EXPECT_TRUE(messages_.Recorded().empty());

  // A name too long for the field leaves the whole field zero and brings a beep and a plain
  // message, yet the image is still linked: 48 + 2 + 1 + 1 bytes.
  const Bytes tooLong = Dialog(name33);
  ASSERT_EQ(tooLong.size(), 48u + 4u);
  EXPECT_EQ(Bytes(tooLong.begin() + 15, tooLong.begin() + 48), Bytes(33, 0));
  ASSERT_EQ(messages_.Recorded().size(), 2u);
  EXPECT_EQ(messages_.Recorded()[0].kind, RecordedMessage::Kind::Beep);
  EXPECT_EQ(messages_.Recorded()[1].kind, RecordedMessage::Kind::Plain);
  EXPECT_EQ(messages_.Recorded()[1].text, "Dialog file name is too much long");
}

TEST_F(Linker, AMissingDialogKeepsWhatWasBuilt) {
  Put("Dialogs", "A.dlg", "aaaaa");
  Put("Dialogs", "B.dlg", "bbbbbbb");
  Put("Sequences", "First.squ", "A.dlg/");
  Put("Sequences", "Second.squ", "B.dlg/Gone.dlg/A.dlg/");
  // Second.squ names Gone.dlg, which does not exist, so the walk stops right after B.dlg is
  // copied. The image keeps the first entry (ending at hour 7 from 420), its 0xFF and B.dlg's
  // bytes, but no second entry and no closing 0xFF.
  Put("Panels", "P.pnl", "First.squ/0/420/0/Second.squ/420/540/1/First.squ/540/600/2/");

  EXPECT_EQ(Panel("P.pnl"),
            Concat({Entry(50, {24, 3, 15, 0, 0}, {kOpen, kOpen, kOpen, 7, 0}, 0x7F, "First.squ"),
                    {0x00, 0xFF},
                    BytesOf("aaaaa"),
                    {0xFF},
                    BytesOf("bbbbbbb")}));
  // With no language table loaded, the message is its key as written.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"xxDialogNotFound"});
}

struct MissingCase {
  const char* what;
  std::function<size_t(ImageLinker&, std::span<uint8_t>)> link;
  std::string message;
  size_t imageSize;
};

TEST_F(Linker, MissingItemsAreNamedInTheTranslatedMessage) {
  // Loads a table into the shared language object: each key line is followed by its text, and
  // xxError gives the caption.
  settings::TheLanguage().LoadFromBytes(
      "xxLanguages\r\nEnglish\r\nxxError\r\nProblem\r\n"
      "xxDialogNotFound\r\nNo dialog %s (100%%)\r\nxxSequenceNotFound\r\nNo sequence %s\r\n"
      "xxPanelNotFound\r\nNo panel %s %d\r\nxxCalendarNotFound\r\nNo calendar %s%s\r\nxxEnd\r\n");
  settings::TheLanguage().SetLanguage(1);
  Put("Sequences", "S.squ", "Lost.dlg/");
  Put("Panels", "P.pnl", "T.squ/0/60/0/");
  Put("Calendars", "C.cld", "Q.pnl/45292/0/1/");
  // A failed dialog or sequence link keeps its entry, lead and 0xFF, 48 + 2 + 1 = 51 bytes; a raw
  // dialog load gives 0, and panel and calendar links keep the two lead bytes only. In the texts
  // %s takes the name, %% becomes %, %d stays as written, and a second %s also takes the name.
  const MissingCase cases[] = {
      {"dialog", [](auto& l, auto a) { return l.LinkDialog("D.dlg", a, true); },
       "No dialog D.dlg (100%)", 51},
      {"raw dialog", [](auto& l, auto a) { return l.LinkDialog("D.dlg", a, false); },
       "No dialog D.dlg (100%)", 0},
      {"sequence", [](auto& l, auto a) { return l.LinkSequence("X.squ", a); }, "No sequence X.squ",
       51},
      {"dialog of a sequence", [](auto& l, auto a) { return l.LinkSequence("S.squ", a); },
       "No dialog Lost.dlg (100%)", 51},
      {"panel", [](auto& l, auto a) { return l.LinkPanel("X.pnl", a); }, "No panel X.pnl %d", 2},
      {"sequence of a panel", [](auto& l, auto a) { return l.LinkPanel("P.pnl", a); },
       "No sequence T.squ", 2},
      {"calendar", [](auto& l, auto a) { return l.LinkCalendar("X.cld", a); },
       "No calendar X.cldX.cld", 2},
      {"panel of a calendar", [](auto& l, auto a) { return l.LinkCalendar("C.cld", a); },
       "No panel Q.pnl %d", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.Clear();
    Bytes area(ImageLinker::kDataAreaSize);
    EXPECT_EQ(c.link(linker_, area), c.imageSize);
    ASSERT_EQ(messages_.Recorded().size(), 2u);
    EXPECT_EQ(messages_.Recorded()[0].kind, RecordedMessage::Kind::Beep);
    EXPECT_EQ(messages_.Recorded()[1].kind, RecordedMessage::Kind::Error);
    EXPECT_EQ(messages_.Recorded()[1].caption, "Problem");
    EXPECT_EQ(messages_.Recorded()[1].text, c.message);
  }
  // Restores the shared language object so later tests see untranslated keys again.
  settings::TheLanguage().LoadFromBytes("");
  settings::TheLanguage().SetLanguage(0);
}

TEST_F(Linker, NamesNeverLeaveTheirFolder) {
  Put("Dialogs", "A.dlg", "aaaaa");
  // The backslash path, the lone .. and the names with a directory part or a zero byte are all not
  // found, even where the file they seem to reach exists.
  Put("Sequences", "Escape.squ", "..\\Sequences\\Escape.squ/../A.dlg/");
  const std::string dotDot = "..";
  Put("Sequences", "DotDot.squ", dotDot + "/");
  WriteFile(root_.Path() / "secret.dlg", "secret");

  struct Case {
    std::function<Bytes()> link;
    std::string missing;
  };
  // The last name is built with length 7 so the zero byte and the x stay in it.
  const Case cases[] = {
      {[&] { return Sequence("Escape.squ"); }, "..\\Sequences\\Escape.squ"},
      {[&] { return Sequence("DotDot.squ"); }, ".."},
      {[&] { return Dialog("../secret.dlg"); }, "../secret.dlg"},
      {[&] { return Dialog("../Sequences/DotDot.squ"); }, "../Sequences/DotDot.squ"},
      {[&] { return Dialog(std::string("A.dlg\0x", 7)); }, std::string("A.dlg\0x", 7)},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    const Bytes image = c.link();
    // Every refusal leaves one entry, the lead and a lone 0xFF: 48 + 3 = 51.
    ASSERT_EQ(image.size(), 51u);
    EXPECT_EQ(Bytes(image.begin() + 48, image.end()), (Bytes{0x00, 0xFF, 0xFF}));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"xxDialogNotFound"});
  }
}

// A link that stays among the content folders is followed; one that leads
// anywhere else (even elsewhere below the start directory) stops the walk
// with a message naming it, and its bytes never reach the image.
TEST_F(Linker, LinksOutOfTheContentFoldersAreRefused) {
  TempDir outside;
  WriteFile(outside / "passwd", "root:x:0:0");
  WriteFile(root_.Path() / "secret.dlg", "secret");
  Put("Dialogs", "A.dlg", "aaaaa");
  namespace fs = std::filesystem;
  // link.dlg points out of the root, up.dlg to a file in the root but outside the folders, and
  // alias.dlg to a file beside it.
  fs::create_symlink(outside / "passwd", root_ / "Dialogs" / "link.dlg");
  fs::create_symlink("../secret.dlg", root_ / "Dialogs" / "up.dlg");
  fs::create_symlink("A.dlg", root_ / "Dialogs" / "alias.dlg");
  fs::create_symlink(outside / "passwd", root_ / "Sequences" / "link.squ");
  Put("Sequences", "Uses.squ", "A.dlg/link.dlg/A.dlg/");

  struct Case {
    std::function<Bytes()> link;
    std::string named;   // the link refused, as written
    Bytes afterTheLead;  // what the image holds after 0x00 0xFF
  };
  // Uses.squ keeps the A.dlg copied before the refused link and still gets its closing 0xFF, but
  // the A.dlg after the link is not linked.
  const Case cases[] = {
      {[&] { return Dialog("link.dlg"); }, "link.dlg", {0xFF}},
      {[&] { return Dialog("up.dlg"); }, "up.dlg", {0xFF}},
      {[&] { return Sequence("link.squ"); }, "link.squ", {0xFF}},
      {[&] { return Sequence("Uses.squ"); }, "link.dlg", Concat({BytesOf("aaaaa"), {0xFF}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    messages_.Clear();
    const Bytes image = c.link();
    // At least the entry and the lead, so the slice from byte 48 below is valid.
    ASSERT_GE(image.size(), 50u);
    EXPECT_EQ(Bytes(image.begin() + 48, image.end()), Concat({{0x00, 0xFF}, c.afterTheLead}));
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0],
              c.named + " leads outside the content folders; it was not linked.");
  }

  // Links inside the content folders, to a file or through a folder there.
  messages_.Clear();
  // The entry takes the alias's name, while the bytes are those of A.dlg.
  EXPECT_EQ(Dialog("alias.dlg"),
            Concat({WholeDayEntry("alias.dlg"), {0x00, 0xFF}, BytesOf("aaaaa"), {0xFF}}));
  Put("Sequences", "Cross.squ", "alias.dlg/");
  EXPECT_EQ(Sequence("Cross.squ"),
            Concat({WholeDayEntry("Cross.squ"), {0x00, 0xFF}, BytesOf("aaaaa"), {0xFF}}));
  EXPECT_TRUE(messages_.Texts().empty());
}

// The content folders may themselves lead elsewhere (content kept on
// another disk): what lies in them is content.
TEST_F(Linker, ContentFoldersThatAreLinksStillHoldContent) {
  TempDir elsewhere;
  WriteFile(elsewhere / "Far.dlg", "far");
  // Removing the empty folder frees its name for a directory link to the other temporary folder.
  std::filesystem::remove(root_ / "Dialogs");
  std::filesystem::create_directory_symlink(elsewhere.Path(), root_ / "Dialogs");
  EXPECT_EQ(Dialog("Far.dlg"),
            Concat({WholeDayEntry("Far.dlg"), {0x00, 0xFF}, BytesOf("far"), {0xFF}}));
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(Linker, BadListEntriesAreSkippedWithAMessage) {
  Put("Dialogs", "A.dlg", "aaaaa");
  // No slash after the second A.dlg leaves it incomplete: it is skipped with one message.
  Put("Sequences", "S.squ", "A.dlg/A.dlg");
  // The lines with start 4x0, end 1441, flag -1, an empty start and the unfinished S.squ/0 are
  // skipped, and only S.squ/60/120/2/ stays, at hours 1 to 2.
  Put("Panels", "P.pnl",
      "S.squ/4x0/540/1/S.squ/0/1441/1/S.squ/0/60/-1/S.squ//60/1/S.squ/60/120/2/S.squ/0");
  // The lines with date abc, date 2958466 and mode x are skipped, as is the unfinished P.pnl at
  // the end, and only the Sunday line stays, with day bit 0x40.
  Put("Calendars", "C.cld",
      "P.pnl/abc/0/1/P.pnl/2958466/0/1/P.pnl/45292/0/x/P.pnl/45298/0/3/P.pnl");

  const Bytes sequence = Sequence("S.squ");
  EXPECT_EQ(Bytes(sequence.begin() + 48, sequence.end()),
            Concat({{0x00, 0xFF}, BytesOf("aaaaa"), {0xFF}}));
  EXPECT_EQ(messages_.Texts().size(), 1u);

  messages_.Clear();
  EXPECT_EQ(Panel("P.pnl"),
            Concat({Entry(50, {24, 3, 15, 1, 0}, {kOpen, kOpen, kOpen, 2, 0}, 0x7F, "S.squ"),
                    {0x00, 0xFF},
                    BytesOf("aaaaa"),
                    {0xFF}}));
  // Five bad panel lines, and the incomplete line of the sequence once.
  EXPECT_EQ(messages_.Texts().size(), 6u);

  messages_.Clear();
  EXPECT_EQ(Calendar("C.cld"),
            Concat({Entry(50, {24, 1, 7, 1, 0}, {kOpen, kOpen, kOpen, 2, 0}, 0x40, "S.squ"),
                    {0x00, 0xFF},
                    BytesOf("aaaaa"),
                    {0xFF}}));
  // Each message names the file whose line was left out, in the order of the walk.
  std::vector<std::string> named;
  // Each message begins with the file name, and every name here is five characters long.
  for (const std::string& text : messages_.Texts()) named.push_back(text.substr(0, 5));
  // The calendar's first bad lines come first, then the panel's four bad lines, then the
  // sequence's incomplete item while the good line is linked, then the panel's and the calendar's
  // unfinished last lines.
  EXPECT_EQ(named, (std::vector<std::string>{"C.cld", "C.cld", "C.cld", "P.pnl", "P.pnl", "P.pnl",
                                             "P.pnl", "S.squ", "P.pnl", "C.cld"}));
}

TEST_F(Linker, ImagesThatDoNotFitAreRefusedWhole) {
  // 48 + 2 + N + 1 bytes: N = 32717 fills the area exactly.
  struct Case {
    size_t dialogBytes;
    size_t panelLines;
    size_t expectedSize;
  };
  Put("Sequences", "Empty.squ", "");
  Put("Sequences", "Big.squ", "Big.dlg/");
  // Each Empty.squ line adds a 48-byte entry and its own 0xFF, 49 bytes, after the 2-byte lead.
  // 501 lines are refused although 501 * 49 + 2 = 24551 bytes would fit, so that limit is not set
  // by the area size.
  const Case cases[] = {
      {32717, 0, 32768},
      {32718, 0, 0},
      {0, 500, 500 * 49 + 2},
      {0, 501, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dialogBytes) + " bytes, " + std::to_string(c.panelLines) +
                 " lines");
    messages_.Clear();
    Put("Dialogs", "Big.dlg", std::string(c.dialogBytes, 'b'));
    std::string panel;
    for (size_t i = 0; i < c.panelLines; ++i) panel += "Empty.squ/0/60/0/";
    Put("Panels", "Many.pnl", panel);

    // A nonzero line count picks the panel case, otherwise the big sequence.
    const Bytes image = c.panelLines ? Panel("Many.pnl") : Sequence("Big.squ");
    EXPECT_EQ(image.size(), c.expectedSize);
    EXPECT_EQ(messages_.Texts().size(), c.expectedSize == 0 ? 1u : 0u);
    if (c.expectedSize == 0) {
      // A refused image writes no byte of the area.
      EXPECT_EQ(area_, Bytes(ImageLinker::kDataAreaSize, 0xEE)) << "the area was written";
    }
  }
}

TEST_F(Linker, ASmallerBufferBoundsTheImage) {
  Put("Dialogs", "A.dlg", "aaaaa");
  // A.dlg needs 48 + 2 + 5 + 1 = 56 bytes; one byte less gives 0 and leaves the buffer as it was.
  Bytes small(55, 0xEE);
  EXPECT_EQ(linker_.LinkDialog("A.dlg", small, true), 0u);
  EXPECT_EQ(small, Bytes(55, 0xEE));
  Bytes exact(56, 0xEE);
  EXPECT_EQ(linker_.LinkDialog("A.dlg", exact, true), 56u);
}

TEST_F(Linker, RawLoadCopiesTheDialogFileOnly) {
  Put("Dialogs", "Hello.dlg", kTwentyBytes);
  Bytes area(100, 0xEE);
  // A raw load copies only the file's 20 bytes, with no entry, lead or 0xFF, and byte 20 keeps its
  // 0xEE.
  ASSERT_EQ(linker_.LinkDialog("Hello.dlg", area, false), 20u);
  EXPECT_EQ(Bytes(area.begin(), area.begin() + 20), BytesOf(kTwentyBytes));
  EXPECT_EQ(area[20], 0xEE);

  Bytes tooSmall(19, 0xEE);
  // A buffer one byte short refuses the copy and ends the record with a file error.
  EXPECT_EQ(linker_.LinkDialog("Hello.dlg", tooSmall, false), 0u);
  EXPECT_EQ(tooSmall, Bytes(19, 0xEE));
  EXPECT_EQ(messages_.Recorded().back().kind, RecordedMessage::Kind::FileError);
}

}  // namespace
