/*
 * Turns the program's arguments into a CommandLine value without starting the windowing toolkit.
 * ParseCommandLine first drops the options QApplication claims, along with their separate values,
 * and hands the rest to a QCommandLineParser. It then decides in a fixed order. Unknown options
 * are refused first. After that, help wins over version, and both win over stray positional
 * arguments and bad option values. Each of those faults gives a one-line refusal. Paths are made
 * absolute against the working directory at the moment of parsing.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>

#include "platform/messages.h"
#include "settings/settings.h"

namespace app {

namespace {

constexpr char kProgram[] = "quorel";

constexpr char kHelp[] =
    "usage: quorel [--workspace DIR] [--play FILE] [--quit-after S] [--help] [--version]\n"
    "\n"
    "Composes what the plus-shaped LED sign shows, plays it on an on-screen copy\n"
    "of the sign and sends it into the sign over the serial line.\n"
    "\n"
    "  --workspace DIR  the start directory: the content folders, Config.ini,\n"
    "                   Idioma.def and the pictures are there (default: the\n"
    "                   current folder). A folder without them is set up from\n"
    "                   the delivered data; files already there are kept.\n"
    "  --play FILE      play the dialog or sequence FILE once the window shows\n"
    "  --quit-after S   close after S seconds\n"
    "  -h, --help       print this help and end\n"
    "  -v, --version    print the version and end\n";

// The version the about window shows after "xxVersion".
std::string VersionText() {
  // Without a Version rule the text is the program's name, a space and the newline.
  const settings::SettingRule* rule = settings::FindSettingRule("Version");
  return std::string(kProgram) + " " + (rule != nullptr ? rule->deliveredValue : "") + "\n";
}

// Options QApplication takes for itself; the first ones carry a value.
constexpr const char* kToolkitValued[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "qwindowtitle", "qwindowicon",        "style",         "stylesheet", "session",
    "display",      "geometry",           "title",         "name"};
constexpr const char* kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The option name of "-name", "--name" or "--name=value"; empty for others.
std::string OptionName(const std::string& argument) {
  // A lone "-", an empty argument or a value such as "fusion" has no option name.
  if (argument.size() < 2 || argument[0] != '-') return {};
  const size_t start = argument[1] == '-' ? 2 : 1;
  // For "--style=fusion", start is 2 and '=' sits at 7, so the length is 5 and the name is
  // "style". Without '=', the rest of the argument is taken.
  return argument.substr(start, argument.find('=') == std::string::npos
                                    ? std::string::npos
                                    : argument.find('=') - start);
}

// The arguments without the toolkit's own options and their values.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string name = OptionName(arguments[i]);
    const auto is = [&](const char* option) { return name == option; };
    // The name stops at '=', so "-sync", "--sync" and "--sync=1" all match a flag.
    if (std::any_of(std::begin(kToolkitFlags), std::end(kToolkitFlags), is)) continue;
    if (std::any_of(std::begin(kToolkitValued), std::end(kToolkitValued), is)) {
      // "-style fusion" drops two arguments, while "-style=fusion" drops one. A valued option
      // given last steps i past the end, and the loop stops.
      if (arguments[i].find('=') == std::string::npos) ++i;  // its value follows
      continue;
    }
    kept.push_back(arguments[i]);
  }
  return kept;
}

// A path given on the command line, against the working directory at start
// (the start directory may change after).
std::filesystem::path Absolute(const QString& text) {
  // Converted back through the local 8-bit encoding, the reverse of the conversion
  // ParseCommandLine applied to each argument.
  const std::filesystem::path path(text.toLocal8Bit().toStdString());
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If the working directory cannot be read, the path is returned as given, possibly relative.
  return error ? path : absolute;
}

CommandLine Refuse(const std::string& why) {
  CommandLine line;
  line.action = CommandLine::Action::kRefuse;
  // A refusal is a single line: program name, reason and a pointer to the help, ending in a
  // newline.
  line.text = std::string(kProgram) + ": " + platform::TerminalLine(why) + " (see quorel --help)\n";
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help({"h", "help"}, "help");
  const QCommandLineOption version({"v", "version"}, "version");
  const QCommandLineOption workspace("workspace", "start directory", "DIR");
  const QCommandLineOption play("play", "dialog or sequence", "FILE");
  const QCommandLineOption quitAfter("quit-after", "seconds", "S");
  parser.addOptions({help, version, workspace, play, quitAfter});

  // QCommandLineParser takes the first element as the program's name, so kProgram goes first.
  QStringList list{kProgram};
  for (const auto& argument : WithoutToolkitOptions(arguments)) {
    list << QString::fromLocal8Bit(argument.c_str());
  }
  // Unknown options and options missing their value fail here, before help is looked at, so
  // "quorel --help --bogus" is refused.
  if (!parser.parse(list)) return Refuse(parser.errorText().toStdString());

  CommandLine line;
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::kShowHelp;
    line.text = kHelp;
    return line;
  }
  if (parser.isSet(version)) {
    line.action = CommandLine::Action::kShowVersion;
    line.text = VersionText();
    return line;
  }
  // Checked only after help and version, so "quorel -h extra" still prints the help.
  if (!parser.positionalArguments().isEmpty()) {
    return Refuse("unexpected argument '" + parser.positionalArguments().front().toStdString() +
                  "'");
  }
  if (parser.isSet(workspace)) {
    const QString folder = parser.value(workspace);
    // An empty value, as from --workspace "", is refused instead of becoming the working
    // directory.
    if (folder.isEmpty()) return Refuse("--workspace needs a folder");
    line.workspace = Absolute(folder);
  }
  if (parser.isSet(play)) {
    const QString file = parser.value(play);
    if (file.isEmpty()) return Refuse("--play needs a file");
    line.play = Absolute(file);
  }
  if (parser.isSet(quitAfter)) {
    bool number = false;
    // "5" gives 5. Text such as "1.5" or "5s" leaves number false.
    const int seconds = parser.value(quitAfter).toInt(&number);
    // Zero and negative counts are refused as well as non-numbers.
    if (!number || seconds <= 0) {
      return Refuse("--quit-after needs a whole number of seconds above 0");
    }
    line.quitAfterSeconds = seconds;
  }
  return line;
}

}  // namespace app
