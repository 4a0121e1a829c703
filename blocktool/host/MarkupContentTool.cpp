/*
 * Implements the block tool itself: its host tool record, activation, cursor feedback, left and
 * right clicks, and keys. InitializeTool fills and registers avMarkupContentTool and loads the
 * move and copy cursors; ReleaseTool deactivates the tool and drops its state. Each click first
 * looks up the page collection of the view's document and the block under the pointer, storing
 * that block in pCurrentBlock. The click then drags or selects that block, or clears the selection
 * and lets the user draw a new block that the properties dialog confirms. Right-click refreshes
 * the blocks and lock-state submenus before the popup; keys act on the current selection.
 */
#include "blocktool/host/MarkupContentTool.h"

#include <algorithm>
#include <cstdint>

#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/host/MarkupBlockDraw.h"
#include "blocktool/host/MarkupContentCallback.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/host/MarkupContentInitEditMenu.h"
#include "blocktool/host/MarkupContentInitRClickMenu.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

host::AVToolRec avMarkupContentTool;
host::ASBool bToolActive = 0;
// Set by SetCurrentBlock at each click. It is weak, so a block deleted in between locks to null
// and the click is treated as one on empty space.
std::weak_ptr<CMarkupBlock> pCurrentBlock;
// Maps a handle position to a standard cursor; filled from kHandleCursors by InitializeTool.
std::array<int, 9> selectedCursors{};
// A value of 0 means no cursor of the tool's own was loaded.
host::AVCursor avMoveBlockToolCursor = 0;
host::AVCursor avCopyBlockToolCursor = 0;

