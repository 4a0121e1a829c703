/*
 * Builds the block tool's right-click menu and rebuilds two of its submenus before each popup.
 * InitRClickMenu assembles the edit, export and arrangement parts, an empty blocks submenu, a
 * lock-state submenu and a properties item. It keeps the blocks and lock-state submenus in globals
 * so that UpdateRClickBlocksMenu and UpdateRClickLockStateMenu can refill them later. Each item in
 * the blocks list carries a BlockChoice, and its execute and marked callbacks turn that choice
 * back into a live block on the active page. ReleaseRClickMenu drops the held menus and the
 * choices together.
 */
#include "blocktool/host/MarkupContentInitRClickMenu.h"

#include <memory>
#include <string>
#include <vector>

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/host/MarkupContentCallback.h"
#include "blocktool/host/MarkupContentInitAlignMenu.h"
#include "blocktool/host/MarkupContentInitExportMenu.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

// The tool's right-click handler pops this up only when it is non-null; ReleaseRClickMenu releases
// it and resets it to null.
host::AVMenu* avRClickMenu = nullptr;
// Set by InitRClickMenu; while it is null, UpdateRClickBlocksMenu does nothing.
host::AVMenu* avBlocksSubMenu = nullptr;
// Set by InitRClickMenu; while it is null, UpdateRClickLockStateMenu does nothing.
host::AVMenu* avLockStateSubMenu = nullptr;

namespace {

// An entry of the blocks list. It does not keep its block alive: a block
// deleted before the entry is chosen is simply not found.
struct BlockChoice {
  std::weak_ptr<CMarkupBlock> block;
};

// The entries of the items now in the blocks list.
std::vector<std::unique_ptr<BlockChoice>> gBlockChoices;

// Appended as a third item of the lock-state submenu only when the selection's lock state is
// mixed, and removed again once the state is uniform.
const MarkupMenuItemSpec kReverseLockItem{"Zolt:Right_Click_Reverse_Lock",
                                          kMsgReverseLock,
                                          execMarkupReverseLock,
                                          nullptr,
                                          enableMarkupLock,
                                          nullptr,
                                          markedMarkupNone};

// The chosen block when it is still on the page the commands act on.
BlockRef ChosenBlock(void* entry, CMarkupPageCollection* collection) {
  // A null entry or a null page collection means no block was chosen.
  if (!entry || !collection) return nullptr;
  BlockRef block = static_cast<BlockChoice*>(entry)->block.lock();
  // The block must still be the object the page registers under its ID. A block that was removed,
  // or whose ID now names another object, yields null even while something else keeps it alive.
  if (!block || collection->GetBlock(block->BlockID()) != block.get()) return nullptr;
  return block;
}

// An index with no item does nothing; each acquired item is released after it is removed.
void RemoveItemAt(host::AVMenu& menu, int index) {
  if (host::AVMenuItem* item = menu.AcquireItemByIndex(index)) {
    item->Remove();
    item->Release();
  }
}

// The title is a string ID, resolved to text through Service.
void SetItemTitle(host::AVMenu& menu, int index, int title) {
  if (host::AVMenuItem* item = menu.AcquireItemByIndex(index)) {
    item->SetTitle(Service.GetStringByID(title));
    item->Release();
  }
}

}  // namespace

// Cut shares enableMarkupCopy with Copy, so Cut is enabled exactly when Copy is.
void InitRClickEditSubMenu(host::AVMenu* menu) {
  if (!menu) return;
  const MarkupMenuItemSpec children[] = {
      {"Zolt:Right_Click_Cut", kMsgCutBlocks, execMarkupCut, nullptr, enableMarkupCopy, nullptr, markedMarkupNone},
      {"Zolt:Right_Click_Copy", kMsgCopyBlocks, execMarkupCopy, nullptr, enableMarkupCopy, nullptr, markedMarkupNone},
      {"Zolt:Right_Click_Paste", kMsgPasteBlocks, execMarkupPaste, nullptr, enableMarkupPaste, nullptr,
       markedMarkupNone},
      {"Zolt:Right_Click_Delete", kMsgDeleteBlocks, execMarkupDelete, nullptr, enableMarkupDelete, nullptr,
       markedMarkupNone},
      kMarkupMenuSeparator,
      {"Zolt:Right_Click_SelectAll", kMsgSelectAllBlocks, execMarkupSelectAll, nullptr, enableMarkupSelectAll, nullptr,
       markedMarkupNone},
      {"Zolt:Right_Click_DeselectAll", kMsgDeselectAllBlocks, execMarkupDeselectAll, nullptr, enableMarkupDeselectAll,
       nullptr, markedMarkupNone},
  };
  AddMarkupSubmenu(*menu, {"Zolt:Right_Click_Edit_Submenu", "Zolt:Right_Click_Edit", kMsgContextEditMenu}, children);
}

