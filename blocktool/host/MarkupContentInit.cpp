/*
 * Starts and stops the block tool inside the host, and defines the global flags, versions and
 * atoms that the rest of the plug-in reads. PluginInit runs Start in an alert frame. Start first
 * runs one frame that takes the dialog manager, reads the language, the script and the host
 * version, and then builds the Edit, tools and context menus. After that frame it adds the About
 * and Help items and the tool button, makes the atoms, registers the notifications and the drawing
 * procedure, creates the global objects and the font table, and resets the flags. PluginUnload
 * undoes this, and it wraps each host-facing step in TearDown so that a step which fails does not
 * stop the ones after it.
 */
#include "blocktool/host/MarkupContentInit.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "blocktool/Messages.h"
#include "blocktool/collections/AdvancedCopy.h"
#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/dialogs/SpotColorsDlg.h"
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/host/EnumSysFonts.h"
#include "blocktool/host/HFTMarkupContent.h"
#include "blocktool/host/MarkupBlockDraw.h"
#include "blocktool/host/MarkupContentCallback.h"
#include "blocktool/host/MarkupContentInitAlignMenu.h"
#include "blocktool/host/MarkupContentInitEditMenu.h"
#include "blocktool/host/MarkupContentInitExportMenu.h"
#include "blocktool/host/MarkupContentInitRClickMenu.h"
#include "blocktool/host/MarkupContentNotification.h"
#include "blocktool/host/MarkupContentTool.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/SpotColorNames.h"
#include "dialogframework/ADMAcroSDK.h"
#include "host/TextFormat.h"
#include "host/PluginEntry.h"

using namespace host;

// These initial values are the same ones ResetMarkupFlags gives, so the flags already hold their
// start-up values when Start stops early, for example on a host whose version is refused.
ASBool bUpdateView = 1;
ASBool bControlByClick = 0;
ASBool bSaveAsInProgress = 0;
ASBool bRepagingInProgress = 0;
ASBool bSynchronizeGetContent = 0;
ASBool bRedrawViewInProgress = 0;
ASBool bSupportedBlockSpecVersion = 1;
ASBool bMaxZoomLimitationInformed = 0;
ASBool bMaxZoomLimitationActive = 0;
ASBool bPageChangeNotificationInProgress = 0;

// Stays 0 until the version gate passes; the menu specs copy it into their enable client data when
// they are built.
std::uint32_t nSecurityMode = 0;
std::int16_t nAdobeMajorVersion = 0;
std::int16_t nAdobeMinorVersion = 0;
ASScript asSessionScript = 0;

// All three stay ASAtomNull until GetExtensionName or Start makes them.
ASAtom atMarkupToolExtension = ASAtomNull;
ASAtom atMarkupTool = ASAtomNull;
ASAtom atDefaultPrefixName = ASAtomNull;

AVToolButton* toolButton = nullptr;

