/*
 * Provides the commands of the Import and Export submenu (duplicate, export and import of blocks)
 * and the About and Help items. Each command reads a CommandContext from the active document's
 * page view, builds a CBlocksPropagateData in its mode and runs a modal propagate dialog. Only
 * when the dialog answers 1 does it run the operation through OnPageView and then report the count
 * in a note. The enable rules check the same context, the document permissions and the block
 * collections.
 */
#include "blocktool/host/MarkupContentInitExportMenu.h"

#include "blocktool/Messages.h"
#include "blocktool/collections/BlocksPropagateData.h"
#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/dialogs/BlockAboutDlg.h"
#include "blocktool/dialogs/MarkupInternalPropagateDlg.h"
#include "blocktool/host/MarkupContentCallback.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/host/MarkupContentInitAlignMenu.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace pg = propagate_dialog;

namespace {

// Duplicate and export pass the same mode value to CBlocksPropagateData; import passes another.
constexpr int kDuplicateMode = 0x11;
constexpr int kExportMode = 0x11;
constexpr int kImportMode = 0x21;

// What every command starts from: the active document on its current page.
struct CommandContext {
  host::AVDoc* doc = nullptr;
  host::AVPageView* view = nullptr;
  // A page of -1 means no page was read.
  int page = -1;
  int pages = 0;
};

// False with no host table, document, page view or PD document, or when the page number is below
// 0.
bool GetCommandContext(CommandContext& context) {
  if (!gAcroViewHFT) return false;
  context.doc = gAcroViewHFT->GetActiveDoc();
  context.view = context.doc ? context.doc->GetPageView() : nullptr;
  if (!context.view || !context.doc->GetPDDoc()) return false;
  context.page = context.view->GetPageNum();
  context.pages = context.doc->GetPDDoc()->NumPages();
  return context.page >= 0;
}

// Runs the operation with the view's drawing held back, then shows the
// page it showed again.
template <typename Operation>
int OnPageView(const CommandContext& context, Operation&& operation) {
  // count stays 0 unless the operation returns inside the frame, so a failed run is reported as
  // nothing done.
  int count = 0;
  {
    // The scope ends before Invalidate, so the view is redrawn only after it is back on its own
    // page.
    ViewOnOtherPages pages(*context.view);
    AlertFrame("Propagate", [&] { count = operation(); });
  }
  context.view->Invalidate(nullptr);
  return count;
}

template <typename Dialog>
bool RunDialog(CBlocksPropagateData& data, const char* name, int resource) {
  Dialog dialog(data);
  // Only a modal result of 1 runs the command; any other answer closes it with nothing done.
  return dialog.Modal(gExtensionID, name, Service.GetLocalIDD(resource), host::adm::kModalStyle) == 1;
}

void Note(const std::string& text) { gAcroViewHFT->AlertNote(text); }

}  // namespace

void execMarkupDuplicate(void*) {
  CommandContext context;
  if (!GetCommandContext(context)) return;
  CBlocksPropagateData data(context.doc, context.page, context.pages, kDuplicateMode);
  // Duplicate writes back into the same document.
  data.avDestinationDoc(context.doc);
  if (!RunDialog<CInternalPropagateDlg>(data, pg::kDuplicateName, pg::kDuplicateID)) return;
  const int count = OnPageView(context, [&] { return data.Duplicate(); });
  // Success is silent; only an empty result is reported.
  if (count == 0) Note(Service.GetStringByID(kMsgNothingDuplicated));
}

// Duplicate writes into the document itself: it needs the permission to
// change it, as the tool does.
bool enableMarkupDuplicate(void* clientData) {
  CommandContext context;
  // A one-page document disables duplicating. clientData carries the nSecurityMode mask.
  if (!GetCommandContext(context) || context.pages <= 1) return false;
  if (!Service.CheckPermission(context.doc->GetPDDoc(), ClientDataNumber(clientData))) return false;
  const CMarkupPageCollection* collection = Service.GetDocMarkupPageCollection(context.doc);
  return collection && collection->HasValidBlocks();
}

bool markedMarkupDuplicate(void*) { return false; }

