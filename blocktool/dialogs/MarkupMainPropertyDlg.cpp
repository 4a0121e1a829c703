/*
 * Edits the properties of the selected markup blocks in a resizable, tabbed dialog and writes them
 * back on OK. InitSelf copies the reference block's property list into kept_, and every edit,
 * addition, deletion and reset works on that copy through the dynamic list control until Validate
 * writes it to each unlocked selected block, grouped for undo. The button items only forward user
 * changes to the dialog's Add, DeleteProperty, ResetAll and ChangeActiveTab, and the OK item first
 * validates the current row. pMainDlgAppearance outlives each dialog and carries the window area
 * and the last active tab into the next opening.
 */
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"

#include <optional>

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/dialogs/PropertyEditors.h"
#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/Service.h"
#include "host/HostError.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

// Created on the first InitSelf and never released here, so later openings reuse the remembered
// area and tab.
std::unique_ptr<CTabDialogAppearance> pMainDlgAppearance;

namespace {

namespace adm = host::adm;
namespace pd = property_dialog;

// The tab buttons AttachItems looks for; any the dialog resource lacks is skipped and gets no
// entry in tabs_.
constexpr int kTabItems[] = {pd::kGeneralTab, pd::kTextTab, pd::kTextflowTab, pd::kRulerTabsTab,
                             pd::kImageTab,   pd::kPDFTab,  pd::kCustomTab};

// Add refuses a new ruler tab row once the textflow ruler holds this many.
constexpr int kMaxRulerTabs = 32;
// The mode bits given to each ruler tab row that Add creates.
constexpr PropertyMode kTabRowMode = 0x01000028;
// Reset all keeps the values of properties with any of these mode bits.
constexpr PropertyMode kResetKeeps = 0xF0;

// Any item not listed, the General tab included, gets the General title.
int TitleOfTab(int item) {
  switch (item) {
    case pd::kTextTab:
      return kMsgTabText;
    case pd::kTextflowTab:
      return kMsgTabTextFlow;
    case pd::kRulerTabsTab:
      return kMsgTabRulerTabs;
    case pd::kImageTab:
      return kMsgTabImage;
    case pd::kPDFTab:
      return kMsgTabPDF;
    case pd::kCustomTab:
      return kMsgTabCustom;
    default:
      return kMsgTabGeneral;
  }
}

// Without the view HFT the alert is dropped without a message.
void NoteAlert(const std::string& text) {
  if (gAcroViewHFT) gAcroViewHFT->AlertNote(text);
}

// The tests run in order, so a property with both the color and the file path mode gets the Color
// editor. nullopt means no editor kind: EditorAvailableFor counts that as available, while
// OpenEditor alerts on it.
std::optional<PropertyEditorKind> EditorKindOf(const CMarkupProperties& property) {
  if (property.TagHasMode(mode::kColor)) return PropertyEditorKind::Color;
  if (property.TagHasMode(mode::kFilePath)) return PropertyEditorKind::FilePath;
  if (property.IsTagName("position")) return PropertyEditorKind::Position;
  if (property.IsTagName("fontname")) return PropertyEditorKind::FontName;
  if (property.GetClass() == PropRulerTab) return PropertyEditorKind::RulerTab;
  return std::nullopt;
}

// The context text AlertFrame reports for an editor; RulerTab and NewProperty share the default
// text.
const char* EditorContext(PropertyEditorKind kind) {
  switch (kind) {
    case PropertyEditorKind::Color:
      return "ColorSpace Property";
    case PropertyEditorKind::FilePath:
      return "Default path";
    case PropertyEditorKind::Position:
      return "Position";
    case PropertyEditorKind::FontName:
      return "Font Name";
    default:
      return "Dynamic Control add property";
  }
}

}  // namespace

// ---- Buttons ----------------------------------------------------------------

CMainPropertyTabbedBtn::CMainPropertyTabbedBtn(host::ADMItem* item, CMainPropertyDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CMainPropertyTabbedBtn::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  // The tab's own item ID picks the tab; ChangeActiveTab may refuse and check the previous tab
  // again.
  if (notifier->IsNotifierType(adm::kUserChangedNotifier) && GetItem()) dialog_.ChangeActiveTab(GetItem()->ID());
}

