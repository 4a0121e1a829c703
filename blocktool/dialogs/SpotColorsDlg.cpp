/*
 * A resizable dialog for choosing a spot colour by name from a tree of colour families or by
 * typing the name. The tree lists families closed and fills a family with colours only after the
 * user opens it, reading names again from the start of spotColorNames. Choosing a colour copies
 * its name into the chosen field, and OK accepts only names in that list. The dialog's area is
 * kept in the shared pSpotColorsDlgAppearance, so a later opening reuses it. handlingBounds_ keeps
 * its own bounds changes from being handled again as notifications.
 */
#include "blocktool/dialogs/SpotColorsDlg.h"

#include "blocktool/Messages.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/SpotColorNames.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"
#include "host/TextFormat.h"

// Lives beyond any one dialog, so the remembered area carries from one opening to the next.
std::unique_ptr<CDialogAppearance> pSpotColorsDlgAppearance;

namespace sc = spot_colors_dialog;
namespace adm = host::adm;

namespace {

// Leaves tracking to the entry's default behaviour and reports the event as handled.
bool TreeTrackProc(host::ADMListEntry* entry, host::ADMTracker* tracker) {
  entry->DefaultTrack(tracker);
  return true;
}

}  // namespace

// ---- Tree ---------------------------------------------------------------------------------

CSpotColorsNameList::CSpotColorsNameList(CSpotColorDlg& dialog, host::ADMDialog* admDialog, const host::ADMRect& bounds)
    : BaseADMItem(nullptr, &dialog), dialog_(dialog) {
  // The list is filled only when the item was created; otherwise the tree stays without an item.
  if (Create(admDialog, bounds, adm::kHierarchyListBoxType, sc::kTree)) InitializeList();
}

void CSpotColorsNameList::FitEntries() {
  host::ADMItem* item = GetItem();
  host::ADMHierarchyList* list = item ? item->GetHierarchyList() : nullptr;
  if (!list) return;
  // Entries are kept narrower than the list by kEntryWidthMargin. FitEntries runs again on each
  // resize, so they follow the width.
  const int width = item->GetBoundsRect().Width() - sc::kEntryWidthMargin;
  list->SetEntryWidth(width);
  list->SetEntryTextRect(host::ADMRect{0, 0, sc::kEntryTextHeight, width});
}

void CSpotColorsNameList::InitializeList() {
  host::ADMHierarchyList* list = GetItem() ? GetItem()->GetHierarchyList() : nullptr;
  if (!list) return;
  FitEntries();
  FillHierarchy(*list);
}

// Families only, closed and without colours yet: a library holds thousands
// of colours, and most are never looked at.
void CSpotColorsNameList::FillHierarchy(host::ADMHierarchyList& list) {
  list.SetTrackProc(&TreeTrackProc);
  // Reset rewinds the shared name iterator, which FillFirstOpenedFamily also moves.
  spotColorNames.Reset();
  while (const std::string* family = spotColorNames.GetNextFamilyName()) {
    host::ADMListEntry* entry = list.InsertEntry(list.NumberOfEntries());
    entry->SetText(*family);
    // The empty child list lets the entry be opened, and an open entry whose child list is empty
    // is what marks it as still to be filled.
    entry->CreateChildList();
    entry->Expand(false);
  }
}

void CSpotColorsNameList::FillFirstOpenedFamily(host::ADMHierarchyList& list) {
  for (int i = 0; i < list.NumberOfEntries(); ++i) {
    host::ADMListEntry* entry = list.GetEntry(i);
    host::ADMHierarchyList* children = entry->GetChildList();
    // Skips closed families and those already filled, so each family is filled once at most.
    if (!entry->IsExpanded() || !children || children->NumberOfEntries() > 0) continue;
    const std::string familyName = entry->GetText();
    spotColorNames.Reset();
    std::string firstWord;
    const std::string* family = nullptr;
    // The iterator is run from the start up to the family with this name. firstWord is set along
    // the way and used to prefix each colour.
    while ((family = spotColorNames.GetNextFamilyName(&firstWord)) && *family != familyName) {
    }
    // If no family of that name is found, nothing is filled.
    if (!family) return;
    while (const std::string* color = spotColorNames.GetNextColorName())
      children->InsertEntry(children->NumberOfEntries())->SetText(firstWord + " " + *color);
    entry->Expand(true);
    entry->Invalidate();
    // Only one family is filled per notification.
    return;
  }
}

void CSpotColorsNameList::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  host::ADMHierarchyList* list = GetItem() ? GetItem()->GetHierarchyList() : nullptr;
  if (!list || !notifier->IsNotifierType(adm::kUserChangedNotifier)) return;
  host::ADMListEntry* leaf = list->GetActiveLeafEntry();
  // Only a leaf inside a family's child list is a colour. An active top-level family leads on to
  // filling instead.
  if (leaf && leaf->List() && leaf->List()->ParentEntry()) return dialog_.SetChosenColor(leaf->GetText());
  FillFirstOpenedFamily(*list);
}

