// quorel-cli play: plays a dialog, or the dialogs of a sequence one after
// another, on the playback engine, and writes what the on-screen sign shows.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/content_root.h"
#include "cli/frame_output.h"
#include "cli/output_files.h"
#include "content/content_files.h"
#include "content/sequence_file.h"
#include "image/image_linker.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "qt/gif_writer.h"
#include "qt/image_files.h"
#include "render/playback_engine.h"
#include "render/sign_painter.h"

namespace {

// This is 86400 seconds. Times 1000 it gives 86,400,000 ms, which fits durationMs's uint32_t.
constexpr long kLongestRunSeconds = 24L * 60 * 60;
// Upper bound of --tick: 60,000 ms, one minute.
constexpr long kLongestTickMs = 60 * 1000;
// In real time the loop sleeps 8 ms per wait. Ticks that fall due within that time then run back
// to back.
constexpr uint32_t kRealTimeBatchMs = 8;

constexpr char kHelp[] =
    "usage: quorel-cli play FILE [--model M] [--seconds S] [--tick T] [--format ascii|hex]\n"
    "                       [--gif OUT.gif] [--png-dir DIR] [--size PX] [--root DIR]\n"
    "                       [--language N] [--real-time]\n"
    "\n"
    "Plays the dialog FILE (.dlg), or the sequence FILE (.squ) dialog after dialog, on the\n"
    "playback engine of the on-screen sign, with a simulated clock that starts at 0 ms and\n"
    "moves T ms per tick, for S seconds. The dialogs of a sequence are taken from the\n"
    "Dialogs folder under --root.\n"
    "  --model M     sign model 1, 2 or 3 (default: ModelSelected of Config.ini, else 1)\n"
    "  --seconds S   seconds to play (default 10)\n"
    "  --tick T      milliseconds between two ticks of the engine (default 1)\n"
    "  --format F    print the frame after every tick on which it changed: ascii ('@<ms>'\n"
    "                and 64 lines of '#' lit / '.' dark) or hex ('<ms> ' and 1024 hex\n"
    "                digits); without it, one line '@<ms> <dialog> item <n> code <XX>'\n"
    "                each time an item begins\n"
    "  --gif OUT     write what the sign shows as an animated GIF (OUT ends in .gif;\n"
    "                folders above it are created)\n"
    "  --png-dir DIR write each picture the sign shows as a numbered PNG file into DIR\n"
    "                (created when missing)\n"
    "  --size PX     side of the pictures in pixels, 64 to 1024 (default 350)\n"
    "  --root DIR    folder of Config.ini (LED colours, model), Idioma.def and Dialogs\n"
    "  --language N  language of the engine's messages\n"
    "  --real-time   take as long as playing takes: each tick waits for its time to come\n"
    "                (the frames are the same as without it)";

// Filled by ReadOptions. Each optional member stays empty when its option was not given, and
// durationMs is --seconds × 1000.
struct PlayOptions {
  std::filesystem::path file;
  std::filesystem::path root;
  std::optional<int> model;
  uint32_t durationMs = 10000;
  uint32_t tickMs = 1;
  std::optional<cli::FrameOutput::Format> format;
  std::optional<std::filesystem::path> gif;
  std::optional<std::filesystem::path> pngDir;
  int size = 350;
  bool realTime = false;
};

// The first message shown while `action` ran, as the error of the command.
template <class Action>
void FailOnMessage(Action&& action) {
  // The recorder is active only inside the inner braces. The throw happens after ScopedMessages
  // has been destroyed, with a copy of the texts.
  platform::RecordingMessages messages;
  {
    const platform::ScopedMessages scoped(messages);
    action();
  }
  const std::vector<std::string> texts = messages.Texts();
  if (!texts.empty()) throw std::runtime_error(texts.front());
}

// The dialogs played: one dialog file, or the dialogs a sequence names,
// found in the Dialogs folder as the sequence page of the editor finds them.
class DialogFeed {
 public:
  // The linker's root is set first so that Load can link the dialogs of a sequence. For a .dlg,
  // names_ holds only the file name, which LogItem prints; the bytes themselves come from file_.
  DialogFeed(const std::filesystem::path& file, const std::filesystem::path& root) : file_(file) {
    linker_.SetRootFolder(root);
    const std::string extension = cli::LowerExtension(file);
    if (extension == ".squ") {
      FailOnMessage([&] { names_ = content::LoadSequenceFile(file); });
      // A sequence that reads without a message but names nothing is still refused.
      if (names_.empty()) throw std::runtime_error("the sequence names no dialog");
      sequence_ = true;
    } else if (extension == ".dlg") {
      names_ = {file.filename().string()};
    } else {
      throw cli::UsageError("FILE must be a dialog (.dlg) or a sequence (.squ)");
    }
  }

