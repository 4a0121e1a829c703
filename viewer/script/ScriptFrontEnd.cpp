/*
 * Implements the windowless front end: each event the host reports is turned into one printed line
 * through Print, and each modal question is answered from the front of its own queue, or by a
 * default when that queue is empty. Menu and tool-bar changes are found by diffing against
 * snapshots that Attach takes. View changes are compared with a per-view state seeded when the
 * document opens. Painting is deferred: InvalidateView collects views, and Settle or PaintNow
 * replays their draw passes into a RecordingSurface. Dialogs are answered by queued
 * ScriptDialogBlock entries matched by name, and the first script error found during an
 * interaction is kept for the caller.
 */
#include "viewer/script/ScriptFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "viewer/core/Document.h"
#include "viewer/core/Host.h"
#include "viewer/core/MenuModel.h"
#include "viewer/core/PageView.h"
#include "viewer/script/ScriptParser.h"

#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"

namespace viewer::script {

namespace {

// A view that invalidates itself on every pass stops being painted here.
constexpr int kMaxPassesPerSettle = 2000;

// Escapes CR and LF as the two-character sequences backslash-r and backslash-n, so each printed
// record stays on one output line.
std::string OneLine(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Rounds the zoom factor to a whole percent: 1.25 gives 125% and 0.5 gives 50%.
std::string Percent(double zoom) { return std::to_string(std::llround(zoom * 100)) + "%"; }

// Searches depth-first, going into an item's submenu before moving to the next item, and returns
// the first item whose name matches, or nullptr.
host::AVMenuItem* FindInMenu(host::AVMenu& menu, const std::string& name) {
  for (int i = 0; i < menu.NumItems(); ++i) {
    host::AVMenuItem* item = menu.AcquireItemByIndex(i);
    item->Release();  // the menu still holds it
    if (item->Name() == name) return item;
    if (host::AVMenu* sub = item->GetSubmenu()) {
      if (host::AVMenuItem* found = FindInMenu(*sub, name)) return found;
    }
  }
  return nullptr;
}

}  // namespace

// Records what a drawing procedure draws; text is measured with fixed
// metrics so that scripted runs come out the same everywhere.
class ScriptFrontEnd::RecordingSurface final : public DrawSurface {
 public:
  // The surface appends to the caller's vector and must not outlive it; Paint keeps both within
  // one call.
  explicit RecordingSurface(std::vector<DrawOp>& ops) : ops_(ops) {}
  void SetColor(const host::RGBColor16& color) override { ops_.push_back({DrawOp::Kind::Color, {}, color, {}}); }
  void FrameRect(const host::AVRect& rect) override { ops_.push_back({DrawOp::Kind::Frame, rect, {}, {}}); }
  void FillRect(const host::AVRect& rect) override { ops_.push_back({DrawOp::Kind::Fill, rect, {}, {}}); }
  // Fixed metrics: every line is 12 units high and each UTF-16 code unit is 6 wide, so a five-unit
  // string measures 30.
  int FontHeight() override { return 12; }
  int TextWidth(const std::u16string& text) override { return 6 * static_cast<int>(text.size()); }
  void DrawText(const host::AVRect& box, const std::u16string& text) override {
    ops_.push_back({DrawOp::Kind::Text, box, {}, text});
  }

