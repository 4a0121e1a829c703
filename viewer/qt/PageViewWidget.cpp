/*
 * Scroll area that shows a document's pages and passes mouse and key input to the host. Pages are
 * laid out on a canvas, with sizes taken from each page's crop box, rotation and the view's zoom,
 * and are drawn from the PageRenderer's images. The host's drawing procedures and the drag
 * rectangle are then drawn in device coordinates, whose origin is the current page's corner moved
 * by the view's gray rect. laid_ records what the layout was built for, so page sizes are
 * recomputed only when the zoom, rotation, page count or revision changes. Detach sets doc_ and
 * view_ to null, and methods check doc_ again after host calls.
 */
#include "viewer/qt/PageViewWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "host/HostError.h"
#include "viewer/core/Document.h"
#include "viewer/core/Host.h"
#include "viewer/core/PageGeometry.h"
#include "viewer/core/PageView.h"
#include "viewer/qt/InputMapping.h"
#include "viewer/qt/PageRenderer.h"
#include "viewer/qt/PainterSurface.h"
#include "viewer/qt/QtFrontEnd.h"
#include "viewer/qt/RectDragLoop.h"

namespace viewer::qt {

namespace {

// The canvas never grows beyond this (pixels per side), so that many pages
// at a high zoom still fit the scroll bars' integers; pages beyond it are
// laid out smaller than the zoom asks.
constexpr int kLargestCanvasSide = 1 << 29;
const QColor kBackground(0x80, 0x80, 0x80);

// Rounds to whole pixels within 1..largest; NaN or infinity gives largest, and 0.3 gives 1.
int Side(double pixels, int largest) {
  if (!std::isfinite(pixels)) return largest;
  return static_cast<int>(std::clamp<double>(std::round(pixels), 1, largest));
}

// Each corner drag gets the diagonal arrow of its corner; any other kind, moves included, gets a
// cross.
Qt::CursorShape ResizeShape(host::AVDragType kind) {
  switch (kind) {
    case host::kDragTopLeft:
    case host::kDragBottomRight:
      return Qt::SizeFDiagCursor;
    case host::kDragTopRight:
    case host::kDragBottomLeft:
      return Qt::SizeBDiagCursor;
    case host::kDragTop:
    case host::kDragBottom:
      return Qt::SizeVerCursor;
    case host::kDragLeft:
    case host::kDragRight:
      return Qt::SizeHorCursor;
    default:
      return Qt::CrossCursor;
  }
}

}  // namespace

PageViewWidget::PageViewWidget(QtFrontEnd& front, Host& host, Document& doc, QWidget* parent)
    : QAbstractScrollArea(parent),
      front_(front),
      host_(host),
      doc_(&doc),
      view_(&doc.View()),
      renderer_(std::make_unique<PageRenderer>(doc.Pdf())) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  // Opaque: paintEvent fills the whole viewport itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  repaintTimer_.setSingleShot(true);
  // The single-shot timer delivers the repaint that ScheduleRepaint deferred.
  connect(&repaintTimer_, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
  // Laid out at once so the scroll bars have ranges before the first paint.
  Relayout();
}

PageViewWidget::~PageViewWidget() = default;

void PageViewWidget::Detach() {
  doc_ = nullptr;
  view_ = nullptr;
  // The renderer refers to the document's PDF, so it goes with it.
  renderer_.reset();
  repaintTimer_.stop();
}

// ---- Layout and scrolling ----------------------------------------------------------

void PageViewWidget::Relayout() {
  if (!doc_) return;
  const int numPages = doc_->Pdf().NumPages();
  const bool sizesStale = laid_.zoom != view_->ZoomFactor() || laid_.rotation != view_->Rotation() ||
                          laid_.numPages != numPages || laid_.revision != doc_->Pdf().Revision();
  if (sizesStale) {
    // Each page side is capped so that numPages + 1 of them stay under the canvas limit. Example:
    // 1023 pages give 2^29 / 1024 = 524288 pixels.
    const int largest = kLargestCanvasSide / std::max(1, numPages + 1);
    // Reset to 1×1 so that a page whose read fails keeps the smallest place.
    pageSizes_.assign(static_cast<std::size_t>(numPages), QSize(1, 1));
    for (int i = 0; i < numPages; ++i) {
      try {
        const host::PDPage page = doc_->Pdf().AcquirePage(i);
        const PageGeometry geometry(page->CropBox(), page->Rotate() + view_->Rotation(), view_->ZoomFactor());
        pageSizes_[static_cast<std::size_t>(i)] =
            QSize(Side(geometry.DisplayWidth(), largest), Side(geometry.DisplayHeight(), largest));
      } catch (const host::HostError&) {
        // A page that cannot be read takes the smallest place.
      }
    }
  }
  // The page and the mode are recorded too, even though they never trigger a resize, because
  // ViewChanged compares them.
  laid_ = {view_->ZoomFactor(), view_->Rotation(),   numPages,
           view_->Continuous(), view_->GetPageNum(), doc_->Pdf().Revision()};
  // The canvas is laid out every time, since the current page and the mode change the arrangement
  // without changing the sizes.
  canvas_.Lay(pageSizes_, view_->Continuous(), view_->GetPageNum());
  UpdateScrollBars();
}

void PageViewWidget::UpdateScrollBars() {
  const QSize area = viewport()->size();
  const QSize canvas = canvas_.Size();
  // The range is zero when the canvas fits, for example a 500-pixel canvas in an 800-pixel
  // viewport.
  horizontalScrollBar()->setRange(0, std::max(0, canvas.width() - area.width()));
  verticalScrollBar()->setRange(0, std::max(0, canvas.height() - area.height()));
  horizontalScrollBar()->setPageStep(area.width());
  verticalScrollBar()->setPageStep(area.height());
  // The view is told the viewport size less one gap on each side.
  if (view_) view_->SetViewportSize(area.width() - 2 * PageCanvas::kGap, area.height() - 2 * PageCanvas::kGap);
}

QPoint PageViewWidget::ScrollOffset() const {
  // A canvas narrower than the view is centred in it.
  const int spareWidth = viewport()->width() - canvas_.Size().width();
  // Example: a 600-pixel canvas in a 1000-pixel viewport gives x = -200, which draws it 200 pixels
  // from the left.
  const int x = spareWidth > 0 ? -spareWidth / 2 : horizontalScrollBar()->value();
  return {x, verticalScrollBar()->value()};
}

QRect PageViewWidget::VisibleCanvas() const { return QRect(ScrollOffset(), viewport()->size()); }

QPoint PageViewWidget::DeviceOrigin() const {
  if (!view_) return {};
  QPoint origin = canvas_.PageRect(view_->GetPageNum()).topLeft();
  try {
    const host::AVRect area = view_->GetGrayRect();  // the core's own scrolling moves the page
    origin -= QPoint(area.left, area.top);
  } catch (const host::HostError&) {
  }
  return origin;
}

// Viewport and device points differ by the scroll offset and the device origin; the two functions
// undo each other.
QPoint PageViewWidget::ViewportToDevice(const QPoint& point) const { return point + ScrollOffset() - DeviceOrigin(); }
QPoint PageViewWidget::DeviceToViewport(const QPoint& device) const { return device + DeviceOrigin() - ScrollOffset(); }
QPoint PageViewWidget::DeviceToGlobal(const QPoint& device) const {
  return viewport()->mapToGlobal(DeviceToViewport(device));
}

std::vector<int> PageViewWidget::PagesInView() const { return canvas_.PagesIn(VisibleCanvas()); }

// The deltas are ignored: the whole viewport is repainted, and the offset is read from the scroll
// bars when painting.
void PageViewWidget::scrollContentsBy(int, int) {
  viewport()->update();
  FollowScroll();
}

void PageViewWidget::FollowScroll() {
  // followingScroll_ stops the GoToPage below from coming back through ViewChanged as a scroll to
  // that page.
  if (!view_ || !view_->Continuous() || followingScroll_) return;
  const int page = canvas_.MostVisible(VisibleCanvas());
  // A negative page means none is visible.
  if (page < 0 || page == view_->GetPageNum()) return;
  // The current page follows what the user scrolls to; the view stays put.
  followingScroll_ = true;
  view_->GoToPage(page);
  followingScroll_ = false;
}

void PageViewWidget::ScrollToPage(int page) {
  const QRect rect = canvas_.PageRect(page);
  // The flag keeps this scroll from being taken as the user's, and an unknown page, which has an
  // empty rect, scrolls to the top.
  followingScroll_ = true;
  verticalScrollBar()->setValue(rect.isEmpty() ? 0 : rect.top() - PageCanvas::kGap);
  followingScroll_ = false;
}

void PageViewWidget::ViewChanged() {
  if (!doc_) return;
  // Compared before Relayout, which overwrites laid_.
  const bool moved = view_->GetPageNum() != laid_.page || view_->ZoomFactor() != laid_.zoom ||
                     view_->Rotation() != laid_.rotation || view_->Continuous() != laid_.continuous;
  Relayout();
  // Only a change of page, zoom, rotation or mode scrolls to the page, and not one the view made
  // while following a scroll.
  if (moved && !followingScroll_) ScrollToPage(view_->GetPageNum());
  ScheduleRepaint();
}

void PageViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// ---- Painting ----------------------------------------------------------------------

void PageViewWidget::ScheduleRepaint() {
  // Repaints at most once per kPassInterval. It repaints at once if no pass has run or the last
  // one is that old; otherwise it waits out the remainder, with at most one timer pending. With an
  // interval of 40 and a pass 15 ago, that is a 25 wait.
  if (!sinceLastPass_.isValid() || sinceLastPass_.elapsed() >= kPassInterval) {
    viewport()->update();
  } else if (!repaintTimer_.isActive()) {
    repaintTimer_.start(static_cast<int>(kPassInterval - sinceLastPass_.elapsed()));
  }
}

// Synchronous, unlike ScheduleRepaint.
void PageViewWidget::RepaintNow() { viewport()->repaint(); }

void PageViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), kBackground);
  if (!doc_) return;
  // A document edited since the last layout is laid out again first, so added or removed pages are
  // drawn in their places.
  if (laid_.revision != doc_->Pdf().Revision() || laid_.numPages != doc_->Pdf().NumPages()) Relayout();
  const QtFrontEnd::PaintScope painting(front_);
  // Pages are painted in canvas coordinates, then the painter moves again into device coordinates
  // for the host's drawing.
  painter.translate(-ScrollOffset());
  const std::vector<int> pages = PagesInView();
  PaintPages(painter, pages);
  if (view_->GetPageNum() >= 0) {
    painter.translate(DeviceOrigin());
    PaintDrawProcedures(painter);
    // Checked again after the draw pass, which runs host code.
    if (doc_) PaintDragFeedback(painter);
  }
  // Once painted, the images of pages out of view are let go beyond the renderer's reserve.
  if (renderer_) renderer_->Keep(pages);
}

