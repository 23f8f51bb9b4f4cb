// quorel-cli render-effect: plays one animation effect on a simulated clock
// and prints the frames it draws.

#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_registry.h"
#include "cli/frame_output.h"
#include "platform/clock.h"
#include "render/animation_effects.h"
#include "render/effect_table.h"

namespace {

// 24 hours in milliseconds, 86,400,000, which fits uint32_t; it bounds both --ms and --tick.
constexpr long kLongestRunMs = 24L * 60 * 60 * 1000;

constexpr char kHelpHead[] =
    "usage: quorel-cli render-effect CODE [--model M] [--ms N] [--tick T]\n"
    "                                [--format ascii|hex|png] [-o OUT] [--size S] [--root DIR]\n"
    "\n"
    "Plays the animation effect CODE (hexadecimal, 80 to AD, e.g. 88) with a fresh effect\n"
    "player on a simulated clock that starts at 0 ms and moves T ms between calls, for N ms,\n"
    "and writes every frame that differs from the one written before (the first always).\n"
    "  --model M    sign model 1, 2 or 3 (default 1)\n"
    "  --ms N       simulated milliseconds to play (default 1000)\n"
    "  --tick T     milliseconds between two calls of the effect (default 1)\n";
constexpr char kHelpTail[] =
    "  -o OUT       write to OUT instead of standard output (required for png)\n"
    "  --root DIR   folder of Config.ini for the LED colours of PNG pictures (default .)";
// The help is the fixed head, then the frame-format lines shared through cli::kFrameFormatHelp,
// then the tail.
const std::string kHelp = std::string(kHelpHead) + cli::kFrameFormatHelp + kHelpTail;

uint16_t ParseEffectCode(const std::string& text) {
  // Text that does not parse becomes a usage error before any effect is looked up.
  const auto number = cli::ParseHexadecimal(text, 4);
  if (!number) throw cli::UsageError("CODE must be hexadecimal, e.g. 88");
  const auto code = static_cast<uint16_t>(*number);
  // A number that parses but has no entry in the effect table is refused as well.
  if (render::FindEffect(code) == nullptr) {
    throw cli::UsageError("code " + text + " names no animation effect (80 to AD)");
  }
  return code;
}

int RunRenderEffect(const std::vector<std::string>& rawArgs) {
  const cli::Arguments args(rawArgs, {"model", "ms", "tick", "format", "output", "root", "size"});
  const uint16_t code = ParseEffectCode(args.Words(1, "one effect CODE (see --help)")[0]);
  const int model = static_cast<int>(args.IntValueOr("model", 1, 1, 3));
  const auto duration = static_cast<uint32_t>(args.IntValueOr("ms", 1000, 1, kLongestRunMs));
  const auto tick = static_cast<uint32_t>(args.IntValueOr("tick", 1, 1, kLongestRunMs));

  // OptionsFrom reads --format, --output, --size and --root from args; model and 128 are passed as
  // given.
  cli::FrameOutput output(cli::FrameOutput::OptionsFrom(args, model, 128));

  platform::FakeClock clock(0);
  // Each run gets a fresh effect player bound to the fake clock, and the code is set before the
  // first PlayEffect call.
  render::AnimationEffects effects(model, clock);
  effects.code = code;
  render::LedFrame frame;
  // Example: --ms 1000 --tick 1 makes 1000 calls, at 0 through 999 ms. The same frame is passed to
  // every call, so what one call leaves in it carries over to the next.
  for (uint32_t ms = 0; ms < duration; ms += tick) {
    clock.Set(ms);
    render::PlayEffect(effects, frame);
    // The output writes the frame only when it differs from the last one written; the first frame
    // is always written.
    output.AddChangedFrame(ms, frame);
  }
  // Called once, after the last frame, to end the output.
  output.Finish();
  return 0;
}

const cli::CommandRegistration kRegistration({"render-effect",
                                              "play one animation effect and print its frames",
                                              kHelp, RunRenderEffect});

}  // namespace
