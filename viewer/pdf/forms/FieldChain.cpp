#include "viewer/pdf/forms/FieldChain.h"

#include <algorithm>
#include <vector>

#include <qpdf/QUtil.hh>

namespace viewer::pdf {
namespace {

bool IsUtf16(const std::string& text) { return text.size() >= 2 && text[0] == '\xFE' && text[1] == '\xFF'; }

}  // namespace

QPDFObjectHandle InheritedFieldValue(QPDFObjectHandle dict, const std::string& key) {
  QPDFObjectHandle found = QPDFObjectHandle::newNull();
  WalkFieldChain(dict, [&](QPDFObjectHandle& d) {
    QPDFObjectHandle value = d.getKey(key);
    if (value.isNull()) return false;
    found = value;
    return true;
  });
  return found;
}

// qpdf's conversions: built with clang this library is C++17, which the
// seam's text type is not (see CMakeLists.txt).
std::string PdfTextToUtf8(const std::string& pdfText) {
  return IsUtf16(pdfText) ? QUtil::utf16_to_utf8(pdfText) : QUtil::pdf_doc_to_utf8(pdfText);
}

std::string Utf8ToPdfText(const std::string& utf8) {
  std::string pdfDoc;
  return QUtil::utf8_to_pdf_doc(utf8, pdfDoc) ? pdfDoc : QUtil::utf8_to_utf16(utf8);
}

std::string QualifiedFieldName(QPDFObjectHandle dict) {
  std::vector<std::string> parts;
  WalkFieldChain(dict, [&](QPDFObjectHandle& d) {
    QPDFObjectHandle partial = d.getKey("/T");
    if (partial.isString()) {
      std::string bytes = partial.getStringValue();
      // An empty partial name (also an empty UTF-16 text) names no level.
      if (!bytes.empty() && bytes != "\xFE\xFF") parts.push_back(std::move(bytes));
    }
    return false;
  });
  std::reverse(parts.begin(), parts.end());
  const bool anyUtf16 = std::any_of(parts.begin(), parts.end(), IsUtf16);
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += '.';
    // Parts in different encodings cannot share bytes: they are joined as text.
    joined += anyUtf16 ? PdfTextToUtf8(part) : part;
  }
  return anyUtf16 ? Utf8ToPdfText(joined) : joined;
}

}  // namespace viewer::pdf
