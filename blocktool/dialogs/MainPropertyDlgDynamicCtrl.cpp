/*
 * Builds and runs the scrolling list of property rows in the block property dialog.
 * CMainPropertyDynamicListCtrl owns one CMainPropertyDynamicCtrl per property. Name, Subtype and
 * Description bind to fixed dialog items at the top, and the other rows get created items (label,
 * optional key field, value field, optional editor button) laid out line by line beside a scroll
 * bar. The item classes forward host notifications to the list, which tracks the selected and
 * previous rows and applies a row's key and value through the dialog when the focus moves on,
 * restoring the former choice on refusal. ShiftListCtrl decides which rows show on the active tab,
 * after dependencies, and on which line.
 */
#include "blocktool/dialogs/MainPropertyDlgDynamicCtrl.h"

#include <algorithm>

#include "blocktool/Messages.h"
#include "blocktool/dialogs/MarkupFontNameDlg.h"
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/model/Service.h"
#include "host/HostError.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace {

namespace adm = host::adm;

// Each list line is kRowHeight tall, and a row's items fill it less kRowGap at the bottom.
constexpr int kRowHeight = 24;
constexpr int kRowGap = 2;
constexpr int kScrollBarWidth = 16;
constexpr int kButtonWidth = 26;
constexpr int kSpacing = 4;
// ResizeListCtrl keeps the former visible line count when the area would hold fewer lines than
// this.
constexpr int kMinimumLines = 7;
// Scroll bar page step in lines; the small step is one line.
constexpr int kScrollLargeStep = 5;
// A property name is a PDF name.
constexpr int kKeyLengthLimit = 125;

// Keywords that text flow withdraws from the fitmethod choices.
constexpr int kFlowWithdrawnFitMethods[] = {27, 42, 15};

DynamicCtrlClass KindOf(const CMarkupProperties& property) {
  // The custom class wins over any mode, and a boolean or list mode gives a choice row even when
  // the editor-dialog bit is also set.
  if (property.GetClass() == PropCustom) return kDynamicCustom;
  const PropertyMode m = property.GetTagMode();
  if (m & (mode::kBoolean | mode::kClosedList | mode::kOpenList)) return kDynamicChoice;
  if (m & mode::kEditorDialog) return kDynamicEditor;
  return kDynamicText;
}

bool IsTabRow(const CMarkupProperties& property) { return property.GetClass() == PropRulerTab; }

// The font row offers the font table in a pop-up beside its editor button.
bool IsFontNameRow(const CMarkupProperties& property) { return property.IsTagName("fontname"); }

// Rounds height / kRowHeight down unless the fraction is at least 0.8: a height of 190 gives 7.92,
// so 8, and 187 gives 7.79, so 7.
int Lines(int height) { return static_cast<int>(0.2 + static_cast<double>(height) / kRowHeight); }

// The label of a row: the property's name followed by its type hint, the
// short description ("fontsize (points)", "Rect (numbers, pt)"); a custom
// row's label is its type name alone, its name being in the key field.
std::string LabelText(const CMarkupProperties& property) {
  // With no view host the hint is made for unit index 0.
  const int units = gAcroViewHFT ? gAcroViewHFT->PageUnits() : 0;
  const std::string hint = property.TagShortDescription(units);
  if (property.GetClass() == PropCustom) return hint;
  // Leading spaces are cut; an empty or all-space hint makes plain empty, since the search
  // position is clamped to the size.
  std::string plain = hint.substr(std::min(hint.find_first_not_of(' '), hint.size()));
  // The unit comes in parentheses of its own: "numbers (pt)" reads "numbers, pt".
  if (const std::size_t open = plain.find(" ("); open != std::string::npos && plain.back() == ')') {
    // For "numbers (pt)" open is 7 and the size 12, so the pieces are "numbers" and the 2
    // characters from index 9, "pt".
    plain = plain.substr(0, open) + ", " + plain.substr(open + 2, plain.size() - open - 3);
  }
  // An empty hint leaves the bare property name as the label.
  if (plain.empty()) return property.TagName();
  return property.TagName() + " (" + plain + ")";
}

}  // namespace

// ---- Items ----------------------------------------------------------------

CMainPropertyDynamicItem::CMainPropertyDynamicItem(CMainPropertyDynamicCtrl& row, host::ADMItem* item)
    : BaseADMItem(item, &row.List().Dialog()), row_(row) {}

void CMainPropertyDynamicItem::Draw(host::ADMDrawer* drawer) { BaseDraw(drawer); }
void CMainPropertyDynamicItem::Notify(host::ADMNotifier* notifier) { BaseADMItem::Notify(notifier); }

