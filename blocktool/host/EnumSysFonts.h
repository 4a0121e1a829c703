// The fonts a block may name: the 14 standard PDF fonts, then the fonts
// installed on the system. The table also tells which installed font a font
// name stands for, so that a name found in a page or a form field becomes a
// name the block can keep.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/ASText.h"
#include "host/HostTypes.h"
#include "host/PDE.h"
#include "host/Platform.h"

// One font of the table, with the host's description of it.
class CEnumFont {
 public:
  explicit CEnumFont(const host::PDEFontAttrs& info);

  std::string GetFontName() const;
  // The name as host text: a name starting with FE FF is UTF-16BE.
  host::ASText GetASFontName() const;
  std::string GetFontType() const;
  bool IsFontType(host::ASAtom type) const { return type_ == type; }
  void Chosen(bool flag) { chosen_ = flag; }
  bool Chosen() const { return chosen_; }

 private:
  bool chosen_ = false;
  host::ASAtom name_;
  host::ASAtom type_;
  host::ASAtom charSet_;
  host::ASAtom encoding_;
  std::int16_t writingMode_;
};

// Which list a font joins. The visible order is base, second, system.
enum FontKind : int { kSystemFonts = 0, kBaseFonts = 1, kSecondFonts = 2 };

class CEnumFontTable {
 public:
  CEnumFontTable();
  ~CEnumFontTable();
  CEnumFontTable(const CEnumFontTable&) = delete;
  CEnumFontTable& operator=(const CEnumFontTable&) = delete;

  void InitializeBaseFonts();
  // Known names, empty names and names starting with "@" are not added; a
  // kind other than the three adds the font to no list.
  void AddFont(const host::PDEFontAttrs& info, int kind);
  // Sorts the system fonts by the bytes of their names.
  void SortFontList();
  // Empties the table (the host's atoms are gone after unload).
  void Clear();

  // The font a name corresponds to, or ASAtomNull (0xFFFF).
  host::ASAtom GetCorrespondentFont(host::ASAtom name) const;
  bool HasCorrespondentFont(host::ASAtom name) const;
  // The first pair given for a name stays.
  void AddFontCorespondence(host::ASAtom name, host::ASAtom corresponding);

  // Fonts of all three lists; the separators between them are not counted.
  int GetSize() const;
  // The name at position n of the visible order, or ASAtomNull.
  host::ASAtom GetNthFont(int n) const;
  // Whether a separator stands before position n: after the base fonts and
  // after the second list.
  bool IsFontSeparator(int n) const;
  CEnumFont* GetFont(host::ASAtom name) const;

 private:
  std::array<std::vector<host::ASAtom>, 3> lists_;
  std::map<host::ASAtom, std::unique_ptr<CEnumFont>> fonts_;
  std::map<host::ASAtom, host::ASAtom> correspondences_;
};

extern CEnumFontTable EnumFontsTable;

// Whether the text of a sorts before the text of b, byte by byte.
bool CompareFonts(host::ASAtom a, host::ASAtom b);

// Adds the system's font families to EnumFontsTable as system fonts.
void EnumMacSysFonts();
// The same from a list of families in the platform's order.
void EnumMacSysFonts(CEnumFontTable& table, const std::vector<host::SysFontFamily>& families);
