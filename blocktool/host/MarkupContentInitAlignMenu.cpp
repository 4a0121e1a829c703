/*
 * Builds menu items and submenus from MarkupMenuItemSpec values, and the four arrangement submenus
 * of the tools menu. NewMarkupMenuItem makes one item with its localized title and attaches only
 * the procedures the spec has. AppendMarkupMenuItem and AddSeparatorMenuItem add an item to a menu
 * and then drop their own reference. AddMarkupSubmenu makes a submenu, the item in its parent that
 * opens it, and then its children, turning a child spec with no name into a separator. Each
 * Arrangement spec carries its align mode as execute data, so one execute procedure serves a whole
 * submenu.
 */
#include "blocktool/host/MarkupContentInitAlignMenu.h"

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupPageSelectionGroup.h"
#include "blocktool/host/MarkupContentCallback.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

namespace {

// Every separator gets the same name and the title "-".
constexpr const char* kSeparatorName = "Zolt:Separator";
constexpr const char* kSeparatorTitle = "-";

// nSecurityMode is read when this runs, so the submenus must be built after start-up sets it;
// ToolsMenu::Fill does this.
MarkupMenuItemSpec Arrangement(const char* name, int title, host::AVExecuteProc execute, AlignMode mode,
                               host::AVComputeEnabledProc enable, host::AVComputeMarkedProc marked) {
  return {name, title, execute, NumberClientData(mode), enable, NumberClientData(nSecurityMode), marked};
}

}  // namespace

// When a submenu is given, the item opens it. The caller owns the returned reference and gets null
// when the host makes no item. The marked procedure always receives null data.
host::AVMenuItem* NewMarkupMenuItem(const MarkupMenuItemSpec& spec, host::AVMenu* submenu) {
  host::AVMenuItem* item =
      gAcroViewHFT->NewMenuItem(Service.GetStringByID(spec.title), spec.name, submenu, spec.longMenusOnly,
                                spec.shortcut, spec.shortcutModifiers, 0, gExtensionID);
  if (!item) return nullptr;
  if (spec.execute) item->SetExecuteProc(spec.execute, spec.executeData);
  if (spec.enable) item->SetComputeEnabledProc(spec.enable, spec.enableData);
  if (spec.marked) item->SetComputeMarkedProc(spec.marked, nullptr);
  return item;
}

// An item that cannot be made is skipped without notice. After AddItem the menu keeps the item, so
// the reference is released.
void AppendMarkupMenuItem(host::AVMenu& menu, const MarkupMenuItemSpec& spec) {
  host::AVMenuItem* item = NewMarkupMenuItem(spec);
  if (!item) return;
  menu.AddItem(item, host::kMenuAppend);
  item->Release();
}

void AddSeparatorMenuItem(host::AVMenu* menu) {
  if (!menu) return;
  host::AVMenuItem* item =
      gAcroViewHFT->NewMenuItem(kSeparatorTitle, kSeparatorName, nullptr, false, 0, 0, 0, gExtensionID);
  if (!item) return;
  menu->AddItem(item, host::kMenuAppend);
  item->Release();
}

host::AVMenu* AddMarkupSubmenu(host::AVMenu& parent, const MarkupSubmenuSpec& submenu,
                               std::span<const MarkupMenuItemSpec> children, bool keepMenu) {
  // A menuTitle of 0 means the submenu uses the same title as its parent item.
  const int menuTitle = submenu.menuTitle != 0 ? submenu.menuTitle : submenu.title;
  host::AVMenu* menu = gAcroViewHFT->NewMenu(Service.GetStringByID(menuTitle), submenu.menuName);
  if (!menu) return nullptr;
  // Children are added only when the parent item was made; otherwise the submenu stays empty.
  if (host::AVMenuItem* item = NewMarkupMenuItem({submenu.itemName, submenu.title}, menu)) {
    parent.AddItem(item, host::kMenuAppend);
    item->Release();
    for (const MarkupMenuItemSpec& child : children) {
      if (child.name) {
        AppendMarkupMenuItem(*menu, child);
      } else {
        AddSeparatorMenuItem(menu);
      }
    }
  }
  // With keepMenu the caller receives the menu's reference and must release it. Without it, the
  // result is null even on success.
  if (keepMenu) return menu;
  menu->Release();
  return nullptr;
}