  bool IsSequence() const { return sequence_; }
  size_t Count() const { return names_.size(); }
  const std::string& Name(size_t index) const { return names_.at(index); }

  // Puts dialog `index` into the engine; a dialog that cannot be read
  // leaves the engine without items (its read then reports the fault).
  void Load(render::PlaybackEngine& engine, size_t index) {
    // For a single dialog, the file is read whole up to kDataSize bytes. A failed read sets the
    // length to 0.
    if (!sequence_) {
      std::vector<uint8_t> bytes;
      content::ContentFiles files;
      if (files.ReadWhole(file_, bytes, render::PlaybackEngine::kDataSize)) {
        engine.LoadData(bytes);
      } else {
        engine.SetDataLength(0);
      }
      return;
    }
    // A sequence's dialog is linked straight into the engine's data buffer, and the returned
    // length becomes the data length. An index past the list makes at() throw std::out_of_range.
    const size_t length = linker_.LinkDialog(names_.at(index), engine.Data(), false);
    engine.SetDataLength(static_cast<int>(length));
  }

 private:
  std::filesystem::path file_;
  std::vector<std::string> names_;
  devicelink::ImageLinker linker_;
  bool sequence_ = false;
};

// The pictures of the sign: an animated GIF and numbered PNG files.
class SignPictures {
 public:
  // There is one size × size surface, shared by the GIF and the PNG outputs. The engine gets a raw
  // pointer to that surface, which this object owns, and the background is painted once here.
  SignPictures(const PlayOptions& options, render::PlaybackEngine& engine)
      : surface_(qtseam::MakeImageSurface(options.size, options.size)), pngDir_(options.pngDir) {
    if (options.gif) {
      cli::CreateFoldersFor(*options.gif);
      gif_ = std::make_unique<qtseam::GifWriter>(*options.gif, options.size, options.size);
    }
    if (pngDir_) {
      std::error_code error;
      // The error code is ignored; the is_directory check that follows decides the outcome.
      std::filesystem::create_directories(*pngDir_, error);
      if (!std::filesystem::is_directory(*pngDir_)) {
        throw std::runtime_error("cannot create '" + pngDir_->string() + "'");
      }
    }
    engine.SetSurface(surface_.get());
    engine.PaintBackground(*surface_);
  }

  void Add(uint32_t ms) {
    if (gif_) gif_->AddPicture(*surface_, ms);
    if (pngDir_) {
      char name[48];
      // Example: the fourth picture (pngCount_ 3) at 120 ms is named frame_00003_120ms.png. The
      // counter is zero-padded to five digits, so the names sort in order.
      std::snprintf(name, sizeof name, "frame_%05zu_%ums.png", pngCount_++,
                    static_cast<unsigned>(ms));
      if (!qtseam::SavePng(*surface_, *pngDir_ / name)) {
        throw std::runtime_error("cannot write '" + (*pngDir_ / name).string() + "'");
      }
    }
  }

  // Only the GIF needs the end time; PNG files are complete as soon as they are saved.
  void Finish(uint32_t endMs) {
    if (gif_) gif_->Finish(endMs);
  }

