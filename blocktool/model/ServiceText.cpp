// The value utilities of the service object: locale-independent number
// conversions, token sequences, local decimal separator, name repair,
// trimming and path separators.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "blocktool/Messages.h"
#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/ModelSettings.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"

using namespace korvid::numbers;

// When ParseWholeDecimal rejects the text, out is left untouched and false is returned; otherwise
// the parsed double is narrowed to float.
bool CService::ConvertStringToFloat(std::string_view text, float& out) const {
  double v = 0;
  if (!ParseWholeDecimal(text, v)) return false;
  out = static_cast<float>(v);
  return true;
}

// The text is parsed as a 64-bit integer by ParseWholeInteger and then cast to int; on rejection
// out keeps its old value.
bool CService::ConvertStringToInt(std::string_view text, int& out) const {
  std::int64_t v = 0;
  if (!ParseWholeInteger(text, v)) return false;
  out = static_cast<int>(v);
  return true;
}

// Appends to out without clearing it, so callers count new tokens from the size before the call.
// Empty text adds nothing, and text with no blank is taken whole as one token, even "[".
void CService::ParseStringArray(std::string_view text, std::vector<std::string>& out) const {
  if (text.empty()) return;
  if (text.find(' ') == std::string_view::npos) {
    out.emplace_back(text);
    return;
  }
  std::size_t start = 0;
  // Only text that ends before a blank becomes a token, so the part after the last blank is never
  // taken; that is where a closing "]" sits. For example "[ 1  2 ]" yields "1" and "2": "[" is
  // skipped, the run of blanks after "1" is skipped, and "]" has no blank after it.
  for (std::size_t blank; (blank = text.find(' ', start)) != std::string_view::npos;) {
    const std::string_view token = text.substr(start, blank - start);
    // An empty token arises only from a leading blank, because runs of blanks are skipped after
    // each token.
    if (!token.empty() && token != "[") out.emplace_back(token);
    start = blank + 1;
    while (start < text.size() && text[start] == ' ') ++start;
  }
}

// Wrapping makes every word of the bare text, the last one included, end before a blank. For
// example "a b" becomes "[ a b ]" and appends "a" and "b", returning 2. Empty text becomes "[  ]"
// and returns 0.
int CService::ParseStringSequence(std::string_view text, std::vector<std::string>& out) const {
  std::string wrapped = "[ ";
  wrapped.append(text);
  wrapped += " ]";
  const std::size_t before = out.size();
  ParseStringArray(wrapped, out);
  return static_cast<int>(out.size() - before);
}

namespace {

// The shared walk of the number sequence parsers: percent signs, the local
// separator and the cut at the first blank, then a strict conversion.
template <typename Number, typename Convert>
bool ParseNumberTokens(const std::vector<std::string>& tokens, std::vector<Number>& out, bool keepPartial,
                       bool localSeparator, Convert convert) {
  // The output is cleared first, so it only ever holds numbers from this call.
  out.clear();
  bool ok = true;
  bool percentFailure = false;
  // Each token is taken by value because the percent and blank handling rewrites it.
  for (std::string token : tokens) {
    if (token.empty()) {
      ok = false;
      break;
    }
    // The first '%' becomes a blank, so "50%" is cut to "50" below. A second '%' in the same token
    // marks a failure. Later tokens without '%' are skipped while that failure stands, and a later
    // token with exactly one '%' clears it. For example "1%% 2" fails, and "1%% 2%" gives {2}.
    if (const std::size_t percent = token.find('%'); percent != std::string::npos) {
      token[percent] = ' ';
      if (token.find('%') != std::string::npos) {
        percentFailure = true;
        continue;
      }
      percentFailure = false;
    } else if (percentFailure) {
      continue;
    }
    // Only the float parsers pass tokens through PointDecimal before conversion.
    if (localSeparator) token = PointDecimal(token);
    // Anything after the first blank is dropped, so "50%x" becomes "50 x" and then "50".
    if (const std::size_t blank = token.find(' '); blank != std::string::npos) token.resize(blank);
    Number n{};
    // With keepPartial, parsing stops at the first bad token and the numbers before it are kept
    // with a true result. For example "[ 1 x 3 ]" gives {1}. Without keepPartial the same text
    // gives an empty result and false.
    if (!convert(token, n)) {
      if (!keepPartial) ok = false;
      break;
    }
    out.push_back(n);
  }
  // A percent failure still pending after the last token fails the whole parse, even with
  // keepPartial.
  if (percentFailure) ok = false;
  if (!ok) out.clear();
  return ok;
}

// This is the same wrapping as in ParseStringSequence, so the last number is followed by a blank
// and is not lost.
std::string Wrapped(std::string_view text) {
  std::string wrapped = "[ ";
  wrapped.append(text);
  wrapped += " ]";
  return wrapped;
}

}  // namespace

