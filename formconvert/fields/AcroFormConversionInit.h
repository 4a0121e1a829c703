// Start-up and tear-down of the form conversion plug-in, and the state the
// rest of it shares. The entry points themselves are declared by
// host/PluginEntry.h.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "host/Tables.h"

// The extension's name; its client data tells its own notifications.
inline constexpr const char* kAcroFormConversionExtensionName = "Zolt:MarkUp_AcroFormConversion";
// The empty table that tells other plug-ins the conversion is loaded.
inline constexpr const char* kAcroFormConversionHFTName = "Zolt:AcroForm_Conversion";
// The host's forms layer, as the conversion needs it.
inline constexpr host::TableVersion kFormsTableVersion = 0x10002;
// Permission bits a document must grant before its fields are converted:
// modifying (0x08), copying (0x10) and changing annotations and forms (0x20);
// the permission check adds form filling and accessibility.
inline constexpr std::uint32_t kConversionPermissions = 0x38;

extern host::ASAtom atAcroFormConversionExtension;
extern std::uint32_t nSecurityMode;
// The block tool's exported table; null when the block tool is not there,
// and then nothing of the conversion runs.
extern const host::SelectorTable* gMarkupContentHFT;

void* AcroFormConversionClientData();
