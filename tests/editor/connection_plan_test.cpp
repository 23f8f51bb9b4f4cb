/*
 * Checks the logic behind the connection window. TransferRetries counts failed tries and tells
 * when to ask the user. TransferRun steps through the image and configuration transfers or the
 * firmware transfer; Drive feeds it try results and answers as the window would and records the
 * steps tried. ConfigurationFromControls turns the window's controls into the configuration that
 * BuildConfigurationBlock lays out. The OpenItem fixture links a small content tree with an
 * ImageLinker to check LinkAndSummarise, DescribeEntry, ImageSizeText and ProblemsQuestion.
 * Writing the image copy and the firmware file labels are covered last.
 */
#include "editor/connection_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/image_summary.h"
#include "image/image_linker.h"
#include "platform/messages.h"
#include "support/temp_dir.h"

namespace {

using content::ContentKind;
using editor::TransferRun;
using editor::TransferStep;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using Next = TransferRun::Next;

// The first question comes at failure 4, then at every third failure after it: 7, 10, 13.
TEST(TransferRetries, AsksAfterFourFailuresThenAfterEveryThreeMore) {
  editor::TransferRetries retries;
  std::vector<int> asked;
  for (int failure = 1; failure <= 13; ++failure) {
    if (retries.CountFailure()) asked.push_back(failure);
  }
  EXPECT_EQ(asked, (std::vector<int>{4, 7, 10, 13}));

  // Reset starts the count over, so the fourth failure after it asks again.
  retries.Reset();
  EXPECT_FALSE(retries.CountFailure());
  EXPECT_FALSE(retries.CountFailure());
  EXPECT_FALSE(retries.CountFailure());
  EXPECT_TRUE(retries.CountFailure());
}

// Drives a run as the window does: each try takes the next result ('o' sent,
// 'x' failed, 'c' cancelled while sending, which the transfer answers as
// sent), each question the next answer. Gives the steps tried, in order,
// and the questions asked as '?'.
std::string Drive(TransferRun& run, const std::string& results, const std::vector<bool>& answers) {
  const auto letter = [](TransferStep step) {
    return step == TransferStep::kImage ? 'I' : step == TransferStep::kConfiguration ? 'C' : 'F';
  };
  std::string tried;
  size_t result = 0;
  size_t answer = 0;
  // The loop ends when the run has no step left or when the scripted results run out.
  while (run.Current() && result < results.size()) {
    tried += letter(*run.Current());
    const char outcome = results[result++];
    // Cancel is called before AfterTry, so the try result reaches a run that is already cancelled.
    if (outcome == 'c') run.Cancel();
    // Only 'x' counts as a failure, so a cancelled try is reported as sent.
    Next next = run.AfterTry(outcome != 'x');
    if (next == Next::kAsk) {
      tried += '?';
      // Answers beyond the list count as false, which means give up.
      next = run.AfterAnswer(answer < answers.size() && answers[answer++]);
    }
    if (next == Next::kFinished) break;
  }
  return tried;
}

TEST(TransferRun, StepsFollowTheChecksTheRetriesAndTheAnswers) {
  struct Case {
    const char* what;
    TransferRun run;
    std::string results;
    std::vector<bool> answers;
    std::string tried;
    bool completed;
  };
  // For example, "xxoxo" tries the image twice without success, sends it on the third try, fails
  // the configuration once and then sends it, giving "IIICC". The run reports completed only when
  // every checked step was sent.
  const Case cases[] = {
      {"both sent", TransferRun::ForData(true, true), "oo", {}, "IC", true},
      {"both boxes cleared sends nothing", TransferRun::ForData(false, false), "oo", {}, "", true},
      {"only the configuration", TransferRun::ForData(false, true), "o", {}, "C", true},
      {"only the image", TransferRun::ForData(true, false), "o", {}, "I", true},
      {"failures are tried again", TransferRun::ForData(true, true), "xxoxo", {}, "IIICC", true},
      {"give up on the image skips the configuration",
       TransferRun::ForData(true, true),
       "xxxxoo",
       {false},
       "IIII?",
       false},
      {"go on asks again after three more",
       TransferRun::ForData(true, true),
       "xxxxxxxo",
       {true, true},
       "IIII?III?I",
       false},
      {"go on, then sent", TransferRun::ForData(true, true), "xxxxoo", {true}, "IIII?IC", true},
      {"the count starts again for the configuration",
       TransferRun::ForData(true, true),
       "xxxoxxxx",
       {false},
       "IIIICCCC?",
       false},
      {"cancel during the image skips the configuration",
       TransferRun::ForData(true, true),
       "co",
       {},
       "I",
       false},
      {"cancel during a failing try ends the run",
       TransferRun::ForData(true, true),
       "xcx",
       {},
       "II",
       false},
      {"firmware", TransferRun::ForFirmware(), "xo", {}, "FF", true},
      {"firmware given up", TransferRun::ForFirmware(), "xxxx", {false}, "FFFF?", false},
  };
  for (const Case& c : cases) {
    TransferRun run = c.run;
    EXPECT_EQ(Drive(run, c.results, c.answers), c.tried) << c.what;
    EXPECT_EQ(run.Completed(), c.completed) << c.what;
    // A completed run never leaves a current step.
    EXPECT_FALSE(run.Current().has_value() && c.completed) << c.what;
  }
}

// A cancel before any try leaves no step, and both AfterTry and AfterAnswer return kFinished.
TEST(TransferRun, NoStepFollowsACancelAndAnswersChangeNothingAfterIt) {
  TransferRun run = TransferRun::ForData(true, true);
  run.Cancel();
  EXPECT_FALSE(run.Current());
  EXPECT_EQ(run.AfterTry(true), Next::kFinished);
  EXPECT_EQ(run.AfterAnswer(true), Next::kFinished);
  EXPECT_TRUE(run.Cancelled());
  EXPECT_FALSE(run.Completed());
}

// The configuration block's words as the sign reads them.
uint16_t Word(const std::array<uint8_t, devicelink::kConfigurationBlockSize>& block, size_t at) {
  // Reads a little-endian word: the low byte sits at at, the high byte at at + 1. For example,
  // 0xE8 then 0x07 give 2024.
  return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}

TEST(ConfigurationFromControls, ClockAndChoicesReachTheBlock) {
  editor::ConnectionControls controls;
  controls.hours = 13;
  controls.minutes = 5;
  controls.seconds = 9;
  controls.day = 1;
  controls.month = 1;
  controls.year = 2024;
  const auto master =
      devicelink::BuildConfigurationBlock(editor::ConfigurationFromControls(controls));
  const uint16_t clock[] = {1, 9, 5, 13, 0, 0, 2024, 0};  // 1 January 2024 is a Monday
  // The first eight words of the block, at byte offsets 0 to 14, must equal the clock array.
  for (size_t w = 0; w < 8; ++w) EXPECT_EQ(Word(master, 2 * w), clock[w]) << "word " << w;
  EXPECT_EQ(Word(master, 514), 0);
  EXPECT_EQ(Word(master, 518), 1);  // first language
  EXPECT_EQ(master[525], 0);

  controls.modePosition = 1;      // "xxSlave"
  controls.languagePosition = 1;  // second language
  controls.modelPosition = 2;     // third model
  const auto slave =
      devicelink::BuildConfigurationBlock(editor::ConfigurationFromControls(controls));
  // In slave mode byte 515 is 1, so the word at 514 reads 256, where master mode gives 0.
  EXPECT_EQ(slave[514], 0x00);
  EXPECT_EQ(slave[515], 0x01);
  EXPECT_EQ(slave[518], 0);
  EXPECT_EQ(slave[519], 0);
  EXPECT_EQ(slave[525], 2);

  controls.modelPosition = -1;  // nothing selected
  // A model position of -1 is written as 0xFF at byte 525.
  EXPECT_EQ(devicelink::BuildConfigurationBlock(editor::ConfigurationFromControls(controls))[525],
            0xFF);
}

// A start directory with one item of each kind, each naming the level below.
class OpenItem : public ::testing::Test {
 protected:
  // The linker's date callback always returns 6 May 2024, which is why the start columns below
  // show 06/05/24.
  OpenItem() : linker_([] { return devicelink::LinkDate{2024, 5, 6}; }) {
    for (const char* folder : {"Dialogs", "Sequences", "Panels", "Calendars"}) {
      std::filesystem::create_directory(root_ / folder);
    }
    WriteFile(root_ / "Dialogs" / "Hello.dlg", "0123456789");
    // The sequence names the dialog twice, and the panel names the sequence in two lines.
    WriteFile(root_ / "Sequences" / "Week.squ", "Hello.dlg/Hello.dlg/");
    WriteFile(root_ / "Panels" / "Shop.pnl", "Week.squ/420/540/1/Week.squ/0/1440/128/");
    // Day 45417 is Sunday 5 May 2024; mode 3 repeats it every week.
    WriteFile(root_ / "Calendars" / "Year.cld", "Shop.pnl/45417/45417/3/");
    linker_.SetRootFolder(root_.Path());
    // The data area is zero-filled to kDataAreaSize bytes for each link.
    area_.assign(devicelink::ImageLinker::kDataAreaSize, 0);
  }

