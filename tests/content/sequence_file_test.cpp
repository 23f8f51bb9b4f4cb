/*
 * Checks the sequence file format: a list of names, each followed by a slash. ParseSequence splits
 * bytes into names in file order and reports an unfinished last name. SaveSequenceFile writes
 * names back exactly and refuses any it cannot store before touching the file. LoadSequenceFile
 * reads a file of up to kMaxContentFileBytes, and all messages go to the fixture's recorder
 * through ScopedMessages.
 */
#include "content/sequence_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_files.h"
#include "content/upper_level_file.h"
#include "platform/messages.h"
#include "support/temp_dir.h"

namespace content {
namespace {

using Names = std::vector<std::string>;

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

class SequenceFileTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  platform::RecordingMessages messages_;
  platform::ScopedMessages scoped_{messages_};
};

TEST_F(SequenceFileTest, NamesAreReadInFileOrder) {
  struct Case {
    std::string text;
    Names names;
    std::vector<std::string> messages;
  };
  // Duplicates and empty names between slashes are kept, and text after the last slash is dropped
  // with kEndsInsideEntry. A byte above 127 passes through unchanged, so names are raw bytes.
  const Case cases[] = {
      {"Welcome.dlg/Offers.dlg/Welcome.dlg/", {"Welcome.dlg", "Offers.dlg", "Welcome.dlg"}, {}},
      {"A.dlg/B.dlg", {"A.dlg"}, {kEndsInsideEntry}},
      {"A.dlg//B.dlg/", {"A.dlg", "", "B.dlg"}, {}},
      {"", {}, {}},
      {"/", {""}, {}},
      {std::string("Caf\xE9.dlg/", 9), {std::string("Caf\xE9.dlg", 8)}, {}},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    EXPECT_EQ(ParseSequence(Bytes(c.text)), c.names) << c.text;
    EXPECT_EQ(messages_.Texts(), c.messages) << c.text;
  }
}

TEST_F(SequenceFileTest, ASequenceIsWrittenBackByteForByte) {
  const Names names = {"Welcome.dlg", "Offers.dlg", "Welcome.dlg"};
  ASSERT_TRUE(SaveSequenceFile(dir_ / "Shop.squ", names));
  const std::string text = testing_support::ReadFile(dir_ / "Shop.squ");
  // Writing joins the names with a slash after each one, including the last.
  EXPECT_EQ(text, "Welcome.dlg/Offers.dlg/Welcome.dlg/");
  EXPECT_EQ(LoadSequenceFile(dir_ / "Shop.squ"), names);

  testing_support::WriteFile(dir_ / "Other.squ", "A.dlg/B.dlg/A.dlg/");
  const Names read = LoadSequenceFile(dir_ / "Other.squ");
  ASSERT_TRUE(SaveSequenceFile(dir_ / "Again.squ", read));
  EXPECT_EQ(testing_support::ReadFile(dir_ / "Again.squ"), "A.dlg/B.dlg/A.dlg/");
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(SequenceFileTest, ANameWithASlashIsRefusedAndNothingIsWritten) {
  testing_support::WriteFile(dir_ / "Shop.squ", "Old.dlg/");
  // B/C.dlg would split into two names on reading, so the whole save is refused and the old file
  // stays as it was.
  EXPECT_FALSE(SaveSequenceFile(dir_ / "Shop.squ", {"A.dlg", "B/C.dlg"}));
  EXPECT_EQ(testing_support::ReadFile(dir_ / "Shop.squ"), "Old.dlg/");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kCannotStoreEntry});
}

TEST_F(SequenceFileTest, AFileLargerThanTheReaderTakesIsRefusedAndNothingIsWritten) {
  testing_support::WriteFile(dir_ / "Shop.squ", "Old.dlg/");
  // 1.4 MB of names: the reader would refuse the whole file.
  const Names names(1400, std::string(999, 'n'));
  EXPECT_FALSE(SaveSequenceFile(dir_ / "Shop.squ", names));
  EXPECT_EQ(testing_support::ReadFile(dir_ / "Shop.squ"), "Old.dlg/");
  // Each 999-byte name plus its slash is 1000 bytes, so the message names 1400000 bytes.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{FileTooLargeToStoreMessage(1400 * 1000)});

  // One byte under the bound is written and read back whole.
  messages_.Clear();
  // With its slash this name makes a file of exactly kMaxContentFileBytes, so the bound itself is
  // accepted.
  const Names fits = {std::string(kMaxContentFileBytes - 1, 'n')};
  ASSERT_TRUE(SaveSequenceFile(dir_ / "Fits.squ", fits));
  EXPECT_EQ(LoadSequenceFile(dir_ / "Fits.squ"), fits);
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(SequenceFileTest, AnUnreadableFileGivesAnEmptyList) {
  // A missing file reads as no names, with one file-operation message.
  EXPECT_TRUE(LoadSequenceFile(dir_ / "Missing.squ").empty());
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kFileOperationError});
}

TEST_F(SequenceFileTest, LongSequencesAreReadWhole) {
  Names names;
  for (int i = 0; i < 200; ++i) names.push_back("Dialog number " + std::to_string(i) + ".dlg");
  ASSERT_TRUE(SaveSequenceFile(dir_ / "Long.squ", names));
  // The file is over 500 bytes, so the round trip shows that reading is not cut off at that size.
  ASSERT_GT(std::filesystem::file_size(dir_ / "Long.squ"), 500u);
  EXPECT_EQ(LoadSequenceFile(dir_ / "Long.squ"), names);

  // One byte past the bound is refused whole: no names and a single kFileTooLarge message.
  testing_support::WriteFile(dir_ / "Huge.squ", std::string(kMaxContentFileBytes + 1, '/'));
  EXPECT_TRUE(LoadSequenceFile(dir_ / "Huge.squ").empty());
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kFileTooLarge});
}

}  // namespace
}  // namespace content
