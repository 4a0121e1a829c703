// One tab stop of a text-flow block's ruler: its position (a number, or a
// percentage with "%"), its type, and for the type that aligns on a
// character the alignment character that the whole block shares. A position
// another tab of the block already has is refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "blocktool/dialogs/PropertyEditors.h"
#include "dialogframework/CAcroADMDialog.h"

class CMainPropertyDlg;
class CMarkupBlockProperties;
class CMarkupProperties;
class CTextflowRulerPropertyDlg;

namespace ruler_tab_dialog {
inline constexpr const char* kName = "Zolt:TextflowRulerProperty";
inline constexpr int kResourceID = 138;
inline constexpr int kPosition = 4;
inline constexpr int kAlignCharLabel = 5;
inline constexpr int kAlignChar = 6;
inline constexpr int kType = 8;
// Keyword strings of the tab types, in the pop-up's order; the last aligns
// on the alignment character. Left is also the type when none is chosen.
inline constexpr int kLeft = 25;
inline constexpr int kCenter = 9;
inline constexpr int kRight = 39;
inline constexpr int kDecimal = 12;
}  // namespace ruler_tab_dialog

// What the dialog needs of the block: the positions of all its tabs and its
// alignment character.
class CTextflowRulerTab {
 public:
  CTextflowRulerTab(CMarkupProperties& tab, const CMarkupBlockProperties& list);

  CMarkupProperties& Property() const { return tab_; }
  const std::string& TabAlignChar() const { return alignChar_; }
  void TabAlignChar(std::string text) { alignChar_ = std::move(text); }
  // Whether some tab of the block is at that position: equal numbers (10
  // and 10.0 are one place), and a percentage only equals a percentage.
  bool IsValueKnown(const std::string& position) const;
  void CollectPropertyListData(const CMarkupBlockProperties& list);
  // Whether two position texts name the same place, by the rule above.
  static bool SamePosition(const std::string& a, const std::string& b);

 private:
  CMarkupProperties& tab_;
  std::vector<std::string> positions_;
  std::string alignChar_;
};

class CTextflowRulerTypeCombo : public BaseADMItem {
 public:
  CTextflowRulerTypeCombo(host::ADMItem* item, CTextflowRulerPropertyDlg& dialog);
  void Notify(host::ADMNotifier* notifier) override;

 private:
  CTextflowRulerPropertyDlg& dialog_;
};

class CTextflowRulerPropertyDlg : public CAcroADMDialog {
 public:
  // editing: an existing tab is edited (its own position is no duplicate).
  CTextflowRulerPropertyDlg(CMainPropertyDlg* opener, bool editing);
  ~CTextflowRulerPropertyDlg() override;

  void SetTab(CTextflowRulerTab* tab) { tab_ = tab; }

  void InitSelf() override;
  bool Validate() override;
  void DestroySelf() override;

  // The alignment character is asked for only for the type that aligns on it.
  void UpdateTypeComboboxSelection();

 private:
  host::ADMItem* Item(int id) const { return GetDialog() ? GetDialog()->GetItem(id) : nullptr; }
  std::string ActiveTypeText() const;
  void EnableAlignChar(bool enable);

  CMainPropertyDlg* opener_;
  bool editing_;
  std::string startPosition_;
  CTextflowRulerTab* tab_ = nullptr;
  std::unique_ptr<CTextflowRulerTypeCombo> type_;
};

// The editor of tab rows: a new tab (Add) or an existing one (its button).
bool EditRulerTab(PropertyEditorRequest& request);
