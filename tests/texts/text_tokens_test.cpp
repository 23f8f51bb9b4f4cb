/*
 * Checks TextTokens in four areas: variable expansion, plain text, tokens and line edits.
 * ExpandVariables turns marked codes into temperatures, times and dates. PlainText freezes its
 * expansion until Restart. NextToken cuts text into words of at most twenty characters. The static
 * line helpers edit a char buffer without ever writing past it. The time tests install a
 * FixedTimeOfDay through a ScopedTimeOfDay, and one test also installs regional names through
 * SetLocaleNames.
 */
#include "render/text_tokens.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/locale_names.h"
#include "render/time_of_day.h"

namespace {

using render::LocalDateTime;
using render::TextTokens;

// Builds kVariableMark followed by two code characters, the three-byte form that ExpandVariables
// reads as one variable.
std::string Mark(const char* digits) {
  return std::string(1, render::kVariableMark) + digits;
}

// Regional settings that differ from the English default in every part.
class SpanishNames final : public platform::LocaleNames {
 public:
  std::string MonthName(int month) const override {
    static const char* const kMonths[12] = {"enero", "febrero", "marzo",     "abril",
                                            "mayo",  "junio",   "julio",     "agosto",
                                            "sept",  "octubre", "noviembre", "diciembre"};
    // month runs from 1 to 12, while weekday indexes from 0, which is Sunday, as in the test
    // moment of Sunday 8 December.
    return kMonths[month - 1];
  }
  std::string WeekdayName(int weekday) const override {
    static const char* const kDays[7] = {"domingo", "lunes",   "martes", "mi\xE9rcoles",
                                         "jueves",  "viernes", "sabado"};
    return kDays[weekday];
  }
  // These differ from the default '/' and ':' so that each expected date or time shows which
  // separator was used.
  char DateSeparator() const override { return '-'; }
  char TimeSeparator() const override { return '.'; }
};

struct ExpandCase {
  std::string marked;
  std::string plain;
};

TEST(ExpandVariables, TemperaturesAndStrayMarks) {
  // Temperature codes give a number, a degree sign and a unit. A mark is dropped together with its
  // code characters when the code names no variable, is lowercase or is not hexadecimal. A mark
  // cut short at the end of the text is also dropped. An embedded NUL ends the text, so only "up
  // to" remains.
  const std::vector<ExpandCase> cases = {
      {"Hoy "
       "\x19"
       "81",
       "Hoy 23\xBA"
       "C"},
      {"Hoy "
       "\x19"
       "86",
       "Hoy 23\xBA"
       "F"},
      {"\x19"
       "82"
       "\x19"
       "83"
       "\x19"
       "84"
       "\x19"
       "85",
       "40\xBA"
       "C-5\xBA"
       "C70\xBA"
       "F100\xBA"
       "F"},
      {"a"
       "\x19"
       "87"
       "b"
       "\x19"
       "88"
       "c",
       "abc"},
      {"a"
       "\x19"
       "50"
       "b",
       "ab"},  // a mark that names no variable
      {"a"
       "\x19"
       "9A"
       "b",
       "ab"},  // a time code without a form
      {"a"
       "\x19"
       "Z1"
       "b",
       "ab"},  // not hexadecimal: still three bytes
      {"x"
       "\x19"
       "8",
       "x"},  // cut short at the end of the text
      {std::string("up to\0 not this", 15), "up to"},
      {"lower "
       "\x19"
       "8a"
       "\x19"
       "81",
       "lower 23\xBA"
       "C"},
  };
  const TextTokens tokens;
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(tokens.ExpandVariables(c.marked), c.plain) << c.plain;
  }
}

struct TimeCase {
  const char* digits;
  const char* shown;
};

