// Where a block's contents sit inside the block: a horizontal and a vertical
// percentage, each shown by a slider that snaps to 0, 50 and 100 and by a
// field that takes any whole number from 0 to 100. Each pair follows the
// other while the user edits.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "blocktool/dialogs/PropertyEditors.h"
#include "dialogframework/CAcroADMDialog.h"

class CMarkupProperties;
class CPositionDlg;

namespace position_dialog {
inline constexpr const char* kName = "Zolt:Position";
inline constexpr int kResourceID = 134;
inline constexpr int kHorizontalPlace = 12;  // hidden placeholders of the sliders
inline constexpr int kVerticalPlace = 6;
inline constexpr int kHorizontalField = 14;
inline constexpr int kVerticalField = 8;
inline constexpr int kHorizontalSlider = 15;  // made at run time
inline constexpr int kVerticalSlider = 16;
inline constexpr int kMaxPercent = 100;
inline constexpr int kFieldDigits = 3;
}  // namespace position_dialog

class CPositionSliderCtrl : public BaseADMItem {
 public:
  // Makes the scroll bar itemID at the bounds; deleting the object destroys it.
  CPositionSliderCtrl(CPositionDlg& dialog, host::ADMDialog* admDialog, const host::ADMRect& bounds, int itemID,
                      int start);
  void SetMaxPos(int max);
  // Moves the slider to the percentage without snapping. The vertical
  // slider runs from 100 at its top to 0 at its bottom.
  void SetCurrentPos(int percent);
  void Notify(host::ADMNotifier* notifier) override;

 private:
  int ItemValueFor(int percent) const;

  CPositionDlg& dialog_;
  int current_ = 0;
  int max_ = position_dialog::kMaxPercent;
};

class CPositionEditCtrl : public BaseADMItem {
 public:
  CPositionEditCtrl(host::ADMItem* item, CPositionDlg& dialog, int start);
  void SetValue(int percent);
  std::string GetText() const;
  void Notify(host::ADMNotifier* notifier) override;

 private:
  void Typed();

  CPositionDlg& dialog_;
  int current_ = 0;
};

class CPositionDlg : public CAcroADMDialog {
 public:
  explicit CPositionDlg(CMainPropertyDlg* opener = nullptr) : opener_(opener) {}
  ~CPositionDlg() override;

  // The property edited: a copy the opener owns; OK writes both fields'
  // texts into it.
  void SetProperty(CMarkupProperties* property) { property_ = property; }

  void InitSelf() override;
  bool NotifyOK() override;
  bool Validate() override;
  void DestroySelf() override;

  // A slider moved: its field shows the value.
  void UpdateEditCtrl(int percent, int sliderID);
  // A field changed: its slider goes to the value.
  void UpdateSlider(int percent, int fieldID);

 private:
  void MakeSlider(int placeholderID, int sliderID, int start, std::unique_ptr<CPositionSliderCtrl>& slider);
  void AttachField(int fieldID, int start, std::unique_ptr<CPositionEditCtrl>& field);
  std::string FieldText(const std::unique_ptr<CPositionEditCtrl>& field) const;

  CMainPropertyDlg* opener_;
  CMarkupProperties* property_ = nullptr;
  std::unique_ptr<CPositionSliderCtrl> horizontalSlider_;
  std::unique_ptr<CPositionSliderCtrl> verticalSlider_;
  std::unique_ptr<CPositionEditCtrl> horizontalField_;
  std::unique_ptr<CPositionEditCtrl> verticalField_;
  // What the fields showed when OK was pressed.
  std::optional<std::array<std::string, 2>> shownAtOK_;
};

// The editor of the position property for the properties dialog.
bool EditPosition(PropertyEditorRequest& request);
