/*
 * Edits one tab stop of a text-flow block's ruler in a modal dialog opened by EditRulerTab.
 * EditRulerTab builds a CTextflowRulerTab from the opener's kept property list and hands it to the
 * dialog by pointer; that record gathers every ruler tab's position in the block and the shared
 * alignment character. InitSelf fills the position field and the type pop-up from the tab's value.
 * Validate checks the typed position against the gathered ones and writes "position type" back to
 * the tab property. The pop-up's wrapper calls back into the dialog so that the alignment field is
 * enabled only for the decimal type.
 */
#include "blocktool/dialogs/TextFlowRulerPropertyDlg.h"

#include "blocktool/Messages.h"
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/model/MarkupBlockProperties.h"
#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace rt = ruler_tab_dialog;
namespace adm = host::adm;

namespace {

// Order of the pop-up's entries; each entry's ID is also the string ID of its keyword.
constexpr int kTabTypes[] = {rt::kLeft, rt::kCenter, rt::kRight, rt::kDecimal};

struct Place {
  float number = 0;
  bool percent = false;
};

// The number before any "%", read with the user's decimal separator.
Place PlaceOf(const std::string& position) {
  // For "25%", percent is 2, so the number is read from "25" and the flag is set; without "%",
  // substr(0, npos) takes the whole text.
  const std::size_t percent = position.find('%');
  return {Service.GetFloatFromLocal(position.substr(0, percent)), percent != std::string::npos};
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "é", two bytes, counts as
// one.
std::size_t CodePoints(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

// ---- Tab record ---------------------------------------------------------------------------

CTextflowRulerTab::CTextflowRulerTab(CMarkupProperties& tab, const CMarkupBlockProperties& list) : tab_(tab) {
  CollectPropertyListData(list);
}

// Rebuilt from scratch on each call. Each ruler-tab property contributes the text before the first
// space of its value, so a value "72 L" gives "72"; an empty value adds nothing. The list includes
// the edited tab's own position, which Validate lets through by comparing with startPosition_.
void CTextflowRulerTab::CollectPropertyListData(const CMarkupBlockProperties& list) {
  positions_.clear();
  for (const std::string& name : list.Names()) {
    const CMarkupProperties* property = list.GetProperty(name);
    if (!property || !(property->GetClass() & PropRulerTab)) continue;
    const std::string& value = property->TagValue();
    std::string position = value.substr(0, value.find(' '));
    if (!position.empty()) positions_.push_back(std::move(position));
  }
  // Without a tabalignchar property, alignChar_ keeps its previous text, empty for a new record.
  if (const CMarkupProperties* alignChar = list.GetProperty("tabalignchar")) alignChar_ = alignChar->TagValue();
}

bool CTextflowRulerTab::SamePosition(const std::string& a, const std::string& b) {
  const Place pa = PlaceOf(a);
  const Place pb = PlaceOf(b);
  // Flag and number must both match: "10%" and "10" differ, "10" and "10.0" agree. The floats are
  // compared exactly.
  return pa.percent == pb.percent && pa.number == pb.number;
}

bool CTextflowRulerTab::IsValueKnown(const std::string& position) const {
  for (const std::string& known : positions_)
    if (SamePosition(known, position)) return true;
  return false;
}

// ---- Type pop-up --------------------------------------------------------------------------

CTextflowRulerTypeCombo::CTextflowRulerTypeCombo(host::ADMItem* item, CTextflowRulerPropertyDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CTextflowRulerTypeCombo::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) dialog_.UpdateTypeComboboxSelection();
}

// ---- Dialog -------------------------------------------------------------------------------

CTextflowRulerPropertyDlg::CTextflowRulerPropertyDlg(CMainPropertyDlg* opener, bool editing)
    : opener_(opener), editing_(editing) {}

CTextflowRulerPropertyDlg::~CTextflowRulerPropertyDlg() = default;

void CTextflowRulerPropertyDlg::InitSelf() {
  GetDialog()->SetDefaultItemID(1);
  GetDialog()->SetCancelItemID(2);
  // Without a tab record only the default and cancel buttons are set, and Validate then accepts at
  // once.
  if (!tab_) return;
  std::vector<std::string> elements;
  tab_->Property().ParseStringSequence(elements);
  const std::string position = elements.empty() ? std::string() : elements[0];
  // A stored tab without a type is a left tab.
  const std::string type = elements.size() > 1 ? elements[1] : Service.GetStringByID(rt::kLeft);
  // Only an edited tab remembers its start position; for a new tab editing_ is false, so Validate
  // never compares with the empty startPosition_.
  if (editing_) startPosition_ = position;
  if (host::ADMItem* field = Item(rt::kPosition)) field->SetText(position);

  bool alignOn = false;
  if (host::ADMItem* popup = Item(rt::kType); popup && popup->GetList()) {
    host::ADMList* list = popup->GetList();
    for (int i = 0; i < static_cast<int>(std::size(kTabTypes)); ++i) {
      host::ADMEntry* entry = list->InsertEntry(i);
      entry->SetText(Service.GetStringByID(kTabTypes[i]));
      entry->SetID(kTabTypes[i]);
      // An entry is activated only when its text equals the stored type exactly. A stored type
      // that matches no keyword leaves no entry active, and Validate then writes the left keyword.
      if (entry->GetText() == type) entry->Activate(true);
    }
    alignOn = type == Service.GetStringByID(rt::kDecimal);
    type_ = std::make_unique<CTextflowRulerTypeCombo>(popup, *this);
  }
  // The field shows the block's character even while disabled; alignOn stays false when the pop-up
  // is missing, which disables it.
  if (host::ADMItem* field = Item(rt::kAlignChar)) field->SetText(tab_->TabAlignChar());
  EnableAlignChar(alignOn);
}

void CTextflowRulerPropertyDlg::EnableAlignChar(bool enable) {
  if (host::ADMItem* label = Item(rt::kAlignCharLabel)) label->Enable(enable);
  if (host::ADMItem* field = Item(rt::kAlignChar)) field->Enable(enable);
}

std::string CTextflowRulerPropertyDlg::ActiveTypeText() const {
  host::ADMItem* popup = Item(rt::kType);
  host::ADMList* list = popup ? popup->GetList() : nullptr;
  const host::ADMEntry* active = list ? list->GetActiveEntry() : nullptr;
  return active ? active->GetText() : std::string();
}

void CTextflowRulerPropertyDlg::UpdateTypeComboboxSelection() {
  const std::string active = ActiveTypeText();
  // With no active entry the alignment field keeps its current state.
  if (active.empty()) return;
  EnableAlignChar(active == Service.GetStringByID(rt::kDecimal));
}

bool CTextflowRulerPropertyDlg::Validate() {
  if (!tab_) return true;
  const host::ADMItem* field = Item(rt::kPosition);
  std::vector<std::string> elements;
  Service.ParseStringSequence(field ? field->GetText() : std::string(), elements);
  // Exactly one token must be typed: "72" passes, while "72 36" or an empty field fails as
  // invalid.
  const bool given = elements.size() == 1;
  const std::string position = given ? elements[0] : std::string();
  // Editing a tab, its own place (72 kept as 72.0) is no duplicate.
  if (given && tab_->IsValueKnown(position) &&
      (!editing_ || !CTextflowRulerTab::SamePosition(position, startPosition_))) {
    gAcroViewHFT->AlertNote(host::text::FormatText(Service.GetStringByID(kMsgTabAlreadyAt), {position}));
    return false;
  }
  // The duplicate alert comes before the range check, so a duplicate that is also out of range
  // gets the duplicate message. The alignment text must then be exactly one code point, whatever
  // the type, and only then is it stored on the tab record.
  bool valid = given && Service.CheckPercentageValue(position, true);
  std::string value;
  if (valid) {
    const std::string type = ActiveTypeText();
    value = position + " " + (type.empty() ? Service.GetStringByID(rt::kLeft) : type);
    const host::ADMItem* alignChar = Item(rt::kAlignChar);
    const std::string typed = alignChar ? alignChar->GetText() : std::string();
    valid = CodePoints(typed) == 1;
    if (valid) tab_->TabAlignChar(typed);
  }
  if (!valid) {
    tab_->Property().Alert(kMsgValueNotValid);
    return false;
  }
  // Written only after every check has passed, so a refused dialog leaves the property unchanged.
  tab_->Property().TagValue(value);
  return true;
}

// Drops the pop-up's wrapper with the dialog; InitSelf makes a new one each time it runs.
void CTextflowRulerPropertyDlg::DestroySelf() { type_.reset(); }

bool EditRulerTab(PropertyEditorRequest& request) {
  // Without an opener or its kept property list there are no positions to check against, so the
  // editor answers false.
  if (!request.opener || !request.opener->GetKeptPropertyList()) return false;
  return AlertFrame(
      "Textflow Ruler",
      [&] {
        CTextflowRulerTab tab(request.property, *request.opener->GetKeptPropertyList());
        // newRulerTab false means an existing tab, so its own position is allowed back.
        CTextflowRulerPropertyDlg dialog(request.opener, !request.newRulerTab);
        dialog.SetTab(&tab);
        // Modal answers with the ID of the closing item, and 1 is the default item set in
        // InitSelf. tab lives in this lambda, so it outlasts the modal call that reads it through
        // SetTab's pointer.
        const bool confirmed =
            dialog.Modal(gExtensionID, rt::kName, Service.GetLocalIDD(rt::kResourceID), adm::kModalStyle) == 1;
        // The shared character goes back only on confirmation and only if the caller gave a place
        // for it.
        if (confirmed && request.alignChar) *request.alignChar = tab.TabAlignChar();
        return confirmed;
      },
      false);
}