TEST(ExpandVariables, EveryTimeAndDateFormUsesTheRegionalNamesAndSeparators) {
  // Sunday 8 December 2024, 15:04:05.
  const render::FixedTimeOfDay moment({2024, 12, 8, 0, 15, 4, 5});
  render::ScopedTimeOfDay useMoment(moment);
  const SpanishNames spanish;
  // The pointer to the local spanish object is cleared again before the test ends.
  platform::SetLocaleNames(&spanish);
  // Codes 9x give time forms and Ax give date forms; 98 and 9F expand to nothing. In the
  // twelve-hour forms hour 15 becomes 03 PM.
  const std::vector<TimeCase> cases = {
      {"90", "15.04.05"},
      {"91", "15.04"},
      {"92", "03.04.05 PM"},
      {"93", "03.04 PM"},
      {"94", "15"},
      {"95", "03 PM"},
      {"96", "04"},
      {"97", "05"},
      {"98", ""},
      {"9F", ""},
      {"A0", "2024"},
      {"A1", "24"},
      {"A2", "12"},
      {"A3", "diciembre"},
      {"A4", "08"},
      {"A5", "domingo"},
      {"A6", "08-12-2024"},
      {"A7", "08-12-24"},
      {"A8", "08-diciembre-2024"},
      {"A9", "08-diciembre-24"},
      {"AA", "12-08-2024"},
      {"AB", "12-08-24"},
      {"AC", "diciembre-08-2024"},
      {"AD", "diciembre-08-24"},
  };
  const TextTokens tokens;
  for (const TimeCase& c : cases) {
    // The angle brackets on both sides show that an empty expansion leaves "<>" and does not eat
    // its neighbours.
    std::string marked = Mark(c.digits);
    marked.insert(0, 1, '<');
    marked.push_back('>');
    std::string shown = c.shown;
    shown.insert(0, 1, '<');
    shown.push_back('>');
    EXPECT_EQ(tokens.ExpandVariables(marked), shown) << c.digits;
  }
  platform::SetLocaleNames(nullptr);
  // With the locale cleared, A8 falls back to the English month name and the '/' separator.
  EXPECT_EQ(tokens.ExpandVariables(Mark("A8")), "08/December/2024");
}

TEST(ExpandVariables, TwelveHourClockAroundMidnightAndNoon) {
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "12:30 AM"}, {11, "11:30 AM"}, {12, "12:30 PM"}, {23, "11:30 PM"}};
  const TextTokens tokens;
  for (const auto& [hour, shown] : cases) {
    const render::FixedTimeOfDay moment({2001, 2, 3, 6, hour, 30, 0});
    render::ScopedTimeOfDay useMoment(moment);
    EXPECT_EQ(tokens.ExpandVariables(Mark("93")), shown) << hour;
  }
}

TEST(PlainText, TimeStandsStillUntilTheNextRestart) {
  render::FixedTimeOfDay moment({2024, 1, 1, 1, 10, 0, 0});
  render::ScopedTimeOfDay useMoment(moment);
  TextTokens tokens;
  const std::string text = "at " + Mark("91");
  EXPECT_EQ(tokens.PlainText(text), "at 10:00");
  // Moving the clock one minute does not change the second PlainText result; only Restart makes it
  // read the clock again.
  moment.Set({2024, 1, 1, 1, 10, 1, 0});
  EXPECT_EQ(tokens.PlainText(text), "at 10:00");
  tokens.Restart();
  EXPECT_EQ(tokens.PlainText(text), "at 10:01");
}

TEST(PlainText, ControlCharactersBecomeWordBreaks) {
  TextTokens tokens;
  // Tab and carriage return each become a single space.
  EXPECT_EQ(tokens.PlainText("one\ttwo\rthree"), "one two three");
}

struct TokenCase {
  std::string text;
  std::vector<std::string> tokens;  // in order, until the cursor reaches the end
};

