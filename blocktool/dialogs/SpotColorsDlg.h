// The spot colour libraries as a two-level tree, families above their
// colours, and a field with the chosen name. A family's colours are added
// the first time it is opened. The dialog reopens where and as large as it
// was last, for as long as the plug-in is loaded.
#pragma once

#include <memory>
#include <string>

#include "dialogframework/DialogAppearance.h"
#include "dialogframework/ResizableDialog.h"

class CSpotColorDlg;

namespace spot_colors_dialog {
inline constexpr const char* kName = "Zolt:SpotColors";
inline constexpr int kResourceID = 140;
inline constexpr int kChosen = 3;
inline constexpr int kTreePlace = 4;  // hidden placeholder of the tree
inline constexpr int kTree = 5;       // made at run time
inline constexpr int kEntryTextHeight = 14;
inline constexpr int kEntryWidthMargin = 20;
}  // namespace spot_colors_dialog

// The last area of the dialog, made with the plug-in's global objects.
extern std::unique_ptr<CDialogAppearance> pSpotColorsDlgAppearance;

class CSpotColorsNameList : public BaseADMItem {
 public:
  // Makes the tree at the bounds; deleting the object destroys it.
  CSpotColorsNameList(CSpotColorDlg& dialog, host::ADMDialog* admDialog, const host::ADMRect& bounds);
  void InitializeList();
  void FillHierarchy(host::ADMHierarchyList& list);
  // Entries as wide as the tree allows.
  void FitEntries();
  void Notify(host::ADMNotifier* notifier) override;

 private:
  void FillFirstOpenedFamily(host::ADMHierarchyList& list);

  CSpotColorDlg& dialog_;
};

class CSpotColorDlg : public CResizableDlg {
 public:
  // chosen: the spot name shown at opening; receives the accepted one.
  explicit CSpotColorDlg(std::string& chosen) : chosen_(chosen) {}
  ~CSpotColorDlg() override;

  void InitSelf() override;
  bool Validate() override;
  void DestroySelf() override;
  void Notify(host::ADMNotifier* notifier) override;
  host::ADMRect GetPrefBounds() override;

  void SetChosenColor(const std::string& name);

 private:
  void Resized();
  void RememberArea();

  std::string& chosen_;
  std::unique_ptr<CSpotColorsNameList> tree_;
  int handlingBounds_ = 0;
};
