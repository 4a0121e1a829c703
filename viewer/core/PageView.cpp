/*
 * Implements the page view: current page, zoom, rotation, scroll and layout, the page-to-device
 * geometry built from them, invalidation, draw passes and mouse tracking passed on to the front
 * end. State changes go through Changed, which tells the front end, sends page-view-did-change
 * when given flags, and invalidates. Drawing happens inside RunDrawPass, which sets surface_;
 * drawing asked for outside a pass is turned into an invalidate, and an outline is kept for the
 * next pass. Invalidations between BeginOperation and EndOperation collapse into one whole-view
 * invalidate at the end.
 */
#include "viewer/core/PageView.h"

#include <algorithm>
#include <iterator>

#include "host/HostError.h"
#include "viewer/core/Document.h"
#include "viewer/core/FormTool.h"
#include "viewer/core/FrontEnd.h"
#include "viewer/core/Host.h"

namespace viewer {

namespace {

// The port handed out when a plug-in draws outside a draw pass: what it
// draws there is drawn again by its drawing procedure in the next pass,
// which the host asks for at once.
class DeferredDrawSurface final : public DrawSurface {
 public:
  // Drawing calls do nothing; the metrics return fixed values (12 high, 6 per character) so
  // callers measuring text still get numbers.
  void SetColor(const host::RGBColor16&) override {}
  void FrameRect(const host::AVRect&) override {}
  void FillRect(const host::AVRect&) override {}
  int FontHeight() override { return 12; }
  int TextWidth(const std::u16string& text) override { return 6 * static_cast<int>(text.size()); }
  void DrawText(const host::AVRect&, const std::u16string&) override {}
};

DeferredDrawSurface gDeferredSurface;

constexpr host::RGBColor16 kOutlineColor{0, 0, 0};
constexpr int kHandleSize = 6;

// Frames the rect and fills kHandleSize squares inside its corners, plus the edge midpoints when
// asked; e.g. (0, 0, 100, 50) with midpoints puts handles at x 0, 47, 94 and y 0, 22, 44.
void DrawOutline(DrawSurface& surface, const host::AVRect& r, bool midpoints) {
  surface.SetColor(kOutlineColor);
  surface.FrameRect(r);
  std::vector<host::AVPoint> corners = {{r.left, r.top},
                                        {r.right - kHandleSize, r.top},
                                        {r.right - kHandleSize, r.bottom - kHandleSize},
                                        {r.left, r.bottom - kHandleSize}};
  if (midpoints) {
    const int midX = (r.left + r.right - kHandleSize) / 2;
    const int midY = (r.top + r.bottom - kHandleSize) / 2;
    corners.insert(corners.end(),
                   {{midX, r.top}, {r.right - kHandleSize, midY}, {midX, r.bottom - kHandleSize}, {r.left, midY}});
  }
  for (const host::AVPoint& p : corners) surface.FillRect({p.h, p.v, p.h + kHandleSize, p.v + kHandleSize});
}

}  // namespace

PageView::PageView(Host& host, Document& doc) : host_(host), doc_(doc) {
  // A document without pages starts at page -1, which CheckPage rejects, so AcquirePage raises and
  // the fit commands do nothing.
  if (doc_.Pdf().NumPages() == 0) pageNum_ = -1;
}

host::AVDoc* PageView::GetAVDoc() const { return &doc_; }

host::PDPage PageView::AcquirePage() const {
  CheckPage(pageNum_);
  return doc_.Pdf().AcquirePage(pageNum_);
}

void PageView::CheckPage(int page) const {
  if (page < 0 || page >= doc_.Pdf().NumPages()) host::RaiseHostError(host::kErrPageRange);
}

void PageView::SetPageNum(int page) {
  CheckPage(page);
  // Unlike GoToPage, this sets the page without telling the front end, notifying or invalidating.
  pageNum_ = page;
}

void PageView::GoToPage(int page) {
  CheckPage(page);
  // Going to the page already shown sends nothing.
  if (page == pageNum_) return;
  pageNum_ = page;
  Changed(host::kPageViewPageChanged);
}

void PageView::SetZoomFactor(double zoom) {
  // Clamping comes first, so zooming further at a limit changes nothing and sends nothing.
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  Changed(host::kPageViewZoomChanged);
}

void PageView::SetRotation(int degrees) {
  const int rotation = NormalizeRotation(degrees);
  if (rotation == rotation_) return;
  rotation_ = rotation;
  // Rotation, scroll and layout changes pass flags 0: the front end is told and the view
  // invalidated, but no page-view-did-change is sent.
  Changed(0);
}

void PageView::ScrollTo(host::AVDevCoord x, host::AVDevCoord y) {
  if (x == scrollX_ && y == scrollY_) return;
  scrollX_ = x;
  scrollY_ = y;
  Changed(0);
}

void PageView::SetViewportSize(int width, int height) {
  // Negative sizes become 0, which GetAperture treats as the whole page.
  viewportWidth_ = std::max(0, width);
  viewportHeight_ = std::max(0, height);
}

double PageView::NextZoomStep(double zoom, bool larger) {
  // Per cent; below and above the table the steps halve and double.
  static constexpr double kSeries[] = {8.33, 12.5, 25,  33.33, 50,  66.67, 75,   100, 125,
                                       150,  200,  300, 400,   800, 1600,  3200, 6400};
  // E.g. at 1.0 (100 %) larger finds 125, giving 1.25, and smaller finds 75, giving 0.75; at 64
  // (6400 %) larger doubles to 128.
  const double percent = zoom * 100;
  // E.g. 33.329 % counts as on the 33.33 step, so Zoom In goes to 50 rather than a step of a
  // thousandth.
  constexpr double kSame = 0.01;  // a factor this close to a step is on it
  if (larger) {
    for (double step : kSeries)
      if (step > percent + kSame) return step / 100;
    // Beyond the series the factor doubles, capped at kMaxZoom; below it, it halves, floored at
    // kMinZoom.
    return std::min(zoom * 2, kMaxZoom);
  }
  for (auto it = std::rbegin(kSeries); it != std::rend(kSeries); ++it)
    if (*it < percent - kSame) return *it / 100;
  return std::max(zoom / 2, kMinZoom);
}

void PageView::FitPage() {
  if (viewportWidth_ <= 0 || viewportHeight_ <= 0 || pageNum_ < 0) return;
  const PageGeometry actual = ActualSize();
  if (actual.DisplayWidth() <= 0 || actual.DisplayHeight() <= 0) return;
  // The smaller ratio makes the whole page fit; e.g. an 800 x 600 viewport and a 612 x 792 page
  // give min(1.307, 0.758) = 0.758.
  SetZoomFactor(std::min(viewportWidth_ / actual.DisplayWidth(), viewportHeight_ / actual.DisplayHeight()));
}

void PageView::FitWidth() {
  if (viewportWidth_ <= 0 || pageNum_ < 0) return;
  const PageGeometry actual = ActualSize();
  if (actual.DisplayWidth() > 0) SetZoomFactor(viewportWidth_ / actual.DisplayWidth());
}

PageGeometry PageView::ActualSize() const {
  Geometry();  // reads the page's boxes
  return PageGeometry(boxes_->cropBox, boxes_->rotate + rotation_, 1.0);
}

void PageView::SetContinuous(bool continuous) {
  if (continuous == continuous_) return;
  continuous_ = continuous;
  Changed(0);
}

void PageView::Changed(int flags) {
  // The front end is told on every change; nonzero flags also send page-view-did-change carrying
  // them.
  host_.Front().ViewChanged(*this);
  if (flags != 0) {
    host::AVNotificationArgs args;
    args.view = this;
    args.avDoc = &doc_;
    args.pdDoc = &doc_.Pdf();
    args.flags = flags;
    host_.Notify(host::AVNotification::PageViewDidChange, args);
  }
  Invalidate(nullptr);
}

PageGeometry PageView::Geometry() const {
  // Crop box and page rotation are cached for one page; a page change or ForgetPageBoxes makes the
  // next call read them again. The view's rotation is added to the page's own.
  if (!boxes_ || boxes_->page != pageNum_) {
    const host::PDPage page = AcquirePage();
    boxes_ = PageBoxes{pageNum_, page->CropBox(), page->Rotate()};
  }
  return PageGeometry(boxes_->cropBox, boxes_->rotate + rotation_, zoom_, scrollX_, scrollY_);
}

host::AVRect PageView::GetAperture() const {
  const PageGeometry geometry = Geometry();
  const host::AVRect page = geometry.PageArea();  // raises beyond the zoom limit
  // A zero viewport falls back to the page's displayed size, so a headless view's aperture is the
  // whole page.
  const int width = viewportWidth_ > 0 ? viewportWidth_ : page.right - page.left;
  const int height = viewportHeight_ > 0 ? viewportHeight_ : page.bottom - page.top;
  return {0, 0, width, height};
}

void PageView::EndOperation() {
  // Only the outermost EndOperation flushes a pending invalidate; a call at depth 0 does nothing.
  if (operationDepth_ > 0 && --operationDepth_ == 0 && pendingInvalidate_) {
    pendingInvalidate_ = false;
    host_.Front().InvalidateView(*this, nullptr);
  }
}

void PageView::Invalidate(const host::AVRect* rect) {
  // Inside an operation the rect is dropped and a whole-view invalidate is remembered instead.
  if (operationDepth_ > 0) {
    pendingInvalidate_ = true;
    return;
  }
  host_.Front().InvalidateView(*this, rect);
}

void PageView::DrawNow() {
  // Painting is not started from inside an operation or a pass; the view is invalidated instead.
  if (operationDepth_ > 0 || InDrawPass()) {
    Invalidate(nullptr);
    return;
  }
  host_.Front().PaintNow(*this);
}

void PageView::RunDrawPass(DrawSurface& surface, const host::AVRect& updateRect) {
  // A pass started during a pass is ignored.
  if (InDrawPass()) return;
  auto painting = host_.Ui().Enter();
  host::AVNotificationArgs args;
  args.view = this;
  args.avDoc = &doc_;
  host_.Notify(host::AVNotification::PageViewWillDraw, args);
  surface_ = &surface;
  // An outline stored outside a pass is drawn once, before the form selection and the drawing
  // procedures, and then cleared.
  if (outline_) DrawOutline(surface, *outline_, outlineMidpoints_);
  outline_.reset();
  host_.GetFormTool().DrawSelection(*this, surface);
  // A copy of the entries, so a procedure may register or unregister others during the pass.
  const auto procs = host_.DrawProcs().Entries();
  for (const auto& entry : procs) {
    try {
      entry.proc(this, &updateRect, entry.clientData);
    } catch (...) {
      // Drawing procedures catch their own errors; the pass goes on.
    }
  }
  // Cleared before did-draw, so its handlers see InDrawPass as false.
  surface_ = nullptr;
  host_.Notify(host::AVNotification::PageViewDidDraw, args);
}

void* PageView::AcquirePlatformPort() {
  // Inside a pass this is the real surface; outside, a do-nothing surface plus an invalidate, so
  // the drawing procedure repeats the drawing in the next pass.
  if (surface_) return surface_;
  Invalidate(nullptr);
  return static_cast<DrawSurface*>(&gDeferredSurface);
}

void PageView::ReleasePlatformPort(void*) {}

void PageView::DrawRectOutlineWithHandles(const host::AVRect& rect, bool midpoints, bool /*thin*/) {
  if (surface_) {
    DrawOutline(*surface_, rect, midpoints);
    return;
  }
  // Outside a pass the outline is kept and a paint is asked for; if DrawNow can only invalidate,
  // the outline waits for the next pass.
  outline_ = rect;
  outlineMidpoints_ = midpoints;
  DrawNow();
}

bool PageView::IsMouseStillDown() { return host_.Front().IsMouseButtonDown(); }

host::AVRect PageView::DragRect(host::AVDevCoord x, host::AVDevCoord y, const host::AVRect& start,
                                host::AVDragType kind) {
  return host_.Front().TrackRectDrag({this, x, y, start, kind}).rect;
}

host::AVRect PageView::SnapDragRect(host::AVDevCoord x, host::AVDevCoord y, const host::AVRect& start,
                                    host::AVDragType kind, const host::AVRect* limit, host::AVCursor moveCursor,
                                    host::AVCursor copyCursor, int* modifiersAtRelease) {
  const DragResult result = host_.Front().TrackRectDrag({this, x, y, start, kind, true, limit, moveCursor, copyCursor});
  // modifiersAtRelease may be null.
  if (modifiersAtRelease) *modifiersAtRelease = result.modifiers;
  return result.rect;
}

host::AVMenuItem* PageView::DoPopupMenu(host::AVMenu* menu, host::AVDevCoord x, host::AVDevCoord y,
                                        bool /*rightButton*/) {
  if (!menu) return nullptr;
  host::AVMenuItem* chosen = host_.Front().PopupMenu(*this, menu, x, y);
  // The chosen item's action runs here as well as the item being returned.
  if (chosen) host_.ChooseMenuItem(*chosen);
  return chosen;
}

host::PDAnnot PageView::AnnotAtPoint(host::AVDevCoord x, host::AVDevCoord y, host::ASAtom subtype) {
  const host::PDPage page = AcquirePage();
  // Searches from the last annotation down, so where annotations overlap the later one wins;
  // invalid, other-subtype, hidden and no-view ones are skipped, a null subtype matches any, and
  // points on the edges count as inside.
  for (int i = page->NumAnnots() - 1; i >= 0; --i) {
    host::PDAnnot annot = page->GetAnnot(i);
    if (!annot.IsValid() || (subtype != host::ASAtomNull && annot.Subtype() != subtype)) continue;
    if (annot.Flags() & (host::kPDAnnotHidden | host::kPDAnnotNoView)) continue;
    const host::AVRect r = RectToDevice(annot.Rect());
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return annot;
  }
  return {};
}

void PageView::InvalidateAnnot(const host::PDAnnot& annot) {
  // Invalidates the annotation's device rect only, or the whole view once an operation ends.
  const host::AVRect r = RectToDevice(annot.Rect());
  Invalidate(&r);
}

}  // namespace viewer
