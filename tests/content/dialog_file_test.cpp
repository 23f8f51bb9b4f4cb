/*
 * Tests the dialog file format, in which EncodeDialogItem writes each item as a control character,
 * a header of hexadecimal fields, its text and a closing 0x00. ParseDialog stores the items it
 * reads in an ItemStore and returns their row numbers. Bracketed variable names from the language
 * tables become control marks on writing and names again on reading. The tests cover round trips,
 * language changes, fallback names, bad data, the store's capacity, and the writers' refusals.
 */
#include "content/dialog_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_files.h"
#include "content/effect_codes.h"
#include "content/hex_digits.h"
#include "platform/messages.h"
#include "settings/language_tables.h"
#include "support/temp_dir.h"

namespace content {
namespace {

// Two languages; the time and date keys that are not listed come out under
// their keys in brackets.
const char kTwoLanguages[] =
    "xxLanguages\nEnglish\nSpanish\n"
    "xxTC\n[TC]\n[TC]\n"
    "xxTminF\n[TminF]\n[TminF]\n"
    "xxHH_MM\n[HH:MM]\n[HH:MM]\n"
    "xxDIA_SEMANA\n[WEEKDAY]\n[DIA SEMANA]\n"
    "xxEnd\n";

// Builds the variable names of kTwoLanguages for language 1 or 2.
TextVariables VariablesIn(int languageNumber) {
  settings::LanguageTables language;
  language.LoadFromBytes(kTwoLanguages);
  language.SetLanguage(languageNumber);
  return TextVariables::FromLanguage(language);
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Shows each byte as hex separated by spaces, so that a failing comparison displays control and
// zero bytes readably.
std::string Hex(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) out += HexByteText(static_cast<uint8_t>(c)) + " ";
  return out;
}

// Sets the control field to kControlCharacter so that built items can equal parsed ones.
DialogItem Item(uint8_t kind, int32_t effectIndex, uint8_t font, std::string code, std::string time,
                std::string text) {
  return {kind, effectIndex, kControlCharacter, font, code, time, text};
}

class DialogFileTest : public ::testing::Test {
 protected:
  // Copies the items in the order of the returned rows. store_ keeps them until Renew, so repeated
  // calls add to it.
  std::vector<DialogItem> Parse(const std::string& bytes) {
    const auto data = Bytes(bytes);
    const auto rows = ParseDialog(data, store_, variables_);
    std::vector<DialogItem> items;
    for (const size_t row : rows) items.push_back(store_.At(row));
    return items;
  }

  // Concatenates the encoded items, as a dialog file holds them back to back.
  std::string Encode(const std::vector<DialogItem>& items) {
    std::string bytes;
    for (const auto& item : items) bytes += EncodeDialogItem(item, variables_);
    return bytes;
  }

