/*
 * Fills the global font table from which blocks take their font names, and answers lookups on it.
 * InitializeBaseFonts adds the standard fonts as Type1 base fonts. EnumMacSysFonts walks the
 * platform's font families, makes one name per style instance and adds each as a system font that
 * corresponds to itself. Each font is held once in a map keyed by atom, while three lists hold the
 * atoms in display order; GetNthFont and IsFontSeparator index those lists as one sequence. Every
 * name goes through the host's atom table, so filling needs the core HFT.
 */
#include "blocktool/host/EnumSysFonts.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "blocktool/host/MarkupContentInit.h"
#include "host/PluginEntry.h"

using host::ASAtom;
using host::ASAtomNull;

CEnumFontTable EnumFontsTable;

namespace {

constexpr const char* kBaseFontNames[] = {"Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                          "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                          "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                          "Symbol",      "ZapfDingbats"};

// Empty for the null atom or once the core HFT is gone, so AddFont and CompareFonts need no checks
// of their own.
std::string AtomText(ASAtom atom) {
  if (atom == ASAtomNull || !gCoreHFT) return {};
  return gCoreHFT->AtomGetString(atom);
}

// Family names the table does not offer: hidden system families (leading
// "."), bitmap families and names that are not plain ASCII.
bool IsOfferedFamilyName(std::string_view name) {
  // A byte of 0x80 or more marks a name that is not plain ASCII.
  if (name.starts_with('.') || name.find("Bitmap") != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Family "Serif" with style 3 becomes "Serif-BoldItalic"; any style other than 1 to 3 adds no
// suffix.
const char* StyleSuffix(int style) {
  switch (style) {
    case 1:
      return "-Bold";
    case 2:
      return "-Italic";
    case 3:
      return "-BoldItalic";
    default:
      return "";
  }
}

// Unknown gives nullptr, which leaves the font's type as ASAtomNull.
const char* TypeName(host::SysFontFormat format) {
  switch (format) {
    case host::SysFontFormat::TrueType:
      return "TrueType";
    case host::SysFontFormat::LWFN:
      return "LWFN";
    case host::SysFontFormat::Type1:
      return "Type1";
    case host::SysFontFormat::OpenType:
      return "OpenType";
    case host::SysFontFormat::Unknown:
      break;
  }
  return nullptr;
}

// The instance of a family a style stands for, once per style.
void AddFamilyInstances(CEnumFontTable& table, const host::SysFontFamily& family) {
  // seen holds styles already taken. For remainders 0 to 31 of style modulo 64 only the first
  // instance is used, so with styles 1 and 65 the second is skipped. Remainders 32 to 63 and
  // negative ones are never deduplicated here.
  std::set<int> seen;
  for (const host::SysFontInstance& instance : family.instances) {
    const int bit = instance.style % 64;
    if (bit >= 0 && bit < 32 && !seen.insert(bit).second) continue;
    host::PDEFontAttrs info;
    info.name = gCoreHFT->AtomFromString(family.name + StyleSuffix(instance.style));
    info.type = ASAtomNull;
    if (const char* type = TypeName(instance.format)) info.type = gCoreHFT->AtomFromString(type);
    // A name that already corresponds to a font, from an earlier family or an earlier run, is
    // skipped, so the first family to produce a name keeps it.
    if (table.HasCorrespondentFont(info.name)) continue;
    table.AddFont(info, kSystemFonts);
    // Each system font maps to itself, which is what HasCorrespondentFont tests above.
    table.AddFontCorespondence(info.name, info.name);
  }
}

}  // namespace

// --- CEnumFont ---------------------------------------------------------------

CEnumFont::CEnumFont(const host::PDEFontAttrs& info)
    : name_(info.name),
      type_(info.type),
      charSet_(info.charSet),
      encoding_(info.encoding),
      writingMode_(static_cast<std::int16_t>(info.wMode)) {}

std::string CEnumFont::GetFontName() const { return AtomText(name_); }

host::ASText CEnumFont::GetASFontName() const { return host::ASText::From8BitText(GetFontName(), asSessionScript); }

std::string CEnumFont::GetFontType() const { return AtomText(type_); }

// --- CEnumFontTable ------------------------------------------------------------

CEnumFontTable::CEnumFontTable() = default;
CEnumFontTable::~CEnumFontTable() = default;

void CEnumFontTable::InitializeBaseFonts() {
  for (const char* name : kBaseFontNames) {
    host::PDEFontAttrs info;
    info.name = gCoreHFT->AtomFromString(name);
    info.type = gCoreHFT->AtomFromString("Type1");
    info.charSet = gCoreHFT->AtomFromString("");
    info.encoding = gCoreHFT->AtomFromString("WinAnsiEncoding");
    AddFont(info, kBaseFonts);
  }
}

void CEnumFontTable::AddFont(const host::PDEFontAttrs& info, int kind) {
  // The first addition of a name wins with its kind and attributes; a later AddFont with another
  // kind changes nothing.
  if (fonts_.contains(info.name)) return;
  const std::string name = AtomText(info.name);
  if (name.empty() || name.front() == '@') return;
  fonts_.emplace(info.name, std::make_unique<CEnumFont>(info));
  // A font of any other kind is still in fonts_ and found by GetFont, but it is in no list, so
  // GetNthFont never returns it.
  if (kind >= 0 && kind < static_cast<int>(lists_.size())) lists_[kind].push_back(info.name);
}

void CEnumFontTable::SortFontList() {
  std::vector<ASAtom>& system = lists_[kSystemFonts];
  // Only the system list is sorted, and the base fonts keep their given order; stable_sort keeps
  // equal names in insertion order.
  std::stable_sort(system.begin(), system.end(), CompareFonts);
}

void CEnumFontTable::Clear() {
  // correspondences_ is emptied too, so a later enumeration adds the system fonts again instead of
  // skipping them as known.
  for (auto& list : lists_) list.clear();
  fonts_.clear();
  correspondences_.clear();
}

ASAtom CEnumFontTable::GetCorrespondentFont(ASAtom name) const {
  const auto found = correspondences_.find(name);
  return found == correspondences_.end() ? ASAtomNull : found->second;
}

bool CEnumFontTable::HasCorrespondentFont(ASAtom name) const { return GetCorrespondentFont(name) != ASAtomNull; }

void CEnumFontTable::AddFontCorespondence(ASAtom name, ASAtom corresponding) {
  correspondences_.emplace(name, corresponding);
}

int CEnumFontTable::GetSize() const {
  return static_cast<int>(lists_[kBaseFonts].size() + lists_[kSecondFonts].size() + lists_[kSystemFonts].size());
}

// Walks the lists in visible order, subtracting each size. With 14 base, 2 second and 100 system
// fonts, n = 15 gives second[1], n = 16 gives system[0], and n = 116 or more gives ASAtomNull.
ASAtom CEnumFontTable::GetNthFont(int n) const {
  if (n < 0) return ASAtomNull;
  auto index = static_cast<std::size_t>(n);
  for (const int kind : {kBaseFonts, kSecondFonts, kSystemFonts}) {
    const std::vector<ASAtom>& list = lists_[kind];
    if (index < list.size()) return list[index];
    index -= list.size();
  }
  return ASAtomNull;
}

// With the sizes above, separators stand before 14 and 16; with an empty second list both tests
// give 14, so there is one separator.
bool CEnumFontTable::IsFontSeparator(int n) const {
  const auto base = static_cast<int>(lists_[kBaseFonts].size());
  return n == base || n == base + static_cast<int>(lists_[kSecondFonts].size());
}

CEnumFont* CEnumFontTable::GetFont(ASAtom name) const {
  const auto found = fonts_.find(name);
  return found == fonts_.end() ? nullptr : found->second.get();
}

// --- Free functions ------------------------------------------------------------

bool CompareFonts(ASAtom a, ASAtom b) { return AtomText(a) < AtomText(b); }

void EnumMacSysFonts(CEnumFontTable& table, const std::vector<host::SysFontFamily>& families) {
  std::string previous;
  for (const host::SysFontFamily& family : families) {
    // Only a family equal to the one just before it is skipped, so duplicates are dropped only
    // when adjacent in the platform's order.
    if (family.name == previous) continue;
    previous = family.name;
    if (!IsOfferedFamilyName(family.name)) continue;
    AddFamilyInstances(table, family);
  }
}

void EnumMacSysFonts() {
  // Does nothing when either HFT is missing, since AddFamilyInstances calls gCoreHFT without
  // checks.
  if (!gMacintoshHFT || !gCoreHFT) return;
  EnumMacSysFonts(EnumFontsTable, gMacintoshHFT->SystemFontFamilies());
}