namespace {

constexpr int kToolButtonIcon = 128;
// Looked up by this name first, so both Korvid plug-ins end up filling one menu.
constexpr const char* kToolsMenuName = "Zolt:Korvid_Tools";
constexpr const char* kContextMenuName = "Zolt:RightClick";
// The host's button the tool button follows.
constexpr const char* kLinkButtonName = "Link";

// Whether start-up acquired the dialog manager for the plug-in's lifetime.
bool dialogManagerHeld = false;

// How the first start-up frame ended.
enum class StartOutcome { Active, Inert, Failed };

// Clamps a negative answer to 0: a UI script of -1 is stored as 0, which keeps asSessionScript
// non-negative.
ASScript SessionScript() {
  const ASScript script = gAcroViewHFT->UIScript();
  return script < 0 ? 0 : script;
}

// One note alert: why the plug-in does nothing on this host.
void ShowWrongVersionAlert() {
  // The localized text, followed by the required host version, shown together in one note.
  std::string text = Service.GetStringByID(kMsgWrongHostVersion);
  text += Service.GetRequiredAcrobatVersionMessage();
  gAcroViewHFT->AlertNote(text);
}

// Shared by the tools menu item and the tool button, so both run, enable and mark through the same
// procedures; the enable data is nSecurityMode as it stands when this runs.
MarkupMenuItemSpec ToolItemSpec() {
  return {
      kMarkupContentExtensionName,     kMsgToolButtonTitle,    execMarkupContentTool, nullptr, enableMarkupContentTool,
      NumberClientData(nSecurityMode), markedMarkupContentTool};
}

// The other Korvid plug-in may have left a separator after its items
// already; two in a row would show an empty gap.
bool EndsWithSeparator(AVMenu& menu) {
  // The only caller has already checked NumItems() > 0, so the index here is at least 0; the
  // acquired item is released before returning.
  AVMenuItem* last = menu.AcquireItemByIndex(menu.NumItems() - 1);
  if (!last) return false;
  const bool separator = last->IsSeparator();
  last->Release();
  return separator;
}

// The tools menu, shared with the other Korvid plug-in: made here when it
// does not exist yet, else joined after a separator.
class ToolsMenu {
 public:
  // An existing menu is acquired and joined; otherwise a new menu is created with the localized
  // title. Either way the destructor releases the one reference held in menu_.
  explicit ToolsMenu(AVMenubar& menubar) : menubar_(menubar) {
    menu_ = menubar.AcquireMenuByName(kToolsMenuName);
    joined_ = menu_ != nullptr;
    if (!menu_) menu_ = gAcroViewHFT->NewMenu(Service.GetStringByID(kMsgKorvidBlocks), kToolsMenuName);
  }
  ~ToolsMenu() {
    if (menu_) menu_->Release();
  }
  ToolsMenu(const ToolsMenu&) = delete;
  ToolsMenu& operator=(const ToolsMenu&) = delete;

  void Fill() {
    if (!menu_) return;
    // A separator goes in only when joining a menu that is not empty and whose last item is not
    // already a separator.
    if (joined_ && menu_->NumItems() > 0 && !EndsWithSeparator(*menu_)) AddSeparatorMenuItem(menu_);
    AppendMarkupMenuItem(*menu_, ToolItemSpec());
    AddSeparatorMenuItem(menu_);
    AppendMarkupMenuItem(*menu_, {"Zolt:MarkUp_CONTROLCLICK", kMsgCreateByClick, execMarkupContentControlByClick,
                                  nullptr, enableMarkupContentControlByClick, NumberClientData(nSecurityMode),
                                  markedMarkupContentControlByClick});
    AppendMarkupMenuItem(*menu_, {"Zolt:MarkUp_DETECTFONT", kMsgDetectFonts, execMarkupContentDetectUnderFonts, nullptr,
                                  enableMarkupContentDetectUnderFonts, NumberClientData(nSecurityMode),
                                  markedMarkupContentDetectUnderFonts});
    AddSeparatorMenuItem(menu_);
    InitExportSubmenu(menu_);
    AddSeparatorMenuItem(menu_);
    InitArrangementSubmenus(menu_);
    // Only a menu created here goes onto the menubar; a joined menu is already there.
    if (!joined_) menubar_.AddMenu(menu_, kMenuAppend);
  }

