/*
 * Tests ContentFiles and the content-folder helpers, with each test observing the platform
 * messages through a RecordingMessages that ScopedMessages installs. Writes replace the target
 * only when Close succeeds, keep the target's permission bits, and leave the old file and no other
 * entry if the object is destroyed unclosed. ReadWhole and Copy report each refusal with one
 * recorded message and a Size of -1. CreateContentFolders makes four folders in a fixed order and
 * stops at the first it cannot make. ReadContentFile follows symbolic links only when they stay
 * inside the content folders.
 */
#include "content/content_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/temp_dir.h"

namespace content {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Names are sorted so that comparisons do not depend on the order in which the directory iterator
// returns entries.
std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a fresh temporary folder. scoped_ is declared after messages_, so it is built
// after the recorder it installs and destroyed before it, because members are initialised in
// declaration order.
class ContentFilesTest : public ::testing::Test {
 protected:
  TempDir dir_;
  platform::RecordingMessages messages_;
  platform::ScopedMessages scoped_{messages_};
};

// Reading the target between the writes and Close must still give the old bytes. After Close the
// listing holds only the target, so no temporary file is left beside it.
TEST_F(ContentFilesTest, WritingReplacesTheTargetOnlyAtClose) {
  const auto target = dir_ / "Welcome.dlg";
  WriteFile(target, "old content");
  ContentFiles file;
  ASSERT_TRUE(file.OpenNew(target));
  file.WriteText("new ");
  // The zero byte in the middle checks that WriteBytes copies by length and does not stop at a
  // NUL, giving the 7-byte result checked below.
  const char bytes[] = {'a', '\0', 'b'};
  EXPECT_EQ(file.WriteBytes(bytes, sizeof bytes), sizeof bytes);
  EXPECT_EQ(ReadFile(target), "old content");
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadFile(target), std::string("new a\0b", 7));
  EXPECT_EQ(FolderListing(dir_.Path()), std::vector<std::string>{"Welcome.dlg"});
  EXPECT_TRUE(messages_.Texts().empty());
}

// Opening and closing without writing truncates an existing file to zero bytes rather than keeping
// its old content.
TEST_F(ContentFilesTest, OpenNewAndCloseLeaveAnEmptyFile) {
  const auto target = dir_ / "Old.squ";
  WriteFile(target, "A.dlg/");
  ContentFiles file;
  ASSERT_TRUE(file.OpenNew(target));
  ASSERT_TRUE(file.Close());
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

// A saved item keeps the access rights the user gave its file.
TEST_F(ContentFilesTest, ReplacingAFileKeepsItsPermissions) {
  using std::filesystem::perms;
  // Two different modes are tried on the same path, so a match cannot come only from the mode a
  // new file would get. The second pass also replaces a file that the first pass already replaced.
  for (const perms mode : {perms::owner_read | perms::owner_write,
                           perms::owner_read | perms::owner_write | perms::group_read}) {
    const auto target = dir_ / "Shared.dlg";
    WriteFile(target, "old");
    std::filesystem::permissions(target, mode);
    ContentFiles file;
    ASSERT_TRUE(file.OpenNew(target));
    file.WriteText("new");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(), mode);
  }
}

// The inner block ends without Close, so the destructor alone must discard the partial write.
TEST_F(ContentFilesTest, AnUnfinishedWriteLeavesTheOldFileWholeAndNoTemporary) {
  const auto target = dir_ / "Offers.dlg";
  WriteFile(target, "precious");
  {
    ContentFiles file;
    ASSERT_TRUE(file.OpenNew(target));
    file.WriteText("half of a new fi");
  }
  EXPECT_EQ(ReadFile(target), "precious");
  EXPECT_EQ(FolderListing(dir_.Path()), std::vector<std::string>{"Offers.dlg"});
}

// A failed OpenNew makes later writes no-ops and Close return false, and, unlike the read failures
// below, it records no message.
TEST_F(ContentFilesTest, WritingIntoAMissingFolderFailsQuietly) {
  ContentFiles file;
  EXPECT_FALSE(file.OpenNew(dir_ / "NoFolder" / "X.dlg"));
  file.WriteText("ignored");
  EXPECT_FALSE(file.Close());
  EXPECT_TRUE(messages_.Texts().empty());
}