  editor::ImageSummary Summary(ContentKind kind, const std::string& name) {
    return editor::LinkAndSummarise(linker_, kind, name, area_);
  }

  TempDir root_;
  devicelink::ImageLinker linker_;
  std::vector<uint8_t> area_;
};

// Returns formats with %1 and %2 or %s placeholders for the size and problem texts. Any other key
// comes back unchanged.
std::string Translate(const std::string& key) {
  if (key == "xxImageSize") return "%1 of %2 bytes";
  if (key == "xxEveryDay") return "every day";
  if (key == "xxWeekdayShortNames") return "Mo Tu We Th Fr Sa Su";
  if (key == "xxNocturneText") return "(night)";
  if (key == "xxSendWithProblems") return "Problems:\n%s\nSend?";
  return key;
}

// Each kind is linked from its own file. The panel and the calendar list both of the panel's
// lines. The calendar uses its own start date and shows "Su" in place of "every day".
TEST_F(OpenItem, EachKindIsLinkedByItsOwnOperationAndListedEntryByEntry) {
  struct Case {
    ContentKind kind;
    const char* name;
    size_t size;
    std::vector<std::vector<std::string>> rows;  // name, start, end, days
  };
  const Case cases[] = {
      {ContentKind::Dialog,
       "Hello",
       48 + 2 + 10 + 1,
       {{"Hello.dlg", "06/05/24 00:00", "-", "every day"}}},
      {ContentKind::Sequence,
       "Week",
       48 + 2 + 20 + 1,
       {{"Week.squ", "06/05/24 00:00", "-", "every day"}}},
      {ContentKind::Panel,
       "Shop",
       96 + 2 + 2 * 21,
       {{"Week.squ", "06/05/24 07:00", "09:00", "every day"},
        {"Week.squ", "06/05/24 00:00", "24:00", "every day (night)"}}},
      {ContentKind::Calendar,
       "Year",
       96 + 2 + 2 * 21,
       {{"Week.squ", "05/05/24 07:00", "09:00", "Su"},
        {"Week.squ", "05/05/24 00:00", "24:00", "Su (night)"}}},
  };
  for (const Case& c : cases) {
    const editor::ImageSummary summary = Summary(c.kind, c.name);
    EXPECT_EQ(summary.size, c.size) << c.name;
    EXPECT_TRUE(summary.problems.empty()) << c.name;
    std::vector<std::vector<std::string>> rows;
    for (const auto& entry : summary.entries) {
      // DescribeEntry turns each linked entry into the name, start, end and days texts compared
      // here.
      const auto texts = editor::DescribeEntry(entry, Translate);
      rows.push_back({texts.name, texts.start, texts.end, texts.days});
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    // ImageSizeText puts the image size and 32768 into the translated "xxImageSize" format.
    EXPECT_EQ(editor::ImageSizeText(summary, Translate),
              std::to_string(c.size) + " of 32768 bytes");
  }
}

TEST_F(OpenItem, MissingItemsAreCollectedNotShownAndTheQuestionListsThem) {
  // Any message box raised while linking would be recorded here. None must appear, because
  // problems are collected in the summary.
  platform::RecordingMessages shown;
  platform::ScopedMessages scoped(shown);
  // The second line of Broken.pnl names Gone.squ, which does not exist in the tree.
  WriteFile(root_ / "Panels" / "Broken.pnl", "Week.squ/420/540/1/Gone.squ/0/1440/128/");

  const editor::ImageSummary summary = Summary(ContentKind::Panel, "Broken");
  EXPECT_TRUE(shown.Recorded().empty());
  ASSERT_EQ(summary.problems.size(), 1u);
  EXPECT_NE(summary.problems[0].find("SequenceNotFound"), std::string::npos);
  ASSERT_EQ(summary.entries.size(), 1u);  // the line before the missing one
  // ProblemsQuestion puts the problems text in place of %s in "xxSendWithProblems".
  EXPECT_EQ(editor::ProblemsQuestion(summary, Translate),
            "Problems:\n" + summary.problems[0] + "\nSend?");

  // Linking a sequence with no file still produces a 51-byte image together with one problem.
  const editor::ImageSummary missing = Summary(ContentKind::Sequence, "Nowhere");
  EXPECT_EQ(missing.size, 48u + 3u);  // the entry is still made
  EXPECT_EQ(missing.problems.size(), 1u);
}

TEST_F(OpenItem, AnImageBeyondTheSignsSectorIsRefused) {
  // 40000 bytes is larger than the 32768-byte data area.
  WriteFile(root_ / "Dialogs" / "Huge.dlg", std::string(40000, 'x'));
  const editor::ImageSummary summary = Summary(ContentKind::Dialog, "Huge");
  EXPECT_TRUE(summary.Refused());
  EXPECT_TRUE(summary.entries.empty());
  EXPECT_FALSE(summary.problems.empty());
  // A refused image shows the "xxImageRefused" key, which Translate passes through untranslated.
  EXPECT_EQ(editor::ImageSizeText(summary, Translate), "xxImageRefused");
}

// The start is fixed at 31/12/24 23:59, and each case varies the end bytes and the day flags. End
// fields of 255 are left out of the end text: a 255 hour and minute leave only the date, a 255
// date leaves only "24:00", and all 255 give "-". The cases pair the flags 0x01|0x10 with "Mo Fr",
// 0x7F|0x80 with "every day (night)", and 0x80|0x40 with "Su (night)".
TEST(DescribeEntry, WeekdaysAndOpenEnds) {
  devicelink::ImageEntry entry;
  entry.name = "Sale.squ";
  entry.start = {24, 12, 31, 23, 59};
  struct Case {
    std::array<uint8_t, 5> end;
    uint8_t flags;
    const char* endText;
    const char* days;
  };
  const Case cases[] = {
      {{25, 1, 2, 8, 30}, 0x00, "02/01/25 08:30", ""},
      {{25, 1, 2, 255, 255}, 0x01 | 0x10, "02/01/25", "Mo Fr"},
      {{255, 255, 255, 255, 255}, 0x7F | 0x80, "-", "every day (night)"},
      {{255, 255, 255, 24, 0}, 0x80 | 0x40, "24:00", "Su (night)"},
  };
  for (const Case& c : cases) {
    entry.end = c.end;
    entry.flags = c.flags;
    const auto texts = editor::DescribeEntry(entry, Translate);
    EXPECT_EQ(texts.start, "31/12/24 23:59");
    EXPECT_EQ(texts.end, c.endText);
    EXPECT_EQ(texts.days, c.days);
  }
  // A translation without seven names still names every day, by number.
  entry.flags = 0x01 | 0x40;
  const auto numbered = editor::DescribeEntry(entry, [](const std::string& key) {
    return key == "xxWeekdayShortNames" ? std::string("Mo Tu") : key;
  });
  // With only two names given, the days 0x01 and 0x40 are shown by number, counting from 1, as "1
  // 7".
  EXPECT_EQ(numbered.days, "1 7");
}

// WriteImageCopy replaces the 500-byte Vexil.log with exactly the six image bytes.
TEST(ImageCopy, ReplacesTheOldCopyWithExactlyTheImage) {
  TempDir start;
  WriteFile(start / "Vexil.log", std::string(500, 'o'));
  const std::vector<uint8_t> image = {0x32, 0x00, 0x00, 0x00, 0xFF, 0x00};
  ASSERT_TRUE(editor::WriteImageCopy(start.Path(), image));
  // The expected string is built with an explicit length, so its embedded zero bytes are kept and
  // compared.
  EXPECT_EQ(ReadFile(start / "Vexil.log"), std::string("\x32\0\0\0\xFF\0", 6));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(start.Path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary left behind

  // When the target folder is missing, the write fails and the folder is not created.
  EXPECT_FALSE(editor::WriteImageCopy(start / "missing-folder", image));
  EXPECT_FALSE(std::filesystem::exists(start / "missing-folder"));
}

TEST(FirmwareFile, LabelsShowNameSizeAndDate) {
  TempDir folder;
  WriteFile(folder / "sign.hex", std::string(1234, ':'));
  // ReadFirmwareFileFacts returns the name, size and date for an existing file.
  const auto facts = editor::ReadFirmwareFileFacts(folder / "sign.hex");
  ASSERT_TRUE(facts);
  const auto translate = [](const std::string& key) { return "<" + key + ">"; };
  // Each label is the translated key, a space, and then the value.
  EXPECT_EQ(editor::FileNameLabel(*facts, translate), "<xxFileName> sign.hex");
  EXPECT_EQ(editor::FileSizeLabel(*facts, translate), "<xxFileSize> 1234 Bytes");
  const std::string date = editor::FileDateLabel(*facts, translate);
  // "dd/mm/yyyy  hh:nn"
  ASSERT_EQ(date.size(), std::string("<xxFileDate> ").size() + 17) << date;
  // Checks the slash after the two-digit day at offset 15, and the two spaces at offset 23 that
  // separate the date from the time.
  EXPECT_EQ(date.substr(13 + 2, 1), "/");
  EXPECT_EQ(date.substr(13 + 10, 2), "  ");

  // Both a missing file and a folder give no facts.
  EXPECT_FALSE(editor::ReadFirmwareFileFacts(folder / "none.hex"));
  EXPECT_FALSE(editor::ReadFirmwareFileFacts(folder.Path()));
}

}  // namespace