 private:
  std::vector<DrawOp>& ops_;
};

ScriptFrontEnd::ScriptFrontEnd(std::ostream* out) : out_(out) {}
ScriptFrontEnd::~ScriptFrontEnd() = default;

// Clears and retakes the snapshots, so later MenusChanged and ToolBarChanged calls print only what
// differs from what the host showed at attach time; menu items are keyed by serial, and separators
// are left out.
void ScriptFrontEnd::Attach(Host& host) {
  host_ = &host;
  shownItems_.clear();
  shownButtons_.clear();
  // What the host itself shows is no news.
  std::function<void(const Menu&)> remember = [&](const Menu& menu) {
    for (const MenuItem* item : menu.Items()) {
      if (!item->IsSeparator()) shownItems_[item->Serial()] = item->Name();
      if (item->Submenu()) remember(*item->Submenu());
    }
  };
  for (const Menu* menu : host.Menus().Menus()) remember(*menu);
  for (const ToolButton* button : host.GetToolBar().Buttons()) shownButtons_.insert(button->Name());
  // Remembers the active tool's type name, so DiffToolBar prints a tool line only when it changes.
  activeTool_ = host.Tools().TypeName(host.Tools().Active());
}

// Each line is kept in lines_ even without a stream; the flush makes each line reach the stream as
// soon as it is printed.
void ScriptFrontEnd::Print(const std::string& line) {
  lines_.push_back(OneLine(line));
  if (out_) *out_ << lines_.back() << '\n' << std::flush;
}

void ScriptFrontEnd::FailScript(int line, const std::string& reason) {
  // Only the first failure is kept; later ones are dropped until ClearScriptError.
  if (!scriptError_) scriptError_ = ScriptLineError{line, reason};
}

// Lists leftovers grouped by kind in a fixed order, not in the order they were queued; pop-up and
// dialog entries carry their names, e.g. "dialog NAME".
std::vector<std::string> ScriptFrontEnd::UnusedAnswers() const {
  std::vector<std::string> unused;
  for (std::size_t i = 0; i < alertAnswers_.size(); ++i) unused.push_back("answer-alert");
  for (std::size_t i = 0; i < drags_.size(); ++i) unused.push_back("drag-to");
  for (const std::string& name : popups_) unused.push_back("popup " + name);
  for (std::size_t i = 0; i < files_.size(); ++i) unused.push_back("choose-file");
  for (std::size_t i = 0; i < folders_.size(); ++i) unused.push_back("choose-folder");
  for (std::size_t i = 0; i < colors_.size(); ++i) unused.push_back("pick-color");
  for (const ScriptDialogBlock& block : dialogs_) unused.push_back("dialog " + block.dialogName);
  for (std::size_t i = 0; i < passwords_.size(); ++i) unused.push_back("password");
  return unused;
}

std::vector<std::string> ScriptFrontEnd::AlertTexts() const {
  std::vector<std::string> texts;
  for (const RecordedAlert& alert : alerts_) texts.push_back(alert.text);
  return texts;
}

// ---- Input and painting ------------------------------------------------------------

void ScriptFrontEnd::Click(Host& host, int x, int y, int modifiers, int count) {
  Document* doc = host.Documents().Front();
  // Without a front document the click is dropped.
  if (!doc) return;
  // IsMouseButtonDown reports this flag during host.Click; it is reset afterwards, so a query
  // outside a click sees the button up.
  buttonDown_ = !drags_.empty();
  host.Click(doc->View(), x, y, modifiers, count);
  buttonDown_ = false;
}

void ScriptFrontEnd::InvalidateView(PageView& view, const host::AVRect*) {
  // Each view is listed once however often it is invalidated; the rectangle is ignored and the
  // whole view is repainted.
  if (std::find(dirtyViews_.begin(), dirtyViews_.end(), &view) == dirtyViews_.end()) dirtyViews_.push_back(&view);
}

void ScriptFrontEnd::PaintNow(PageView& view) {
  // Removing the view first keeps a pending Settle from painting it a second time.
  std::erase(dirtyViews_, &view);
  Paint(view);
}

void ScriptFrontEnd::Settle() {
  for (int passes = 0; !dirtyViews_.empty() && passes < kMaxPassesPerSettle;) {
    // The list is swapped out before painting, so views invalidated during a pass land in a fresh
    // list for the next round; passes counts paints across rounds, so a view that keeps
    // invalidating itself stops after about 2000 paints.
    const std::vector<PageView*> views = std::exchange(dirtyViews_, {});
    for (PageView* view : views) {
      Paint(*view);
      ++passes;
    }
  }
}

void ScriptFrontEnd::Paint(PageView& view) {
  // Hidden documents and views without a page record nothing and keep their previous last pass.
  if (!view.Doc().IsVisible() || view.GetPageNum() < 0) return;
  host::AVRect area;
  try {
    area = view.GetAperture();
  } catch (const host::HostError&) {
    // Beyond the zoom the host serves: the page area is empty.
  }
  // operator[] creates the entry on the first paint; clearing it makes LastPass show only the
  // latest pass.
  std::vector<DrawOp>& ops = lastPass_[&view];
  ops.clear();
  RecordingSurface surface(ops);
  view.RunDrawPass(surface, area);
  // Counts every recorded pass of every view, for NumPasses.
  ++passes_;
}

const std::vector<DrawOp>& ScriptFrontEnd::LastPass(const PageView& view) const {
  // Views never painted, or closed since, get a shared empty list instead of a new entry, which
  // keeps the method const.
  static const std::vector<DrawOp> kNone;
  const auto it = lastPass_.find(&view);
  return it == lastPass_.end() ? kNone : it->second;
}

// ---- Documents and views --------------------------------------------------------------

void ScriptFrontEnd::DocumentOpened(Document& doc) {
  PageView& view = doc.View();
  // Seeds the view's state with its opening values, so the first ViewChanged prints only what
  // changed since opening.
  viewStates_[&view] = {view.GetPageNum(), view.ZoomFactor(), view.Rotation()};
  if (doc.IsVisible()) Print("open: " + doc.Title() + " (" + std::to_string(doc.Pdf().NumPages()) + " pages)");
}

void ScriptFrontEnd::DocumentClosed(Document& doc) {
  PageView& view = doc.View();
  // The per-view maps are keyed by the view's address, so the closing view is removed from each,
  // including any pending repaint.
  std::erase(dirtyViews_, &view);
  lastPass_.erase(&view);
  viewStates_.erase(&view);
  if (doc.IsVisible()) Print("close: " + doc.Title());
}

// Printed whether or not the document is visible; a null document prints "front: none".
void ScriptFrontEnd::FrontDocumentChanged(Document* doc) { Print("front: " + (doc ? doc->Title() : "none")); }

void ScriptFrontEnd::ViewChanged(PageView& view) {
  // A view not seeded by DocumentOpened starts from page -1, zoom 0 and rotation 0, so its first
  // change prints every field that differs from those.
  ViewState& state = viewStates_[&view];
  const ViewState now{view.GetPageNum(), view.ZoomFactor(), view.Rotation()};
  if (view.Doc().IsVisible()) {
    // Pages are stored from 0 and printed from 1: page index 2 of a 10-page document prints "page:
    // 3 of 10".
    if (now.page != state.page)
      Print("page: " + std::to_string(now.page + 1) + " of " + std::to_string(view.Doc().Pdf().NumPages()));
    if (now.zoom != state.zoom) Print("zoom: " + Percent(now.zoom));
    if (now.rotation != state.rotation) Print("rotation: " + std::to_string(now.rotation));
  }
  // The state is updated even for hidden documents, so a document that becomes visible later does
  // not replay older changes.
  state = now;
}

// ---- Menus and tool bar ------------------------------------------------------------------

void ScriptFrontEnd::MenusChanged() {
  // Before Attach or after Detach there is no host to read menus from, so nothing is reported.
  if (host_) DiffMenus();
}

void ScriptFrontEnd::DiffMenus() {
  struct Shown {
    std::uint64_t serial;
    std::string name;
    bool separator;
  };
  // Gathers every item, separators included, in menu order, depth-first.
  std::vector<Shown> shown;
  std::function<void(const Menu&)> collect = [&](const Menu& menu) {
    for (const MenuItem* item : menu.Items()) {
      shown.push_back({item->Serial(), item->Name(), item->IsSeparator()});
      if (item->Submenu()) collect(*item->Submenu());
    }
  };
  for (const Menu* menu : host_->Menus().Menus()) collect(*menu);
  std::map<std::uint64_t, std::string> now;
  for (const Shown& item : shown) {
    if (!item.separator) now[item.serial] = item.name;
  }
  // Items are matched by serial, not by name: an item renamed under the same serial prints
  // nothing. Removals print first in serial order, then additions in menu order.
  for (const auto& [serial, name] : shownItems_) {
    if (!now.count(serial)) Print("menu-removed: " + name);
  }
  for (const Shown& item : shown) {
    if (!item.separator && !shownItems_.count(item.serial)) Print("menu-added: " + item.name);
  }
  shownItems_ = std::move(now);
}

void ScriptFrontEnd::ToolBarChanged() {
  if (host_) DiffToolBar();
}

void ScriptFrontEnd::DiffToolBar() {
  std::set<std::string> now;
  // Buttons are matched by name.
  for (const ToolButton* button : host_->GetToolBar().Buttons()) now.insert(button->Name());
  for (const std::string& name : shownButtons_) {
    if (!now.count(name)) Print("button-removed: " + name);
  }
  for (const ToolButton* button : host_->GetToolBar().Buttons()) {
    if (!shownButtons_.count(button->Name()) && !button->IsSeparator()) Print("button-added: " + button->Name());
  }
  shownButtons_ = std::move(now);
  // The tool is compared after the buttons, so one change can print button lines followed by a
  // tool line.
  const std::string tool = host_->Tools().TypeName(host_->Tools().Active());
  if (tool != activeTool_) {
    activeTool_ = tool;
    Print("tool: " + tool);
  }
}

// ---- Modal interactions -------------------------------------------------------------------

DragResult ScriptFrontEnd::TrackRectDrag(const DragRequest& request) {
  // A drag clears the button-down state whether or not an answer is queued.
  buttonDown_ = false;
  if (drags_.empty()) {
    Print("unanswered: drag");
    // With nothing queued, the drag ends at its start rectangle with no modifiers, matching the
    // {rect, modifiers} shape QueueDrag uses.
    return {request.start, 0};
  }
  const DragResult result = drags_.front();
  drags_.pop_front();
  return result;
}

host::AVMenuItem* ScriptFrontEnd::PopupMenu(PageView&, host::AVMenu* menu, host::AVDevCoord, host::AVDevCoord) {
  Print("popup: " + menu->Name());
  if (popups_.empty()) {
    Print("unanswered: popup");
    return nullptr;
  }
  const std::string name = popups_.front();
  popups_.pop_front();
  // The queued name is consumed even when the item is missing or disabled.
  host::AVMenuItem* item = FindInMenu(*menu, name);
  if (!item) {
    FailScript(0, "the pop-up menu " + menu->Name() + " has no item " + name);
    return nullptr;
  }
  if (!item->IsEnabled()) {
    Print("disabled: " + name);
    return nullptr;
  }
  return item;
}

// Pops the next queued answer; when none is queued it sets *answered to false and returns the
// caller's fallback, which is how each alert picks its default. answered must not be null.
int ScriptFrontEnd::TakeAlertAnswer(int fallback, bool* answered) {
  *answered = !alertAnswers_.empty();
  if (!*answered) return fallback;
  const int answer = alertAnswers_.front();
  alertAnswers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptFrontEnd::AskPassword(const std::string& path, bool wrongBefore) {
  // Only the question and whether a password was given are printed, never the password.
  const std::string question = std::string(wrongBefore ? "wrong password, " : "") + "password for " + path;
  if (passwords_.empty()) {
    Print("ask: " + question + " -> cancel (unanswered)");
    return std::nullopt;
  }
  std::string password = std::move(passwords_.front());
  passwords_.pop_front();
  Print("ask: " + question + " -> answered");
  return password;
}

void ScriptFrontEnd::ShowNote(const std::string& text) {
  bool answered = false;
  // A note has one button, so a queued answer is consumed but ignored, and the recorded answer is
  // 1.
  TakeAlertAnswer(1, &answered);
  alerts_.push_back({RecordedAlert::Kind::Note, text, 1});
  Print("alert: " + text);
}

bool ScriptFrontEnd::AskConfirm(const std::string& text) {
  bool answered = false;
  // Unanswered defaults to 2; any value other than 1, queued or not, counts as no.
  const int answer = TakeAlertAnswer(2, &answered);
  alerts_.push_back({RecordedAlert::Kind::Confirm, text, answer});
  Print("confirm: " + text + (answer == 1 ? " -> yes" : " -> no") + (answered ? "" : " (unanswered)"));
  return answer == 1;
}

SaveChoice ScriptFrontEnd::AskSaveChanges(const std::string& text) {
  bool answered = false;
  const int answer = TakeAlertAnswer(3, &answered);
  alerts_.push_back({RecordedAlert::Kind::Confirm, text, answer});
  // Nothing queued is a person who dismisses the question: the close is
  // cancelled.
  static constexpr struct {
    SaveChoice choice;
    const char* shown;
  } kAnswers[] = {
      {SaveChoice::Save, " -> save"}, {SaveChoice::DontSave, " -> don't save"}, {SaveChoice::Cancel, " -> cancel"}};
  // Answers 1 and 2 map to Save and DontSave; anything else, including the fallback 3, picks
  // Cancel. For example, answer 2 selects kAnswers[1], DontSave.
  const auto& picked = kAnswers[answer >= 1 && answer <= 2 ? answer - 1 : 2];
  Print("confirm: " + text + picked.shown + (answered ? "" : " (unanswered)"));
  return picked.choice;
}

int ScriptFrontEnd::ShowTextAlert(const std::string& text, int) {
  bool answered = false;
  // The queued value is returned unchanged, defaulting to 1; the icon type is not used.
  const int answer = TakeAlertAnswer(1, &answered);
  alerts_.push_back({RecordedAlert::Kind::Text, text, answer});
  Print("alert: " + text);
  return answer;
}

std::vector<std::string> ScriptFrontEnd::Choose(ChooserKind kind, const host::AVFileDialogParams& params) {
  Print("chooser: " + params.title);
  // Folder choosers take from the folder queue; every other kind takes one queued list of paths.
  if (kind == ChooserKind::Folder) {
    if (folders_.empty()) {
      Print("unanswered: chooser");
      // An empty result is what the caller gets for a chooser with no answer.
      return {};
    }
    std::string folder = folders_.front();
    folders_.pop_front();
    Print("chosen: " + folder);
    return {folder};
  }
  if (files_.empty()) {
    Print("unanswered: chooser");
    return {};
  }
  std::vector<std::string> paths = files_.front();
  files_.pop_front();
  // Any kind but OpenMultiple keeps only the first path: a queued {a, b} yields just a, and b is
  // dropped, not requeued.
  if (kind != ChooserKind::OpenMultiple && paths.size() > 1) paths.resize(1);
  for (const std::string& path : paths) Print("chosen: " + path);
  return paths;
}

std::optional<host::RGBColor16> ScriptFrontEnd::PickColor(const host::RGBColor16& initial) {
  // Only the initial color is printed, as red, green and blue components; the picked one is not.
  Print("color-picker: " + std::to_string(initial.red) + " " + std::to_string(initial.green) + " " +
        std::to_string(initial.blue));
  if (colors_.empty()) {
    Print("unanswered: color-picker");
    return std::nullopt;
  }
  const host::RGBColor16 color = colors_.front();
  colors_.pop_front();
  return color;
}

void ScriptFrontEnd::OpenHelp(const std::string& path) {
  helpFiles_.push_back(path);
  Print("help: " + path);
}

// ---- Dialogs ---------------------------------------------------------------------------------

int ScriptFrontEnd::RunModalDialog(dm::Dialog& dialog) {
  const std::string name = dialog.Name();
  Print("dialog: " + name);
  // The first queued block with this dialog's name answers it, wherever it sits in the queue.
  const auto block =
      std::find_if(dialogs_.begin(), dialogs_.end(), [&](const ScriptDialogBlock& b) { return b.dialogName == name; });
  if (block == dialogs_.end()) {
    Print("cancelled: " + name);
    // With no block for it, the dialog is ended as cancelled with item 2.
    dialog.EndModal(2);
    return 2;
  }
  // Copied before erasing, because erase invalidates the iterator and the block is played
  // afterwards.
  const ScriptDialogBlock answer = *block;
  dialogs_.erase(block);
  // A failing block records its line and reason, and the dialog is ended with 2 unless the block
  // already ended it.
  if (const auto failure = PlayDialogBlock(dialog, answer)) {
    FailScript(failure->line, failure->reason);
    if (!dialog.HasEnded()) dialog.EndModal(2);
    return 2;
  }
  // Returns the item the block ended the dialog with.
  return dialog.EndedItem();
}

void ScriptFrontEnd::ShowModelessDialog(dm::Dialog& dialog) {
  Print("dialog: " + dialog.Name());
  ReportProgress(dialog);
}

// A modeless dialog with a progress bar shows how a long run goes: each new
// text of its first text line and each new value of its bar is printed.
void ScriptFrontEnd::ReportProgress(dm::Dialog& dialog) {
  // Modal dialogs are never reported as progress.
  if (dialog.IsModal()) return;
  const dm::Item* bar = nullptr;
  const dm::Item* line = nullptr;
  for (int i = 0; i < dialog.NumItems(); ++i) {
    const dm::Item& item = dialog.ItemAt(i);
    // Only the first progress bar counts; the status text is the static text item with the lowest
    // ID, wherever it sits.
    if (item.Kind() == dm::ItemKind::ProgressBar && !bar) bar = &item;
    if (item.Kind() == dm::ItemKind::TextStatic && (!line || item.ID() < line->ID())) line = &item;
  }
  // Dialogs without a bar keep no progress state.
  if (!bar) return;
  ProgressState& state = progress_[&dialog];
  // Empty text is neither printed nor stored, so the last non-empty text stays as the comparison.
  if (line && !line->GetText().empty() && line->GetText() != state.line) {
    state.line = line->GetText();
    Print("progress: " + state.line);
  }
  // The bar value is rounded to a whole percent, so 42.4 and 42.6 print as 42% and 43%. A repeated
  // value prints nothing, and the initial -1 lets a first value of 0 print.
  const int percent = static_cast<int>(std::lround(bar->GetFloatValue()));
  if (percent != state.percent) {
    state.percent = percent;
    Print("progress: " + std::to_string(percent) + "%");
  }
}

void ScriptFrontEnd::ProcessDialogEvents(dm::Dialog& dialog) {
  const auto block = std::find_if(dialogs_.begin(), dialogs_.end(),
                                  [&](const ScriptDialogBlock& b) { return b.dialogName == dialog.Name(); });
  // Without a block for this dialog, nothing happens.
  if (block == dialogs_.end()) return;
  const ScriptDialogBlock answer = *block;
  dialogs_.erase(block);
  PlayDialogBlock(dialog, answer);  // a modeless dialog may stay open
}

void ScriptFrontEnd::DialogChanged(dm::Dialog& dialog) { ReportProgress(dialog); }
// Drops the dialog's progress entry, which is keyed by its address.
void ScriptFrontEnd::DialogDestroyed(dm::Dialog& dialog) { progress_.erase(&dialog); }

}  // namespace viewer::script
