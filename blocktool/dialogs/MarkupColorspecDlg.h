// A colour property's editor: a colour space chosen from a pop-up and its
// components typed in; for DeviceRGB a colour picker; for a spot colour the
// spot name (typed, or picked from the libraries), the tint and, for a name
// no library knows, an alternate colour edited in a second copy of this
// dialog. The Separation layout shows the tint and alternate rows and grows
// the dialog; the other layouts hide them.
#pragma once

#include <memory>
#include <string>

#include "blocktool/dialogs/PropertyEditors.h"
#include "dialogframework/CAcroADMDialog.h"

class CColorSpaceProperty;
class CColorSpecDlg;

namespace color_spec_dialog {
inline constexpr const char* kName = "Zolt:ColorSpec";
inline constexpr int kResourceID = 135;
inline constexpr int kSpaceList = 4;
inline constexpr int kValuesLabel = 5;
inline constexpr int kValues = 6;
inline constexpr int kTintLabel = 7;
inline constexpr int kPicker = 8;
inline constexpr int kTint = 9;
inline constexpr int kSpotLibrary = 10;
inline constexpr int kAltLabel = 11;  // the alternate row, made at run time
inline constexpr int kAltField = 12;
inline constexpr int kAltButton = 13;
// What an empty alternate field opens the alternate's dialog on.
inline constexpr const char* kDefaultAlternate = "DeviceGray [0]";
}  // namespace color_spec_dialog

// The pop-up of colour spaces: choosing one, even the one shown, puts that
// space's default components in.
class CColorSpecNameList : public BaseADMItem {
 public:
  CColorSpecNameList(host::ADMItem* item, CColorSpecDlg& dialog, CColorSpaceProperty& property);
  void InitializeList();
  std::string SelectedSpace() const;
  void Notify(host::ADMNotifier* notifier) override;

 private:
  CColorSpecDlg& dialog_;
  CColorSpaceProperty& property_;
};

// The values field: each keystroke decides whether the alternate row is asked for.
class CColorvalueEditCtrl : public BaseADMItem {
 public:
  CColorvalueEditCtrl(host::ADMItem* item, CColorSpecDlg& dialog);
  void Notify(host::ADMNotifier* notifier) override;

 private:
  CColorSpecDlg& dialog_;
};

// A button that calls back into the dialog when pressed.
class CColorSpecButton : public BaseADMItem {
 public:
  using Action = void (CColorSpecDlg::*)();
  CColorSpecButton(host::ADMItem* item, CColorSpecDlg& dialog, Action action);
  void Notify(host::ADMNotifier* notifier) override;

 private:
  CColorSpecDlg& dialog_;
  Action action_;
};

class CColorSpecRGBBtn : public CColorSpecButton {
 public:
  CColorSpecRGBBtn(host::ADMItem* item, CColorSpecDlg& dialog);
};

class CColorSpecSeparationBtn : public CColorSpecButton {
 public:
  CColorSpecSeparationBtn(host::ADMItem* item, CColorSpecDlg& dialog);
};

class CAltColorBtn : public CColorSpecButton {
 public:
  CAltColorBtn(host::ADMItem* item, CColorSpecDlg& dialog);
};

class CColorSpecDlg : public CAcroADMDialog {
 public:
  CColorSpecDlg();
  ~CColorSpecDlg() override;

  // The property edited: a copy the opener owns; OK sets its space and
  // components (and may clear its ignore-match flag).
  void SetProperty(CColorSpaceProperty* property) { property_ = property; }

  void InitSelf() override;
  bool Validate() override;
  void DestroySelf() override;

  std::string GetValuesText() const;
  std::string GetAltColorText() const;
  void SetAltColorText(const std::string& text);
  // Shows the layout of the space and the colour's values in it.
  void SetValuesText(const std::string& space, const std::string& values);
  void SetSpotColorName(const std::string& name);
  void SetDefaultValuesForColorSpace(const std::string& space);
  bool IsValuesListValid(const std::string& space, const std::string& values) const;
  // The alternate row is asked for only for spot names no library knows.
  void EnableAltColor(const std::string& name);

  void PickColor();
  void ChooseSpotColor();
  void EditAltColor();

 private:
  host::ADMItem* Item(int id) const { return GetDialog() ? GetDialog()->GetItem(id) : nullptr; }
  void ShowItem(int id, bool shown) const;
  void EnableItem(int id, bool enabled) const;
  void LayOutSeparation(const std::string& values);
  void LayOutPlain(const std::string& values);
  void PlaceButtonsAndSize(int grow);
  bool IsAlternateValid(const std::string& alternate) const;
  // The spot colour text, or "" after the alert that refuses it.
  std::string SeparationText(const std::string& spotName);

  int numValues_ = -1;
  CColorSpaceProperty* property_ = nullptr;
  std::unique_ptr<CColorSpecNameList> spaces_;
  std::unique_ptr<CColorSpecRGBBtn> picker_;
  std::unique_ptr<CColorvalueEditCtrl> values_;
  std::unique_ptr<CColorSpecSeparationBtn> library_;
  std::unique_ptr<CAltColorBtn> altButton_;
  std::unique_ptr<BaseADMItem> altLabel_;
  std::unique_ptr<BaseADMItem> altField_;
  host::ADMRect valuesBounds_;
  host::ADMRect okBounds_;
  host::ADMRect cancelBounds_;
  host::ADMRect dialogBounds_;  // the dialog's own size: (0, 0, height, width)
};

// The editor of colour properties for the properties dialog.
bool EditColor(PropertyEditorRequest& request);