void CMainPropertyDynamicEdit::Notify(host::ADMNotifier* notifier) {
  CMainPropertyDynamicItem::Notify(notifier);
  // The field gets this notification when it takes the focus and when it
  // is left; entering it is what selects its row.
  if (notifier->IsNotifierType(adm::kTextSelectionChangeNotifier) && GetItem() && GetItem()->IsActive())
    Row().List().FieldEntered(Row());
}

void CMainPropertyDynamicComboBox::Notify(host::ADMNotifier* notifier) {
  CMainPropertyDynamicItem::Notify(notifier);
  // A user change on a choice applies it; entering the field only selects the row, as for an edit
  // field.
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) Row().List().ChoiceMade(Row());
  else if (notifier->IsNotifierType(adm::kTextSelectionChangeNotifier) && GetItem() && GetItem()->IsActive())
    Row().List().FieldEntered(Row());
}

void CMainPropertyDynamicArrayBtn::Notify(host::ADMNotifier* notifier) {
  CMainPropertyDynamicItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) Row().List().EditorButtonPressed(Row());
}

void CMainPropertyDynamicDescription::Draw(host::ADMDrawer* drawer) {
  if (!GetItem()) return;
  const host::ADMRect bounds = GetItem()->GetBoundsRect();
  // Text is drawn in the item's own coordinates from its top-left corner; ADMRect takes top, left,
  // bottom, right.
  drawer->DrawTextInBoxW(host::ADMRect{0, 0, bounds.Height(), bounds.Width()}, GetItem()->GetTextW());
}

void CMainPropertyDynamicDescription::Notify(host::ADMNotifier* notifier) {
  CMainPropertyDynamicItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) Row().List().LabelClicked(Row());
}

CMainPropertyDynamicScrollBar::CMainPropertyDynamicScrollBar(CMainPropertyDynamicListCtrl& list, host::ADMItem* item)
    : BaseADMItem(item, &list.Dialog()), list_(list) {}

void CMainPropertyDynamicScrollBar::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  // Scrolling follows the intermediate-change notification, with the bar's new value as the first
  // line to show.
  if (notifier->IsNotifierType(adm::kIntermediateChangedNotifier) && GetItem())
    list_.ScrollBarMoved(GetItem()->GetIntValue());
}

// ---- A row ------------------------------------------------------------------

CMainPropertyDynamicCtrl::CMainPropertyDynamicCtrl(CMainPropertyDynamicListCtrl& list, CMarkupProperties& property,
                                                   int baseItemID, const host::ADMRect& place)
    : list_(list), property_(&property), kind_(KindOf(property)), baseItemID_(baseItemID) {
  CreateValueItem(place);
  initialized_ = true;
}

CMainPropertyDynamicCtrl::CMainPropertyDynamicCtrl(CMainPropertyDynamicListCtrl& list, CMarkupProperties& property,
                                                   host::ADMItem* label, host::ADMItem* value)
    : list_(list), property_(&property), kind_(KindOf(property)), onTop_(true), visible_(true) {
  label_ = std::make_unique<CMainPropertyDynamicDescription>(*this, label);
  if (kind_ == kDynamicChoice) value_ = std::make_unique<CMainPropertyDynamicComboBox>(*this, value);
  else value_ = std::make_unique<CMainPropertyDynamicEdit>(*this, value);
  // With a null value item the text is neither limited nor set; a choice row still calls
  // FillChoices, which returns at once.
  if (value) value->SetMaxTextLength(property.GetTextLengthLimit());
  if (kind_ == kDynamicChoice) FillChoices();
  else if (value) value->SetText(property.TagValue());
  // The choice shown now is the one RestoreChoice returns to after a refused apply.
  RememberChoice();
  initialized_ = true;
}

CMainPropertyDynamicCtrl::~CMainPropertyDynamicCtrl() = default;

host::ADMItem* CMainPropertyDynamicCtrl::MakeItem(BaseADMItem& object, int offset, const char* type,
                                                  const host::ADMRect& bounds) {
  // The item ID is the row's base ID plus the fixed offset of the part.
  host::ADMItem* item = object.Create(list_.Dialog().GetDialog(), bounds, type, baseItemID_ + offset);
  // A failed create raises a host error, so callers always get an item; each new item starts
  // hidden.
  if (!item) host::RaiseHostError(host::kErrNoSuchItem, std::string("cannot make a ") + type);
  item->Show(false);
  return item;
}

