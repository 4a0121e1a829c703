/*
 * Builds the host's menus (File, Edit, View with a Page Units submenu, Help) and its tool-bar
 * buttons. Each item or button is backed by a Command whose run, enabled and marked callbacks the
 * host reaches through static trampolines that take the Command pointer as opaque data. Commands
 * are owned by commands_, so the raw pointers handed to items live as long as this object. AddMenu
 * appends, so the menu bar shows the menus in the order Build creates them. Most File and View
 * items act on the front document's view through OnFrontView.
 */
#include "viewer/core/HostCommands.h"

#include <iterator>

#include "host/HostError.h"
#include "viewer/core/ErrorTexts.h"
#include "viewer/core/FormTool.h"
#include "viewer/core/Host.h"
#include "viewer/core/ViewerServices.h"

namespace viewer {

// Callbacks for one item or button; the host passes the Command back as void* data and the static
// functions cast it back.
struct HostCommands::Command {
  std::function<void()> run;
  std::function<bool()> enabled;
  std::function<bool()> marked;

  static void Execute(void* data) { static_cast<Command*>(data)->run(); }
  // An empty enabled function counts as always enabled.
  static bool Enabled(void* data) {
    const auto* command = static_cast<Command*>(data);
    return !command->enabled || command->enabled();
  }
  // An empty marked function counts as never marked.
  static bool Marked(void* data) {
    const auto* command = static_cast<Command*>(data);
    return command->marked && command->marked();
  }
};

HostCommands::HostCommands(Host& host) : host_(host) {}
HostCommands::~HostCommands() = default;

void HostCommands::Build() {
  BuildFileMenu();
  BuildEditMenu();
  BuildViewMenu();
  BuildHelpMenu();
  BuildToolBar();
}

HostCommands::Command* HostCommands::NewCommand(std::function<void()> run, std::function<bool()> enabled,
                                                std::function<bool()> marked) {
  // Each Command sits in its own unique_ptr, so its address stays fixed while the vector grows and
  // items can keep the raw pointer.
  commands_.push_back(std::make_unique<Command>(Command{std::move(run), std::move(enabled), std::move(marked)}));
  return commands_.back().get();
}

Menu& HostCommands::AddMenu(const std::string& title, const std::string& name) {
  Menu* menu = host_.Menus().NewMenu(title, name);
  host_.Menus().AddMenu(menu, host::kMenuAppend);
  // Drops the reference NewMenu gave; the returned reference then relies on the hold the menu bar
  // took in AddMenu.
  menu->Release();
  return *menu;
}

void HostCommands::AddItem(Menu& menu, const std::string& title, const std::string& name, Command* command,
                           char shortcut, int modifiers) {
  // The third field is the submenu; plain items have none.
  MenuItem* item = host_.Menus().NewItem({title, name, nullptr, shortcut, modifiers, nullptr});
  // The same Command is the client data for the execute, enabled and marked procs.
  item->SetExecuteProc(&Command::Execute, command);
  item->SetComputeEnabledProc(&Command::Enabled, command);
  item->SetComputeMarkedProc(&Command::Marked, command);
  menu.AddItem(item, host::kMenuAppend);
  item->Release();
}

// The front document is looked up on every run rather than captured, so the command follows
// whichever document is in front, and run is skipped when there is none.
HostCommands::Command* HostCommands::OnFrontView(std::function<void(PageView&)> run) {
  return NewCommand(
      [this, run] {
        if (Document* doc = host_.Documents().Front()) run(doc->View());
      },
      [this] { return host_.Documents().Front() != nullptr; });
}

void HostCommands::Save(Document& doc, const host::ASPathName& path) {
  try {
    doc.Pdf().Save(path, host::kPDSaveFull);
  } catch (const host::HostError& e) {
    // A save elsewhere names the file it was going to.
    const bool elsewhere = doc.Pdf().Path().IsNull() || doc.Pdf().Path().Str() != path.Str();
    // E.g. a document at a.pdf saved as b.pdf names b.pdf, while a failing plain Save names the
    // document's title; a document with no path always counts as elsewhere.
    host_.Viewer().AlertNote(SaveFailureText(elsewhere ? path.Str() : doc.Title(), e));
  }
}

void HostCommands::BuildFileMenu() {
  Menu& file = AddMenu("File", "File");
  // Each chosen file opens on its own; a failure shows an alert and the loop goes on with the next
  // file.
  AddItem(file, "Open...", "Open", NewCommand([this] {
            host::AVFileDialogParams params;
            params.title = "Open";
            params.filters = {{"PDF files", {"pdf"}}};
            for (const host::ASPathName& path : host_.Viewer().ChooseFilesToOpen(params)) {
              try {
                host_.Documents().Open(path.Str(), true);
              } catch (const host::HostError& e) {
                host_.Viewer().AlertNote(OpenFailureText(path.Str(), e));
              }
            }
          }),
          'o', 2);
  AddItem(file, "Save", "Save", OnFrontView([this](PageView& view) {
            // A document without a path is skipped here; Save As gives it one.
            if (!view.Doc().Pdf().Path().IsNull()) Save(view.Doc(), view.Doc().Pdf().Path());
          }),
          's', 2);
  AddItem(file, "Save As...", "SaveAs", OnFrontView([this](PageView& view) {
            host::AVFileDialogParams params;
            params.title = "Save As";
            params.filters = {{"PDF files", {"pdf"}}};
            params.defaultName = view.Doc().Title();
            // Nothing is saved when the dialog yields no path.
            if (const auto path = host_.Viewer().ChooseFileToSave(params)) Save(view.Doc(), *path);
          }),
          's', 3);
  AddItem(file, "Close", "Close", OnFrontView([this](PageView& view) { host_.Documents().Close(view.Doc(), false); }),
          'w', 2);
  // Items titled "-" are separators; they still get a do-nothing command because every item's
  // execute proc dereferences its Command.
  AddItem(file, "-", "QuitSeparator", NewCommand([] {}));
  AddItem(file, "Quit", "Quit", NewCommand([this] {
            // Each document asks to be saved first; one whose save fails stays open.
            while (host_.Documents().Count() > 0) {
              // Closes from the last document backwards; a Close that returns false ends the quit.
              // E.g. with three documents where the second's save fails, the third closes, the
              // second and first stay open and QuitRequested is never called.
              if (!host_.Documents().Close(host_.Documents().At(host_.Documents().Count() - 1), false)) return;
            }
            // Reached only once no documents are left.
            host_.Front().QuitRequested();
          }),
          'q', 2);
}

void HostCommands::BuildEditMenu() {
  // The host edits only form-field widgets, with its form tool; otherwise
  // the items are there for plug-ins to put theirs in their place while
  // their tools are active.
  Menu& edit = AddMenu("Edit", "Edit");
  FormTool& forms = host_.GetFormTool();
  // One always-disabled command shared by Undo, Redo, Deselect All and Properties, which the host
  // itself never performs.
  Command* nothingToEdit = NewCommand([] {}, [] { return false; });
  // Makes a command that calls a FormTool member function and is enabled by one of its const
  // predicates.
  const auto onWidgets = [&](void (FormTool::*run)(), bool (FormTool::*enabled)() const) {
    return NewCommand([&forms, run] { (forms.*run)(); }, [&forms, enabled] { return (forms.*enabled)(); });
  };
  const struct {
    const char* title;
    const char* name;
    char shortcut;
    int modifiers;
    Command* command;
  } items[] = {{"Undo", "Undo", 'z', 2, nothingToEdit},
               {"Redo", "Redo", 'z', 3, nothingToEdit},
               {"Cut", "Cut", 'x', 2, onWidgets(&FormTool::Cut, &FormTool::CanEditSelection)},
               {"Copy", "Copy", 'c', 2, onWidgets(&FormTool::Copy, &FormTool::CanEditSelection)},
               {"Paste", "Paste", 'v', 2, onWidgets(&FormTool::Paste, &FormTool::CanPaste)},
               {"Delete", "Clear", 0, 0, onWidgets(&FormTool::Delete, &FormTool::CanEditSelection)},
               {"Select All", "SelectAll", 'a', 2, onWidgets(&FormTool::SelectAll, &FormTool::CanSelectAll)},
               {"Deselect All", "DeselectAll", 'a', 3, nothingToEdit},
               {"Properties...", "Properties", 'i', 2, nothingToEdit}};
  // Items are appended in table order.
  for (const auto& item : items) AddItem(edit, item.title, item.name, item.command, item.shortcut, item.modifiers);
}

void HostCommands::BuildViewMenu() {
  Menu& view = AddMenu("View", "View");
  // Wraps a page-choosing function; targets outside [0, NumPages) are ignored, so Previous Page on
  // the first page or Next Page on the last does nothing instead of raising from GoToPage's range
  // check.
  const auto goTo = [](int (*target)(const PageView&)) {
    return [target](PageView& v) {
      const int page = target(v);
      if (page >= 0 && page < v.Doc().Pdf().NumPages()) v.GoToPage(page);
    };
  };
  // E.g. at 1.0 (100 %) Zoom In gives 1.25 and Zoom Out gives 0.75.
  AddItem(view, "Zoom In", "ZoomIn",
          OnFrontView([](PageView& v) { v.SetZoomFactor(PageView::NextZoomStep(v.ZoomFactor(), true)); }), '=', 2);
  AddItem(view, "Zoom Out", "ZoomOut",
          OnFrontView([](PageView& v) { v.SetZoomFactor(PageView::NextZoomStep(v.ZoomFactor(), false)); }), '-', 2);
  AddItem(view, "Actual Size", "ActualSize", OnFrontView([](PageView& v) { v.SetZoomFactor(1.0); }), '1', 2);
  AddItem(view, "Fit Page", "FitPage", OnFrontView([](PageView& v) { v.FitPage(); }), '0', 2);
  AddItem(view, "Fit Width", "FitWidth", OnFrontView([](PageView& v) { v.FitWidth(); }), '2', 2);
  AddItem(view, "-", "ZoomSeparator", NewCommand([] {}));
  AddItem(view, "First Page", "FirstPage", OnFrontView(goTo([](const PageView&) { return 0; })));
  AddItem(view, "Previous Page", "PrevPage", OnFrontView(goTo([](const PageView& v) { return v.GetPageNum() - 1; })));
  AddItem(view, "Next Page", "NextPage", OnFrontView(goTo([](const PageView& v) { return v.GetPageNum() + 1; })));
  AddItem(view, "Last Page", "LastPage",
          OnFrontView(goTo([](const PageView& v) { return v.Doc().Pdf().NumPages() - 1; })));
  AddItem(view, "Go to Page...", "GoToPage", OnFrontView([this](PageView& v) {
            if (const std::optional<int> page = host_.Front().AskPageNumber(v)) {
              // The number asked for is one-based: 1..NumPages maps to page index 0..NumPages-1;
              // other numbers, or no answer, leave the view as it is.
              if (*page >= 1 && *page <= v.Doc().Pdf().NumPages()) v.GoToPage(*page - 1);
            }
          }),
          'g', 2);
  AddItem(view, "-", "PageSeparator", NewCommand([] {}));
  // Makes one of two layout items, enabled with a front document and marked when the front view's
  // Continuous matches its value, so exactly one of them shows marked.
  const auto layout = [this](bool continuous) {
    return NewCommand(
        [this, continuous] {
          if (Document* doc = host_.Documents().Front()) doc->View().SetContinuous(continuous);
        },
        [this] { return host_.Documents().Front() != nullptr; },
        [this, continuous] {
          const Document* doc = host_.Documents().Front();
          return doc && doc->View().Continuous() == continuous;
        });
  };
  AddItem(view, "Single Page", "SinglePage", layout(false));
  AddItem(view, "Continuous", "Continuous", layout(true));
  AddItem(view, "-", "RotateSeparator", NewCommand([] {}));
  AddItem(view, "Rotate Clockwise", "RotateClockwise",
          OnFrontView([](PageView& v) { v.SetRotation(v.Rotation() + 90); }));
  AddItem(view, "-", "UnitsSeparator", NewCommand([] {}));
  BuildPageUnitsMenu(view);
}

// The index of each choice is the value passed to SetPageUnits, so the table order fixes the units
// numbering; an item shows marked when PageUnits() equals its index.
void HostCommands::BuildPageUnitsMenu(Menu& view) {
  // The units of the page measures plug-ins show (a block's Rect).
  Menu* units = host_.Menus().NewMenu("Page Units", "PageUnits");
  const struct {
    const char* title;
    const char* name;
  } choices[] = {{"Points", "PageUnitsPoints"},
                 {"Inches", "PageUnitsInches"},
                 {"Millimetres", "PageUnitsMillimetres"},
                 {"Centimetres", "PageUnitsCentimetres"},
                 {"Picas", "PageUnitsPicas"}};
  for (int value = 0; value < static_cast<int>(std::size(choices)); ++value) {
    AddItem(*units, choices[value].title, choices[value].name,
            NewCommand([this, value] { host_.Viewer().SetPageUnits(value); }, {},
                       [this, value] { return host_.Viewer().PageUnits() == value; }));
  }
  // The units menu hangs off an item of the View menu rather than the menu bar; each Release drops
  // this function's reference once the menu or item has been handed on.
  MenuItem* item = host_.Menus().NewItem({"Page Units", "PageUnits", units, 0, 0, nullptr});
  units->Release();
  view.AddItem(item, host::kMenuAppend);
  item->Release();
}

void HostCommands::BuildHelpMenu() {
  // Plug-ins add their about and help items to these two submenus.
  Menu& help = AddMenu("Help", "Help");
  for (const auto& [title, name] :
       {std::pair{"About Plug-ins", "AboutExtensions"}, std::pair{"Plug-in Help", "UsingExtensions"}}) {
    // Each submenu is created empty; only plug-ins fill it.
    Menu* submenu = host_.Menus().NewMenu(title, name);
    MenuItem* item = host_.Menus().NewItem({title, name, submenu, 0, 0, nullptr});
    submenu->Release();
    help.AddItem(item, host::kMenuAppend);
    item->Release();
  }
}

void HostCommands::BuildToolBar() {
  ToolBar& bar = host_.GetToolBar();
  // One button per tool type, in this order; each activates its tool and shows marked while that
  // tool is the active one.
  for (const char* type : {ToolManager::kHandTool, ToolManager::kSelectTool, ToolManager::kLinkTool, FormTool::kType}) {
    host::AVToolRec* tool = host_.Tools().ByTypeName(type);
    Command* command = NewCommand([this, tool] { host_.SetActiveTool(tool, true); }, {},
                                  [this, tool] { return host_.Tools().Active() == tool; });
    host::AVToolButton* button = bar.NewButton(type, nullptr, 0, false, false);
    button->SetExecuteProc(&Command::Execute, command);
    button->SetComputeEnabledProc(&Command::Enabled, command);
    button->SetComputeMarkedProc(&Command::Marked, command);
    // E.g. a type name "Hand" would get the help text "Hand tool".
    button->SetHelpText(std::string(type) + " tool");
    bar.AddButton(button, nullptr, false);
  }
}

}  // namespace viewer
