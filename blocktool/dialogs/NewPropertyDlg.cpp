/*
 * Lets the user add a custom property by choosing one of four value types, then entering a name
 * and a value. The type list keeps each type's string number in its entries and tells the dialog
 * on each notification, and the dialog then resizes the value field's limit. On OK, Validate trims
 * both fields and then checks them in a fixed order: name present, name free in the opener's list,
 * then the value against the type. Only when all checks pass does Accept write mode, class, value,
 * name and description into the property.
 */
#include "blocktool/dialogs/NewPropertyDlg.h"

#include <vector>

#include "blocktool/Messages.h"
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace np = new_property_dialog;
namespace adm = host::adm;

namespace {

// Each value type pairs the string that names it with the PropertyMode that Accept stores.
struct ValueType {
  int name;  // string number, also the entry's ID
  PropertyMode mode;
};

// In the order the list shows them; the first is chosen at opening.
constexpr ValueType kValueTypes[] = {
    {kMsgTypeText, 0},
    {kMsgTypePDFName, mode::kName},
    {kMsgTypeNumber, mode::kNumber},
    {kMsgTypeSequence, mode::kFixedCount | mode::kArray | mode::kNumber},
};

// An unknown string number gets mode 0, the same mode as plain text.
PropertyMode ModeOf(int typeString) {
  for (const ValueType& type : kValueTypes)
    if (type.name == typeString) return type.mode;
  return 0;
}

// Any nonzero result from CheckKeyName counts as a refusal. The text is taken by value because the
// check receives its own copy.
bool ChangedByKeyCheck(std::string text) { return Service.CheckKeyName(text) != 0; }

}  // namespace

// ---- Type list ----------------------------------------------------------------------------

CNewPropertyTypeListCtrl::CNewPropertyTypeListCtrl(host::ADMItem* item, CNewPropertyDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CNewPropertyTypeListCtrl::FillList() {
  host::ADMList* list = GetItem() ? GetItem()->GetList() : nullptr;
  if (!list) return;
  while (list->NumberOfEntries() > 0) list->RemoveEntry(list->NumberOfEntries() - 1);
  for (const ValueType& type : kValueTypes) {
    host::ADMEntry* entry = list->InsertEntry(list->NumberOfEntries());
    entry->SetText(Service.GetStringByID(type.name));
    entry->SetID(type.name);
    // The string number is stored in the pointer-sized user data, so SelectedType can read it back
    // without looking up the entry's text.
    entry->SetUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(type.name)));
  }
  // Activating the first entry makes text the chosen type at opening.
  if (host::ADMEntry* first = list->GetEntry(0)) first->Activate(true);
}

int CNewPropertyTypeListCtrl::SelectedType() const {
  host::ADMList* list = GetItem() ? GetItem()->GetList() : nullptr;
  const host::ADMEntry* active = list ? list->GetActiveEntry() : nullptr;
  return active ? static_cast<int>(reinterpret_cast<std::intptr_t>(active->GetUserData())) : 0;
}

void CNewPropertyTypeListCtrl::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  // Every notification of the list, not only a change of choice, passes the current type on. With
  // no active entry that type is 0.
  dialog_.UpdateType(SelectedType());
}

// ---- Dialog -------------------------------------------------------------------------------

CNewPropertyDlg::~CNewPropertyDlg() = default;

void CNewPropertyDlg::InitSelf() {
  GetDialog()->SetDefaultItemID(1);
  GetDialog()->SetCancelItemID(2);
  // The list is filled even without a property, so a type can always be read.
  if (host::ADMItem* list = Item(np::kTypeList)) {
    types_ = std::make_unique<CNewPropertyTypeListCtrl>(list, *this);
    types_->FillList();
  }
  if (!property_) return;
  if (host::ADMItem* name = Item(np::kNameField)) {
    name->SetMaxTextLength(np::kMaxNameBytes);
    name->SetText(property_->TagName());
  }
  if (host::ADMItem* value = Item(np::kValueField)) {
    // The value field's first limit comes from the property. UpdateType replaces it once the list
    // reports a type.
    value->SetMaxTextLength(property_->GetTextLengthLimit());
    value->SetText(property_->TagValue());
  }
}

