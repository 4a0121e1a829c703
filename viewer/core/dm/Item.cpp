/*
 * Implements a dialog item whose single number is read according to its kind. Numeric kinds clamp
 * it into [min, max], boolean kinds map it to checked, pop-up lists and list boxes use the active
 * entry's index, and the remaining kinds except hierarchy lists store it as text through the
 * float/text procedures. Focus is owned by the dialog, so hiding, disabling and activating all go
 * through Dialog::SetFocus. Every setter ends in Changed, which stamps the item with the dialog's
 * new revision and lets the dialog report it.
 */
#include "viewer/core/dm/Item.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "host/ASText.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Drawer.h"
#include "viewer/core/dm/HierarchyList.h"
#include "viewer/core/dm/List.h"
#include "viewer/core/dm/Tracker.h"
#include "viewer/core/resources/DialogLayout.h"

namespace viewer::dm {

namespace {

// Saturates instead of overflowing, and NaN gives 0. Halves round away from zero: 2.5 gives 3 and
// -2.5 gives -3.
int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(std::lround(value));
}

// Lists whose number is the index of the active entry.
bool NumberIsActiveIndex(ItemKind kind) { return kind == ItemKind::PopupList || kind == ItemKind::ListBox; }

// Items whose number is written as their text.
bool NumberIsText(ItemKind kind) {
  // Hierarchy list boxes are excluded, so for them SetIntValue does nothing and GetIntValue
  // returns 0.
  return !HoldsNumber(kind) && !HoldsBoolean(kind) && !NumberIsActiveIndex(kind) && kind != ItemKind::HierarchyListBox;
}

}  // namespace

// Kinds that hold entries get a List. A hierarchy list box gets a top-level tree with no parent.
Item::Item(dm::Dialog& dialog, int id, ItemKind kind, const host::ADMRect& bounds)
    : dialog_(dialog), id_(id), kind_(kind), bounds_(bounds) {
  if (HoldsEntries(kind)) list_ = std::make_unique<List>(*this);
  if (kind == ItemKind::HierarchyListBox) tree_ = std::make_unique<HierarchyList>(*this, nullptr);
}

Item::~Item() = default;

// Entries are built before the value, so an index value can find its entry. Bounds come before the
// value, so it is clamped: min 0, max 10 and value 15 store 10. checked_ is set directly, without
// clearing group siblings; a boolean value applied last overrides it.
void Item::ApplyLayout(const ItemLayout& layout) {
  text_ = layout.text;
  maxTextLength_ = layout.maxTextLength;
  visible_ = !layout.hidden;
  enabled_ = !layout.disabled;
  picture_ = layout.picture;
  pictureFamily_ = layout.pictureFamily;
  tip_ = layout.tip;
  if (kind_ == ItemKind::RadioButton) radioGroup_ = layout.radioGroup;
  if (layout.minValue) min_ = *layout.minValue;
  if (layout.maxValue) max_ = *layout.maxValue;
  if (layout.smallIncrement) smallIncrement_ = *layout.smallIncrement;
  if (layout.largeIncrement) largeIncrement_ = *layout.largeIncrement;
  if (list_) {
    for (const EntryLayout& e : layout.entries) {
      // Each entry is appended, keeping the layout's order.
      auto* entry = static_cast<Entry*>(list_->InsertEntry(list_->NumberOfEntries()));
      entry->SetText(e.text);
      entry->SetID(e.id);
      entry->MakeSeparator(e.separator);
      entry->Enable(!e.disabled);
      entry->SetPictureID(e.picture, e.pictureFamily);
    }
  }
  checked_ = layout.checked;
  if (!layout.value) return;
  // A layout's value of any list item is the index of its active entry.
  if (kind_ == ItemKind::TextEditPopup) list_->SetActive(list_->EntryAt(*layout.value));
  else SetIntValue(*layout.value);
}

host::ADMDialog* Item::Dialog() const { return &dialog_; }

void Item::DefaultDraw(host::ADMDrawer*) {
  // The front end draws the standard look of every item kind.
}

bool Item::DefaultTrack(host::ADMTracker* tracker) { return RunDefaultTracking(tracker); }