// Expects text already in the bracketed form "[ 1 2 ]". out is replaced, not appended to.
bool CService::ParseFloatArray(std::string_view text, std::vector<float>& out, bool keepPartial) const {
  std::vector<std::string> tokens;
  ParseStringArray(text, tokens);
  return ParseNumberTokens(tokens, out, keepPartial, true,
                           [this](const std::string& t, float& n) { return ConvertStringToFloat(t, n); });
}

// Tokens go to ConvertStringToInt without the PointDecimal step that the float parser applies.
bool CService::ParseIntArray(std::string_view text, std::vector<int>& out, bool keepPartial) const {
  std::vector<std::string> tokens;
  ParseStringArray(text, tokens);
  return ParseNumberTokens(tokens, out, keepPartial, false,
                           [this](const std::string& t, int& n) { return ConvertStringToInt(t, n); });
}

// The success flag is dropped; a failed strict parse still shows as 0 because failure clears out.
// With keepPartial the count covers the numbers before the first bad token.
int CService::ParseFloatSequence(std::string_view text, std::vector<float>& out, bool keepPartial) const {
  ParseFloatArray(Wrapped(text), out, keepPartial);
  return static_cast<int>(out.size());
}

int CService::ParseIntSequence(std::string_view text, std::vector<int>& out, bool keepPartial) const {
  ParseIntArray(Wrapped(text), out, keepPartial);
  return static_cast<int>(out.size());
}

// Uses a strict parse, so a single bad token makes the count 0. For example "10% 20" counts 2,
// while "10 x" counts 0.
int CService::GetSequenceElementsNum(std::string_view text) const {
  std::vector<float> numbers;
  return ParseFloatSequence(text, numbers, false);
}

bool CService::CheckPercentageValue(std::string_view text, bool percentageAllowed) const {
  // When percentages are allowed, the text is valid if at least one number parses. Otherwise only
  // the absence of '%' is checked, and the numbers are not parsed at all.
  if (percentageAllowed) return GetSequenceElementsNum(text) > 0;
  return text.find('%') == std::string_view::npos;
}

// The text goes through PointDecimal, then LeadingDecimal, then ToFloat, in that order.
float CService::GetFloatFromLocal(std::string_view text) const { return ToFloat(LeadingDecimal(PointDecimal(text))); }

// Text without '.' is returned unchanged. A whole value loses its fraction, so "2.00" becomes "2".
// Otherwise only the point is swapped for cDecimalSeparator, and trailing zeros such as those in
// "2.50" stay.
std::string CService::GetFloatAsLocal(std::string_view text) const {
  std::string t(text);
  const std::size_t point = t.find('.');
  if (point == std::string::npos) return t;
  const float v = GetFloatFromLocal(text);
  if (std::trunc(v) == v) {
    t.resize(point);
  } else {
    t[point] = cDecimalSeparator;
  }
  return t;
}

std::string CService::RealAsLocal(double v) const {
  // Zero and magnitudes of 1 or more get 2 decimals; for example 12.25 uses 2 and 0.5 uses 3. A
  // whole result such as 3 then drops its fraction in GetFloatAsLocal.
  const int decimals = (v == 0 || std::fabs(v) >= 1) ? 2 : 3;
  return GetFloatAsLocal(FormatFixed(v, decimals));
}

std::string CService::FloatAsLocalShort(double v) const {
  // This is the short form: 1 decimal for zero and magnitudes of 1 or more, 3 below 1.
  const int decimals = (v == 0 || std::fabs(v) >= 1) ? 1 : 3;
  return GetFloatAsLocal(FormatFixed(v, decimals));
}

