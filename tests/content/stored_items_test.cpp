/*
 * Checks the stored-items helpers over a temporary start directory holding one folder per content
 * kind. FindUsers scans the folder of the kind that can name the item (sequences for dialogs,
 * panels for sequences, calendars for panels) and lists each file whose name fields contain it.
 * StoredItemNames lists a kind's files, while CheckCopyName and CopyDestination judge a copy's
 * name and build its path. DeleteStoredItem removes a file and reports failure to the messages it
 * is given.
 */
#include "content/stored_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "platform/messages.h"
#include "support/temp_dir.h"

namespace content {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;
using Names = std::vector<std::string>;

// A start directory holding `files` (paths below it, with their bytes).
void Fill(const TempDir& dir, const std::map<std::string, std::string>& files) {
  // CreateContentFolders returns an empty string on success; the folders must exist before any
  // file is written into them.
  ASSERT_EQ(CreateContentFolders(dir.Path()), "");
  for (const auto& [path, bytes] : files) WriteFile(dir / path, bytes);
}

struct UsersCase {
  const char* what;
  ContentKind kind;
  std::map<std::string, std::string> files;
  std::string name;
  Names users;
};

class FindUsersTest : public testing::TestWithParam<UsersCase> {};

// The start directory is rebuilt for each case so files from one case never feed another; no
// message may be raised while scanning.
TEST_P(FindUsersTest, ListsEachFileThatNamesTheItemOnce) {
  const UsersCase& c = GetParam();
  SCOPED_TRACE(c.what);
  TempDir dir;
  Fill(dir, c.files);
  platform::RecordingMessages messages;
  platform::ScopedMessages scoped(messages);
  EXPECT_EQ(FindUsers(dir.Path(), c.kind, c.name), c.users);
  EXPECT_TRUE(messages.Recorded().empty());
}

// Names match exactly and letter case counts, but extensions match in any case. Each file is
// listed once however often it names the item, and the expected lists are in name order. In panels
// and calendars only the first field of each four-field entry is a name. A name must end with a
// slash inside one file, so "Wel" at the end of A.squ never joins "come.dlg" in B.squ.
const UsersCase kUsersCases[] = {
    {"a dialog named by two sequences, one naming it three times",
     ContentKind::Dialog,
     {{"Sequences/Shop.squ", "Welcome.dlg/Offers.dlg/Welcome.dlg/Welcome.dlg/"},
      {"Sequences/Night.squ", "Offers.dlg/Welcome.dlg/"},
      {"Sequences/Other.squ", "Offers.dlg/"}},
     "Welcome.dlg",
     {"Night.squ", "Shop.squ"}},
    {"letter case counts in the name",
     ContentKind::Dialog,
     {{"Sequences/Shop.squ", "welcome.dlg/WELCOME.DLG/"}},
     "Welcome.dlg",
     {}},
    {"text after the last slash is no name, not even with the next file's start",
     ContentKind::Dialog,
     {{"Sequences/A.squ", "Offers.dlg/Wel"}, {"Sequences/B.squ", "come.dlg/"}},
     "Welcome.dlg",
     {}},
    {"only the kind's files are read, in any letter case of the extension",
     ContentKind::Dialog,
     {{"Sequences/Notes.txt", "Welcome.dlg/"},
      {"Sequences/b.SQU", "Welcome.dlg/"},
      {"Sequences/a.squ", "Welcome.dlg/"},
      {"Panels/C.pnl", "Welcome.dlg/0/420/0/"}},
     "Welcome.dlg",
     {"a.squ", "b.SQU"}},
    {"a sequence in a panel's name field",
     ContentKind::Sequence,
     {{"Panels/Week.pnl", "Morning.squ/0/420/0/Night.squ/0/1440/128/"}},
     "Night.squ",
     {"Week.pnl"}},
    {"a sequence only in a field after a name is no use",
     ContentKind::Sequence,
     {{"Panels/Odd.pnl", "Morning.squ/Night.squ/420/0/"}},
     "Night.squ",
     {}},
    {"a panel in a calendar's name field",
     ContentKind::Panel,
     {{"Calendars/Year.cld", "Winter.pnl/38718/38776/2/Summer.pnl/38869/0/1/"}},
     "Summer.pnl",
     {"Year.cld"}},
    {"a panel only in a calendar's number fields is no use",
     ContentKind::Panel,
     {{"Calendars/Odd.cld", "Winter.pnl/Summer.pnl/0/1/"}},
     "Summer.pnl",
     {}},
    {"nothing names a calendar",
     ContentKind::Calendar,
     {{"Calendars/Year.cld", "Year.cld/1/0/1/"}, {"Panels/P.pnl", "Year.cld/0/420/0/"}},
     "Year.cld",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FindUsersTest, testing::ValuesIn(kUsersCases));

TEST(StoredItemNames, ListsTheKindsFilesByNameIgnoringLetterCase) {
  TempDir dir;
  // Only files with the kind's extension, in any letter case, are listed, and a file named just
  // .dlg is left out. They are sorted ignoring letter case, so Alpha.dlg and alpha.dlg sit
  // together before beta.dlg and Gamma.DLG.
  Fill(dir, {{"Dialogs/beta.dlg", ""},
             {"Dialogs/Alpha.dlg", ""},
             {"Dialogs/alpha.dlg", ""},
             {"Dialogs/Gamma.DLG", ""},
             {"Dialogs/Temp.txt", ""},
             {"Dialogs/.dlg", ""}});
  // A folder with the kind's extension is not listed.
  std::filesystem::create_directory(dir / "Dialogs/Folder.dlg");
  EXPECT_EQ(StoredItemNames(dir.Path(), ContentKind::Dialog),
            (Names{"Alpha.dlg", "alpha.dlg", "beta.dlg", "Gamma.DLG"}));
  // A missing start directory gives an empty list.
  EXPECT_EQ(StoredItemNames(dir / "missing", ContentKind::Dialog), Names{});
}

TEST(CheckCopyName, RefusesEmptyForbiddenAndTakenNames) {
  TempDir dir;
  Fill(dir, {{"Sequences/Taken.squ", "A.dlg/"}, {"Dialogs/Free.dlg", ""}});
  const ContentKind sequence = ContentKind::Sequence;
  EXPECT_EQ(CheckCopyName(dir.Path(), sequence, ""), CopyName::kEmpty);
  // Each of these nine characters is tested alone, between two ordinary letters.
  for (const char forbidden : std::string("/\\:*?\"<>|")) {
    SCOPED_TRACE(forbidden);
    EXPECT_EQ(CheckCopyName(dir.Path(), sequence, std::string("a") + forbidden + "b"),
              CopyName::kForbiddenCharacter);
  }
  // A forbidden character is reported even when such a file exists.
  EXPECT_EQ(CheckCopyName(dir.Path(), sequence, "Taken?"), CopyName::kForbiddenCharacter);
  EXPECT_EQ(CheckCopyName(dir.Path(), sequence, "Taken"), CopyName::kExists);
  // Only the kind's own folder counts.
  EXPECT_EQ(CheckCopyName(dir.Path(), sequence, "Free"), CopyName::kFree);
  // The copy path is the kind's folder under the start directory, with the kind's extension added.
  EXPECT_EQ(CopyDestination(dir.Path(), sequence, "Free"), dir / "Sequences/Free.squ");
}

TEST(DeleteStoredItem, RemovesTheFileOrSaysItCouldNot) {
  TempDir dir;
  Fill(dir, {{"Calendars/Year.cld", "P.pnl/1/0/1/"}});
  platform::RecordingMessages messages;
  // Messages go to the recorder passed in, not through a scoped one.
  EXPECT_TRUE(DeleteStoredItem(dir / "Calendars/Year.cld", messages));
  EXPECT_FALSE(std::filesystem::exists(dir / "Calendars/Year.cld"));
  EXPECT_TRUE(messages.Recorded().empty());

  // Deleting the same path again fails and records exactly one file error.
  EXPECT_FALSE(DeleteStoredItem(dir / "Calendars/Year.cld", messages));
  ASSERT_EQ(messages.Recorded().size(), 1u);
  EXPECT_EQ(messages.Recorded()[0].kind, platform::RecordedMessage::Kind::FileError);
  EXPECT_EQ(messages.Recorded()[0].text, kDeleteFailed);
}

}  // namespace
}  // namespace content