void PageViewWidget::PaintPages(QPainter& painter, const std::vector<int>& pages) {
  for (int page : pages) {
    const QRect rect = canvas_.PageRect(page);
    // The shadow is offset 2 pixels down and to the right.
    painter.fillRect(rect.translated(2, 2), QColor(0x50, 0x50, 0x50));  // a shadow
    // The renderer renders again only when the size, rotation or revision differs from its cached
    // image.
    const QImage& image = renderer_->Image({page, rect.size(), view_->Rotation(), viewport()->devicePixelRatioF()});
    if (image.isNull()) {
      // A page Qt PDF cannot render is shown blank white.
      painter.fillRect(rect, Qt::white);
    } else {
      painter.drawImage(rect, image);
    }
  }
}

void PageViewWidget::PaintDrawProcedures(QPainter& painter) {
  host::AVRect area;
  try {
    // If the aperture cannot be read, area keeps its default value.
    area = view_->GetAperture();
  } catch (const host::HostError&) {
    // Beyond the zoom the host serves: the drawing procedures still run.
  }
  PainterSurface surface(painter);
  // A procedure that invalidates the view during the pass is drawn again
  // a pass interval after this pass began.
  sinceLastPass_.restart();
  ++passes_;
  // Save and restore keep the procedures' pen, brush and transform changes away from the drag
  // feedback drawn next.
  painter.save();
  view_->RunDrawPass(surface, area);
  painter.restore();
}

