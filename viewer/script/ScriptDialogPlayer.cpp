// The lines of a script's `dialog NAME ... end` block, and how a block is
// played on a running modal dialog, line by line, as a person's actions.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/UserActions.h"
#include "viewer/script/ScriptDialogBlock.h"
#include "viewer/script/ScriptParser.h"

namespace viewer::script {

namespace {

int Number(std::string_view text, const char* what) {
  int value = 0;
  if (!ParseScriptInt(text, &value))
    throw ScriptLineError{0, std::string(what) + " \"" + std::string(text) + "\" is not a number"};
  return value;
}

// "3" or "3.12" (an entry below entry 3 of a hierarchy list).
std::vector<int> EntryPath(std::string_view text) {
  std::vector<int> path;
  while (true) {
    const std::size_t dot = text.find('.');
    path.push_back(Number(text.substr(0, dot), "entry index"));
    if (dot == std::string_view::npos) return path;
    text.remove_prefix(dot + 1);
  }
}

bool IsEntryPath(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos && text.front() != '.' &&
         text.back() != '.' && text.find("..") == std::string::npos;
}

std::string AnyArguments(const std::vector<std::string>&) { return {}; }

std::string CheckOnOff(const std::vector<std::string>& args) {
  return args[1] == "0" || args[1] == "1" ? std::string() : "check takes 0 or 1";
}

std::string CheckEntryPath(const std::vector<std::string>& args) {
  return IsEntryPath(args[1]) ? std::string() : "select takes an entry index or a path such as 3.12";
}

void PlaySet(dm::UserActions& person, int item, const std::string& text) { person.SetText(item, text); }

void PlayPress(dm::UserActions& person, int item, const std::string& argument) {
  if (!argument.empty()) throw ScriptLineError{0, "press takes only an item"};
  person.Press(item);
}

void PlayCheck(dm::UserActions& person, int item, const std::string& argument) {
  if (argument != "0" && argument != "1") throw ScriptLineError{0, "check takes 0 or 1"};
  person.Check(item, argument == "1");
}

void PlaySelect(dm::UserActions& person, int item, const std::string& argument) {
  const std::vector<int> path = EntryPath(argument);
  if (path.size() == 1) return person.Select(item, path.front());
  person.SelectTreeEntry(item, path);
}

const ScriptDialogVerb kDialogVerbs[] = {
    {"set", 2, 2, "set ITEM TEXT", "focuses the item, replaces its text and leaves it", AnyArguments, PlaySet},
    {"check", 2, 2, "check ITEM STATE", "clicks a check box or radio button into STATE: 1 on, 0 off", CheckOnOff,
     PlayCheck},
    {"select", 2, 2, "select ITEM ENTRY", "picks a list entry (from 0); 3.12 is entry 12 below entry 3 of a tree",
     CheckEntryPath, PlaySelect},
    {"press", 1, 1, "press ITEM", "clicks the item (1 is OK, 2 Cancel)", AnyArguments, PlayPress},
};

void PlayLine(dm::Dialog& dialog, const ScriptDialogLine& line) {
  const ScriptDialogVerb* verb = FindScriptDialogVerb(line.verb);
  if (!verb) throw ScriptLineError{0, "unknown dialog action \"" + line.verb + "\" (set, check, select or press)"};
  dm::UserActions person(dialog);
  verb->play(person, Number(line.item, "item"), line.argument);
}

}  // namespace

std::span<const ScriptDialogVerb> ScriptDialogVerbs() { return kDialogVerbs; }

const ScriptDialogVerb* FindScriptDialogVerb(std::string_view name) {
  for (const ScriptDialogVerb& verb : kDialogVerbs)
    if (verb.name == name) return &verb;
  return nullptr;
}

std::optional<ScriptLineError> PlayDialogBlock(dm::Dialog& dialog, const ScriptDialogBlock& block) {
  if (block.dialogName != dialog.Name())
    return ScriptLineError{block.lineNumber,
                           "the block answers \"" + block.dialogName + "\" but \"" + dialog.Name() + "\" is open"};
  for (const ScriptDialogLine& line : block.lines) {
    if (dialog.HasEnded()) return ScriptLineError{line.lineNumber, "the dialog has already ended"};
    try {
      PlayLine(dialog, line);
    } catch (const ScriptLineError& e) {
      return ScriptLineError{line.lineNumber, e.reason};
    } catch (const std::runtime_error& e) {  // dm::UserActionError
      return ScriptLineError{line.lineNumber, e.what()};
    }
  }
  if (!dialog.HasEnded())
    return ScriptLineError{block.lineNumber, "the lines of dialog \"" + dialog.Name() + "\" leave it open"};
  return std::nullopt;
}

}  // namespace viewer::script