void CNewPropertyDlg::UpdateType(int typeString) {
  if (host::ADMItem* value = Item(np::kValueField))
    value->SetMaxTextLength(typeString == kMsgTypePDFName ? np::kMaxPDFNameBytes : 4096);
}

bool CNewPropertyDlg::IsKeyNameExists(const std::string& name) const {
  return opener_ && opener_->IsKeyNameExists(name);
}

std::string CNewPropertyDlg::ValueRefusal(int typeString, const std::string& name, const std::string& value) const {
  std::string message;
  // An empty value is refused with no message of its own, only the final "not valid" line.
  bool accepted = !value.empty();
  if (accepted) {
    std::vector<float> numbers;
    switch (typeString) {
      case kMsgTypePDFName:
        if (value.size() > static_cast<std::size_t>(np::kMaxPDFNameBytes)) {
          accepted = false;
          message += Service.GetStringByID(kMsgTextTooLong) + "\n";
        }
        break;
      case kMsgTypeNumber:
        // A number needs exactly one parsed value: "3 4" yields 2 and is refused.
        accepted = Service.ParseFloatSequence(value, numbers, false) == 1;
        break;
      case kMsgTypeSequence:
        // A sequence needs at least one parsed value. Plain text and type 0 need only a non-empty
        // value.
        accepted = Service.ParseFloatSequence(value, numbers, false) >= 1;
        break;
      default:
        break;
    }
  }
  // The name is always checked; the value is checked as a key as well only for a PDF name.
  if (ChangedByKeyCheck(name) || (typeString == kMsgTypePDFName && ChangedByKeyCheck(value))) {
    accepted = false;
    message += Service.GetStringByID(kMsgNameCharacters) + "\n";
  }
  if (accepted) return {};
  // Messages build up one per line, and the formatted "not valid" line, naming the property,
  // always comes last.
  return message + host::text::FormatText(Service.GetStringByID(kMsgValueNotValid), {name});
}

bool CNewPropertyDlg::Validate() {
  if (!property_) return true;
  const host::ASScript script = property_->ScriptEncoding();
  // Both texts are trimmed using the property's script encoding, so the checks below see the
  // trimmed form.
  const std::string name = Service.TrimItemText(Item(np::kNameField), script);
  const std::string value = Service.TrimItemText(Item(np::kValueField), script);
  if (name.empty()) {
    gAcroViewHFT->AlertNote(Service.GetStringByID(kMsgEnterPropertyName));
    return false;
  }
  // The name is checked against the opener's list; with no opener no name counts as taken.
  if (IsKeyNameExists(name)) {
    gAcroViewHFT->AlertNote(Service.GetStringByID(kMsgPropertyNameTaken));
    return false;
  }
  const int type = types_ ? types_->SelectedType() : 0;
  // Each failed check shows one alert and returns false, which keeps the dialog open.
  if (const std::string refusal = ValueRefusal(type, name, value); !refusal.empty()) {
    gAcroViewHFT->AlertNote(refusal);
    return false;
  }
  Accept(type, name, value);
  return true;
}

// Only reached from Validate after every check passed and property_ was confirmed non-null.
void CNewPropertyDlg::Accept(int typeString, const std::string& name, const std::string& value) {
  property_->TagMode(ModeOf(typeString));
  property_->SetClass(PropCustom);
  property_->ASTextValue(host::ASText::FromUTF8(value));
  property_->TagASTextName(host::ASText::FromUTF8(name));
  property_->TagDescription(Service.GetStringByID(kMsgCustomDescription));
}

void CNewPropertyDlg::DestroySelf() { types_.reset(); }

bool EditNewProperty(PropertyEditorRequest& request) {
  return AlertFrame(
      "New Property",
      [&] {
        CNewPropertyDlg dialog(request.opener);
        dialog.SetProperty(&request.property);
        // True only when the dialog ends with item 1, the default item set in InitSelf.
        return dialog.Modal(gExtensionID, np::kName, Service.GetLocalIDD(np::kResourceID), adm::kModalStyle) == 1;
      },
      false);
}
