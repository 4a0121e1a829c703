/*
 * Holds the decimal separator and font-detection flag, and rewrites locally written numbers with a
 * point decimal.
 */
#include "blocktool/model/ModelSettings.h"

char cDecimalSeparator = '.';
host::ASBool bDetectUnderFonts = 0;

std::string PointDecimal(std::string_view local) {
  std::string text(local);
  if (cDecimalSeparator != '.') {
    if (const std::size_t separator = text.find(cDecimalSeparator); separator != std::string::npos)
      text[separator] = '.';
  }
  return text;
}