// All six items call execMarkupAlign and differ only in the AlignMode passed as execute data.
void InitAlignSubmenu(host::AVMenu* parent) {
  if (!parent) return;
  // The two centre-line items share one name; a lookup by name finds the
  // first of them, as it always has.
  const MarkupMenuItemSpec children[] = {
      Arrangement("Zolt:ALign_Left", kMsgAlignLeftEdges, execMarkupAlign, kAlignLeft, enableMarkupAlign,
                  markedMarkupNone),
      Arrangement("Zolt:ALign_Right", kMsgAlignRightEdges, execMarkupAlign, kAlignRight, enableMarkupAlign,
                  markedMarkupNone),
      Arrangement("Zolt:ALign_Top", kMsgAlignTopEdges, execMarkupAlign, kAlignTop, enableMarkupAlign, markedMarkupNone),
      Arrangement("Zolt:ALign_Bottom", kMsgAlignBottomEdges, execMarkupAlign, kAlignBottom, enableMarkupAlign,
                  markedMarkupNone),
      Arrangement("Zolt:ALign_Vertical", kMsgAlignVerticalCenters, execMarkupAlign, kAlignVerticalCenters,
                  enableMarkupAlign, markedMarkupNone),
      Arrangement("Zolt:ALign_Vertical", kMsgAlignHorizontalCenters, execMarkupAlign, kAlignHorizontalCenters,
                  enableMarkupAlign, markedMarkupNone),
  };
  AddMarkupSubmenu(*parent, {"Zolt:Align_Submenu", "Zolt:Align", kMsgAlignMenu}, children);
}

void InitCenterSubmenu(host::AVMenu* parent) {
  if (!parent) return;
  // The centre items are enabled by enableMarkupCopy, the same rule the Cut and Copy items use.
  const MarkupMenuItemSpec children[] = {
      Arrangement("Zolt:Center_Vertically", kMsgCenterVertically, execMarkupCenter, kCenterVertically, enableMarkupCopy,
                  markedMarkupNone),
      Arrangement("Zolt:Center_Horizontally", kMsgCenterHorizontally, execMarkupCenter, kCenterHorizontally,
                  enableMarkupCopy, markedMarkupNone),
      Arrangement("Zolt:Center_Both", kMsgCenterBoth, execMarkupCenter, kCenterBoth, enableMarkupCopy,
                  markedMarkupNone),
  };
  AddMarkupSubmenu(*parent, {"Zolt:Center_Submenu", "Zolt:Center", kMsgCenterMenu}, children);
}

void InitDistributeSubmenu(host::AVMenu* parent) {
  if (!parent) return;
  const MarkupMenuItemSpec children[] = {
      Arrangement("Zolt:Distribute_Vertically", kMsgDistributeVertically, execMarkupDistribute, kDistributeVertically,
                  enableMarkupDistribute, markedMarkupNone),
      Arrangement("Zolt:Distribute_Horizontally", kMsgDistributeHorizontally, execMarkupDistribute,
                  kDistributeHorizontally, enableMarkupDistribute, markedMarkupNone),
  };
  AddMarkupSubmenu(*parent, {"Zolt:Distribute_Submenu", "Zolt:Distribute", kMsgDistributeMenu}, children);
}

void InitSizeSubmenu(host::AVMenu* parent) {
  if (!parent) return;
  // The size items share enableMarkupAlign with the align items.
  const MarkupMenuItemSpec children[] = {
      Arrangement("Zolt:Size_Height", kMsgSameHeight, execMarkupSize, kSameHeight, enableMarkupAlign, markedMarkupNone),
      Arrangement("Zolt:Size_Width", kMsgSameWidth, execMarkupSize, kSameWidth, enableMarkupAlign, markedMarkupNone),
      Arrangement("Zolt:Size_Both", kMsgSameHeightAndWidth, execMarkupSize, kSameSize, enableMarkupAlign,
                  markedMarkupNone),
  };
  AddMarkupSubmenu(*parent, {"Zolt:Size_Submenu", "Zolt:Size", kMsgSizeMenu}, children);
}

// The submenus appear in the tools menu in this order, with no separators between them.
void InitArrangementSubmenus(host::AVMenu* parent) {
  InitAlignSubmenu(parent);
  InitCenterSubmenu(parent);
  InitDistributeSubmenu(parent);
  InitSizeSubmenu(parent);
}