CMainPropertyAddBtn::CMainPropertyAddBtn(host::ADMItem* item, CMainPropertyDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CMainPropertyAddBtn::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) dialog_.Add();
}

CMainPropertyDeleteBtn::CMainPropertyDeleteBtn(host::ADMItem* item, CMainPropertyDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CMainPropertyDeleteBtn::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) dialog_.DeleteProperty();
}

CMainPropertyResetAllBtn::CMainPropertyResetAllBtn(host::ADMItem* item, CMainPropertyDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CMainPropertyResetAllBtn::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) dialog_.ResetAll();
}

CMainPropertyOKBtn::CMainPropertyOKBtn(host::ADMItem* item, CMainPropertyDlg& dialog)
    : CAcroADMDialogOKButtonItem(item, &dialog), dialog_(dialog) {}

void CMainPropertyOKBtn::Notify(host::ADMNotifier* notifier) {
  CMainPropertyDynamicListCtrl* list = dialog_.GetDynamicListCtrl();
  // When the current row fails validation the user's OK is swallowed and the dialog stays open;
  // other notifier types always reach the base OK item.
  if (notifier->IsNotifierType(adm::kUserChangedNotifier) && list && !list->ValidateCurrentSelection()) return;
  CAcroADMDialogOKButtonItem::Notify(notifier);
}

// ---- Opening ------------------------------------------------------------------

CMainPropertyDlg::CMainPropertyDlg(CMarkupSelectionGroup& selection) : selection_(selection) {}

CMainPropertyDlg::~CMainPropertyDlg() = default;

// The page of the active document's view; the selected block's own page
// when the active document shows none.
CMarkupPageCollection* CMainPropertyDlg::ActivePageCollection() const {
  // Falls through to the selected block's own page when there is no view HFT or the active
  // document has no page collection.
  if (gAcroViewHFT)
    if (CMarkupPageCollection* page = Service.GetDocMarkupPageCollection(gAcroViewHFT->GetActiveDoc())) return page;
  const CMarkupBlock* reference = SelectedBlock();
  // The cast yields null when the block's owner is not a page collection.
  return reference ? dynamic_cast<CMarkupPageCollection*>(reference->PageCollectionRefernce()) : nullptr;
}

// A remembered area only places the dialog here; it takes its size once
// the resize rules are in place.
host::ADMRect CMainPropertyDlg::GetPrefBounds() {
  // A zero-size rect at the remembered corner: an area with top 100 and left 50 gives {100, 50,
  // 100, 50}. ResizeToRememberedArea applies the full area later.
  if (!pMainDlgAppearance || !pMainDlgAppearance->Initialized()) return CResizableDlg::GetPrefBounds();
  const host::ADMRect& area = pMainDlgAppearance->Area();
  return host::ADMRect{area.top, area.left, area.top, area.left};
}

void CMainPropertyDlg::InitSelf() {
  AlertFrame("Main Dialog init", [&] {
    CMarkupBlock* reference = SelectedBlock();
    // Raised inside the AlertFrame, so nothing below runs without a reference block.
    if (!reference) host::RaiseHostError(host::kErrBadParameter, "no selected block");
    if (!pMainDlgAppearance) pMainDlgAppearance = std::make_unique<CTabDialogAppearance>();
    monoType_ = selection_.IsGroupMonoType();
    // All edits go to this copy of the reference block's list; no block changes before Validate.
    kept_ = std::make_unique<CMarkupBlockProperties>(reference->BlockID(), *reference->PropertyList());
    // Both the stored and the UI form of Rect are kept so PrepareRectForWriting can tell whether
    // the user changed the text.
    if (CMarkupProperties* rect = kept_->GetProperty("Rect")) {
      rectStored_ = rect->TagValue();
      rectShown_ = Service.TransformBlockRectPropertyToUI(rectStored_);
      rect->TagValue(rectShown_);
    }
    // The order matters: the items need kept_, the resize rules must exist before the remembered
    // area is applied, and the tab is chosen before the list is refreshed so the list shows that
    // tab's rows.
    ObtainInitialRect();
    AttachItems();
    RegisterResizeRules();
    EnableTabButtons();
    ChooseFirstTab();
    ResizeToRememberedArea();
    list_->RefreshListCtrl();
    list_->RedrawAllControls(kDynamicAllRows);
  });
}