// ---- Dialog -------------------------------------------------------------------------------

CSpotColorDlg::~CSpotColorDlg() = default;

// A remembered area only places the dialog here; it takes its size once
// the resize rules are in place.
host::ADMRect CSpotColorDlg::GetPrefBounds() {
  if (!pSpotColorsDlgAppearance || !pSpotColorsDlgAppearance->Initialized()) return CResizableDlg::GetPrefBounds();
  const host::ADMRect& area = pSpotColorsDlgAppearance->Area();
  // A zero-size rectangle at the remembered corner. InitSelf sets the full area after the resize
  // rules are added.
  return host::ADMRect{area.top, area.left, area.top, area.left};
}

void CSpotColorDlg::InitSelf() {
  AlertFrame("SpotColor Dialog init", [&] {
    host::ADMDialog* dialog = GetDialog();
    dialog->SetDefaultItemID(1);
    dialog->SetCancelItemID(2);
    ObtainInitialRect();
    if (host::ADMItem* field = dialog->GetItem(sc::kChosen)) {
      field->SetText(chosen_);
      AddResizableControl(field, ResizeStretchRight);
    }
    if (host::ADMItem* place = dialog->GetItem(sc::kTreePlace)) {
      place->Enable(false);
      place->Show(false);
      tree_ = std::make_unique<CSpotColorsNameList>(*this, dialog, place->GetBoundsRect());
      AddResizableControl(tree_->GetItem(), ResizeStretchRight | ResizeStretchBottom);
    }
    // The OK and Cancel buttons move down and shift to the right by half as the dialog grows.
    for (int button : {1, 2}) AddResizableControl(dialog->GetItem(button), ResizeShiftDown | ResizeShiftHalfRight);
    if (pSpotColorsDlgAppearance && pSpotColorsDlgAppearance->Initialized()) {
      const host::ADMRect area = pSpotColorsDlgAppearance->Area();
      ForceMoveDialog(host::ADMPoint{area.left, area.top});
      // With the guard raised, the bounds change made just below returns early in Notify, so
      // Resized runs once, here.
      host::ScopedValue<int> guard(handlingBounds_, handlingBounds_ + 1);
      dialog->SetBoundsRect(area);
      Resized();
    } else {
      // With no remembered area yet, the first area is recorded so the next opening has one.
      RememberArea();
    }
    dialog->Update();
  });
}

void CSpotColorDlg::RememberArea() {
  if (pSpotColorsDlgAppearance && GetDialog()) pSpotColorsDlgAppearance->Area(GetDialog()->GetBoundsRect());
}

// Lays the items out for the new size; a dialog made smaller than it
// started is put back to that size.
void CSpotColorDlg::Resized() {
  host::ADMRect laidOut;
  // A false result from ResizeControls means the dialog was made too small, and it is sized back
  // to the laid-out rectangle.
  if (!ResizeControls(laidOut)) GetDialog()->Size(laidOut.Width(), laidOut.Height());
  RememberArea();
  if (tree_) {
    tree_->FitEntries();
    if (host::ADMItem* tree = tree_->GetItem()) tree->Invalidate();
  }
}

void CSpotColorDlg::Notify(host::ADMNotifier* notifier) {
  CResizableDlg::Notify(notifier);
  // Notifications of items are ignored, as are those raised while bounds are already being
  // handled.
  if (notifier->Item() || handlingBounds_ > 0) return;
  host::ScopedValue<int> guard(handlingBounds_, handlingBounds_ + 1);
  if (notifier->IsNotifierType(adm::kBoundsChangedNotifier)) {
    Resized();
  } else if (notifier->IsNotifierType(adm::kWindowMovedByDragNotifier)) {
    host::ADMRect moved;
    MoveDialog(moved);
    RememberArea();
  }
}

void CSpotColorDlg::SetChosenColor(const std::string& name) {
  if (host::ADMItem* field = GetDialog() ? GetDialog()->GetItem(sc::kChosen) : nullptr) {
    field->SetText(name);
    field->Invalidate();
  }
}

bool CSpotColorDlg::Validate() {
  host::ADMItem* field = GetDialog()->GetItem(sc::kChosen);
  if (!field) return true;
  chosen_ = field->GetText();
  // A typed name is accepted only when it is in the colour list. Otherwise an alert names it and
  // the dialog stays open.
  if (spotColorNames.IsColorNameInList(chosen_, false, false)) return true;
  gAcroViewHFT->AlertNote(host::text::FormatText(Service.GetStringByID(kMsgNotASpotColour), {chosen_}));
  return false;
}

// Freeing the tree here removes its created item while the dialog still exists.
void CSpotColorDlg::DestroySelf() { tree_.reset(); }