  platform::RecordingMessages messages_;
  platform::ScopedMessages scoped_{messages_};
  TextVariables variables_ = VariablesIn(1);
  ItemStore store_;
};

TEST_F(DialogFileTest, ItemsAreWrittenAndReadBackByteForByte) {
  struct Case {
    const char* what;
    DialogItem item;
    std::string bytes;
  };
  // For example, font 15, code "48" and time 100 become "F", "48", "64" and then the text, while a
  // pause of 5 s writes font "0", code "50", time "05" and text "0".
  const Case cases[] = {
      {"pause of 5 s", Item(kPauseKind, 68, 0, "50", "5", "0"),
       "\x19"
       "0500"
       "5"
       "0\0"},
      {"pause of 1 s", Item(kPauseKind, 68, 0, "50", "1", "0"),
       "\x19"
       "0500"
       "1"
       "0\0"},
      {"text with a variable", Item(kTextKind, 0, 2, "41", "10", "Hi [TC]"),
       "\x19"
       "2410A"
       "Hi \x19"
       "81\0"},
      {"font 15, speed 100, movement 13", Item(kTextKind, 13, 15, "48", "100", "Sale"),
       "\x19"
       "F4864Sale\0"},
      {"empty text", Item(kTextKind, 1, 0, "40", "1", ""),
       "\x19"
       "04001\0"},
      {"two adjacent variables", Item(kTextKind, 4, 7, "45", "55", "[HH:MM][WEEKDAY]!"),
       "\x19"
       "74537\x19"
       "91\x19"
       "A5!\0"},
      {"animation", Item(kAnimationKind, 53, 0, "87", "255", "0"),
       "\x19"
       "087FF0\0"},
      {"random", Item(kRandomKind, 69, 0, "AE", "10", "0"),
       "\x19"
       "0AE0A0\0"},
  };
  for (const auto& c : cases) {
    // Building a std::string from a char pointer stops at the first zero byte, so the literal's
    // trailing 0x00 is added back here by taking one byte more.
    const std::string expected(c.bytes.data(), c.bytes.size() + 1);  // with its closing 0x00
    store_.Renew();
    const std::string written = EncodeDialogItem(c.item, variables_);
    EXPECT_EQ(Hex(written), Hex(expected)) << c.what;
    const auto read = Parse(written);
    ASSERT_EQ(read.size(), 1u) << c.what;
    EXPECT_EQ(read[0], c.item) << c.what;
    // Encoding what was read must reproduce the written bytes exactly.
    EXPECT_EQ(EncodeDialogItem(read[0], variables_), written) << c.what;
  }
  EXPECT_TRUE(messages_.Texts().empty());
}

// The pause's font 9 and stray text are written as "0" and "0". The text item's font 200 and time
// 300 come out as "F" and "FF", the largest values that one and two hex digits can hold.
TEST_F(DialogFileTest, TheFixedFormIgnoresTextAndFontOfOtherKinds) {
  const auto pause = Item(kPauseKind, 0, 9, "50", "5", "stray text");
  EXPECT_EQ(EncodeDialogItem(pause, variables_), std::string("\x19"
                                                             "0500"
                                                             "50\0",
                                                             8));
  const auto wide = Item(kTextKind, 0, 200, "41", "300", "x");
  EXPECT_EQ(EncodeDialogItem(wide, variables_), std::string("\x19"
                                                            "F41FFx\0",
                                                            8));
}

TEST_F(DialogFileTest, BracketsThatNameNoVariableStayAsText) {
  // Whatever the user typed in brackets is kept; only a variable's name
  // becomes a mark.
  const struct {
    std::string shown;
    std::string bytes;
  } cases[] = {
      {"a[Blanc]b", "a[Blanc]b"},
      {"a[TC", "a[TC"},
      {"[TC]]",
       "\x19"
       "81]"},
      {"x[tc]y", "x[tc]y"},
      {"[[TC]",
       "[\x19"
       "81"},
      {"50% [off] [xxTF]",
       "50% [off] \x19"
       "84"},
      {"[xxTmaxC]",
       "\x19"
       "82"},
  };
  // The cases show that unknown names, unclosed brackets, names in another letter case and the
  // first "[" of "[[" stay as text. A variable's key in brackets, such as [xxTF], is also accepted
  // as input.
  for (const auto& c : cases) {
    EXPECT_EQ(variables_.Encode(c.shown), c.bytes) << c.shown;
  }
}

TEST_F(DialogFileTest, RawMarksBeforeBracketsDoNotTurnIntoVariablesWhenWrittenAgain) {
  // A stray control character followed by text that is not a variable must
  // not meet hexadecimal digits after the writer has run.
  const std::string bytes(
      "\x19"
      "2410A\x19[xxTmax\x90]a8\0",
      19);
  // Encoding twice must give back the same 19 input bytes both times.
  const auto read = Parse(bytes);
  ASSERT_EQ(read.size(), 1u);
  const std::string once = Encode(read);
  EXPECT_EQ(once, bytes);
  EXPECT_EQ(Encode(Parse(once)), once);
}

// Builds one item for each animation position that has an effect code and one for each movement.
// For each language it adds text items using every named variable, both bracketed and adjacent.
TEST_F(DialogFileTest, EveryKindAndEveryVariableSurviveWriteReadWrite) {
  std::vector<DialogItem> items;
  for (size_t i = 0; i < kAnimationPositionCount; ++i) {
    if (!EffectCodeAt(i)) continue;
    items.push_back(Item(kAnimationKind, static_cast<int32_t>(i), 0, std::string(kEffectCodes[i]),
                         std::to_string(i + 1), "0"));
  }
  for (size_t m = 0; m < kMovementCount; ++m) {
    items.push_back(Item(kTextKind, static_cast<int32_t>(m), static_cast<uint8_t>(m),
                         std::string(kEffectCodes[kMovementEntry + m]), "100", "m"));
  }
  const std::vector<uint8_t> codes = [] {
    std::vector<uint8_t> all;
    for (int c = 0x81; c <= 0x86; ++c) all.push_back(static_cast<uint8_t>(c));
    // 0x98 to 0x9F are skipped because those codes have no name, as the fallback test shows for
    // 0x98.
    for (int c = 0x90; c <= 0xAD; ++c) {
      if (c < 0x98 || c > 0x9F) all.push_back(static_cast<uint8_t>(c));
    }
    return all;
  }();
  for (const int language : {1, 2}) {
    variables_ = VariablesIn(language);
    std::vector<DialogItem> texts = items;
    for (const uint8_t code : codes) {
      const std::string name = *variables_.NameOf(code);
      texts.push_back(Item(kTextKind, 1, 3, "40", "7", "<" + name + "> " + name + name));
    }
    texts.push_back(Item(kPauseKind, 68, 0, "50", "60", "0"));
    texts.push_back(Item(kRandomKind, 69, 0, "AE", "1", "0"));
    // Renewing before each parse keeps the two language passes from filling one store.
    store_.Renew();
    const std::string written = Encode(texts);
    const auto read = Parse(written);
    EXPECT_EQ(read, texts) << "language " << language;
    EXPECT_EQ(Encode(read), written) << "language " << language;
  }
  EXPECT_TRUE(messages_.Texts().empty());
}

// Written in language 1 and read in language 2, only WEEKDAY has a different name. The re-encoding
// still matches, because the marks hold codes rather than names.
TEST_F(DialogFileTest, ADialogReadAfterAChangeOfLanguageShowsTheNewNames) {
  const std::string written = Encode({Item(kTextKind, 0, 1, "41", "3", "[HH:MM] [WEEKDAY] [TC]")});
  variables_ = VariablesIn(2);
  const auto read = Parse(written);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "[HH:MM] [DIA SEMANA] [TC]");
  EXPECT_EQ(Encode(read), written);
}

// With empty tables every name becomes its key in brackets. In the clashing table xxTmaxC repeats
// xxTC's "[T]" and gets its own bracketed key instead, and "plain" likewise falls back to its
// bracketed key.
TEST_F(DialogFileTest, UntranslatableNamesFallBackToDistinctBracketedKeys) {
  settings::LanguageTables empty;
  const auto fallback = TextVariables::FromLanguage(empty);
  EXPECT_EQ(fallback.NameOf(0x81), "[xxTC]");
  EXPECT_EQ(fallback.NameOf(0xAD), "[xxN_MM_DD_AA]");
  EXPECT_EQ(fallback.TimeDate()[8], "Blanc");
  EXPECT_FALSE(fallback.NameOf(0x98));

  settings::LanguageTables clashing;
  clashing.LoadFromBytes("xxLanguages\nOne\nxxTC\n[T]\nxxTmaxC\n[T]\nxxTminC\nplain\nxxEnd\n");
  clashing.SetLanguage(1);
  const auto names = TextVariables::FromLanguage(clashing);
  EXPECT_EQ(names.Temperature()[0], "[T]");
  EXPECT_EQ(names.Temperature()[1], "[xxTmaxC]");
  EXPECT_EQ(names.Temperature()[2], "[xxTminC]");
}

// Marks whose code has no name, a mark followed by non-hex characters, and a mark cut short at the
// text's end all stay in the text as raw bytes and are written back unchanged.
TEST_F(DialogFileTest, MarksWithoutANameAreKeptAsTheyStand) {
  const std::string bytes(
      "\x19"
      "14101a\x19"
      "87b\x19"
      "9Cc\x19"
      "ZZ\x19"
      "8\0",
      21);
  const auto read = Parse(bytes);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, std::string("a\x19"
                                      "87b\x19"
                                      "9Cc\x19"
                                      "ZZ\x19"
                                      "8"));
  EXPECT_EQ(Encode(read), bytes);
}

