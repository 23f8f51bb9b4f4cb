/*
 * Checks IntelHexReader, which turns Intel HEX text into an image of 128 blocks of 4096 bytes in
 * which unwritten bytes read 0xFF. Accepted files are compared byte by byte with a map of expected
 * addresses. Refused files are judged by the error text, the line number and the bytes left in the
 * image. A last case compares the reader with the binary that srec_cat builds from the same file.
 * Each case uses a fresh reader, because a load replaces whatever the previous one left.
 */
#include "image/intel_hex_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using devicelink::IntelHexReader;
using testing_support::TempDir;

// One Intel HEX record with its checksum, for lines the cases build.
std::string Record(uint8_t type, uint16_t address, const std::vector<uint8_t>& data) {
  // The record is the count, the address high byte, the address low byte and the type, then the
  // data. The checksum is the two's complement of their byte sum, so the whole line sums to zero.
  // For type 0 at address 0 with data 07 the sum is 0x08 and the checksum 0xF8, which gives
  // ":0100000007F8".
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(data.size()),
                                static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address & 0xFF), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  uint8_t sum = 0;
  for (uint8_t b : bytes) sum = static_cast<uint8_t>(sum + b);
  // A sum of 0 gives 0x100, and the cast turns that back into 0.
  bytes.push_back(static_cast<uint8_t>(0x100 - sum));
  std::string line = ":";
  char pair[3];
  for (uint8_t b : bytes) {
    // The reader refuses lower-case hex, so the digits must be upper case. Three chars hold the
    // two digits and the terminator.
    std::snprintf(pair, sizeof pair, "%02X", b);
    line += pair;
  }
  return line + "\n";
}

// Bytes every case expects, by absolute address; everything else is 0xFF.
using Expected = std::map<uint32_t, uint8_t>;

// Every byte of every block is checked. The first wrong byte ends the check, so a broken load
// reports one failure, not thousands.
void ExpectImage(const IntelHexReader& hex, const Expected& expected) {
  std::vector<bool> blockHasData(IntelHexReader::kBlockCount, false);
  // A block counts as holding data when any expected address falls in it, whatever the value
  // there. For example, address 0x1000 marks block 1.
  for (const auto& [address, value] : expected) blockHasData[address / 4096] = true;
  for (int block = 0; block < IntelHexReader::BlockCount(); ++block) {
    EXPECT_EQ(hex.BlockHasData(block), blockHasData[block]) << "block " << block;
    const auto data = hex.BlockData(block);
    for (int i = 0; i < IntelHexReader::BlockSize(); ++i) {
      const uint32_t address = static_cast<uint32_t>(block * 4096 + i);
      const auto it = expected.find(address);
      const uint8_t want = it == expected.end() ? 0xFF : it->second;
      if (data[i] != want) {
        ADD_FAILURE() << "byte at " << address << " is " << int(data[i]) << ", want " << int(want);
        return;
      }
    }
  }
}

struct LoadCase {
  const char* what;
  std::string text;
  Expected bytes;
};

const std::string kEnd = ":00000001FF\n";

