// Where a page's blocks lie in the device space of its view, kept for the
// hit test that runs on every pointer move and for drawing only the blocks
// an update meets. The rectangles are derived again only when the entries
// changed (added, removed, brought back), a block's rectangle was set, or
// the view maps the page differently (page, zoom, rotation, scroll). Each
// block's drawing state lives here too and is carried over when the
// rectangles are derived again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "blocktool/collections/MarkupBlocksGroup.h"
#include "blocktool/host/MarkupBlockDraw.h"
#include "host/AV.h"

class CPageBlockLayout {
 public:
  struct Entry {
    host::AVRect rect;  // the block's device rectangle
    int blockID;
    CMarkupBlock* block;  // valid while the group's revision stays
    // The host error that kept the block from being placed (beyond the
    // zoom limit), else kErrNone.
    int failure;
    CMarkupBlockDraw drawing;
  };

  // A block moved or was resized.
  void Invalidate() { valid_ = false; }
  // Brings the layout up to date with the blocks and the view's present
  // mapping (without a view the blocks' device rectangles are taken as they
  // are).
  void Update(const CMarkupBlocksGroup& blocks, const host::AVPageView* view);
  // The blocks with an entry in ascending ID order, and beside them their
  // rectangles normalised (left <= right, top <= bottom; empty for a block
  // that could not be placed), as of the last update.
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<host::AVRect>& Bounds() const { return bounds_; }
  // The error of the highest block that could not be placed, else kErrNone.
  int LastFailure() const { return lastFailure_; }

 private:
  // What the device rectangles depend on besides the blocks: three points
  // give the view's whole mapping, zoom and rotation catch changes smaller
  // than a pixel.
  struct ViewMapping {
    const host::AVPageView* view = nullptr;
    int page = -1;
    host::ASFixed zoom = 0;
    int rotation = 0;
    host::AVPoint origin, unitX, unitY;
    bool operator==(const ViewMapping&) const = default;
  };
  static std::optional<ViewMapping> MappingOf(const host::AVPageView* view);
  void Rebuild(const CMarkupBlocksGroup& blocks);

  std::vector<Entry> entries_;
  std::vector<host::AVRect> bounds_;
  int lastFailure_ = 0;
  std::optional<ViewMapping> mapping_;
  std::uint64_t revision_ = 0;
  bool valid_ = false;
};