void CMainPropertyDynamicCtrl::CreateValueItem(const host::ADMRect& place) {
  const PropertyMode m = property_->GetTagMode();
  label_ = std::make_unique<CMainPropertyDynamicDescription>(*this, nullptr);
  // All parts are created in the same rect; Place later sets their own bounds.
  MakeItem(*label_, kRowLabelOffset, adm::kUserType, place)->SetText(LabelText(*property_));

  // Editable text by default; read-only for kReadOnly text rows and for editor rows without
  // kBoundedCount; a closed popup for closed lists; an editable popup for open lists and for the
  // font row.
  const char* valueType = adm::kTextEditType;
  switch (kind_) {
    case kDynamicCustom:
      key_ = std::make_unique<CMainPropertyDynamicEdit>(*this, nullptr);
      MakeItem(*key_, kRowKeyOffset, adm::kTextEditType, place);
      key_->GetItem()->SetMaxTextLength(kKeyLengthLimit);
      key_->GetItem()->SetText(property_->TagName());
      break;
    case kDynamicChoice:
      valueType = (m & mode::kOpenList) ? adm::kTextEditPopupType : adm::kPopupListType;
      break;
    case kDynamicEditor:
      if (IsFontNameRow(*property_)) valueType = adm::kTextEditPopupType;
      else if (!(m & mode::kBoundedCount)) valueType = adm::kTextEditReadOnlyType;
      break;
    default:
      if (m & mode::kReadOnly) valueType = adm::kTextEditReadOnlyType;
      break;
  }
  CFontNameComboList* fonts = nullptr;
  // Outside choice rows the editable popup type comes only from the font row, which gets the font
  // list item; fonts keeps a typed pointer after value_ takes ownership.
  if (kind_ == kDynamicChoice) {
    value_ = std::make_unique<CMainPropertyDynamicComboBox>(*this, nullptr);
  } else if (valueType == adm::kTextEditPopupType) {
    auto owned = std::make_unique<CFontNameComboList>(*this, nullptr);
    fonts = owned.get();
    value_ = std::move(owned);
  } else {
    value_ = std::make_unique<CMainPropertyDynamicEdit>(*this, nullptr);
  }
  host::ADMItem* value = MakeItem(*value_, kRowValueOffset, valueType, place);
  value->SetMaxTextLength(property_->GetTextLengthLimit());
  value->SetTipString(property_->TagName());
  if (kind_ == kDynamicChoice) FillChoices();
  else if (fonts) fonts->FillList();
  else value->SetText(property_->TagValue());
  RememberChoice();

  if (kind_ == kDynamicEditor) {
    button_ = std::make_unique<CMainPropertyDynamicArrayBtn>(*this, nullptr);
    MakeItem(*button_, kRowButtonOffset, adm::kTextPushButtonType, place)->SetText("...");
    // The editor button is enabled only where the dialog has an editor for the property.
    button_->GetItem()->Enable(list_.Dialog().EditorAvailableFor(*property_));
  }
}

// The value list in order, the entry equal to the value chosen. A value
// that is no entry stays visible: as the text of an editable choice, or as
// an entry of its own in a closed list, so that applying the row keeps it.
void CMainPropertyDynamicCtrl::FillChoices() {
  host::ADMItem* item = ValueItem();
  host::ADMList* list = item ? item->GetList() : nullptr;
  if (!list) return;
  while (list->NumberOfEntries() > 0) list->RemoveEntry(0);
  const std::string& value = property_->TagValue();
  host::ADMEntry* chosen = nullptr;
  for (int i = 0; i < property_->GetValueListSize(); ++i) {
    host::ADMEntry* entry = list->InsertEntry(i);
    entry->SetText(property_->GetNthListValue(i));
    // Entry IDs start at 1.
    entry->SetID(i + 1);
    // Only the first entry equal to the value is chosen.
    if (!chosen && entry->GetText() == value) chosen = entry;
  }
  // Only a closed popup with a non-empty value gets the extra entry; an editable popup shows the
  // value as its text below instead.
  if (!chosen && item->TypeName() == adm::kPopupListType && !value.empty()) {
    chosen = list->InsertEntry(list->NumberOfEntries());
    chosen->SetText(value);
  }
  if (chosen) chosen->Activate(true);
  if (item->TypeName() == adm::kTextEditPopupType) item->SetText(value);
}

std::string CMainPropertyDynamicCtrl::GetCtrlName() const {
  if (kind_ == kDynamicCustom && key_ && key_->GetItem())
    return Service.TrimItemText(key_->GetItem(), property_->ScriptEncoding());
  return property_->TagName();
}

std::string CMainPropertyDynamicCtrl::GetCtrlValue() {
  host::ADMItem* item = ValueItem();
  if (!item) return {};
  if (item->TypeName() == adm::kPopupListType) {
    // A closed popup's value is its active entry's text, empty when no entry is active; other item
    // types give the trimmed field text.
    const host::ADMEntry* entry = item->GetList()->GetActiveEntry();
    return entry ? entry->GetText() : std::string();
  }
  return Service.TrimItemText(item, property_->ScriptEncoding());
}

void CMainPropertyDynamicCtrl::SetEditValueText(const std::string& text) {
  host::ADMItem* item = ValueItem();
  if (!item) return;
  if (item->TypeName() == adm::kPopupListType) {
    // In a closed popup a text that matches no entry changes nothing, and the former entry stays
    // active.
    if (host::ADMEntry* entry = item->GetList()->FindEntry(text)) entry->Activate(true);
    return;
  }
  item->SetText(text);
}