void CMainPropertyDlg::AttachItems() {
  host::ADMDialog* dialog = GetDialog();
  for (int item : kTabItems)
    if (host::ADMItem* tab = dialog->GetItem(item))
      tabs_.push_back(std::make_unique<CMainPropertyTabbedBtn>(tab, *this));
  // The group indicator is shown and enabled only when a group is selected.
  if (host::ADMItem* group = dialog->GetItem(pd::kGroupIndicator)) {
    group->Show(IsGroupSelected());
    group->Enable(IsGroupSelected());
  }
  list_ = std::make_unique<CMainPropertyDynamicListCtrl>(*this, dialog->GetItem(pd::kListArea));
  list_->FillList(*kept_);
  ShowDescription(nullptr);
  add_ = std::make_unique<CMainPropertyAddBtn>(dialog->GetItem(pd::kAdd), *this);
  delete_ = std::make_unique<CMainPropertyDeleteBtn>(dialog->GetItem(pd::kDelete), *this);
  resetAll_ = std::make_unique<CMainPropertyResetAllBtn>(dialog->GetItem(pd::kResetAll), *this);
  // Replacing the OK item lets CMainPropertyOKBtn validate the current row before the dialog
  // accepts.
  if (host::ADMItem* ok = dialog->GetItem(pd::kOK))
    ReplaceOKButtonItem(std::make_unique<CMainPropertyOKBtn>(ok, *this));
}

void CMainPropertyDlg::RegisterResizeRules() {
  host::ADMDialog* dialog = GetDialog();
  // OK and Cancel follow the bottom-right corner, the bottom buttons follow the bottom edge, and
  // the list stretches in both directions.
  const std::pair<int, ControlResizeType> rules[] = {
      {pd::kOK, ResizeShiftRight | ResizeShiftDown},
      {pd::kCancel, ResizeShiftRight | ResizeShiftDown},
      {pd::kAdd, ResizeShiftDown},
      {pd::kDelete, ResizeShiftDown},
      {pd::kResetAll, ResizeShiftDown},
      {pd::kDescriptionText, ResizeShiftDown | ResizeStretchRight},
      {pd::kListArea, ResizeStretchRight | ResizeStretchBottom},
      {pd::kNameValue, ResizeStretchRight},
      {pd::kDescriptionValue, ResizeStretchRight},
      {pd::kGroupIndicator, ResizeShiftRight},
  };
  for (const auto& [item, rule] : rules) AddResizableControl(dialog->GetItem(item), rule);
}

void CMainPropertyDlg::ChooseFirstTab() {
  // On the first opening the current bounds become the remembered area and General is shown.
  if (!pMainDlgAppearance->Initialized()) {
    RememberArea();
    return ShowTab(pd::kGeneralTab);
  }
  const int remembered = pMainDlgAppearance->ActiveTab();
  const PropertyClass tabClass = GetActiveTabClass(remembered);
  const PropertyClass listClass = kept_->PropertyListClass();
  int tab = GetActiveTabByClass(listClass);
  // The remembered tab wins when it is General, or when the selection is of one type and its class
  // overlaps the list's. A remembered Custom tab holds only for a single block; otherwise the tab
  // comes from the list class. With Image remembered and an image list, Image is shown again.
  if (tabClass == PropGeneral || (monoType_ && (tabClass & listClass))) tab = remembered;
  else if (tabClass == PropCustom) tab = selection_.GetSize() == 1 ? remembered : pd::kGeneralTab;
  // A tab hidden for this list falls back to General.
  ShowTab(TabShown(tab) ? tab : pd::kGeneralTab);
}

void CMainPropertyDlg::ResizeToRememberedArea() {
  if (!pMainDlgAppearance->Initialized()) return;
  const host::ADMRect& area = pMainDlgAppearance->Area();
  // An empty or inverted remembered area leaves the bounds as they are.
  if (area.Width() <= 0 || area.Height() <= 0) return;
  GetDialog()->SetBoundsRect(area);
  DialogResized();
}

// ---- Tabs ---------------------------------------------------------------------------

