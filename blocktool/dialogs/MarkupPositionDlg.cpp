/*
 * Edits a block's position property as two percentages, horizontal then vertical. InitSelf reads
 * the stored value and builds each pair: a slider made at run time over a hidden placeholder, and
 * a field wrapped from the resource. Slider drags snap to 0, 50 or 100 and are passed to the field
 * through UpdateEditCtrl. Typed field values reach the slider unsnapped through UpdateSlider. Each
 * control keeps its own current_ value, so a change that matches it is not sent on. On OK the
 * field texts are stored as they were shown.
 */
#include "blocktool/dialogs/MarkupPositionDlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace pos = position_dialog;
namespace adm = host::adm;

namespace {

// Thresholds split the range into three bands: 24 gives 0, 25 to 75 give 50, and 76 gives 100.
int Snapped(int percent) {
  if (percent < 25) return 0;
  if (percent <= 75) return 50;
  return pos::kMaxPercent;
}

// A percentage read from the stored value: reals are rounded, anything out
// of range is brought to the nearest end.
int Percent(float value) {
  // NaN and infinities would make lround meaningless, so they become 0.
  if (!std::isfinite(value)) return 0;
  // For example, 49.6 rounds to 50, -3 clamps to 0 and 250 clamps to 100. lround returns long,
  // which is why the bounds are long.
  return static_cast<int>(std::clamp(std::lround(value), 0L, static_cast<long>(pos::kMaxPercent)));
}

// The number a field's text stands for, or nothing when it is not a whole
// number from 0 to 100 written with digits only.
std::optional<int> TypedPercent(const std::string& text) {
  // The field holds at most kFieldDigits characters, so four or more characters can never be a
  // valid value and are refused before parsing.
  if (text.empty() || text.size() > static_cast<std::size_t>(pos::kFieldDigits)) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    // Signs, spaces and decimal points are all refused: "-5" and "5.0" give nothing.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Three digits can reach 999, so "101" is refused here, while "007" gives 7.
  if (value > pos::kMaxPercent) return std::nullopt;
  return value;
}

}  // namespace

// ---- Slider -------------------------------------------------------------------------------

CPositionSliderCtrl::CPositionSliderCtrl(CPositionDlg& dialog, host::ADMDialog* admDialog, const host::ADMRect& bounds,
                                         int itemID, int start)
    : BaseADMItem(nullptr, &dialog), dialog_(dialog), current_(start) {
  // If the scroll bar cannot be made, the constructor stops early and the object has no item;
  // every later call checks for that.
  host::ADMItem* item = Create(admDialog, bounds, adm::kScrollbarType, itemID);
  if (!item) return;
  item->SetMinIntValue(0);
  SetMaxPos(pos::kMaxPercent);
  // Both increments equal the snap step, so arrow and page clicks move one snap position at a
  // time.
  item->SetSmallIncrement(50);
  item->SetLargeIncrement(50);
  // The control is set before any notification, so current_ and the item agree from the start.
  SetCurrentPos(start);
}

void CPositionSliderCtrl::SetMaxPos(int max) {
  max_ = max;
  // max_ is kept as well as given to the item, because ItemValueFor uses it to flip the vertical
  // slider.
  if (host::ADMItem* item = GetItem()) item->SetMaxIntValue(max);
}

int CPositionSliderCtrl::ItemValueFor(int percent) const {
  const host::ADMItem* item = GetItem();
  // The vertical item runs upside down: with max_ 100, a percentage of 30 becomes item value 70,
  // and the same formula also turns an item value back into a percentage.
  return item && item->ID() == pos::kVerticalSlider ? max_ - percent : percent;
}

void CPositionSliderCtrl::SetCurrentPos(int percent) {
  current_ = percent;
  if (host::ADMItem* item = GetItem()) item->SetIntValue(ItemValueFor(percent));
}

