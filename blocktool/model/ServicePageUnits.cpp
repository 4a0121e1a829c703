// The Rect value between its stored form (page space, points, y upwards)
// and the form the properties dialog shows (from the top left corner of the
// displayed page, y downwards, in the user's page unit).
#include <algorithm>
#include <cmath>
#include <vector>

#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "host/ADM.h"
#include "host/PluginEntry.h"

namespace {

// A position either in page space (points, y upwards) or on screen (from the top left, y
// downwards).
struct Point {
  double x = 0;
  double y = 0;
};

// The page's crop box in points and its rotation (0, 90, 180, 270).
struct DisplayedPage {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  int rotation = 0;

  // The min and max calls accept a crop box with swapped corners. The rotation is brought into
  // 0..359, so -90 becomes 270 and 450 becomes 90. Any angle that is not a multiple of 90 is
  // handled like 0.
  DisplayedPage(const host::ASFixedRect& crop, int degrees)
      : left(host::FixedToFloat(std::min(crop.left, crop.right))),
        bottom(host::FixedToFloat(std::min(crop.bottom, crop.top))),
        right(host::FixedToFloat(std::max(crop.left, crop.right))),
        top(host::FixedToFloat(std::max(crop.bottom, crop.top))),
        rotation(((degrees % 360) + 360) % 360) {}

  // With a crop box of 0 0 612 792 and rotation 0, the point (100, 700) maps to (100, 92). With
  // rotation 90 it maps to (700, 100).
  Point ToScreen(Point p) const {
    switch (rotation) {
      case 90:
        return {p.y - bottom, p.x - left};
      case 180:
        return {right - p.x, p.y - bottom};
      case 270:
        return {top - p.y, right - p.x};
      default:
        return {p.x - left, top - p.y};
    }
  }

  // This is the inverse of ToScreen for each rotation: with rotation 90, (700, 100) maps back to
  // (100, 700).
  Point FromScreen(Point s) const {
    switch (rotation) {
      case 90:
        return {s.y + left, s.x + bottom};
      case 180:
        return {right - s.x, s.y + bottom};
      case 270:
        return {right - s.y, top - s.x};
      default:
        return {s.x + left, top - s.y};
    }
  }
};

// Gives page units per point, at 72 points to the inch: 72 points make 1 inch, 25.4 mm, 2.54 cm or
// 6 picas. Unit 0 and unknown units leave values in points.
double UnitFactor(int pageUnits) {
  switch (pageUnits) {
    case 1:
      return 1.0 / 72.0;
    case 2:
      return 25.4 / 72.0;
    case 3:
      return 2.54 / 72.0;
    case 4:
      return 6.0 / 72.0;
    default:
      return 1.0;
  }
}

// Falls back to points when the view functions are not available.
int CurrentPageUnits() { return gAcroViewHFT ? gAcroViewHFT->PageUnits() : 0; }

// The current page of the active document, if any.
host::PDPage ActivePage() {
  // Answers a null page when there is no view table, no active document or no page view.
  if (!gAcroViewHFT) return {};
  host::AVDoc* doc = gAcroViewHFT->GetActiveDoc();
  host::AVPageView* view = doc ? doc->GetPageView() : nullptr;
  return view ? view->AcquirePage() : host::PDPage();
}

}  // namespace

double CService::PointsToPageUnits(double x, int pageUnits) { return x * UnitFactor(pageUnits); }
double CService::PageUnitsToPoints(double x, int pageUnits) { return x / UnitFactor(pageUnits); }

float CService::TransformPointsToCurrentPageUnits(float x) const {
  return static_cast<float>(PointsToPageUnits(x, CurrentPageUnits()));
}

float CService::TransformCurrentPageUnitsToPoints(float x) const {
  return static_cast<float>(PageUnitsToPoints(x, CurrentPageUnits()));
}

namespace {

// Four numbers written "%.2f", made local, separated by blanks. A value
// that rounds to zero is written as 0, never as "-0".
std::string FourNumbers(const CService& service, const double (&v)[4]) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    // A value such as -0.004 would print as "-0.00"; it is written as "0.00" instead.
    const double rounded = std::fabs(v[i]) < 0.005 ? 0.0 : v[i];
    if (i) text += ' ';
    text += service.GetFloatAsLocal(korvid::numbers::FormatFixed(rounded, 2));
  }
  return text;
}

}  // namespace

std::string CService::RectToUI(std::string_view text, const host::ASFixedRect& cropBox, int rotation,
                               int pageUnits) const {
  std::vector<float> n;
  // Text that is not exactly four numbers is returned unchanged.
  if (ParseFloatSequence(text, n, false) != 4) return std::string(text);
  const DisplayedPage page(cropBox, rotation);
  const Point a = page.ToScreen({n[0], n[1]});
  const Point b = page.ToScreen({n[2], n[3]});
  // Both corners are mapped and then ordered, so the result is left, top, right, bottom on screen
  // whatever the rotation. With crop box 0 0 612 792 and rotation 0, "100 600 200 700" becomes
  // "100.00 92.00 200.00 192.00".
  const double v[4] = {
      PointsToPageUnits(std::min(a.x, b.x), pageUnits), PointsToPageUnits(std::min(a.y, b.y), pageUnits),
      PointsToPageUnits(std::max(a.x, b.x), pageUnits), PointsToPageUnits(std::max(a.y, b.y), pageUnits)};
  return FourNumbers(*this, v);
}

std::string CService::RectFromUI(std::string_view text, const host::ASFixedRect& cropBox, int rotation,
                                 int pageUnits) const {
  std::vector<float> n;
  if (ParseFloatSequence(text, n, false) != 4) return std::string(text);
  const DisplayedPage page(cropBox, rotation);
  // The screen text is read as left, top, right, bottom. The bottom-left and top-right corners are
  // mapped back and then ordered into page llx lly urx ury, so "100 92 200 192" returns to "100.00
  // 600.00 200.00 700.00".
  const double left = PageUnitsToPoints(n[0], pageUnits), top = PageUnitsToPoints(n[1], pageUnits);
  const double right = PageUnitsToPoints(n[2], pageUnits), bottom = PageUnitsToPoints(n[3], pageUnits);
  const Point a = page.FromScreen({left, bottom});
  const Point b = page.FromScreen({right, top});
  const double v[4] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return FourNumbers(*this, v);
}

std::string CService::TransformBlockRectPropertyToUI(std::string_view text) const {
  const host::PDPage page = ActivePage();
  if (page.IsNull()) return std::string(text);
  // Uses the active page's own crop box and rotation together with the user's current page unit.
  return RectToUI(text, page->CropBox(), page->Rotate(), CurrentPageUnits());
}

std::string CService::TransformBlockRectPropertyFromUI(std::string_view text) const {
  const host::PDPage page = ActivePage();
  if (page.IsNull()) return std::string(text);
  return RectFromUI(text, page->CropBox(), page->Rotate(), CurrentPageUnits());
}

std::string CService::TrimItemText(host::ADMItem* item, host::ASScript) const {
  if (!item) return {};
  const std::string text = item->GetText();
  const std::string trimmed = TrimLeftRight(text);
  // The item is only written back when trimming changed its text; the script argument is not used.
  if (trimmed != text) item->SetText(trimmed);
  return trimmed;
}
