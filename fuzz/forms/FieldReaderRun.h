// The conversion plug-in's field reader on the widgets the forms fuzz target
// made; kept apart from the target because the reader is C++20 and what
// includes qpdf is compiled as C++17 with clang.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Forms.h"
#include "host/PD.h"

// Reads every widget into block properties as a conversion does (each in
// its own frame, as there), then removes the last one from the page.
void ReadAsTheConversionDoes(host::FormsTable& forms, const std::function<std::string(host::ASAtom)>& atomText,
                             const host::PDPage& page, const std::vector<host::PDAnnot>& widgets);
