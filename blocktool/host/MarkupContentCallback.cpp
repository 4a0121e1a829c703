/*
 * Carries out the block tool's menu and button procedures against the page of the active document
 * that GetActiveMarkupPage resolves. The helpers in the unnamed namespace share the null checks:
 * they reach the page collection's selection group or its backup history, and do nothing when
 * either is missing. Execute procedures change the selection, the history, the clipboard or the
 * mode flags, and most then call RedrawActiveView so the change shows at once. Enable and marked
 * procedures only read the selection size, lock state, history or flags. Arrangement modes and
 * permission masks come in as numbers packed into the client data.
 */
#include "blocktool/host/MarkupContentCallback.h"

#include "blocktool/collections/AdvancedCopy.h"
#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

namespace {

CMarkupSelectionGroup* ActiveSelection() {
  CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  return collection ? &collection->SelectedGroup() : nullptr;
}

// Without a page collection the size is 0, so any rule that needs a selection answers false.
int SelectionSize() {
  const CMarkupSelectionGroup* selection = ActiveSelection();
  return selection ? selection->GetSize() : 0;
}

CMarkupBackupCollection* ActiveHistory() {
  CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  return collection ? collection->GetBackupCollection() : nullptr;
}

// Undo or redo of the page's last step, when there is one.
void RestoreStep(bool (CMarkupBackupCollection::*available)() const, int (CMarkupPageCollection::*restore)()) {
  CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  if (!collection || !(collection->GetBackupCollection()->*available)()) return;
  (collection->*restore)();
  RedrawActiveView();
}

// The client data's number is cut to 32 bits by ClientDataNumber, then read as the mode.
int ModeOf(void* data) { return static_cast<int>(ClientDataNumber(data)); }

// Runs an arrangement on the selection when it has more than `fewest`
// blocks, then shows the result.
template <typename Arrange>
void ArrangeSelection(int fewest, Arrange&& arrange) {
  // Align and size pass 1, so they need two blocks; distribute passes 2 and needs three. These
  // match the enable rules for align and distribute.
  CMarkupSelectionGroup* selection = ActiveSelection();
  if (!selection || selection->GetSize() <= fewest) return;
  arrange(*selection);
  RedrawActiveView();
}

template <typename Change>
void ChangeLocks(Change&& change) {
  const ActiveMarkupPage page = GetActiveMarkupPage();
  if (!page.collection || page.collection->SelectedGroup().GetSize() == 0) return;
  change(page.collection->SelectedGroup());
  // A lock change ends with Validate(false) instead of a view redraw.
  page.collection->Validate(false);
}

host::AVToolRec* ToolToReturnTo() {
  // Returns the previously active tool unless there is none or it is this tool; in those cases the
  // default tool is used.
  host::AVToolRec* last = gAcroViewHFT->GetLastActiveTool();
  if (!last || last == gAcroViewHFT->GetToolByName(atMarkupTool)) return gAcroViewHFT->GetDefaultTool();
  return last;
}

}  // namespace

ActiveMarkupPage GetActiveMarkupPage() {
  ActiveMarkupPage page;
  // The fields stay null from the first missing link onward; a view may exist while its collection
  // is still null.
  if (!gAcroViewHFT) return page;
  page.doc = gAcroViewHFT->GetActiveDoc();
  if (!page.doc) return page;
  page.view = page.doc->GetPageView();
  page.collection = Service.GetDocMarkupPageCollection(page.doc);
  return page;
}

void RedrawActiveView() {
  const ActiveMarkupPage page = GetActiveMarkupPage();
  if (!page.view) return;
  page.view->Invalidate(nullptr);
  page.view->DrawNow();
}

// --- The tool item and the tool button, the two modes ---------------------------------

void execMarkupContentTool(void*) {
  if (!gAcroViewHFT) return;
  // Toggles the tool: when it is active the return tool takes over, otherwise the block tool is
  // chosen if the host knows it.
  if (IsMarkupToolActive()) {
    gAcroViewHFT->SetActiveTool(ToolToReturnTo(), true);
  } else if (host::AVToolRec* tool = gAcroViewHFT->GetToolByName(atMarkupTool)) {
    gAcroViewHFT->SetActiveTool(tool, true);
  }
}

bool MarkupContentToolUsable(std::uint32_t permissionMask) {
  if (!gAcroViewHFT) return false;
  host::AVDoc* doc = gAcroViewHFT->GetActiveDoc();
  // The document is checked first, so without one no permission check runs.
  return doc && Service.CheckPermission(doc->GetPDDoc(), permissionMask) && bSupportedBlockSpecVersion &&
         !bMaxZoomLimitationActive;
}

bool enableMarkupContentTool(void* permissionMask) {
  if (!gAcroViewHFT) return false;
  const bool enabled = MarkupContentToolUsable(ClientDataNumber(permissionMask));
  // The tool cannot stay on where it may not work. A switch asked for here
  // is carried out after the menu update; it names its target tool rather
  // than toggling, so that several such requests agree.
  if (!enabled && IsMarkupToolActive()) gAcroViewHFT->SetActiveTool(ToolToReturnTo(), true);
  return enabled;
}

bool markedMarkupContentTool(void*) { return IsMarkupToolActive(); }

// The mode flags are ints that alternate between 0 and 1.
void execMarkupContentControlByClick(void*) { bControlByClick = bControlByClick ? 0 : 1; }
bool enableMarkupContentControlByClick(void*) { return true; }
bool markedMarkupContentControlByClick(void*) { return bControlByClick != 0; }

void execMarkupContentDetectUnderFonts(void*) { bDetectUnderFonts = bDetectUnderFonts ? 0 : 1; }
bool enableMarkupContentDetectUnderFonts(void*) { return true; }
bool markedMarkupContentDetectUnderFonts(void*) { return bDetectUnderFonts != 0; }

