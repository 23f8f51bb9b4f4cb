/*
 * Checks conversion between Windows-1252 and UTF-8 in both directions, including how each
 * direction handles what the other cannot hold.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase {
  std::string cp1252;
  std::string utf8;
};

TEST(TextCodec, ConvertsBothWays) {
  const CodecCase cases[] = {
      {"Hello", "Hello"},
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"Espa\xF1"
       "a",
       "Espa\xC3\xB1"
       "a"},                     // n with tilde
      {"25\xBA", "25\xC2\xBA"},  // masculine ordinal
      {"", ""},
  };
  // Each case must round-trip exactly, so only bytes defined in both encodings belong here.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(platform::Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(platform::Utf8ToCp1252("a\xE4\xB8\xAD"
                                   "b"),
            "a?b");  // a CJK character
  EXPECT_EQ(platform::Utf8ToCp1252("a\xFF"
                                   "b"),
            "a?b");  // not UTF-8 at all
}

// Byte 0x81 is undefined in the code page and becomes a three-byte UTF-8 replacement instead of
// being dropped.
TEST(TextCodec, UndefinedCp1252BytesAreReplaced) {
  EXPECT_EQ(platform::Cp1252ToUtf8("a\x81"
                                   "b"),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
