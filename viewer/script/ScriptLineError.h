// A script line that is wrong or cannot be carried out: its number and why.
#pragma once

#include <string>

namespace viewer::script {

struct ScriptLineError {
  int line = 0;  // from 1; 0 while the line is not yet known (the command being run)
  std::string reason;

  std::string Text() const { return "line " + std::to_string(line) + ": " + reason; }
};

}  // namespace viewer::script
