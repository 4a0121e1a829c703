#pragma once

#include <string>

#include "host/HostError.h"

namespace viewer {

// The text the host shows for an error code (host/HostError.h).
std::string HostErrorText(int code);
// The alert for a document whose save failed: its title, the error's text
// and what the error says about the file.
std::string SaveFailureText(const std::string& title, const host::HostError& error);

}  // namespace viewer