TEST(NextToken, CutsWordsOfAtMostTwentyCharactersAndSkipsOnlySpaces) {
  const std::string letters45 = std::string(20, 'A') + std::string(20, 'B') + "CCCCC";
  // A 45-letter run splits 20, 20, 5. Repeated spaces are skipped. Trailing spaces leave a final
  // empty token, and an empty text gives one empty token.
  const std::vector<TokenCase> cases = {
      {letters45, {std::string(20, 'A'), std::string(20, 'B'), "CCCCC"}},
      {"ONE  TWO", {"ONE", "TWO"}},
      {"  lead trail  ", {"lead", "trail", ""}},
      {"", {""}},
      {"23\xBA"
       "C 03:04:05 PM",
       {"23\xBA"
        "C",
        "03:04:05", "PM"}},
  };
  for (const TokenCase& c : cases) {
    TextTokens tokens;
    size_t cursor = 0;
    std::vector<std::string> got;
    std::array<char, 32> destination{};
    // The do-while takes at least one token even from empty text, and the size limit of 10 stops a
    // loop whose cursor never reaches the end.
    do {
      const size_t length = tokens.NextToken(c.text, cursor, destination);
      EXPECT_EQ(length, std::string(destination.data()).size());
      EXPECT_STREQ(tokens.Token(), destination.data());
      got.emplace_back(destination.data());
    } while (!TextTokens::AtEnd(c.text, cursor) && got.size() < 10);
    EXPECT_EQ(got, c.tokens) << c.text;
  }
}

TEST(NextToken, StopsAtAControlCharacterWithoutMoving) {
  TextTokens tokens;
  const std::string text = "ab\tcd";
  size_t cursor = 0;
  std::array<char, 8> destination{};
  EXPECT_EQ(tokens.NextToken(text, cursor, destination), 2u);
  // At the tab the call returns 0 and leaves cursor at 2, so NextToken alone never moves past a
  // control character.
  EXPECT_EQ(tokens.NextToken(text, cursor, destination), 0u);
  EXPECT_EQ(cursor, 2u);
  EXPECT_STREQ(destination.data(), "");
}

TEST(NextToken, ASmallDestinationGetsATerminatedPrefix) {
  TextTokens tokens;
  size_t cursor = 0;
  std::array<char, 4> destination{};
  // The result is the full token length of 7, although only three characters and the terminator
  // fit; Token() still holds the whole word.
  EXPECT_EQ(tokens.NextToken("abcdefg", cursor, destination), 7u);
  EXPECT_STREQ(destination.data(), "abc");
  EXPECT_STREQ(tokens.Token(), "abcdefg");
}

TEST(LineOperations, NeverWritePastTheBufferAndStayTerminated) {
  std::array<char, 8> storage{};
  storage.fill('#');
  // The span's 6 bytes include the terminator, so the line holds at most 5 characters. CopyLine
  // with 3 gives "abc" and AppendLine fills it to "abc01" with no room left. DropFront 2 leaves
  // "c01" with room 2, and the next AppendLine adds just one 'x'.
  const std::span<char> line(storage.data(), 6);  // the last two bytes are a guard
  TextTokens::CopyLine(line, "abcdef", 3);
  EXPECT_STREQ(line.data(), "abc");
  TextTokens::AppendLine(line, "0123456789");
  EXPECT_STREQ(line.data(), "abc01");
  EXPECT_EQ(TextTokens::LineRoom(line), 0u);
  TextTokens::AppendLine(line, "zz", 1);
  EXPECT_STREQ(line.data(), "abc01");
  TextTokens::DropFront(line, 2);
  EXPECT_STREQ(line.data(), "c01");
  EXPECT_EQ(TextTokens::LineRoom(line), 2u);
  TextTokens::AppendLine(line, "xyz", 1);
  EXPECT_STREQ(line.data(), "c01x");
  TextTokens::DropFront(line, 99);
  EXPECT_EQ(TextTokens::LineLength(line), 0u);
  EXPECT_EQ(storage[6], '#');
  EXPECT_EQ(storage[7], '#');
}

TEST(LineOperations, AnUnterminatedBufferIsMeasuredWithinItsBounds) {
  std::array<char, 4> line = {'a', 'b', 'c', 'd'};
  // With no terminator the length stops at the buffer's 4 bytes. The append then gives up the last
  // byte for a terminator, leaving "abc".
  EXPECT_EQ(TextTokens::LineLength(line), 4u);
  EXPECT_EQ(TextTokens::LineRoom(line), 0u);
  TextTokens::AppendLine(line, "e");
  EXPECT_STREQ(line.data(), "abc");
}

}  // namespace
