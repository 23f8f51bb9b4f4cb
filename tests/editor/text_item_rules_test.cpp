/*
 * Tests the rules that keep time, date and temperature variables whole inside a text item. The
 * variable names come from a TextVariables built from two lists. The check accepts a bracketed
 * token only when it equals one of those names exactly, and TextItemField keeps the last text that
 * passed. TemperaturePosition maps a shown value and a unit to an index into the temperature list.
 */
#include "editor/text_item_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using editor::ShowTemperature;
using editor::TemperatureUnit;

// There are six temperature names and a time-date list. Most of its entries are [D<index>],
// entries 8 to 15 are kBlankVariable, and entries 0, 2 and 16 get the names the texts below use.
content::TextVariables Names() {
  content::TemperatureNames temperature = {"[TC]", "[TMAXC]", "[TMINC]",
                                           "[TF]", "[TMAXF]", "[TMINF]"};
  content::TimeDateNames timeDate;
  for (size_t i = 0; i < timeDate.size(); ++i) timeDate[i] = "[D" + std::to_string(i) + "]";
  timeDate[0] = "[HH:MM:SS]";
  timeDate[2] = "[HH:MM:SS AM/PM]";
  for (size_t i = 8; i < 16; ++i) timeDate[i] = content::kBlankVariable;
  timeDate[16] = "[YYYY]";
  return content::TextVariables(temperature, timeDate);
}

struct TextCase {
  const char* text;
  bool intact;
};

class VariablesIntactTexts : public testing::TestWithParam<TextCase> {};

TEST_P(VariablesIntactTexts, AcceptOnlyWholeKnownVariables) {
  EXPECT_EQ(editor::VariablesIntact(GetParam().text, Names()), GetParam().intact)
      << GetParam().text;
}

// Brackets must close into whole tokens, each an exact known name. Text outside brackets,
// including the bare word Blanc, is free.
INSTANTIATE_TEST_SUITE_P(
    Table, VariablesIntactTexts,
    testing::Values(TextCase{"", true}, TextCase{"Open today", true},
                    TextCase{"It is [TC] now", true},
                    // Two variables side by side, nothing between them.
                    TextCase{"[HH:MM:SS][YYYY]", true}, TextCase{"[HH:MM:SS AM/PM] [TMINF]", true},
                    // A lone bracket anywhere.
                    TextCase{"[", false}, TextCase{"]", false}, TextCase{"Sale [", false},
                    TextCase{"Sale ] now", false}, TextCase{"[TC] ]", false},
                    // One letter of a variable deleted, or one added.
                    TextCase{"It is [T] now", false}, TextCase{"[HH:MMSS]", false},
                    TextCase{"[TCC]", false}, TextCase{"[TC", false}, TextCase{"TC]", false},
                    // The placeholder of the unused codes is no variable.
                    TextCase{"[Blanc]", false}, TextCase{"Blanc", true},
                    // Names compare exactly.
                    TextCase{"[tc]", false}, TextCase{"[ TC]", false},
                    // The token runs to the first "]", so a "[" inside it
                    // spoils it.
                    TextCase{"[x[TC]", false}, TextCase{"[]", false}));

// A refused Change leaves LastGood as it was. Removing a whole variable passes, and an empty text
// passes Change but is not Acceptable.
TEST(TextItemField, RefusedChangeKeepsTheLastGoodText) {
  const content::TextVariables names = Names();
  editor::TextItemField field("Hot: [TC]");
  EXPECT_FALSE(field.Change("Hot: [T]", names));
  EXPECT_EQ(field.LastGood(), "Hot: [TC]");
  // The whole variable removed at once is fine.
  EXPECT_TRUE(field.Change("Hot: ", names));
  EXPECT_EQ(field.LastGood(), "Hot: ");
  EXPECT_TRUE(field.Acceptable());
  EXPECT_TRUE(field.Change("", names));
  EXPECT_FALSE(field.Acceptable());
}

// Whether a text passes depends on the lists given to Change: [TC] is known only in Names(), and
// [TA] only in the other list.
TEST(TextItemField, NamesOfAnotherLanguageAreForeignTokens) {
  content::TemperatureNames temperature = {"[TA]", "[TMAXC]", "[TMINC]",
                                           "[TF]", "[TMAXF]", "[TMINF]"};
  content::TimeDateNames timeDate;
  for (size_t i = 0; i < timeDate.size(); ++i) timeDate[i] = "[E" + std::to_string(i) + "]";
  const content::TextVariables other(temperature, timeDate);
  editor::TextItemField field;
  EXPECT_TRUE(field.Change("[TC]", Names()));
  EXPECT_FALSE(field.Change("[TC] ", other));
  EXPECT_TRUE(field.Change("[TA] ", other));
}

// Celsius takes positions 0 to 2 and Fahrenheit 3 to 5, each in the order actual, maximum,
// minimum. The code that CodeOf gives for the name at a position rises by one with the position,
// and the same position indexes kTemperatureKeys.
TEST(TemperaturePosition, EachChoiceHasItsOwnVariable) {
  struct Case {
    ShowTemperature show;
    TemperatureUnit unit;
    int position;
  };
  for (const Case& c : {Case{ShowTemperature::kActual, TemperatureUnit::kCelsius, 0},
                        Case{ShowTemperature::kMaximumOfDay, TemperatureUnit::kCelsius, 1},
                        Case{ShowTemperature::kMinimumOfDay, TemperatureUnit::kCelsius, 2},
                        Case{ShowTemperature::kActual, TemperatureUnit::kFahrenheit, 3},
                        Case{ShowTemperature::kMaximumOfDay, TemperatureUnit::kFahrenheit, 4},
                        Case{ShowTemperature::kMinimumOfDay, TemperatureUnit::kFahrenheit, 5}}) {
    EXPECT_EQ(editor::TemperaturePosition(c.show, c.unit), c.position);
    // The list the position points into is the one the dialog files use.
    EXPECT_EQ(Names().CodeOf(Names().Temperature()[c.position]), 0x81 + c.position);
  }
  EXPECT_EQ(content::kTemperatureKeys[editor::TemperaturePosition(ShowTemperature::kMinimumOfDay,
                                                                  TemperatureUnit::kFahrenheit)],
            std::string("xxTminF"));
}

}  // namespace