void CMainPropertyDynamicCtrl::SetEditValueASText(const host::ASText& text) { SetEditValueText(text.UTF8()); }

void CMainPropertyDynamicCtrl::ResetDescriptionText() {
  if (kind_ == kDynamicCustom && key_ && key_->GetItem()) key_->GetItem()->SetText(property_->TagName());
  SetEditValueText(property_->TagValue());
  RememberChoice();
}

void CMainPropertyDynamicCtrl::Show(bool show) {
  visible_ = show;
  for (host::ADMItem* item : {LabelItem(), KeyItem(), ValueItem(), ButtonItem()})
    if (item) item->Show(show);
}

void CMainPropertyDynamicCtrl::Enable(bool enable) {
  // On-top rows ignore Enable; AlwaysOnTopProperty disables their items itself when a group is
  // selected.
  if (onTop_) return;
  for (host::ADMItem* item : {LabelItem(), KeyItem(), ValueItem()})
    if (item) item->Enable(enable);
  if (host::ADMItem* button = ButtonItem()) button->Enable(enable && list_.Dialog().EditorAvailableFor(*property_));
}

void CMainPropertyDynamicCtrl::EnableComboEntry(std::string_view entryText, bool enable) {
  host::ADMItem* item = ValueItem();
  host::ADMList* list = item ? item->GetList() : nullptr;
  if (!list) return;
  for (int i = 0; i < list->NumberOfEntries(); ++i) {
    host::ADMEntry* entry = list->GetEntry(i);
    // Every entry with this text changes, not only the first.
    if (entry->GetText() == entryText) entry->Enable(enable);
  }
}

void CMainPropertyDynamicCtrl::Activate(bool active) {
  if (host::ADMItem* item = ValueItem()) item->Activate(active);
}

void CMainPropertyDynamicCtrl::ActivateCustomKey(bool active) {
  if (host::ADMItem* item = KeyItem()) item->Activate(active);
}

// A removed row stays in rows_, hidden, and most loops over rows_ skip it through IsRemoved.
void CMainPropertyDynamicCtrl::Remove() {
  Show(false);
  removed_ = true;
}

void CMainPropertyDynamicCtrl::Place(const host::ADMRect& line) {
  const int labelWidth = (line.Width() * 2) / 5;
  int left = line.left;
  const int labelRight = left + labelWidth;
  if (host::ADMItem* key = KeyItem()) {
    const int keyRight = left + (labelWidth * 3) / 5;
    key->SetBoundsRect({line.top, left, line.bottom, keyRight});
    left = keyRight + kSpacing;
  }
  if (host::ADMItem* label = LabelItem()) label->SetBoundsRect({line.top, left, line.bottom, labelRight});
  int valueRight = line.right;
  if (host::ADMItem* button = ButtonItem()) {
    button->SetBoundsRect({line.top, line.right - kButtonWidth, line.bottom, line.right});
    valueRight -= kButtonWidth + kSpacing;
  }
  if (host::ADMItem* value = ValueItem())
    value->SetBoundsRect(
        {line.top, labelRight + kSpacing, line.bottom, std::max(labelRight + kSpacing + 1, valueRight)});
}

host::ADMItem* CMainPropertyDynamicCtrl::ValueItem() const { return value_ ? value_->GetItem() : nullptr; }
host::ADMItem* CMainPropertyDynamicCtrl::KeyItem() const { return key_ ? key_->GetItem() : nullptr; }
host::ADMItem* CMainPropertyDynamicCtrl::LabelItem() const { return label_ ? label_->GetItem() : nullptr; }
host::ADMItem* CMainPropertyDynamicCtrl::ButtonItem() const { return button_ ? button_->GetItem() : nullptr; }

void CMainPropertyDynamicCtrl::RememberChoice() {
  // Only choice rows remember a choice, so RestoreChoice does nothing for the other kinds.
  if (kind_ == kDynamicChoice) formerChoice_ = GetCtrlValue();
}

void CMainPropertyDynamicCtrl::RestoreChoice() {
  if (kind_ == kDynamicChoice) SetEditValueText(formerChoice_);
}

// ---- The list -------------------------------------------------------------------