// The cases cover an empty file, content exactly filling the capacity, content smaller than it,
// and a larger file. The buffer has one extra byte set to 0xEE as a sentinel, showing that
// ReadWhole writes only the file's bytes.
TEST_F(ContentFilesTest, ReadWholeFillsTheBufferUpToItsCapacity) {
  struct Case {
    std::string content;
    size_t capacity;
  };
  const Case cases[] = {{"", 4}, {"abc", 3}, {"abc", 10}, {std::string(500, 'x'), 500}};
  for (const auto& c : cases) {
    WriteFile(dir_ / "f", c.content);
    std::vector<uint8_t> buffer(c.capacity + 1, 0xEE);
    ContentFiles file;
    ASSERT_TRUE(file.ReadWhole(dir_ / "f", buffer.data(), c.capacity));
    EXPECT_EQ(file.Size(), static_cast<int32_t>(c.content.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + c.content.size()), c.content);
    EXPECT_EQ(buffer[c.content.size()], 0xEE) << "wrote past the file's bytes";
  }
  EXPECT_TRUE(messages_.Texts().empty());
}

// A missing file, an 11-byte file against a capacity of 10, and a folder are all refused. Each
// leaves the 0x5A fill untouched and records exactly one FileError with kFileOperationError, even
// the oversized case.
TEST_F(ContentFilesTest, ReadWholeRefusalsShowOneMessageAndLeaveTheBuffer) {
  WriteFile(dir_ / "big", std::string(11, 'b'));
  std::filesystem::create_directory(dir_ / "folder");
  const std::filesystem::path refused[] = {dir_ / "missing", dir_ / "big", dir_ / "folder"};
  for (const auto& path : refused) {
    messages_.Clear();
    std::array<uint8_t, 10> buffer;
    buffer.fill(0x5A);
    ContentFiles file;
    EXPECT_FALSE(file.ReadWhole(path, buffer.data(), buffer.size())) << path;
    EXPECT_EQ(file.Size(), -1);
    for (const uint8_t b : buffer) ASSERT_EQ(b, 0x5A) << path;
    ASSERT_EQ(messages_.Recorded().size(), 1u) << path;
    EXPECT_EQ(messages_.Recorded()[0].kind, platform::RecordedMessage::Kind::FileError);
    EXPECT_EQ(messages_.Recorded()[0].text, kFileOperationError);
  }
}

// With a limit of 5 the 5-byte file replaces the vector's old {1, 2}. With a limit of 4 the read
// fails, empties the vector, and shows kFileTooLarge, unlike the buffer overload.
TEST_F(ContentFilesTest, ReadWholeIntoAVectorRefusesFilesOverTheLimit) {
  WriteFile(dir_ / "f", "12345");
  std::vector<uint8_t> bytes{1, 2};
  ContentFiles file;
  EXPECT_TRUE(file.ReadWhole(dir_ / "f", bytes, 5));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "12345");
  EXPECT_FALSE(file.ReadWhole(dir_ / "f", bytes, 4));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(file.Size(), -1);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kFileTooLarge});
}

// The source holds a zero byte and 0xFF, 15 bytes in all. The destination is longer, so the check
// also proves the old tail is cut off. The source stays unchanged and no extra file appears.
TEST_F(ContentFilesTest, CopyReplacesTheDestinationWithTheSourceBytes) {
  const std::string content("A.dlg/\0\xFF/B.dlg/", 15);
  WriteFile(dir_ / "source.squ", content);
  WriteFile(dir_ / "copy.squ", "a much longer old content that must go");
  ContentFiles file;
  ASSERT_TRUE(file.Copy(dir_ / "source.squ", dir_ / "copy.squ"));
  EXPECT_EQ(file.Size(), static_cast<int32_t>(content.size()));
  EXPECT_EQ(ReadFile(dir_ / "copy.squ"), content);
  EXPECT_EQ(ReadFile(dir_ / "source.squ"), content);
  EXPECT_EQ(FolderListing(dir_.Path()), (std::vector<std::string>{"copy.squ", "source.squ"}));
}

