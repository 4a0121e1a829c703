/*
 * Copies the selected blocks of a page into snapshots and pastes them onto the page a document's
 * view shows. CopySelectedGroup records the source crop box and one CBlockShadow per selected
 * block. PasteGroup records the destination crop box and hands each shadow to PasteShadow.
 * PasteShadow shifts the shadow's rectangle by the difference of the two crop boxes' top-left
 * corners and builds a new block from its property list.
 */
#include "blocktool/collections/AdvancedCopy.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/MarkupBlock.h"
#include "blocktool/model/Service.h"

CAdvancedCopy AdvancedCopy;

namespace {

// The crop box of the page the document's view shows.
host::ASFixedRect CurrentCropBox(host::AVPageView& view) { return view.AcquirePage()->CropBox(); }

// Adds in 64 bits and clamps to the 32-bit range, so an extreme shift pins the coordinate instead
// of wrapping: INT32_MAX - 5 shifted by 10 gives INT32_MAX.
host::ASFixed Shift(host::ASFixed value, std::int64_t by) {
  return static_cast<host::ASFixed>(std::clamp<std::int64_t>(value + by, INT32_MIN, INT32_MAX));
}

}  // namespace

CBlockShadow::CBlockShadow(const host::ASFixedRect& rect, const CMarkupBlockProperties& list)
    : rect_(rect), properties_(std::make_unique<CMarkupBlockProperties>(-1, list)) {
  // The snapshot holds nothing of the source's document, which may close
  // before the paste.
  if (CMarkupProperties* acroForm = properties_->GetProperty("AcroForm"); acroForm && !acroForm->TagCosObj().IsNull()) {
    acroForm->TagCosObj(host::CosObj());
  }
}

void CAdvancedCopy::Clear() {
  shadows_.clear();
  sourceCropBox_ = {};
  destinationCropBox_ = {};
}

void CAdvancedCopy::CopySelectedGroup(host::AVDoc* doc, bool cut) {
  if (!doc) return;
  // Cleared before any check below can return, so a copy with no view, page or selection still
  // leaves an empty clipboard, and a later paste adds nothing.
  Clear();
  AlertFrame("CopySelectedGroup", [&] {
    host::AVPageView* view = doc->GetPageView();
    if (!view) return;
    sourceCropBox_ = CurrentCropBox(*view);
    CMarkupPageCollection* page = Service.GetDocMarkupPageCollection(doc);
    if (!page) return;
    const CMarkupSelectionGroup& selection = page->SelectedGroup();
    for (int i = 0; i < selection.GetSize(); ++i) {
      if (const CMarkupBlock* block = selection.GetNthBlock(i)) {
        // Null entries of the selection are skipped; the snapshot keeps the block's page
        // rectangle.
        shadows_.push_back(std::make_unique<CBlockShadow>(block->BlockRectFx(), *block->PropertyList()));
      }
    }
    // The cut runs only after every snapshot is taken.
    if (cut) page->DeleteSelectedGroup();
  });
}

void CAdvancedCopy::PasteGroup(host::AVDoc* doc) {
  if (!doc) return;
  AlertFrame("PasteGroup", [&] {
    host::AVPageView* view = doc->GetPageView();
    // A view whose page number is negative gets no paste.
    if (!view || view->GetPageNum() < 0) return;
    CMarkupPageCollection* page = Service.GetDocMarkupPageCollection(doc);
    if (!page) return;
    destinationCropBox_ = CurrentCropBox(*view);
    host::AVPageViewOperation suspended(*view);  // drawing waits until the paste is complete
    // Each block's existence entry from PasteShadow lands in the group opened here and closed by
    // SetUndoBackupGroup, so one undo takes back the whole paste.
    page->ActivateBackupGroup();
    for (const std::unique_ptr<CBlockShadow>& shadow : shadows_) PasteShadow(*shadow, *page, *view);
    page->SetUndoBackupGroup();
  });
}

void CAdvancedCopy::PasteShadow(const CBlockShadow& shadow, CMarkupPageCollection& page, host::AVPageView& view) {
  // The same distance from the crop box's top-left corner as the source.
  const std::int64_t dx = std::int64_t{destinationCropBox_.left} - sourceCropBox_.left;
  const std::int64_t dy = std::int64_t{destinationCropBox_.top} - sourceCropBox_.top;
  const host::ASFixedRect& from = shadow.Rect();
  // Example: source crop box left 0, top 792 and destination left 36, top 828 give dx = 36 and dy
  // = 36, so a block at left 100 lands at left 136.
  const host::ASFixedRect pageRect{Shift(from.left, dx), Shift(from.top, dy), Shift(from.right, dx),
                                   Shift(from.bottom, dy)};
  const host::AVRect deviceRect = view.RectToDevice(pageRect);

  const int id = page.NewBlockID();
  auto block = std::make_shared<CMarkupBlock>(&page, kDefaultPrefixName, id, deviceRect, shadow.PropertyList());
  std::string name;
  Service.CreateSafeUniqBlockName(page, block->BlockName(), name, id, ".", true);
  block->PropertyList()->UpdateProperty("Name", std::string_view(name));
  block->CreateNewBlock(deviceRect, true);
  // The page rectangle is taken exactly: device pixels would round it. A
  // block that moved gets its Rect text anew; one that did not keeps its
  // source's text.
  block->BlockRectFx(pageRect);
  if (dx != 0 || dy != 0) block->PropertyList()->UpdateProperty("Rect", "");
  block->UpdateBlockCoordiantesProperty();
  if (CMarkupProperties* acroForm = block->PropertyList()->GetProperty("AcroForm");
      acroForm && !acroForm->TagCosObj().IsNull()) {
    acroForm->TagCosObj(host::CosObj());
  }
  page.AddBlock(block);
  // An existence entry of a block that is not deleted deletes it on undo, and the same entry
  // brings it back on redo.
  page.AddBlockForBackup(*block, kBackupExistence);
}
