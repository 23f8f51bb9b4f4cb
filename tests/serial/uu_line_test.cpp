/*
 * Unit tests for the uuencoded line codec, the table of flash sectors and the decoder for parity
 * marks. An encoded line starts with a character giving the byte count plus 32 and turns each
 * group of three bytes into four characters, with zero written as a grave accent. It pads a
 * partial group and ends with CR LF.
 */
#include "transfer/serial_uu_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/serial_parity_marks.h"
#include "transfer/boot_loader_sectors.h"

namespace {

TEST(UuLine, EncodesGroupsOfThreeBytes) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* line;
  };
  // For {0x01}, the length character is '!' (1 + 32). The padded group 01 00 00 splits into 6-bit
  // values 0, 16, 0 and 0, which are written as '`', '0', '`' and '`'.
  const Case cases[] = {
      {{0, 0, 0}, "#````\r\n"},
      {{0xFF, 0xFF, 0xFF}, "#____\r\n"},
      {{'C', 'a', 't'}, "#0V%T\r\n"},
      {{0x01}, "!`0``\r\n"},
      {{0x00, 0x10, 0x83, 0x10}, "$`!\"#$```\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(devicelink::EncodeUuLine(c.bytes.data(), static_cast<int>(c.bytes.size())), c.line);
  }
}

TEST(UuLine, FullLineIsSixtyThreeCharactersAndDecodesBack) {
  std::vector<uint8_t> bytes(45);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 5);
  const std::string line = devicelink::EncodeUuLine(bytes.data(), 45);
  ASSERT_EQ(line.size(), 63u);
  EXPECT_EQ(line[0], 'M');
  // The CR LF is dropped before decoding, so the decoder takes the 61 characters that carry the
  // length and the data.
  const auto decoded = devicelink::DecodeUuLine(line.substr(0, 61));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, bytes);
}

TEST(UuLine, MalformedLinesAreRefused) {
  for (const char* line : {"", "N", "#```", "#`````", "#``a`", " "}) {
    EXPECT_FALSE(devicelink::DecodeUuLine(line)) << line;
  }
}

TEST(FlashSectors, LayoutOfThe2138) {
  struct Case {
    uint32_t address;
    uint32_t sector;
  };
  for (const Case c :
       {Case{0, 0}, Case{0x1000, 1}, Case{0x7FFF, 7}, Case{0x8000, 8}, Case{0x30000, 13},
        Case{0x37FFF, 13}, Case{0x77FFF, 21}, Case{0x78000, 22}, Case{0x7CFFF, 26}}) {
    const auto sector = devicelink::SectorOf(c.address);
    ASSERT_TRUE(sector) << c.address;
    EXPECT_EQ(sector->number, c.sector) << c.address;
  }
  EXPECT_FALSE(devicelink::SectorOf(0x7D000));
}

TEST(ParityMarks, ErrorBytesBecomeQuestionMarks) {
  struct Case {
    std::vector<uint8_t> in;
    std::vector<uint8_t> out;
  };
  // 0xFF 0xFF gives one real 0xFF. 0xFF 0x00 marks the next byte as received with an error, and it
  // becomes '?'. Other bytes pass as they are.
  const Case cases[] = {
      {{0x41, 0x42}, {0x41, 0x42}},
      {{0xFF, 0xFF, 0x41}, {0xFF, 0x41}},
      {{0xFF, 0x00, 0x55, 0x41}, {'?', 0x41}},
      {{0x00, 0xFF, 0x00, 0x00}, {0x00, '?'}},
  };
  for (const auto& c : cases) {
    platform::ParityMarkDecoder decoder;
    std::vector<uint8_t> out;
    for (uint8_t b : c.in) {
      if (auto d = decoder.Feed(b)) out.push_back(*d);
    }
    EXPECT_EQ(out, c.out);
  }
}

}  // namespace
