// Entry-point glue linked into every plug-in module.
#include <array>

#include "host/PluginEntry.h"

using namespace host;

namespace {

// Versions tried, newest first, when the support table is older than 6.0.
constexpr std::array<TableVersion, 7> kFallbackVersions = {0x50001, 0x50000, 0x40005, 0x40000,
                                                           0x20003, 0x20002, 0x20001};

// Set by AcquireHostTables from the support table it finds at 0x60000 or later, or zero if it
// finds none. AcquireTable reads it to choose between one direct request and the fallback list.
// PIResetTables returns it to zero.
TableVersion gSupportVersion = 0;

// With support at 6.0 or later, this makes one request at the minimum and reports the version the
// table itself claims. Otherwise it tries the fallback versions from newest down and stops once
// one is below the minimum. For example, a minimum of 0x40000 tries 0x50001, 0x50000, 0x40005 and
// 0x40000, then returns null. A minimum above 0x50001 stops at the first entry. gotVersion is
// written only when a table is found.
HostTable* AcquireTable(const char* name, TableVersion minVersion, TableVersion* gotVersion) {
  if (gSupportVersion >= 0x60000) {
    HostTable* table = gCoreHFT->GetTable(name, minVersion);
    if (table) *gotVersion = table->Version();
    return table;
  }
  for (TableVersion version : kFallbackVersions) {
    if (version < minVersion) break;
    if (HostTable* table = gCoreHFT->GetTable(name, version)) {
      *gotVersion = version;
      return table;
    }
  }
  return nullptr;
}

// The slot is always overwritten, with null when the table is not found. So the && chain's result
// matches what the slot holds.
template <typename T>
bool Acquire(T*& slot, const char* name, TableVersion minVersion, TableVersion* gotVersion) {
  slot = static_cast<T*>(AcquireTable(name, minVersion, gotVersion));
  return slot != nullptr;
}

// The support table is probed first because its version decides how every later request is made,
// including the one for the support table itself. The && chain stops at the first table not found
// and leaves the later slots and versions as they were. The caller clears them through
// PIResetTables. Core goes into a local and is dropped, so gCoreHFT stays the table the host
// passed in.
bool AcquireHostTables() {
  HostTable* support = gCoreHFT->GetTable(tables::kAcroSupport, 0x60000);
  gSupportVersion = support ? support->Version() : 0;
  PITableVersions& v = gTableVersions;
  CoreTable* core = nullptr;
  bool ok = Acquire(gAcroSupportHFT, tables::kAcroSupport, 0x60000, &v.acroSupport) &&
            Acquire(core, tables::kCore, 0x50000, &v.core) && Acquire(gCosHFT, tables::kCos, 0x60000, &v.cos) &&
            Acquire(gPDModelHFT, tables::kPDModel, 0x60000, &v.pdModel) &&
            Acquire(gPDFEditWriteHFT, tables::kPDFEditWrite, 0x60000, &v.pdfEditWrite) &&
            Acquire(gPDFEditReadHFT, tables::kPDFEditRead, 0x60000, &v.pdfEditRead) &&
            Acquire(gPDSysFontHFT, tables::kPDSysFont, 0x40000, &v.pdSysFont) &&
            Acquire(gPagePDEContentHFT, tables::kPagePDEContent, 0x60000, &v.pagePDEContent) &&
            Acquire(gAcroViewHFT, tables::kAcroView, 0x60000, &v.acroView) &&
            Acquire(gPDSWriteHFT, tables::kPDSWrite, 0x60000, &v.pdsWrite) &&
            Acquire(gPDSReadHFT, tables::kPDSRead, 0x60000, &v.pdsRead) &&
            Acquire(gMacintoshHFT, tables::kMacintosh, 0x20002, &v.macintosh) &&
            Acquire(gASExtraHFT, tables::kASExtra, 0x60000, &v.asExtra) &&
            Acquire(gAcroViewSweetPeaHFT, tables::kAcroViewSweetPea, 0x50000, &v.acroViewSweetPea) &&
            Acquire(gPDMetadataHFT, tables::kPDMetadata, 0x60000, &v.pdMetadata) &&
            Acquire(gAcroColorHFT, tables::kAcroColor, 0x60000, &v.acroColor);
  return ok;
}

// Accepts only protocol 2.0 with a reply block. It hands over the plug-in's name and its four
// lifecycle callbacks; the host calls them after this handshake.
bool PIHandshake(std::uint32_t handshakeVersion, void* handshakeData) {
  if (handshakeVersion != kHandshakeV0200 || !handshakeData) return false;
  auto* reply = static_cast<PIHandshakeData_V0200*>(handshakeData);
  reply->extensionName = GetExtensionName();
  reply->exportHFTsCallback = &PluginExportHFTs;
  reply->importReplaceAndRegisterCallback = &PluginImportReplaceAndRegister;
  reply->initCallback = &PluginInit;
  reply->unloadCallback = &PluginUnload;
  return true;
}

// Both the outer version and the version inside the block must be 2.0. gExtensionID and gCoreHFT
// are stored before any table is acquired, because AcquireTable calls through gCoreHFT.
bool PISetupSDK(std::uint32_t handshakeVersion, void* sdkData) {
  if (handshakeVersion != kHandshakeV0200 || !sdkData) return false;
  auto* data = static_cast<PISDKData_V0200*>(sdkData);
  if (data->handshakeVersion != kHandshakeV0200 || !data->coreHFT) return false;
  gExtensionID = data->extensionID;
  gCoreHFT = data->coreHFT;
  try {
    // A missing table and an exception both clear every global. This leaves no pointer into a
    // partly acquired set.
    if (!AcquireHostTables()) {
      PIResetTables();
      return false;
    }
  } catch (...) {
    PIResetTables();
    return false;
  }
  // The handshake callback is handed over only after every table was acquired.
  data->handshakeCallback = &PIHandshake;
  return true;
}

}  // namespace