PropertyClass CMainPropertyDlg::GetActiveTabClass(int item) {
  switch (item) {
    case pd::kTextTab:
      return PropText;
    case pd::kTextflowTab:
      return PropTextflow;
    case pd::kRulerTabsTab:
      return PropRulerTab;
    case pd::kImageTab:
      return PropImage;
    case pd::kPDFTab:
      return PropPDF;
    case pd::kCustomTab:
      return PropCustom;
    default:
      return PropGeneral;
  }
}

int CMainPropertyDlg::GetActiveTabByClass(PropertyClass listClass) const {
  // A selection of mixed types always opens on General.
  if (!monoType_) return pd::kGeneralTab;
  if (listClass & PropText) {
    // Textflow is checked before the ruler, so a list with text, textflow and ruler classes opens
    // on Textflow.
    if (listClass & PropTextflow) return pd::kTextflowTab;
    if (listClass & PropRulerTab) return pd::kRulerTabsTab;
    return pd::kTextTab;
  }
  if (listClass & PropImage) return pd::kImageTab;
  if (listClass & PropPDF) return pd::kPDFTab;
  return pd::kGeneralTab;
}

bool CMainPropertyDlg::TabShown(int item) const {
  const PropertyClass listClass = kept_->PropertyListClass();
  const CMarkupProperties* textflow = kept_->GetProperty("textflow");
  // Flowing needs the list class to be exactly PropText and a textflow property whose value is
  // true.
  const bool flowing = listClass == PropText && textflow && textflow->TagBoolValue();
  switch (item) {
    case pd::kGeneralTab:
      return true;
    case pd::kTextTab:
      return monoType_ && listClass == PropText;
    case pd::kTextflowTab:
      return flowing;
    case pd::kRulerTabsTab: {
      const CMarkupProperties* method = kept_->GetProperty("hortabmethod");
      // The ruler tab also needs hortabmethod to equal the ruler method string.
      return flowing && method && method->IsValueMatchValue(Service.GetStringByID(str::kRulerTabMethod));
    }
    case pd::kImageTab:
      return monoType_ && listClass == PropImage;
    case pd::kPDFTab:
      return monoType_ && listClass == PropPDF;
    case pd::kCustomTab:
      // Custom properties are offered only when a single block is selected.
      return selection_.GetSize() == 1;
    default:
      return false;
  }
}

void CMainPropertyDlg::EnableTabButtons() {
  // Does nothing before the dialog is open, so it is safe to call from InitSelf.
  if (!Opened()) return;
  for (const auto& tab : tabs_) {
    host::ADMItem* item = tab->GetItem();
    if (!item) continue;
    const bool shown = TabShown(item->ID());
    item->Show(shown);
    item->Enable(shown);
  }
  // A tab whose condition no longer holds leaves the general rows.
  if (list_ && !TabShown(activeTab_)) {
    ShowTab(pd::kGeneralTab);
    list_->RefreshListCtrl();
  }
}

void CMainPropertyDlg::CheckTab(int item) {
  if (host::ADMItem* tab = GetDialog()->GetItem(item)) tab->SetBooleanValue(true);
}

void CMainPropertyDlg::ShowTab(int item) {
  // Records the class and tab, sets the title and radio, clears the description, shows Add only on
  // the ruler and custom tabs with Delete disabled, and remembers the tab for the next opening.
  activeClass_ = GetActiveTabClass(item);
  activeTab_ = item;
  const host::ASText title = host::ASText::FromUTF8(Service.GetStringByID(TitleOfTab(item)));
  GetDialog()->SetTextW(title.UTF16());
  CheckTab(item);
  ShowDescription(nullptr);
  EnableCustomButtons(activeClass_ == PropRulerTab || activeClass_ == PropCustom, false);
  pMainDlgAppearance->ActiveTab(item);
}

bool CMainPropertyDlg::ChangeActiveTab(int item) {
  if (!Opened()) return false;
  const PropertyClass tabClass = GetActiveTabClass(item);
  // Only a change of class refills the list; a tab of the same class only updates the radio and
  // buttons.
  if (tabClass != activeClass_) {
    const bool subtypeSelected =
        list_->SelectedControl() && list_->SelectedControl()->GetStoredProperty()->IsTagName("Subtype");
    // A selected Subtype row, or ignored notifications, skip the row check; otherwise an invalid
    // row keeps the old tab and checks its radio again.
    if (!subtypeSelected && !list_->ValidateCurrentSelection() && !ignoreNotifications_) {
      CheckTab(activeTab_);
      return false;
    }
    ShowTab(item);
    // While notifications are ignored the caller refreshes the list itself, as ResetAll does.
    if (!ignoreNotifications_) list_->RefreshListCtrl();
    ShowDescription(nullptr);
  }
  activeTab_ = item;
  CheckTab(item);
  EnableCustomButtons(activeClass_ == PropRulerTab || activeClass_ == PropCustom, false);
  pMainDlgAppearance->ActiveTab(item);
  return true;
}

