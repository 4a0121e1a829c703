// The conversion submenu in the tools menu the Korvid plug-ins share.
#pragma once

#include "host/AV.h"

inline constexpr const char* kToolsMenuName = "Zolt:Korvid_Tools";
inline constexpr const char* kSeparatorName = "Zolt:Separator";
inline constexpr const char* kConversionSubmenuItemName = "Zolt:MarkUp_AcroFormConversion_Submenu";
inline constexpr const char* kConversionSubmenuName = "Zolt:MarkUp_AcroFormConversion";

// Appends a separator to the end of the menu.
void AddSeparatorMenuItem(host::AVMenu* menu);
// Joins the tools menu after a separator, or makes it (with the submenu item
// followed by a separator) and puts it on the menu bar when no Korvid
// plug-in has yet.
void InitAcroFormConversionMenu(host::AVMenubar& menubar);
