// Test support: a PDF file assembled byte for byte from its objects, with a
// correct cross-reference table, for files qpdf's writer would not produce
// as they are (a permission word it would change, stored trees it would
// not get to see raw).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace korvid::testing {

// Object i + 1 is objects[i]; the catalog is object 1. trailerKeys go into
// the trailer after /Size and /Root.
inline std::string RawPdf(const std::string& version, const std::vector<std::string>& objects,
                          const std::string& trailerKeys = "") {
  std::string pdf = "%PDF-" + version + "\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    const std::string digits = std::to_string(offset);
    pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" +
         (trailerKeys.empty() ? "" : " " + trailerKeys) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace korvid::testing