// ---- Rows ------------------------------------------------------------------------------

void CMainPropertyDlg::ShowDescription(const CMarkupProperties* property) {
  host::ADMItem* text = GetDialog() ? GetDialog()->GetItem(pd::kDescriptionText) : nullptr;
  if (!text) return;
  // A null property clears the text; otherwise the description follows two spaces.
  text->SetText(property ? "  " + property->TagDescription() : std::string());
}

// The block's own stored name is free for it: typing another name and then
// the old one again is no clash with itself.
bool CMainPropertyDlg::NameKnownOnPage(std::string_view name) const {
  const CMarkupBlock* reference = SelectedBlock();
  if (reference && name == reference->BlockName()) return false;
  return Service.IsBlockNameKnownInActivePage(name);
}

bool CMainPropertyDlg::ApplyKey(CMarkupProperties& property, const std::string& key) {
  // An empty key is always refused.
  if (key.empty()) {
    property.Alert(kMsgValueNotValid);
    return false;
  }
  // Only custom properties on the Custom tab can be renamed; every other key is accepted
  // unchanged.
  if (property.GetClass() != PropCustom || activeClass_ != PropCustom) return true;
  std::string repaired = key;
  // The check works on a copy, so the key the user typed is what gets tested and stored; a true
  // result refuses it.
  if (Service.CheckKeyName(repaired)) {
    property.Alert(kMsgNameCharacters);
    return false;
  }
  // Keeping the property's own name is no clash.
  if (key == property.TagName()) return true;
  if (IsKeyNameExists(key)) {
    property.Alert(kMsgPropertyNameTaken);
    return false;
  }
  const std::string oldName = property.TagName();  // renaming changes the property's own name
  kept_->UpdatePropertyName(oldName, key, host::ASText::FromUTF8(key));
  return true;
}

bool CMainPropertyDlg::ApplyValue(CMarkupProperties& property, const std::string& value) {
  // CheckNewValue checks name clashes through NameKnownOnPage; a nonzero result is the message id
  // to alert.
  const int refusal = property.CheckNewValue(value, [this](std::string_view name) { return NameKnownOnPage(name); });
  if (refusal != 0) {
    property.Alert(refusal);
    return false;
  }
  CMarkupProperties* kept = kept_->GetProperty(property.TagName());
  // A property missing from the kept list is accepted without being stored.
  if (!kept) return true;
  const bool changed = kept->TagValue() != value;
  // The value is written even when equal, and color properties are parsed again from it.
  kept->ASTextValue(host::ASText::FromUTF8(value));
  if (auto* color = dynamic_cast<CColorSpaceProperty*>(kept)) color->ParsePropertyValue();
  // Only a real change runs the fit method rule or the subtype handling.
  if (!changed) return true;
  if (kept->IsTagName("textflow")) list_->ApplyFitMethodRule();
  if (kept->IsTagName("Subtype")) SubtypeChanged();
  return true;
}

void CMainPropertyDlg::SubtypeChanged() {
  EnableTabButtons();
  const PropertyClass listClass = kept_->PropertyListClass();
  // Other classes give 0, which leaves the tab unchanged.
  const int tab = listClass == PropImage  ? pd::kImageTab
                  : listClass == PropPDF  ? pd::kPDFTab
                  : listClass == PropText ? pd::kTextTab
                                          : 0;
  if (tab && TabShown(tab)) ChangeActiveTab(tab);
}

// ---- Add, Delete, Reset all ---------------------------------------------------------------

bool CMainPropertyDlg::AddEditorAvailable() const {
  // On the custom and ruler tabs Add is usable only when the matching editor exists.
  if (activeClass_ == PropCustom) return FindPropertyEditor(PropertyEditorKind::NewProperty) != nullptr;
  if (activeClass_ == PropRulerTab) return FindPropertyEditor(PropertyEditorKind::RulerTab) != nullptr;
  return true;
}