// A file that is empty or does not start with the control character gives no items. A doubled
// control stops reading after the items before it. Junk between items and an unknown code are
// skipped silently. Cut-short items and non-hex fields end reading with one message.
TEST_F(DialogFileTest, TheReaderStopsOrSkipsOnBadData) {
  const std::string pause(
      "\x19"
      "0500"
      "50\0",
      8);
  const std::string text(
      "\x19"
      "2410A"
      "Hi\0",
      9);
  struct Case {
    const char* what;
    std::string bytes;
    size_t items;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"empty file", "", 0, {kNoInitialControl}},
      {"no initial control", "x" + pause, 0, {kNoInitialControl}},
      {"two controls at the third item", pause + text + "\x19\x19" + pause, 2, {kTwoControls}},
      {"junk between items", pause + "junk" + text + "\x01\xFF" + pause, 3, {}},
      {"unknown code is no item",
       pause +
           "\x19"
           "0600"
           "50" +
           pause,
       2,
       {}},
      {"text code 0x47",
       std::string("\x19"
                   "04701x\0",
                   8),
       1,
       {kEffectNotFound}},
      {"animation code 0x84",
       pause + "\x19"
               "084050",
       2,
       {kEffectNotFound}},
      {"header cut short",
       pause + "\x19"
               "050",
       1,
       {kDialogEndsInsideItem}},
      {"control as last byte", pause + "\x19", 1, {kDialogEndsInsideItem}},
      {"text without its 0x00",
       pause + "\x19"
               "24101abc",
       1,
       {kDialogEndsInsideItem}},
      {"time not hexadecimal",
       pause + "\x19"
               "050G5",
       1,
       {kDialogNotHex}},
      {"code not hexadecimal",
       pause + "\x19"
               "0-005",
       1,
       {kDialogNotHex}},
      {"font not hexadecimal",
       pause +
           "\x19"
           "G4101a" +
           std::string(1, '\0'),
       1,
       {kDialogNotHex}},
      {"fixed items without their tail",
       "\x19"
       "0500"
       "5\x19"
       "0AE0A",
       2,
       {}},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    store_.Renew();
    // The store's count equals the number of items returned, so an item that is refused takes no
    // row.
    EXPECT_EQ(Parse(c.bytes).size(), c.items) << c.what;
    EXPECT_EQ(messages_.Texts(), c.messages) << c.what;
    EXPECT_EQ(store_.Count(), c.items) << c.what;
  }
}