void PageViewWidget::PaintDragFeedback(QPainter& painter) {
  if (!dragFeedback_) return;
  const host::AVRect& r = *dragFeedback_;
  // An AVRect's right and bottom are exclusive: left 10 and right 20 draw pixels 10 to 19.
  const QRect rect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // A white line under a black dashed one stays visible on both light and dark pages.
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(rect);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawRect(rect);
  painter.restore();
}

// ---- Input -------------------------------------------------------------------------

bool PageViewWidget::HandToolActive() const {
  host::AVToolRec* active = host_.Tools().Active();
  // False when no tool is active.
  return active && active == host_.Tools().ByTypeName(ToolManager::kHandTool);
}

bool PageViewWidget::viewportEvent(QEvent* event) {
  // Tab goes to the tool like any key, not to the next widget.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      // Consumed here, so focus does not move to the next widget.
      return true;
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void PageViewWidget::Press(QMouseEvent* event, int clickCount) {
  if (!doc_) return;
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint();
  if (view_->Continuous()) {
    // In continuous mode, the click's canvas point picks the page; a click between pages (-1)
    // changes nothing.
    const int page = canvas_.PageAt(at + ScrollOffset());
    if (page >= 0 && page != view_->GetPageNum()) {
      // A click on another page makes it the current one first.
      followingScroll_ = true;
      view_->GoToPage(page);
      followingScroll_ = false;
      // GoToPage runs host code, which may have closed the document.
      if (!doc_) return;
      // Laid out again so the device point below uses the new current page's origin.
      Relayout();
    }
  }
  const QPoint device = ViewportToDevice(at);
  const int modifiers = HostModifiers(event->modifiers());
  front_.NoteMouseTarget(viewport());
  if (event->button() == Qt::LeftButton) {
    front_.SetButtonDown(true);
    if (HandToolActive()) {
      // With the hand tool, the global point is remembered so that mouse moves can pan by screen
      // travel; the click still goes to the host.
      panFrom_ = event->globalPosition().toPoint();
      viewport()->setCursor(Qt::ClosedHandCursor);
    }
    host_.Click(*view_, device.x(), device.y(), modifiers, clickCount);
  } else if (event->button() == Qt::RightButton) {
    host_.RightClick(*view_, device.x(), device.y(), modifiers, clickCount);
  }
  front_.RefreshCommandStates();
}

void PageViewWidget::mousePressEvent(QMouseEvent* event) { Press(event, 1); }

void PageViewWidget::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, 2); }

void PageViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!doc_) return;
  // While panning, moves scroll the view by the mouse's travel and the host is not told of them.
  // Dragging 30 pixels down lowers the vertical value by 30.
  if (panFrom_) {
    const QPoint now = event->globalPosition().toPoint();
    const QPoint delta = now - *panFrom_;
    panFrom_ = now;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
    return;
  }
  front_.NoteMouseTarget(viewport());
  const QPoint device = ViewportToDevice(event->position().toPoint());
  host_.AdjustCursor(*view_, device.x(), device.y());
  if (HandToolActive()) viewport()->setCursor(Qt::OpenHandCursor);
}

void PageViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button ends a press or a pan.
  if (event->button() != Qt::LeftButton) return;
  front_.SetButtonDown(false);
  if (panFrom_) {
    panFrom_.reset();
    viewport()->setCursor(Qt::OpenHandCursor);
  }
}

void PageViewWidget::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  if (doc_) host_.MouseLeft(*view_);
}

void PageViewWidget::keyPressEvent(QKeyEvent* event) {
  if (!doc_) return;
  // Keys the host can map go to the tool first, and only keys it leaves unhandled fall through to
  // scrolling.
  if (const std::optional<int> code = HostKeyCode(event->key(), event->text())) {
    const bool handled = host_.Key(*code, HostModifiers(event->modifiers()));
    front_.RefreshCommandStates();
    if (handled || !doc_) return;
  }
  // Keys the tool leaves alone scroll; past the ends of the one page shown
  // they turn the page.
  const int count = doc_->Pdf().NumPages();
  const int key = event->key();
  // Home and End go to the first and last page in either mode.
  if ((key == Qt::Key_Home || key == Qt::Key_End) && count > 0) {
    view_->GoToPage(key == Qt::Key_Home ? 0 : count - 1);
    return;
  }
  const bool turned =
      (key == Qt::Key_PageDown && TurnPageAtEnd(true)) || (key == Qt::Key_PageUp && TurnPageAtEnd(false));
  if (!turned) QAbstractScrollArea::keyPressEvent(event);
}

void PageViewWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A Ctrl+wheel goes to the base class; a plain wheel at the end of a single page turns the page.
  if (doc_ && !(event->modifiers() & Qt::ControlModifier) && delta != 0 && TurnPageAtEnd(delta < 0)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

// Acts only in single-page mode, and only with the scroll bar already at its end in that
// direction. At the first or last page it returns false.
bool PageViewWidget::TurnPageAtEnd(bool forward) {
  if (!doc_ || view_->Continuous()) return false;
  const QScrollBar* bar = verticalScrollBar();
  const int page = view_->GetPageNum();
  if (forward && bar->value() == bar->maximum() && page + 1 < doc_->Pdf().NumPages()) {
    view_->GoToPage(page + 1);
    return true;
  }
  if (!forward && bar->value() == bar->minimum() && page > 0) {
    view_->GoToPage(page - 1);
    if (doc_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());  // back at the end it left from
    return true;
  }
  return false;
}

// ---- Rectangle drags ----------------------------------------------------------------

DragResult PageViewWidget::TrackDrag(const DragRequest& request) {
  // Without a document, or with the button already up, the drag ends at once at its start.
  if (!doc_ || !front_.ButtonDown()) return {request.start, 0};
  RectDragRule rule;
  rule.start = request.start;
  rule.kind = request.kind;
  if (request.limit) rule.limit = *request.limit;
  rule.snap = request.snap;
  try {
    // The page rect is what snapping uses; if it cannot be read, snapping is turned off.
    rule.page = view_->GetGrayRect();
  } catch (const host::HostError&) {
    rule.snap = false;
  }
  RectDragLoop::Hooks hooks;
  hooks.toDevice = [this](const QPoint& global) { return ViewportToDevice(viewport()->mapFromGlobal(global)); };
  hooks.show = [this](const std::optional<host::AVRect>& rect) {
    dragFeedback_ = rect;
    viewport()->update();
  };
  hooks.cursor = [this, &request](bool copying) {
    if (request.kind != host::kDragMove) return QCursor(ResizeShape(request.kind));
    // Copying uses the copy cursor if one is given, otherwise the move cursor; with neither, Qt's
    // size-all cursor is used.
    const host::AVCursor wanted = copying && request.copyCursor ? request.copyCursor : request.moveCursor;
    return wanted ? front_.Cursors().For(wanted) : QCursor(Qt::SizeAllCursor);
  };
  RectDragLoop loop(*viewport(), rule, QPoint(request.x, request.y), std::move(hooks));
  const DragResult result = loop.Run();
  // The button is marked up once the drag is over.
  front_.SetButtonDown(false);
  return result;
}

}  // namespace viewer::qt
