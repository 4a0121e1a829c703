// korvid-viewer: the viewer with its plug-ins.
//
//   korvid-viewer [OPTIONS] [FILE...]
//   korvid-viewer --headless --script FILE [OPTIONS]
//   korvid-viewer --headless --convert-forms SOURCE… --to FOLDER [CONVERSION OPTIONS] [OPTIONS]
//   korvid-viewer --help-script | --help | --version
//   OPTIONS: [--host-version X.Y] [--language XXX] [--plugins DIR] [--password TEXT]
//
// On the desktop each file opens in its window. Headless, the script drives
// the viewer and everything a person would see is printed, one line each.
// Exit status: 0 done, 2 bad command line or bad script line, 3 no display;
// a conversion: 0 every file written, 1 a file not written, 2 usage.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "viewer/core/Environment.h"
#include "viewer/core/Host.h"
#include "viewer/script/ConvertFormsRun.h"
#include "viewer/script/ScriptCommands.h"
#include "viewer/script/ScriptFrontEnd.h"
#include "viewer/script/ScriptParser.h"
#include "viewer/script/ScriptRunner.h"

#ifdef KORVID_WITH_DESKTOP
#include "viewer/qt/DesktopApp.h"
#endif

namespace {

// Exit status for a bad command line, and also for a script line that does not parse. kNoDisplay
// is returned only when the desktop front end finds no display.
constexpr int kUsageError = 2;
constexpr int kNoDisplay = 3;

// Everything Parse collects. main acts on it in a fixed order: help, then version, then script
// help, then the desktop, then a conversion, then a script run.
struct CommandLine {
  bool helpScript = false;
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string script;
  std::vector<std::string> files;
  viewer::HostOptions host;
  bool convertForms = false;
  viewer::script::ConvertFormsRequest conversion;
};

void PrintUsage(std::ostream& out) {
  out << "usage: korvid-viewer [--host-version X.Y] [--language XXX] [--plugins DIR] [--password TEXT] "
         "[FILE...]\n"
      << "       korvid-viewer --headless --script FILE [--host-version X.Y] [--language XXX] "
         "[--plugins DIR] [--password TEXT]\n"
      << "       korvid-viewer --headless --convert-forms SOURCE... --to FOLDER [--prefix TEXT] [--log FILE]\n"
      << "           [--fields text,buttons,choice,signature] [--remove-converted] [--remove-others]\n"
      << "           [--update-blocks] [--overwrite] [--host-version X.Y] [--language XXX] [--plugins DIR]\n"
      << "       korvid-viewer --help-script | --help | --version\n";
}

// Prints the problem and the usage to stderr and returns 2, so each caller can end with return
// Usage(...).
int Usage(const std::string& problem) {
  std::cerr << "korvid-viewer: " << problem << "\n";
  PrintUsage(std::cerr);
  return kUsageError;
}

void PrintHelp(std::ostream& out) {
  out << "korvid-viewer: a PDF viewer with the Korvid plug-ins.\n";
  PrintUsage(out);
  out << "  FILE...               PDF files to open, each in its window\n"
         "  --headless            no windows: the script drives the viewer (docs/scripting.md)\n"
         "  --script FILE         the script to run headless\n"
         "  --host-version X.Y    the version reported to plug-ins (7.0)\n"
         "  --language XXX        the three-letter language reported to plug-ins (from the locale)\n"
         "  --plugins DIR         the folder of the plug-in modules (plugins/ beside bin/)\n"
         "  --password TEXT       tried first for encrypted files; else the viewer asks\n"
         "  --convert-forms SOURCE...  converts the form fields of a folder's PDF files, or of these\n"
         "                        files, into blocks with the conversion plug-in's batch command\n"
         "  --to FOLDER           where the converted files go\n"
         "  --prefix TEXT         put before each converted file's name\n"
         "  --log FILE            the batch log (a name alone: in the destination folder)\n"
         "  --fields LIST         the kinds to convert: text, buttons, choice, signature (all)\n"
         "  --remove-converted, --remove-others, --update-blocks   the conversion options\n"
         "  --overwrite           yes when converted files would replace their sources\n"
         "  --help-script         the script commands\n"
         "  --help, --version     this text; the version\n"
         "Exit status: 0 done, 2 bad command line or bad script line, 3 no display;\n"
         "a conversion: 0 every file written, 1 a file not written, 2 bad command line or refused.\n";
}

// Answers an empty text when the command line is good, else the problem.
std::string Parse(int argc, char** argv, CommandLine* line) {
  // A single pass over the arguments. The value lambda advances i past the option's value, so the
  // value is never taken as a file. A missing value throws invalid_argument, which main reports as
  // a usage error. For example, a trailing "--script" gives "--script needs a value".
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help-script") {
      line->helpScript = true;
    } else if (arg == "--help" || arg == "-h") {
      line->help = true;
    } else if (arg == "--version") {
      line->version = true;
    } else if (arg == "--headless") {
      line->headless = true;
    } else if (arg == "--script") {
      line->script = value();
    } else if (arg == "--host-version") {
      line->host.hostVersion = value();
      // Called only to check the text. A bad version such as "7.x" throws invalid_argument. The
      // parsed number is dropped, and the text is what gets stored.
      viewer::ParseVersion(line->host.hostVersion);
    } else if (arg == "--language") {
      line->host.language = value();
      // Only the length is checked, not whether the characters are letters.
      if (line->host.language.size() != 3) throw std::invalid_argument("--language takes three letters");
    } else if (arg == "--plugins") {
      line->host.pluginDir = value();
    } else if (arg == "--password") {
      line->host.password = value();
    } else if (viewer::script::TakeConvertFormsOption(argc, argv, i, &line->conversion)) {
      line->convertForms = true;
    } else if (arg.starts_with("--")) {
      throw std::invalid_argument("unknown option " + arg);
    } else {
      line->files.push_back(arg);
    }
  }
  // Help, version and script help skip every combination check, so "--help --script x" is
  // accepted.
  if (line->help || line->version || line->helpScript) return {};
  // Conversion is checked before the headless rules, so a conversion needs --headless but no
  // --script.
  if (line->convertForms) {
    if (!line->headless) return "--convert-forms runs headless: add --headless";
    if (!line->script.empty() || !line->files.empty()) return "--convert-forms takes no script and no files to open";
    return viewer::script::CheckConvertFormsRequest(line->conversion);
  }
  if (line->headless) {
    if (line->script.empty()) return "--headless needs --script FILE";
    if (!line->files.empty()) return "headless, the script opens the files";
  } else if (!line->script.empty()) {
    return "--script needs --headless";
  }
  return {};
}

