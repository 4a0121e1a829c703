/*
 * Defines the table of script commands. Each row pairs an argument check, run when the script is
 * read, with a function that runs the command on a ScriptContext (host, front end and base
 * folder). Some commands act on the host at once (open, page, menu, save); others only queue an
 * answer in the front end for the next chooser, alert, drag, pop-up, password prompt or dialog. A
 * script must therefore place those answers before the command that raises the prompt. The run
 * functions assume their row's check has passed, and lookup and help output walk the same table.
 */
#include "viewer/script/ScriptCommands.h"

#include <cstdint>
#include <filesystem>
#include <iomanip>

#include "host/Forms.h"
#include "viewer/core/FormTool.h"
#include "viewer/core/Host.h"
#include "viewer/core/ToolManager.h"
#include "viewer/script/ScriptFrontEnd.h"
#include "viewer/script/ScriptParser.h"

namespace viewer::script {

namespace {

// Whole numbers were checked when the script was read.
int Int(const std::string& text) {
  int value = 0;
  // A failed parse leaves 0, which cannot happen for arguments that passed their row's check.
  ParseScriptInt(text, &value);
  return value;
}

// ---- Argument checks ------------------------------------------------------------------------

std::string AnyArguments(const std::vector<std::string>&) { return {}; }

// Only args[0] is checked, which the row's minimum of one argument guarantees exists. There is no
// upper bound here; Front and Page check the bound against the documents when they run.
std::string PositiveNumber(std::string_view verb, const std::vector<std::string>& args) {
  int value = 0;
  if (ParseScriptInt(args[0], &value) && value >= 1) return {};
  return std::string(verb) + " needs a number from 1 on";
}

// from skips leading arguments: CheckKey passes 1 so the key name is not taken for a number.
std::string WholeNumbers(const std::vector<std::string>& args, std::size_t from = 0) {
  for (std::size_t i = from; i < args.size(); ++i) {
    int value = 0;
    if (!ParseScriptInt(args[i], &value)) return "\"" + args[i] + "\" is not a whole number";
  }
  return {};
}

std::string CheckOpen(const std::vector<std::string>& args) {
  // One argument always passes; a second one must be exactly "hidden".
  return args.size() == 2 && args[1] != "hidden" ? "open PATH takes only \"hidden\" after it" : std::string();
}

std::string CheckZoom(const std::vector<std::string>& args) {
  double percent = 0;
  // ParseScriptNumber allows fractions, so "12.5" passes and "0" or "-5" fail.
  return ParseScriptNumber(args[0], &percent) && percent > 0 ? std::string() : "zoom needs a percentage above 0";
}

std::string CheckKey(const std::vector<std::string>& args) {
  // ParseKeyCode answers a negative number for a name or number it does not know; any modifiers
  // must then be whole numbers.
  if (ParseKeyCode(args[0]) < 0) return "unknown key \"" + args[0] + "\"";
  return WholeNumbers(args, 1);
}

std::string CheckColor(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    int value = 0;
    // Limits each component to the range of std::uint16_t, which PickColor casts to.
    if (!ParseScriptInt(arg, &value) || value < 0 || value > 65535) return "colour components are 0 to 65535";
  }
  return {};
}

// ---- What each command does -----------------------------------------------------------------

void Open(ScriptContext& s, const ScriptCommand& c) {
  // The second argument is true exactly when no "hidden" follows the path.
  s.host.Documents().Open(s.Resolve(c.args[0]), c.args.size() < 2);
}

void Front(ScriptContext& s, const ScriptCommand& c) {
  // Script numbers start at 1, so "front 1" is index 0; the check only guarantees at least 1, so
  // the upper bound is tested here.
  const int index = Int(c.args[0]) - 1;
  if (index >= s.host.Documents().Count()) throw ScriptLineError{0, "there is no document " + c.args[0]};
  Document& doc = s.host.Documents().At(index);
  if (!doc.IsVisible()) throw ScriptLineError{0, "document " + c.args[0] + " is hidden"};
  s.host.Documents().BringToFront(doc);
}

void Page(ScriptContext& s, const ScriptCommand& c) {
  Document& doc = s.FrontDocument(c);
  const int page = Int(c.args[0]);
  // Against a 4-page document, "page 5" throws, while "page 4" goes to index 3.
  if (page > doc.Pdf().NumPages())
    throw ScriptLineError{0, "the document has " + std::to_string(doc.Pdf().NumPages()) + " pages"};
  doc.View().GoToPage(page - 1);
}

void Zoom(ScriptContext& s, const ScriptCommand& c) {
  double percent = 0;
  ParseScriptNumber(c.args[0], &percent);
  // A percentage of 150 becomes a factor of 1.5.
  s.FrontDocument(c).View().SetZoomFactor(percent / 100);
}

void Tool(ScriptContext& s, const ScriptCommand& c) {
  host::AVToolRec* tool = s.host.Tools().ByTypeName(c.args[0]);
  if (!tool) throw ScriptLineError{0, "no tool of type " + c.args[0]};
  // A disabled tool prints a line instead of throwing, so the script goes on.
  if (!ToolManager::IsEnabled(tool)) {
    s.frontEnd.Print("disabled: " + c.args[0]);
    return;
  }
  s.host.SetActiveTool(tool, true);
}

void Menu(ScriptContext& s, const ScriptCommand& c) {
  host::AVMenuItem* item = s.host.Menus().FindItem(c.args[0]);
  if (!item) throw ScriptLineError{0, "no menu item " + c.args[0]};
  // Like Tool, a disabled item only prints "disabled: NAME"; only an unknown item ends the script.
  if (!s.host.ChooseMenuItem(*item)) s.frontEnd.Print("disabled: " + c.args[0]);
}

void Click(ScriptContext& s, const ScriptCommand& c) {
  // Called only for its throw, so a click with no front document fails here instead of in the
  // front end.
  s.FrontDocument(c);
  const auto& a = c.args;
  // Modifiers default to 0 and the count to 1; a count of 2 is a double click.
  s.frontEnd.Click(s.host, Int(a[0]), Int(a[1]), a.size() > 2 ? Int(a[2]) : 0, a.size() > 3 ? Int(a[3]) : 1);
}

void RightClick(ScriptContext& s, const ScriptCommand& c) {
  // Always a single click with no modifiers, on the front document's view.
  s.host.RightClick(s.FrontDocument(c).View(), Int(c.args[0]), Int(c.args[1]), 0, 1);
}

void Key(ScriptContext& s, const ScriptCommand& c) {
  // Needs no front document; the key goes to the host with modifiers defaulting to 0.
  s.host.Key(ParseKeyCode(c.args[0]), c.args.size() > 1 ? Int(c.args[1]) : 0);
}

void DragTo(ScriptContext& s, const ScriptCommand& c) {
  const auto& a = c.args;
  // Only queues the rectangle L T R B; the next rectangle drag the host asks for takes it.
  s.frontEnd.QueueDrag({Int(a[0]), Int(a[1]), Int(a[2]), Int(a[3])}, a.size() > 4 ? Int(a[4]) : 0);
}

void Popup(ScriptContext& s, const ScriptCommand& c) { s.frontEnd.QueuePopupChoice(c.args[0]); }

void AnswerAlert(ScriptContext& s, const ScriptCommand& c) { s.frontEnd.QueueAlertAnswer(Int(c.args[0])); }

void ChooseFile(ScriptContext& s, const ScriptCommand& c) {
  std::vector<std::string> paths;
  // Each path is resolved against the script's folder now, before it is queued.
  for (const std::string& path : c.args) paths.push_back(s.Resolve(path));
  s.frontEnd.QueueFiles(std::move(paths));
}

void ChooseFolder(ScriptContext& s, const ScriptCommand& c) { s.frontEnd.QueueFolder(s.Resolve(c.args[0])); }

void PickColor(ScriptContext& s, const ScriptCommand& c) {
  // Every component was limited to 0..65535 by CheckColor, so the cast keeps its value.
  const auto component = [&](int i) { return static_cast<std::uint16_t>(Int(c.args[i])); };
  s.frontEnd.QueueColor({component(0), component(1), component(2)});
}

void Dialog(ScriptContext& s, const ScriptCommand& c) { s.frontEnd.QueueDialog(c.dialog); }

void Password(ScriptContext& s, const ScriptCommand& c) { s.frontEnd.QueuePassword(c.args[0]); }

// A null path means the document has never had a file, so plain save cannot go on.
void SaveTo(ScriptContext& s, const ScriptCommand& c, const host::ASPathName& path) {
  if (path.IsNull()) throw ScriptLineError{0, "the document has no file yet (use save-as)"};
  s.FrontDocument(c).Pdf().Save(path, host::kPDSaveFull);
  s.frontEnd.Print("saved: " + path.Str());
}

void Save(ScriptContext& s, const ScriptCommand& c) { SaveTo(s, c, s.FrontDocument(c).Pdf().Path()); }

void SaveAs(ScriptContext& s, const ScriptCommand& c) {
  // Makes the no-document error come first, before the target path is built.
  s.FrontDocument(c);
  SaveTo(s, c, host::ASPathName(s.Resolve(c.args[0])));
}

void Close(ScriptContext& s, const ScriptCommand& c) { s.FrontDocument(c).Close(false); }

// The page (from 1) and field name of a widget, as "3 name"; the name is
// UTF-8 (PDF text decoded) and "?" when the document has none for it.
std::string DescribeWidget(ScriptContext& s, Document& doc, const host::PDAnnot& widget) {
  // PageIndexOf counts from 0; the description counts from 1.
  const int page = doc.Pdf().PageIndexOf(widget.Page()) + 1;
  // When the forms table is absent or the widget has no field name, the name stays empty and the
  // page is followed by "?".
  auto* forms = dynamic_cast<host::FormsTable*>(s.host.Tables().Get(host::tables::kForms, 0));
  std::string name;
  if (forms) name = forms->FieldQualifiedName(forms->FieldFromWidget(widget.GetCosObj()));
  if (name.empty()) return std::to_string(page) + " ?";
  // The qualified name is PDF text and is converted to UTF-8 before printing, as in "3 Name".
  return std::to_string(page) + " " + host::ASText::FromPDText(name).UTF8();
}

void FormSelection(ScriptContext& s, const ScriptCommand& c) {
  Document& doc = s.FrontDocument(c);
  const std::vector<host::PDAnnot>& selected = s.host.GetFormTool().Selection(doc);
  // The count line comes first, then one "selected:" line per widget in selection order.
  s.frontEnd.Print("form-selection: " + std::to_string(selected.size()));
  for (const host::PDAnnot& widget : selected) s.frontEnd.Print("selected: " + DescribeWidget(s, doc, widget));
}

// Arguments by count: at least, at most.
const ScriptCommandRow kCommands[] = {
    {"open", 1, 2, "open PATH [hidden]", "opens a PDF in a window (a hidden one never comes to the front)", CheckOpen,
     Open},
    {"front", 1, 1, "front N", "brings document N (in opening order, from 1) to the front",
     [](const std::vector<std::string>& a) { return PositiveNumber("front", a); }, Front},
    {"page", 1, 1, "page N", "goes to page N (from 1) of the front document",
     [](const std::vector<std::string>& a) { return PositiveNumber("page", a); }, Page},
    {"zoom", 1, 1, "zoom PERCENT", "zooms the front document's view", CheckZoom, Zoom},
    {"tool", 1, 1, "tool TYPE", "makes the tool of that type active; prints disabled: TYPE when it may not be chosen",
     AnyArguments, Tool},
    {"menu", 1, 1, "menu ITEM-NAME", "chooses the menu item of that name", AnyArguments, Menu},
    {"click", 2, 4, "click X Y [MODIFIERS] [COUNT]", "clicks the front page view; COUNT 2 is a double click",
     [](const std::vector<std::string>& a) { return WholeNumbers(a); }, Click},
    {"right-click", 2, 2, "right-click X Y", "right-clicks the front page view",
     [](const std::vector<std::string>& a) { return WholeNumbers(a); }, RightClick},
    {"key", 1, 2, "key CODE [MODIFIERS]", "a key for the active tool, by number or name (enter, tab, ...)", CheckKey,
     Key},
    {"drag-to", 4, 5, "drag-to L T R B [MODIFIERS]", "answers the next rectangle drag",
     [](const std::vector<std::string>& a) { return WholeNumbers(a); }, DragTo},
    {"popup", 1, 1, "popup ITEM-NAME", "answers the next pop-up menu by choosing that item", AnyArguments, Popup},
    {"answer-alert", 1, 1, "answer-alert N", "answers the next alert: 1 OK / Yes / Save, 2 No / Don't Save, 3 Cancel",
     [](const std::vector<std::string>& a) { return PositiveNumber("answer-alert", a); }, AnswerAlert},
    {"choose-file", 1, 64, "choose-file PATH…", "answers the next file chooser with these files", AnyArguments,
     ChooseFile},
    {"choose-folder", 1, 1, "choose-folder PATH", "answers the next folder chooser", AnyArguments, ChooseFolder},
    {"pick-color", 3, 3, "pick-color R G B", "answers the next colour picker (components 0 to 65535)", CheckColor,
     PickColor},
    {"dialog", 1, 1, "dialog NAME … end", "answers the next modal run of the dialog of that name", AnyArguments,
     Dialog},
    {"password", 1, 1, "password TEXT", "answers the next question for an encrypted file's password", AnyArguments,
     Password},
    {"save", 0, 0, "save", "saves the front document to its file", AnyArguments, Save},
    {"save-as", 1, 1, "save-as PATH", "saves the front document to another file, which it becomes", AnyArguments,
     SaveAs},
    {"close", 0, 0, "close", "closes the front document (a modified one asks first)", AnyArguments, Close},
    {"form-selection", 0, 0, "form-selection",
     "prints the front document's selected form-field widgets, one \"selected: PAGE NAME\" line each", AnyArguments,
     FormSelection},
};

}  // namespace

