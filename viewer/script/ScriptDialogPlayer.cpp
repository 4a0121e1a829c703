// The lines of a script's `dialog NAME ... end` block, and how a block is
// played on a running modal dialog, line by line, as a person's actions.
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/ItemKind.h"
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

// ---- Argument checks (item first) ---------------------------------------------------

std::string ItemNumber(const std::vector<std::string>& args) {
  int item = 0;
  return ParseScriptInt(args[0], &item) ? std::string() : "dialog items are numbers";
}

std::string CheckOnOff(const std::vector<std::string>& args) {
  if (std::string bad = ItemNumber(args); !bad.empty()) return bad;
  return args[1] == "0" || args[1] == "1" ? std::string() : "check takes 0 or 1";
}

std::string CheckEntryPath(const std::vector<std::string>& args) {
  if (std::string bad = ItemNumber(args); !bad.empty()) return bad;
  return IsEntryPath(args[1]) ? std::string() : "select takes an entry index or a path such as 3.12";
}

std::string CheckExpand(const std::vector<std::string>& args) {
  if (std::string bad = CheckEntryPath(args); !bad.empty()) return bad;
  return args[2] == "0" || args[2] == "1" ? std::string() : "expand takes 1 (open) or 0 (close)";
}

std::string TwoNumbers(const std::vector<std::string>& args) {
  int a = 0;
  int b = 0;
  return ParseScriptInt(args[0], &a) && ParseScriptInt(args[1], &b) ? std::string() : "two numbers are needed";
}

std::string AnyName(const std::vector<std::string>&) { return {}; }

// ---- The lines played -----------------------------------------------------------------

void PlaySet(dm::Dialog& dialog, const ScriptDialogLine& line) {
  dm::UserActions(dialog).SetText(Number(line.item, "item"), line.argument);
}

// Enters the text one character at a time, as typed on a keyboard: the first
// replaces the field's text (selected when a person starts typing), each next
// one is added to what the field shows then, which the dialog may have put
// back. The field keeps the focus.
void PlayType(dm::Dialog& dialog, const ScriptDialogLine& line) {
  const int id = Number(line.item, "item");
  dm::UserActions person(dialog);
  const std::string& text = line.argument;
  if (text.empty()) return person.Type(id, "");
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    const std::string typed = text.substr(i, next - i);
    person.Type(id, i == 0 ? typed : dialog.FindItem(id)->GetText() + typed);
    i = next;
  }
}

void PlayPress(dm::Dialog& dialog, const ScriptDialogLine& line) {
  if (!line.argument.empty()) throw ScriptLineError{0, "press takes only an item"};
  dm::UserActions(dialog).Press(Number(line.item, "item"));
}

void PlayCheck(dm::Dialog& dialog, const ScriptDialogLine& line) {
  if (line.argument != "0" && line.argument != "1") throw ScriptLineError{0, "check takes 0 or 1"};
  dm::UserActions(dialog).Check(Number(line.item, "item"), line.argument == "1");
}

void PlaySelect(dm::Dialog& dialog, const ScriptDialogLine& line) {
  const std::vector<int> path = EntryPath(line.argument);
  dm::UserActions person(dialog);
  if (path.size() == 1) return person.Select(Number(line.item, "item"), path.front());
  person.SelectTreeEntry(Number(line.item, "item"), path);
}

void PlayExpand(dm::Dialog& dialog, const ScriptDialogLine& line) {
  dm::UserActions(dialog).ExpandTreeEntry(Number(line.item, "item"), EntryPath(line.argument),
                                          !line.more.empty() && line.more.front() == "1");
}

void PlayResize(dm::Dialog& dialog, const ScriptDialogLine& line) {
  dm::UserActions(dialog).ResizeTo(Number(line.item, "width"), Number(line.argument, "height"));
}

void PlayMove(dm::Dialog& dialog, const ScriptDialogLine& line) {
  dm::UserActions(dialog).MoveTo(Number(line.item, "left"), Number(line.argument, "top"));
}
// The field a property's row shows its value in: the item whose tool tip is
// the property's name, as a person sees it when pointing at the row.
dm::Item* PropertyField(dm::Dialog& dialog, const std::string& name) {
  for (int i = 0; i < dialog.NumItems(); ++i) {
    dm::Item& item = dialog.ItemAt(i);
    const bool field =
        dm::IsTextField(item.Kind()) || dm::HoldsEntries(item.Kind()) || item.Kind() == dm::ItemKind::TextEditReadOnly;
    if (field && item.Tip() == name) return &item;
  }
  return nullptr;
}

