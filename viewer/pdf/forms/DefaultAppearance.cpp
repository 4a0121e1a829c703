/*
 * Parses a DA string into a DefaultAppearance by running qpdf's tokenizer over it. Non-operator
 * tokens collect in an Operands list; each word token is treated as an operator, which Apply
 * checks against the trailing operands before the list is cleared. Unknown operators, and operands
 * of the wrong count or type, leave the record unchanged. A bad token drops the operands gathered
 * so far, so a damaged string keeps whatever earlier operators set.
 */
#include "viewer/pdf/forms/DefaultAppearance.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

namespace viewer::pdf {
namespace {

using Token = QPDFTokenizer::Token;

bool IsNumber(const Token& t) {
  return t.getType() == QPDFTokenizer::tt_integer || t.getType() == QPDFTokenizer::tt_real;
}

// Saturates at int's limits and maps NaN to 0, so the cast never sees an out-of-range value; e.g.
// 3e12 gives INT_MAX, and -2.7 truncates to -2.
int ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The operands of one operator: the tokens read since the last operator.
class Operands {
 public:
  void Push(Token t) { tokens_.push_back(std::move(t)); }
  void Clear() { tokens_.clear(); }
  // The last n operands when all are numbers.
  bool Numbers(std::size_t n, std::vector<double>* out) const {
    if (tokens_.size() < n) return false;
    out->clear();
    // Only the trailing n tokens are checked, so extra leading operands are ignored; e.g. "5 1 0 0
    // rg" reads 1, 0, 0.
    for (std::size_t i = tokens_.size() - n; i < tokens_.size(); ++i) {
      if (!IsNumber(tokens_[i])) return false;
      out->push_back(ParsePdfNumber(tokens_[i].getValue()));
    }
    return true;
  }
  bool Number(double* out) const {
    std::vector<double> one;
    if (!Numbers(1, &one)) return false;
    *out = one.front();
    return true;
  }
  // Tf's operands: a name, then a number.
  bool Font(std::string* name, double* size) const {
    if (tokens_.size() < 2) return false;
    const Token& nameToken = tokens_[tokens_.size() - 2];
    // Number reads the very last token, so the size must come last and the name just before it;
    // e.g. "/Helv 12 Tf" gives Helv and 12.
    if (nameToken.getType() != QPDFTokenizer::tt_name || !Number(size)) return false;
    *name = nameToken.getValue().substr(1);
    return true;
  }

 private:
  std::vector<Token> tokens_;
};

void Apply(const std::string& op, const Operands& operands, DefaultAppearance& da) {
  std::vector<double> components;
  if (op == "Tf") {
    std::string name;
    double size = 0;
    if (operands.Font(&name, &size)) {
      da.fontResource = name;
      da.fontSize = size;
    }
  } else if (op == "g" || op == "rg" || op == "k" || op == "G" || op == "RG" || op == "K") {
    // g and G take 1 component, k and K take 4, and rg and RG take 3.
    const std::size_t count = op.size() == 1 ? (op == "g" || op == "G" ? 1 : 4) : 3;
    // Lower-case operators set the fill colour; upper-case ones set the stroke colour.
    if (operands.Numbers(count, &components)) (std::islower(op[0]) ? da.fill : da.stroke) = components;
  } else if (op == "Tc") {
    operands.Number(&da.charSpacing);
  } else if (op == "Tw") {
    operands.Number(&da.wordSpacing);
  } else if (op == "Tz") {
    operands.Number(&da.horizontalScaling);
  } else if (op == "Tr") {
    double mode = 0;
    if (operands.Number(&mode)) da.renderMode = ClampToInt(mode);
  }
}

}  // namespace

double ParsePdfNumber(std::string_view text) {
  // std::from_chars rejects a leading '+', so it is stripped first; from_chars also ignores the
  // locale, so '.' is always the decimal point.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too many digits: huge when a digit before the point is not zero, else tiny.
    const std::size_t point = std::min(text.find('.'), text.size());
    // "1" followed by 400 zeros is huge, while "0.000…01" with hundreds of digits is tiny and
    // gives 0; the sign of the text is kept.
    const bool huge = text.substr(0, point).find_first_of("123456789") != std::string_view::npos;
    const double magnitude = huge ? std::numeric_limits<double>::max() : 0.0;
    return !text.empty() && text.front() == '-' ? -magnitude : magnitude;
  }
  // Text that from_chars cannot read at all, such as "-" or ".", gives 0; trailing characters
  // after a readable prefix are ignored.
  return ec == std::errc() ? value : 0.0;
}

DefaultAppearance ParseDefaultAppearance(std::string_view text) {
  DefaultAppearance da;
  auto input = std::make_shared<BufferInputSource>("DA", std::string(text));
  QPDFTokenizer tokenizer;
  // End of input then comes back as a tt_eof token, which ends the loop.
  tokenizer.allowEOF();
  Operands operands;
  while (true) {
    const qpdf_offset_t before = input->tell();
    // Passing true makes malformed input come back as tt_bad tokens instead of raising.
    Token token = tokenizer.readToken(input, "DA", true);
    // The position check also ends the loop when a token consumes no input, so the loop cannot
    // spin.
    if (token.getType() == QPDFTokenizer::tt_eof || input->tell() <= before) break;
    if (token.getType() == QPDFTokenizer::tt_word) {
      Apply(token.getValue(), operands, da);
      operands.Clear();
    } else if (token.getType() == QPDFTokenizer::tt_bad) {
      operands.Clear();
    } else {
      operands.Push(std::move(token));
    }
  }
  return da;
}

}  // namespace viewer::pdf
