/*
 * Checks the script parser and the command table separately from any viewer run. ParseScript
 * returns either a list of commands or one ScriptLineError, and the Parsed helper turns an error
 * into a test failure. The parser tests check how comments, quotes and dialog blocks become
 * commands, and the line and reason given for each kind of bad line. The table tests read
 * docs/scripting.md and the output of PrintScriptHelp, so that neither can drift from
 * ScriptCommandTable and ScriptDialogVerbs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "viewer/script/ScriptCommands.h"
#include "viewer/script/ScriptParser.h"

namespace {

using namespace viewer::script;

// Returns an empty list after reporting the error, so a test indexing the result should check its
// size first, as the ASSERT_EQ on the size does below.
std::vector<ScriptCommand> Parsed(const std::string& text) {
  auto parsed = ParseScript(text);
  if (const auto* error = std::get_if<ScriptLineError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return {};
  }
  return std::get<std::vector<ScriptCommand>>(parsed);
}

TEST(ScriptParser, CommandsCommentsAndQuotedArguments) {
  // Comment lines, the blank line and the trailing comment produce no command, and the dialog
  // block with its four lines becomes a single command, so twelve source lines give five commands:
  // open, menu, click, dialog and key.
  const auto commands = Parsed(
      "# a comment line\n"
      "\n"
      "open \"my file.pdf\" hidden   # trailing comment\n"
      "menu Zolt:MarkUp_Content\n"
      "  click 10 20 1 2\n"
      "dialog Zolt:Properties\n"
      "  set 14 \"Name with \\\"quotes\\\" # not a comment\"\n"
      "  check 5 1\n"
      "  select 4 3.12\n"
      "  press 1\n"
      "end\n"
      "key tab 1\n");
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].args, (std::vector<std::string>{"my file.pdf", "hidden"}));
  EXPECT_EQ(commands[2].args, (std::vector<std::string>{"10", "20", "1", "2"}));
  const ScriptDialogBlock& block = commands[3].dialog;
  EXPECT_EQ(block.dialogName, "Zolt:Properties");
  EXPECT_EQ(block.lineNumber, 6);
  ASSERT_EQ(block.lines.size(), 4u);
  // Inside quotes, \" gives a plain quote and # does not start a comment.
  EXPECT_EQ(block.lines[0].argument, "Name with \"quotes\" # not a comment");
  EXPECT_EQ(block.lines[0].lineNumber, 7);
  EXPECT_EQ(block.lines[2].argument, "3.12");
  EXPECT_EQ(block.lines[3].verb, "press");
  // A line with no arguments beyond its item keeps `more` empty.
  EXPECT_TRUE(block.lines[3].more.empty());
  EXPECT_EQ(commands[4].line, 12);
}

TEST(ScriptParser, BadLinesNameTheirLineAndReason) {
  struct Case {
    const char* script;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"fly 1\n", 1, "unknown command \"fly\""},
      {"\n\npage\n", 3, "page takes 1 argument"},
      {"page 0\n", 1, "page needs a number from 1 on"},
      {"click 1\n", 1, "click takes 2 to 4 arguments"},
      {"click 1 two\n", 1, "\"two\" is not a whole number"},
      {"zoom -5\n", 1, "zoom needs a percentage above 0"},
      {"key escape\n", 1, "unknown key \"escape\""},
      {"pick-color 0 0 70000\n", 1, "colour components are 0 to 65535"},
      {"open a.pdf shown\n", 1, "open PATH takes only \"hidden\" after it"},
      {"menu \"unterminated\n", 1, "unterminated quote"},
      {"save now\n", 1, "save takes 0 arguments"},
      {"dialog X\n  press 1\n", 1, "dialog block without end"},
      {"dialog X\n  drag 1 a\nend\n", 2,
       "\"drag\" is not a dialog line (set, type, check, select, expand, press, resize, move, property, end)"},
      {"dialog X\n  expand 4 2 open\nend\n", 2, "expand takes 1 (open) or 0 (close)"},
      {"dialog X\n  expand 4 2\nend\n", 2, "expand takes 3 arguments"},
      {"dialog X\n  resize 300 tall\nend\n", 2, "two numbers are needed"},
      {"dialog X\n  check 4 yes\nend\n", 2, "check takes 0 or 1"},
      {"dialog X\n  select 4 1..2\nend\n", 2, "select takes an entry index or a path such as 3.12"},
      {"dialog X\n  press OK\nend\n", 2, "dialog items are numbers"},
  };
  // ASSERT_NE stops the test at the first script that parses, so the error fields are never read
  // through a null pointer.
  for (const Case& c : cases) {
    const auto parsed = ParseScript(c.script);
    const auto* error = std::get_if<ScriptLineError>(&parsed);
    ASSERT_NE(error, nullptr) << c.script;
    EXPECT_EQ(error->line, c.line) << c.script;
    EXPECT_EQ(error->reason, c.reason) << c.script;
  }
}

TEST(ScriptParser, NumbersIgnoreTheLocale) {
  double value = 0;
  // Only a dot works as the decimal mark, whatever the locale; "150,5" and "inf" are refused.
  EXPECT_TRUE(ParseScriptNumber("150.5", &value));
  EXPECT_DOUBLE_EQ(value, 150.5);
  EXPECT_FALSE(ParseScriptNumber("150,5", &value));
  EXPECT_FALSE(ParseScriptNumber("inf", &value));
  // A key name and a decimal code are both accepted.
  EXPECT_EQ(ParseKeyCode("enter"), 3);
  EXPECT_EQ(ParseKeyCode("31"), 31);
}

// The usages in the first column of the tables of docs/scripting.md's
// "Commands" section, backticks removed.
std::set<std::string> DocumentedUsages() {
  // KORVID_SOURCE_DIR must point at the source tree. If the file cannot be opened, the set stays
  // empty and every command is reported as not documented.
  std::ifstream in(std::string(KORVID_SOURCE_DIR) + "/docs/scripting.md");
  std::set<std::string> usages;
  bool inCommands = false;
  for (std::string line; std::getline(in, line);) {
    // Each "## " heading switches the flag, on only for "## Commands", so tables in other sections
    // are ignored.
    if (line.starts_with("## ")) inCommands = line == "## Commands";
    if (!inCommands || !line.starts_with("| `")) continue;
    // Takes the first cell, from index 2 just past "| " to the next " |". For example, "| `page N`
    // | ..." gives "`page N`", and erasing the backticks leaves "page N".
    std::string cell = line.substr(2, line.find(" |", 2) - 2);
    std::erase(cell, '`');
    usages.insert(cell);
  }
  return usages;
}

// Compares in both directions: each command or dialog-verb usage must be documented, and each
// documented usage must exist in one of the two tables.
TEST(ScriptCommandTable, DocumentationListsEveryCommandAndNoOther) {
  std::set<std::string> table;
  for (const ScriptCommandRow& row : ScriptCommandTable()) table.emplace(row.usage);
  for (const ScriptDialogVerb& verb : ScriptDialogVerbs()) table.emplace(verb.usage);
  const std::set<std::string> documented = DocumentedUsages();
  for (const std::string& usage : table) EXPECT_TRUE(documented.count(usage)) << "not documented: " << usage;
  for (const std::string& usage : documented) EXPECT_TRUE(table.count(usage)) << "not a command: " << usage;
}

// Top-level rows must show both their usage and their help text, while dialog verbs are checked by
// usage only.
TEST(ScriptCommandTable, HelpShowsEveryRow) {
  std::ostringstream help;
  PrintScriptHelp(help);
  for (const ScriptCommandRow& row : ScriptCommandTable()) {
    EXPECT_NE(help.str().find(std::string(row.usage)), std::string::npos) << row.usage;
    EXPECT_NE(help.str().find(std::string(row.help)), std::string::npos) << row.help;
  }
  for (const ScriptDialogVerb& verb : ScriptDialogVerbs())
    EXPECT_NE(help.str().find(std::string(verb.usage)), std::string::npos) << verb.usage;
}

}  // namespace