 private:
  std::unique_ptr<platform::DrawSurface> surface_;
  std::unique_ptr<qtseam::GifWriter> gif_;
  std::optional<std::filesystem::path> pngDir_;
  size_t pngCount_ = 0;
};

// --model overrides the configured model when given. The painted size is fitted to the picture
// side for the model in use.
render::SignLook LookFor(const PlayOptions& options) {
  render::SignLook look = render::SignLook::FromConfiguration();
  if (options.model) look.model = *options.model;
  look.size = render::SignPainter::FittingSize(look.model, options.size, options.size);
  return look;
}

// Plays the feed on the engine tick by tick and hands each changed frame to
// the outputs.
class Player {
 public:
  // Members are built in declaration order, so clock_ exists before engine_ is constructed with
  // it.
  explicit Player(const PlayOptions& options)
      : options_(options), feed_(options.file, options.root), engine_(LookFor(options), clock_) {
    if (options.format) {
      cli::FrameOutput::Options frameOptions;
      frameOptions.format = *options.format;
      frames_ = std::make_unique<cli::FrameOutput>(frameOptions);
    }
    // SignPictures is created only when some picture output was asked for; its constructor
    // attaches the surface to the engine.
    if (options.gif || options.pngDir) pictures_ = std::make_unique<SignPictures>(options, engine_);
    // Both callbacks capture this, so they act on this Player object.
    engine_.NextDialog = [this] { LoadNextDialog(); };
    engine_.ShowItem = [this] { LogItem(); };
  }

  // Plays; the text of the engine's read fault when it stopped on one.
  std::optional<std::string> Run() {
    // Messages are recorded for the whole run, and they make up the fault text if the engine
    // stops.
    platform::RecordingMessages messages;
    const platform::ScopedMessages scoped(messages);
    // The first load is wrapped in FailOnMessage, so a message during it ends the command with an
    // exception.
    FailOnMessage([&] { feed_.Load(engine_, 0); });
    engine_.Start();
    PlayOnFakeClock();
    if (frames_) frames_->Finish();
    if (pictures_) pictures_->Finish(lastMs_);
    // An engine still playing at the end counts as success. A stopped engine reports its messages
    // joined with "; ", or "playback stopped" when there were none.
    if (engine_.Playing()) return std::nullopt;
    std::string fault;
    for (const std::string& text : messages.Texts()) fault += (fault.empty() ? "" : "; ") + text;
    return fault.empty() ? std::string("playback stopped") : fault;
  }

 private:
  // Ticks at 0, T, 2T ... ms on a fake clock; in real time, each tick waits
  // until its time has come (batches of ticks every few ms, since waking for
  // every millisecond costs more than playing).
  void PlayOnFakeClock() {
    platform::SystemClock system;
    const uint32_t start = system.Milliseconds();
    // ms is 64-bit, so adding the tick cannot wrap before the comparison. With 10,000 ms and a
    // tick of 3, the ticks fall at 0, 3, ..., 9999, which is 3334 ticks.
    for (uint64_t ms = 0; ms < options_.durationMs; ms += options_.tickMs) {
      if (options_.realTime) {
        while (system.Milliseconds() - start < ms) system.Sleep(kRealTimeBatchMs);
      }
      clock_.Set(static_cast<uint32_t>(ms));
      // An early stop leaves lastMs_ at the time of the tick on which the engine stopped.
      if (!Tick(static_cast<uint32_t>(ms))) return;
    }
    // A full run ends the pictures at the full duration rather than at the last tick's time.
    lastMs_ = options_.durationMs;
  }

  // One tick; false once the engine has stopped.
  bool Tick(uint32_t ms) {
    // nowMs_ is set before the engine ticks, so a ShowItem callback during this tick logs this
    // tick's time.
    nowMs_ = ms;
    engine_.Tick();
    lastMs_ = ms;
    if (!engine_.Playing()) return false;
    // An unchanged frame is skipped. anyShown_ makes sure the first frame is always output.
    if (anyShown_ && engine_.Frame() == shown_) return true;
    shown_ = engine_.Frame();
    anyShown_ = true;
    if (frames_) frames_->AddFrame(ms, shown_);
    if (pictures_) pictures_->Add(ms);
    return true;
  }

