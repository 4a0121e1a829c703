/*
 * Splits one line of a dialog layout file into tokens. A token is a quoted string, a bare word, or
 * key=value, where the value may be quoted; spaces and tabs separate tokens. A '#' where a token
 * would start ends the line. LineLexer walks the line once with a single position, and a malformed
 * quote or escape raises a resource error for the given file and line.
 */
#include "viewer/core/resources/LayoutTokens.h"

#include "viewer/core/resources/ResourceError.h"

namespace viewer {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

class LineLexer {
 public:
  LineLexer(std::string_view file, int line, std::string_view text) : file_(file), line_(line), text_(text) {}

  std::vector<LayoutToken> Tokens() {
    std::vector<LayoutToken> tokens;
    while (SkipSpaces()) {
      // '#' ends the line only where a token would start; inside a word such as a#b it stays part
      // of the word.
      if (text_[pos_] == '#') break;
      tokens.push_back(Token());
    }
    return tokens;
  }

 private:
  bool SkipSpaces() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    return pos_ < text_.size();
  }

  // Examples: max=10 gives key "max" and text "10"; tip="Hi there" gives key "tip", text "Hi
  // there" and quoted true. A word running into a quote, as in ab"c, fails.
  LayoutToken Token() {
    LayoutToken token;
    if (text_[pos_] == '"') {
      token.text = Quoted();
      token.quoted = true;
      return token;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != '=' && text_[pos_] != '"') ++pos_;
    token.text = std::string(text_.substr(start, pos_ - start));
    if (pos_ < text_.size() && text_[pos_] == '=') {
      token.key = std::move(token.text);
      ++pos_;
      token.text = Value(&token.quoted);
    } else if (pos_ < text_.size() && text_[pos_] == '"') {
      Fail("a quote inside a word");
    }
    return token;
  }

  // An unquoted value runs to the next space, so it may itself contain '=' or '"'.
  std::string Value(bool* quoted) {
    if (pos_ < text_.size() && text_[pos_] == '"') {
      *quoted = true;
      return Quoted();
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // A backslash at the very end of the line stops the loop, and the closing-quote check then
  // fails.
  std::string Quoted() {
    std::string out;
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c == '\\') {
        if (pos_ >= text_.size()) break;
        c = Escape(text_[pos_++]);
      }
      out += c;
    }
    if (pos_ >= text_.size()) Fail("text without a closing quote");
    ++pos_;
    return out;
  }

  // Only these four escapes exist; any other character after a backslash fails.
  char Escape(char c) const {
    switch (c) {
      case '"':
        return '"';
      case '\\':
        return '\\';
      case 'n':
        return '\n';
      case 't':
        return '\t';
      default:
        Fail(std::string("unknown escape \\") + c);
    }
  }

  [[noreturn]] void Fail(const std::string& message) const { RaiseResourceError(file_, line_, message); }

  std::string_view file_;
  int line_;
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<LayoutToken> TokenizeLayoutLine(std::string_view file, int line, std::string_view text) {
  return LineLexer(file, line, text).Tokens();
}

}  // namespace viewer
