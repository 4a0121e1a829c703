/*
 * Lists the system's scalable fonts through a private fontconfig configuration and keeps each
 * face's family, PostScript name, style bits, format and file. The list is read once, in the
 * constructor, and sorted so that its order depends only on the faces. Families walks that sorted
 * list and groups neighbouring faces into families. Match looks a PDF font name up first by
 * PostScript name and then by family and style, comparing names in folded form.
 */
#include "viewer/core/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace viewer {

namespace {

// Returns an empty string when the object is missing or is not a string.
std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

// If the pattern has no integer for the object, value is not written and the fallback is returned.
int IntOf(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

// A font file fontconfig lists under one name may come in several formats
// (a CFF and a Type 1 file of one face); the earlier of these formats is the
// face the table reports, whatever order fontconfig lists them in.
int FormatPreference(host::SysFontFormat format) {
  // A lower number sorts earlier, and Unknown, like any unlisted value, sorts last with 4.
  switch (format) {
    case host::SysFontFormat::TrueType:
      return 0;
    case host::SysFontFormat::LWFN:
      return 1;
    case host::SysFontFormat::Type1:
      return 2;
    case host::SysFontFormat::OpenType:
      return 3;
    case host::SysFontFormat::Unknown:
      break;
  }
  return 4;
}

// Maps fontconfig's format names onto the table's formats, with CFF counted as OpenType; no name
// maps to LWFN, and any other name gives Unknown.
host::SysFontFormat FormatOf(const std::string& fontFormat) {
  if (fontFormat == "TrueType") return host::SysFontFormat::TrueType;
  if (fontFormat == "CFF") return host::SysFontFormat::OpenType;
  if (fontFormat == "Type 1") return host::SysFontFormat::Type1;
  return host::SysFontFormat::Unknown;
}

// Drops spaces, hyphens, commas and underscores and lowercases the rest, so "Times New Roman,Bold"
// becomes "timesnewromanbold".
std::string Folded(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == ',' || c == '_') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// The match is a substring search: "BoldOblique" gives 3, "SemiBold" gives 1, and "Regular" gives
// 0.
int StyleFromName(std::string_view styleText) {
  const std::string folded = Folded(styleText);
  int style = 0;
  if (folded.find("bold") != std::string::npos) style |= 1;
  if (folded.find("italic") != std::string::npos || folded.find("oblique") != std::string::npos) style |= 2;
  return style;
}

// The deleters let unique_ptr release each fontconfig object through the matching destroy call.
struct FcDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
  void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

}  // namespace

SystemFonts::SystemFonts() {
  // A configuration of our own, released once the list is read: the
  // process-wide one would live (and hold its memory) until exit.
  std::unique_ptr<FcConfig, FcDeleter> config(FcInitLoadConfigAndFonts());
  // If fontconfig cannot load a configuration, the font list stays empty.
  if (!config) return;
  // An empty pattern matches every font, so the listing is limited only by the object set.
  std::unique_ptr<FcPattern, FcDeleter> pattern(FcPatternCreate());
  std::unique_ptr<FcObjectSet, FcDeleter> objects(FcObjectSetBuild(FC_FAMILY, FC_POSTSCRIPT_NAME, FC_WEIGHT, FC_SLANT,
                                                                   FC_FONTFORMAT, FC_SCALABLE, FC_FILE,
                                                                   static_cast<char*>(nullptr)));
  std::unique_ptr<FcFontSet, FcDeleter> set(FcFontList(config.get(), pattern.get(), objects.get()));
  if (!set) return;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcBool scalable = FcFalse;
    // Faces that are not scalable, or that have no scalable flag at all, are skipped, as are faces
    // with no family.
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
    SystemFontFace face;
    face.family = StringOf(font, FC_FAMILY);
    if (face.family.empty()) continue;
    face.postscriptName = StringOf(font, FC_POSTSCRIPT_NAME);
    // A face with no weight is treated as regular; any slant other than roman, whether italic or
    // oblique, sets bit 2.
    if (IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD) face.style |= 1;
    if (IntOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) face.style |= 2;
    face.format = FormatOf(StringOf(font, FC_FONTFORMAT));
    face.file = StringOf(font, FC_FILE);
    faces_.push_back(std::move(face));
  }
  // fontconfig's listing order follows its configuration and cache; the
  // order here depends on the faces alone.
  std::sort(faces_.begin(), faces_.end(), [](const SystemFontFace& a, const SystemFontFace& b) {
    // The sort key is family, then style bits, then format preference, then file path, so faces of
    // one family sit next to each other with plain styles first.
    return std::make_tuple(std::cref(a.family), a.style, FormatPreference(a.format), std::cref(a.file)) <
           std::make_tuple(std::cref(b.family), b.style, FormatPreference(b.format), std::cref(b.file));
  });
}

std::vector<host::SysFontFamily> SystemFonts::Families() const {
  std::vector<host::SysFontFamily> families;
  for (const SystemFontFace& face : faces_) {
    // This grouping only works because the sort keeps each family's faces adjacent; every face
    // becomes an instance, so duplicate style and format pairs are kept.
    if (families.empty() || families.back().name != face.family) families.push_back({face.family, {}});
    families.back().instances.push_back({face.style, face.format});
  }
  return families;
}

std::optional<SystemFontFace> SystemFonts::Match(std::string_view pdfFontName) const {
  // Subset fonts carry a tag such as "ABCDEF+".
  if (const auto plus = pdfFontName.find('+'); plus == 6) pdfFontName.remove_prefix(7);
  const std::string wanted = Folded(pdfFontName);
  // An empty folded name, such as "- ,", returns nothing here rather than matching a face whose
  // PostScript name is empty.
  if (wanted.empty()) return std::nullopt;
  for (const SystemFontFace& face : faces_) {
    // The first face in sorted order wins when several faces share a PostScript name.
    if (Folded(face.postscriptName) == wanted) return face;
  }
  // "Family-Style" or "Family,Style": the family and the style asked for.
  const auto separator = pdfFontName.find_first_of("-,");
  // With no separator, the whole name is the family and the style is 0; "Times New Roman,Bold"
  // gives family "timesnewroman" and style 1.
  const std::string family = Folded(pdfFontName.substr(0, separator));
  const int style = separator == std::string_view::npos ? 0 : StyleFromName(pdfFontName.substr(separator + 1));
  const SystemFontFace* sameFamily = nullptr;
  // An exact style match is returned at once; otherwise the family's first face is used, which has
  // the lowest style bits because of the sort.
  for (const SystemFontFace& face : faces_) {
    if (Folded(face.family) != family) continue;
    if (face.style == style) return face;
    if (!sameFamily) sameFamily = &face;
  }
  if (sameFamily) return *sameFamily;
  return std::nullopt;
}

}  // namespace viewer