ScriptContext::ScriptContext(Host& host, ScriptFrontEnd& frontEnd, std::string baseFolder)
    : host(host), frontEnd(frontEnd), baseFolder_(std::move(baseFolder)) {}

// Absolute paths, and every path when there is no base folder, come back unchanged; with base
// "/s", "../a.pdf" becomes "/a.pdf".
std::string ScriptContext::Resolve(const std::string& path) const {
  const std::filesystem::path p(path);
  if (p.is_absolute() || baseFolder_.empty()) return path;
  return (std::filesystem::path(baseFolder_) / p).lexically_normal().string();
}

Document& ScriptContext::FrontDocument(const ScriptCommand& command) const {
  Document* doc = host.Documents().Front();
  // The message starts with the verb, as in "page needs an open document in front".
  if (!doc) throw ScriptLineError{0, command.verb + " needs an open document in front"};
  return *doc;
}

std::span<const ScriptCommandRow> ScriptCommandTable() { return kCommands; }

// A linear search that returns the first row with that name, or nullptr when none has it.
const ScriptCommandRow* FindScriptCommand(std::string_view name) {
  for (const ScriptCommandRow& row : kCommands)
    if (row.name == name) return &row;
  return nullptr;
}

void PrintScriptHelp(std::ostream& out) {
  const auto line = [&](std::string_view usage, std::string_view help) {
    // Usage is left-aligned in a 32-character column so the help texts line up.
    out << "  " << std::left << std::setw(32) << usage << ' ' << help << '\n';
  };
  out << "Script commands, one a line (# starts a comment):\n";
  for (const ScriptCommandRow& row : kCommands) line(row.usage, row.help);
  out << "Lines of a dialog block, between `dialog NAME` and `end`:\n";
  // The dialog-block verbs come from their own table, not from kCommands.
  for (const ScriptDialogVerb& verb : ScriptDialogVerbs()) line(verb.usage, verb.help);
}

}  // namespace viewer::script