// Repairs the name in place by turning each '[', ']' and '/' into '_'; for example "a/b[1]"
// becomes "a_b_1_". Returns 1 if anything changed, else 0. The bool parameter is ignored.
int CService::CheckKeyName(std::string& text, bool) const {
  int changed = 0;
  for (char& c : text) {
    if (c == '[' || c == ']' || c == '/') {
      c = '_';
      changed = 1;
    }
  }
  return changed;
}

std::string CService::GetBestEncodedStringFromASText(const host::ASText& text, host::ASScript script) const {
  return text.ScriptText(script);
}

// Only the blank character counts as space, not tabs. Empty or all-blank text gives an empty
// string.
std::string CService::TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string CService::TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string CService::TrimLeftRight(std::string_view text) { return TrimLeft(TrimRight(text)); }

namespace {

// Returns -1 only for a null property and 0 otherwise. When from equals to, or from does not
// occur, the value is not rewritten.
int ReplaceSeparators(CMarkupProperties* property, char from, char to) {
  if (!property) return -1;
  if (from == to) return 0;
  std::string value = property->TagValue();
  if (value.find(from) == std::string::npos) return 0;
  std::replace(value.begin(), value.end(), from, to);
  property->TagValue(value);
  return 0;
}

}  // namespace

// The inverse of ReNormalizePathProperty: alternativeSeparator_ becomes '/'.
int CService::NormalizePathProperty(CMarkupProperties* property) const {
  return ReplaceSeparators(property, alternativeSeparator_, '/');
}

int CService::ReNormalizePathProperty(CMarkupProperties* property) const {
  return ReplaceSeparators(property, '/', alternativeSeparator_);
}

// An integer prints as plain digits; every other kind is read through RealValue and formatted by
// RealAsLocal.
std::string CService::CosNumberText(const host::CosObj& obj) const {
  if (obj.Type() == host::CosType::Integer) return std::to_string(obj.IntegerValue());
  return RealAsLocal(obj.RealValue());
}

std::string CService::GetValueOfSimpleCosObj(const host::CosObj& obj, PropertyPDFType type) {
  const host::CosType kind = obj.Type();
  // The array flag is masked off so that an array type is handled like its element type.
  // NameOrNumber is then decided by the object's own kind.
  PropertyPDFType element = type & ~mode::kArray;
  if (element == PDFTypeNameOrNumber) element = kind == host::CosType::Name ? PDFTypeName : PDFTypeNumber;
  switch (element) {
    case PDFTypeName:
      return kind == host::CosType::Name ? obj.NameValue() : std::string();
    case PDFTypeNumber:
      if (kind == host::CosType::Integer || kind == host::CosType::Real) return CosNumberText(obj);
      // A number array yields its first element as text, with a string second element appended
      // directly. For example a first element of 50 and a second element "%" gives "50%". If the
      // first element is not a number, the result is an empty string.
      if (kind == host::CosType::Array) {
        std::string text;
        const host::CosObj first = obj.ArrayGet(0);
        if (first.Type() == host::CosType::Integer || first.Type() == host::CosType::Real) {
          text = CosNumberText(first);
          const host::CosObj second = obj.ArrayGet(1);
          if (second.Type() == host::CosType::String) text += second.StringValue();
        }
        return text;
      }
      return {};
    default:
      if (kind == host::CosType::String) return obj.StringValue();
      // Booleans are shown as the resource strings for true and false.
      if (kind == host::CosType::Boolean) return GetStringByID(obj.BooleanValue() ? str::kTrue : str::kFalse);
      return {};
  }
}

// A null subtype counts as text. Any other value must match one of the three resource strings
// exactly, or the result is -1.
PropertyClass CService::GetSubtypeClass(const CMarkupProperties* subtype) {
  if (!subtype) return PropText;
  const std::string& value = subtype->TagValue();
  if (value == GetStringByID(kMsgTextSubtype)) return PropText;
  if (value == GetStringByID(kMsgImageSubtype)) return PropImage;
  if (value == GetStringByID(kMsgPDFSubtype)) return PropPDF;
  return -1;
}
