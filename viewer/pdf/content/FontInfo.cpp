/*
 * Turns a font dictionary into the metrics the interpreter needs: how shown bytes split into
 * codes, each code's advance, and the glyphs' extent above and below the baseline. Read sends
 * Type0 fonts to ReadComposite and all others to ReadSimple. ReadSimple takes widths from /Widths,
 * else from standard metrics looked up by the glyph names of the font's encoding, else from a
 * single default. Both paths finish in ReadExtent, except for Type3 fonts, which take their extent
 * from FontBBox. Glyphs then walks the bytes and scales WidthOf by the font's scale, and FontCache
 * keeps one result per indirect font object.
 */
#include "viewer/pdf/content/FontInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "viewer/pdf/content/GlyphEncodings.h"

namespace viewer::pdf {
namespace {

// A hostile font can list millions of widths; more than any font has are ignored.
constexpr size_t kMaxWidthEntries = 1 << 16;
// Glyph space to text space for ordinary fonts; also the fallback Type3 matrix scale and the
// factor that converts descriptor and standard-metric extents, e.g. an Ascent of 718 becomes
// 0.718.
constexpr double kGlyphSpace = 0.001;

// The name without its leading slash; anything that is not a name gives an empty string.
std::string NameOf(QPDFObjectHandle h) { return h.isName() ? h.getName().substr(1) : std::string(); }

// Non-numbers and non-finite values both give nullopt, so each caller's value_or fallback covers
// them.
std::optional<double> NumberOf(QPDFObjectHandle h) {
  if (!h.isNumber()) return std::nullopt;
  const double v = h.getNumericValue();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Values beyond plus or minus 2^30 give the fallback, e.g. 2^31 with fallback 0 gives 0, so the
// result always fits an int.
int IntOf(QPDFObjectHandle h, int fallback) {
  if (!h.isInteger()) return fallback;
  const long long v = h.getIntValue();
  return v < -(1LL << 30) || v > (1LL << 30) ? fallback : static_cast<int>(v);
}

// The names of the codes of a standard font after its Encoding entry.
std::array<std::string, 256> EncodedNames(QPDFObjectHandle encoding, const AfmMetrics& afm) {
  // Start from the font's built-in names; only a WinAnsi or MacRoman base replaces all 256, and
  // any other base name leaves the built-in names in place.
  std::array<std::string, 256> names = afm.builtinNames;
  const std::string base = encoding.isDictionary() ? NameOf(encoding.getKey("/BaseEncoding")) : NameOf(encoding);
  if (base == "WinAnsiEncoding" || base == "MacRomanEncoding") {
    const NamedEncoding named = base == "WinAnsiEncoding" ? NamedEncoding::WinAnsi : NamedEncoding::MacRoman;
    for (int code = 0; code < 256; ++code)
      names[code] = std::string(GlyphName(named, static_cast<unsigned char>(code)));
  }
  QPDFObjectHandle differences =
      encoding.isDictionary() ? encoding.getKey("/Differences") : QPDFObjectHandle::newNull();
  if (differences.isArray()) {
    // An integer sets the next code and each name takes that code and moves on, so [32 /space
    // /exclam] names 32 and 33. Codes outside 0..255 are skipped but still counted.
    long long code = 0;
    for (auto& item : differences.aitems()) {
      if (item.isInteger()) {
        code = item.getIntValue();
      } else if (item.isName()) {
        if (code >= 0 && code < 256) names[static_cast<size_t>(code)] = item.getName().substr(1);
        ++code;
      }
    }
  }
  return names;
}

}  // namespace

// The result is created before the checks, so a missing or non-dictionary font still gets the
// defaults: one byte per code, width 500, extent 0.8 and -0.2. For Type0 fonts ReadComposite may
// replace the encoding with the CMap's name.
std::shared_ptr<const FontInfo> FontInfo::Read(QPDFObjectHandle font, StandardFontMetrics& standard) {
  std::shared_ptr<FontInfo> info(new FontInfo());
  if (!font.isInitialized() || !font.isDictionary()) return info;
  FontAttributes& attrs = info->attributes_;
  attrs.baseFont = NameOf(font.getKey("/BaseFont"));
  attrs.subtype = NameOf(font.getKey("/Subtype"));
  QPDFObjectHandle encoding = font.getKey("/Encoding");
  attrs.encoding = encoding.isDictionary() ? NameOf(encoding.getKey("/BaseEncoding")) : NameOf(encoding);
  if (attrs.subtype == "Type0") {
    info->ReadComposite(font);
  } else {
    info->ReadSimple(font, font.getKey("/FontDescriptor"), standard);
  }
  return info;
}

void FontInfo::ReadSimple(QPDFObjectHandle font, QPDFObjectHandle descriptor, StandardFontMetrics& standard) {
  if (descriptor.isDictionary()) attributes_.flags = IntOf(descriptor.getKey("/Flags"), 0);
  // -1 stands for no usable MissingWidth, so a negative MissingWidth is treated as absent too.
  double missing = -1;  // none given
  if (descriptor.isDictionary()) missing = NumberOf(descriptor.getKey("/MissingWidth")).value_or(-1);
  const auto missingOr = [missing](double fallback) { return missing >= 0 ? missing : fallback; };

  // Type3 glyph space comes from FontMatrix: its first entry becomes the horizontal scale (zero
  // keeps 0.001), and its fourth brings the FontBBox heights into text space. A box with equal
  // heights leaves the default extent.
  if (attributes_.subtype == "Type3") {
    QPDFObjectHandle matrix = font.getKey("/FontMatrix");
    if (matrix.isArray() && matrix.getArrayNItems() == 6) {
      const double sx = NumberOf(matrix.getArrayItem(0)).value_or(kGlyphSpace);
      const double sy = NumberOf(matrix.getArrayItem(3)).value_or(kGlyphSpace);
      if (sx != 0) scale_ = sx;
      QPDFObjectHandle bbox = font.getKey("/FontBBox");
      if (bbox.isArray() && bbox.getArrayNItems() == 4) {
        const double low = NumberOf(bbox.getArrayItem(1)).value_or(0) * sy;
        const double high = NumberOf(bbox.getArrayItem(3)).value_or(0) * sy;
        if (high != low) {
          ascent_ = std::max(low, high);
          descent_ = std::min(low, high);
        }
      }
    }
  }

  QPDFObjectHandle widths = font.getKey("/Widths");
  // Standard metrics are looked up only when no Widths array is given, so they never override
  // explicit widths.
  const AfmMetrics* afm = widths.isArray() ? nullptr : standard.Find(attributes_.baseFont);
  if (widths.isArray()) {
    // Codes not covered by Widths get MissingWidth, or 0. With FirstChar 32 and 95 widths, codes
    // 32..126 are set; at most 256 entries are read.
    defaultWidth_ = missingOr(0);
    simpleWidths_.assign(256, defaultWidth_);
    const long long first = IntOf(font.getKey("/FirstChar"), 0);
    const int count = std::min(widths.getArrayNItems(), 256);
    for (int i = 0; i < count; ++i) {
      const long long code = first + i;
      // A FirstChar that pushes codes outside 0..255 leaves those widths unused.
      if (code < 0 || code > 255) continue;
      simpleWidths_[static_cast<size_t>(code)] = NumberOf(widths.getArrayItem(i)).value_or(defaultWidth_);
    }
  } else if (afm != nullptr) {
    ReadStandardWidths(font, *afm);
  } else {
    // simpleWidths_ stays empty here, so WidthOf gives this default for every code.
    defaultWidth_ = missingOr(500);  // no metrics at all: an average glyph
  }
  // afm is null whenever Widths was present, so the extent then comes only from the descriptor.
  if (attributes_.subtype != "Type3") ReadExtent(descriptor, afm);
}

// Glyph names the standard metrics do not list get width 0, as does any code without a name.
void FontInfo::ReadStandardWidths(QPDFObjectHandle font, const AfmMetrics& afm) {
  const auto names = EncodedNames(font.getKey("/Encoding"), afm);
  defaultWidth_ = 0;
  simpleWidths_.assign(256, 0);
  for (size_t code = 0; code < 256; ++code) {
    auto found = afm.widthByName.find(names[code]);
    if (found != afm.widthByName.end()) simpleWidths_[code] = found->second;
  }
}

// Composite fonts always read two bytes per code. The writing mode comes from an embedded CMap's
// WMode, else from a CMap name ending in "-V", e.g. "Identity-V" gives 1.
void FontInfo::ReadComposite(QPDFObjectHandle font) {
  bytesPerCode_ = 2;
  defaultWidth_ = 1000;
  QPDFObjectHandle encoding = font.getKey("/Encoding");
  if (encoding.isStream()) {
    attributes_.encoding = NameOf(encoding.getDict().getKey("/CMapName"));
    attributes_.wMode = IntOf(encoding.getDict().getKey("/WMode"), 0) == 1 ? 1 : 0;
  } else {
    const std::string& name = attributes_.encoding;
    attributes_.wMode = name.size() > 2 && name.compare(name.size() - 2, 2, "-V") == 0 ? 1 : 0;
  }
  QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
  QPDFObjectHandle cidFont =
      descendants.isArray() && descendants.getArrayNItems() > 0 ? descendants.getArrayItem(0) : QPDFObjectHandle();
  // Without a descendant font every code keeps width 1000 and ReadExtent with nothing to read
  // leaves the default extent.
  if (!cidFont.isInitialized() || !cidFont.isDictionary()) return ReadExtent(QPDFObjectHandle::newNull(), nullptr);

  QPDFObjectHandle descriptor = cidFont.getKey("/FontDescriptor");
  if (descriptor.isDictionary()) attributes_.flags = IntOf(descriptor.getKey("/Flags"), 0);
  defaultWidth_ = NumberOf(cidFont.getKey("/DW")).value_or(1000);
  QPDFObjectHandle w = cidFont.getKey("/W");
  const int n = w.isArray() ? w.getArrayNItems() : 0;
  // W holds two forms: "c [w1 w2 ...]" gives codes c, c+1, ... one width each, and "first last w"
  // gives one range. Parsing stops at the first malformed entry and once kMaxWidthEntries ranges
  // exist. E.g. [1 [500 600] 10 20 700] gives {1,1,500}, {2,2,600}, {10,20,700}.
  for (int i = 0; i + 1 < n && ranges_.size() < kMaxWidthEntries;) {
    const long long first = IntOf(w.getArrayItem(i), -1);
    QPDFObjectHandle next = w.getArrayItem(i + 1);
    if (first < 0) break;
    if (next.isArray()) {
      const int count = std::min<int>(next.getArrayNItems(), static_cast<int>(kMaxWidthEntries - ranges_.size()));
      for (int j = 0; j < count; ++j) {
        const auto code = static_cast<unsigned>(first + j);
        ranges_.push_back({code, code, NumberOf(next.getArrayItem(j)).value_or(defaultWidth_)});
      }
      i += 2;
    } else {
      if (i + 2 >= n) break;
      const long long last = IntOf(next, -1);
      if (last < first) break;
      ranges_.push_back({static_cast<unsigned>(first), static_cast<unsigned>(last),
                         NumberOf(w.getArrayItem(i + 2)).value_or(defaultWidth_)});
      i += 3;
    }
  }
  // Sorted by first code so WidthOf can binary search. The sort is stable, so among ranges with
  // equal starts the one listed later in W is the one found.
  std::stable_sort(ranges_.begin(), ranges_.end(),
                   [](const WidthRange& a, const WidthRange& b) { return a.first < b.first; });
  ReadExtent(descriptor, nullptr);
}

// Descriptor Ascent and Descent win when both are numbers and ascent exceeds descent; otherwise
// the standard metrics are used. If neither applies, the values already set stay: the defaults, or
// Type3's FontBBox extent.
void FontInfo::ReadExtent(QPDFObjectHandle descriptor, const AfmMetrics* afm) {
  if (descriptor.isDictionary()) {
    const auto ascent = NumberOf(descriptor.getKey("/Ascent"));
    const auto descent = NumberOf(descriptor.getKey("/Descent"));
    if (ascent && descent && *ascent > *descent) {
      ascent_ = *ascent * kGlyphSpace;
      descent_ = *descent * kGlyphSpace;
      return;
    }
  }
  if (afm != nullptr && afm->ascender > afm->descender) {
    ascent_ = afm->ascender * kGlyphSpace;
    descent_ = afm->descender * kGlyphSpace;
  }
}

// Single-byte codes index the table by their low byte. Two-byte codes take the last range starting
// at or before the code: with the ranges above, 15 finds {10,20} and gives 700, while 5 finds
// {2,2}, lies past it, and gives the default.
double FontInfo::WidthOf(unsigned code) const {
  if (bytesPerCode_ == 1) return simpleWidths_.empty() ? defaultWidth_ : simpleWidths_[code & 0xFF];
  auto after = std::upper_bound(ranges_.begin(), ranges_.end(), code,
                                [](unsigned c, const WidthRange& r) { return c < r.first; });
  if (after == ranges_.begin()) return defaultWidth_;
  --after;
  return code <= after->last ? after->width : defaultWidth_;
}

std::vector<Glyph> FontInfo::Glyphs(std::string_view bytes) const {
  std::vector<Glyph> glyphs;
  glyphs.reserve(bytes.size() / static_cast<size_t>(bytesPerCode_) + 1);
  for (size_t i = 0; i < bytes.size();) {
    unsigned code = static_cast<unsigned char>(bytes[i]);
    size_t length = 1;
    if (bytesPerCode_ == 2 && i + 1 < bytes.size()) {
      code = (code << 8) | static_cast<unsigned char>(bytes[i + 1]);
      length = 2;
    }
    glyphs.push_back({WidthOf(code) * scale_, bytesPerCode_ == 1 && code == 32});
    i += length;
  }
  return glyphs;
}

// Only indirect fonts are cached, keyed by object number and generation; direct or uninitialized
// fonts are read again on each call.
std::shared_ptr<const FontInfo> FontCache::Get(QPDFObjectHandle font) {
  if (!font.isInitialized() || !font.isIndirect()) return FontInfo::Read(font, *standard_);
  const QPDFObjGen id = font.getObjGen();
  auto found = fonts_.find(id);
  if (found == fonts_.end()) found = fonts_.emplace(id, FontInfo::Read(font, *standard_)).first;
  return found->second;
}

}  // namespace viewer::pdf