CMainPropertyDynamicListCtrl::CMainPropertyDynamicListCtrl(CMainPropertyDlg& dialog, host::ADMItem* area)
    : dialog_(dialog), area_(area) {
  // A missing area raises before any member uses it.
  if (!area_) host::RaiseHostError(host::kErrNoSuchItem, "no list area");
  // At least one line is visible, even in a very small area.
  visibleLines_ = std::max(1, Lines(area_->GetBoundsRect().Height()));
  scrollBar_ = std::make_unique<CMainPropertyDynamicScrollBar>(*this, nullptr);
  const host::ADMRect a = area_->GetBoundsRect();
  host::ADMItem* bar = scrollBar_->Create(dialog_.GetDialog(), {a.top, a.right - kScrollBarWidth, a.bottom, a.right},
                                          adm::kScrollbarType, kScrollBarItemID);
  if (!bar) host::RaiseHostError(host::kErrNoSuchItem, "cannot make the scroll bar");
  // The bar starts with an empty range and disabled; UpdateScrollBar sets the range once rows are
  // counted.
  bar->SetMinIntValue(0);
  bar->SetMaxIntValue(0);
  bar->SetSmallIncrement(1);
  bar->SetLargeIncrement(kScrollLargeStep);
  bar->SetIntValue(0);
  bar->Enable(false);
}

CMainPropertyDynamicListCtrl::~CMainPropertyDynamicListCtrl() = default;

void CMainPropertyDynamicListCtrl::FillList(CMarkupBlockProperties& list) {
  for (int n = 0; n < list.GetNumOfNames(); ++n)
    if (CMarkupProperties* property = list.GetProperty(list.GetNthName(n))) AddProperty(*property);
  ApplyFitMethodRule();
}

void CMainPropertyDynamicListCtrl::AddProperty(CMarkupProperties& property) {
  const std::string& name = property.TagName();
  // These three go to the fixed items at the top, whatever their mode.
  if (name == "Name" || name == "Subtype" || name == "Description") return AlwaysOnTopProperty(property);
  // Internal and unlisted properties get no row at all.
  if (property.GetTagMode() & (mode::kInternal | mode::kNotListed)) return;
  AlertFrame("Dynamic Control add property", [&] {
    rows_.push_back(std::make_unique<CMainPropertyDynamicCtrl>(*this, property, NextBaseItemID(), LineRect(0)));
  });
}

void CMainPropertyDynamicListCtrl::AlwaysOnTopProperty(CMarkupProperties& property) {
  namespace pd = property_dialog;
  const std::string& name = property.TagName();
  // The value item's ID is always the label's ID plus one.
  const int labelID = name == "Name" ? pd::kNameLabel : name == "Subtype" ? pd::kSubtypeLabel : pd::kDescriptionLabel;
  host::ADMDialog* dialog = dialog_.GetDialog();
  host::ADMItem* label = dialog->GetItem(labelID);
  host::ADMItem* value = dialog->GetItem(labelID + 1);
  if (!label || !value) host::RaiseHostError(host::kErrNoSuchItem, "no item for " + name);
  value->SetTipString(name);  // as on every row: pointing at the field names its property
  auto row = std::make_unique<CMainPropertyDynamicCtrl>(*this, property, label, value);
  // For a group selection the top fields are emptied and disabled, and ResetListCtrl leaves them
  // that way.
  if (dialog_.IsGroupSelected()) {
    if (host::ADMList* entries = value->GetList())
      while (entries->NumberOfEntries() > 0) entries->RemoveEntry(0);
    value->SetText("");
    value->Enable(false);
    label->Enable(false);
  }
  // The Subtype row is kept for HiddenByDependency, which reads the block class from it, and for
  // ValidatePreviousSelection, which never applies it.
  if (name == "Subtype") subtype_ = row.get();
  onTop_.push_back(std::move(row));
}

// Base IDs grow by kRowItemIDStep for each row made, removed rows included, so no two rows share a
// base.
int CMainPropertyDynamicListCtrl::NextBaseItemID() { return kFirstRowItemID + kRowItemIDStep * rowsMade_++; }

void CMainPropertyDynamicListCtrl::InsertRow(std::unique_ptr<CMainPropertyDynamicCtrl> row) {
  CMarkupProperties& property = *row->GetStoredProperty();
  auto at = rows_.end();
  // A tab row goes before the first live tab row with a larger integer value, keeping tabs in
  // position order; tabs at 10 and 30 take a new 20 between them. Any other row, and a tab with
  // the largest or an equal position, goes after the others.
  if (IsTabRow(property)) {
    int position = 0;
    property.TagIntValue(position);
    at = std::find_if(rows_.begin(), rows_.end(), [&](const auto& other) {
      int otherPosition = 0;
      const CMarkupProperties& p = *other->GetStoredProperty();
      p.TagIntValue(otherPosition);
      return !other->IsRemoved() && IsTabRow(p) && otherPosition > position;
    });
  }
  rows_.insert(at, std::move(row));
}

