/*
 * Implements the dialog tests' shared support: plug-in-style procedures that log into a
 * PluginProbe, the test module's layouts and string list, and TestFrontEnd's answers to modal and
 * modeless dialogs. PluginProbe::Init installs the procedures once a dialog is built. Every
 * procedure finds the probe through the dialog's user data, so a dialog must be created with the
 * probe as its user data, as DialogTest::RunModal does. TestFrontEnd plays queued script blocks on
 * modal runs and records every call as events the tests compare.
 */
#include "DialogTestSupport.h"

#include <algorithm>

#include "support/TestBlob.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/UserActions.h"

namespace viewer::testing {

namespace adm = host::adm;

namespace {

// Casts the user data without a check, so any dialog running these procedures must carry a
// PluginProbe.
PluginProbe& ProbeOf(host::ADMDialog* dialog) { return *static_cast<PluginProbe*>(dialog->GetUserData()); }

void DialogNotify(host::ADMDialog* dialog, host::ADMNotifier* notifier) {
  PluginProbe& probe = ProbeOf(dialog);
  // An item notification that reaches the dialog procedure has Item() set and is only counted. The
  // dialog's own notifications are logged by their short name.
  if (notifier->Item()) ++probe.forwarded;
  else probe.log.push_back("dialog " + PluginProbe::Short(notifier->TypeName()));
  // Invalidating an item on show produces a change report. If the front end heard it before
  // showing the dialog, DialogChanged would log "changed unshown".
  if (notifier->IsNotifierType(adm::kWindowShowNotifier) && dialog->NumItems() > 0)
    dialog->GetItemByIndex(0)->Invalidate();  // a change the front end must not hear about before it shows the dialog
  dialog->DefaultNotify(notifier);
}

void DialogDestroy(host::ADMDialog* dialog) { ProbeOf(dialog).destroyed.push_back("dialog"); }

void LogItem(host::ADMItem* item, host::ADMNotifier* notifier) {
  PluginProbe& probe = ProbeOf(item->Dialog());
  probe.log.push_back(std::to_string(item->ID()) + " " + PluginProbe::Short(notifier->TypeName()));
  // onItemNotify runs after the entry is logged, so a test's reaction follows its log line.
  if (probe.onItemNotify) probe.onItemNotify(*item, *notifier);
}

void ItemNotify(host::ADMItem* item, host::ADMNotifier* notifier) {
  LogItem(item, notifier);
  item->DefaultNotify(notifier);
}

void OkNotify(host::ADMItem* item, host::ADMNotifier* notifier) {
  LogItem(item, notifier);
  // Only a user change takes the commit-and-validate path. Any other notification of the OK item
  // gets the default handling.
  if (!notifier->IsNotifierType(adm::kUserChangedNotifier)) return item->DefaultNotify(notifier);
  host::ADMDialog& dialog = *item->Dialog();
  PluginProbe& probe = ProbeOf(&dialog);
  // The pending edit is committed first, so validate and the saved texts see what was being typed.
  if (probe.hostSuite) probe.hostSuite->CommitPendingEdit(&dialog);
  if (!probe.validate(dialog)) {
    probe.log.push_back("refused");
    // Returning without DefaultNotify keeps the dialog open, and the run goes on.
    return;
  }
  // On an accepted OK, every item's text is saved by ID before the default handling ends the run.
  for (int i = 0; i < dialog.NumItems(); ++i) {
    host::ADMItem* each = dialog.GetItemByIndex(i);
    probe.saved[each->ID()] = each->GetText();
  }
  item->DefaultNotify(notifier);
}

void ItemDestroy(host::ADMItem* item) {
  ProbeOf(item->Dialog()).destroyed.push_back("item " + std::to_string(item->ID()));
}

// Each layout line after the header is an item: ID, kind, x, y, width, height, optional text, then
// options. Indented entry and separator lines belong to the list item above them. The maxlength=5
// on item 4 is what cuts "abcdefgh" to "abcde" in the OK test.
const char kEveryLayout[] = R"(dialog "Test:Every" 200
style 10
size 400 300
position 100 50
title "Every item"
item 1 button 300 260 80 24 "OK"
item 2 button 210 260 80 24 "Cancel"
item 3 static 10 10 100 20 "Label"
item 4 edit 120 10 200 20 "start" maxlength=5
item 5 readonly 10 40 100 20 "fixed"
item 6 editpopup 120 40 200 20 value=1
  entry "one"
  entry "two"
item 7 popup 10 70 100 20 value=0
  entry "A" id=10
  separator
  entry "B" id=11
  entry "C" disabled
item 8 listbox 120 70 200 60
  entry "x"
  entry "y"
item 9 scrollbar 330 10 16 100 min=0 max=20 value=5 small=1 large=5
item 10 slider 10 140 200 20 min=0 max=100 value=50 small=50
item 11 progress 10 170 200 10
item 12 frame 5 5 390 250
item 13 tree 220 140 170 100
item 14 checkbox 10 190 100 20 "Check" checked
item 15 radio 10 210 100 20 "R1" checked
item 16 radio 10 230 100 20 "R2"
item 17 picture 330 140 32 32 picture=128 icons="Test:Logo"
item 18 tab 120 190 60 20 "Tab A" checked
item 19 tab 190 190 60 20 "Tab B"
item 20 user 260 190 40 40
item 21 edit 120 220 80 20 "" disabled
item 22 edit 120 250 80 20 "" hidden
item 23 edit 200 220 80 20 "second"
)";

const char kTreeLayout[] = R"(dialog "Test:Tree" 201
size 300 300
item 1 button 200 260 80 24 "OK"
item 2 button 110 260 80 24 "Cancel"
item 3 edit 10 10 280 20
item 4 tree 10 40 280 200
)";

