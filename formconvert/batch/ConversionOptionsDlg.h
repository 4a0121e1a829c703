// The conversion options dialog: edits a copy of the conversion mode, which
// the caller keeps when the dialog ends with OK.
#pragma once

#include "dialogframework/CAcroADMDialog.h"
#include "formconvert/fields/ConversionOptions.h"

namespace conversion_options_dialog {
inline constexpr const char* kName = "Zolt:ConversionOptions";
inline constexpr int kResourceID = 128;
inline constexpr int kTextFields = 4;
inline constexpr int kSignatureFields = 5;
inline constexpr int kButtonFields = 6;
inline constexpr int kChoiceFields = 7;
inline constexpr int kNewBlock = 9;
inline constexpr int kUpdateBlock = 10;
inline constexpr int kKeepConverted = 12;
inline constexpr int kRemoveConverted = 13;
inline constexpr int kKeepOthers = 15;
inline constexpr int kRemoveOthers = 16;
}  // namespace conversion_options_dialog

class CConversionOptionsDlg : public CAcroADMDialog {
 public:
  explicit CConversionOptionsDlg(CConversionOptions* options) : options_(options) {}
  // A tagged front document keeps its fields: the remove choices are
  // shown off and cannot be chosen.
  void InitSelf() override;
  // Rebuilds the mode from the items alone.
  bool Validate() override;
  void DestroySelf() override {}

 private:
  bool Checked(int item) const;
  void Set(int item, bool checked, bool enabled = true);

  CConversionOptions* options_;
};
