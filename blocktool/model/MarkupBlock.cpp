/*
 * Keeps one block's rectangle in two spaces: the page rectangle in 16.16 fixed points, which the
 * Rect property stores, and the device rectangle of the page view. The device rectangle is derived
 * again from the page rectangle whenever zoom or scroll may have changed. Setters that change
 * either rectangle tell the owner through RectChanged, and MarkChanged clears the validated flag
 * of both the block and its owner. A move recreates the block at the new device rectangle but
 * carries the page rectangle over by the exact pixel shift, then writes it to Rect. Reading and
 * writing properties goes through the storage companion: the ruler is split into tab rows after
 * each read and folded back before each write.
 */
#include "blocktool/model/MarkupBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "blocktool/model/MarkupBlockPropertyCosDict.h"
#include "blocktool/model/MarkupBlockPropertyDep.h"
#include "blocktool/model/ModelSettings.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"

namespace {

// Stored coordinates that do not fit 16.16 cannot be a page position.
bool FitsPage(const std::vector<float>& values) {
  for (float v : values) {
    if (!host::FitsFixed(v)) return false;
  }
  return true;
}

// Shows the host wait cursor for the lifetime of the object. Copying is deleted so that each show
// is matched by exactly one hide. Without the view HFT, both steps do nothing.
class WaitCursor {
 public:
  WaitCursor() {
    if (gAcroViewHFT) gAcroViewHFT->ShowWaitCursor(true);
  }
  ~WaitCursor() {
    if (gAcroViewHFT) gAcroViewHFT->ShowWaitCursor(false);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// An owner without a page view, or a view whose page cannot be acquired, gives a null CosObj.
host::CosObj CMarkupBlockOwner::GetPageCosObj() const {
  host::AVPageView* view = GetPageView();
  if (!view) return {};
  const host::PDPage page = view->AcquirePage();
  return page.IsNull() ? host::CosObj() : page->GetCosObj();
}

// Builds a fresh property list for blockID with a default empty rectangle; the view comes from the
// owner, if there is one.
CMarkupBlock::CMarkupBlock(CMarkupBlockOwner* pageCollection, std::string_view tagPrefix, int blockID)
    : properties_(std::make_unique<CMarkupBlockProperties>(blockID)), pageCollection_(pageCollection) {
  InitializeBlock(pageCollection ? pageCollection->GetPageView() : nullptr, tagPrefix, blockID, {});
}

CMarkupBlock::CMarkupBlock(CMarkupBlockOwner* pageCollection, std::string_view tagPrefix, int blockID,
                           const host::AVRect& deviceRect, const CMarkupBlockProperties& sourceList)
    : properties_(std::make_unique<CMarkupBlockProperties>(blockID, sourceList)), pageCollection_(pageCollection) {
  InitializeBlock(pageCollection ? pageCollection->GetPageView() : nullptr, tagPrefix, blockID, deviceRect);
}

// Copies source's properties under the new ID and takes source's page view, prefix and last
// derived device rectangle, not the view of the new owner.
CMarkupBlock::CMarkupBlock(CMarkupBlockOwner* pageCollection, int blockID, const CMarkupBlock& source)
    : properties_(std::make_unique<CMarkupBlockProperties>(blockID, *source.properties_)),
      pageCollection_(pageCollection) {
  InitializeBlock(source.pageView_, source.tagPrefix_, blockID, source.deviceRect_);
}

CMarkupBlock::~CMarkupBlock() = default;

void CMarkupBlock::InitializeBlock(host::AVPageView* view, std::string_view tagPrefix, int blockID,
                                   const host::AVRect& deviceRect) {
  // pageView_ must be set before BlockRect, which derives the page rectangle only when a view
  // exists. Without a view, the page number is -1 and the page rectangle is not derived.
  pageView_ = view;
  pageNumber_ = view ? view->GetPageNum() : -1;
  BlockRect(deviceRect);
  tagPrefix_ = tagPrefix;
  blockID_ = blockID;
  blinkCount_ = 0;
  deleted_ = selected_ = selectedInGroup_ = false;
  importMode_ = 0;
  importState_ = 0;
  storage_ = std::make_unique<CMarkupBlockPropertyCosDict>(*this);
  coveredText_ = std::make_unique<CMarkupBlockPropertyDependence>(*this);
  MarkChanged();
}

// Clears the block's validated flag and tells the owner, if any, that it is no longer valid
// either.
void CMarkupBlock::MarkChanged() {
  validated_ = false;
  if (pageCollection_) pageCollection_->Validate(false);
}

void CMarkupBlock::BlockRect(const host::AVRect& deviceRect) {
  deviceRect_ = deviceRect;
  if (pageView_) pageRect_ = pageView_->DeviceRectToPage(deviceRect);
  RectChanged();
}

// Derived again on every call, since the zoom or scroll may have changed. The returned reference
// points at the member, so it changes with the next refresh.
const host::AVRect& CMarkupBlock::BlockRect() {
  RefreshDeviceRect();
  return deviceRect_;
}

// The page rectangle is set first and the device rectangle follows it, so the page value is kept
// exactly and is never rounded through pixels.
void CMarkupBlock::BlockRectFx(const host::ASFixedRect& pageRect) {
  pageRect_ = pageRect;
  RectChanged();
  RefreshDeviceRect();
}

// Without a view, the last derived device rectangle stays.
void CMarkupBlock::RefreshDeviceRect() {
  if (pageView_) deviceRect_ = pageView_->RectToDevice(pageRect_);
}

void CMarkupBlock::RectChanged() {
  if (pageCollection_) pageCollection_->BlockGeometryChanged();
}

void CMarkupBlock::UpdateBlockCoordiantesProperty() { StoreRectProperty(true); }

void CMarkupBlock::StoreRectProperty(bool keepNearStored) {
  // Rect stores left, bottom, right, top, which is the order FitToZoom reads back.
  float fresh[4] = {
      static_cast<float>(host::FixedToFloat(pageRect_.left)), static_cast<float>(host::FixedToFloat(pageRect_.bottom)),
      static_cast<float>(host::FixedToFloat(pageRect_.right)), static_cast<float>(host::FixedToFloat(pageRect_.top))};
  std::vector<float> stored;
  if (const CMarkupProperties* rect = properties_->GetProperty("Rect")) rect->ParseFloatSequence(stored, false);
  // A page rectangle derived from device pixels must not make the stored
  // position drift.
  for (std::size_t i = 0; keepNearStored && i < stored.size() && i < 4; ++i) {
    // Example: stored 100.2 and fresh 100.5 differ by 0.3, so 100.2 is written again; a fresh 101
    // differs by 0.8 and replaces it.
    if (std::fabs(stored[i] - fresh[i]) <= 0.5f) fresh[i] = stored[i];
  }
  std::string text;
  for (float v : fresh) {
    if (!text.empty()) text += ' ';
    // Each coordinate gets two decimals in the local number format, and the four values are joined
    // by single spaces.
    text += Service.GetFloatAsLocal(korvid::numbers::FormatFixed(v, 2));
  }
  // UpdateProperty flags an existing Rect as invalidated, which UpdateBlocksPosition later acts
  // on.
  properties_->UpdateProperty("Rect", std::string_view(text));
  MarkChanged();
}

void CMarkupBlock::FitToZoom() {
  const CMarkupProperties* rect = properties_->GetProperty("Rect");
  if (!rect) return;
  std::vector<float> values;
  if (rect->ParseFloatSequence(values, false) != 4 || !FitsPage(values)) return;
  // The stored order left, bottom, right, top is rearranged into the rectangle's left, top, right,
  // bottom fields.
  const host::ASFixedRect pageRect{host::FloatToFixed(values[0]), host::FloatToFixed(values[3]),
                                   host::FloatToFixed(values[2]), host::FloatToFixed(values[1])};
  // The page rectangle is set exactly and the device rectangle follows it;
  // going through device pixels would round the stored position at every
  // zoom change.
  BlockRectFx(pageRect);
}

void CMarkupBlock::UpdateBlocksPosition() {
  // Only a Rect flagged invalidated is fitted again, and its flag is cleared first; the block is
  // marked changed either way.
  if (CMarkupProperties* rect = properties_->GetProperty("Rect"); rect && rect->Invalidated()) {
    rect->Invalidated(false);
    FitToZoom();
  }
  MarkChanged();
}

void CMarkupBlock::MoveBlock(const host::AVRect& deviceRect) {
  // Copied before the refresh because deviceRect may refer to deviceRect_ itself (through
  // StoredBlockRect), which BlockRect() overwrites.
  const host::AVRect target = deviceRect;
  // Refreshes deviceRect_ for the present zoom, so the move is measured from where the block is
  // now.
  BlockRect();
  UpdateBlocksRect(target, false);
  MarkChanged();
}

void CMarkupBlock::MoveBlock(std::int64_t dx, std::int64_t dy) {
  // A zero offset leaves the block untouched and does not mark it changed.
  if (dx == 0 && dy == 0) return;
  host::AVRect moved = BlockRect();
  CService::OffsetRect(moved, dx, dy);
  UpdateBlocksRect(moved, false);
  MarkChanged();
}

void CMarkupBlock::UpdateBlocksRect(const host::AVRect& deviceRect, bool compare) {
  const host::AVRect target = deviceRect;
  BlockRect();
  // With compare set, a target that EqualRect (given 2) finds equal to the refreshed rectangle
  // only marks the block changed.
  if (compare && CService::EqualRect(target, deviceRect_, 2)) {
    MarkChanged();
    return;
  }
  // The page rectangle moves by exactly what the pixels moved: derived from
  // the pixels again, a move smaller than the rounding (a nudge at a high
  // zoom) would show on screen but never reach the file.
  const host::ASFixedRect moved = PageRectMoved(deviceRect_, target);
  // A moved or resized block keeps its text properties.
  const host::ASBool detect = bDetectUnderFonts;
  // Turning detection off keeps CreateBlock from calling FindCoveredText. The flag is restored
  // before the result is checked, so a failure does not leave it off.
  bDetectUnderFonts = 0;
  // moved was taken from the page rectangle before this point, because CreateNewBlock below
  // derives pageRect_ again from the target pixels.
  DeleteBlock(true);
  const int result = CreateNewBlock(target, true);
  bDetectUnderFonts = detect;
  // On failure, the pixel-derived page rectangle from CreateNewBlock stays and Rect is not
  // rewritten.
  if (result != 0) return;
  BlockRectFx(moved);
  // keepNearStored is false, so the exact moved rectangle is written instead of being snapped back
  // to stored values within half a point.
  StoreRectProperty(false);
}

host::ASFixedRect CMarkupBlock::PageRectMoved(const host::AVRect& from, const host::AVRect& to) const {
  // Without a view there is no pixel mapping, so the page rectangle stays as it is.
  if (!pageView_) return pageRect_;
  const host::ASFixedRect before = pageView_->DeviceRectToPage(from);
  const host::ASFixedRect after = pageView_->DeviceRectToPage(to);
  // Each edge shifts by after minus before, summed in 64 bits and clamped to the ASFixed range so
  // that a far move saturates instead of overflowing. Example: a left edge stored at 100.0,
  // derived as 99.5 before and 101.5 after, becomes 102.0, keeping the 0.5 that the pixels would
  // have rounded away.
  const auto shift = [](host::ASFixed v, host::ASFixed a, host::ASFixed b) {
    return static_cast<host::ASFixed>(std::clamp<std::int64_t>(
        std::int64_t{v} + b - a, std::numeric_limits<host::ASFixed>::min(), std::numeric_limits<host::ASFixed>::max()));
  };
  return {shift(pageRect_.left, before.left, after.left), shift(pageRect_.top, before.top, after.top),
          shift(pageRect_.right, before.right, after.right), shift(pageRect_.bottom, before.bottom, after.bottom)};
}

int CMarkupBlock::CreateNewBlock(const host::AVRect& deviceRect, bool keepRect) {
  // BlockRect(deviceRect) derives the page rectangle from the pixels. With keepRect the caller
  // writes Rect itself; otherwise Rect is written only on success.
  BlockRect(deviceRect);
  const int result = CreateBlock();
  if (result == 0 && !keepRect) UpdateBlockCoordiantesProperty();
  MarkChanged();
  return result;
}

int CMarkupBlock::CreateBlock() {
  // Returns -1 without a page view or without the content HFT, and -1 when the page content cannot
  // be acquired. The wait cursor spans the content work.
  if (!pageView_ || !gPagePDEContentHFT) return -1;
  WaitCursor wait;
  return AlertFrame(
      "CreateBlock",
      [&] {
        const host::ScopedPageContent content(*gPagePDEContentHFT, pageView_->AcquirePage(), gExtensionID);
        if (!content.Content()) return -1;
        // Covered text is searched only while detection is on and importState_ is 0; ImportBlock
        // sets it to 2.
        if (bDetectUnderFonts && importState_ == 0) FindCoveredText(content.Content());
        return 0;
      },
      -1);
}

void CMarkupBlock::ImportBlock(const CMarkupBlock*, ImportMode importMode) {
  importMode_ = importMode;
  // Bit 0x1 of the mode recreates the block at its refreshed rectangle and writes Rect; a mode
  // without that bit is only recorded.
  if (importMode & 0x1) {
    importState_ = 2;
    const host::AVRect rect = BlockRect();
    CreateNewBlock(rect, false);
  }
  MarkChanged();
}

void CMarkupBlock::BlockID(int blockID) {
  // Keeps the field and the ID property in step.
  blockID_ = blockID;
  properties_->UpdateProperty("ID", blockID);
}

std::string CMarkupBlock::BlockName() const {
  const CMarkupProperties* name = properties_->GetProperty("Name");
  return name ? name->TagValue() : std::string();
}

std::u16string CMarkupBlock::BlockUnicodeName() const {
  const CMarkupProperties* name = properties_->GetProperty("Name");
  return name ? name->ASTextValue().UTF16() : std::u16string();
}

void CMarkupBlock::EnsureUniqBlockName(std::string_view separator) {
  // Without an owner the name is left as it is; otherwise the owner's answer is written, even when
  // it equals the present name.
  if (!pageCollection_) return;
  const std::string unique = pageCollection_->MakeUniqueBlockName(*this, BlockName(), separator);
  properties_->UpdateProperty("Name", std::string_view(unique));
}

bool CMarkupBlock::Lock() const {
  // Read through FindProperty so that a shared Locked is not copied; a block without a Locked
  // property counts as unlocked.
  const CMarkupProperties* locked = properties_->FindProperty("Locked");
  return locked && locked->TagBoolValue();
}

void CMarkupBlock::Lock(bool flag) { properties_->UpdateBoolProperty("Locked", flag); }

// Only marks the block changed.
void CMarkupBlock::DeleteBlock(bool) { MarkChanged(); }

void CMarkupBlock::ShowBoundAnnotation(bool show) {
  const CMarkupProperties* acroForm = properties_->FindProperty("AcroForm");
  // AcroForm holds the Cos object of the bound annotation. Nothing happens unless it is set, the
  // page is acquired and the annotation is found on that page.
  if (!acroForm || acroForm->TagCosObj().IsNull() || !pageView_) return;
  host::PDPage page = pageView_->AcquirePage();
  if (page.IsNull()) return;
  host::PDAnnot annot = page->AnnotFromCosObj(acroForm->TagCosObj());
  if (!annot.IsValid()) return;
  int flags = annot.Flags();
  if (show) {
    // Showing replaces the flags as a whole with the value recorded in AcroForm_Flags, which
    // TagIntValue writes into flags; without a record, only the hidden bit is cleared. Hiding sets
    // the hidden bit and keeps the rest.
    if (const CMarkupProperties* recorded = properties_->FindProperty("AcroForm_Flags")) {
      recorded->TagIntValue(flags);
    } else {
      flags &= ~host::kPDAnnotHidden;
    }
  } else {
    flags |= host::kPDAnnotHidden;
  }
  annot.SetFlags(flags);
}

int CMarkupBlock::GetSelectedCursorPos(host::AVDevCoord x, host::AVDevCoord y) {
  // Refreshed first because the hit test must use the rectangle for the present zoom and scroll,
  // unlike Handles().
  RefreshDeviceRect();
  return block_handles::CursorPosition(deviceRect_, x, y);
}

int CMarkupBlock::ReadStoredPropertyList(std::string_view storedName) {
  // The ruler is split into tab rows even when reading failed.
  const int result = storage_->ReadBlockPropertiesCosDict(storedName, *properties_);
  properties_->ParseTexFlowRuler();
  return result;
}

int CMarkupBlock::ReadStoredPropertyList(const host::CosObj& blockDict) {
  const int result = storage_->ReadBlockPropertiesCosDict(blockDict, *properties_);
  properties_->ParseTexFlowRuler();
  return result;
}

int CMarkupBlock::UpdateBlocksProperties(const host::CosObj& blocks) {
  // Order matters here. The encoding and the ruler are rebuilt from the list, with tab rows folded
  // back into ruler and tabalignment, and the image and PDF paths are normalised before writing.
  // The tab rows are then split out again for editing.
  properties_->ConstructDefaultTextEncoding();
  properties_->ConstructTextFlowRuller();
  Service.NormalizePathProperty(properties_->GetProperty("defaultimage"));
  Service.NormalizePathProperty(properties_->GetProperty("defaultpdf"));
  const int result = storage_->UpdateBlockCosDict(blocks);
  properties_->ParseTexFlowRuler();
  return result;
}

std::unique_ptr<CMarkupBlockProperties> CMarkupBlock::PropertyList(std::unique_ptr<CMarkupBlockProperties> list) {
  // A null list leaves the block's list in place; otherwise the caller owns the old list that is
  // handed back.
  if (!list) return nullptr;
  std::swap(list, properties_);
  return list;
}

host::PDDoc* CMarkupBlock::pdDoc() const {
  // Null when the block has no view or the view has no document.
  if (!pageView_ || !pageView_->GetAVDoc()) return nullptr;
  return pageView_->GetAVDoc()->GetPDDoc();
}