void CPositionSliderCtrl::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  host::ADMItem* item = GetItem();
  // Only changes during a drag or click are handled; other notifications just go to the base
  // class.
  if (!item || !notifier->IsNotifierType(adm::kIntermediateChangedNotifier)) return;
  const int raw = item->GetIntValue();
  // For example, a vertical item at raw 30 reads as 70, which snaps to 50.
  const int percent = Snapped(ItemValueFor(raw));
  if (percent != current_) {
    current_ = percent;
    // The field is told only when the snapped value differs, so dragging within one band does not
    // rewrite the field on each step.
    dialog_.UpdateEditCtrl(percent, item->ID());
  }
  // This pulls the thumb onto the snapped spot. In the example, raw 30 is not the item value 50
  // that matches 50%, so the item is set to 50.
  if (raw != ItemValueFor(current_)) SetCurrentPos(current_);
}

// ---- Field --------------------------------------------------------------------------------

CPositionEditCtrl::CPositionEditCtrl(host::ADMItem* item, CPositionDlg& dialog, int start)
    : BaseADMItem(item, &dialog), dialog_(dialog) {
  // Limiting the length to three characters keeps a typed value within reach of 100.
  if (item) item->SetMaxTextLength(pos::kFieldDigits);
  SetValue(start);
}

void CPositionEditCtrl::SetValue(int percent) {
  current_ = percent;
  // current_ is set before the text, so the change notification that the new text may raise
  // compares against the value just written.
  if (host::ADMItem* item = GetItem()) item->SetText(host::text::FormatText("%i", {percent}));
}

std::string CPositionEditCtrl::GetText() const { return GetItem() ? GetItem()->GetText() : std::string(); }

void CPositionEditCtrl::Notify(host::ADMNotifier* notifier) {
  // A committed empty field is filled with 0 here. While typing, an empty field only moves the
  // slider, in Typed.
  if (notifier->IsNotifierType(adm::kUserChangedNotifier) && GetText().empty()) SetValue(0);
  if (notifier->IsNotifierType(adm::kIntermediateChangedNotifier)) Typed();
  BaseADMItem::Notify(notifier);
}

// Each keystroke: a number from 0 to 100 moves the slider (unsnapped), an
// emptied field counts as 0, and anything else is put back.
void CPositionEditCtrl::Typed() {
  const std::string text = GetText();
  const int id = GetItem()->ID();
  if (text.empty()) {
    current_ = 0;
    // current_ becomes 0 but the text stays empty. The field is filled with 0 only on commit.
    return dialog_.UpdateSlider(0, id);
  }
  const std::optional<int> typed = TypedPercent(text);
  // An invalid entry is undone by rewriting the last good value, e.g. typing "x" after "40" shows
  // "40" again.
  if (!typed) return SetValue(current_);
  if (*typed == current_) return;
  current_ = *typed;
  dialog_.UpdateSlider(*typed, id);
}

// ---- Dialog -------------------------------------------------------------------------------

CPositionDlg::~CPositionDlg() = default;

void CPositionDlg::InitSelf() {
  // Item 1 is the default and item 2 the cancel item. EditPosition treats a Modal result of 1 as
  // confirmation.
  GetDialog()->SetDefaultItemID(1);
  GetDialog()->SetCancelItemID(2);
  int horizontal = 0;
  int vertical = 0;
  std::vector<float> numbers;
  // Without a property nothing is parsed and both positions start at 0.
  const int count = property_ ? Service.ParseFloatSequence(property_->TagValue(), numbers, false) : 0;
  // One number sets both axes, and two numbers set them in order. Any other count, none or three
  // and more, leaves both at 0.
  if (count == 1) {
    horizontal = vertical = Percent(numbers[0]);
  } else if (count == 2) {
    horizontal = Percent(numbers[0]);
    vertical = Percent(numbers[1]);
  }
  // Sliders are made before the fields, so the fields' first notifications find both sliders
  // already present.
  MakeSlider(pos::kHorizontalPlace, pos::kHorizontalSlider, horizontal, horizontalSlider_);
  MakeSlider(pos::kVerticalPlace, pos::kVerticalSlider, vertical, verticalSlider_);
  AttachField(pos::kHorizontalField, horizontal, horizontalField_);
  AttachField(pos::kVerticalField, vertical, verticalField_);
}

