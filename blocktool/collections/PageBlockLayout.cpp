/*
 * Keeps the device rectangles of a page's blocks between updates. Update rebuilds only when
 * Invalidate was called, the group's revision moved on, or the view's mapping differs or cannot be
 * taken. A mapping is three projected reference points plus page, zoom and rotation. Rebuild reads
 * each block's rectangle under an error frame and carries the old drawing state over to the same
 * block. It keeps a normalised rectangle, or one that meets nothing, in step with each entry.
 */
#include "blocktool/collections/PageBlockLayout.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "host/ErrorFrame.h"
#include "host/HostError.h"

namespace {

// 1000 points as an ASFixed: 1000 moved into the high half above 16 fraction bits.
constexpr host::ASFixed kThousandPoints = 1000 << 16;

// Orders the corners, so {10, 40, 2, 5} becomes {2, 5, 10, 40}.
host::AVRect Normalised(const host::AVRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Meets no point: left > right.
constexpr host::AVRect kNowhere{1, 1, 0, 0};

}  // namespace

std::optional<CPageBlockLayout::ViewMapping> CPageBlockLayout::MappingOf(const host::AVPageView* view) {
  // An empty mapping equals every other empty one, so without a view the cache holds while the
  // revision stays.
  if (!view) return ViewMapping{};
  // Beyond the zoom limit the reference points cannot be placed: then
  // nothing is kept and every update derives the rectangles again.
  return host::RunQuietly(
      [view]() -> std::optional<ViewMapping> {
        return ViewMapping{view,
                           view->GetPageNum(),
                           view->Zoom(),
                           view->Rotation(),
                           view->PointToDevice({0, 0}),
                           view->PointToDevice({kThousandPoints, 0}),
                           view->PointToDevice({0, kThousandPoints})};
      },
      std::nullopt);
}

void CPageBlockLayout::Update(const CMarkupBlocksGroup& blocks, const host::AVPageView* view) {
  const std::optional<ViewMapping> mapping = MappingOf(view);
  // A mapping that failed (nullopt) never matches, so each call rebuilds until the view can be
  // mapped again.
  if (valid_ && mapping && mapping_ && *mapping_ == *mapping && revision_ == blocks.Revision()) return;
  Rebuild(blocks);
  mapping_ = mapping;
  revision_ = blocks.Revision();
  valid_ = true;
}

void CPageBlockLayout::Rebuild(const CMarkupBlocksGroup& blocks) {
  // The old entries are moved out so their drawing states can be handed on during the walk below.
  std::vector<Entry> previous = std::exchange(entries_, {});
  entries_.reserve(blocks.Entries().size());
  bounds_.clear();
  bounds_.reserve(blocks.Entries().size());
  lastFailure_ = host::kErrNone;
  auto carried = previous.begin();
  for (const auto& [id, block] : blocks.Entries()) {
    if (!block) continue;
    Entry entry{{}, id, block.get(), host::kErrNone, {}};
    // A host error leaves entry.rect default and records the error code instead of ending the
    // rebuild.
    host::RunFrame(
        nullptr, [&entry](const char*) { entry.failure = host::CurrentErrorCode(); },
        [&] { entry.rect = block->BlockRect(); });
    // Both lists ascend by ID: the state of the same block is found walking
    // along.
    while (carried != previous.end() && carried->blockID < id) ++carried;
    // Both the ID and the block pointer must match: a different block under a reused ID starts
    // with fresh drawing state.
    if (carried != previous.end() && carried->blockID == id && carried->block == block.get()) {
      entry.drawing = carried->drawing;
    }
    if (entry.failure != host::kErrNone) lastFailure_ = entry.failure;
    // The placeholder keeps bounds_ index for index with entries_, and the hit test never finds
    // that block.
    bounds_.push_back(entry.failure == host::kErrNone ? Normalised(entry.rect) : kNowhere);
    entries_.push_back(entry);
  }
}
