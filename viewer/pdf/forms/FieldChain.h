// Walks up a form field's Parent chain, which a damaged or hostile file can
// make endless: at most kMaxFieldDepth dictionaries, none twice.
#pragma once

#include <set>
#include <string>

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace viewer::pdf {

inline constexpr int kMaxFieldDepth = 64;

// Visits the dictionary and its ancestors through Parent until visit
// answers true, a Parent is not a dictionary, a dictionary comes round
// again or kMaxFieldDepth dictionaries were visited.
template <typename Visit>
void WalkFieldChain(QPDFObjectHandle dict, Visit&& visit) {
  std::set<QPDFObjGen> seen;
  for (int depth = 0; depth < kMaxFieldDepth && dict.isDictionary(); ++depth) {
    if (dict.isIndirect() && !seen.insert(dict.getObjGen()).second) return;
    if (visit(dict)) return;
    dict = dict.getKey("/Parent");
  }
}

// The value of key, null when dict is not a dictionary (qpdf would warn).
inline QPDFObjectHandle DictKey(QPDFObjectHandle dict, const std::string& key) {
  return dict.isDictionary() ? dict.getKey(key) : QPDFObjectHandle::newNull();
}

// The first value of key on the way up from dict (null when none).
QPDFObjectHandle InheritedFieldValue(QPDFObjectHandle dict, const std::string& key);

// The partial names (T) of the dictionary and its ancestors, outermost
// first, joined by "."; unnamed levels are skipped. The parts' bytes when
// all are PDFDocEncoding; else the joined text written anew as PDF text.
std::string QualifiedFieldName(QPDFObjectHandle dict);

// PDF text (UTF-16BE after FE FF, else PDFDocEncoding) as UTF-8, and back
// (PDFDocEncoding when every character has a code there).
std::string PdfTextToUtf8(const std::string& pdfText);
std::string Utf8ToPdfText(const std::string& utf8);

}  // namespace viewer::pdf
