/*
 * Maps between page space (points, y up, the crop box) and device space (pixels, y down) for a
 * given rotation, zoom factor and scroll offset. The constructor normalizes the rotation to 0, 90,
 * 180 or 270 and orders the crop box so left is below right and bottom below top, which every
 * transform assumes. Conversions that yield integer device coordinates go through ToDeviceCoord
 * and raise kErrZoomLimit instead of overflowing. ToDevice and ToPage are inverses of one another.
 */
#include "viewer/core/PageGeometry.h"

#include <algorithm>
#include <cmath>

#include "host/HostError.h"

namespace viewer {

namespace {

host::AVDevCoord ToDeviceCoord(double v) {
  // NaN, infinity or anything beyond kDeviceLimit raises before the integer cast; other values
  // round to the nearest integer.
  if (!std::isfinite(v) || std::fabs(v) > PageGeometry::kDeviceLimit) host::RaiseHostError(host::kErrZoomLimit);
  return static_cast<host::AVDevCoord>(std::lround(v));
}

}  // namespace

int NormalizeRotation(int degrees) {
  // Integer division truncates toward zero: -90 gives ((-1 % 4) + 4) % 4 = 3, so 270; 450 gives
  // 90; 45 gives 0.
  const int quarter = ((degrees / 90) % 4 + 4) % 4;
  return quarter * 90;
}

PageGeometry::PageGeometry(const host::ASFixedRect& cropBox, int rotation, double zoom, double scrollX, double scrollY)
    : rotation_(NormalizeRotation(rotation)), zoom_(zoom), scrollX_(scrollX), scrollY_(scrollY) {
  const double l = host::FixedToFloat(cropBox.left), r = host::FixedToFloat(cropBox.right);
  const double t = host::FixedToFloat(cropBox.top), b = host::FixedToFloat(cropBox.bottom);
  left_ = std::min(l, r);
  right_ = std::max(l, r);
  bottom_ = std::min(t, b);
  top_ = std::max(t, b);
}

double PageGeometry::DisplayWidth() const {
  // At 90 or 270 degrees the page lies on its side, so the displayed width comes from the crop
  // box's height.
  const double w = rotation_ % 180 == 0 ? right_ - left_ : top_ - bottom_;
  return w * zoom_;
}

double PageGeometry::DisplayHeight() const {
  const double h = rotation_ % 180 == 0 ? top_ - bottom_ : right_ - left_;
  return h * zoom_;
}

DevicePoint PageGeometry::ToDevice(double x, double y) const {
  // Unscaled displayed coordinates: origin at the displayed top-left corner
  // of the crop box, y down; the page turns clockwise by its rotation.
  double dx = 0, dy = 0;
  // E.g. a 612 x 792 crop box at 90 degrees, zoom 1: page point (0, 0) goes to (0, 0) and (612, 0)
  // to (0, 612), so the page's bottom edge becomes the left edge.
  switch (rotation_) {
    case 0:
      dx = x - left_;
      dy = top_ - y;
      break;
    case 90:
      dx = y - bottom_;
      dy = x - left_;
      break;
    case 180:
      dx = right_ - x;
      dy = y - bottom_;
      break;
    default:
      dx = top_ - y;
      dy = right_ - x;
      break;
  }
  // Scroll is subtracted after zooming, so it is in device pixels.
  return {dx * zoom_ - scrollX_, dy * zoom_ - scrollY_};
}

// The scroll is added back and the zoom divided out before the rotation is undone.
DevicePoint PageGeometry::ToPage(double x, double y) const {
  const double dx = (x + scrollX_) / zoom_;
  const double dy = (y + scrollY_) / zoom_;
  switch (rotation_) {
    case 0:
      return {left_ + dx, top_ - dy};
    case 90:
      return {left_ + dy, bottom_ + dx};
    case 180:
      return {right_ - dx, bottom_ + dy};
    default:
      return {right_ - dy, top_ - dx};
  }
}

host::AVRect PageGeometry::RectToDevice(const host::ASFixedRect& rect) const {
  const DevicePoint a = ToDevice(host::FixedToFloat(rect.left), host::FixedToFloat(rect.top));
  const DevicePoint b = ToDevice(host::FixedToFloat(rect.right), host::FixedToFloat(rect.bottom));
  // The two opposite corners are re-ordered because rotation can swap which one is left or top.
  return {ToDeviceCoord(std::min(a.x, b.x)), ToDeviceCoord(std::min(a.y, b.y)), ToDeviceCoord(std::max(a.x, b.x)),
          ToDeviceCoord(std::max(a.y, b.y))};
}

host::AVPoint PageGeometry::PointToDevice(const host::ASFixedPoint& point) const {
  const DevicePoint d = ToDevice(host::FixedToFloat(point.h), host::FixedToFloat(point.v));
  return {ToDeviceCoord(d.x), ToDeviceCoord(d.y)};
}

host::ASFixedRect PageGeometry::RectToPage(const host::AVRect& rect) const {
  const DevicePoint a = ToPage(rect.left, rect.top);
  const DevicePoint b = ToPage(rect.right, rect.bottom);
  // The page rect gets the larger y as its top.
  return {host::FloatToFixed(std::min(a.x, b.x)), host::FloatToFixed(std::max(a.y, b.y)),
          host::FloatToFixed(std::max(a.x, b.x)), host::FloatToFixed(std::min(a.y, b.y))};
}

host::ASFixedPoint PageGeometry::PointToPage(host::AVDevCoord x, host::AVDevCoord y) const {
  const DevicePoint p = ToPage(x, y);
  return {host::FloatToFixed(p.x), host::FloatToFixed(p.y)};
}

host::AVRect PageGeometry::PageArea() const {
  // E.g. a 612 x 792 page at zoom 2 scrolled to (100, 0) spans (-100, 0) to (1124, 1584).
  return {ToDeviceCoord(-scrollX_), ToDeviceCoord(-scrollY_), ToDeviceCoord(DisplayWidth() - scrollX_),
          ToDeviceCoord(DisplayHeight() - scrollY_)};
}

}  // namespace viewer
