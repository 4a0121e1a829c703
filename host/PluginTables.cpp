// The host's tables as this plug-in module acquired them: part of the
// entry-point glue, and on their own for programs that run plug-in code
// in-process without the entry points.
#include "host/PluginEntry.h"

using namespace host;

ExtensionID gExtensionID = nullptr;
CoreTable* gCoreHFT = nullptr;
AcroSupportTable* gAcroSupportHFT = nullptr;
CosTable* gCosHFT = nullptr;
PDModelTable* gPDModelHFT = nullptr;
PDFEditWriteTable* gPDFEditWriteHFT = nullptr;
PDFEditReadTable* gPDFEditReadHFT = nullptr;
PDSysFontTable* gPDSysFontHFT = nullptr;
PagePDEContentTable* gPagePDEContentHFT = nullptr;
AcroViewTable* gAcroViewHFT = nullptr;
HostTable* gPDSWriteHFT = nullptr;
HostTable* gPDSReadHFT = nullptr;
PlatformTable* gMacintoshHFT = nullptr;
HostTable* gASExtraHFT = nullptr;
AcroViewSweetPeaTable* gAcroViewSweetPeaHFT = nullptr;
HostTable* gPDMetadataHFT = nullptr;
HostTable* gAcroColorHFT = nullptr;
PITableVersions gTableVersions;