void CMainPropertyDlg::EnableCustomButtons(bool add, bool del) {
  // Both buttons are shown when either flag is set, but Delete is enabled only by del.
  const bool shown = add || del;
  if (host::ADMItem* item = add_ ? add_->GetItem() : nullptr) {
    item->Show(shown);
    item->Enable(add && AddEditorAvailable());
  }
  if (host::ADMItem* item = delete_ ? delete_->GetItem() : nullptr) {
    item->Show(shown);
    item->Enable(del);
  }
}

void CMainPropertyDlg::Add() {
  if (!Opened()) return;
  // The current row must be the top row or valid before anything is added.
  if (!list_->OnTopCurrentSelection() && !list_->ValidateCurrentSelection()) return;
  if (activeClass_ == PropCustom) {
    const PropertyEditorProc editor = FindPropertyEditor(PropertyEditorKind::NewProperty);
    if (!editor) return;
    auto property = std::make_unique<CMarkupProperties>();
    PropertyEditorRequest request{*property, this};
    // The editor fills an empty property; one without a name or value is dropped.
    if (editor(request) && !property->TagName().empty() && !property->TagValue().empty())
      AddNewProperty(std::move(property), PropCustom);
    return;
  }
  if (activeClass_ != PropRulerTab) return;
  // A full ruler alerts and adds nothing.
  if (kept_->GetTextflowRulerSize() >= kMaxRulerTabs) return NoteAlert(Service.GetStringByID(kMsgRulerTabsFull));
  const PropertyEditorProc editor = FindPropertyEditor(PropertyEditorKind::RulerTab);
  if (!editor) return;
  const std::string stem = Service.GetStringByID(kMsgTabRowName);
  std::string name;
  // With stem S this tries S_1, S_2 and so on until a name is free; if S_1 and S_2 exist the row
  // is S_3 and n is 3 in its description.
  int n = 0;
  do name = host::text::FormatText("%s_%i", {stem, ++n});
  while (IsKeyNameExists(name));
  const std::string description = host::text::FormatText(Service.GetStringByID(kMsgTabRowDescription), {n});
  // A new row starts with the value "0 left" before the editor runs.
  auto tab = std::make_unique<CMarkupProperties>(name, "0 left", description, PropRulerTab, kTabRowMode);
  std::string alignChar;
  // alignChar receives the alignment character from the editor, applied after the row is added.
  PropertyEditorRequest request{*tab, this, true, &alignChar};
  if (!editor(request) || tab->TagName().empty() || tab->TagValue().empty()) return;
  AddNewProperty(std::move(tab), PropRulerTab);
  UpdateTabAlignChar(alignChar);
}

// The character goes into the kept list as well as the row's field: the
// row is not the selected one, so nothing else would apply it, and the next
// tab dialog reads the kept list.
void CMainPropertyDlg::UpdateTabAlignChar(const std::string& alignChar) {
  CMainPropertyDynamicCtrl* row = list_->FindControl("tabalignchar");
  if (!row) return NoteAlert("Cannot update TabAlignChar");
  row->SetEditValueText(alignChar);
  if (CMarkupProperties* kept = kept_->GetProperty("tabalignchar")) kept->TagValue(alignChar);
}

// Any other name is added to kept_ first, then its row to the list.
void CMainPropertyDlg::AddNewProperty(std::unique_ptr<CMarkupProperties> property, PropertyClass propertyClass) {
  // A name the list has already would merge into that property: never two
  // rows for one property.
  if (!property || IsKeyNameExists(property->TagName())) {
    if (property) property->Alert(kMsgPropertyNameTaken);
    return;
  }
  property->SetClass(propertyClass);
  // The reference is taken before the move; the object stays the same one that kept_ then owns.
  CMarkupProperties& added = *property;
  kept_->AddNewProperty(std::move(property), false);
  list_->AddCustomProperty(added);
}