  void LoadNextDialog() {
    // For a single dialog, NextDialog loads nothing, and the engine keeps the data it already
    // holds.
    if (!feed_.IsSequence()) return;
    feed_.Load(engine_, engine_.DialogInSequence(feed_.Count()));
  }

  void LogItem() const {
    // With --format, frames are printed instead of item lines.
    if (frames_) return;
    // A single dialog has only one name, at index 0.
    const size_t dialog = feed_.IsSequence() ? static_cast<size_t>(engine_.dialogIndex) : 0;
    std::printf("@%u %s item %d code %02X\n", static_cast<unsigned>(nowMs_),
                feed_.Name(dialog).c_str(), engine_.itemIndex,
                static_cast<unsigned>(engine_.Texts().Code()));
  }

  const PlayOptions& options_;
  DialogFeed feed_;
  platform::FakeClock clock_{0};  // the engine's: starts at 0 ms
  render::PlaybackEngine engine_;
  std::unique_ptr<cli::FrameOutput> frames_;
  std::unique_ptr<SignPictures> pictures_;
  // Holds the last frame handed to the outputs; each tick's frame is compared against it.
  render::LedFrame shown_;
  bool anyShown_ = false;
  uint32_t nowMs_ = 0;
  uint32_t lastMs_ = 0;
};

PlayOptions ReadOptions(const cli::Arguments& args, const std::filesystem::path& root) {
  PlayOptions options;
  options.file = args.Words(1, "one FILE to play (see --help)")[0];
  options.root = root;
  // The model is set only when --model is given, so LookFor otherwise keeps the configured model.
  if (args.Has("model")) options.model = static_cast<int>(args.IntValueOr("model", 1, 1, 3));
  options.durationMs =
      static_cast<uint32_t>(args.IntValueOr("seconds", 10, 1, kLongestRunSeconds) * 1000);
  options.tickMs = static_cast<uint32_t>(args.IntValueOr("tick", 1, 1, kLongestTickMs));
  if (const auto format = args.Value("format")) {
    options.format = cli::FrameOutput::ParseFormat(*format);
    // ParseFormat accepts png, but this command takes pictures only through --gif and --png-dir.
    if (*options.format == cli::FrameOutput::Format::kPng) {
      throw cli::UsageError("--format takes ascii or hex; pictures come from --gif and --png-dir");
    }
  }
  if (const auto gif = args.Value("gif")) {
    cli::RequireExtension(*gif, ".gif", "--gif");
    options.gif = *gif;
  }
  if (const auto dir = args.Value("png-dir")) {
    // A --png-dir value that looks like a picture file name is refused as a folder.
    if (cli::HasPictureExtension(*dir)) {
      throw cli::UsageError("--png-dir " + *dir + " names a picture, not a folder");
    }
    options.pngDir = *dir;
  }
  options.size = static_cast<int>(args.IntValueOr("size", 350, 64, 1024));
  options.realTime = args.Has("real-time");
  return options;
}

int RunPlay(const std::vector<std::string>& rawArgs) {
  std::set<std::string> valued = {"model", "seconds", "tick", "format", "gif", "png-dir", "size"};
  // The content-root options are added to this command's own options that take values; real-time
  // is a flag.
  valued.insert(cli::kContentRootOptions.begin(), cli::kContentRootOptions.end());
  const cli::Arguments args(rawArgs, valued, {"real-time"});
  // The root is loaded before the options are read, and the returned folder becomes options.root,
  // where the sequence's dialogs are looked up.
  const std::filesystem::path root = cli::LoadContentRoot(args);
  const PlayOptions options = ReadOptions(args, root);
  // A missing FILE fails before Player creates any GIF file or PNG folder.
  if (!std::filesystem::is_regular_file(options.file)) {
    throw std::runtime_error("cannot read '" + options.file.string() + "'");
  }
  Player player(options);
  if (const auto fault = player.Run()) throw std::runtime_error(*fault);
  return 0;
}

const cli::CommandRegistration kRegistration({"play",
                                              "play a dialog or a sequence on the on-screen sign",
                                              kHelp, RunPlay});

}  // namespace
