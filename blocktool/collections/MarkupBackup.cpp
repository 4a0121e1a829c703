/*
 * Records undo entries and replays them as swaps. Record keeps, per action, only what a swap
 * needs. Undo and Redo restore a group and then move it to the other stack, so its entries swing
 * back on the next restore.
 */
#include "blocktool/collections/MarkupBackup.h"

#include "blocktool/collections/MarkupPageCollection.h"

std::unique_ptr<CMarkupBackup> CMarkupBackup::Record(const BlockRef& block, int action) {
  if (!block) return nullptr;
  std::unique_ptr<CMarkupBackup> entry(new CMarkupBackup(action, block->BlockID()));
  switch (action) {
    case kBackupExistence:
      // The block itself is held so it can come back after deletion; geometry and property entries
      // look the block up by ID when restored.
      entry->block_ = block;
      entry->pageRect_ = block->BlockRectFx();
      break;
    case kBackupGeometry:
      entry->pageRect_ = block->BlockRectFx();
      break;
    case kBackupProperties:
      entry->snapshot_ = std::make_unique<CMarkupBlockProperties>(block->BlockID(), *block->PropertyList());
      break;
    // An unknown action records nothing, so AddBlockForBackup adds no entry.
    default:
      return nullptr;
  }
  return entry;
}

void CMarkupBackup::RestoreOnPage(CMarkupPageCollection& page) {
  switch (action_) {
    case kBackupExistence:
      RestoreExistence(page);
      break;
    case kBackupGeometry:
      RestoreGeometry(page);
      break;
    case kBackupProperties:
      RestoreProperties(page);
      break;
    default:
      break;
  }
}

void CMarkupBackup::RestoreExistence(CMarkupPageCollection& page) {
  if (!block_) return;
  // A toggle: undoing a creation deletes the block and redoing brings it back.
  if (block_->Deleted()) {
    page.RestoreDeletedBlock(block_);
  } else {
    page.DeleteBlock(block_.get());
  }
}

void CMarkupBackup::RestoreGeometry(CMarkupPageCollection& page) {
  CMarkupBlock* block = page.GetBlock(blockID_);
  if (!block) return;
  const host::ASFixedRect present = block->BlockRectFx();
  // Page rectangles keep undo exact whatever the zoom was meanwhile.
  block->BlockRectFx(pageRect_);
  block->UpdateBlockCoordiantesProperty();
  // Keeping the rectangle just replaced makes the next restore reverse this one.
  pageRect_ = present;
}

void CMarkupBackup::RestoreProperties(CMarkupPageCollection& page) {
  CMarkupBlock* block = page.GetBlock(blockID_);
  if (!block || !snapshot_) return;
  // The replaced list comes back and becomes the snapshot for the next swap.
  snapshot_ = block->PropertyList(std::move(snapshot_));
  // The name coming back may have been given to another block meanwhile;
  // two blocks under one name could not both be saved.
  block->EnsureUniqBlockName(".");
  block->FitToZoom();
  block->Blink(3);
  block->Validate(false);
  page.Validate(false);
}

void CMarkupBackupGroup::AddBlock(const BlockRef& block, int action) {
  if (std::unique_ptr<CMarkupBackup> entry = CMarkupBackup::Record(block, action)) entries_.push_back(std::move(entry));
}

void CMarkupBackupGroup::Restore() {
  for (const std::unique_ptr<CMarkupBackup>& entry : entries_) entry->RestoreOnPage(page_);
}

void CMarkupBackupCollection::AddUndoGroup(std::unique_ptr<CMarkupBackupGroup> step) {
  if (!step || step->Size() == 0) return;
  undo_.push_back(std::move(step));
  // Checked after the push, so the hundredth step pushes out the oldest.
  if (undo_.size() >= kLimit) undo_.pop_front();
}

void CMarkupBackupCollection::AddRedoGroup(std::unique_ptr<CMarkupBackupGroup> step) {
  if (!step || step->Size() == 0) return;
  redo_.push_back(std::move(step));
}

void CMarkupBackupCollection::Undo() {
  if (undo_.empty()) return;
  std::unique_ptr<CMarkupBackupGroup> step = std::move(undo_.back());
  undo_.pop_back();
  step->Restore();
  AddRedoGroup(std::move(step));
}

void CMarkupBackupCollection::Redo() {
  if (redo_.empty()) return;
  std::unique_ptr<CMarkupBackupGroup> step = std::move(redo_.back());
  redo_.pop_back();
  step->Restore();
  // Going through AddUndoGroup applies the limit, so a redo can push out the oldest undo step.
  AddUndoGroup(std::move(step));
}

void CMarkupBackupCollection::FreeBackupCollection() {
  undo_.clear();
  redo_.clear();
}
