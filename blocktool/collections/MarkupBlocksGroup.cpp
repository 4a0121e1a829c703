/*
 * Keeps blocks in an ordered map from block ID to shared reference, where an empty reference is a
 * kept slot that still reserves its ID. Adding fills only a new or empty entry, inserting only
 * refills an entry that exists, and removing either erases the entry or just empties it. Each of
 * these calls that is given a block bumps the revision counter. Size, membership, the nth entry
 * and the min/max ID count kept slots, while block numbering, the next-block walk, the union
 * rectangle, moves and copies skip them.
 */
#include "blocktool/collections/MarkupBlocksGroup.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "blocktool/model/Service.h"

CMarkupBlocksGroup::~CMarkupBlocksGroup() { blocks_.clear(); }

// operator[] creates an empty entry for a new ID; a block already in the entry is kept, so a
// second block with the same ID is not added, while a kept slot is filled.
void CMarkupBlocksGroup::AddBlock(const BlockRef& block) {
  if (!block) return;
  BlockRef& entry = blocks_[block->BlockID()];
  if (!entry) entry = block;
  ++revision_;
}

// The position is not used. An ID with no entry gains nothing, though the revision still changes.
void CMarkupBlocksGroup::InsertBlock(const BlockRef& block, int) {
  if (!block) return;
  if (const auto found = blocks_.find(block->BlockID()); found != blocks_.end()) found->second = block;
  ++revision_;
}

// Erasing frees the ID, unlike RemoveAndKeepBlock; a null block still changes the revision.
void CMarkupBlocksGroup::RemoveBlock(const CMarkupBlock* block) {
  if (block) blocks_.erase(block->BlockID());
  ++revision_;
}

// The key stays, so IsBlockInGroup still answers true and GetSize still counts the entry.
void CMarkupBlocksGroup::RemoveAndKeepBlock(const CMarkupBlock* block) {
  if (!block) return;
  if (const auto found = blocks_.find(block->BlockID()); found != blocks_.end()) found->second.reset();
  ++revision_;
}

bool CMarkupBlocksGroup::IsBlockInGroup(int blockID) const { return blocks_.contains(blockID); }

bool CMarkupBlocksGroup::HasValidBlocks() const {
  return std::any_of(blocks_.begin(), blocks_.end(), [](const auto& entry) { return entry.second != nullptr; });
}

int CMarkupBlocksGroup::GetSize() const { return static_cast<int>(blocks_.size()); }

CMarkupBlock* CMarkupBlocksGroup::GetBlock(int blockID) const { return GetBlockRef(blockID).get(); }

BlockRef CMarkupBlocksGroup::GetBlockRef(int blockID) const {
  const auto found = blocks_.find(blockID);
  return found == blocks_.end() ? nullptr : found->second;
}

// n indexes all entries in ID order, kept slots included, so an in-range n may give null; reaching
// it walks n entries.
CMarkupBlock* CMarkupBlocksGroup::GetNthBlock(int n) const {
  if (n < 0 || n >= GetSize()) return nullptr;
  return std::next(blocks_.begin(), n)->second.get();
}

// Only entries holding a block are numbered, so the number differs from the GetNthBlock index once
// a kept slot comes first: with {1: A, 2: kept, 5: B}, B is number 1 but GetNthBlock(2).
int CMarkupBlocksGroup::GetBlockNumber(const CMarkupBlock* block) const {
  if (!block) return -1;
  int number = 0;
  for (const auto& [id, entry] : blocks_) {
    if (!entry) continue;
    if (id == block->BlockID()) return number;
    ++number;
  }
  return -1;
}

// The walk steps once by step (wrapping from below the smallest ID to the
// largest and from above the largest to the smallest); from an ID without a
// block it goes on one entry at a time in the step's direction. Answered
// from the ordered map, so sparse IDs cost no more than dense ones.
CMarkupBlock* CMarkupBlocksGroup::GetNextValidBlock(int blockID, int step) const {
  if (step == 0) return GetBlock(blockID);
  if (!IsBlockInGroup(blockID) || GetSize() <= 1) return nullptr;
  const std::int64_t minID = GetMinID();
  const std::int64_t maxID = GetMaxID();
  // In 64 bits blockID + step cannot overflow; the wrap below brings c back into the ID range
  // before it is cast to int.
  std::int64_t c = std::int64_t{blockID} + step;
  // Wrapping jumps to the far end, not by the remainder: with IDs {1, 7}, start 7 and step 5 give
  // 12, above 7, so c becomes 1.
  if (c < minID) {
    c = maxID;
  } else if (c > maxID) {
    c = minID;
  }
  // Landing back on the start means every other entry passed was a kept slot, so there is no next
  // block.
  const auto answer = [blockID](const auto& entry) -> CMarkupBlock* {
    return entry.first == blockID ? nullptr : entry.second.get();
  };
  if (const auto found = blocks_.find(static_cast<int>(c)); found != blocks_.end() && found->second) {
    return answer(*found);
  }
  // c holds no block here. Forward starts at the first key above c, backward at the first key
  // below it, and at most one lap is walked. With {1, 2: kept}, from 1 with step 1: c = 2 is kept,
  // no key lies above it, the walk wraps to 1, the start, and null comes back.
  const bool forward = step > 0;
  auto it = forward ? blocks_.upper_bound(static_cast<int>(c)) : blocks_.lower_bound(static_cast<int>(c));
  for (std::size_t visited = 0; visited < blocks_.size(); ++visited) {
    if (forward) {
      if (it == blocks_.end()) it = blocks_.begin();
    } else {
      it = it == blocks_.begin() ? std::prev(blocks_.end()) : std::prev(it);
    }
    if (it->second) return answer(*it);
    if (forward) ++it;
  }
  return nullptr;
}