// With the desktop compiled in, this opens windows. Without it, the call ends in a usage error
// with status 2.
int RunDesktop(int argc, char** argv, const CommandLine& line) {
#ifdef KORVID_WITH_DESKTOP
  // Checked before anything else starts, so a missing display gives status 3 and no window is ever
  // created.
  if (!viewer::qt::DisplayAvailable()) {
    std::cerr << "korvid-viewer: no display to show windows on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
              << "Run it headless with a script: korvid-viewer --headless --script FILE (./run.sh --headless).\n";
    return kNoDisplay;
  }
  return viewer::qt::RunDesktop(argc, argv, line.host, line.files);
#else
  (void)argc;
  (void)argv;
  (void)line;
  return Usage("this build has no desktop front end (Qt 6 was not found); run with --headless --script FILE");
#endif
}

// The front end outlives the host because the host lives in the inner block. Attach comes before
// LoadPlugins so that loading goes through the front end. Detach comes before the host is
// destroyed at the closing brace.
int RunConversion(const CommandLine& line) {
  viewer::script::ScriptFrontEnd frontEnd(&std::cout);
  int status = 0;
  {
    viewer::Host host(frontEnd, line.host);
    frontEnd.Attach(host);
    host.LoadPlugins();
    frontEnd.Settle();
    status = viewer::script::RunConvertForms(host, frontEnd, line.conversion, std::cerr);
    frontEnd.Detach();
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  try {
    // Parse reports a problem in one of two ways: as returned text, or as a thrown
    // invalid_argument. Both end in Usage with status 2.
    if (const std::string problem = Parse(argc, argv, &line); !problem.empty()) return Usage(problem);
  } catch (const std::invalid_argument& e) {
    return Usage(e.what());
  }
  if (line.help) {
    PrintHelp(std::cout);
    return 0;
  }
  if (line.version) {
    std::cout << "korvid-viewer " << KORVID_VERSION << '\n';
    return 0;
  }
  if (line.helpScript) {
    viewer::script::PrintScriptHelp(std::cout);
    return 0;
  }
  // Not headless means the desktop. It gets the untouched argc and argv.
  if (!line.headless) return RunDesktop(argc, argv, line);
  if (line.convertForms) return RunConversion(line);

  // The whole script is read in binary. A file that cannot be opened is a usage error (status 2).
  std::ifstream in(line.script, std::ios::binary);
  if (!in) return Usage("cannot read " + line.script);
  std::ostringstream text;
  text << in.rdbuf();
  // The whole script is parsed before any host exists. A bad line therefore exits with status 2
  // and no plug-in is ever loaded. The result holds either a line error or the list of commands.
  const viewer::script::ParsedScript parsed = viewer::script::ParseScript(text.str());
  if (const auto* error = std::get_if<viewer::script::ScriptLineError>(&parsed)) {
    std::cerr << "error: line " << error->line << ": " << error->reason << '\n';
    return kUsageError;
  }

  viewer::script::ScriptFrontEnd frontEnd(&std::cout);
  int status = 0;
  {
    viewer::Host host(frontEnd, line.host);
    frontEnd.Attach(host);
    host.LoadPlugins();
    frontEnd.Settle();
    // The script's folder, made absolute against the current directory. For example, "tests/a.txt"
    // run from /home/x gives /home/x/tests.
    const std::string folder = std::filesystem::absolute(line.script).parent_path().string();
    viewer::script::ScriptRunner runner(host, frontEnd, folder);
    // The error case has already returned, so the variant here always holds the command list.
    status = runner.Run(std::get<std::vector<viewer::script::ScriptCommand>>(parsed), std::cerr);
    frontEnd.Detach();  // quitting: what the plug-ins take down at unload is no news
  }
  return status;
}
