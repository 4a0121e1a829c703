// Defines a property of the user's own for the block being edited: its name,
// its value and one of four value types, each with its own rule for values.
#pragma once

#include <memory>
#include <string>

#include "blocktool/dialogs/PropertyEditors.h"
#include "dialogframework/CAcroADMDialog.h"

class CMainPropertyDlg;
class CMarkupProperties;
class CNewPropertyDlg;

namespace new_property_dialog {
inline constexpr const char* kName = "Zolt:NewProperty";
inline constexpr int kResourceID = 129;
inline constexpr int kTypeList = 4;
inline constexpr int kNameField = 6;
inline constexpr int kValueField = 11;
inline constexpr int kMaxNameBytes = 125;
inline constexpr int kMaxPDFNameBytes = 125;
}  // namespace new_property_dialog

// The list of value types; each entry's ID and user data is the number of
// the string that names the type.
class CNewPropertyTypeListCtrl : public BaseADMItem {
 public:
  CNewPropertyTypeListCtrl(host::ADMItem* item, CNewPropertyDlg& dialog);
  void FillList();
  // The string number of the chosen type; 0 when none is chosen.
  int SelectedType() const;
  void Notify(host::ADMNotifier* notifier) override;

 private:
  CNewPropertyDlg& dialog_;
};

class CNewPropertyDlg : public CAcroADMDialog {
 public:
  explicit CNewPropertyDlg(CMainPropertyDlg* opener) : opener_(opener) {}
  ~CNewPropertyDlg() override;

  // The property being defined: the caller's; OK gives it name, value,
  // type, class and description.
  void SetProperty(CMarkupProperties* property) { property_ = property; }

  void InitSelf() override;
  bool Validate() override;
  void DestroySelf() override;

  // The value field takes at most as much as the type allows.
  void UpdateType(int typeString);
  bool IsKeyNameExists(const std::string& name) const;

 private:
  host::ADMItem* Item(int id) const { return GetDialog() ? GetDialog()->GetItem(id) : nullptr; }
  // The messages that refuse the value for the type, "" when it is accepted.
  std::string ValueRefusal(int typeString, const std::string& name, const std::string& value) const;
  void Accept(int typeString, const std::string& name, const std::string& value);

  CMainPropertyDlg* opener_;
  CMarkupProperties* property_ = nullptr;
  std::unique_ptr<CNewPropertyTypeListCtrl> types_;
};

// The editor behind Add on the custom tab.
bool EditNewProperty(PropertyEditorRequest& request);