// Empty, the minimum is the largest int, above any ID.
int CMarkupBlocksGroup::GetMinID() const { return blocks_.empty() ? 0x7FFFFFFF : blocks_.begin()->first; }

int CMarkupBlocksGroup::GetMaxID() const {
  if (blocks_.empty()) return -1;
  return std::max(-1, blocks_.rbegin()->first);
}

host::AVRect CMarkupBlocksGroup::GetUnionRect() const {
  // left and top start high and shrink, right and bottom start at 0 and grow; with no block the
  // start values come back unchanged, left above right.
  host::AVRect u{32767, 32767, 0, 0};
  for (const auto& [id, block] : blocks_) {
    if (!block) continue;
    const host::AVRect& r = block->BlockRect();
    u.left = std::min(u.left, r.left);
    u.top = std::min(u.top, r.top);
    u.right = std::max(u.right, r.right);
    u.bottom = std::max(u.bottom, r.bottom);
  }
  return u;
}

void CMarkupBlocksGroup::MoveGroup(const host::AVRect& target) {
  CMarkupBlockOwner* page = nullptr;
  for (const auto& [id, block] : blocks_) {
    // The first block that knows its page carries the undo step; when none does, the blocks move
    // without undo.
    if (block && (page = block->PageCollectionRefernce())) break;
  }
  if (page) page->ActivateBackupGroup();
  const host::AVRect u = GetUnionRect();
  // The offset comes from the union of all blocks, locked ones included. Example: union at (100,
  // 50), target at (120, 40) gives dx 20, dy -10.
  const std::int64_t dx = std::int64_t{target.left} - u.left;
  const std::int64_t dy = std::int64_t{target.top} - u.top;
  for (const auto& [id, block] : blocks_) {
    if (!block || block->Lock()) continue;
    if (page) page->AddBlockForBackup(*block, 1);
    block->MoveBlock(dx, dy);
  }
  if (page) page->SetUndoBackupGroup();
}

// One device unit per arrow key; any other key gives a zero move, which still goes through
// MoveGroup and its undo step.
void CMarkupBlocksGroup::MoveGroupByStep(int keyCode) {
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  switch (keyCode) {
    case host::kKeyLeftArrow:
      dx = -1;
      break;
    case host::kKeyRightArrow:
      dx = 1;
      break;
    case host::kKeyUpArrow:
      dy = -1;
      break;
    case host::kKeyDownArrow:
      dy = 1;
      break;
    default:
      break;
  }
  host::AVRect target = GetUnionRect();
  CService::OffsetRect(target, dx, dy);
  MoveGroup(target);
}

// Goes through AddBlock: kept slots of the other group are not copied, entries here that already
// hold a block keep it, and nothing is cleared first.
void CMarkupBlocksGroup::CopyGroup(const CMarkupBlocksGroup& other) {
  for (const auto& [id, block] : other.blocks_) {
    if (block) AddBlock(block);
  }
}

void CMarkupBlocksGroup::FreeGroup() {
  blocks_.clear();
  ++revision_;
}

void CMarkupBlocksGroup::Clear() {
  blocks_.clear();
  ++revision_;
}

// A class of 0 counts as not yet seen, so it never fixes the reference; a group with no block
// answers true.
bool CMarkupBlocksGroup::IsGroupMonoType() const {
  PropertyClass reference = 0;
  for (const auto& [id, block] : blocks_) {
    if (!block) continue;
    const PropertyClass blockClass = block->BlockClass();
    if (reference == 0) {
      reference = blockClass;
    } else if (blockClass != reference) {
      return false;
    }
  }
  return true;
}

// The mode is read from a only; under any other mode no block comes before another.
bool CompareBlocksByTopLeftPoint(const SortedBlock& a, const SortedBlock& b) {
  if (a.sortMode == kSortByLeft) return a.rect.left < b.rect.left;
  if (a.sortMode == kSortByTop) return a.rect.top < b.rect.top;
  return false;
}