void CMainPropertyDlg::DeleteProperty() {
  if (!Opened()) return;
  CMainPropertyDynamicCtrl* row = list_->SelectedControl();
  // Nothing happens without a selected row or when the top row is selected.
  if (!row || row->IsOnTopControl()) return;
  // The property leaves kept_ by name and is handed to the list with its row.
  std::unique_ptr<CMarkupProperties> removed = kept_->RemoveProperty(row->GetStoredProperty()->TagName());
  list_->DeleteSelectedProperty(std::move(removed));
  ShowDescription(nullptr);
  EnableCustomButtons(activeClass_ == PropRulerTab || activeClass_ == PropCustom, false);
}

void CMainPropertyDlg::ResetAll() {
  if (!Opened()) return;
  // Ignoring notifications lets the switch to General skip the row check and the list refresh,
  // which happen below after the defaults are back.
  IgnoreNotification(true);
  ChangeActiveTab(pd::kGeneralTab);
  // Properties with any of the kResetKeeps mode bits keep their values.
  kept_->RestoreDefaultValues(kResetKeeps);
  list_->ResetListCtrl();
  list_->RefreshListCtrl();
  EnableTabButtons();
  EnableCustomButtons(false, false);
  IgnoreNotification(false);
}

// ---- Editors ----------------------------------------------------------------------------------

bool CMainPropertyDlg::EditorAvailableFor(const CMarkupProperties& property) const {
  const std::optional<PropertyEditorKind> kind = EditorKindOf(property);
  // A property without an editor kind counts as editable in place.
  return !kind || FindPropertyEditor(*kind) != nullptr;
}

void CMainPropertyDlg::OpenEditor(CMainPropertyDynamicCtrl& row) {
  CMarkupProperties* property = row.GetStoredProperty();
  if (!property) return NoteAlert("No\tselected property found");
  const std::optional<PropertyEditorKind> kind = EditorKindOf(*property);
  if (!kind) return NoteAlert("Unknown property type");
  const PropertyEditorProc editor = FindPropertyEditor(*kind);
  if (!editor) return;
  // The editor works on a clone; if it returns false the row and kept property are untouched.
  AlertFrame(EditorContext(*kind), [&] {
    std::unique_ptr<CMarkupProperties> copy = property->Clone();
    std::string alignChar;
    PropertyEditorRequest request{*copy, this, false, &alignChar};
    if (!editor(request)) return;
    if (*kind == PropertyEditorKind::RulerTab) {
      if (copy->TagName().empty() || copy->TagValue().empty()) return;
      ReplaceTabRow(row, std::move(copy));
      return UpdateTabAlignChar(alignChar);
    }
    // A font name row is activated again after its editor.
    if (*kind == PropertyEditorKind::FontName) row.Activate(true);
    if (*kind == PropertyEditorKind::Color) {
      auto* kept = dynamic_cast<CColorSpaceProperty*>(property);
      auto* edited = dynamic_cast<CColorSpaceProperty*>(copy.get());
      // IgnoreMatch is copied straight onto the kept property, since the row text carries only the
      // value.
      if (kept && edited) kept->IgnoreMatch(edited->IgnoreMatch());
    }
    row.SetEditValueText(copy->TagValue());
  });
}

// An edited tab stop takes the row's place by its new position.
void CMainPropertyDlg::ReplaceTabRow(CMainPropertyDynamicCtrl& row, std::unique_ptr<CMarkupProperties> edited) {
  row.SetEditValueText(edited->TagValue());
  list_->SelectedControl(&row);
  // The old property is removed by its old name before the edited one is added, so a renamed stop
  // leaves no stale row.
  list_->DeleteSelectedProperty(kept_->RemoveProperty(row.GetStoredProperty()->TagName()));
  CMarkupProperties& added = *edited;
  kept_->AddNewProperty(std::move(edited), false);
  list_->AddCustomProperty(added);
}

// ---- Resizing and moving ---------------------------------------------------------------------

void CMainPropertyDlg::Notify(host::ADMNotifier* notifier) {
  CResizableDlg::Notify(notifier);
  // Only dialog-level notifications are handled, and only after the list exists.
  if (notifier->Item() || !list_) return;
  if (notifier->IsNotifierType(adm::kBoundsChangedNotifier)) {
    // A resize validates the current row unless notifications are ignored, then lays out and
    // remembers the area.
    if (!ignoreNotifications_) list_->ValidateCurrentSelection();
    DialogResized();
    RememberArea();
  } else if (notifier->IsNotifierType(adm::kWindowMovedByDragNotifier)) {
    host::ADMRect moved;
    MoveDialog(moved);
    RememberArea();
  }
}

