/*
 * Turns script text into a list of commands: ParseScript cuts the text into lines and
 * SplitScriptLine cuts each line into words. The first word is checked against the command table,
 * or against the dialog-line table while a dialog block is open. A dialog command opens a block,
 * and the lines that follow are collected into that command until end. Parsing stops at the first
 * bad line and returns it as a ScriptLineError.
 */
#include "viewer/script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <map>

#include "host/HostTypes.h"
#include "viewer/script/ScriptCommands.h"

namespace viewer::script {

namespace {

std::string Plural(std::size_t n) { return n == 1 ? "" : "s"; }

// The reason a count of arguments is wrong for the verb, or empty.
std::string CheckCount(std::string_view verb, std::size_t count, std::size_t min, std::size_t max) {
  // A count from min to max inclusive passes with an empty reason; otherwise min 1, max 1 gives
  // "VERB takes 1 argument", and min 1, max 3 gives "VERB takes 1 to 3 arguments".
  if (count >= min && count <= max) return {};
  const std::string name(verb);
  if (min == max) return name + " takes " + std::to_string(min) + " argument" + Plural(min);
  return name + " takes " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
}

// Lists every dialog verb from the table and then end, which ParseScript handles itself, for use
// in the error message.
std::string DialogVerbNames() {
  std::string names;
  for (const ScriptDialogVerb& verb : ScriptDialogVerbs()) names += std::string(verb.name) + ", ";
  return names + "end";
}

// The reason a line of a dialog block is wrong, or empty.
std::string CheckDialogLine(const std::string& verb, const std::vector<std::string>& args) {
  // Checks run in order (known verb, argument count, then the verb's own check), and each returns
  // the first reason found.
  const ScriptDialogVerb* row = FindScriptDialogVerb(verb);
  if (!row) return "\"" + verb + "\" is not a dialog line (" + DialogVerbNames() + ")";
  if (std::string bad = CheckCount(verb, args.size(), row->minArgs, row->maxArgs); !bad.empty()) return bad;
  return row->check(args);
}

// The reason a command line is wrong, or empty.
std::string CheckCommand(const std::string& verb, const std::vector<std::string>& args) {
  const ScriptCommandRow* row = FindScriptCommand(verb);
  if (!row) return "unknown command \"" + verb + "\"";
  if (std::string bad = CheckCount(verb, args.size(), row->minArgs, row->maxArgs); !bad.empty()) return bad;
  return row->check(args);
}

}  // namespace

// Words are split on spaces, tabs and CRs; a # at the start of a word ends the line, while one
// inside a word or inside quotes is kept. In quotes a backslash takes the next character
// literally, so say "a \"b\"" # c gives the words say and a "b", and "" gives an empty word.
bool SplitScriptLine(std::string_view line, std::vector<std::string>* words, std::string* reason) {
  words->clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\' && i < line.size()) {
          word += line[i++];
        } else {
          word += q;
        }
      }
      // An open quote at the end of the line fails the whole line; the words gathered so far stay
      // in *words.
      if (!closed) {
        *reason = "unterminated quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words->push_back(std::move(word));
  }
  return true;
}

bool ParseScriptInt(std::string_view text, int* value) {
  // std::from_chars rejects a leading plus, so one is stripped first: "+5" gives 5, while "", "+",
  // "5x" and values out of int range fail.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ParseScriptNumber(std::string_view text, double* value) {
  // No leading plus is accepted here; the isfinite check rejects inf and nan, and an out-of-range
  // value such as 1e999 fails through ec.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(*value);
}

int ParseKeyCode(std::string_view text) {
  // std::less<> lets a string_view look up the string keys without building a string; names match
  // exactly, case included.
  static const std::map<std::string, int, std::less<>> names = {
      {"enter", host::kKeyEnter},    {"backspace", host::kKeyBackspace}, {"tab", host::kKeyTab},
      {"left", host::kKeyLeftArrow}, {"right", host::kKeyRightArrow},    {"up", host::kKeyUpArrow},
      {"down", host::kKeyDownArrow}, {"space", host::kKeySpace}};
  if (const auto it = names.find(text); it != names.end()) return it->second;
  int code = 0;
  // Anything that is not a name must be a non-negative integer: "13" gives 13, while "-1" or
  // "Enter" gives -1.
  return ParseScriptInt(text, &code) && code >= 0 ? code : -1;
}

ParsedScript ParseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  ScriptCommand* openDialog = nullptr;
  // Counts every line from 1, blank and comment lines included, so errors point at the line in the
  // text.
  int lineNumber = 0;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    // A last line without a newline is still read, and the loop ends once the text is used up.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    std::vector<std::string> words;
    std::string reason;
    if (!SplitScriptLine(line, &words, &reason)) return ScriptLineError{lineNumber, reason};
    // Blank and comment-only lines are skipped, even inside a dialog block.
    if (words.empty()) continue;
    const std::string verb = words.front();
    words.erase(words.begin());

    // Inside a block every line is a dialog line until end; commands are not looked up there.
    if (openDialog) {
      if (verb == "end") {
        if (!words.empty()) return ScriptLineError{lineNumber, "end takes no arguments"};
        openDialog = nullptr;
        continue;
      }
      if (const std::string bad = CheckDialogLine(verb, words); !bad.empty()) return ScriptLineError{lineNumber, bad};
      ScriptDialogLine& added = openDialog->dialog.lines.emplace_back(
          ScriptDialogLine{lineNumber, verb, words[0], words.size() > 1 ? words[1] : std::string()});
      // Arguments beyond the second go into more.
      if (words.size() > 2) added.more.assign(words.begin() + 2, words.end());
      continue;
    }

    if (const std::string bad = CheckCommand(verb, words); !bad.empty()) return ScriptLineError{lineNumber, bad};
    commands.push_back({lineNumber, verb, words, {}});
    if (verb == "dialog") {
      // Nothing is added to commands while a block is open, so this pointer into the vector stays
      // valid until end.
      openDialog = &commands.back();
      openDialog->dialog.lineNumber = lineNumber;
      openDialog->dialog.dialogName = words[0];
    }
  }
  // An unclosed block is reported at its dialog command's line, not at the end of the text.
  if (openDialog) return ScriptLineError{openDialog->line, "dialog block without end"};
  return commands;
}

}  // namespace viewer::script
