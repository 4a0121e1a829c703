/*
 * Implements a dialog that is built from a layout, owns its items and passes drawing, tracking and
 * notifications to the plug-in's procedures or to defaults. Every state change raises a revision
 * counter and reports the dialog to the front end, but only once it is presented and while it is
 * not destroyed. Busy guards count nested work. While any guard is alive, destroyed items wait in
 * retiredItems_, and changes made inside a batching guard are merged into a single report when the
 * last batch ends. A modal dialog ends through EndRun; any other dialog goes through DestroyNow,
 * which hands itself to the context for retirement.
 */
#include "viewer/core/dm/Dialog.h"

#include <algorithm>

#include "host/ASText.h"
#include "viewer/core/FrontEnd.h"
#include "viewer/core/dm/Drawer.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/Notifier.h"
#include "viewer/core/dm/Tracker.h"
#include "viewer/core/resources/DialogLayout.h"

namespace viewer::dm {

namespace adm = host::adm;

Dialog::Dialog(DialogContext& context, host::ExtensionID plugin, const DialogLayout& layout, int style)
    : context_(context),
      plugin_(plugin),
      name_(layout.name),
      resourceID_(layout.id),
      style_(style),
      title_(layout.title),
      defaultItem_(layout.defaultItem),
      cancelItem_(layout.cancelItem) {
  // With no position the dialog sits at the origin. For example, position v=10, h=20 with width
  // 300 and height 200 gives bounds {10, 20, 210, 320}.
  const host::ADMPoint at = layout.position.value_or(host::ADMPoint{});
  bounds_ = host::ADMRect{at.v, at.h, at.v + layout.height, at.h + layout.width};
  BuildItems(layout);
}

Dialog::~Dialog() = default;

// Items keep the layout's order, which is also the index order used by GetItemByIndex.
void Dialog::BuildItems(const DialogLayout& layout) {
  for (const ItemLayout& itemLayout : layout.items) {
    const std::optional<ItemKind> kind = KindFromTypeName(itemLayout.typeName);
    if (!kind) continue;  // the layout parser accepts only known types
    auto item = std::make_unique<Item>(*this, itemLayout.id, *kind, itemLayout.bounds);
    item->ApplyLayout(itemLayout);
    items_.push_back(std::move(item));
  }
}

void Dialog::DefaultDraw(host::ADMDrawer*) {
  // The front end draws the dialog's background and its items.
}

bool Dialog::DefaultTrack(host::ADMTracker* tracker) { return RunDefaultTracking(tracker); }

void Dialog::DefaultNotify(host::ADMNotifier*) {
  // Nothing happens by default for a notification that reaches the dialog.
}

host::ADMItem* Dialog::GetItem(int itemID) { return FindItem(itemID); }

// Returns nullptr for an unknown type name or a destroyed dialog. A new item goes last and raises
// the structure revision as well as the ordinary one.
host::ADMItem* Dialog::CreateItem(int itemID, std::string_view typeName, const host::ADMRect& bounds) {
  const std::optional<ItemKind> kind = KindFromTypeName(typeName);
  if (!kind || destroyed_) return nullptr;
  items_.push_back(std::make_unique<Item>(*this, itemID, *kind, bounds));
  StructureChanged();
  return items_.back().get();
}

// An item this dialog does not own is ignored. The item leaves items_ and loses the focus before
// its destroy procedure runs, so the procedure no longer finds it by ID and focused_ never points
// at freed memory.
void Dialog::DestroyItem(host::ADMItem* item) {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& own) { return own.get() == item; });
  if (it == items_.end()) return;
  std::unique_ptr<Item> owned = std::move(*it);
  items_.erase(it);
  if (focused_ == owned.get()) focused_ = nullptr;
  owned->RunDestroyProc();
  ReleaseItem(std::move(owned));
  StructureChanged();
}

// When no Busy guard is alive, the item is freed as this parameter goes out of scope. Otherwise it
// lives on until the outermost guard ends.
void Dialog::ReleaseItem(std::unique_ptr<Item> item) {
  // An item destroyed while the dialog manager works on the dialog may still
  // be referred to by the action in progress.
  if (busy_ > 0) retiredItems_.push_back(std::move(item));
}

// Indexes follow items_, so destroying an item shifts every later index down by one.
host::ADMItem* Dialog::GetItemByIndex(int index) {
  if (index < 0 || index >= NumItems()) return nullptr;
  return items_[index].get();
}

