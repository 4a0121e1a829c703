/*
 * Computes the eight small square handles of a block's device rectangle and classifies a point as
 * outside, on a handle or elsewhere inside. The work is done in 64-bit integers and each resulting
 * coordinate is clamped into the 32-bit range, so sums near the limits of a coordinate cannot
 * wrap.
 */
#include "blocktool/model/BlockHandles.h"

#include <algorithm>
#include <cstdint>

#include "blocktool/model/Service.h"

namespace block_handles {

namespace {

host::AVDevCoord Clamp(std::int64_t v) {
  return static_cast<host::AVDevCoord>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

host::AVRect Handle(std::int64_t left, std::int64_t top) {
  const std::int64_t size = kHandleSize;
  return {Clamp(left), Clamp(top), Clamp(left + size), Clamp(top + size)};
}

}  // namespace

Handles Place(const host::AVRect& rect) {
  const std::int64_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const std::int64_t size = kHandleSize;
  // Centres the middle handles. For left 0, right 100 and size 6 this gives (0 + 100 - 6) / 2 =
  // 47, so that handle spans 47 to 53.
  const std::int64_t middleX = (l + r - size) / 2;
  const std::int64_t middleY = (t + b - size) / 2;
  return {Handle(l, t),
          Handle(middleX, t),
          Handle(r - size, t),
          Handle(r - size, middleY),
          Handle(r - size, b - size),
          Handle(middleX, b - size),
          Handle(l, b - size),
          Handle(l, middleY)};
}

int CursorPosition(const host::AVRect& rect, host::AVDevCoord x, host::AVDevCoord y) {
  if (!CService::PointInRect(rect, x, y)) return kOutside;
  const Handles handles = Place(rect);
  // Handles are tested in index order. On a block small enough for handles to overlap, the lowest
  // index wins.
  for (int i = 0; i < kHandleCount; ++i) {
    if (CService::PointInRect(handles[i], x, y)) return i;
  }
  return kInsideBlock;
}

}  // namespace block_handles
