// A form field's default appearance string (its DA entry): the text state
// and colours a field's text starts with. Only the operators that set them
// are read; anything else in the string is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace viewer::pdf {

struct DefaultAppearance {
  std::string fontResource;  // the font's resource name (no "/"), empty without Tf
  double fontSize = 0;       // 0: sized to fit
  double charSpacing = 0;
  double wordSpacing = 0;
  double horizontalScaling = 100;
  int renderMode = 0;
  std::vector<double> fill;  // 1 (gray), 3 (RGB) or 4 (CMYK) components; empty: none set
  std::vector<double> stroke;
};

// Reads the operators of a DA string with qpdf's tokenizer. Damaged strings
// give what was read up to the damage, never an error.
DefaultAppearance ParseDefaultAppearance(std::string_view da);

// A number token's value, whatever the C locale says; values beyond a
// double's range saturate.
double ParsePdfNumber(std::string_view text);

}  // namespace viewer::pdf