const char kProgressLayout[] = R"(dialog "Test:Progress" 202
style 7
size 300 100
item 1 button 200 60 80 24 "Stop"
item 2 static 10 10 280 16
item 3 frame 10 30 280 10
item 4 static 10 44 280 16
)";

const char kFloatingLayout[] = R"(dialog "Test:Floating" 203
style 2
size 200 100
item 1 button 100 60 80 24 "Apply"
)";

}  // namespace

const host::ExtensionID kTestModule = FakeModule(7);

// Each layout is stored under its resource ID, matching the IDs that RunModal is given.
std::string TestModuleBlob() {
  return MakeBlob({{"dialogs/200.dlg", kEveryLayout},
                   {"dialogs/201.dlg", kTreeLayout},
                   {"dialogs/202.dlg", kProgressLayout},
                   {"dialogs/203.dlg", kFloatingLayout},
                   {"strings/129.txt", "@base 1000\n1003\tRequires version %i\n"}});
}

int TestFrontEnd::RunModalDialog(dm::Dialog& dialog) {
  events.push_back("run " + dialog.Name());
  shown.push_back(&dialog);
  if (onRun) onRun(dialog);
  // If onRun already ended the dialog, no block is played or consumed, and its ended item is
  // returned.
  if (dialog.HasEnded()) return dialog.EndedItem();
  if (blocks.empty()) {
    dm::UserActions(dialog).PressEscape();
  } else {
    const script::ScriptDialogBlock block = blocks.front();
    blocks.pop_front();
    // A failed block is recorded. A dialog the block left open is ended with its cancel item, so
    // the run still returns.
    if (const auto failure = script::PlayDialogBlock(dialog, block)) {
      playErrors.push_back(failure->Text());
      if (!dialog.HasEnded()) dialog.EndModal(dialog.GetCancelItemID());
    }
  }
  return dialog.EndedItem();
}

void TestFrontEnd::ShowModelessDialog(dm::Dialog& dialog) {
  events.push_back("show " + dialog.Name());
  shown.push_back(&dialog);
}

void TestFrontEnd::DialogChanged(dm::Dialog& dialog) {
  ++changeReports;
  // Every report is counted. A report for a dialog not yet passed to RunModalDialog or
  // ShowModelessDialog is also logged.
  if (std::find(shown.begin(), shown.end(), &dialog) == shown.end()) events.push_back("changed unshown");
}
void TestFrontEnd::DialogDestroyed(dm::Dialog& dialog) { events.push_back("destroyed " + dialog.Name()); }

