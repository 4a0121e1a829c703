/*
 * Draws the blocks of the page a view shows, once per drawing pass. DrawMarkUpBlocks finds the
 * page's collection and calls RedrawAll, which reads the view's gray rectangle and aperture, makes
 * a PassDrawer for the pass and hands it to DrawEveryBlock. DrawEveryBlock refreshes the layout,
 * picks the entries worth drawing and calls each entry's CMarkupBlockDraw::DrawBlock, stopping if
 * the collection's revision moves; failures are gathered into a single alert. Each
 * CMarkupBlockDraw keeps its block's state from pass to pass: the blink counter, whether a failure
 * was already reported, and the banner as last measured.
 */
#include "blocktool/host/MarkupBlockDraw.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/MarkupBlock.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"
#include "host/TextFormat.h"

host::AVPageViewDrawProc drawMarkupContentBlocksProc = nullptr;

namespace {

// Used both as the context of each block's failure frame and as the opening words of the pass's
// failure alert.
constexpr const char* kDrawFailureContext = "Draw block name";
constexpr int kDrawerSuiteVersion = 4;
constexpr int kSmallDialogFont = 5;
// The banner reaches this far past the name, and the name sits this far
// inside the banner.
constexpr std::int64_t kBannerInset = 2;
// Banner width is the name's width plus this; with rect.left 100 and a name 40 wide the banner
// runs from 102 to 147.
constexpr std::int64_t kBannerPadding = 5;
// The name's box starts this far right of and below the banner's corner in drawer space, and keeps
// the banner's right and bottom edges.
constexpr int kNameInset = 3;

// Saturates rather than wraps: INT32_MAX + 5, computed in 64 bits, comes back as INT32_MAX.
host::AVDevCoord Clamp(std::int64_t v) {
  return static_cast<host::AVDevCoord>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// A device rectangle in the drawer's space: the aperture's top-left corner
// is the drawer's origin.
host::ADMRect ToDrawer(const host::AVRect& r, const host::AVRect& origin) {
  // The differences are taken in 64 bits and clamped, so a rectangle far from the aperture cannot
  // overflow; r.left 150 with origin.left 100 gives 50. The fields go in ADMRect's top, left,
  // bottom, right order.
  return {Clamp(std::int64_t{r.top} - origin.top), Clamp(std::int64_t{r.left} - origin.left),
          Clamp(std::int64_t{r.bottom} - origin.top), Clamp(std::int64_t{r.right} - origin.left)};
}

// The dialog manager's drawer on a page view's port for one drawing pass;
// the drawer, the port and the suite are given back in that order.
class PassDrawer {
 public:
  // Each step may come up empty and stop construction early; Drawer() then answers null and
  // RedrawAll draws nothing for this pass.
  PassDrawer(host::AVPageView& view, const host::AVRect& pageArea, const host::AVRect& aperture) {
    if (!gAcroViewSweetPeaHFT) return;
    suite_.emplace(*gAcroViewSweetPeaHFT, host::adm::kDrawerSuite, kDrawerSuiteVersion);
    if (!suite_->Get()) return;
    port_.emplace(view);
    // The drawer covers the larger of page area and aperture in each direction, so every block
    // visible through either lands inside it.
    const int width = static_cast<int>(std::max(Width(pageArea), Width(aperture)));
    const int height = static_cast<int>(std::max(Height(pageArea), Height(aperture)));
    drawer_ = {suite_->Get()->Create(port_->Get(), {0, 0, height, width}, kSmallDialogFont), {suite_->Get()}};
    if (drawer_) drawer_->SetOrigin({0, 0});
  }

  host::ADMDrawer* Drawer() const { return drawer_.get(); }

 private:
  struct DestroyDrawer {
    host::ADMDrawerSuite* suite;
    void operator()(host::ADMDrawer* drawer) const {
      host::RunQuietly([&] { suite->Destroy(drawer); });
    }
  };

  // A rectangle whose right lies left of its left counts as 0 wide, and the INT32_MAX ceiling
  // keeps the int casts in the constructor in range.
  static std::int64_t Width(const host::AVRect& r) {
    return std::clamp<std::int64_t>(std::int64_t{r.right} - r.left, 0, INT32_MAX);
  }
  static std::int64_t Height(const host::AVRect& r) {
    return std::clamp<std::int64_t>(std::int64_t{r.bottom} - r.top, 0, INT32_MAX);
  }

  // Members are destroyed in reverse order of declaration, which gives back the drawer, then the
  // port, then the suite.
  std::optional<host::ScopedSuite<host::ADMDrawerSuite>> suite_;
  std::optional<host::ScopedPlatformPort> port_;
  // unique_ptr never calls its deleter on null, so the null suite here is never used; the
  // constructor replaces both pointer and deleter together.
  std::unique_ptr<host::ADMDrawer, DestroyDrawer> drawer_{nullptr, {nullptr}};
};

}  // namespace

// --- One block ---------------------------------------------------------------------

host::RGBColor16 CMarkupBlockDraw::BannerColor(const CMarkupBlock& block) {
  // Any block class other than the three listed gets the unknown-kind colour.
  switch (block.BlockClass()) {
    case PropText:
      return block_colors::kTextBanner;
    case PropImage:
      return block_colors::kImageBanner;
    case PropPDF:
      return block_colors::kPDFBanner;
    default:
      return block_colors::kUnknownKindBanner;
  }
}

// The state colour, or purple in the first part of each blink; every call
// is one drawing pass of the blink.
host::RGBColor16 CMarkupBlockDraw::FrameColor(CMarkupBlock& block) {
  // A selected block takes the selected colour even when it is also in the selection group.
  host::RGBColor16 color = block_colors::kUnselected;
  if (block.Selected()) {
    color = block_colors::kSelectedBlock;
  } else if (block.SelectedGroup()) {
    color = block_colors::kInSelection;
  }
  // The counter belongs to this block's drawing state and moves only in passes that paint it:
  // passes 1 to 49 show purple, 50 to 100 the state colour, and at pass 100 the counter restarts
  // and one blink is used up.
  if (block.IsBlinking()) {
    ++blinkCounter_;
    if (blinkCounter_ <= kBlinkPurplePasses) color = block_colors::kBlinking;
    if (blinkCounter_ >= kPassesPerBlink) {
      blinkCounter_ = 0;
      block.Blink(block.Blink() - 1);
    }
  }
  return color;
}

bool CMarkupBlockDraw::DrawBlock(CMarkupBlock& block, const host::AVRect& rect, int placement, host::ADMDrawer& drawer,
                                 const host::AVRect& origin, int* firstFailure) {
  // Once per block: the next passes draw the other blocks without asking
  // the user again.
  const auto noteFirstFailure = [this, firstFailure](const char*) {
    // Set once and kept for the life of this object, so later failures of the same block neither
    // overwrite firstFailure nor trigger another report.
    if (failureReported_) return;
    failureReported_ = true;
    if (firstFailure) *firstFailure = host::CurrentErrorCode();
  };
  return host::RunFrame(
      kDrawFailureContext, noteFirstFailure,
      [&] {
        // A placement error is raised rather than returned so it takes the same path as a paint
        // failure: noted once, then DrawBlock answers false. FrameColor is not reached, so the
        // blink does not advance.
        if (placement != host::kErrNone) host::RaiseHostError(placement);
        Paint(block, rect, drawer, origin, FrameColor(block));
        return true;
      },
      false);
}

void CMarkupBlockDraw::Paint(const CMarkupBlock& block, const host::AVRect& rect, host::ADMDrawer& drawer,
                             const host::AVRect& origin, const host::RGBColor16& frame) {
  drawer.SetRGBColor(frame);
  // The reference points into banner_ and stays valid as long as this object does.
  const Banner& measured = MeasuredBanner(block, drawer);

  drawer.FrameRect(ToDrawer(rect, origin));
  if (block.Selected() || block.SelectedGroup()) {
    for (const host::AVRect& handle : block_handles::Place(rect)) drawer.FillRect(ToDrawer(handle, origin));
  }

  // Banner top is rect.top + 2 and its bottom top + font height + 2; with a 12-unit font and
  // rect.top 50 it spans 52 to 66.
  const std::int64_t left = std::int64_t{rect.left} + kBannerInset;
  const std::int64_t top = std::int64_t{rect.top} + kBannerInset;
  const host::AVRect banner{Clamp(left), Clamp(top), Clamp(left + measured.width + kBannerPadding),
                            Clamp(top + measured.fontHeight + kBannerInset)};
  drawer.SetRGBColor(measured.color);
  drawer.FillRect(ToDrawer(banner, origin));

  drawer.SetRGBColor(block_colors::kName);
  host::ADMRect nameBox = ToDrawer(banner, origin);
  nameBox.left += kNameInset;
  nameBox.top += kNameInset;
  drawer.DrawTextInBoxW(nameBox, measured.shown);
}

const CMarkupBlockDraw::Banner& CMarkupBlockDraw::MeasuredBanner(const CMarkupBlock& block, host::ADMDrawer& drawer) {
  // Stands in when the block has no Name property; MeasuredBanner copies the text into
  // banner_.name, so the local does not need to outlive the call.
  const host::ASText noName;
  const CMarkupProperties* nameProperty = block.PropertyList()->GetProperty("Name");
  const host::ASText& name = nameProperty ? nameProperty->ASTextValue() : noName;
  const std::int64_t fontHeight = drawer.GetFontHeight();
  // fontHeight starts at -1, so the first call always measures; after that the width is measured
  // again only when the font height or the name changes.
  if (fontHeight != banner_.fontHeight || name != banner_.name) {
    banner_.name = name;
    banner_.fontHeight = fontHeight;
    banner_.shown = name.UTF16();
    banner_.width = drawer.GetTextWidthW(banner_.shown);
  }
  const CMarkupProperties* subtype = block.PropertyList()->FindProperty("Subtype");
  // With no Subtype property the cache matches only if it also holds no subtype.
  const bool sameSubtype = subtype ? banner_.subtype == subtype->TagValue() : !banner_.subtype;
  // The colour comes from BlockClass, yet the cache is refreshed only on the first call or when
  // the Subtype tag differs from the one cached.
  if (!banner_.colorKnown || !sameSubtype) {
    banner_.subtype = subtype ? std::optional<std::string>(subtype->TagValue()) : std::nullopt;
    banner_.color = BannerColor(block);
    banner_.colorKnown = true;
  }
  return banner_;
}

// --- The page ------------------------------------------------------------------------

void InformZoomLimit(bool pageHasBlocks) {
  // The flag is set before pageHasBlocks is checked, so the first call ends all later messages
  // even when it shows none.
  if (bMaxZoomLimitationInformed) return;
  bMaxZoomLimitationInformed = 1;
  if (pageHasBlocks && gAcroViewHFT) gAcroViewHFT->AlertNote(Service.GetStringByID(kMsgZoomedBeyondLimit));
}

void CMarkupPageCollection::RedrawAll(const host::AVRect* updateRect) {
  if (GetSize() == 0 || !pageView_) return;
  host::AVRect pageArea;
  host::AVRect aperture;
  // Any failure while reading the view's rectangles leaves measured false; the zoom-limit message
  // is then offered and nothing is drawn.
  const bool measured = host::RunQuietly(
      [&] {
        pageArea = pageView_->GetGrayRect();
        aperture = pageView_->GetAperture();
        return true;
      },
      false);
  if (!measured) {
    InformZoomLimit(HasValidBlocks());
    return;
  }
  AlertFrame("RedrawAll", [&] {
    // The drawer lives only within this frame, so it is destroyed before RedrawAll returns.
    PassDrawer pass(*pageView_, pageArea, aperture);
    if (host::ADMDrawer* drawer = pass.Drawer()) DrawEveryBlock(*drawer, aperture, updateRect);
  });
}

namespace {

// A null or empty update region stands for the whole view. Otherwise edges count as meeting:
// bounds.right 100 against region->left 100 passes.
bool Meets(const host::AVRect& bounds, const host::AVRect* region) {
  if (!region || region->left >= region->right || region->top >= region->bottom) return true;
  return bounds.left <= region->right && region->left <= bounds.right && bounds.top <= region->bottom &&
         region->top <= bounds.bottom;
}

}  // namespace

void CMarkupPageCollection::DrawEveryBlock(host::ADMDrawer& drawer, const host::AVRect& aperture,
                                           const host::AVRect* updateRect) {
  // The entries to draw are taken first: the drawing must not walk a list
  // that changes under it.
  layout_.Update(*this, pageView_);
  // Entries and bounds run in parallel, so index i of one matches index i of the other.
  std::vector<CPageBlockLayout::Entry>& entries = layout_.Entries();
  const std::vector<host::AVRect>& bounds = layout_.Bounds();
  // These are pointers into the layout's entries and remain valid only while the layout is not
  // updated again.
  std::vector<CPageBlockLayout::Entry*> shown;
  shown.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A blinking block is drawn wherever it is (its blinks are counted in
    // passes that draw it), and one that cannot be placed is reported.
    CPageBlockLayout::Entry& entry = entries[i];
    if (Meets(bounds[i], updateRect) || entry.block->IsBlinking() || entry.failure != host::kErrNone) {
      shown.push_back(&entry);
    }
  }
  // Once the collection's revision changes, the entries no longer describe it, so the rest of the
  // pass is dropped.
  const std::uint64_t revision = Revision();
  int failures = 0;
  int failureCode = host::kErrNone;
  for (CPageBlockLayout::Entry* entry : shown) {
    if (Revision() != revision) break;
    CMarkupBlock& block = *entry->block;
    int code = host::kErrNone;
    if (!entry->drawing.DrawBlock(block, entry->rect, entry->failure, drawer, aperture, &code) &&
        code != host::kErrNone) {
      // All failures are counted, but only the first one's error code goes into the alert.
      if (failures++ == 0) failureCode = code;
    }
    // The host keeps drawing a blinking block until its blinks are over.
    if (block.IsBlinking() && entry->failure == host::kErrNone) pageView_->Invalidate(&entry->rect);
  }
  // One alert for the blocks that failed in this pass, however many (the
  // host shows it after painting).
  if (failures == 0) return;
  std::string where = kDrawFailureContext;
  // With three failures the alert text is the context followed by the blocks-not-drawn message
  // formatted with 3; a single failure shows the context alone.
  if (failures > 1) where += " " + host::text::FormatText(Service.GetStringByID(kMsgBlocksNotDrawn), {failures});
  Service.ExceptionAlert(failureCode, where);
}

void DrawMarkUpBlocks(host::AVPageView* view, const host::AVRect* updateRect, void* clientData) {
  // Calls for another client, calls made while pages are being renumbered, and calls with no view
  // all return without drawing.
  if (clientData != MarkupToolClientData() || bRepagingInProgress || !view) return;
  AlertFrame("DrawMarkUpBlocks", [&] {
    const int page = view->GetPageNum();
    if (page < 0) return;
    CMarkupPageCollection* collection = Service.GetDocMarkupPageCollection(view->GetAVDoc());
    if (!collection) return;
    host::AVPageViewOperation drawing(*view);
    view->SetPageNum(page);
    collection->RedrawAll(updateRect);
  });
}
