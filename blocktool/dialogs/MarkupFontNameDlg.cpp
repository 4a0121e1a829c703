/*
 * Fills font lists from the global font table and wires them into two places: the fontname row's
 * pop-up in the properties dialog, and the modal font name dialog. CFontNameListCtrl::FillList
 * does the filling for both. In the pop-up, a user choice is checked through the row list, the
 * font is marked chosen and the list is refilled, so that font moves into the chosen group at the
 * top. In the dialog, clicking an entry copies its name into the name field, and OK writes that
 * field's text into the property.
 */
#include "blocktool/dialogs/MarkupFontNameDlg.h"

#include "blocktool/host/EnumSysFonts.h"
#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/Service.h"
#include "dialogframework/ADMAcroSDK.h"
#include "host/PluginEntry.h"

namespace fn = font_name_dialog;
namespace adm = host::adm;

namespace {

// The atoms are looked up each time an object is built, and FillList builds one per call.
struct FontTypeAtoms {
  host::ASAtom type1 = gCoreHFT->AtomFromString("Type1");
  host::ASAtom mmType1 = gCoreHFT->AtomFromString("MMType1");
  host::ASAtom type0 = gCoreHFT->AtomFromString("Type0");
  host::ASAtom trueType = gCoreHFT->AtomFromString("TrueType");

  // TrueType is tested first. Type1 and MMType1 share one icon, and any type not listed gets the
  // other icon.
  int IconOf(const CEnumFont& font) const {
    if (font.IsFontType(trueType)) return fn::kTrueTypeIcon;
    if (font.IsFontType(type1) || font.IsFontType(mmType1)) return fn::kType1Icon;
    if (font.IsFontType(type0)) return fn::kType0Icon;
    return fn::kOtherIcon;
  }
};

void InsertSeparator(host::ADMList& list, int& index) {
  // A separator takes the next running index as its ID, the same counter as the fonts, so entry
  // IDs follow list positions.
  host::ADMEntry* entry = list.InsertEntry(index);
  entry->MakeSeparator(true);
  entry->SetID(index++);
}

}  // namespace

// ---- Filling a list -----------------------------------------------------------------------

void CFontNameListCtrl::FillList(const CMarkupProperties& property) {
  // Returns without doing anything when the item has no list.
  host::ADMList* list = item_ ? item_->GetList() : nullptr;
  if (!list) return;
  const FontTypeAtoms types;
  // Entries are removed from the end, so the indices still to be removed stay valid.
  for (int i = list->NumberOfEntries() - 1; i >= 0; --i) list->RemoveEntry(i);
  // Starts as the property's own text, so an editable pop-up still shows the value when no table
  // font matches it.
  host::ASText valueText = property.ASTextValue();
  const host::ASAtom valueAtom = gCoreHFT->AtomFromString(property.TagValue());
  const int total = EnumFontsTable.GetSize();
  int index = 0;
  bool selected = false;
  // Pass one lists only fonts marked Chosen; pass two lists every font, with the table's
  // separators. For fonts A, B (chosen) and C, where a separator comes before C, the list becomes
  // B, separator, A, B, separator, C. Only the first match, from pass one, is activated.
  for (const bool chosenPass : {true, false}) {
    for (int k = 0; k < total; ++k) {
      if (!chosenPass && EnumFontsTable.IsFontSeparator(k)) InsertSeparator(*list, index);
      const host::ASAtom atom = EnumFontsTable.GetNthFont(k);
      const CEnumFont* font = EnumFontsTable.GetFont(atom);
      // Table slots with no font are skipped in both passes, but a separator before one is still
      // inserted in pass two.
      if (!font || (chosenPass && !font->Chosen())) continue;
      const host::ASText text = font->GetASFontName();
      host::ADMEntry* entry = list->InsertEntry(index);
      ADMUtils::SetASText(entry, &text);
      entry->SetID(index++);
      entry->SetPictureID(types.IconOf(*font), fn::kIcons);
      if (!selected && atom == valueAtom) {
        entry->Activate(true);
        selected = true;
        valueText = text;
      }
    }
    // The separator after the chosen group is added only when that group placed an entry.
    if (chosenPass && index > 0) InsertSeparator(*list, index);
  }
  if (item_->TypeName() == adm::kTextEditPopupType) ADMUtils::SetASText(item_, &valueText);
}

// ---- The fontname row's pop-up ------------------------------------------------------------

CFontNameComboList::CFontNameComboList(CMainPropertyDynamicCtrl& row, host::ADMItem* item)
    : CMainPropertyDynamicComboBox(row, item) {}

CFontNameComboList::~CFontNameComboList() = default;

