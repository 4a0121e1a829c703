/*
 * Starts and stops the form conversion plug-in and holds the state the rest of it shares.
 * GetExtensionName makes the atom whose value doubles as the client data of the plug-in's
 * notifications and table server. PluginExportHFTs registers that server, and
 * PluginImportReplaceAndRegister binds the forms layer and the block tool's table. PluginInit
 * installs menus, shared objects and notifications only when both tables are bound and the host's
 * major version matches. PluginUnload undoes these steps, releasing the shared objects only when
 * the block tool was bound, since only then does Start create them.
 */
#include "formconvert/fields/AcroFormConversionInit.h"

#include <memory>

#include "blocktool/host/MarkupContentHFTCalls.h"
#include "dialogframework/ADMAcroSDK.h"
#include "formconvert/Messages.h"
#include "formconvert/batch/BatchConversionLog.h"
#include "formconvert/batch/BatchConversionOptions.h"
#include "formconvert/batch/Errors.h"
#include "formconvert/batch/ProgressBar.h"
#include "formconvert/fields/AcroFormAnotation.h"
#include "formconvert/fields/AcroFormCallback.h"
#include "formconvert/fields/AcroFormConversionMenu.h"
#include "formconvert/fields/AcroFormSelectedField.h"
#include "formconvert/fields/ConversionOptions.h"
#include "formconvert/fields/Service.h"
#include "host/TextFormat.h"
#include "host/Forms.h"
#include "host/PluginEntry.h"

using namespace host;

// It stays ASAtomNull until GetExtensionName succeeds; client data taken before then carries
// ASAtomNull.
ASAtom atAcroFormConversionExtension = ASAtomNull;
std::uint32_t nSecurityMode = 0;
const SelectorTable* gMarkupContentHFT = nullptr;

namespace {

std::unique_ptr<TableServer> gAcroFormConversionHFTServer;
std::unique_ptr<SelectorTable> gAcroFormConversionHFT;
// Records whether this plug-in initialised the dialog manager and so must release it on unload.
bool dialogManagerHeld = false;
// Guards unregistering, so an unload after a start that never registered anything does nothing.
bool notificationsRegistered = false;

// Inert keeps the plug-in loaded with no menus or objects, while Failed reports the load as
// failed.
enum class StartOutcome { Active, Inert, Failed };

struct Handler {
  AVNotification which;
  AVNotificationProc proc;
};
// Registering and unregistering both read this one table, so each registration is undone with the
// same notification, procedure and client data.
constexpr Handler kHandlers[] = {{AVNotification::PDPageDidAddAnnot, AcroForm_NotifPDPageDidAddAnnot},
                                 {AVNotification::AVDocWillClose, AcroForm_NotifAVDocWillClose}};

HostTable* ProvideAcroFormConversionHFT(TableServer*, TableVersion, void*) {
  // The table is made on the first request and handed out again afterwards; PluginExportHFTs drops
  // it so that a new load starts fresh.
  if (!gAcroFormConversionHFT)
    gAcroFormConversionHFT = std::make_unique<SelectorTable>(kAcroFormConversionHFTName, 1, 0);
  return gAcroFormConversionHFT.get();
}

ASScript SessionScript() {
  const ASScript script = gAcroViewHFT->UIScript();
  // A negative script from the host is taken as 0.
  return script < 0 ? 0 : script;
}

void ShowWrongVersionAlert() {
  gAcroViewHFT->AlertNote(Service.GetStringByID(kMsgWrongHostVersion) + "\n" +
                          Service.GetRequiredAcrobatVersionMessage());
}

bool CreateGlobalObjects() {
  // Any host error while creating the objects makes this false, which StartConversion turns into
  // Failed.
  return AlertFrame(
      "Global Class Initialization",
      [] {
        bPasteMode = 0;
        bBatchMode = 0;
        nConvertedFormsTotal = 0;
        nNotConvertedFormsTotal = 0;
        avCurrentBatchDoc = nullptr;
        pMainOptions = std::make_unique<CConversionOptions>();
        pMainSelAcroFormFields = std::make_unique<CSelectedAcroFormFields>();
        pMainBatchConversionOptions = std::make_unique<CBatchConversionOptions>();
        pMainBatchConversionLog = std::make_unique<CBatchConversionLog>();
        return true;
      },
      false);
}

void RegisterNotifications() {
  for (const Handler& h : kHandlers)
    gAcroViewHFT->RegisterNotification(h.which, gExtensionID, h.proc, AcroFormConversionClientData());
  notificationsRegistered = true;
}

void UnregisterNotifications() {
  if (!notificationsRegistered) return;
  notificationsRegistered = false;
  // The flag is cleared first and each unregistration runs quietly, so a failure in one still lets
  // the next run, and a second call does nothing.
  for (const Handler& h : kHandlers)
    host::RunQuietly(
        [&] { gAcroViewHFT->UnregisterNotification(h.which, gExtensionID, h.proc, AcroFormConversionClientData()); });
}

StartOutcome StartConversion(AVMenubar& menubar) {
  return AlertFrame(
      "MenuInit",
      [&] {
        // The dialog manager is initialised only when nobody holds it yet, and dialogManagerHeld
        // records whether InitializeADM succeeded, so only this start's hold is released later.
        if (ADMUtils::HeldCount() == 0 && gAcroViewHFT->DialogManagerAvailable())
          dialogManagerHeld = ADMUtils::InitializeADM();
        Service.CatchLanguage();
        asSessionScript = SessionScript();
        nAdobeMajorVersion = static_cast<std::int16_t>(gAcroViewHFT->MajorVersion());
        nAdobeMinorVersion = static_cast<std::int16_t>(gAcroViewHFT->MinorVersion());
        // Only the major version is compared; on a mismatch the user is told, and no menu, object
        // or notification is set up.
        if (nAdobeMajorVersion != kRequiredHostMajorVersion) {
          ShowWrongVersionAlert();
          return StartOutcome::Inert;
        }
        nSecurityMode = kConversionPermissions;
        InitAcroFormConversionMenu(menubar);
        if (!CreateGlobalObjects()) return StartOutcome::Failed;
        RegisterNotifications();
        InitAcroFormSelectionServerHook();
        return StartOutcome::Active;
      },
      StartOutcome::Failed);
}

bool Start() {
  AVMenubar* menubar = gAcroViewHFT->GetMenubar();
  // With no menubar the load fails. A missing block tool or forms layer leaves the plug-in loaded
  // but idle, and the missing forms layer is also reported to the user.
  if (!menubar) return false;
  if (!gMarkupContentHFT) return true;  // without the block tool there is nothing to convert into
  if (!gAcroFormHFT) {
    Service.CatchLanguage();
    gAcroViewHFT->AlertNote(Service.GetStringByID(kMsgFormsLayerMissing));
    return true;
  }
  switch (StartConversion(*menubar)) {
    case StartOutcome::Active:
      break;
    case StartOutcome::Inert:
      return true;
    case StartOutcome::Failed:
      return false;
  }
  // Only an active start reads the decimal separator, and it reads it from the localized message
  // text.
  cDecimalSeparator = host::text::DecimalSeparatorOf(Service.GetStringByID(kMsgDecimalSeparator));
  return true;
}

void ReleaseDialogManager() {
  // exchange clears the flag, so the dialog manager is released at most once.
  if (std::exchange(dialogManagerHeld, false) && gAcroViewHFT->DialogManagerAvailable()) ADMUtils::ReleaseADM();
}

}  // namespace

