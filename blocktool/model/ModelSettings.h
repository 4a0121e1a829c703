// What the block model reads of the plug-in's state: the host version it
// needs, the user's decimal separator and whether fonts are detected under
// new blocks. Start-up sets them; the model owns them, so that it builds and
// runs (in tests and fuzzers) without the rest of the plug-in.
#pragma once

#include <string>
#include <string_view>

#include "host/HostTypes.h"

// The plug-in runs on this host major version only; on any other it stays
// loaded but inert.
inline constexpr int kRequiredHostMajorVersion = 7;

// Decimal separator of numbers inside property values, in the user's language.
extern char cDecimalSeparator;
// 0: detect fonts under new blocks.
extern host::ASBool bDetectUnderFonts;

// A number written with the user's decimal separator, with "." in its place
// (the first separator only).
std::string PointDecimal(std::string_view local);