void CPositionDlg::MakeSlider(int placeholderID, int sliderID, int start,
                              std::unique_ptr<CPositionSliderCtrl>& slider) {
  host::ADMItem* placeholder = GetDialog()->GetItem(placeholderID);
  // When a placeholder is missing, its slider stays null, and UpdateSlider then quietly does
  // nothing for that axis.
  if (!placeholder) return;
  // The placeholder only gives the bounds; it is hidden and disabled so that it does not show or
  // take input under the new slider.
  placeholder->Show(false);
  placeholder->Enable(false);
  slider = std::make_unique<CPositionSliderCtrl>(*this, GetDialog(), placeholder->GetBoundsRect(), sliderID, start);
}

void CPositionDlg::AttachField(int fieldID, int start, std::unique_ptr<CPositionEditCtrl>& field) {
  if (host::ADMItem* item = GetDialog()->GetItem(fieldID))
    field = std::make_unique<CPositionEditCtrl>(item, *this, start);
}

void CPositionDlg::UpdateEditCtrl(int percent, int sliderID) {
  // Only the two known slider IDs map to a field; any other ID changes nothing.
  CPositionEditCtrl* field = sliderID == pos::kHorizontalSlider ? horizontalField_.get()
                             : sliderID == pos::kVerticalSlider ? verticalField_.get()
                                                                : nullptr;
  if (field) field->SetValue(percent);
}

void CPositionDlg::UpdateSlider(int percent, int fieldID) {
  CPositionSliderCtrl* slider = fieldID == pos::kHorizontalField ? horizontalSlider_.get()
                                : fieldID == pos::kVerticalField ? verticalSlider_.get()
                                                                 : nullptr;
  if (slider) slider->SetCurrentPos(percent);
}

std::string CPositionDlg::FieldText(const std::unique_ptr<CPositionEditCtrl>& field) const {
  return field ? field->GetText() : std::string();
}

// OK first commits the field being edited, which fills an emptied field
// with 0; what is stored is what the fields showed when OK was pressed, so
// an empty field stays empty in the value.
bool CPositionDlg::NotifyOK() {
  // The texts are captured before the base NotifyOK commits the field being edited, because that
  // commit would turn an empty field into 0.
  shownAtOK_ = std::array<std::string, 2>{FieldText(horizontalField_), FieldText(verticalField_)};
  const bool accepted = CAcroADMDialog::NotifyOK();
  // Clearing the capture afterwards makes any Validate call outside OK read the fields as they are
  // at that moment.
  shownAtOK_.reset();
  return accepted;
}

bool CPositionDlg::Validate() {
  if (!property_) return true;
  const std::array<std::string, 2> shown =
      shownAtOK_.value_or(std::array<std::string, 2>{FieldText(horizontalField_), FieldText(verticalField_)});
  // The two texts are joined by one space, e.g. "30" and "70" are stored as "30 70".
  property_->TagValue(shown[0] + " " + shown[1]);
  return true;
}

// The sliders own the items they created, so resetting them here removes those items while the
// dialog still exists.
void CPositionDlg::DestroySelf() {
  horizontalSlider_.reset();
  verticalSlider_.reset();
  horizontalField_.reset();
  verticalField_.reset();
}

bool EditPosition(PropertyEditorRequest& request) {
  return AlertFrame(
      "Position",
      [&] {
        CPositionDlg dialog(request.opener);
        dialog.SetProperty(&request.property);
        // The editor reports success only when the modal dialog ends with item 1.
        return dialog.Modal(gExtensionID, pos::kName, Service.GetLocalIDD(pos::kResourceID), adm::kModalStyle) == 1;
      },
      false);
}
