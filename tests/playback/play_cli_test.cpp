/*
 * Runs the built command-line program's play and make subcommands through a shell and checks what
 * they produce: GIF size, picture count and length, the log of items started, printed frames, PNG
 * folders, one-line errors, and sample files rebuilt from their sources. Each WorkspaceTest builds
 * a fresh temporary start directory from the shipped data, and every command is pointed at it with
 * --root, so no test touches the source tree.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/sequence_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFile;

const fs::path kSamples = fs::path(QUOREL_SOURCE_DIR) / "data" / "samples";

// Builds the shell command from the program path fixed at build time; the third argument is handed
// to RunCommand unchanged.
int Play(const std::string& options, std::string* output, bool withErrors = false) {
  return RunCommand(std::string(QUOREL_CLI_PATH) + " play " + options, output, withErrors);
}

// Single quotes keep a path with spaces as one shell argument.
std::string Quoted(const fs::path& path) {
  std::string quoted = "'";
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// A start directory with the delivered settings and the sample content.
class WorkspaceTest : public ::testing::Test {
 protected:
  // Each test gets its own copies of the two settings files and the sample Dialogs and Sequences
  // folders, so files a test writes or overwrites stay in its temporary directory.
  WorkspaceTest() {
    for (const char* file : {"Config.ini", "Idioma.def"}) {
      fs::copy_file(fs::path(QUOREL_SOURCE_DIR) / "data" / file, dir_ / file);
    }
    for (const char* folder : {"Dialogs", "Sequences"}) {
      fs::copy(kSamples / folder, dir_ / folder, fs::copy_options::recursive);
    }
  }

  // The leading space lets this be appended straight after other options.
  std::string Root() const { return " --root " + Quoted(dir_.Path()); }

  TempDir dir_;
};

struct GifFacts {
  int width = 0;
  int pictures = 0;
  int hundredths = 0;
  int colours = 0;  // in the first picture
};

// Leaves every field zero when the file cannot be opened or decoded; hundredths is the sum of all
// pictures' delays, and colours stays zero when the first picture has no colour map of its own.
GifFacts ReadGif(const fs::path& path) {
  int error = 0;
  GifFacts facts;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return facts;
  if (DGifSlurp(gif) == GIF_OK) {
    facts.width = gif->SWidth;
    facts.pictures = gif->ImageCount;
    for (int i = 0; i < gif->ImageCount; ++i) {
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      facts.hundredths += control.DelayTime;
    }
    if (gif->ImageCount > 0 && gif->SavedImages[0].ImageDesc.ColorMap != nullptr) {
      facts.colours = gif->SavedImages[0].ImageDesc.ColorMap->ColorCount;
    }
  }
  DGifCloseFile(gif, &error);
  return facts;
}

struct SampleCase {
  const char* file;
  int seconds;
  int size;
};

class SampleGifTest : public WorkspaceTest, public ::testing::WithParamInterface<SampleCase> {};

// Every sample plays into an animated GIF of the asked size that lasts the
// asked time and shows the sign in its LED colours.
TEST_P(SampleGifTest, PlaysIntoAGif) {
  const SampleCase& test = GetParam();
  const fs::path gif = dir_ / "out.gif";
  std::string output;
  ASSERT_EQ(Play(Quoted(dir_ / test.file) + " --seconds " + std::to_string(test.seconds) +
                     " --size " + std::to_string(test.size) + " --gif " + Quoted(gif) + Root(),
                 &output, true),
            0)
      << output;
  const GifFacts facts = ReadGif(gif);
  EXPECT_EQ(facts.width, test.size);
  EXPECT_GT(facts.pictures, 10);
  // The delays must add up to the whole run, e.g. 12 seconds gives 1200 hundredths.
  EXPECT_EQ(facts.hundredths, test.seconds * 100);
  EXPECT_GE(facts.colours, 2);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleGifTest,
                         ::testing::Values(SampleCase{"Dialogs/Welcome.dlg", 12, 350},
                                           SampleCase{"Dialogs/Show.dlg", 8, 200},
                                           SampleCase{"Dialogs/Mix.dlg", 20, 128},
                                           SampleCase{"Sequences/Demo.squ", 60, 350}));

struct LogLine {
  unsigned ms;
  std::string dialog;
  int item;
};

// Reads whitespace-separated fields in a fixed order: a time token whose characters after the
// first are the milliseconds, the dialog name, one skipped word, the item number and two codes
// that are read and dropped. Reading stops once a field cannot be read.
std::vector<LogLine> ParseLog(const std::string& text) {
  std::vector<LogLine> lines;
  std::istringstream in(text);
  std::string at, word, code;
  LogLine line;
  while (in >> at >> line.dialog >> word >> line.item >> code >> code) {
    line.ms = static_cast<unsigned>(std::stoul(at.substr(1)));
    lines.push_back(line);
  }
  return lines;
}

// A sequence plays its dialogs in its order, each from its first item, and
// starts again with the first after the last.
TEST_F(WorkspaceTest, SequencePlaysItsDialogsInTurn) {
  std::string output;
  ASSERT_EQ(Play(Quoted(dir_ / "Sequences" / "Demo.squ") + " --seconds 120" + Root(), &output), 0);
  const std::vector<std::string> names = content::LoadSequenceFile(dir_ / "Sequences" / "Demo.squ");
  ASSERT_FALSE(names.empty());
  std::vector<std::string> started;
  for (const LogLine& line : ParseLog(output)) {
    // Item 0 marks the start of a dialog, so this lists dialogs in the order they began.
    if (line.item == 0) started.push_back(line.dialog);
  }
  // More starts than names proves the sequence wrapped; with three names and five starts the
  // expected order is names 0, 1, 2, 0, 1.
  ASSERT_GT(started.size(), names.size());
  for (size_t i = 0; i < started.size(); ++i) EXPECT_EQ(started[i], names[i % names.size()]);
}

// Frames are printed only when they change, with the time of their tick.
TEST_F(WorkspaceTest, FramesPrintedWhenChanged) {
  std::string output;
  ASSERT_EQ(
      Play(Quoted(dir_ / "Dialogs" / "Show.dlg") + " --seconds 3 --tick 3 --format hex" + Root(),
           &output),
      0);
  std::istringstream in(output);
  std::string ms, digits, previous;
  unsigned count = 0, lastMs = 0;
  // Each printed line is a tick time and the frame as hex digits; with --tick 3 every time is a
  // multiple of 3, times rise strictly and no frame repeats the one before it.
  while (in >> ms >> digits) {
    EXPECT_EQ(digits.size(), 1024u);
    EXPECT_NE(digits, previous);
    EXPECT_EQ(std::stoul(ms) % 3, 0u);
    if (count > 0) {
      EXPECT_GT(std::stoul(ms), lastMs);
    }
    lastMs = static_cast<unsigned>(std::stoul(ms));
    previous = digits;
    ++count;
  }
  EXPECT_GT(count, 10u);
  EXPECT_EQ(output.substr(0, 2), "0 ");
}

// Numbered pictures of the sign, one per change.
TEST_F(WorkspaceTest, PngFolderHoldsOnePicturePerChange) {
  std::string frames, pictures;
  const std::string dialog = Quoted(dir_ / "Dialogs" / "Mix.dlg");
  ASSERT_EQ(Play(dialog + " --seconds 2 --format ascii" + Root(), &frames), 0);
  ASSERT_EQ(Play(dialog + " --seconds 2 --size 64 --png-dir " + Quoted(dir_ / "pngs") + Root(),
                 &pictures),
            0);
  size_t printed = 0;
  // Each '@' is counted as one printed frame, and the count must equal the number of PNG files
  // written for the same run.
  for (size_t at = frames.find('@'); at != std::string::npos; at = frames.find('@', at + 1)) {
    ++printed;
  }
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "pngs")) {
    files += entry.path().extension() == ".png";
  }
  EXPECT_GT(printed, 1u);
  EXPECT_EQ(files, printed);
}

struct ErrorCase {
  const char* name;
  const char* file;
  std::string content;
  const char* options;
  const char* expected;
};

class PlayErrorTest : public WorkspaceTest, public ::testing::WithParamInterface<ErrorCase> {};

// Faults end the command with one line naming them.
TEST_P(PlayErrorTest, OneLineError) {
  const ErrorCase& test = GetParam();
  const fs::path file = dir_ / test.file;
  WriteFile(file, test.content);
  std::string output;
  // Standard error alone.
  EXPECT_NE(Play(Quoted(file) + " " + test.options + Root() + " 2>&1 >/dev/null", &output), 0);
  EXPECT_NE(output.find(test.expected), std::string::npos) << output;
  // Exactly one line feed means the error is a single line.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

// The later-dialog case runs 40 seconds so playback reaches the sequence's second name; the PNG
// case asks for --format png without a folder, and the error names the missing option.
INSTANTIATE_TEST_SUITE_P(
    Errors, PlayErrorTest,
    ::testing::Values(
        ErrorCase{"NoControlCharacter", "Bad.dlg",
                  "x\x19"
                  "088020",
                  "--seconds 2", "Control character not found"},
        ErrorCase{"FirstDialogOfSequenceMissing", "Sequences/Gone.squ", "Nowhere.dlg/",
                  "--seconds 2", "Nowhere.dlg"},
        ErrorCase{"LaterDialogOfSequenceMissing", "Sequences/Gone.squ", "Show.dlg/Nowhere.dlg/",
                  "--seconds 40", "Control character not found"},
        ErrorCase{"EmptySequence", "Sequences/Empty.squ", "", "--seconds 2", "names no dialog"},
        ErrorCase{"UnknownKind", "Panel.pnl", "x", "--seconds 2", ".dlg"},
        ErrorCase{"PngFormat", "Dialogs/Two.dlg",
                  "\x19"
                  "0880100",
                  "--format png", "--png-dir"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample files are what their JSON sources make.
TEST(Samples, MatchTheirSources) {
  TempDir dir;
  for (const auto& entry : fs::directory_iterator(kSamples / "src")) {
    const std::string name = entry.path().stem().string();  // e.g. Show.dlg
    const fs::path made = dir / name;
    std::string output;
    ASSERT_EQ(RunCommand(std::string(QUOREL_CLI_PATH) + " make " + Quoted(entry.path()) + " " +
                             Quoted(made) + " --root " +
                             Quoted(fs::path(QUOREL_SOURCE_DIR) / "data") + " --language 1",
                         &output, true),
              0)
        << output;
    // The kind in the name picks the sample folder; any name not ending in .dlg, .squ or .pnl is
    // looked for in Calendars.
    const char* folder = name.ends_with(".dlg")   ? "Dialogs"
                         : name.ends_with(".squ") ? "Sequences"
                         : name.ends_with(".pnl") ? "Panels"
                                                  : "Calendars";
    // Made files must match the delivered samples byte for byte.
    EXPECT_EQ(ReadFile(made), ReadFile(kSamples / folder / name)) << name;
  }
}

}  // namespace