// Scrolls every shown scroll bar of the dialog from its start until the
// field shows; answers whether it does.
bool ScrollIntoView(dm::Dialog& dialog, dm::Item& field) {
  dm::UserActions person(dialog);
  for (int i = 0; i < dialog.NumItems() && !field.IsVisible(); ++i) {
    dm::Item& bar = dialog.ItemAt(i);
    if (bar.Kind() != dm::ItemKind::ScrollBar || !bar.IsVisible() || !bar.IsEnabled()) continue;
    for (int value = bar.GetMinIntValue(); value <= bar.GetMaxIntValue() && !field.IsVisible(); ++value)
      person.SetValue(bar.ID(), value);
  }
  return field.IsVisible();
}

// Brings the row into view as a person would look for it: on the tab shown,
// then on each other tab in turn, scrolling the list of each.
void ShowRow(dm::Dialog& dialog, dm::Item& field, const std::string& name) {
  if (field.IsVisible() || ScrollIntoView(dialog, field)) return;
  for (int i = 0; i < dialog.NumItems(); ++i) {
    dm::Item& tab = dialog.ItemAt(i);
    if (tab.Kind() != dm::ItemKind::TabButton || !tab.IsVisible() || !tab.IsEnabled()) continue;
    dm::UserActions(dialog).Press(tab.ID());
    if (field.IsVisible() || ScrollIntoView(dialog, field)) return;
  }
  throw ScriptLineError{0, "the row of property " + name + " shows on no tab"};
}

// Shows the row, then focuses its field, replaces its text and leaves it; a
// choice without a text field takes the entry of that text.
void PlayProperty(dm::Dialog& dialog, const ScriptDialogLine& line) {
  const std::string& name = line.item;
  const std::string& value = line.argument;
  dm::Item* field = PropertyField(dialog, name);
  if (!field) throw ScriptLineError{0, "the dialog has no row for property " + name};
  ShowRow(dialog, *field, name);
  dm::UserActions person(dialog);
  if (field->Kind() == dm::ItemKind::TextEditReadOnly)
    throw ScriptLineError{0, "the field of property " + name + " cannot be typed into (its editor button sets it)"};
  if (dm::IsTextField(field->Kind())) return person.SetText(field->ID(), value);
  host::ADMList* list = field->GetList();
  for (int i = 0; list && i < list->NumberOfEntries(); ++i)
    if (list->GetEntry(i)->GetText() == value) return person.Select(field->ID(), i);
  throw ScriptLineError{0, "property " + name + " offers no choice \"" + value + "\""};
}

const ScriptDialogVerb kDialogVerbs[] = {
    {"set", 2, 2, "set ITEM TEXT", "focuses the item, replaces its text and leaves it", ItemNumber, PlaySet},
    {"type", 2, 2, "type ITEM TEXT",
     "types the text into the item one character at a time (each a change), keeping the focus there", ItemNumber,
     PlayType},
    {"check", 2, 2, "check ITEM STATE", "clicks a check box or radio button into STATE: 1 on, 0 off", CheckOnOff,
     PlayCheck},
    {"select", 2, 2, "select ITEM ENTRY", "picks a list entry (from 0); 3.12 is entry 12 below entry 3 of a tree",
     CheckEntryPath, PlaySelect},
    {"expand", 3, 3, "expand ITEM PATH STATE", "opens (1) or closes (0) the tree entry at PATH, such as 3 or 3.12",
     CheckExpand, PlayExpand},
    {"press", 1, 1, "press ITEM", "clicks the item (1 is OK, 2 Cancel)", ItemNumber, PlayPress},
    {"resize", 2, 2, "resize WIDTH HEIGHT", "resizes the dialog window by its corner", TwoNumbers, PlayResize},
    {"move", 2, 2, "move LEFT TOP", "drags the dialog window to that place on the screen", TwoNumbers, PlayMove},
    {"property", 2, 2, "property NAME VALUE",
     "shows the tab and row of property NAME, focuses its field, replaces its text and leaves it", AnyName,
     PlayProperty},
};

// "set, type, check, ... or property": the verbs of the table.
std::string VerbList() {
  std::string list;
  const std::size_t count = std::size(kDialogVerbs);
  for (std::size_t i = 0; i < count; ++i)
    list += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(kDialogVerbs[i].name);
  return list;
}

void PlayLine(dm::Dialog& dialog, const ScriptDialogLine& line) {
  const ScriptDialogVerb* verb = FindScriptDialogVerb(line.verb);
  if (!verb) throw ScriptLineError{0, "unknown dialog action \"" + line.verb + "\" (" + VerbList() + ")"};
  verb->play(dialog, line);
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
