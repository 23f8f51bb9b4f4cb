// quorel-cli render-text: plays one text item on a simulated clock and prints
// the frames its movement draws.

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/frame_output.h"
#include "content/text_variables.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/text_codec.h"
#include "render/text_movements.h"
#include "render/text_movements_table.h"
#include "render/text_tokens.h"
#include "settings/language_tables.h"
#include "settings/settings.h"

namespace {

// One day in milliseconds, 86,400,000. It is the upper bound of --ms and --tick, so both casts to
// uint32_t below keep their value, and `ms + tick` stays under twice this bound, far below the
// uint32_t limit.
constexpr long kLongestRunMs = 24L * 60 * 60 * 1000;

constexpr char kHelpHead[] =
    "usage: quorel-cli render-text --code C [--font F] [--speed S] [--model M] [--ms N]\n"
    "                              [--tick T] [--format ascii|hex|png] [-o OUT] [--size S]\n"
    "                              [--root DIR] TEXT\n"
    "\n"
    "Plays one text item with a fresh text player that clears the sign when the item\n"
    "starts, on a simulated clock that starts at 0 ms and moves T ms between calls, and\n"
    "writes every frame that differs from the one written before (the first always).\n"
    "When the movement reports that the item has finished, the last line is\n"
    "'finished <ms>'; otherwise the item plays for N ms and no such line follows.\n"
    "TEXT may hold variables by their display names (e.g. the bracketed name of the\n"
    "current temperature); they show what the simulated sign shows: sample temperatures\n"
    "and the computer's local time and date at the start.\n"
    "  --code C     effect code in hexadecimal: 40 to 4F (text movements), 50 (pause)\n"
    "  --font F     font number 0 to 15 (default 0)\n"
    "  --speed S    the item's time field, 0 to 255: speed of a text, seconds of a\n"
    "               pause (default 1)\n"
    "  --model M    sign model 1, 2 or 3 (default 1)\n"
    "  --ms N       longest simulated run in milliseconds (default 600000)\n"
    "  --tick T     milliseconds between two calls of the movement (default 1)\n";
constexpr char kHelpTail[] =
    "  -o OUT       write the frames to OUT instead of standard output (required for png)\n"
    "  --root DIR   folder of Idioma.def and Config.ini: the language of the variables'\n"
    "               names (English without them) and the LED colours of PNG pictures\n"
    "               (default .)";
// The help is built in two halves so that the shared frame-format lines of cli::kFrameFormatHelp
// sit between --tick and -o.
const std::string kHelp = std::string(kHelpHead) + cli::kFrameFormatHelp + kHelpTail;

// The code is accepted only when FindTextMovement knows it. The range the help states (40 to 4F,
// and 50) therefore comes from the movement table, not from this function.
uint16_t ParseTextCode(const std::string& text) {
  const auto number = cli::ParseHexadecimal(text, 2);
  if (!number) throw cli::UsageError("--code must be hexadecimal, e.g. 41");
  const auto code = static_cast<uint16_t>(*number);
  if (render::FindTextMovement(code) == nullptr) {
    throw cli::UsageError("code " + text + " names no text movement (40 to 4F) nor the pause (50)");
  }
  return code;
}

// The language of the variables' display names: Idioma.def under `root`, in
// the language that Config.ini names. Without those files the names are the
// built-in English ones.
settings::LanguageTables LanguageOf(const std::filesystem::path& root) {
  // While `scoped` lives, messages from the settings classes are recorded in `quiet` rather than
  // shown, so missing files here cost no notes.
  platform::RecordingMessages quiet;
  const platform::ScopedMessages scoped(quiet);
  settings::LanguageTables language;
  // Without a readable Idioma.def the tables are returned unloaded. A missing Config.ini, or a
  // negative Idiom, keeps the tables' default language.
  if (!language.Load((root / "Idioma.def").string())) return language;
  settings::Settings configuration;
  if (configuration.Load("Config.ini", root)) {
    const int number = configuration.GetInt("Idiom");
    if (number >= 0) language.SetLanguage(number);
  }
  return language;
}

// The item's text as the playback engine holds it: the shown names turned
// into variable marks as the dialog file stores them, then expanded.
std::string PlainItemText(const std::string& shownUtf8, const std::filesystem::path& root) {
  const settings::LanguageTables language = LanguageOf(root);
  const content::TextVariables names = content::TextVariables::FromLanguage(language);
  // The shown names are converted to Windows-1252 before Encode, because the name tables are held
  // in that encoding. The variable marks must exist before ExpandVariables can replace them with
  // the sample values.
  const std::string marked = names.Encode(platform::Utf8ToCp1252(shownUtf8));
  return render::TextTokens().ExpandVariables(marked);
}

int RunRenderText(const std::vector<std::string>& rawArgs) {
  const cli::Arguments args(rawArgs, {"code", "font", "speed", "model", "ms", "tick", "format",
                                      "output", "root", "size"});
  // Exactly one word is allowed; it is the text as typed, in UTF-8.
  const std::string shown = args.Words(1, "one TEXT (see --help)")[0];
  const auto codeText = args.Value("code");
  if (!codeText) throw cli::UsageError("--code is required (see --help)");
  const uint16_t code = ParseTextCode(*codeText);
  // Each IntValueOr call takes the default first and then the inclusive range, so for example a
  // --font of 16 is refused.
  const auto font = static_cast<uint8_t>(args.IntValueOr("font", 0, 0, 15));
  const auto speed = static_cast<uint8_t>(args.IntValueOr("speed", 1, 0, 255));
  const int model = static_cast<int>(args.IntValueOr("model", 1, 1, 3));
  const auto duration = static_cast<uint32_t>(args.IntValueOr("ms", 600000, 1, kLongestRunMs));
  const auto tick = static_cast<uint32_t>(args.IntValueOr("tick", 1, 1, kLongestRunMs));
  const std::filesystem::path root = args.ValueOr("root", ".");
  const std::string text = PlainItemText(shown, root);

  // The last argument is the PNG size used without --size, just as the text command passes 512,
  // which its help names as the default.
  cli::FrameOutput output(cli::FrameOutput::OptionsFrom(args, model, 128));

  // The clock is moved to `ms` before every call, so the movement sees time advance by exactly
  // `tick` between two calls.
  platform::FakeClock clock(0);
  render::TextMovements texts(true, model, clock);
  texts.SetCode(code);
  texts.SetSpeed(speed);
  texts.SetFont(font);
  // One frame is kept across every call; each call draws into it, and the output compares it with
  // the frame it wrote last.
  render::LedFrame frame;
  bool finished = false;
  uint32_t ms = 0;
  // For example, --ms 1000 --tick 300 gives calls at 0, 300, 600 and 900; `ms` then reaches 1200
  // and the loop ends without a finished line.
  for (; ms < duration; ms += tick) {
    clock.Set(ms);
    finished = render::PlayTextMovement(texts, frame, text) == render::kTextFinished;
    // The frame of the finishing call is still offered before the break, so the last picture is
    // not lost.
    output.AddChangedFrame(ms, frame);
    // Breaking here keeps `ms` at the time of the finishing call, and that time is the one printed
    // below.
    if (finished) break;
  }
  // Finish runs before the printf, so on standard output the 'finished' line follows every frame.
  output.Finish();
  if (finished) std::printf("finished %u\n", ms);
  return 0;
}

const cli::CommandRegistration kRegistration({"render-text",
                                              "play one text item and print its frames", kHelp,
                                              RunRenderText});

}  // namespace