// A user change on the default or cancel item of a running modal dialog ends the run with that
// item's ID. The notifier then reaches the dialog either way.
void Item::DefaultNotify(host::ADMNotifier* notifier) {
  const bool endsRun = notifier && notifier->IsNotifierType(host::adm::kUserChangedNotifier) && dialog_.IsModal() &&
                       !dialog_.HasEnded() && (id_ == dialog_.GetDefaultItemID() || id_ == dialog_.GetCancelItemID());
  if (endsRun) dialog_.EndModal(id_);
  dialog_.ForwardToDialog(notifier);
}

// Spaces and tabs are trimmed at both ends, and one leading plus is dropped. The rest must parse
// completely: " +3.5 " gives 3.5, while "3.5x" or blank text fails. A null value only tests
// whether the text parses.
bool Item::DefaultTextToFloat(float* value) {
  std::string_view text = text_;
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);
  float parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value) *value = parsed;
  return true;
}

// Writes the value rounded to an integer, so 2.6 becomes "3". Infinity and NaN fail, which leaves
// the text unchanged.
bool Item::DefaultFloatToText(float value, std::string* text) {
  if (!std::isfinite(value)) return false;
  if (text) *text = std::to_string(RoundToInt(value));
  return true;
}

void Item::SetBoundsRect(const host::ADMRect& rect) {
  bounds_ = rect;
  Changed();
}

void Item::Move(int left, int top) {
  SetBoundsRect(host::ADMRect{top, left, top + bounds_.Height(), left + bounds_.Width()});
}

// Disabling the focused item drops the dialog's focus, which also ends its pending edit.
void Item::Enable(bool enable) {
  enabled_ = enable;
  if (!enable && IsActive()) dialog_.SetFocus(nullptr);
  Changed();
}

void Item::Show(bool show) {
  visible_ = show;
  if (!show && IsActive()) dialog_.SetFocus(nullptr);
  Changed();
}

// Deactivating an item without the focus leaves the focus alone.
void Item::Activate(bool active) {
  if (active) dialog_.SetFocus(this);
  else if (IsActive()) dialog_.SetFocus(nullptr);
}

bool Item::IsActive() const { return dialog_.FocusedItem() == this; }

// Only checking clears the other members of the group; unchecking never checks another.
void Item::SetBooleanValue(bool value) {
  checked_ = value;
  if (value) dialog_.ClearOthersInGroup(*this);
  Changed();
}

void Item::SetIntValue(int value) {
  if (HoldsNumber(kind_)) SetNumber(value);
  else if (HoldsBoolean(kind_)) SetBooleanValue(value != 0);
  else if (NumberIsActiveIndex(kind_)) list_->SetActive(list_->EntryAt(value));
  else if (NumberIsText(kind_)) SetFloatValue(static_cast<float>(value));
}

int Item::GetIntValue() const {
  if (HoldsNumber(kind_)) return value_;
  if (HoldsBoolean(kind_)) return checked_ ? 1 : 0;
  if (NumberIsActiveIndex(kind_)) return list_->ActiveIndex();
  if (NumberIsText(kind_)) return RoundToInt(GetFloatValue());
  return 0;
}

// Raises max if needed, then clamps the current value again. With max 100 and value 50,
// SetMinIntValue(150) gives max 150 and value 150.
void Item::SetMinIntValue(int value) {
  min_ = value;
  if (max_ < min_) max_ = min_;
  SetNumber(value_);
}

void Item::SetMaxIntValue(int value) {
  max_ = value;
  if (min_ > max_) min_ = max_;
  SetNumber(value_);
}

// Kinds that do not hold text round the value and treat it as an integer. For text kinds, a failed
// conversion keeps the old text.
void Item::SetFloatValue(float value) {
  if (!NumberIsText(kind_)) return SetIntValue(RoundToInt(value));
  std::string text;
  const bool ok = floatToTextProc_ ? floatToTextProc_(this, value, &text) : DefaultFloatToText(value, &text);
  if (ok) SetText(text);
}

// Text that does not parse reads as 0.
float Item::GetFloatValue() const {
  if (!NumberIsText(kind_)) return static_cast<float>(GetIntValue());
  float value = 0;
  return TextToFloat(&value) ? value : 0.0f;
}

