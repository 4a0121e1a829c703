// A block's font chosen from the font table, in the properties dialog's
// pop-up and in the font name dialog. Both lists are filled the same way:
// the fonts chosen so far in this run, a separator, then every font (base
// fonts, a separator, system fonts), each with an icon for its font type.
#pragma once

#include <memory>
#include <string>

#include "blocktool/dialogs/MainPropertyDlgDynamicCtrl.h"
#include "blocktool/dialogs/PropertyEditors.h"
#include "dialogframework/CAcroADMDialog.h"

class CFontNameDlg;
class CMarkupProperties;

namespace font_name_dialog {
inline constexpr const char* kName = "Zolt:FontName";
inline constexpr int kResourceID = 137;
inline constexpr int kNameField = 3;
inline constexpr int kList = 4;
// The icons of the font types, in the family "Zolt:Logo".
inline constexpr const char* kIcons = "Zolt:Logo";
inline constexpr int kOtherIcon = 129;
inline constexpr int kType0Icon = 130;
inline constexpr int kType1Icon = 131;
inline constexpr int kTrueTypeIcon = 132;
}  // namespace font_name_dialog

// Fills the list of an item with the font table.
class CFontNameListCtrl {
 public:
  explicit CFontNameListCtrl(host::ADMItem* item) : item_(item) {}
  virtual ~CFontNameListCtrl() = default;
  // The first entry naming the property's font is chosen; a pop-up with a
  // text field shows the property's value.
  void FillList(const CMarkupProperties& property);

 private:
  host::ADMItem* item_;
};

// The font pop-up of the fontname row: a font chosen there joins the chosen
// fonts at the top of every font list.
class CFontNameComboList : public CMainPropertyDynamicComboBox {
 public:
  CFontNameComboList(CMainPropertyDynamicCtrl& row, host::ADMItem* item);
  ~CFontNameComboList() override;
  void Notify(host::ADMNotifier* notifier) override;
  void FillList();
  // Marks the row's font as chosen.
  void Validate();

 private:
  std::unique_ptr<CFontNameListCtrl> fonts_;
  int chosenIndex_ = -1;
};

// The list of the font name dialog: a click copies the name into the field.
class CFontNameList : public BaseADMItem {
 public:
  CFontNameList(host::ADMItem* item, CFontNameDlg& dialog);
  void FillList(const CMarkupProperties& property) { fonts_.FillList(property); }
  void Notify(host::ADMNotifier* notifier) override;

 private:
  CFontNameListCtrl fonts_;
  CFontNameDlg& dialog_;
};

class CFontNameDlg : public CAcroADMDialog {
 public:
  explicit CFontNameDlg(CMainPropertyDlg* opener = nullptr) : opener_(opener) {}
  ~CFontNameDlg() override;

  // The property edited: a copy the opener owns; OK writes the field's text
  // into it as typed, whether the table knows the font or not.
  void SetProperty(CMarkupProperties* property) { property_ = property; }

  void InitSelf() override;
  bool Validate() override;
  void DestroySelf() override;

  void SetChosenFontName(const host::ASText& name);

 private:
  CMainPropertyDlg* opener_;
  CMarkupProperties* property_ = nullptr;
  std::unique_ptr<CFontNameList> list_;
};

// The editor of the fontname property for the properties dialog.
bool EditFontName(PropertyEditorRequest& request);