// Also clears gSupportVersion, so a later setup against another host chooses its request strategy
// afresh.
void PIResetTables() {
  gExtensionID = nullptr;
  gCoreHFT = nullptr;
  gAcroSupportHFT = nullptr;
  gCosHFT = nullptr;
  gPDModelHFT = nullptr;
  gPDFEditWriteHFT = nullptr;
  gPDFEditReadHFT = nullptr;
  gPDSysFontHFT = nullptr;
  gPagePDEContentHFT = nullptr;
  gAcroViewHFT = nullptr;
  gPDSWriteHFT = nullptr;
  gPDSReadHFT = nullptr;
  gMacintoshHFT = nullptr;
  gASExtraHFT = nullptr;
  gAcroViewSweetPeaHFT = nullptr;
  gPDMetadataHFT = nullptr;
  gAcroColorHFT = nullptr;
  gTableVersions = {};
  gSupportVersion = 0;
}

// This is the host's first call. It rejects null outputs and bundle params whose tag is not
// kBundleParamsTag. It agrees on the lower of the host's version and 2.0. A host offering 0x30000
// gets 0x20000. A host offering 0x10000 gets 0x10000, which PISetupSDK then refuses because it
// accepts only 0x20000.
extern "C" bool PIMain(std::uint32_t appHandshakeVersion, std::uint32_t* handshakeVersion, PISetupSDKProc* setupProc,
                       void* bundleParams) {
  if (!handshakeVersion || !setupProc || !bundleParams) return false;
  const auto* params = static_cast<const PIBundleParams*>(bundleParams);
  if (params->tag != kBundleParamsTag) return false;
  *handshakeVersion = appHandshakeVersion < kHandshakeV0200 ? appHandshakeVersion : kHandshakeV0200;
  *setupProc = &PISetupSDK;
  return true;
}

// Returns the address of the build-generated blob, so the result is never null.
extern "C" const PIResourceBlob* PIResources() { return &gEmbeddedResources; }
