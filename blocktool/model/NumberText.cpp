/*
 * Parses and formats number text without using the C locale. Both the strict and the leading
 * parsers first skip white space and measure the decimal literal with DecimalLength, then hand
 * exactly that span to ReadDecimal. ReadDecimal wraps std::from_chars and turns range errors into
 * zero or infinity. The callers then reject or saturate values outside the float range. Formatting
 * goes through std::to_chars, so the decimal point is always ".".
 */
#include "blocktool/model/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace korvid::numbers {
namespace {

// Float's largest finite value held as a double, so range checks can be made on the double before
// any narrowing.
constexpr double kFloatMax = std::numeric_limits<float>::max();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Answers how many leading white space characters to drop; for text that is all blanks this is its
// whole length.
std::size_t SkipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

// Length of the decimal number at the start of text (0 when none).
std::size_t DecimalLength(std::string_view text) {
  // An exponent is only taken when at least one digit follows it, so "1e" and "1e+" measure 1.
  // Worked case: "-12.5e3x" measures 7. "." alone or "+" alone measures 0.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Reads a decimal number already known to be well formed.
double ReadDecimal(std::string_view number) {
  // std::from_chars does not accept a leading '+', so it is stripped here.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double v = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), v);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: saturate or flush to zero.
    const bool negative = !number.empty() && number.front() == '-';
    const std::size_t e = number.find_first_of("eE");
    // The exponent's sign tells underflow from overflow: "1e-400" gives 0.0 (or -0.0) and "1e400"
    // gives HUGE_VAL.
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  return v;
}

}  // namespace

bool ParseWholeDecimal(std::string_view text, double& out) {
  text.remove_prefix(SkipSpace(text));
  const std::size_t length = DecimalLength(text);
  // Trailing text, including trailing white space, fails the check: "2.5 " measures 3 against a
  // size of 4.
  if (length == 0 || length != text.size()) return false;
  const double v = ReadDecimal(text);
  // Values that are finite as a double but too large for a float are rejected as well, for example
  // "1e39".
  if (!std::isfinite(v) || std::fabs(v) > kFloatMax) return false;
  out = v;
  return true;
}

bool ParseWholeInteger(std::string_view text, std::int64_t& out) {
  text.remove_prefix(SkipSpace(text));
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // "0x" needs at least one digit after it to switch to base 16. A lone "0" stays decimal, and any
  // other leading 0 means octal, so "08" fails at the '8'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '0') {
    base = 8;
    text.remove_prefix(1);
  }
  // A sign after the prefix, as in "0x-5" or "--5", is rejected here.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  std::uint64_t magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  // The negative limit is one larger, so "-2147483648" passes while "2147483648" fails.
  const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
  if (magnitude > limit) return false;
  out = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

double LeadingDecimal(std::string_view text) {
  text.remove_prefix(SkipSpace(text));
  const std::size_t length = DecimalLength(text);
  if (length == 0) return 0;
  const double v = ReadDecimal(text.substr(0, length));
  if (v > kFloatMax) return kFloatMax;
  if (v < -kFloatMax) return -kFloatMax;
  return v;
}

int LeadingInteger(std::string_view text) {
  text.remove_prefix(SkipSpace(text));
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) break;
    v = v * 10 + (c - '0');
    // Stopping once past 2^31 keeps the sum from overflowing. For example "99999999999" stops
    // early and then saturates to INT_MAX, and "-3000000000" saturates to INT_MIN.
    if (v > 0x80000000ll) break;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::optional<std::int64_t> LeadingInteger64(std::string_view text) {
  text.remove_prefix(SkipSpace(text));
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t v = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
  if (result.ec == std::errc::result_out_of_range) return std::nullopt;
  // Text with no digits answers 0 rather than nullopt; only a value outside int64 answers nullopt.
  return result.ec == std::errc() ? v : 0;
}

float ToFloat(double v) {
  // NaN becomes 0, and infinities saturate to the largest finite float.
  if (std::isnan(v)) return 0;
  if (v > kFloatMax) return std::numeric_limits<float>::max();
  if (v < -kFloatMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(v);
}

std::string FormatFixed(double v, int decimals) {
  // Fixed notation of a large double can need more than 300 digits. If the buffer is still too
  // small, the answer is "0".
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

std::string FormatGeneral(double v) {
  char buffer[64];
  // Up to six significant digits, switching to exponent form when that is shorter: 1234567 gives
  // "1.23457e+06".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

}  // namespace korvid::numbers