void CMainPropertyDynamicListCtrl::AddCustomProperty(CMarkupProperties& property) {
  CMainPropertyDynamicCtrl* made = AlertFrame(
      "Dynamic Control add property",
      [&]() -> CMainPropertyDynamicCtrl* {
        auto row = std::make_unique<CMainPropertyDynamicCtrl>(*this, property, NextBaseItemID(), LineRect(0));
        CMainPropertyDynamicCtrl* added = row.get();
        InsertRow(std::move(row));
        return added;
      },
      nullptr);
  // A failed creation leaves the list as it was.
  if (!made) return;
  // Tab numbering and layout are redone before the new row is selected and focused, since the
  // refresh itself selects the first shown row.
  ResetRulerTabsDescription();
  RefreshListCtrl();
  SelectedControl(made);
  made->Activate(true);
}

void CMainPropertyDynamicListCtrl::DeleteSelectedProperty(std::unique_ptr<CMarkupProperties> removed) {
  CMainPropertyDynamicCtrl* row = selected_;
  // Only the selected row can be deleted, never an on-top one; the row takes ownership of removed.
  if (!row || row->IsOnTopControl()) return;
  const bool tabRow = IsTabRow(*row->GetStoredProperty());
  row->Remove();
  row->KeepRemovedProperty(std::move(removed));
  // Clearing previous_ keeps a later ValidatePreviousSelection from applying the deleted row.
  if (previous_ == row) previous_ = nullptr;
  selected_ = nullptr;
  if (tabRow) ResetRulerTabsDescription();
  RefreshListCtrl();
}

void CMainPropertyDynamicListCtrl::RefreshListCtrl() { ShiftListCtrl(0, true); }

bool CMainPropertyDynamicListCtrl::Qualifies(const CMainPropertyDynamicCtrl& row) const {
  const CMarkupProperties& property = *row.GetStoredProperty();
  const PropertyMode m = property.GetTagMode();
  const PropertyClass propertyClass = property.GetClass();
  const PropertyClass active = dialog_.GetActiveClass();
  // kEveryTab rows show on all tabs; on the general tab only general-class rows show; on any other
  // tab a row shows when its class has every bit of the active class, and class 0 never does.
  const bool onThisTab =
      (m & mode::kEveryTab) ||
      (active == PropGeneral ? propertyClass == PropGeneral : propertyClass != 0 && (propertyClass & active) == active);
  if (!onThisTab || (m & (mode::kInternal | mode::kNotListed))) return false;
  // With a group selected only kGroupEditable rows qualify.
  return !dialog_.IsGroupSelected() || (m & mode::kGroupEditable);
}

// Only a controller of the block's own class counts (in effect textflow).
bool CMainPropertyDynamicListCtrl::HiddenByDependency(const CMainPropertyDynamicCtrl& row) const {
  const CPropertyDependency* dependency = row.GetStoredProperty()->GetDependency();
  if (!dependency) return false;
  // The block class comes from the Subtype row's property, or from null when there is no Subtype
  // row.
  const PropertyClass blockClass = Service.GetSubtypeClass(subtype_ ? subtype_->GetStoredProperty() : nullptr);
  const auto controller = std::find_if(rows_.begin(), rows_.end(), [&](const auto& other) {
    const CMarkupProperties& p = *other->GetStoredProperty();
    return p.TagName() == dependency->DependProperty() && p.GetClass() == blockClass;
  });
  // A row whose controller has no row in the list stays visible.
  if (controller == rows_.end()) return false;
  int dependMode = dependency->DependMode();
  // When the controller's value differs from the dependency's value the mode is inverted before
  // Counts decides.
  if (!(*controller)->GetStoredProperty()->IsValueMatchValue(dependency->DependPropertyValue()))
    CPropertyDependency::InvertDependMode(dependMode);
  return !CPropertyDependency::Counts(dependMode);
}

host::ADMRect CMainPropertyDynamicListCtrl::LineRect(int line) const {
  const host::ADMRect a = area_->GetBoundsRect();
  const int top = a.top + line * kRowHeight;
  return host::ADMRect{top, a.left, top + kRowHeight - kRowGap, a.right - kScrollBarWidth - kSpacing};
}

// Rows hidden by their dependency give up their line: the rows below move up.
void CMainPropertyDynamicListCtrl::ShiftListCtrl(int first, bool refresh) {
  // qualifying counts rows that pass Qualifies even when their dependency hides them; displayable
  // counts only rows that take a line.
  int qualifying = 0;
  int displayable = 0;
  CMainPropertyDynamicCtrl* firstShown = nullptr;
  for (const auto& row : rows_) {
    if (row->IsRemoved() || !Qualifies(*row)) {
      row->Show(false);
      continue;
    }
    ++qualifying;
    if (HiddenByDependency(*row)) {
      row->Show(false);
      continue;
    }
    if (!firstShown) firstShown = row.get();
    const int line = displayable++ - first;
    const bool shown = line >= 0 && line < visibleLines_;
    if (shown) row->Place(LineRect(line));
    row->Show(shown);
  }
  // first_ and qualifyingRows_ are stored even when no refresh follows.
  first_ = first;
  qualifyingRows_ = qualifying;
  // Without refresh the scroll bar and the selection stay as they are; ResizeListCtrl updates the
  // bar itself.
  if (!refresh) return;
  UpdateScrollBar(displayable);
  // The selection moves to the first shown row, or to none, and that row takes the focus.
  SelectedControl(firstShown);
  if (firstShown) firstShown->Activate(true);
}