// Repeating the current state does nothing. The show or hide notifier is sent only after Present
// and before destruction, but the change is always recorded.
void Dialog::Show(bool show) {
  if (visible_ == show) return;
  visible_ = show;
  if (presented_ && !destroyed_) NotifyDialog(show ? adm::kWindowShowNotifier : adm::kWindowHideNotifier);
  Changed();
}

void Dialog::SetBoundsRect(const host::ADMRect& rect) {
  bounds_ = rect;
  Changed();
}

// Bounds {10, 20, 210, 320} give a local rectangle of {0, 0, 200, 300}.
host::ADMRect Dialog::GetLocalRect() const { return host::ADMRect{0, 0, bounds_.Height(), bounds_.Width()}; }

// Keeps the size and takes left before top. Move(50, 60) on a 300-wide, 200-high dialog gives {60,
// 50, 260, 350}.
void Dialog::Move(int left, int top) {
  SetBoundsRect(host::ADMRect{top, left, top + bounds_.Height(), left + bounds_.Width()});
}

// Keeps the top-left corner and moves only the bottom and right edges.
void Dialog::Size(int width, int height) {
  SetBoundsRect(host::ADMRect{bounds_.top, bounds_.left, bounds_.top + height, bounds_.left + width});
}

// The Busy guard keeps any item destroyed during event processing in memory until the front end
// returns.
void Dialog::ProcessEvents() {
  if (destroyed_) return;
  lastEventPass_ = context_.Ticks();
  Busy busy(*this, Busy::kKeepAlive);
  Front().ProcessDialogEvents(*this);
}

void Dialog::SetText(const std::string& utf8) {
  title_ = host::text::SanitizeUTF8(utf8);
  Changed();
}

void Dialog::SetTextW(const std::u16string& text) { SetText(host::text::UTF16ToUTF8(text)); }

void Dialog::SetDefaultItemID(int itemID) {
  defaultItem_ = itemID;
  Changed();
}

void Dialog::SetCancelItemID(int itemID) {
  cancelItem_ = itemID;
  Changed();
}

// For a dialog that is not modal, itemID is ignored and the dialog is destroyed.
void Dialog::EndModal(int itemID) {
  if (modal_) EndRun(itemID);
  else Destroy();
}

void Dialog::Destroy() {
  if (destroyed_) return;
  // A modal dialog is destroyed when its run returns.
  if (modal_) EndRun(cancelItem_);
  else DestroyNow();
}

// The first result wins: later calls, including the cancel result that Destroy passes, are
// ignored.
void Dialog::EndRun(int itemID) {
  if (ended_) return;
  ended_ = true;
  endedItem_ = itemID;
  Changed();
}

// A linear search that returns the first match, so an item whose ID is used again later in the
// list cannot be found by ID.
Item* Dialog::FindItem(int itemID) const {
  for (const auto& item : items_)
    if (item->ID() == itemID) return item.get();
  return nullptr;
}

bool Dialog::IsResizable() const {
  return style_ == adm::kResizingFloatingStyle || style_ == adm::kTabbedResizingFloatingStyle ||
         style_ == adm::kResizingModalStyle;
}

// Relies on the floating styles lying in one contiguous range of values, both ends included.
bool Dialog::IsFloating() const { return style_ >= adm::kFloatingStyle && style_ <= adm::kNoCloseFloatingStyle; }

bool Dialog::HasCloseBox() const { return style_ != adm::kNoCloseFloatingStyle; }

void Dialog::Draw(DrawSurface& surface) {
  Drawer drawer(surface, GetLocalRect(), Drawer::kSmallDialogFont);
  if (drawProc_) drawProc_(this, &drawer);
  else DefaultDraw(&drawer);
}

// A guard made with kBatchChanges also holds back change reports until the last batch ends.
Dialog::Busy::Busy(Dialog& dialog, Mode mode) : dialog_(dialog), mode_(mode) {
  ++dialog_.busy_;
  if (mode_ == kBatchChanges) ++dialog_.batching_;
}

Dialog::Busy::~Busy() {
  // Batched changes are reported first, while this guard still counts as busy. The dialog may be
  // freed once busy_ falls to zero.
  if (mode_ == kBatchChanges && --dialog_.batching_ == 0) dialog_.ReportChanges();
  // Only the outermost guard frees retired items and lets the context collect retired dialogs.
  if (--dialog_.busy_ > 0) return;
  dialog_.retiredItems_.clear();
  DialogContext& context = dialog_.context_;
  context.CollectRetired();  // may free the dialog: nothing may follow
}