 private:
  AVMenubar& menubar_;
  AVMenu* menu_ = nullptr;
  bool joined_ = false;
};

void InitMenus(AVMenubar& menubar) {
  InitEditMenu(&menubar);
  // A temporary: the menu reference is released at the end of this statement, after Fill.
  ToolsMenu(menubar).Fill();
  // The context menu is created here but not added to the menubar; InitRClickMenu fills it.
  avRClickMenu = gAcroViewHFT->NewMenu(Service.GetStringByID(kMsgContextMenuTitle), kContextMenuName);
  InitRClickMenu(avRClickMenu);
}

// The service, the version gate and the commands, in one exception frame.
StartOutcome StartServiceAndCommands(AVMenubar& menubar) {
  return AlertFrame(
      "MenuInit",
      [&] {
        // Takes the dialog manager only when nobody holds it yet and the host offers it;
        // dialogManagerHeld records this so that unload releases only what start-up took.
        if (ADMUtils::HeldCount() == 0 && gAcroViewHFT->DialogManagerAvailable()) {
          dialogManagerHeld = ADMUtils::InitializeADM();
        }
        Service.CatchLanguage();
        asSessionScript = SessionScript();
        nAdobeMajorVersion = static_cast<std::int16_t>(gAcroViewHFT->MajorVersion());
        nAdobeMinorVersion = static_cast<std::int16_t>(gAcroViewHFT->MinorVersion());
        // Only the major version is gated; the minor version is stored but never checked. On a
        // mismatch the frame returns before the delimiter, the permission mask and the menus are
        // set up, which leaves the plug-in loaded with no commands.
        if (nAdobeMajorVersion != kRequiredHostMajorVersion) {
          ShowWrongVersionAlert();
          return StartOutcome::Inert;
        }
        Service.SetDelimiter();
        // Has to be set before InitMenus, because ToolItemSpec, Arrangement and the export specs
        // copy nSecurityMode into their client data as they are built. Built earlier, they would
        // carry 0.
        nSecurityMode = kBlockEditingPermissions;
        InitMenus(menubar);
        return StartOutcome::Active;
      },
      StartOutcome::Failed);
}

// The tool button follows the host's link tool, with the procedures of the
// tool item.
bool InitToolButton() {
  // A host with no tool bar still counts as success; false comes only from the frame's fallback.
  return AlertFrame(
      "ToolbarInit",
      [&] {
        AVToolBar* bar = gAcroViewHFT->GetToolBar();
        if (!bar) return true;
        AVToolButton* link = bar->GetButtonByName(kLinkButtonName);
        // The button uses the extension's name, the same name the tools menu item has.
        toolButton = bar->NewButton(kMarkupContentExtensionName, gExtensionID, kToolButtonIcon, false, true);
        const MarkupMenuItemSpec tool = ToolItemSpec();
        toolButton->SetExecuteProc(tool.execute, tool.executeData);
        toolButton->SetComputeEnabledProc(tool.enable, tool.enableData);
        toolButton->SetComputeMarkedProc(tool.marked, nullptr);
        toolButton->SetHelpText(Service.GetStringByID(kMsgToolButtonHelp));
        bar->AddButton(toolButton, link, false);
        return true;
      },
      false);
}

void ReleaseToolButton() {
  if (!toolButton) return;
  // The host takes the plug-in's buttons away itself.
  host::RunQuietly([&] { toolButton->Destroy(); });
  // Cleared even when Destroy fails, so toolButton is null after unload.
  toolButton = nullptr;
}

bool CreateGlobalObjects() {
  return AlertFrame(
      "Global Class Initialization",
      [&] {
        // The three dialog-appearance and collection objects created here are reset again in
        // PluginUnload.
        spotColorNames.Initialize();
        pMrkupCollectionMap = std::make_unique<CDocMarkupCollectionMap>();
        pMainDlgAppearance = std::make_unique<CTabDialogAppearance>();
        pSpotColorsDlgAppearance = std::make_unique<CDialogAppearance>();
        return true;
      },
      false);
}

void InitFontTable() {
  // Cleared first so that the table holds only what this run adds. Base fonts go in, then system
  // fonts, and the list is sorted once all of them are in.
  EnumFontsTable.Clear();
  EnumFontsTable.InitializeBaseFonts();
  EnumMacSysFonts();
  EnumFontsTable.SortFontList();
}

void ReleaseDialogManager() {
  // The flag is cleared before the release, so a second call releases nothing.
  const bool held = std::exchange(dialogManagerHeld, false);
  if (held && gAcroViewHFT->DialogManagerAvailable()) ADMUtils::ReleaseADM();
}

// Runs one step of tear-down: unload goes on whatever the host answers.
template <typename Step>
void TearDown(Step step) {
  host::RunQuietly([&] { step(); });
}

bool Start() {
  AVMenubar* menubar = gAcroViewHFT->GetMenubar();
  if (!menubar) return false;
  // An inert start returns true, so the host keeps the plug-in, but nothing below runs: no button,
  // no notifications, no global objects.
  switch (StartServiceAndCommands(*menubar)) {
    case StartOutcome::Active:
      break;
    case StartOutcome::Inert:
      return true;
    case StartOutcome::Failed:
      return false;
  }
  InitAboutAndHelpItems(*menubar);
  if (!InitToolButton()) return false;
  // Until this atom is set, IsMarkupToolActive answers false for any tool.
  atMarkupTool = gCoreHFT->AtomFromString(kMarkupToolType);
  RegisterMarkupNotifications();
  drawMarkupContentBlocksProc = DrawMarkUpBlocks;
  atDefaultPrefixName = gCoreHFT->AtomFromString(kDefaultPrefixName);
  if (!CreateGlobalObjects()) return false;
  InitFontTable();
  InitializeTool();
  asSessionScript = SessionScript();
  ResetMarkupFlags();
  // The separator is taken from a localized message string, so it follows the UI language.
  cDecimalSeparator = host::text::DecimalSeparatorOf(Service.GetStringByID(kMsgDecimalSeparator));
  return true;
}

}  // namespace