void CMainPropertyDynamicListCtrl::UpdateScrollBar(int displayable) {
  host::ADMItem* bar = scrollBar_ ? scrollBar_->GetItem() : nullptr;
  if (!bar) return;
  // The maximum is the count of rows that do not fit: 12 rows in 8 lines give 0 to 4, and the bar
  // is enabled only when rows overflow.
  const int range = std::max(0, displayable - visibleLines_);
  bar->SetMaxIntValue(range);
  bar->SetIntValue(std::min(first_, range));
  bar->Enable(displayable > visibleLines_);
}

void CMainPropertyDynamicListCtrl::ResizeListCtrl() {
  const host::ADMRect a = area_->GetBoundsRect();
  if (host::ADMItem* bar = scrollBar_->GetItem())
    bar->SetBoundsRect({a.top, a.right - kScrollBarWidth, a.bottom, a.right});
  const int lines = Lines(a.Height());
  // A new line count below kMinimumLines is ignored and the former count stays.
  if (lines != visibleLines_ && lines >= kMinimumLines) visibleLines_ = lines;
  int displayable = 0;
  for (const auto& row : rows_)
    if (!row->IsRemoved() && Qualifies(*row) && !HiddenByDependency(*row)) ++displayable;
  // first_ is pulled back so no line stays empty at the bottom: first 6 with 12 rows in 8 lines
  // becomes 4.
  const int first = std::min(first_, std::max(0, displayable - visibleLines_));
  ShiftListCtrl(first, false);
  UpdateScrollBar(displayable);
}

bool CMainPropertyDynamicListCtrl::OnTopCurrentSelection() const { return selected_ && selected_->IsOnTopControl(); }

// Applies the row's key, then its value; on a refusal the focus goes back
// to the field that was refused.
bool CMainPropertyDynamicListCtrl::ApplyRow(CMainPropertyDynamicCtrl& row) {
  // A removed row has nothing to apply and counts as accepted.
  if (row.IsRemoved()) return true;
  CMarkupProperties& property = *row.GetStoredProperty();
  if (!dialog_.ApplyKey(property, row.GetCtrlName())) {
    row.ActivateCustomKey(true);
    return false;
  }
  // The tip follows the key just applied, which may have renamed a custom property.
  if (host::ADMItem* value = row.ValueItem()) value->SetTipString(property.TagName());
  if (!dialog_.ApplyValue(property, row.GetCtrlValue())) {
    row.Activate(true);
    return false;
  }
  // An open-list field shows the value as the property holds it after applying.
  if (property.TagHasMode(mode::kOpenList)) row.SetEditValueText(property.TagValue());
  // A controller's value can change the tab buttons and which dependent rows show, so the layout
  // is redone at the same scroll position.
  if (property.TagHasMode(mode::kController)) {
    dialog_.EnableTabButtons();
    ShiftListCtrl(first_, false);
  }
  return true;
}

bool CMainPropertyDynamicListCtrl::ValidateCurrentSelection() { return !selected_ || ApplyRow(*selected_); }

bool CMainPropertyDynamicListCtrl::ValidatePreviousSelection() {
  CMainPropertyDynamicCtrl* row = previous_;
  // Nothing is checked when there is no previous row, when it is again the selected one, or when
  // it is the Subtype row.
  if (!row || row == selected_ || row == subtype_) return true;
  if (ApplyRow(*row)) return true;
  SelectedControl(row);  // the focus is back in it already
  return false;
}

void CMainPropertyDynamicListCtrl::SelectedControl(CMainPropertyDynamicCtrl* row) {
  // previous_ changes only when the selection moves to another row, and a row whose constructor
  // has not finished is never recorded.
  if (selected_ && selected_ != row && selected_->IsInitialized()) previous_ = selected_;
  selected_ = row;
  const CMarkupProperties* property = row ? row->GetStoredProperty() : nullptr;
  dialog_.ShowDescription(property);
  const PropertyClass propertyClass = property ? property->GetClass() : PropGeneral;
  const bool deletable = property && (propertyClass == PropCustom || propertyClass == PropRulerTab);
  const PropertyClass active = dialog_.GetActiveClass();
  // On the custom and ruler-tab tabs the first button is always enabled; on other tabs both
  // buttons follow whether the selected property is custom or a ruler tab.
  if (active == PropCustom || active == PropRulerTab) dialog_.EnableCustomButtons(true, deletable);
  else dialog_.EnableCustomButtons(deletable, deletable);
}