// An unrecognised code is kept as text, with -1 as its effect index.
TEST_F(DialogFileTest, AnItemWithAnUnknownEffectIsListedWithoutAnIndex) {
  const auto read =
      Parse(std::string("\x19"
                        "04701x\0",
                        8));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].kind, kTextKind);
  EXPECT_EQ(read[0].code, "47");
  EXPECT_EQ(read[0].effectIndex, -1);
}

// With 520 pauses, more than the store holds, reading stops at kCapacity with one kItemStoreFull
// message. Add then fails, and At beyond the count throws.
TEST_F(DialogFileTest, AFullStoreEndsReadingWithOneMessage) {
  std::string bytes;
  for (int i = 0; i < 520; ++i)
    bytes += std::string(
        "\x19"
        "0500"
        "10\0",
        8);
  EXPECT_EQ(Parse(bytes).size(), ItemStore::kCapacity);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kItemStoreFull});
  EXPECT_FALSE(store_.Add({}));
  EXPECT_THROW(store_.At(ItemStore::kCapacity), std::out_of_range);

  store_.Renew();
  EXPECT_EQ(store_.Count(), 0u);
  EXPECT_THROW(store_.At(0), std::out_of_range);
  // After Renew the store is usable again: the first 16 bytes are two 8-byte pauses.
  EXPECT_EQ(Parse(bytes.substr(0, 16)).size(), 2u);
}

