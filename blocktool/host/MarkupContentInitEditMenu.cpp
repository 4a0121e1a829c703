/*
 * Keeps the host's Edit menu items paired with the block tool's replacements and swaps them in
 * place. InitEditMenu acquires the Edit menu and, for each entry of kEditItems, the host item by
 * name and a new replacement. A pair stays empty when the host item is missing.
 * SetMarkupEditMenu(true) puts each replacement at its host item's index, and false puts the host
 * items back. ReleaseEditMenu restores the host items before releasing every reference.
 * MarkupHeldItem owns one item reference and releases it on Reset or reassignment.
 */
#include "blocktool/host/MarkupContentInitEditMenu.h"

#include "blocktool/Messages.h"
#include "blocktool/host/MarkupContentCallback.h"
#include "blocktool/host/MarkupContentInitAlignMenu.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

// One pair for each entry of kEditItems, in the same order, empty pairs included.
std::vector<EditMenuPair> editMenuArray;
host::AVMenu* avEditMenu = nullptr;

namespace {

// Shortcut modifiers: Undo and Redo share 'z', and SelectAll and DeselectAll share 'a', so only
// the modifier tells each pair apart.
constexpr int kCommand = 2;
constexpr int kCommandShift = 3;

struct EditItem {
  const char* hostName;
  MarkupMenuItemSpec replacement;
};

// In the order the pairs are kept and swapped.
const EditItem kEditItems[] = {
    {"Undo",
     {"Zolt:Undo_Markup_Block", kMsgUndoBlockChange, execMarkupUndo, nullptr, enableMarkupUndo, nullptr,
      markedMarkupNone, 'z', kCommand}},
    {"Redo",
     {"Zolt:Redo_Markup_Block", kMsgRedoBlockChange, execMarkupRedo, nullptr, enableMarkupRedo, nullptr,
      markedMarkupNone, 'z', kCommandShift}},
    {"Cut",
     {"Zolt:Cut_Markup_Block", kMsgCutBlocks, execMarkupCut, nullptr, enableMarkupCopy, nullptr, markedMarkupNone, 'x',
      kCommand}},
    {"Copy",
     {"Zolt:Copy_Markup_Block", kMsgCopyBlocks, execMarkupCopy, nullptr, enableMarkupCopy, nullptr, markedMarkupNone,
      'c', kCommand}},
    {"Paste",
     {"Zolt:Paste_Markup_Block", kMsgPasteBlocks, execMarkupPaste, nullptr, enableMarkupPaste, nullptr,
      markedMarkupNone, 'v', kCommand}},
    {"Clear",
     {"Zolt:Delete_Markup_Block", kMsgDeleteBlocks, execMarkupDelete, nullptr, enableMarkupDelete, nullptr,
      markedMarkupNone, 0, 0}},
    {"SelectAll",
     {"Zolt:SelectAll_Markup_Block", kMsgSelectAllBlocks, execMarkupSelectAll, nullptr, enableMarkupSelectAll, nullptr,
      markedMarkupNone, 'a', kCommand}},
    {"DeselectAll",
     {"Zolt:DeselectAll_Markup_Block", kMsgDeselectAllBlocks, execMarkupDeselectAll, nullptr, enableMarkupDeselectAll,
      nullptr, markedMarkupNone, 'a', kCommandShift}},
    {"Properties",
     {"Zolt:Properties_Markup_Block", kMsgBlockProperties, execMarkupProperties, nullptr, enableMarkupProperties,
      nullptr, markedMarkupNone, 'i', kCommand}},
};

// Takes `out` out of the Edit menu and puts `in` at its place, when `out`
// is there.
void Swap(host::AVMenuItem& out, host::AVMenuItem& in) {
  // An item that is not in the Edit menu is left alone, so a second swap in the same direction
  // does nothing. The index is read before Remove, and the incoming item takes that position.
  if (out.GetParentMenu() != avEditMenu) return;
  const int index = out.GetIndex();
  out.Remove();
  avEditMenu->AddItem(&in, index);
}

}  // namespace

// The current reference is released first, then the other's is taken and the other is left null,
// so exactly one holder releases it.
MarkupHeldItem& MarkupHeldItem::operator=(MarkupHeldItem&& other) noexcept {
  if (this != &other) {
    Reset();
    item_ = std::exchange(other.item_, nullptr);
  }
  return *this;
}

void MarkupHeldItem::Reset() {
  if (item_) item_->Release();
  item_ = nullptr;
}

void InitEditMenu(host::AVMenubar* menubar) {
  // Clearing releases the pairs from any earlier call.
  editMenuArray.clear();
  if (!menubar) return;
  avEditMenu = menubar->AcquireMenuByName("Edit");
  if (!avEditMenu) return;
  for (const EditItem& item : kEditItems) {
    EditMenuPair pair;
    // A replacement is made only when the host item exists. A pair that lacks either item is
    // skipped when swapping.
    if (host::AVMenuItem* hostItem = menubar->AcquireMenuItemByName(item.hostName)) {
      pair.hostItem = MarkupHeldItem(hostItem);
      pair.replacement = MarkupHeldItem(NewMarkupMenuItem(item.replacement));
    }
    editMenuArray.push_back(std::move(pair));
  }
}

void SetMarkupEditMenu(bool on) {
  if (!avEditMenu) return;
  AlertFrame("SetMarkupEditMenu", [&] {
    for (EditMenuPair& pair : editMenuArray) {
      if (!pair.hostItem || !pair.replacement) continue;
      if (on) {
        Swap(*pair.hostItem.get(), *pair.replacement.get());
      } else {
        Swap(*pair.replacement.get(), *pair.hostItem.get());
      }
    }
  });
}

void ReleaseEditMenu() {
  // Unloading with the tool still active must not leave the host without
  // its own items.
  SetMarkupEditMenu(false);
  // Runs after the host items are back, so dropping the pairs only releases references.
  editMenuArray.clear();
  if (avEditMenu) avEditMenu->Release();
  avEditMenu = nullptr;
}