namespace {

constexpr int kMoveCursorResource = 128;
constexpr int kCopyCursorResource = 129;
// A drag that ends this close to where it began (every edge) is a click.
constexpr int kClickTolerance = 2;
// A drawn rectangle makes a block when both sides are longer than this.
constexpr std::int64_t kSmallestBlockSide = 2;

// Handle position to the drag kind that moves that corner or edge.
constexpr std::array<host::AVDragType, 8> kHandleDragKinds = {
    host::kDragTopLeft,     host::kDragTop,    host::kDragTopRight,   host::kDragRight,
    host::kDragBottomRight, host::kDragBottom, host::kDragBottomLeft, host::kDragLeft};

// Same order as kHandleDragKinds, plus an arrow at index 8. AdjustCursor accepts positions 0 to 8,
// while ClickOnBlock treats only positions below block_handles::kHandleCount as handle drags.
constexpr std::array<int, 9> kHandleCursors = {
    host::kCursorResizeNWSE,       host::kCursorResizeVertical,   host::kCursorResizeNESW,
    host::kCursorResizeHorizontal, host::kCursorResizeNWSE,       host::kCursorResizeVertical,
    host::kCursorResizeNESW,       host::kCursorResizeHorizontal, host::kCursorArrow};

void ShowStdCursor(int number) { gAcroViewHFT->SetCursor(gAcroViewHFT->GetStdCursor(number)); }

// Orders each pair of coordinates, so {10, 40, 2, 5} becomes {2, 5, 10, 40}, however the user
// dragged.
host::AVRect Normalized(const host::AVRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

bool IsNewBlockRectangle(const host::AVRect& r) {
  // Widened to 64 bits so differences of extreme coordinates cannot overflow. A 3 by 3 rectangle
  // makes a block; a 2 by 5 rectangle does not, because 2 is not greater than 2.
  return std::int64_t{r.right} - r.left > kSmallestBlockSide && std::int64_t{r.bottom} - r.top > kSmallestBlockSide;
}

bool IsMember(const CMarkupSelectionGroup& group, const CMarkupBlock& block) {
  // Membership is by identity: the group must map the block's ID to this same object.
  return group.GetBlock(block.BlockID()) == &block;
}

// The document's flags from the click on: kept as they become, unless the
// new block is given up, which puts them back as they were.
class ClickFlags {
 public:
  explicit ClickFlags(CMarkupDocCollection* doc) : doc_(doc) {
    if (doc_) doc_->KeepFlags();
  }
  // Runs on every exit from ClickOnEmptySpace, including the early return when the mouse is
  // already up. A null document makes it do nothing.
  ~ClickFlags() {
    if (!doc_) return;
    if (!restore_) doc_->AcceptFlagChanges();
    doc_->RestoreFlags();
  }
  // Not copyable, so the end-of-click work runs exactly once.
  ClickFlags(const ClickFlags&) = delete;
  ClickFlags& operator=(const ClickFlags&) = delete;
  void RestoreAtEnd() { restore_ = true; }

 private:
  CMarkupDocCollection* doc_;
  bool restore_ = false;
};

// A new block starts from the values last confirmed in the document's
// properties dialog: those for every block, those of its kind, and the
// custom properties.
void ApplyDocumentDefaults(CMarkupBlock& block, CMarkupDocCollection* doc) {
  if (!doc) return;
  const CDefaultPropertiesCollection& defaults = doc->DefaultPropCollection();
  CMarkupBlockProperties& list = *block.PropertyList();
  // A class with no stored defaults is skipped, leaving the block's own values.
  const auto copy = [&](PropertyClass propertyClass) {
    if (const CMarkupBlockProperties* from = defaults.DefaultPropertiesList(propertyClass))
      list.CopyPropertiesList(propertyClass, *from, false);
  };
  copy(PropGeneral);
  const PropertyClass kind = block.BlockClass();
  copy(kind);
  // Text blocks also take the textflow and ruler-tab defaults; custom properties are copied last.
  if (kind == PropText) {
    copy(PropTextflow);
    copy(PropRulerTab);
  }
  copy(PropCustom);
}

// The block drawn by the user joins the page when the properties dialog is
// confirmed; otherwise nothing of it remains: not its ID, not the page's
// changed state, not the document's modified flag.
void CreateDrawnBlock(const host::AVRect& rect, CMarkupPageCollection& collection, ClickFlags& flags) {
  CMarkupSelectionGroup& group = collection.SelectedGroup();
  // The ID counter and validation state are saved before NewBlockID, so a cancelled dialog can put
  // both back.
  const int previousID = collection.BlockID();
  const bool wasValidated = collection.Validate();
  const int id = collection.NewBlockID();
  auto block = std::make_shared<CMarkupBlock>(&collection, kDefaultPrefixName, id);
  block->EnsureUniqBlockName("_");
  block->CreateNewBlock(rect, false);
  block->Selected(true);
  // The block joins the selection before the dialog so the dialog edits it. Only a result of 1
  // adds it to the page and records an undo backup of its existence.
  group.AddBlock(block);
  ApplyDocumentDefaults(*block, collection.GetParentDocCollection());
  if (StartMarkupPropertiesDialog(group) == 1) {
    collection.AddBlock(block);
    collection.SetUndoBackupGroup(*block, kBackupExistence);
    return;
  }
  // On cancel the selection is emptied and the flags are marked for restoring when ClickFlags is
  // destroyed.
  group.ClearAll();
  collection.BlockID(previousID);
  collection.Validate(wasValidated);
  flags.RestoreAtEnd();
}

void ClickOnEmptySpace(host::AVPageView& view, host::AVDevCoord x, host::AVDevCoord y,
                       CMarkupPageCollection& collection) {
  ClickFlags flags(collection.GetParentDocCollection());
  // The selection is cleared whether or not a block gets drawn.
  collection.SelectedGroup().ClearAll();
  // A click released at once starts no drag and draws nothing.
  if (!view.IsMouseStillDown()) return;
  // The drag starts as a zero-size rectangle at the click point and grows from its bottom-right
  // corner.
  const host::AVRect rect = Normalized(view.DragRect(x, y, {x, y, x, y}, host::kDragBottomRight));
  if (IsNewBlockRectangle(rect)) CreateDrawnBlock(rect, collection, flags);
}

// What a drag of a block that ended elsewhere than it began does.
void ApplyBlockDrag(CMarkupPageCollection& collection, const BlockRef& block, host::AVDragType kind,
                    const host::AVRect& start, const host::AVRect& result, bool optionDown) {
  CMarkupSelectionGroup& group = collection.SelectedGroup();
  const bool inSelection = IsMember(group, *block);
  // With Option, the selection, or the dragged block alone if it was not selected, is duplicated
  // and offset by the drag. A left edge moved from 100 to 130 gives an offset of 30.
  if (kind == host::kDragMove && optionDown) {
    if (!inSelection) {
      group.ClearAll();
      block->Selected(true);
      group.AddBlock(block);
    }
    collection.DuplicateSelectedGroup(std::int64_t{result.left} - start.left, std::int64_t{result.top} - start.top);
  } else if (kind == host::kDragMove && inSelection) {
    // A selected block dragged without Option moves the whole group to the result.
    group.MoveGroup(result);
  } else if (!block->Lock()) {
    collection.SetUndoBackupGroup(*block, kBackupGeometry);
    block->MoveBlock(Normalized(result));
  }
}

void SelectClickedBlock(CMarkupSelectionGroup& group, const BlockRef& block, bool shiftDown) {
  // With Shift the block blinks and the selection stays as it is.
  if (shiftDown) {
    group.BlinkBlock(block);
    return;
  }
  // Clicking a block outside the selection starts a new selection; the block GetSelectedBlock
  // reports loses its selected flag either way.
  if (!IsMember(group, *block)) group.ClearAll();
  if (CMarkupBlock* selected = group.GetSelectedBlock()) selected->Selected(false);
  block->Selected(true);
  group.AddBlock(block);
}

void ClickOnBlock(host::AVPageView& view, host::AVDevCoord x, host::AVDevCoord y, int modifiers,
                  CMarkupPageCollection& collection, const BlockRef& block) {
  CMarkupSelectionGroup& group = collection.SelectedGroup();
  bool optionDown = (modifiers & host::kModifierOption) != 0;
  if (view.IsMouseStillDown()) {
    collection.RedrawAll();
    const int position = block->GetSelectedCursorPos(x, y);
    // Positions outside the handle range mean the whole block is being dragged.
    const host::AVDragType kind =
        position >= 0 && position < block_handles::kHandleCount ? kHandleDragKinds[position] : host::kDragMove;
    if (kind == host::kDragMove && avMoveBlockToolCursor) gAcroViewHFT->SetCursor(avMoveBlockToolCursor);
    // Moving a selected block drags the union of the selection, so snapping and the offset apply
    // to the group.
    const host::AVRect start =
        kind == host::kDragMove && IsMember(group, *block) ? group.GetUnionRect() : block->BlockRect();
    int releaseModifiers = 0;
    const host::AVRect result =
        view.SnapDragRect(x, y, start, kind, nullptr, avMoveBlockToolCursor, avCopyBlockToolCursor, &releaseModifiers);
    // The Option state at release decides between copy and move, and also whether the selection is
    // changed below.
    optionDown = (releaseModifiers & host::kModifierOption) != 0;
    // A drag ending within 2 units of its start on every edge counts as a plain click and changes
    // nothing.
    if (!CService::EqualRect(result, start, kClickTolerance))
      ApplyBlockDrag(collection, block, kind, start, result, optionDown);
  }
  // After an Option drag the selection is left as the duplication set it; otherwise the clicked
  // block is selected, even after a move.
  if (!optionDown) SelectClickedBlock(group, block, (modifiers & host::kModifierShift) != 0);
}

bool OpenPropertiesOfSelection(CMarkupPageCollection& collection) {
  CMarkupSelectionGroup& group = collection.SelectedGroup();
  const CMarkupBlock* selected = group.GetSelectedBlock();
  // Returns false for an empty selection, no selected block or a locked block, and true once the
  // dialog has started, whatever its outcome.
  if (group.GetSize() == 0 || !selected || selected->Lock()) return false;
  StartMarkupPropertiesDialog(group);
  return true;
}

void ShowBoundAnnotationsOfActiveDocument(bool show) {
  if (!pMrkupCollectionMap) return;
  host::AVDoc* doc = gAcroViewHFT->GetActiveDoc();
  CMarkupDocCollection* collection = doc ? pMrkupCollectionMap->FindDocument(doc) : nullptr;
  if (!collection) return;
  collection->ShowBoundAnnotation(show);
  // The view is invalidated so the change in annotations is redrawn.
  if (host::AVPageView* view = doc->GetPageView()) view->Invalidate(nullptr);
}

}  // namespace

void InitializeTool() {
  bToolActive = 0;
  // The record is reset first, so any callback not assigned below stays null.
  avMarkupContentTool = host::AVToolRec{};
  avMarkupContentTool.Activate = MarkupContentToolActivate;
  avMarkupContentTool.Deactivate = MarkupContentToolDeactivate;
  avMarkupContentTool.GetType = MarkupContentToolGetType;
  avMarkupContentTool.AdjustCursor = MarkupContentToolAdjustCursor;
  avMarkupContentTool.DoClick = MarkupContentToolDoClick;
  avMarkupContentTool.DoRightClick = MarkupContentToolDoRightClick;
  avMarkupContentTool.DoKeyDown = MarkupContentToolDoKeyDown;
  avMarkupContentTool.DoLeave = MarkupContentToolDoLeave;
  // Whether the tool is enabled depends on the current security mode.
  avMarkupContentTool.IsEnabled = [](host::AVToolRec*) { return MarkupContentToolUsable(nSecurityMode); };
  gAcroViewHFT->RegisterTool(&avMarkupContentTool);
  selectedCursors = kHandleCursors;
  // The cursors load only once; a later initialization keeps the ones already loaded.
  if (avMoveBlockToolCursor) return;
  const bool loaded = host::RunQuietly(
      [] {
        avMoveBlockToolCursor = gAcroViewHFT->LoadCursorResource(gExtensionID, kMoveCursorResource);
        avCopyBlockToolCursor = gAcroViewHFT->LoadCursorResource(gExtensionID, kCopyCursorResource);
        return true;
      },
      false);
  // Without its own cursors the tool shows the host's during drags.
  if (!loaded) avMoveBlockToolCursor = avCopyBlockToolCursor = 0;
}

void ReleaseTool() {
  // Deactivating first unregisters the drawing proc and restores the menus and annotations.
  if (bToolActive) MarkupContentToolDeactivate(&avMarkupContentTool);
  pCurrentBlock.reset();
  avMoveBlockToolCursor = avCopyBlockToolCursor = 0;
}

// --- Activation ------------------------------------------------------------------------

void MarkupContentToolActivate(host::AVToolRec*, bool) {
  // The bToolActive guard makes the drawing proc register once per switch-on.
  if (bToolActive) return;
  AlertFrame("MarkupContentToolActivate", [&] {
    if (drawMarkupContentBlocksProc)
      gAcroViewHFT->RegisterForPageViewDrawing(drawMarkupContentBlocksProc, MarkupToolClientData());
    SetMarkupEditMenu(true);
    // Bound annotations are hidden while the tool is active; deactivation shows them again.
    ShowBoundAnnotationsOfActiveDocument(false);
  });
  bToolActive = 1;
}

void MarkupContentToolDeactivate(host::AVToolRec*) {
  if (!bToolActive) return;
  AlertFrame("MarkupContentToolDeactivate", [&] {
    if (drawMarkupContentBlocksProc) gAcroViewHFT->UnregisterForPageViewDrawing(drawMarkupContentBlocksProc);
    SetMarkupEditMenu(false);
    ShowBoundAnnotationsOfActiveDocument(true);
  });
  bToolActive = 0;
}

host::ASAtom MarkupContentToolGetType(host::AVToolRec*) { return atMarkupTool; }

// --- Pointer ----------------------------------------------------------------------------

bool MarkupContentToolAdjustCursor(host::AVToolRec*, host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y) {
  // Blocks of an unsupported spec version get no cursor feedback from the tool.
  if (!bSupportedBlockSpecVersion) return false;
  if (!view || !view->GetAVDoc()) return true;
  const bool shown = host::RunQuietly(
      [&] {
        // Looked up at every call: a collection may have been replaced or
        // destroyed since the last one.
        const CMarkupPageCollection* collection = Service.GetDocMarkupPageCollection(view->GetAVDoc());
        bUpdateView = 0;
        // Positions 0 to 8 get the matching entry of selectedCursors; anything else, or no
        // collection, gets the crosshair.
        const int position = collection ? collection->GetSelectedCursorPos(x, y) : -1;
        const bool onSelection = position >= 0 && position < static_cast<int>(selectedCursors.size());
        ShowStdCursor(onSelection ? selectedCursors[position] : host::kCursorCrosshair);
        return true;
      },
      false);
  // A failure marks the view for update.
  if (!shown) bUpdateView = 1;
  return shown;
}

void MarkupContentToolDoLeave(host::AVToolRec*, host::AVPageView*) {
  // The host keeps whatever cursor it has.
  host::RunQuietly([&] { ShowStdCursor(host::kCursorArrow); });
}

CMarkupPageCollection* SetCurrentBlock(host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y) {
  // A document has one view: its page is the view's page.
  CMarkupPageCollection* collection = view ? Service.GetDocMarkupPageCollection(view->GetAVDoc()) : nullptr;
  if (!collection) return nullptr;
  const CMarkupBlock* clicked = collection->GetClickedBlock(x, y);
  // The block is taken from the collection by ID, so pCurrentBlock follows the collection's own
  // object; it becomes null when no block is hit. The collection is returned even when no block
  // was hit.
  pCurrentBlock = clicked ? collection->GetBlockRef(clicked->BlockID()) : nullptr;
  return collection;
}

void SelectMarkupContentAtPoint(host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y, int modifiers,
                                CMarkupPageCollection* collection) {
  if (!view || !view->GetAVDoc() || !collection) return;
  if (const BlockRef block = pCurrentBlock.lock()) {
    ClickOnBlock(*view, x, y, modifiers, *collection, block);
  } else {
    ClickOnEmptySpace(*view, x, y, *collection);
  }
  // The view is invalidated after every click, dragged or not.
  view->Invalidate(nullptr);
}

bool MarkupContentToolDoClick(host::AVToolRec*, host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y,
                              int modifiers, int clickCount) {
  // Clicks during repaging are reported as handled and otherwise ignored.
  if (bRepagingInProgress) return true;
  AlertFrame("MarkupContentToolDoClick", [&] {
    CMarkupPageCollection* collection = SetCurrentBlock(view, x, y);
    // A single click selects, drags or draws; any other count opens the properties of the current
    // selection.
    if (clickCount == 1) {
      SelectMarkupContentAtPoint(view, x, y, modifiers, collection);
    } else if (collection) {
      OpenPropertiesOfSelection(*collection);
    }
  });
  return true;
}

bool MarkupContentToolDoRightClick(host::AVToolRec*, host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y,
                                   int, int clickCount) {
  // Only single right-clicks are handled; others are returned to the host as unhandled.
  if (clickCount != 1) return false;
  AlertFrame("MarkupContentToolDoRightClick", [&] {
    CMarkupPageCollection* collection = SetCurrentBlock(view, x, y);
    const BlockRef block = pCurrentBlock.lock();
    if (!collection || !block) return;
    CMarkupSelectionGroup& group = collection->SelectedGroup();
    // A block alone under the pointer becomes the selection unless several
    // blocks are selected already; overlapping blocks leave it as it is.
    if (group.GetSize() <= 1 && collection->GetStackGroup().GetSize() == 1) {
      group.ClearAll();
      block->Selected(true);
      group.AddBlock(block);
    }
    view->Invalidate(nullptr);
    // Drawn at once so the new selection is visible while the popup is open.
    view->DrawNow();
    // Both submenus are rebuilt from the blocks under the pointer and the selection just before
    // the popup.
    UpdateRClickBlocksMenu(collection->GetStackGroup());
    UpdateRClickLockStateMenu(group);
    if (avRClickMenu) view->DoPopupMenu(avRClickMenu, x, y, true);
    view->Invalidate(nullptr);
  });
  return true;
}

// --- Keys -------------------------------------------------------------------------------------

bool MarkupContentToolDoKeyDown(host::AVToolRec*, int key, int modifiers) {
  return AlertFrame(
      "MarkupContentToolDoKeyDown",
      [&] {
        const ActiveMarkupPage page = GetActiveMarkupPage();
        // With no selection the key is reported as unhandled.
        if (!page.view || !page.collection || page.collection->SelectedGroup().GetSize() == 0) return false;
        CMarkupPageCollection& collection = *page.collection;
        CMarkupSelectionGroup& selection = collection.SelectedGroup();
        bool handled = true;
        bool dialogOpened = false;
        switch (key) {
          case host::kKeyEnter:
            dialogOpened = OpenPropertiesOfSelection(collection);
            break;
          case host::kKeyBackspace:
            collection.DeleteSelectedGroup();
            break;
          case host::kKeyTab:
            // Shift-Tab moves the selection backward and Tab moves it forward.
            collection.ShiftSelection((modifiers & host::kModifierShift) ? -1 : 1);
            collection.RedrawAll();
            break;
          case host::kKeyLeftArrow:
          case host::kKeyRightArrow:
          case host::kKeyUpArrow:
          case host::kKeyDownArrow:
            selection.MoveGroupByStep(key);
            collection.RedrawAll();
            break;
          case host::kKeySpace:
            selection.ClearAll();
            collection.RedrawAll();
            break;
          default:
            handled = false;
            break;
        }
        // No redraw is forced after the properties dialog was opened.
        if (!dialogOpened) {
          page.view->Invalidate(nullptr);
          page.view->DrawNow();
        }
        return handled;
      },
      false);
}