void CMainPropertyDlg::DialogResized() {
  // The previous flag is restored rather than cleared, so a resize during ResetAll still ignores
  // notifications.
  const bool ignoring = ignoreNotifications_;
  IgnoreNotification(true);
  host::ADMRect laidOut;
  ResizeControls(laidOut);
  list_->ResizeListCtrl();
  IgnoreNotification(ignoring);
}

void CMainPropertyDlg::RememberArea() {
  if (pMainDlgAppearance && GetDialog()) pMainDlgAppearance->Area(GetDialog()->GetBoundsRect());
}

// ---- OK -------------------------------------------------------------------------------------------

// The Rect text shown is rounded to the page unit: only a text the user
// changed is turned back into page space, so an untouched block never
// moves.
void CMainPropertyDlg::PrepareRectForWriting() {
  CMarkupProperties* rect = kept_->GetProperty("Rect");
  if (!rect) return;
  const std::string shown = rect->TagValue();
  // Example: a shown text still equal to rectShown_ writes back rectStored_ exactly.
  rect->TagValue(shown == rectShown_ ? rectStored_ : Service.TransformBlockRectPropertyFromUI(shown));
}

void CMainPropertyDlg::WriteBlock(CMarkupBlock& block, bool single, CMarkupPageCollection* page) {
  CMarkupBlockProperties& list = *block.PropertyList();
  // A kept property is marked invalidated when its value differs from the block's own; properties
  // the block lacks are left unmarked.
  for (const std::string& name : kept_->Names()) {
    CMarkupProperties* kept = kept_->GetProperty(name);
    if (const CMarkupProperties* own = list.GetProperty(name)) kept->Invalidated(kept->TagValue() != own->TagValue());
  }
  // A single block's list is replaced by clones of every kept property; for a group only
  // group-editable ones are added.
  if (single) list.ClearAllProperties(false);
  for (const std::string& name : kept_->Names()) {
    const CMarkupProperties* kept = kept_->GetProperty(name);
    if (single || kept->TagHasMode(mode::kGroupEditable)) list.AddNewProperty(kept->Clone(), false);
  }
  // Defaults are applied only for a single block whose page belongs to a document collection.
  if (single && page && page->GetParentDocCollection())
    page->GetParentDocCollection()->DefaultPropCollection().DefaultPropertiesList(&list);
  block.UpdateBlocksPosition();
  if (CMarkupBlockOwner* owner = block.PageCollectionRefernce()) owner->Validate(false);
}

bool CMainPropertyDlg::Validate() {
  // Without a reference block or a kept list nothing is written and false is returned.
  if (!SelectedBlock() || !kept_) return false;
  CMarkupPageCollection* page = ActivePageCollection();
  // The backup group opened here closes with SetUndoBackupGroup once every block is written.
  if (page) page->ActivateBackupGroup();
  PrepareRectForWriting();
  const int count = selection_.GetSize();
  host::AVPageView* view = nullptr;
  for (int i = 0; i < count; ++i) {
    CMarkupBlock* block = selection_.GetNthBlock(i);
    // Locked blocks are skipped, and only blocks found on the active page are backed up for undo.
    if (!block || block->Lock()) continue;
    if (page && page->GetBlock(block->BlockID())) page->AddBlockForBackup(*block, kBackupProperties);
    WriteBlock(*block, count == 1, page);
    view = block->PageView();
  }
  // Only the view of the last written block is invalidated.
  if (view) view->Invalidate(nullptr);
  if (page) page->SetUndoBackupGroup();
  return true;
}

void CMainPropertyDlg::DestroySelf() {
  // The list, filled from kept_, is released before kept_.
  tabs_.clear();
  add_.reset();
  delete_.reset();
  resetAll_.reset();
  list_.reset();
  kept_.reset();
}

int StartMarkupPropertiesDialog(CMarkupSelectionGroup& selection) {
  // Returns -1 without opening when nothing is selected; otherwise returns the modal result.
  if (!selection.GetSelectedBlock()) return -1;
  CMainPropertyDlg dialog(selection);
  return dialog.Modal(gExtensionID, property_dialog::kName, Service.GetLocalIDD(property_dialog::kResourceID),
                      adm::kResizingModalStyle);
}
