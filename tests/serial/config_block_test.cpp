/*
 * Tests how the 4096-byte configuration block is built from ConfigurationBlockFields, along with
 * the date and time text parsers that fill those fields. The block holds little-endian 16-bit
 * words: clock words in its first 16 bytes, then mode, language and model values between offsets
 * 514 and 525. Every other byte from offset 16 on must be zero. A day-of-week helper counts Monday
 * as 0.
 */
#include "image/config_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using devicelink::ConfigurationBlockFields;

// Low byte first, then the high byte shifted by 8.
uint16_t Word(const std::array<uint8_t, 4096>& block, size_t offset) {
  return static_cast<uint16_t>(block[offset] | block[offset + 1] << 8);
}

TEST(ConfigurationBlock, ClockWordsLeadTheBlock) {
  ConfigurationBlockFields fields;
  ASSERT_TRUE(devicelink::SetDateFromText(fields, "01/01/2024"));
  ASSERT_TRUE(devicelink::SetTimeFromText(fields, "13:05:09"));
  const auto block = devicelink::BuildConfigurationBlock(fields);
  // The order runs day 1, second 9, minute 5, hour 13, two zero words, year 2024, then zero.
  const std::vector<uint16_t> expected = {1, 9, 5, 13, 0, 0, 2024, 0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Word(block, 2 * i), expected[i]) << i;
}

TEST(ConfigurationBlock, ModeLanguageAndModelBytes) {
  struct Case {
    bool slave;
    int language;
    int model;
    uint16_t mode;
    uint16_t firstLanguage;
    uint8_t modelByte;
  };
  // Slave mode sets word 514 to 0x0100. Language position 0 sets word 518 to 1, and any other
  // position gives 0. The model position is stored as a byte, with -1 stored as 0xFF.
  for (const Case c : {Case{true, 1, 2, 0x0100, 0, 2}, Case{false, 0, 0, 0, 1, 0},
                       Case{false, -1, -1, 0, 0, 0xFF}}) {
    ConfigurationBlockFields fields;
    fields.slave = c.slave;
    fields.languagePosition = c.language;
    fields.modelPosition = c.model;
    const auto block = devicelink::BuildConfigurationBlock(fields);
    EXPECT_EQ(block[514], c.mode & 0xFF);
    EXPECT_EQ(block[515], c.mode >> 8);
    EXPECT_EQ(Word(block, 518), c.firstLanguage);
    // Words 520 and 522 and byte 524 are the same in every case.
    EXPECT_EQ(Word(block, 520), 0x1409);
    EXPECT_EQ(Word(block, 522), 0x0901);
    EXPECT_EQ(block[524], 0x0E);
    EXPECT_EQ(block[525], c.modelByte);
    size_t nonZero = 0;
    for (size_t i = 16; i < block.size(); ++i) {
      // Bytes 516 and 517 are included in the check, so they must be zero too.
      if (i != 514 && i != 515 && (i < 518 || i > 525) && block[i] != 0) ++nonZero;
    }
    EXPECT_EQ(nonZero, 0u);
  }
}

TEST(ConfigurationBlock, DayOfWeekCountsFromMonday) {
  struct Case {
    int year, month, day, weekday;
  };
  // 1 January 2024 is 0 and 7 January is 6. The cases also cover the leap day of 2000, a date in
  // 1899 and the last day of 2023.
  for (const Case c : {Case{2024, 1, 1, 0}, Case{2024, 1, 7, 6}, Case{2000, 2, 29, 1},
                       Case{1899, 12, 30, 5}, Case{2023, 12, 31, 6}}) {
    EXPECT_EQ(devicelink::DayOfWeekFromMonday(c.year, c.month, c.day), c.weekday) << c.year;
  }
}

TEST(ConfigurationBlock, DateAndTimeTextsMustBeReal) {
  ConfigurationBlockFields fields;
  // Dates must be DD/MM/YYYY with two-digit day and month and be real days: 29/02 fails in 2023,
  // as do day 32, month 13, single digits, dashes and empty text.
  for (const char* bad : {"29/02/2023", "32/01/2024", "1/1/2024", "01-01-2024", "01/13/2024", ""}) {
    EXPECT_FALSE(devicelink::SetDateFromText(fields, bad)) << bad;
  }
  // Times need two-digit hours below 24, minutes and seconds below 60, and all three parts.
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:02:03", "12:00"}) {
    EXPECT_FALSE(devicelink::SetTimeFromText(fields, bad)) << bad;
  }
  // A rejected text leaves the fields as they were.
  EXPECT_EQ(fields.year, ConfigurationBlockFields{}.year);
  EXPECT_TRUE(devicelink::SetDateFromText(fields, "29/02/2024"));
  EXPECT_EQ(fields.day, 29);
}

}  // namespace