// Queued actions for the dialog's name run in order. The loop stops once an action destroys the
// dialog, and the rest stay queued.
void TestFrontEnd::ProcessDialogEvents(dm::Dialog& dialog) {
  events.push_back("events " + dialog.Name());
  auto& queue = waiting[dialog.Name()];
  while (!queue.empty()) {
    auto action = std::move(queue.front());
    queue.pop_front();
    action(dialog);
    if (dialog.IsDestroyed()) break;
  }
}

std::optional<host::RGBColor16> TestFrontEnd::PickColor(const host::RGBColor16& initial) {
  // Only the red component of the initial colour is logged. The answer is pickAnswer as it stands.
  events.push_back("pick " + std::to_string(initial.red));
  return pickAnswer;
}

void TestFrontEnd::SetWaitCursor(bool on) { events.push_back(on ? "wait on" : "wait off"); }

// Each line is split at its first two spaces. "set 4 abcdefgh" gives verb "set", item "4" and
// argument "abcdefgh". "set 4 " gives an empty argument, and "press 1" gives no argument. Lines
// are numbered firstLine+1 onward.
script::ScriptDialogBlock Block(const std::string& dialogName, const std::vector<std::string>& lines, int firstLine) {
  script::ScriptDialogBlock block;
  block.lineNumber = firstLine;
  block.dialogName = dialogName;
  for (const std::string& text : lines) {
    script::ScriptDialogLine line;
    line.lineNumber = ++firstLine;
    const std::size_t first = text.find(' ');
    const std::size_t second = text.find(' ', first + 1);
    line.verb = text.substr(0, first);
    line.item = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) line.argument = text.substr(second + 1);
    block.lines.push_back(line);
  }
  return block;
}

int PluginProbe::Init(host::ADMDialog* dialog) {
  PluginProbe& probe = ProbeOf(dialog);
  dialog->SetNotifyProc(DialogNotify);
  dialog->SetDestroyProc(DialogDestroy);
  for (int i = 0; i < dialog->NumItems(); ++i) {
    host::ADMItem* item = dialog->GetItemByIndex(i);
    // Only item 1 gets the OK handler. Items created after Init get no procedures at all.
    item->SetNotifyProc(item->ID() == 1 ? OkNotify : ItemNotify);
    item->SetDestroyProc(ItemDestroy);
  }
  if (probe.onInit) probe.onInit(*dialog);
  // A nonzero answer makes the modal run fail with -1, as the failed-init test shows.
  return probe.initAnswer;
}

std::string PluginProbe::Short(const std::string& type) {
  static const std::map<std::string, std::string> names = {
      {adm::kUserChangedNotifier, "UC"},
      {adm::kIntermediateChangedNotifier, "IC"},
      {adm::kTextSelectionChangeNotifier, "TSC"},
      {adm::kWindowMovedByDragNotifier, "moved"},
      {adm::kBoundsChangedNotifier, "bounds"},
      {adm::kWindowShowNotifier, "show"},
      {adm::kWindowHideNotifier, "hide"},
      {adm::kPreClipboardPasteNotifier, "pre-paste"},
      {adm::kPostClipboardPasteNotifier, "post-paste"},
  };
  const auto it = names.find(type);
  // A type not in the map is returned unchanged.
  return it == names.end() ? type : it->second;
}

// front, resources and ticks are declared before manager, so they exist when the manager is built.
// The clock reads ticks on each call, so a test can advance time by changing it.
DialogTest::DialogTest() : manager(front, resources, [this] { return ticks; }) {
  resources.AddModule(kTestModule, TestModuleBlob());
  dialogs = Acquire<host::ADMDialogSuite>(adm::kDialogSuite, 7);
  probe.hostSuite = Acquire<host::ADMHostSuite>(adm::kHostSuite, 6);
}

DialogTest::~DialogTest() = default;

int DialogTest::RunModal(const std::string& name, int id, int style) {
  // The probe is passed as user data, which the procedures rely on. Style -1 keeps the layout's
  // style, and any other value replaces it.
  return dialogs->Modal(kTestModule, name, id, style, PluginProbe::Init, &probe, 0);
}

}  // namespace viewer::testing
