// Runs a parsed script on a host through the scripted front end. Relative
// paths are taken from the script's folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "viewer/script/ScriptCommands.h"
#include "viewer/script/ScriptParser.h"

namespace viewer::script {

class ScriptRunner {
 public:
  ScriptRunner(Host& host, ScriptFrontEnd& frontEnd, std::string baseFolder);

  // Answers 0, or 2 after printing "error: line N: REASON" to errors when a
  // line cannot be carried out.
  int Run(const std::vector<ScriptCommand>& commands, std::ostream& errors);

 private:
  ScriptContext context_;
};

}  // namespace viewer::script
