/*
 * Checks the file helpers. ReadWholeFile is tested with its size bound and its failure reasons.
 * WriteFileAtomically and AtomicFileWriter write a hidden temporary beside the target and change
 * the target only at commit. ResolvedPath, LinkDestination and WriteFileAtomicallyThroughLinks are
 * tested on files reached through links. Each test works in its own TempDir and judges the result
 * by the sorted folder listing, so any stray temporary fails it. Forked children killed with
 * SIGKILL part way through a save show that the next save clears what such saves leave.
 */
#include "platform/files.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::ReadFailure;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Sorting makes the comparisons independent of directory order. Hidden names sort first because
// '.' comes before letters.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReadWholeFile, GivesBytesUpToTheBoundAndSaysWhyItRefuses) {
  TempDir dir;
  // The five bytes include a zero and 0xFF, to show that the read keeps binary bytes.
  WriteFile(dir / "five", std::string("ab\0\xFF\n", 5));
  WriteFile(dir / "empty", "");
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "five", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::uintmax_t limit;
    ReadFailure failure;
    std::string bytes;
  };
  // The limit is inclusive: five bytes pass with limit 5 but are refused with limit 4, and a
  // refused read gives no bytes. The link is followed to its file.
  const Case cases[] = {
      {"five", 5, ReadFailure::kNone, std::string("ab\0\xFF\n", 5)},
      {"five", 4, ReadFailure::kTooLarge, ""},
      {"empty", 0, ReadFailure::kNone, ""},
      {"link", 5, ReadFailure::kNone, std::string("ab\0\xFF\n", 5)},
      {"missing", 100, ReadFailure::kCannotOpen, ""},
      {"folder", 100, ReadFailure::kNotRegular, ""},
      // A pipe without a writer would block a reader that opened it plainly.
      {"pipe", 100, ReadFailure::kNotRegular, ""},
  };
  for (const auto& c : cases) {
    const platform::WholeFile file = platform::ReadWholeFile(dir / c.name, c.limit);
    EXPECT_EQ(file.failure, c.failure) << c.name << " " << c.limit;
    EXPECT_EQ(file.bytes, c.bytes) << c.name << " " << c.limit;
  }
}

TEST(WriteFileAtomically, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
  TempDir dir;
  const fs::path target = dir / "Config.ini";
  WriteFile(target, "a much longer old content");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // A file with the plain ".tmp" name must survive, so the writer's own temporary must use another
  // name.
  WriteFile(dir / "Config.ini.tmp", "someone else's file");

  ASSERT_TRUE(platform::WriteFileAtomically(target, std::string("new\0", 4)));
  EXPECT_EQ(ReadFile(target), std::string("new\0", 4));
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  // The mode 0640, set before the write, must survive the replacement.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(dir / "Config.ini.tmp"), "someone else's file");
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"Config.ini", "Config.ini.tmp"}));
}

TEST(WriteFileAtomically, ReplacesALinkInsteadOfWritingThroughIt) {
  TempDir dir;
  WriteFile(dir / "elsewhere", "must stay");
  fs::create_symlink(dir / "elsewhere", dir / "out.bin");
  ASSERT_TRUE(platform::WriteFileAtomically(dir / "out.bin", "written"));
  // The link itself is replaced by a regular file, and its old destination keeps its content.
  EXPECT_FALSE(fs::is_symlink(dir / "out.bin"));
  EXPECT_EQ(ReadFile(dir / "out.bin"), "written");
  EXPECT_EQ(ReadFile(dir / "elsewhere"), "must stay");
}

TEST(WriteFileAtomically, FailsWithoutLeavingATemporary) {
  TempDir dir;
  // The parent folder does not exist, so nothing can be created.
  EXPECT_FALSE(platform::WriteFileAtomically(dir / "missing" / "file", "x"));
  fs::create_directory(dir / "folder");
  // A folder cannot be replaced by a file.
  EXPECT_FALSE(platform::WriteFileAtomically(dir / "folder", "x"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  // Only the folder is left, so no temporary survives either failure.
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"folder"});
}

TEST(AtomicFileWriter, TheTargetChangesOnlyAtCommit) {
  TempDir dir;
  const fs::path target = dir / "film.gif";
  WriteFile(target, "old");
  {
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Begin(target));
    ASSERT_TRUE(writer.Append("pi", 2));
    ASSERT_TRUE(writer.Append("ece", 3));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Listing(dir.Path()).size(), 2u);  // the target and the hidden temporary
    ASSERT_TRUE(writer.Commit());
    // After Commit the writer is no longer active.
    EXPECT_FALSE(writer.Active());
  }
  EXPECT_EQ(ReadFile(target), "piece");
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"film.gif"});
}

TEST(AtomicFileWriter, AnUnfinishedFileIsDroppedAndTheTargetKept) {
  TempDir dir;
  const fs::path target = dir / "Welcome.dlg";
  WriteFile(target, "old");
  {
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Begin(target));
    // Leaving the scope without Commit drops the temporary and keeps the target.
    writer.Append("new", 3);
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Welcome.dlg"});

  platform::AtomicFileWriter writer;
  ASSERT_TRUE(writer.Begin(target));
  writer.Append("new", 3);
  // After Abandon the writer refuses both Commit and Append, and the target keeps its old content.
  writer.Abandon();
  EXPECT_FALSE(writer.Commit());
  EXPECT_FALSE(writer.Append("more", 4));
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Welcome.dlg"});
}