TEST(IntelHexReader, AcceptedFilesFillTheBlocks) {
  // The extended linear record ":020000040001F9" sets the base to 1 << 16 = 65536. The segment
  // record with 0x2000 gives 0x2000 * 16 + 0x10 = 0x20010. ":020000040007F3" followed by address
  // 0xFFFF reaches 0x7FFFF, the last byte of the image. An end-of-file record does not stop the
  // reading of later lines, and the last line needs no line end.
  const LoadCase cases[] = {
      {"one data line", ":0400000001020304F2\r\n" + kEnd, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {"across the 4 KiB boundary",
       Record(0, 0x0FFE, {0xA1, 0xA2, 0xA3, 0xA4}) + kEnd,
       {{0x0FFE, 0xA1}, {0x0FFF, 0xA2}, {0x1000, 0xA3}, {0x1001, 0xA4}}},
      {"extended linear address",
       ":020000040001F9\n" + Record(0, 0, {0x55}) + kEnd,
       {{65536, 0x55}}},
      {"extended segment address",
       Record(2, 0, {0x20, 0x00}) + Record(0, 0x10, {0x66}) + kEnd,
       {{0x20010, 0x66}}},
      {"lines after end of file are read",
       ":00000001FF\n:0400000001020304F2\n",
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {"blank lines and bare carriage returns",
       "\r\n\n" + Record(0, 0x7FFF, {9}) + "\r\r:00000001FF",
       {{0x7FFF, 9}}},
      {"zero bytes and line ends after the last line",
       Record(0, 0, {7}) + kEnd + std::string(3, '\0') + "\r\n",
       {{0, 7}}},
      {"last byte of the image",
       ":020000040007F3\n" + Record(0, 0xFFFF, {0x42}) + kEnd,
       {{0x7FFFF, 0x42}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IntelHexReader hex;
    // The error text is printed if an accepted file is refused. After a success it must be empty.
    EXPECT_TRUE(hex.LoadText(c.text)) << hex.ErrorText();
    EXPECT_EQ(hex.ErrorText(), "");
    ExpectImage(hex, c.bytes);
  }
}

// keptBytes is what the image still holds after the refusal. line is the line number the error
// names, counting from 1.
struct FailCase {
  const char* what;
  std::string text;
  const char* error;
  Expected keptBytes;
  int line = 1;
};

// A refused line stops the load. Bytes from earlier lines stay in the image, except in the
// zero-byte cases, where the image is empty even though a good line comes first.
TEST(IntelHexReader, RefusedLinesStopTheLoadWithTheirText) {
  const std::string good = ":0400000001020304F2\n";
  const Expected goodBytes = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
  const FailCase cases[] = {
      {"lower case", ":0400000001020304f2\n", "Caracter no valido", {}},
      {"lower case in the count", ":0a0000000102030405060708090AD1\n", "Caracter no valido", {}},
      {"trailing space", ":0400000001020304F2 \n", "Longitud de linea incorrecta", {}},
      {"short line", ":04000000010203F2\n", "Longitud de linea incorrecta", {}},
      {"colon alone", ":\n", "Longitud de linea incorrecta", {}},
      {"no colon", "0400000001020304F2\n", "La linea no empieza por ':'", {}},
      {"leading blank", " :00000001FF\n", "La linea no empieza por ':'", {}},
      {"bad checksum", ":0400000001020304F3\n", "Checksum incorrecto", {}},
      {"start segment address", Record(3, 0, {0, 0, 1, 0}), "Tipo de datos desconocido.", {}},
      {"start linear address", Record(5, 0, {0, 0, 1, 0}), "Tipo de datos desconocido.", {}},
      {"extended address without its value", Record(4, 0, {}), "Longitud de linea incorrecta", {}},
      {"earlier lines keep their data", good + Record(0, 0x10, {1}).replace(3, 1, "G"),
       "Caracter no valido", goodBytes, 2},
      {"data at 512 KiB", good + ":020000040008F2\n" + Record(0, 0, {1}),
       "Direccion fuera de la memoria de 512 KB", goodBytes, 3},
      {"record running past the end",
       ":020000040007F3\n" + Record(0, 0xFFFE, {1, 2, 3}),
       "Direccion fuera de la memoria de 512 KB",
       {},
       2},
      {"segment address past the end",
       Record(2, 0, {0xFF, 0xFF}) + Record(0, 0, {1}),
       "Direccion fuera de la memoria de 512 KB",
       {},
       2},
      {"lines counted with CR LF, bare CR and blank lines",
       "\r\n" + good + "\r\n\r:0400000001020304F3\n", "Checksum incorrecto", goodBytes, 5},
      // Files that read line by line but are no firmware.
      {"empty file", "", "Fichero vacio", {}, 1},
      {"blank lines only", "\r\n\n\n", "Fichero vacio", {}, 3},
      {"end of file only", kEnd, "No hay registros de datos", {}, 1},
      {"data records without a byte", ":0000000000\n" + kEnd, "No hay registros de datos", {}, 2},
      {"no end-of-file record", good + good, "Falta el registro de fin de fichero", goodBytes, 2},
      {"text after a zero byte",
       good + kEnd + std::string(1, '\0') + Record(0, 0x10, {1}),
       "Texto despues de un byte cero",
       {},
       3},
      {"zero byte inside a line",
       good + ":04000000" + std::string(1, '\0') + "1020304F2\n" + kEnd,
       "Texto despues de un byte cero",
       {},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IntelHexReader hex;
    EXPECT_FALSE(hex.LoadText(c.text));
    EXPECT_EQ(hex.ErrorText(), c.error);
    EXPECT_EQ(hex.ErrorLine(), c.line);
    // rfind at position 0 returns 0 only when the message starts with "line N: ".
    EXPECT_EQ(hex.ErrorMessage().rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
        << hex.ErrorMessage();
    EXPECT_NE(hex.ErrorMessage().find(c.error), std::string::npos) << hex.ErrorMessage();
    ExpectImage(hex, c.keptBytes);
  }
}

TEST(IntelHexReader, EachLoadStartsFromAnEmptyImage) {
  IntelHexReader hex;
  // This load fails at ":0" after storing bytes 0 to 3. The next load must show none of them and
  // must clear all three error fields.
  ASSERT_FALSE(hex.LoadText(":0400000001020304F2\n:0"));
  ASSERT_TRUE(hex.LoadText(Record(0, 0x2000, {5}) + kEnd));
  EXPECT_EQ(hex.ErrorText(), "");
  EXPECT_EQ(hex.ErrorLine(), 0);
  EXPECT_EQ(hex.ErrorMessage(), "");
  ExpectImage(hex, {{0x2000, 5}});
}

TEST(IntelHexReader, LoadsFilesAndNamesTheMissingOnes) {
  TempDir dir;
  testing_support::WriteFile(dir / "fw.hex",
                             ":020000040002F8\n" + Record(0, 0x0003, {0xAB}) + kEnd);
  IntelHexReader hex;
  EXPECT_TRUE(hex.Load(dir / "fw.hex"));
  ExpectImage(hex, {{0x20003, 0xAB}});

  EXPECT_FALSE(hex.Load(dir / "missing.hex"));
  EXPECT_EQ(hex.ErrorText(), "No se encuentra el fichero");
  EXPECT_EQ(hex.ErrorLine(), 0);
  ExpectImage(hex, {});
  EXPECT_FALSE(hex.Load(dir.Path()));
  EXPECT_EQ(hex.ErrorText(), "No se encuentra el fichero");
}

TEST(IntelHexReader, BlockNumbersOutsideTheImageThrow) {
  IntelHexReader hex;
  // -1 and 128 lie just outside blocks 0 to 127.
  for (int block : {-1, 128}) {
    EXPECT_THROW(hex.BlockHasData(block), std::out_of_range);
    EXPECT_THROW(hex.BlockData(block), std::out_of_range);
  }
}

// Files written by Debian's srec_cat must load to the bytes srec_cat itself
// writes into a binary image with 0xFF fill.
TEST(IntelHexReader, MatchesSrecCat) {
  std::string ignored;
  // The case is skipped wherever srec_cat cannot run.
  if (testing_support::RunCommand("srec_cat -VERSion", &ignored, true) != 0) {
    GTEST_SKIP() << "srec_cat is not installed";
  }
  TempDir dir;
  std::string payload;
  // The payload is 5000 bytes (0x1388). Bytes 256 apart differ, so a misplaced byte shows up in
  // the comparison.
  for (int i = 0; i < 5000; ++i) payload += static_cast<char>((i * 37 + i / 251) & 0xFF);
  testing_support::WriteFile(dir / "payload.bin", payload);

  struct Layout {
    std::string addressing;
    std::vector<std::string> offsets;
  };
  // 0x1FF80 + 0x1388 = 0x21308, which crosses the 64 KiB boundary at 0x20000. 0x7EC78 + 0x1388 =
  // 0x80000, which ends exactly at the end of the image.
  const Layout layouts[] = {
      {"", {"0"}},
      {"--address-length=4", {"0x1FF80", "0x3000", "0x7EC78"}},
      {"--address-length=3", {"0x1FF80", "0x52345"}},
      {"--address-length=2", {"0x0100", "0x9000"}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.addressing);
    std::string inputs;
    for (const auto& offset : layout.offsets) {
      inputs += ' ';
      inputs += (dir / "payload.bin").string();
      inputs += " -binary -offset ";
      inputs += offset;
    }
    const std::string hexFile = (dir / "out.hex").string();
    const std::string binFile = (dir / "out.bin").string();
    ASSERT_EQ(testing_support::RunCommand(
                  "srec_cat" + inputs + " -o " + hexFile + " -intel " + layout.addressing, &ignored,
                  true),
              0)
        << ignored;
    // The second run turns the HEX file back into a 0x80000-byte binary with 0xFF fill. That
    // binary is the reference the reader must match.
    ASSERT_EQ(testing_support::RunCommand(
                  "srec_cat " + hexFile + " -intel -fill 0xFF 0 0x80000 -o " + binFile + " -binary",
                  &ignored, true),
              0)
        << ignored;
    const std::string expected = testing_support::ReadFile(dir / "out.bin");
    ASSERT_EQ(expected.size(), IntelHexReader::kImageSize);

    IntelHexReader hex;
    ASSERT_TRUE(hex.Load(hexFile)) << hex.ErrorText();
    const auto image = hex.Image();
    EXPECT_TRUE(
        std::equal(image.begin(), image.end(), reinterpret_cast<const uint8_t*>(expected.data())));
    // Only one direction is checked: a block with a byte other than 0xFF must report data. A block
    // written with 0xFF bytes looks like fill in the binary yet may report data.
    for (int block = 0; block < IntelHexReader::BlockCount(); ++block) {
      const std::string_view bytes(expected.data() + block * 4096, 4096);
      const bool allFill = bytes.find_first_not_of('\xFF') == std::string_view::npos;
      if (!allFill) {
        EXPECT_TRUE(hex.BlockHasData(block)) << "block " << block;
      }
    }
  }
}

}  // namespace
