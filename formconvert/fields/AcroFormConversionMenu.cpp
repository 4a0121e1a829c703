/*
 * Builds a conversion submenu inside a tools menu that the menu bar may already hold under a known
 * name. InitAcroFormConversionMenu either joins that menu or makes a new one. AddConversionSubmenu
 * then hangs a submenu item on the tools menu and fills the submenu from kItems through
 * AppendConversionItem, in table order. Each entry takes its title from Service and gets its
 * execute and enable procedures from the table. Enable procedures receive the security mode as
 * their client data.
 */
#include "formconvert/fields/AcroFormConversionMenu.h"

#include "formconvert/Messages.h"
#include "formconvert/fields/AcroFormCallback.h"
#include "formconvert/fields/AcroFormConversionInit.h"
#include "formconvert/fields/Service.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"

namespace {

// One submenu entry: the host's internal item name, a message ID that Service.GetStringByID turns
// into the visible title, and the procedures the host calls to run the entry and to decide whether
// it is enabled.
struct ConversionItem {
  const char* name;
  int title;
  host::AVExecuteProc execute;
  host::AVComputeEnabledProc enable;
};

// In menu order.
constexpr ConversionItem kItems[] = {
    {"Zolt:MarkUp_AcroFormPageConversion", kMsgConvertPage, execAcroFormPageConversion, enableAcroFormPageConversion},
    {"Zolt:MarkUp_AcroFormDocConversion", kMsgConvertDocument, execAcroFormDocConversion, enableAcroFormDocConversion},
    {"Zolt:MarkUp_AcroFormActiveFieldConversion", kMsgConvertSelectedFields, execAcroFormActiveFieldConversion,
     enableAcroFormActiveFieldConversion},
    {"Zolt:MarkUp_AcroFormBatchConversion", kMsgBatchConversion, execAcroFormBatchConversion,
     enableAcroFormBatchConversion},
    {"Zolt:MarkUp_AcroFormOptions", kMsgConversionOptions, execAcroFormOptions, enableAcroFormOptions},
};

// Passed as the long-menus-only flag to the submenu item and to every conversion entry; the
// separator passes false instead.
constexpr bool kLongMenusOnly = true;

// The value of nSecurityMode travels inside the pointer itself, not as an address, so each enable
// procedure reads the mode as it stood when its item was made.
void* PermissionClientData() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(nSecurityMode)); }

// An item that cannot be made is left out; the others still come.
void AppendConversionItem(host::AVMenu& submenu, const ConversionItem& spec) {
  // RunQuietly swallows a host error raised for this one entry, so the loop in
  // AddConversionSubmenu goes on to append the remaining entries.
  host::RunQuietly([&] {
    host::AVMenuItem* item = gAcroViewHFT->NewMenuItem(Service.GetStringByID(spec.title), spec.name, nullptr,
                                                       kLongMenusOnly, 0, 0, 0, gExtensionID);
    if (!item) return;
    item->SetExecuteProc(spec.execute, nullptr);
    item->SetComputeEnabledProc(spec.enable, PermissionClientData());
    item->SetComputeMarkedProc(markedAcroFormNone, nullptr);
    submenu.AddItem(item, host::kMenuAppend);
    // Drops the reference NewMenuItem returned, once the item has been handed to the submenu.
    item->Release();
  });
}

void AddConversionSubmenu(host::AVMenu& toolsMenu) {
  host::AVMenu* submenu = gAcroViewHFT->NewMenu(Service.GetStringByID(kMsgConversionMenu), kConversionSubmenuName);
  if (!submenu) return;
  // The release runs on every exit, so the loop below still fills the submenu through this pointer
  // before the reference goes.
  host::ScopeExit releaseSubmenu([&] { submenu->Release(); });
  host::AVMenuItem* item =
      gAcroViewHFT->NewMenuItem(Service.GetStringByID(kMsgConversionMenu), kConversionSubmenuItemName, submenu,
                                kLongMenusOnly, 0, 0, 0, gExtensionID);
  // When the item cannot be made, the submenu is still filled but has no entry in the tools menu.
  if (item) {
    toolsMenu.AddItem(item, host::kMenuAppend);
    item->Release();
  }
  for (const ConversionItem& spec : kItems) AppendConversionItem(*submenu, spec);
}

}  // namespace

void AddSeparatorMenuItem(host::AVMenu* menu) {
  host::AVMenuItem* separator = gAcroViewHFT->NewMenuItem("-", kSeparatorName, nullptr, false, 0, 0, 0, gExtensionID);
  if (!separator) return;
  menu->AddItem(separator, host::kMenuAppend);
  separator->Release();
}

void InitAcroFormConversionMenu(host::AVMenubar& menubar) {
  host::AVMenu* toolsMenu = menubar.AcquireMenuByName(kToolsMenuName);
  // joined decides the layout. An existing menu gets a separator before the submenu. A new menu
  // gets one after the submenu and is then appended to the menu bar.
  const bool joined = toolsMenu != nullptr;
  if (!toolsMenu) toolsMenu = gAcroViewHFT->NewMenu(Service.GetStringByID(kMsgKorvidBlocks), kToolsMenuName);
  if (!toolsMenu) return;
  host::ScopeExit releaseToolsMenu([&] { toolsMenu->Release(); });
  if (joined) AddSeparatorMenuItem(toolsMenu);
  AddConversionSubmenu(*toolsMenu);
  if (!joined) {
    AddSeparatorMenuItem(toolsMenu);
    menubar.AddMenu(toolsMenu, host::kMenuAppend);
  }
}
