/*
 * Answers every script code with an empty encoding name, whatever the code.
 */
#include "blocktool/model/ConvertEncoding.h"

std::string CConvertEncoding::GetEncoding(std::int32_t) { return {}; }