// The atom's number is widened to a pointer; it stays ASAtomNull until GetExtensionName has run.
void* MarkupToolClientData() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(atMarkupToolExtension)); }

bool IsMarkupToolActive() {
  if (!gAcroViewHFT) return false;
  host::AVToolRec* tool = gAcroViewHFT->GetActiveTool();
  // GetType is called only after it is checked for null. A tool also counts as inactive while
  // atMarkupTool is still ASAtomNull.
  return tool && tool->GetType && atMarkupTool != ASAtomNull && tool->GetType(tool) == atMarkupTool;
}

void ResetMarkupFlags() {
  bUpdateView = 1;
  bControlByClick = 0;
  // Also resets bDetectUnderFonts, which ModelSettings.h declares.
  bDetectUnderFonts = 0;
  bSaveAsInProgress = 0;
  bRepagingInProgress = 0;
  bSynchronizeGetContent = 0;
  bRedrawViewInProgress = 0;
  bSupportedBlockSpecVersion = 1;
  bMaxZoomLimitationInformed = 0;
  bMaxZoomLimitationActive = 0;
  bPageChangeNotificationInProgress = 0;
}

ASAtom GetExtensionName() {
  // When making the atom fails, ASAtomNull, the fallback, becomes both the stored atom and the
  // client data.
  atMarkupToolExtension =
      host::RunQuietly([] { return gCoreHFT->AtomFromString(kMarkupContentExtensionName); }, ASAtomNull);
  return atMarkupToolExtension;
}

bool PluginExportHFTs() {
  // Without the table the block tool still works; only other plug-ins
  // cannot reach it.
  host::RunQuietly([] { RegisterMarkupContentHFTServer(MarkupToolClientData()); });
  // Always true, whether registration worked or not.
  return true;
}

bool PluginImportReplaceAndRegister() { return true; }

bool PluginInit() {
  return AlertFrame(
      "PluginInit", [&] { return Start(); }, false);
}

// The plain resets and clears run outside TearDown. The Edit menu is released before the menus,
// the button, the notifications and the table server, and the dialog manager is released last.
// Unload always reports success.
bool PluginUnload() {
  TearDown(ReleaseTool);
  TearDown(ReleaseEditMenu);
  pMainDlgAppearance.reset();
  pSpotColorsDlgAppearance.reset();
  pMrkupCollectionMap.reset();
  AdvancedCopy.Clear();
  EnumFontsTable.Clear();
  TearDown(ReleaseRClickMenu);
  TearDown(ReleaseToolButton);
  TearDown(UnregisterMarkupNotifications);
  TearDown(UnregisterMarkupContentHFTServer);
  TearDown(ReleaseDialogManager);
  return true;
}
