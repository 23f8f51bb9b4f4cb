/*
 * Checks how a panel's day is split into six bands and how panel files store rows against them.
 * PanelBands keeps band widths in three-minute units that must total 480 units, none under 10.
 * FormatHours and SlotText turn limits into "H:MM" text rounded down to ten minutes, while
 * SetBandDuration and SetWidths change the widths under those rules. SavePanelFile writes each
 * entry as name/start/end/slot/ using the current band minutes. ParsePanel and LoadPanelFile read
 * entries back, move the given bands from each accepted entry and report bad input through the
 * scoped message recorder.
 */
#include "content/panel_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/list_order.h"
#include "content/upper_level_file.h"
#include "platform/messages.h"
#include "settings/language_tables.h"
#include "support/temp_dir.h"

namespace content {
namespace {

using Widths = std::array<int, kBandCount>;

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

class PanelFileTest : public ::testing::Test {
 protected:
  // Installs a one-language table so the night slot's text is the known string "(night)"; the
  // global tables are saved first because they outlive each test.
  void SetUp() override {
    saved_ = settings::TheLanguage();
    settings::TheLanguage().LoadFromBytes("xxLanguages\nEnglish\nxxNocturneText\n(night)\nxxEnd\n");
    settings::TheLanguage().SetLanguage(1);
  }
  // Puts back the language tables saved in SetUp so later tests see the global state unchanged.
  void TearDown() override { settings::TheLanguage() = saved_; }

  // Writes entries through SavePanelFile with the fixture's bands and returns the file's bytes, so
  // tests compare the exact stored text.
  std::string Saved(const std::vector<PanelFileEntry>& entries) {
    EXPECT_TRUE(SavePanelFile(dir_ / "P.pnl", entries, bands_));
    return testing_support::ReadFile(dir_ / "P.pnl");
  }