void execMarkupExport(void*) {
  CommandContext context;
  if (!GetCommandContext(context)) return;
  CBlocksPropagateData data(context.doc, context.page, context.pages, kExportMode);
  if (!RunDialog<CExportPropagateDlg>(data, pg::kExportName, pg::kExportID)) return;
  const int count = OnPageView(context, [&] { return data.Export(); });
  context.doc->BringToFront();
  // For example, 3 exported blocks fill kMsgBlocksExported with 3; 0 shows kMsgNothingExported
  // instead.
  Note(count > 0 ? host::text::FormatText(Service.GetStringByID(kMsgBlocksExported), {count})
                 : Service.GetStringByID(kMsgNothingExported));
}

bool enableMarkupExport(void*) {
  CommandContext context;
  // Export checks no permission. It is off while pMrkupCollectionMap does not exist, that is,
  // before the global objects are created and after unload.
  if (!GetCommandContext(context) || context.pages < 1 || !pMrkupCollectionMap) return false;
  const CMarkupDocCollection* collection = pMrkupCollectionMap->FindDocument(context.doc);
  return collection && collection->HasBlocks();
}

bool markedMarkupExport(void*) { return false; }

void execMarkupImport(void*) {
  CommandContext context;
  if (!GetCommandContext(context)) return;
  CBlocksPropagateData data(context.doc, context.page, context.pages, kImportMode);
  if (!RunDialog<CImportPropagateDlg>(data, pg::kImportName, pg::kImportID)) return;
  const int count = OnPageView(context, [&] {
    const int imported = data.Import();
    // Set after every import run, even one that imports 0 blocks, and this enables the Import
    // command again.
    bSupportedBlockSpecVersion = 1;
    return imported;
  });
  Note(count > 0 ? host::text::FormatText(Service.GetStringByID(kMsgBlocksImported), {count, data.ExportFile()})
                 : host::text::FormatText(Service.GetStringByID(kMsgNothingImported), {data.ExportFile()}));
}

bool enableMarkupImport(void* clientData) {
  if (!gAcroViewHFT) return false;
  host::AVDoc* doc = gAcroViewHFT->GetActiveDoc();
  if (!doc || !doc->GetPDDoc()) return false;
  // Needs both the permission mask from the client data and a readable block format.
  return Service.CheckPermission(doc->GetPDDoc(), ClientDataNumber(clientData)) && bSupportedBlockSpecVersion;
}

bool markedMarkupImport(void*) { return false; }

void InitExportSubmenu(host::AVMenu* parent) {
  if (!parent || !gAcroViewHFT) return;
  // Duplicate and Import carry nSecurityMode as enable data; Export carries null, which its rule
  // does not read.
  const MarkupMenuItemSpec children[] = {
      {"Zolt:Duplicate", kMsgDuplicateBlocksTitle, execMarkupDuplicate, nullptr, enableMarkupDuplicate,
       NumberClientData(nSecurityMode), markedMarkupDuplicate},
      {"Zolt:Export", kMsgExportBlocksTitle, execMarkupExport, nullptr, enableMarkupExport, nullptr,
       markedMarkupExport},
      {"Zolt:Import", kMsgImportBlocksTitle, execMarkupImport, nullptr, enableMarkupImport,
       NumberClientData(nSecurityMode), markedMarkupImport},
  };
  AddMarkupSubmenu(*parent, {"Zolt:Import_and_Export_Submenu", "Zolt:Import_and_Export", kMsgImportExportMenu},
                   children);
}

void InitAboutAndHelpItems(host::AVMenubar& menubar) {
  MarkupMenuItemSpec about{"Zolt:Marked_Content_Tool_about", kMsgAboutTitle, execAboutMarkupContentTool};
  MarkupMenuItemSpec help{"Zolt:Marked_Content_Tool_help", kMsgKorvidBlocks, execHelpMarkupContentTool};
  // Both items show in short menus as well.
  about.longMenusOnly = help.longMenusOnly = false;
  // Each host menu is acquired by name and released after its item is added; a missing menu only
  // skips its item.
  if (host::AVMenu* menu = menubar.AcquireMenuByName("AboutExtensions")) {
    AppendMarkupMenuItem(*menu, about);
    menu->Release();
  }
  if (host::AVMenu* menu = menubar.AcquireMenuByName("UsingExtensions")) {
    AppendMarkupMenuItem(*menu, help);
    menu->Release();
  }
}