void Item::SetSmallIncrement(int value) {
  smallIncrement_ = value;
  Changed();
}

void Item::SetLargeIncrement(int value) {
  largeIncrement_ = value;
  Changed();
}

// For pop-up lists and list boxes, the text also activates the entry FindEntry returns for it, if
// any. text_ is stored either way, but GetText reports the active entry.
void Item::SetText(const std::string& utf8) {
  text_ = host::text::SanitizeUTF8(utf8);
  if (NumberIsActiveIndex(kind_))
    if (auto* entry = static_cast<Entry*>(list_->FindEntry(text_))) list_->SetActive(entry);
  Changed();
}

// List kinds report their active entry's text, or an empty string when none is active.
std::string Item::GetText() const {
  if (NumberIsActiveIndex(kind_)) {
    const Entry* active = list_->ActiveEntry();
    return active ? active->GetText() : std::string();
  }
  return text_;
}

void Item::SetTextW(const std::u16string& text) { SetText(host::text::UTF16ToUTF8(text)); }
std::u16string Item::GetTextW() const { return host::text::UTF8ToUTF16(GetText()); }

// Any negative length becomes -1, which TypeText reads as no limit.
void Item::SetMaxTextLength(int length) {
  maxTextLength_ = length < 0 ? -1 : length;
  Changed();
}

void Item::SetPictureID(int iconResource, std::string_view iconName) {
  picture_ = iconResource;
  pictureFamily_ = std::string(iconName);
  Changed();
}

void Item::SetTipString(const std::string& utf8) {
  tip_ = host::text::SanitizeUTF8(utf8);
  Changed();
}

void Item::Invalidate() { Changed(); }
void Item::Update() { Changed(); }

host::ADMList* Item::GetList() { return list_.get(); }
host::ADMHierarchyList* Item::GetHierarchyList() { return tree_.get(); }

// Item coordinates: the rectangle starts at 0,0 and has the item's height and width.
void Item::Draw(DrawSurface& surface) {
  Drawer drawer(surface, host::ADMRect{0, 0, bounds_.Height(), bounds_.Width()}, Drawer::kSmallDialogFont);
  if (drawProc_) drawProc_(this, &drawer);
  else DefaultDraw(&drawer);
}

bool Item::Track(host::ADMTracker& tracker) { return trackProc_ ? trackProc_(this, &tracker) : DefaultTrack(&tracker); }

void Item::Notify(host::ADMNotifier& notifier) {
  if (notifyProc_) notifyProc_(this, &notifier);
  else DefaultNotify(&notifier);
}

// The procedure is cleared before the call, so it runs at most once even if the call comes back
// here.
void Item::RunDestroyProc() {
  if (!destroyProc_) return;
  const host::ADMItemDestroyProc proc = destroyProc_;
  destroyProc_ = nullptr;
  proc(this);
}

void Item::TypeText(const std::string& utf8) {
  const std::string text = host::text::SanitizeUTF8(utf8);
  // The limit applies only to typed text; SetText does not truncate.
  text_ = maxTextLength_ >= 0 ? host::text::TruncateUTF8(text, static_cast<std::size_t>(maxTextLength_)) : text;
  pendingEdit_ = true;
  Changed();
}

// Only a text-edit pop-up copies the entry's text. With no active entry it keeps its text but
// still reports a change.
void Item::ActiveEntryChanged() {
  if (kind_ != ItemKind::TextEditPopup) return;
  if (const Entry* active = list_->ActiveEntry()) text_ = active->GetText();
  Changed();
}

bool Item::TextToFloat(float* value) const {
  // Conversion procedures take a non-const item, so this const reader casts const away.
  auto* self = const_cast<Item*>(this);  // the procedures take the item as plug-ins know it
  return textToFloatProc_ ? textToFloatProc_(self, value) : self->DefaultTextToFloat(value);
}

void Item::SetNumber(int value) {
  // With the default bounds 0 and 100, 150 becomes 100 and -5 becomes 0.
  value_ = value < min_ ? min_ : (value > max_ ? max_ : value);
  Changed();
}

void Item::Changed() { dialog_.Changed(this); }

}  // namespace viewer::dm