void* AcroFormConversionClientData() {
  // The atom travels inside the pointer value, not as an address.
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(atAcroFormConversionExtension));
}

ASAtom GetExtensionName() {
  // On a host error the atom is ASAtomNull.
  atAcroFormConversionExtension =
      host::RunQuietly([] { return gCoreHFT->AtomFromString(kAcroFormConversionExtensionName); }, ASAtomNull);
  return atAcroFormConversionExtension;
}

bool PluginExportHFTs() {
  // Dropping the table makes ProvideAcroFormConversionHFT build a new one on its next request.
  gAcroFormConversionHFT.reset();
  host::RunQuietly([] {
    gAcroFormConversionHFTServer = std::make_unique<TableServer>(
        kAcroFormConversionHFTName, &ProvideAcroFormConversionHFT, nullptr, AcroFormConversionClientData());
    // A server the host refuses is dropped, so PluginUnload does not try to unregister it; the
    // function reports success either way.
    if (!gCoreHFT->RegisterTableServer(gAcroFormConversionHFTServer.get(), gExtensionID))
      gAcroFormConversionHFTServer.reset();
  });
  return true;
}

bool PluginImportReplaceAndRegister() {
  host::RunQuietly([] {
    HostTable* forms = gCoreHFT->GetTable(tables::kForms, kFormsTableVersion);
    // The table of that name is the host's forms layer.
    gAcroFormHFT = forms && forms->TableName() == tables::kForms ? static_cast<FormsTable*>(forms) : nullptr;
    // Both lookups run in one quiet frame, so an error in the first leaves gMarkupContentHFT
    // unbound as well.
    gMarkupContentHFT = markup_hft::Bind(*gCoreHFT);
  });
  return true;
}

bool PluginInit() {
  return AlertFrame(
      "PluginInit", [] { return Start(); }, false);
}

bool PluginUnload() {
  // Shared objects exist only after a start with the block tool bound, so they are released only
  // then.
  if (gMarkupContentHFT) {
    UnregisterNotifications();
    host::RunQuietly(RestoreAcroFormSelectionServer);
    pMainOptions.reset();
    pMainSelAcroFormFields.reset();
    pErrorCollector.reset();
    pMainBatchConversionOptions.reset();
    pMainBatchConversionLog.reset();
    pProgressBar.reset();
  }
  if (gAcroFormConversionHFTServer) {
    host::RunQuietly([] { gCoreHFT->UnregisterTableServer(gAcroFormConversionHFTServer.get()); });
    gAcroFormConversionHFTServer.reset();
  }
  gAcroFormConversionHFT.reset();
  host::RunQuietly(ReleaseDialogManager);
  // The table pointers are cleared last, after every step above that tests them.
  gMarkupContentHFT = nullptr;
  gAcroFormHFT = nullptr;
  return true;
}