// --- Editing ---------------------------------------------------------------------------------

void execMarkupUndo(void*) {
  RestoreStep(&CMarkupBackupCollection::EnableUndo, &CMarkupPageCollection::RestoreLastBackup);
}

bool enableMarkupUndo(void*) {
  const CMarkupBackupCollection* history = ActiveHistory();
  return history && history->EnableUndo();
}

void execMarkupRedo(void*) {
  RestoreStep(&CMarkupBackupCollection::EnableRedo, &CMarkupPageCollection::RedoLastBackup);
}

bool enableMarkupRedo(void*) {
  const CMarkupBackupCollection* history = ActiveHistory();
  return history && history->EnableRedo();
}

void execMarkupCut(void*) {
  AdvancedCopy.CutGroup(gAcroViewHFT->GetActiveDoc());
  RedrawActiveView();
}

// Copy does not redraw because the page itself does not change.
void execMarkupCopy(void*) { AdvancedCopy.CopyGroup(gAcroViewHFT->GetActiveDoc()); }

bool enableMarkupCopy(void*) { return SelectionSize() > 0; }

void execMarkupPaste(void*) {
  AdvancedCopy.PasteGroup(gAcroViewHFT->GetActiveDoc());
  RedrawActiveView();
}

// Paste depends on what AdvancedCopy holds, not on the selection.
bool enableMarkupPaste(void*) { return gAcroViewHFT && gAcroViewHFT->GetActiveDoc() && AdvancedCopy.GetSize() > 0; }

void execMarkupDelete(void*) {
  CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  if (!collection) return;
  collection->DeleteSelectedGroup();
  RedrawActiveView();
}

bool enableMarkupDelete(void*) { return SelectionSize() > 0; }

void execMarkupSelectAll(void*) {
  CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  if (!collection) return;
  collection->SelectAll();
  RedrawActiveView();
}

bool enableMarkupSelectAll(void*) {
  const CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  return collection && collection->HasValidBlocks();
}

void execMarkupDeselectAll(void*) {
  CMarkupSelectionGroup* selection = ActiveSelection();
  if (!selection) return;
  selection->ClearAll();
  RedrawActiveView();
}

bool enableMarkupDeselectAll(void*) { return SelectionSize() > 0; }

void execMarkupProperties(void*) {
  CMarkupSelectionGroup* selection = ActiveSelection();
  if (!selection || selection->GetSize() == 0) return;
  // The dialog needs a reference block; without one the first member
  // serves for the dialog's duration.
  BlockRef marked;
  if (!selection->GetSelectedBlock()) {
    for (const auto& [id, block] : selection->Entries()) {
      if (block) {
        marked = block;
        break;
      }
    }
  }
  if (marked) marked->Selected(true);
  StartMarkupPropertiesDialog(*selection);
  if (marked) marked->Selected(false);
}

bool enableMarkupProperties(void*) {
  const CMarkupSelectionGroup* selection = ActiveSelection();
  // Any lock state other than kLockStateLocked permits the dialog.
  return selection && selection->GetSize() > 0 && selection->GetLockState() != kLockStateLocked;
}

// --- Arrangement -----------------------------------------------------------------------------

void execMarkupAlign(void* mode) {
  ArrangeSelection(1, [&](CMarkupSelectionGroup& selection) { selection.Align(ModeOf(mode)); });
}

bool enableMarkupAlign(void*) { return SelectionSize() >= 2; }

void execMarkupCenter(void* mode) {
  const ActiveMarkupPage page = GetActiveMarkupPage();
  if (!page.collection || !page.view || page.collection->SelectedGroup().GetSize() == 0) return;
  // The page is redrawn only when centring returned true, that is, when it completed without a
  // failure.
  const bool centred = AlertFrame(
      "execMarkupCenter",
      [&] {
        // The page's crop box converted to device space serves as the reference the selection is
        // centred on.
        const host::AVRect pageRect = page.view->RectToDevice(page.view->AcquirePage()->CropBox());
        page.collection->SelectedGroup().Center(pageRect, ModeOf(mode));
        return true;
      },
      false);
  if (centred) RedrawActiveView();
}

void execMarkupDistribute(void* mode) {
  ArrangeSelection(2, [&](CMarkupSelectionGroup& selection) { selection.Distribute(ModeOf(mode)); });
}

bool enableMarkupDistribute(void*) { return SelectionSize() >= 3; }

void execMarkupSize(void* mode) {
  ArrangeSelection(1, [&](CMarkupSelectionGroup& selection) { selection.Resize(ModeOf(mode)); });
}

// --- Locks -------------------------------------------------------------------------------------

void execMarkupLock(void*) {
  ChangeLocks([](CMarkupSelectionGroup& selection) { selection.Lock(true); });
}

void execMarkupUnlock(void*) {
  ChangeLocks([](CMarkupSelectionGroup& selection) { selection.Lock(false); });
}

void execMarkupReverseLock(void*) {
  ChangeLocks([](CMarkupSelectionGroup& selection) { selection.ReverseLock(); });
}

bool enableMarkupLock(void*) { return SelectionSize() > 0; }

// A selection that is neither fully locked nor fully unlocked shows no check mark on either item.
bool markedMarkupLock(void*) {
  const CMarkupSelectionGroup* selection = ActiveSelection();
  return selection && selection->GetLockState() == kLockStateLocked;
}

bool markedMarkupUnlock(void*) {
  const CMarkupSelectionGroup* selection = ActiveSelection();
  return selection && selection->GetLockState() == kLockStateUnlocked;
}

bool markedMarkupNone(void*) { return false; }
