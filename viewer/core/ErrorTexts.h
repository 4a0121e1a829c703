#pragma once

#include <string>

#include "host/HostError.h"

namespace viewer {

// The text the host shows for an error code (host/HostError.h).
std::string HostErrorText(int code);
// The error's text followed by its reason in parentheses (when it has one).
std::string HostErrorWithReason(const host::HostError& error);
// The alert for a file that could not be opened: its path and the reason
// (the error's text when there is no reason).
std::string OpenFailureText(const std::string& path, const host::HostError& error);
// The alert for a document whose save failed: the document's title (or the
// file it went to, for a save elsewhere), the error's text and the reason.
std::string SaveFailureText(const std::string& name, const host::HostError& error);

}  // namespace viewer
