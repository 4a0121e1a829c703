/*
 * Works out the rectangle a drag produces from the rule's starting rectangle and the pointer's
 * offset. EdgesOf turns the drag kind into the set of edges that follow the pointer, and
 * DraggedRect adds the offset to just those edges. When the rule asks for it, the moving edges are
 * then snapped to the page's edges within kSnapDistance. After that the result is kept inside the
 * optional limit: a whole move shifts the rectangle back in, while a handle drag clamps only its
 * moving edges. The rectangle is returned normalized.
 */
#include "viewer/qt/RectDrag.h"

#include <algorithm>
#include <cstdlib>

namespace viewer::qt {

namespace {

struct MovingEdges {
  bool left = false, top = false, right = false, bottom = false;
};

// Kinds not listed fall through to no moving edges, so the rectangle keeps its start.
MovingEdges EdgesOf(host::AVDragType kind) {
  switch (kind) {
    case host::kDragMove:
      return {true, true, true, true};
    case host::kDragTopLeft:
      return {true, true, false, false};
    case host::kDragTopRight:
      return {false, true, true, false};
    case host::kDragBottomRight:
      return {false, false, true, true};
    case host::kDragBottomLeft:
      return {true, false, false, true};
    case host::kDragTop:
      return {false, true, false, false};
    case host::kDragRight:
      return {false, false, true, false};
    case host::kDragBottom:
      return {false, false, false, true};
    case host::kDragLeft:
      return {true, false, false, false};
  }
  return {};
}

// How far a value must move to land on one of two targets within reach; 0
// when neither is.
int SnapShift(int value, int low, int high) {
  // The low target is tried first, so when both are within reach the low one wins. For example,
  // value 98 with targets 0 and 100 gives +2 whenever 2 is within kSnapDistance.
  if (std::abs(value - low) <= kSnapDistance) return low - value;
  if (std::abs(value - high) <= kSnapDistance) return high - value;
  return 0;
}

void ShiftInside(host::AVRect& r, const host::AVRect& limit) {
  const host::AVRect l = NormalizedRect(limit);
  // Keeps the size and moves the rectangle back inside. With limit 0..100 and r 90..130, dx =
  // max(-30, -90) = -30, giving 60..100. With a rectangle wider than the limit, such as 20..150,
  // the max picks -20, giving 0..130, so an oversized rectangle lines up on the limit's left or
  // top.
  const int dx =
      r.left < l.left ? l.left - r.left : (r.right > l.right ? std::max(l.right - r.right, l.left - r.left) : 0);
  const int dy =
      r.top < l.top ? l.top - r.top : (r.bottom > l.bottom ? std::max(l.bottom - r.bottom, l.top - r.top) : 0);
  r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Each moving edge is clamped on its own; an edge that is not moving stays where it started, even
// outside the limit.
void ClampEdges(host::AVRect& r, const host::AVRect& limit, const MovingEdges& moving) {
  const host::AVRect l = NormalizedRect(limit);
  if (moving.left) r.left = std::clamp(r.left, l.left, l.right);
  if (moving.right) r.right = std::clamp(r.right, l.left, l.right);
  if (moving.top) r.top = std::clamp(r.top, l.top, l.bottom);
  if (moving.bottom) r.bottom = std::clamp(r.bottom, l.top, l.bottom);
}

void Snap(host::AVRect& r, const host::AVRect& page, const MovingEdges& moving, bool whole) {
  const host::AVRect p = NormalizedRect(page);
  if (whole) {
    // A moved rectangle snaps by whichever of its edges is nearer an edge.
    int dx = SnapShift(r.left, p.left, p.right);
    if (dx == 0) dx = SnapShift(r.right, p.left, p.right);
    int dy = SnapShift(r.top, p.top, p.bottom);
    if (dy == 0) dy = SnapShift(r.bottom, p.top, p.bottom);
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    return;
  }
  // For a handle drag, each moving edge snaps to the nearer page edge independently.
  if (moving.left) r.left += SnapShift(r.left, p.left, p.right);
  if (moving.right) r.right += SnapShift(r.right, p.left, p.right);
  if (moving.top) r.top += SnapShift(r.top, p.top, p.bottom);
  if (moving.bottom) r.bottom += SnapShift(r.bottom, p.top, p.bottom);
}

}  // namespace

// Swaps edges that crossed, for example left 50 and right 20 become 20..50.
host::AVRect NormalizedRect(const host::AVRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

host::AVRect DraggedRect(const RectDragRule& rule, int dx, int dy) {
  const MovingEdges moving = EdgesOf(rule.kind);
  // EdgesOf also marks all four edges for a move, but only a move is shifted as a whole by Snap
  // and ShiftInside.
  const bool whole = rule.kind == host::kDragMove;
  host::AVRect r = rule.start;
  if (moving.left) r.left += dx;
  if (moving.right) r.right += dx;
  if (moving.top) r.top += dy;
  if (moving.bottom) r.bottom += dy;
  // Snapping comes before the limit, so the limit wins when a snap would carry an edge outside it.
  if (rule.snap) Snap(r, rule.page, moving, whole);
  if (rule.limit) {
    if (whole) ShiftInside(r, *rule.limit);
    else ClampEdges(r, *rule.limit, moving);
  }
  // A handle dragged past the opposite edge leaves left > right or top > bottom; callers always
  // get the ordered form.
  return NormalizedRect(r);
}

}  // namespace viewer::qt
