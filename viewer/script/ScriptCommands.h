// The commands of the viewer's script language, one row each: how a command
// is written, which arguments it takes, how they are checked when the script
// is read, and what it does when it runs. The parser, the runner and
// `korvid-viewer --help-script` all read this table.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {
class Document;
class Host;
}  // namespace viewer

namespace viewer::script {

class ScriptFrontEnd;
struct ScriptCommand;

// What a command acts on while a script runs.
class ScriptContext {
 public:
  ScriptContext(Host& host, ScriptFrontEnd& frontEnd, std::string baseFolder);

  Host& host;
  ScriptFrontEnd& frontEnd;

  // Relative paths are taken from the script's folder.
  std::string Resolve(const std::string& path) const;
  // Throws ScriptLineError when no document is in front.
  Document& FrontDocument(const ScriptCommand& command) const;

 private:
  std::string baseFolder_;
};

struct ScriptCommandRow {
  std::string_view name;
  std::size_t minArgs;
  std::size_t maxArgs;
  std::string_view usage;  // as documented, e.g. "open PATH [hidden]"
  std::string_view help;   // one line
  // The reason the arguments are wrong, or empty. Runs after the count of
  // arguments was found within minArgs..maxArgs.
  std::string (*check)(const std::vector<std::string>& args);
  // Carries the command out; throws ScriptLineError when it cannot.
  void (*run)(ScriptContext& context, const ScriptCommand& command);
};

std::span<const ScriptCommandRow> ScriptCommandTable();
const ScriptCommandRow* FindScriptCommand(std::string_view name);

// Every command and every dialog-block line with its usage and help.
void PrintScriptHelp(std::ostream& out);

}  // namespace viewer::script