TEST_F(DialogFileTest, DecodeEffectIdFindsAnimationsInTheTableAndMovementsInTheirPart) {
  const struct {
    uint8_t code;
    int index;
  } cases[] = {
      {0xA6, 0},  {0x97, 37}, {0x80, 48}, {0x87, 53}, {0x9F, 30}, {0xA0, 29},
      {0x41, 0},  {0x40, 1},  {0x48, 13}, {0x4D, 12}, {0x50, 68}, {0xAE, 69},
      {0x47, -1}, {0x4A, -1}, {0x84, -1}, {0x85, -1}, {0x20, -1}, {0x00, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeEffectID(c.code), c.index) << std::hex << int(c.code);
  }
  // Position 38 has no code, and 70 is past the last position.
  EXPECT_FALSE(EffectCodeAt(38));
  EXPECT_FALSE(EffectCodeAt(70));
}

// SaveDialogFile writes exactly the bytes Encode gives. Loading a missing file records the file
// error and then kNoInitialControl, because the empty data is still parsed.
TEST_F(DialogFileTest, SavingAndLoadingGoThroughTheFile) {
  testing_support::TempDir dir;
  const std::vector<DialogItem> items = {Item(kTextKind, 0, 2, "41", "10", "Hi [TC]"),
                                         Item(kPauseKind, 68, 0, "50", "5", "0")};
  ASSERT_TRUE(SaveDialogFile(dir / "Hi.dlg", items, variables_));
  EXPECT_EQ(testing_support::ReadFile(dir / "Hi.dlg"), Encode(items));
  const auto rows = LoadDialogFile(dir / "Hi.dlg", store_, variables_);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(store_.At(rows[0]), items[0]);
  EXPECT_EQ(store_.At(rows[1]), items[1]);

  store_.Renew();
  EXPECT_TRUE(LoadDialogFile(dir / "Missing.dlg", store_, variables_).empty());
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{kFileOperationError, kNoInitialControl}));
}

TEST_F(DialogFileTest, WritersRefuseWhatTheReaderWouldNotTakeBackWhole) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "Old.dlg", "kept");
  const DialogItem pause = Item(kPauseKind, 68, 0, "50", "5", "0");
  // A text item of about 40 KiB: 30 of them pass the bound of the reader.
  const DialogItem longText = Item(kTextKind, 0, 2, "41", "10", std::string(40000, 'x'));
  const struct {
    std::vector<DialogItem> items;
    std::string message;
  } cases[] = {
      {std::vector<DialogItem>(ItemStore::kCapacity + 1, pause),
       TooManyItemsToStoreMessage(ItemStore::kCapacity + 1)},
      {std::vector<DialogItem>(30, longText), ""},
  };
  // Both refusals leave the old file's "kept" and show one message saying that nothing has been
  // written. The message for too many items is checked exactly.
  for (const auto& c : cases) {
    messages_.Clear();
    EXPECT_FALSE(SaveDialogFile(dir / "Old.dlg", c.items, variables_));
    EXPECT_EQ(testing_support::ReadFile(dir / "Old.dlg"), "kept");
    ASSERT_EQ(messages_.Texts().size(), 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(messages_.Texts()[0], c.message);
    }
    EXPECT_NE(messages_.Texts()[0].find("nothing has been written"), std::string::npos);
  }
  // Exactly as many items as the reader holds are written and read back.
  messages_.Clear();
  const std::vector<DialogItem> full(ItemStore::kCapacity, pause);
  ASSERT_TRUE(SaveDialogFile(dir / "Full.dlg", full, variables_));
  EXPECT_EQ(LoadDialogFile(dir / "Full.dlg", store_, variables_).size(), ItemStore::kCapacity);
  EXPECT_TRUE(messages_.Texts().empty());
}

}  // namespace
}  // namespace content
