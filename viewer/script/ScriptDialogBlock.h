// One `dialog NAME ... end` block of a viewer script: the answer to the next
// modal run of that dialog, as the lines a person's actions.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/script/ScriptLineError.h"

namespace viewer::dm {
class Dialog;
class UserActions;
}  // namespace viewer::dm

namespace viewer::script {

struct ScriptDialogLine {
  int lineNumber = 0;
  std::string verb;                 // "set", "check", "select", "press", "property", ...
  std::string item;                 // item ID (number) as written; a property's name for "property"
  std::string argument;             // text, 0|1, index; empty for press
  std::vector<std::string> more{};  // the words after the argument ("expand ITEM PATH 0|1")
};

struct ScriptDialogBlock {
  int lineNumber = 0;  // of the `dialog` line
  std::string dialogName;
  std::vector<ScriptDialogLine> lines;
};

// One kind of line inside a dialog block: how it is written and checked
// when the script is read, and what it does to the running dialog. Most
// lines name their item first (by number, or a property row by its name);
// those about the window (resize, move) give its size or place instead.
struct ScriptDialogVerb {
  std::string_view name;
  std::size_t minArgs;  // the item included
  std::size_t maxArgs;
  std::string_view usage;  // as documented, e.g. "check ITEM STATE"
  std::string_view help;   // one line
  // The reason the arguments (item first) are wrong, or empty.
  std::string (*check)(const std::vector<std::string>& args);
  void (*play)(dm::Dialog& dialog, const ScriptDialogLine& line);
};

std::span<const ScriptDialogVerb> ScriptDialogVerbs();
const ScriptDialogVerb* FindScriptDialogVerb(std::string_view name);

// Plays a block on a running modal dialog. Each line acts as a person would
// (set focuses the item, replaces its text and leaves it; press clicks it;
// check and select change the value with the notifications a click
// delivers). Answers nothing when the dialog ended; otherwise (the block
// left it open, or a line failed) the line and the reason.
std::optional<ScriptLineError> PlayDialogBlock(dm::Dialog& dialog, const ScriptDialogBlock& block);

}  // namespace viewer::script