void InitRClickMenu(host::AVMenu* menu) {
  if (!menu) return;
  InitRClickEditSubMenu(menu);
  InitExportSubmenu(menu);
  AddSeparatorMenuItem(menu);
  InitArrangementSubmenus(menu);
  AddSeparatorMenuItem(menu);
  // The blocks submenu starts with no items; UpdateRClickBlocksMenu fills it at each right-click.
  avBlocksSubMenu = AddMarkupSubmenu(
      *menu, {"Zolt:Right_Click_Blocks_Submenu", "Zolt:Right_Click_Blocks", kMsgBlocksHereMenu, kMsgContextEditMenu},
      {}, true);
  AddSeparatorMenuItem(menu);
  const MarkupMenuItemSpec lockItems[] = {
      {"Zolt:Right_Click_Lock", kMsgLockOne, execMarkupLock, nullptr, enableMarkupLock, nullptr, markedMarkupLock},
      {"Zolt:Right_Click_Unlock", kMsgUnlockOne, execMarkupUnlock, nullptr, enableMarkupLock, nullptr,
       markedMarkupUnlock},
  };
  // The two lock items start at indexes 0 and 1. UpdateRClickLockStateMenu depends on those
  // positions when it retitles items by index and trims everything past them.
  avLockStateSubMenu = AddMarkupSubmenu(
      *menu, {"Zolt:Right_Click_Lock_Submenu", "Zolt:Right_Click_Lock_State", kMsgLockOne}, lockItems, true);
  AppendMarkupMenuItem(*menu, {"Zolt:Right_Click_Properties", kMsgBlockProperties, execMarkupProperties, nullptr,
                               enableMarkupProperties, nullptr, markedMarkupNone});
}

void ReleaseRClickMenu() {
  // Submenus are released before the outer menu, and each pointer is reset so later updates become
  // no-ops and a second call releases nothing.
  for (host::AVMenu** menu : {&avBlocksSubMenu, &avLockStateSubMenu, &avRClickMenu}) {
    if (*menu) (*menu)->Release();
    *menu = nullptr;
  }
  // Cleared after the menus are gone, because blocks-list items hold raw pointers to these choices
  // as their client data.
  gBlockChoices.clear();
}

void UpdateRClickBlocksMenu(const CMarkupBlocksGroup& stackGroup) {
  if (!avBlocksSubMenu) return;
  // Items are removed from the last index down, so a removal never shifts an index that is still
  // to be visited.
  for (int i = avBlocksSubMenu->NumItems() - 1; i >= 0; --i) RemoveItemAt(*avBlocksSubMenu, i);
  // Cleared only after the old items are removed, since those items pointed into these choices.
  gBlockChoices.clear();
  int position = 0;
  for (const auto& [id, block] : stackGroup.Entries()) {
    // position advances for every entry, including null ones that are skipped. The item name
    // therefore follows the entry's place in the stack group: if the first entry is null, the
    // block in the second entry gets suffix 1.
    const int i = position++;
    if (!block) continue;
    auto choice = std::make_unique<BlockChoice>(BlockChoice{block});
    const std::string name = "Zolt:Right_Click_BLOCK_" + std::to_string(i);
    host::AVMenuItem* item = gAcroViewHFT->NewMenuItem(block->BlockName(), name, nullptr, true, 0, 0, 0, gExtensionID);
    // When the host makes no item, the choice is never stored and is freed at the end of this
    // iteration.
    if (!item) continue;
    // The callbacks receive the raw pointer. Moving the unique_ptr into gBlockChoices keeps the
    // object at the same address, so the pointer stays valid until the next clear.
    item->SetExecuteProc(execRightClickBlocksList, choice.get());
    item->SetComputeEnabledProc(enableRightClickBlocksList, choice.get());
    item->SetComputeMarkedProc(markedRightClickBlocksList, choice.get());
    avBlocksSubMenu->AddItem(item, host::kMenuAppend);
    item->Release();
    gBlockChoices.push_back(std::move(choice));
  }
}

// With three blocks in a mixed state and two items in the menu, the titles become plural and the
// reverse item is appended. A later popup over one locked block sets singular titles and trims the
// menu back to two items.
void UpdateRClickLockStateMenu(const CMarkupSelectionGroup& selection) {
  if (!avLockStateSubMenu) return;
  const bool one = selection.GetSize() == 1;
  const int state = selection.GetLockState();
  int count = avLockStateSubMenu->NumItems();
  // If several mixed blocks are selected and the menu already has more than two items, the menu is
  // left exactly as it is.
  if (state == kLockStateMixed && selection.GetSize() > 1 && count > 2) return;
  SetItemTitle(*avLockStateSubMenu, 0, one ? kMsgLockOne : kMsgLockAll);
  SetItemTitle(*avLockStateSubMenu, 1, one ? kMsgUnlockOne : kMsgUnlockAll);
  if (state == kLockStateLocked || state == kLockStateUnlocked) {
    // Removes from the end down to index 2, keeping only the lock and unlock items.
    for (; count > 2; --count) RemoveItemAt(*avLockStateSubMenu, count - 1);
  }
  // count is 2 here either because the menu already had two items or because the loop above
  // trimmed it to two.
  if (count == 2 && state == kLockStateMixed) AppendMarkupMenuItem(*avLockStateSubMenu, kReverseLockItem);
}

// Replaces the block that GetSelectedBlock reports with the chosen block, so the choice becomes
// the selection.
void execRightClickBlocksList(void* entry) {
  CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  const BlockRef chosen = ChosenBlock(entry, collection);
  // A block that is gone, or no longer on the active page, makes the command do nothing.
  if (!chosen) return;
  CMarkupSelectionGroup& selection = collection->SelectedGroup();
  if (CMarkupBlock* selected = selection.GetSelectedBlock()) {
    selected->Selected(false);
    selection.RemoveBlock(selected);
  }
  chosen->Selected(true);
  selection.AddBlock(chosen);
}

// Every entry is enabled; whether its block still exists is checked only when it is executed.
bool enableRightClickBlocksList(void*) { return true; }

// An entry is checked when its block is the one the active page reports as selected.
bool markedRightClickBlocksList(void* entry) {
  CMarkupPageCollection* collection = GetActiveMarkupPage().collection;
  const BlockRef chosen = ChosenBlock(entry, collection);
  return chosen && collection->GetSelectedBlock() == chosen.get();
}