TEST(ResolvedPath, FollowsEveryLinkToTheFile) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteFile(dir / "real" / "file", "x");
  fs::create_directory_symlink(dir / "real", dir / "folder");
  fs::create_symlink(dir / "folder" / "file", dir / "link");
  const auto resolved = platform::ResolvedPath(dir / "link");
  ASSERT_TRUE(resolved);
  // canonical resolves any link in the temporary folder's own path, so the two paths compare
  // equal.
  EXPECT_EQ(*resolved, fs::canonical(dir.Path()) / "real" / "file");
  EXPECT_FALSE(platform::ResolvedPath(dir / "folder" / "absent"));
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  // A missing file and a dangling link both give an empty result.
  EXPECT_FALSE(platform::ResolvedPath(dir / "dangling"));
}

// A process that dies part way through a save of `target`, as kill -9
// would stop it, leaving its temporary behind.
void SaveKilledPartWay(const fs::path& target) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // In the child, raising SIGKILL ends the process before any destructor runs, so the temporary
  // stays as a killed save leaves it.
  if (child == 0) {
    platform::AtomicFileWriter writer;
    if (writer.Begin(target)) writer.Append("half of the new content", 23);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The parent checks that the child ended by a signal rather than by exiting.
  ASSERT_TRUE(WIFSIGNALED(status));
}

// The next save of a file removes what killed saves of it left; the
// temporaries of other files, and of a save still running, stay.
TEST(WriteFileAtomically, TheNextSaveRemovesWhatKilledSavesLeft) {
  TempDir dir;
  const fs::path target = dir / "Config.ini";
  WriteFile(target, "old");
  SaveKilledPartWay(dir / "Other.ini");
  SaveKilledPartWay(target);
  // This temporary name carries no process number and stands for an older save.
  WriteFile(dir / ".Config.ini.tmp-Ab12Cd", "a temporary of an older save");
  // Four entries: the target, the two killed temporaries and the older one.
  ASSERT_EQ(Listing(dir.Path()).size(), 4u);
  platform::AtomicFileWriter running;
  ASSERT_TRUE(running.Begin(target));  // this process is alive: its file stays

  ASSERT_TRUE(platform::WriteFileAtomically(target, "new"));
  EXPECT_EQ(ReadFile(target), "new");
  const auto names = Listing(dir.Path());
  // Three entries remain: the running writer's temporary, which sorts first, the other file's
  // temporary and the target. Both killed Config.ini temporaries and the older one are gone.
  ASSERT_EQ(names.size(), 3u);
  // The running temporary's name starts with ".Config.ini.tmp-", then this process's number and a
  // dash.
  EXPECT_EQ(names[0].rfind(".Config.ini.tmp-" + std::to_string(::getpid()) + "-", 0), 0u);
  EXPECT_EQ(names[1].rfind(".Other.ini.tmp-", 0), 0u);
  EXPECT_EQ(names[2], "Config.ini");
  ASSERT_TRUE(running.Commit());
}

// A file kept behind links stays behind them: the file at the end of the
// chain is replaced, or created when the chain leads nowhere yet.
TEST(WriteFileAtomicallyThroughLinks, KeepsTheLinksAndReplacesTheFileTheyLeadTo) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
    std::string destination;
  };
  const Case cases[] = {
      {"no link", {}, "Config.ini"},
      {"one link", {{"Config.ini", "shared/settings.ini"}}, "shared/settings.ini"},
      {"a chain",
       {{"Config.ini", "first"}, {"first", "shared/settings.ini"}},
       "shared/settings.ini"},
      {"leading nowhere yet", {{"Config.ini", "shared/new.ini"}}, "shared/new.ini"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::create_directory(dir / "shared");
    WriteFile(dir / "shared" / "settings.ini", "old");
    for (const auto& [link, to] : c.links) fs::create_symlink(to, dir / link);
    // Relative link contents are read against the link's own folder.
    EXPECT_EQ(platform::LinkDestination(dir / "Config.ini"), dir / c.destination) << c.name;
    ASSERT_TRUE(platform::WriteFileAtomicallyThroughLinks(dir / "Config.ini", "new")) << c.name;
    EXPECT_EQ(ReadFile(dir / c.destination), "new") << c.name;
    EXPECT_EQ(ReadFile(dir / "Config.ini"), "new") << c.name;
    for (const auto& [link, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir / link)) << c.name << " " << link;
    }
    // A new destination adds a file beside settings.ini. In every other case the file is replaced
    // in place.
    EXPECT_EQ(Listing(dir / "shared").size(), c.destination == "shared/new.ini" ? 2u : 1u)
        << c.name;
  }
  TempDir loop;
  fs::create_symlink("b", loop / "a");
  fs::create_symlink("a", loop / "b");
  // A two-link loop has no file at its end, so the write fails.
  EXPECT_FALSE(platform::WriteFileAtomicallyThroughLinks(loop / "a", "x"));
}

}  // namespace