// An invisible dialog is only marked as presented. batching_ is raised directly rather than
// through a Busy guard, so no DialogChanged report and no collection follow this notification.
void Dialog::Present() {
  if (presented_) return;
  presented_ = true;
  if (!visible_) return;
  // The front end has not built the dialog yet; it reads the state left by
  // this notification when it starts showing it.
  ++batching_;
  NotifyDialog(adm::kWindowShowNotifier);
  --batching_;
  changesPending_ = false;
}

// destroyed_ is set first so that calls made again from inside the destroy procedures return at
// once. The dialog's procedure is cleared before it runs, so it runs at most once. Items are torn
// down from last to first and parked as retired. Retire happens while the guard is alive, and the
// guard's end may free the dialog.
void Dialog::DestroyNow() {
  if (destroyed_) return;
  destroyed_ = true;
  Busy busy(*this, Busy::kKeepAlive);
  focused_ = nullptr;
  if (destroyProc_) {
    const host::ADMDialogDestroyProc proc = destroyProc_;
    destroyProc_ = nullptr;
    proc(this);
  }
  while (!items_.empty()) {
    std::unique_ptr<Item> item = std::move(items_.back());
    items_.pop_back();
    item->RunDestroyProc();
    retiredItems_.push_back(std::move(item));
  }
  if (presented_) Front().DialogDestroyed(*this);
  visible_ = false;
  context_.Retire(*this);
}

// The revision rises and the item is stamped even before the dialog is presented. The front end
// hears only after presentation and only when no batch is open; otherwise the change is
// remembered.
void Dialog::Changed(Item* item) {
  ++revision_;
  if (item) item->MarkChanged(revision_);
  if (!presented_ || destroyed_) return;
  if (batching_ > 0) changesPending_ = true;
  else Front().DialogChanged(*this);
}

void Dialog::StructureChanged() {
  ++structureRevision_;
  Changed();
}

// Sends at most one report however many changes were gathered.
void Dialog::ReportChanges() {
  if (!changesPending_) return;
  changesPending_ = false;
  if (presented_ && !destroyed_) Front().DialogChanged(*this);
}

bool Dialog::Track(host::ADMTracker& tracker) {
  return trackProc_ ? trackProc_(this, &tracker) : DefaultTrack(&tracker);
}

// A dialog-level notifier carries no item.
void Dialog::NotifyDialog(std::string_view typeName) {
  Notifier notifier(*this, nullptr, typeName);
  ForwardToDialog(&notifier);
}

void Dialog::ForwardToDialog(host::ADMNotifier* notifier) {
  if (notifyProc_) notifyProc_(this, notifier);
  else DefaultNotify(notifier);
}

void Dialog::NotifyItem(Item& item, std::string_view typeName) {
  Notifier notifier(*this, &item, typeName);
  item.Notify(notifier);
}

// Leaving a field ends its pending edit. Both the old and the new focus are stamped with new
// revisions, so each is marked as changed.
void Dialog::SetFocus(Item* item) {
  if (focused_ == item) return;
  if (focused_) focused_->ClearPendingEdit();
  Item* previous = focused_;
  focused_ = item;
  if (previous) Changed(previous);
  if (item) Changed(item);
}

// A one-shot flag: it reads true at most once per time it is set.
bool Dialog::TakeSkipNextClipboardOperation() {
  const bool skip = skipNextClipboard_;
  skipNextClipboard_ = false;
  return skip;
}

// All tab buttons form one group. Radio buttons group by a number other than 0, so ungrouped
// radios are left alone. With radios A and B in group 2 and C in group 3, checking A clears B
// only. SetCheckedQuietly avoids starting this clearing again from each sibling.
void Dialog::ClearOthersInGroup(Item& item) {
  const bool isTab = item.Kind() == ItemKind::TabButton;
  const bool isGroupedRadio = item.Kind() == ItemKind::RadioButton && item.RadioGroup() != 0;
  if (!isTab && !isGroupedRadio) return;
  for (const auto& other : items_) {
    if (other.get() == &item || other->Kind() != item.Kind() || !other->GetBooleanValue()) continue;
    if (isGroupedRadio && other->RadioGroup() != item.RadioGroup()) continue;
    other->SetCheckedQuietly(false);
    Changed(other.get());
  }
}

FrontEnd& Dialog::Front() { return context_.Front(); }

}  // namespace viewer::dm