  settings::LanguageTables saved_;
  testing_support::TempDir dir_;
  platform::RecordingMessages messages_;
  // Routes messages raised by the code under test to messages_ for the fixture's lifetime; it is
  // declared after messages_, so the recorder is built first.
  platform::ScopedMessages scoped_{messages_};
  PanelBands bands_;
};

TEST_F(PanelFileTest, HoursAreShownWithoutLeadingZeroAndInTensOfMinutes) {
  // Minutes are rounded down to the ten below: 141 gives 2:20 and 59 gives 0:50. 1440 prints as
  // 24:00 rather than wrapping.
  const std::pair<int, const char*> cases[] = {
      {0, "0:00"},   {420, "7:00"}, {810, "13:30"},  {1440, "24:00"},
      {141, "2:20"}, {59, "0:50"},  {1239, "20:30"},
  };
  for (const auto& [minutes, text] : cases) EXPECT_EQ(FormatHours(minutes), text) << minutes;
}

TEST_F(PanelFileTest, TheDefaultLayoutPutsTheLimitsAtTheDefaultHours) {
  const char* const limits[] = {"7:00", "9:00", "13:30", "17:00", "20:30"};
  // Each inner limit is both the end of band n and the start of band n+1; the default widths 140,
  // 40, 90, 70, 70, 70 units times three give 420, 540, 810, 1020 and 1230 minutes.
  for (int band = 0; band < 5; ++band) {
    EXPECT_EQ(bands_.SlotText(band, true), limits[band]);
    EXPECT_EQ(bands_.SlotText(band + 1, false), limits[band]);
  }
  EXPECT_EQ(bands_.SlotText(0, false), "0:00");
  EXPECT_EQ(bands_.SlotText(5, true), "24:00");
  EXPECT_EQ(bands_.SlotText(kNightSlot, false), "(night)");
  EXPECT_EQ(bands_.SlotText(kNightSlot, true), "(night)");
  // The unplaced slot and a negative slot both give the full day of 1440 minutes.
  EXPECT_EQ(bands_.BandMinutes(kUnplacedSlot, false), 1440);
  EXPECT_EQ(bands_.BandMinutes(-1, true), 1440);
}

TEST_F(PanelFileTest, BandMinutesRoundDownToTensOfMinutes) {
  // The widths still total 480 units: band 0 ends at 47 units and reads back as 140 minutes, and
  // band 1 ends at 47+93=140 units, exactly 420 minutes.
  ASSERT_TRUE(bands_.SetWidths({47, 93, 90, 70, 70, 110}));
  EXPECT_EQ(bands_.BandMinutes(0, true), 140);  // 141 minutes
  EXPECT_EQ(bands_.BandMinutes(1, false), 140);
  EXPECT_EQ(bands_.SlotText(0, true), "2:20");
  EXPECT_EQ(bands_.BandMinutes(1, true), 420);
}

TEST_F(PanelFileTest, SetBandDurationMovesOneLimitAndKeepsTheInvariants) {
  struct Case {
    int slot;
    int minutes;
    Widths widths;
  };
  // Each case starts from the default widths. Only the chosen band's end limit moves and the next
  // band absorbs the change, except for band 5, whose end is 24:00, so its start moves instead; no
  // band drops under 10 units. Example: slot 0 at 450 minutes is 150 units, so band 1 shrinks from
  // 40 to 30. Slot 3 at 5 minutes is held at 10 units and band 4 takes the other 60. The night
  // slot and slot 6 leave the layout alone.
  const Case cases[] = {
      {0, 450, {150, 30, 90, 70, 70, 70}},         {2, 810 - 540, {140, 40, 90, 70, 70, 70}},
      {5, 240, {140, 40, 90, 70, 60, 80}},         {3, 5, {140, 40, 90, 10, 130, 70}},
      {1, 1440, {140, 120, 10, 70, 70, 70}},       {0, -30, {10, 170, 90, 70, 70, 70}},
      {kNightSlot, 60, {140, 40, 90, 70, 70, 70}}, {6, 60, {140, 40, 90, 70, 70, 70}},
      {2, 1000000000, {140, 40, 150, 10, 70, 70}},
  };
  for (const auto& c : cases) {
    PanelBands bands;
    bands.SetBandDuration(c.slot, c.minutes);
    EXPECT_EQ(bands.Widths(), c.widths) << c.slot << " " << c.minutes;
  }
}

TEST_F(PanelFileTest, SetWidthsRefusesLayoutsThatBreakTheInvariants) {
  // The first layout sums to 481 units and the second has a band of 9; a refused layout leaves the
  // previous widths in place.
  const Widths refused[] = {{140, 40, 90, 70, 70, 71}, {9, 171, 90, 70, 70, 70}};
  for (const auto& widths : refused) {
    EXPECT_FALSE(bands_.SetWidths(widths));
    EXPECT_EQ(bands_.Widths(), PanelBands::kDefaultWidths);
  }
}

TEST_F(PanelFileTest, EntriesAreWrittenWithTheirBandsHours) {
  // Start and end come from the bands, not from the entry's own fields, which are zero here; the
  // night entry is written as 0 to 1440 with slot 128.
  EXPECT_EQ(Saved({{"Morning.squ", 0, 0, 0}, {"Night.squ", 0, 0, kNightSlot}}),
            "Morning.squ/0/420/0/Night.squ/0/1440/128/");
  EXPECT_EQ(Saved({{"Noon.squ", 0, 0, 2}}), "Noon.squ/540/810/2/");
  // Band 0 now ends at 450 minutes, so band 1 starts there too.
  bands_.SetBandDuration(0, 450);
  EXPECT_EQ(Saved({{"A.squ", 0, 0, 0}, {"B.squ", 0, 0, 1}, {"N.squ", 0, 0, kNightSlot}}),
            "A.squ/0/450/0/B.squ/450/540/1/N.squ/0/1440/128/");
}

TEST_F(PanelFileTest, ReadingAdjustsTheLayoutFromEachEntry) {
  // Parsed entries keep the minutes from the file; an entry that matches the default limits leaves
  // the layout as it was.
  const auto entries = ParsePanel(Bytes("Noon.squ/540/810/2/"), bands_);
  EXPECT_EQ(entries, (std::vector<PanelFileEntry>{{"Noon.squ", 540, 810, 2}}));
  EXPECT_EQ(bands_.Widths(), PanelBands::kDefaultWidths);

  PanelBands widened;
  widened.SetBandDuration(0, 450);
  const std::vector<PanelFileEntry> written = {{"A.squ", 0, 0, 0}, {"N.squ", 0, 0, kNightSlot}};
  ASSERT_TRUE(SavePanelFile(dir_ / "W.pnl", written, widened));
  PanelBands reader;
  // Reading the entry that ends band 0 at 450 moves the reader's limit there, so its widths match
  // the writer's.
  const auto read = LoadPanelFile(dir_ / "W.pnl", reader);
  EXPECT_EQ(read, (std::vector<PanelFileEntry>{{"A.squ", 0, 450, 0}, {"N.squ", 0, 1440, 128}}));
  EXPECT_EQ(reader.Widths()[0], 150);
  EXPECT_EQ(reader.Widths(), widened.Widths());
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(PanelFileTest, BadEntriesStopOrAreLeftOut) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
    std::vector<std::string> messages;
  };
  // A truncated or non-numeric field stops parsing and keeps the entries before it; a negative,
  // empty or too large number counts as not a number. Entries with a slot such as 7 or 255, an end
  // past 1440 or a start after the end are skipped. Parsing goes on after them, and one message
  // gives the count. In every case the layout keeps its default widths.
  const Case cases[] = {
      {"A.squ/0/420/0/B.squ/420/540", {"A.squ"}, {kEndsInsideEntry}},
      {"A.squ/0/420/0/B.squ/4x0/540/1/C.squ/0/1440/128/", {"A.squ"}, {kNotANumber}},
      {"A.squ/0/420/-1/", {}, {kNotANumber}},
      {"A.squ/0/420/0/B.squ//540/1/", {"A.squ"}, {kNotANumber}},
      {"A.squ/0/420/7/B.squ/0/1440/128/C.squ/0/420/255/", {"B.squ"}, {SkippedEntriesMessage(2)}},
      {"A.squ/0/1441/0/B.squ/600/500/1/C.squ/0/420/0/", {"C.squ"}, {SkippedEntriesMessage(2)}},
      {"A.squ/0/420/9999999999/", {}, {kNotANumber}},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    PanelBands bands;
    std::vector<std::string> names;
    for (const auto& entry : ParsePanel(Bytes(c.text), bands)) names.push_back(entry.name);
    EXPECT_EQ(names, c.names) << c.text;
    EXPECT_EQ(messages_.Texts(), c.messages) << c.text;
    EXPECT_EQ(bands.Widths(), PanelBands::kDefaultWidths) << c.text;
  }
}

TEST_F(PanelFileTest, EntriesThatCannotBeStoredAreRefused) {
  // Old contents that must survive each refused save.
  testing_support::WriteFile(dir_ / "P.pnl", "Old.squ/0/420/0/");
  // An unplaced row and a name containing the field separator cannot be written.
  const std::vector<PanelFileEntry> refused[] = {{{"A.squ", 0, 0, kUnplacedSlot}},
                                                 {{"A/B.squ", 0, 0, 1}}};
  for (const auto& entries : refused) {
    EXPECT_FALSE(SavePanelFile(dir_ / "P.pnl", entries, bands_));
    EXPECT_EQ(testing_support::ReadFile(dir_ / "P.pnl"), "Old.squ/0/420/0/");
  }
}

TEST_F(PanelFileTest, PuttingInOrderKeepsEqualSlotsInTheirOrder) {
  struct Case {
    std::vector<PanelFileEntry> rows;
    std::vector<std::string> order;
  };
  // Rows are ordered by ascending slot, with night slot 128 last; rows with the same slot keep
  // their input order, as x before z and y before w.
  const Case cases[] = {
      {{{"n", 0, 0, 128}, {"b2", 0, 0, 2}, {"b5", 0, 0, 5}, {"a0", 0, 0, 0}},
       {"a0", "b2", "b5", "n"}},
      {{{"x", 0, 0, 3}, {"y", 0, 0, 1}, {"z", 0, 0, 3}, {"w", 0, 0, 1}}, {"y", "w", "x", "z"}},
      {{{"only", 0, 0, 4}}, {"only"}},
  };
  for (auto c : cases) {
    PutInOrder(c.rows, [](const PanelFileEntry& e) { return e.slot; });
    std::vector<std::string> order;
    for (const auto& row : c.rows) order.push_back(row.name);
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
}  // namespace content