void CFontNameComboList::FillList() {
  if (!GetItem() || !Row().GetStoredProperty()) return;
  // The list filler is created on first use and then reused; without an item or a stored property
  // nothing is filled.
  if (!fonts_) fonts_ = std::make_unique<CFontNameListCtrl>(GetItem());
  fonts_->FillList(*Row().GetStoredProperty());
}

void CFontNameComboList::Validate() {
  const CMarkupProperties* property = Row().GetStoredProperty();
  if (!GetItem() || GetItem()->GetText().empty() || !property) return;
  // The font is looked up from the stored property's tag value; the item's text is only checked
  // for being non-empty. A name the table lacks is ignored.
  if (CEnumFont* font = EnumFontsTable.GetFont(gCoreHFT->AtomFromString(property->TagValue()))) font->Chosen(true);
}

// A choice is applied at once; the font then moves up among the chosen
// fonts. When the row left before cannot be applied, the choice is undone.
void CFontNameComboList::Notify(host::ADMNotifier* notifier) {
  CMainPropertyDynamicItem::Notify(notifier);
  host::ADMItem* item = GetItem();
  if (!item) return;
  if (notifier->IsNotifierType(adm::kTextSelectionChangeNotifier) && item->IsActive())
    return Row().List().FieldEntered(Row());
  if (!notifier->IsNotifierType(adm::kUserChangedNotifier)) return;
  CMainPropertyDynamicListCtrl& rows = Row().List();
  rows.SelectedControl(&Row());
  host::ADMList* list = item->GetList();
  // The row left before is validated first. If it fails, the entry recorded last time is
  // reactivated and the new choice is discarded.
  if (rows.ValidatePreviousSelection()) {
    if (rows.ValidateCurrentSelection()) {
      const host::ADMEntry* active = list ? list->GetActiveEntry() : nullptr;
      // The index is read from the list before FillList rebuilds it.
      chosenIndex_ = active ? active->Index() : -1;
      // The font is marked chosen before the refill, so it appears in the chosen group of the new
      // list.
      Validate();
      FillList();
    }
  } else if (host::ADMEntry* former = list ? list->GetEntry(chosenIndex_) : nullptr) {
    former->Activate(true);
  }
  item->Invalidate();
}

// ---- The font name dialog -----------------------------------------------------------------

CFontNameList::CFontNameList(host::ADMItem* item, CFontNameDlg& dialog)
    : BaseADMItem(item, &dialog), fonts_(item), dialog_(dialog) {}

void CFontNameList::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  host::ADMList* list = GetItem() ? GetItem()->GetList() : nullptr;
  host::ADMEntry* active = list ? list->GetActiveEntry() : nullptr;
  // Only a user change with an active entry copies text, and the text copied is the table's name
  // for the font.
  if (active && notifier->IsNotifierType(adm::kUserChangedNotifier))
    dialog_.SetChosenFontName(ADMUtils::GetASText(active));
}

CFontNameDlg::~CFontNameDlg() = default;

void CFontNameDlg::InitSelf() {
  AlertFrame("FontName Dialog init", [&] {
    GetDialog()->SetDefaultItemID(1);
    GetDialog()->SetCancelItemID(2);
    // Without a property, neither the field nor the list is filled and no list wrapper is made, so
    // clicks do nothing.
    if (!property_) return;
    if (host::ADMItem* field = GetDialog()->GetItem(fn::kNameField)) {
      const host::ASText& value = property_->ASTextValue();
      ADMUtils::SetASText(field, &value);
    }
    if (host::ADMItem* list = GetDialog()->GetItem(fn::kList)) {
      list_ = std::make_unique<CFontNameList>(list, *this);
      list_->FillList(*property_);
    }
  });
}

void CFontNameDlg::SetChosenFontName(const host::ASText& name) {
  if (host::ADMItem* field = GetDialog() ? GetDialog()->GetItem(fn::kNameField) : nullptr) {
    ADMUtils::SetASText(field, &name);
    field->Invalidate();
  }
}

bool CFontNameDlg::Validate() {
  const host::ADMItem* field = GetDialog()->GetItem(fn::kNameField);
  // The text goes in as typed, including a name typed over one picked from the list.
  if (field && property_) property_->TagValue(field->GetText());
  return true;
}

void CFontNameDlg::DestroySelf() { list_.reset(); }

bool EditFontName(PropertyEditorRequest& request) {
  return AlertFrame(
      "Font Name",
      [&] {
        // The opener is handed to the dialog, which edits request.property in place; true only
        // when OK (item 1) closes it.
        CFontNameDlg dialog(request.opener);
        dialog.SetProperty(&request.property);
        return dialog.Modal(gExtensionID, fn::kName, Service.GetLocalIDD(fn::kResourceID), adm::kModalStyle) == 1;
      },
      false);
}