// A missing source and a folder source each fail with kFileOperationError and leave the
// destination's "kept".
TEST_F(ContentFilesTest, AFailedCopyLeavesTheDestinationAndShowsTheError) {
  WriteFile(dir_ / "copy.squ", "kept");
  std::filesystem::create_directory(dir_ / "folder");
  const std::filesystem::path sources[] = {dir_ / "missing.squ", dir_ / "folder"};
  for (const auto& source : sources) {
    messages_.Clear();
    ContentFiles file;
    EXPECT_FALSE(file.Copy(source, dir_ / "copy.squ"));
    EXPECT_EQ(file.Size(), -1);
    EXPECT_EQ(ReadFile(dir_ / "copy.squ"), "kept");
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kFileOperationError});
  }
  WriteFile(dir_ / "source.squ", "A.dlg/");
  ContentFiles file;
  EXPECT_FALSE(file.Copy(dir_ / "source.squ", dir_ / "NoFolder" / "copy.squ"));
  EXPECT_EQ(file.Size(), -1);

  // Clearing here discards whatever the copy into a missing folder recorded, because that message
  // is not checked. The same ContentFiles object is then reused for the oversized source.
  messages_.Clear();
  WriteFile(dir_ / "huge.squ", std::string(kMaxContentFileBytes + 1, 'h'));
  EXPECT_FALSE(file.Copy(dir_ / "huge.squ", dir_ / "copy.squ"));
  EXPECT_EQ(ReadFile(dir_ / "copy.squ"), "kept");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kFileTooLarge});
}

// The first call creates all four folders and returns an empty string. The second call shows that
// existing folders count as success.
TEST_F(ContentFilesTest, ContentFoldersAreCreatedInOrderUpToTheFirstFailure) {
  EXPECT_EQ(CreateContentFolders(dir_.Path()), "");
  EXPECT_EQ(FolderListing(dir_.Path()),
            (std::vector<std::string>{"Calendars", "Dialogs", "Panels", "Sequences"}));
  EXPECT_EQ(CreateContentFolders(dir_.Path()), "") << "existing folders are kept";

  struct Case {
    std::string blocker;
    std::string message;
    std::vector<std::string> created;
  };
  // A regular file with a folder's name blocks that folder. The created lists show the order
  // Dialogs, Sequences, Panels, Calendars: for example, blocking Panels leaves Dialogs and
  // Sequences made and Calendars not.
  const Case cases[] = {
      {"Dialogs", "Cannot create 'Dialogs' directory.", {}},
      {"Sequences", "Cannot create 'Sequences' directory.", {"Dialogs"}},
      {"Panels", "Cannot create 'Panels' directory.", {"Dialogs", "Sequences"}},
      {"Calendars", "Cannot create 'Calendars' directory.", {"Dialogs", "Panels", "Sequences"}},
  };
  for (const auto& c : cases) {
    // Each case needs its own folder, because the fixture's folder already holds all four.
    TempDir start;
    WriteFile(start / c.blocker, "a file where the folder should go");
    EXPECT_EQ(CreateContentFolders(start.Path()), c.message);
    std::vector<std::string> folders;
    for (const auto& name : FolderListing(start.Path())) {
      // Only directories are kept, since the blocking file also appears in the listing.
      if (std::filesystem::is_directory(start / name)) folders.push_back(name);
    }
    EXPECT_EQ(folders, c.created) << c.blocker;
  }
}

// The links cover an absolute path outside, a relative path escaping through "..", a link to a
// sibling in the same folder, and a link into another content folder. The first two are refused
// with one message built from the link's own path. The last two return their target's bytes and
// record nothing.
TEST_F(ContentFilesTest, ReadsFollowLinksOnlyWithinTheContentFolders) {
  CreateContentFolders(dir_.Path());
  std::filesystem::create_directory(dir_ / "Private");
  WriteFile(dir_ / "Private" / "secret.txt", "not content");
  WriteFile(dir_ / "Sequences" / "Week.squ", "A.dlg/");
  WriteFile(dir_ / "Dialogs" / "Real.dlg", "x");
  const std::filesystem::path dialogs = dir_ / "Dialogs";
  std::filesystem::create_symlink(dir_ / "Private" / "secret.txt", dialogs / "Out.dlg");
  std::filesystem::create_symlink("../Private/secret.txt", dialogs / "Relative.dlg");
  std::filesystem::create_symlink("Real.dlg", dialogs / "Same.dlg");
  std::filesystem::create_symlink("../Sequences/Week.squ", dialogs / "Beside.dlg");
  const struct {
    const char* name;
    std::string bytes;  // empty: refused
  } cases[] = {{"Out.dlg", ""}, {"Relative.dlg", ""}, {"Same.dlg", "x"}, {"Beside.dlg", "A.dlg/"}};
  for (const auto& c : cases) {
    messages_.Clear();
    const auto bytes = ReadContentFile(dialogs / c.name);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.name;
    const std::vector<std::string> expected =
        c.bytes.empty() ? std::vector<std::string>{OutsideContentFoldersMessage(dialogs / c.name)}
                        : std::vector<std::string>{};
    EXPECT_EQ(messages_.Texts(), expected) << c.name;
  }
}

}  // namespace
}  // namespace content