CMarkupProperties* CMainPropertyDynamicListCtrl::GetSelectedProperty() const {
  return selected_ ? selected_->GetStoredProperty() : nullptr;
}

void CMainPropertyDynamicListCtrl::RedrawAllControls(DynamicCtrlClass kind) {
  for (const auto& row : rows_) {
    if (kind != kDynamicAllRows && row->GetDynamicCtrlClass() != kind) continue;
    for (host::ADMItem* item : {row->LabelItem(), row->KeyItem(), row->ValueItem(), row->ButtonItem()})
      if (item) item->Invalidate();
  }
}

void CMainPropertyDynamicListCtrl::ResetListCtrl() {
  // On-top rows are reset only when a single block is selected; for a group they stay empty.
  for (const auto& row : onTop_)
    if (!dialog_.IsGroupSelected()) row->ResetDescriptionText();
  for (const auto& row : rows_)
    if (!row->IsRemoved()) row->ResetDescriptionText();
  ApplyFitMethodRule();
}

CMainPropertyDynamicCtrl* CMainPropertyDynamicListCtrl::FindControl(std::string_view name) const {
  // On-top rows are searched first, and removed rows never match.
  for (const auto* rows : {&onTop_, &rows_})
    for (const auto& row : *rows)
      if (!row->IsRemoved() && row->GetStoredProperty()->TagName() == name) return row.get();
  return nullptr;
}

void CMainPropertyDynamicListCtrl::ResetRulerTabsDescription() {
  const std::string& format = Service.GetStringByID(kMsgTabRowDescription);
  int n = 0;
  for (const auto& row : rows_) {
    if (row->IsRemoved() || !IsTabRow(*row->GetStoredProperty())) continue;
    // Live tab rows are numbered from 1 in list order, which InsertRow keeps sorted by position.
    row->GetStoredProperty()->TagDescription(host::text::FormatText(format, {++n}));
  }
}

void CMainPropertyDynamicListCtrl::ApplyFitMethodRule() {
  const CMainPropertyDynamicCtrl* textflow = FindControl("textflow");
  CMainPropertyDynamicCtrl* fitMethod = FindControl("fitmethod");
  if (!textflow || !fitMethod) return;
  const bool flowing = textflow->GetStoredProperty()->TagBoolValue();
  // The message IDs in kFlowWithdrawnFitMethods give fitmethod entry texts, which are disabled
  // while textflow is true and enabled otherwise; the current fitmethod value is not changed.
  for (int keyword : kFlowWithdrawnFitMethods) fitMethod->EnableComboEntry(Service.GetStringByID(keyword), !flowing);
}

void CMainPropertyDynamicListCtrl::FieldEntered(CMainPropertyDynamicCtrl& row) {
  // Notifications the dialog is ignoring, and those from the row already selected, are dropped.
  if (dialog_.IgnoreNotification() || &row == selected_) return;
  SelectedControl(&row);
  // The new row is selected before the old one is applied, so a refusal can move the selection
  // back to the old row.
  ValidatePreviousSelection();
}

void CMainPropertyDynamicListCtrl::ChoiceMade(CMainPropertyDynamicCtrl& row) {
  if (dialog_.IgnoreNotification()) return;
  if (&row != selected_) {
    SelectedControl(&row);
    // If the row left behind refuses its value, the new choice is undone and not applied.
    if (!ValidatePreviousSelection()) {
      row.RestoreChoice();
      return;
    }
  }
  // An accepted choice becomes the one to restore later; a refused one is put back to the former
  // choice.
  if (ApplyRow(row)) row.RememberChoice();
  else row.RestoreChoice();
}

void CMainPropertyDynamicListCtrl::LabelClicked(CMainPropertyDynamicCtrl& row) {
  // When the current row refuses its value, it keeps the focus and the click does nothing.
  if (dialog_.IgnoreNotification() || !ValidateCurrentSelection()) return;
  SelectedControl(&row);
  row.Activate(true);
}

void CMainPropertyDynamicListCtrl::EditorButtonPressed(CMainPropertyDynamicCtrl& row) {
  if (dialog_.IgnoreNotification()) return;
  SelectedControl(&row);
  // The editor opens only after the previously selected row has been accepted.
  if (!ValidatePreviousSelection()) return;
  dialog_.OpenEditor(row);
}

void CMainPropertyDynamicListCtrl::ScrollBarMoved(int position) {
  if (dialog_.IgnoreNotification()) return;
  // On-top selections are not applied before scrolling; a refused list row puts the bar back at
  // first_ and the list does not move.
  if (!OnTopCurrentSelection() && !ValidateCurrentSelection()) {
    if (host::ADMItem* bar = scrollBar_->GetItem()) bar->SetIntValue(first_);
    return;
  }
  AlertFrame("Dynamic Control scrolling", [&] { ShiftListCtrl(position, false); });
}
