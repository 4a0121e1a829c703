// The font table: the base fonts, the system fonts a platform lists, and
// what a font name corresponds to; and the same table on every run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "blocktool/host/EnumSysFonts.h"
#include "host/PluginEntry.h"
#include "support/HostHarness.h"
#include "support/TempDir.h"

namespace {

using host::ASAtomNull;
using host::SysFontFormat;
using korvid::testing::HostHarness;

// These are the 14 names the table lists first, in this order. Index 0 is Courier and index 13 is
// ZapfDingbats, and the separator follows at 14.
const std::vector<std::string> kBaseFonts = {
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Symbol",      "ZapfDingbats"};

host::ASAtom Atom(const std::string& text) { return gCoreHFT->AtomFromString(text); }
// A null atom becomes "(none)", so a missing font can be compared as a string.
std::string Text(host::ASAtom atom) { return atom == ASAtomNull ? "(none)" : gCoreHFT->AtomGetString(atom); }

// Every entry of a table in its visible order, with its type.
std::vector<std::pair<std::string, std::string>> Listing(const CEnumFontTable& table) {
  std::vector<std::pair<std::string, std::string>> out;
  // Positions run from 0 to GetSize()-1. Each position is turned into an atom by GetNthFont and
  // then into its entry by GetFont.
  for (int i = 0; i < table.GetSize(); ++i) {
    const CEnumFont* font = table.GetFont(table.GetNthFont(i));
    out.emplace_back(font->GetFontName(), font->GetFontType());
  }
  return out;
}

class FontTable : public ::testing::Test {
 protected:
  // StartUpListsTheBaseFontsThenThisMachinesFonts reads the global EnumFontsTable only after this
  // attach.
  void SetUp() override { ASSERT_TRUE(harness_.AttachLinkedPlugin(&PIMain, &PIResources)); }
  HostHarness harness_;
};

TEST_F(FontTable, SystemFamiliesGiveOneEntryPerStyleAfterTheBaseFonts) {
  // Alpha's styles 0 to 3 give four entries. The repeats of Alpha add nothing new. The hidden,
  // bitmap, accented and at-sign names give no entry, and neither does a system Helvetica.
  const std::vector<host::SysFontFamily> families = {
      {"Zeta", {{0, SysFontFormat::TrueType}}},
      {"Alpha",
       {{0, SysFontFormat::TrueType},
        {1, SysFontFormat::TrueType},
        {2, SysFontFormat::TrueType},
        {3, SysFontFormat::TrueType},
        {0, SysFontFormat::Type1}}},              // a second plain face: skipped
      {"Alpha", {{1, SysFontFormat::OpenType}}},  // the same name again in a row
      {".Hidden", {{0, SysFontFormat::TrueType}}},
      {"Fixed Bitmap", {{0, SysFontFormat::TrueType}}},
      {"Caf\xC3\xA9", {{0, SysFontFormat::TrueType}}},
      {"@Vertical", {{0, SysFontFormat::TrueType}}},
      {"Helvetica", {{0, SysFontFormat::TrueType}, {1, SysFontFormat::TrueType}}},
      {"beta", {{0, SysFontFormat::OpenType}}},
      {"Beta", {{0, SysFontFormat::OpenType}}},
      {"Gamma", {{0, SysFontFormat::LWFN}}},
      {"Delta", {{0, SysFontFormat::Type1}, {5, SysFontFormat::Unknown}}},
      {"Alpha", {{2, SysFontFormat::OpenType}}},  // later again: its names are known already
  };
  CEnumFontTable table;
  table.InitializeBaseFonts();
  // Base fonts are entered before the system families and the whole table is sorted afterwards.
  // The expected listing still shows the base fonts first, in their own order.
  EnumMacSysFonts(table, families);
  table.SortFontList();

  std::vector<std::pair<std::string, std::string>> expected;
  for (const std::string& base : kBaseFonts) expected.emplace_back(base, "Type1");
  // The system names are sorted by byte value: "Zeta" comes before "beta" because 'Z' is below
  // 'b'. That makes 14 base plus 9 system entries, 23 in all.
  const std::vector<std::pair<std::string, std::string>> system = {{"Alpha", "TrueType"},
                                                                   {"Alpha-Bold", "TrueType"},
                                                                   {"Alpha-BoldItalic", "TrueType"},
                                                                   {"Alpha-Italic", "TrueType"},
                                                                   {"Beta", "OpenType"},
                                                                   {"Delta", "Type1"},
                                                                   {"Gamma", "LWFN"},
                                                                   {"Zeta", "TrueType"},
                                                                   {"beta", "OpenType"}};
  expected.insert(expected.end(), system.begin(), system.end());
  // Style 5 is no style of the four: the family's own name, known already.
  EXPECT_EQ(Listing(table), expected);

  EXPECT_EQ(Text(table.GetNthFont(0)), "Courier");
  EXPECT_EQ(Text(table.GetNthFont(13)), "ZapfDingbats");
  // Position GetSize() and position -1 both fall outside the table and give the null atom.
  EXPECT_EQ(table.GetNthFont(table.GetSize()), ASAtomNull);
  EXPECT_EQ(table.GetNthFont(-1), ASAtomNull);
  // The separator stands right after the 14 base fonts. Positions 13 and 15 hold fonts.
  EXPECT_TRUE(table.IsFontSeparator(14));
  EXPECT_FALSE(table.IsFontSeparator(13));
  EXPECT_FALSE(table.IsFontSeparator(15));

  struct Correspondence {
    const char* name;
    const char* answer;
  };
  // A system font corresponds to itself. Helvetica, also found among the system families, does
  // too. Courier, which only the base list has, has none, and neither do names that were never
  // entered.
  for (const Correspondence& c : {Correspondence{"Alpha-Bold", "Alpha-Bold"},
                                  {"Helvetica", "Helvetica"},
                                  {"Helvetica-Bold", "Helvetica-Bold"},
                                  {"Courier", "(none)"},
                                  {"Zapf", "(none)"},
                                  {"Caf\xC3\xA9", "(none)"},
                                  {".Hidden", "(none)"}}) {
    EXPECT_EQ(Text(table.GetCorrespondentFont(Atom(c.name))), c.answer) << c.name;
    EXPECT_EQ(table.HasCorrespondentFont(Atom(c.name)), std::string(c.answer) != "(none)") << c.name;
  }
  EXPECT_EQ(table.GetFont(Atom("@Vertical")), nullptr) << "a name with an at sign is never entered";
  EXPECT_EQ(table.GetFont(Atom("Helvetica"))->GetFontType(), "Type1") << "the base font stays as it was";
}

TEST_F(FontTable, AddingFontsAndCorrespondencesKeepsTheFirst) {
  CEnumFontTable table;
  host::PDEFontAttrs info;
  info.name = Atom("Mine");
  info.type = Atom("TrueType");
  // The first AddFont of a name decides its type and list. The second call, with a different type
  // and kind, leaves "Mine" a TrueType font (checked below).
  table.AddFont(info, kSecondFonts);
  info.type = Atom("Type1");
  table.AddFont(info, kSystemFonts);  // known: nothing changes
  // The empty name and the name starting with an at sign are both refused.
  for (const char* refused : {"", "@Mine"}) {
    info.name = Atom(refused);
    table.AddFont(info, kSystemFonts);
  }
  info.name = Atom("Unlisted");
  // Kind 7 is neither kSecondFonts nor kSystemFonts. The font is known to GetFont but takes no
  // position, so GetSize stays 1.
  table.AddFont(info, 7);
  EXPECT_EQ(table.GetSize(), 1);
  EXPECT_EQ(Text(table.GetNthFont(0)), "Mine");
  EXPECT_TRUE(table.IsFontSeparator(0)) << "no base fonts: the separators stand at 0 and 1";
  EXPECT_TRUE(table.IsFontSeparator(1));
  const CEnumFont* mine = table.GetFont(Atom("Mine"));
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->IsFontType(Atom("TrueType")));
  // A font just added is not chosen.
  EXPECT_FALSE(mine->Chosen());
  ASSERT_NE(table.GetFont(Atom("Unlisted")), nullptr) << "an unknown kind adds to no list, but the font is known";

  table.AddFontCorespondence(Atom("Mine"), Atom("Other"));
  // A second correspondence for the same name is ignored, so "Other" stays.
  table.AddFontCorespondence(Atom("Mine"), Atom("Third"));
  EXPECT_EQ(Text(table.GetCorrespondentFont(Atom("Mine"))), "Other");
}

TEST_F(FontTable, NamesStartingWithFEFFAreUTF16) {
  struct Case {
    std::string stored;
    std::string shown;
  };
  // The length 6 is given because the zero bytes would end a plain C string. The literal is split
  // before "A" so that the hex escape does not swallow the 'A'. The bare marker gives an empty
  // name, and names without it pass through unchanged.
  const Case cases[] = {{std::string("\xFE\xFF\x00"
                                     "A\x00\xE9",
                                     6),
                         "A\xC3\xA9"},
                        {"\xFE\xFF", ""},
                        {"Times \xC3\xA9", "Times \xC3\xA9"},
                        {"F", "F"}};
  for (const Case& c : cases) {
    host::PDEFontAttrs info;
    info.name = Atom(c.stored);
    EXPECT_EQ(CEnumFont(info).GetASFontName().UTF8(), c.shown);
  }
}

TEST_F(FontTable, StartUpListsTheBaseFontsThenThisMachinesFonts) {
  // This depends on the fonts installed on the machine. DejaVu Sans and the Nimbus faces must be
  // present for the checks below.
  const auto listing = Listing(EnumFontsTable);
  ASSERT_GT(listing.size(), kBaseFonts.size());
  for (std::size_t i = 0; i < kBaseFonts.size(); ++i) EXPECT_EQ(listing[i].first, kBaseFonts[i]);
  const std::set<std::pair<std::string, std::string>> entries(listing.begin(), listing.end());
  EXPECT_TRUE(entries.contains({"DejaVu Sans-Bold", "TrueType"}));
  // Each face of the standard fonts' package comes as CFF and as Type 1.
  EXPECT_TRUE(entries.contains({"Nimbus Sans-Bold", "Type1"}));
  // A system font found at start-up corresponds to itself.
  EXPECT_EQ(Text(EnumFontsTable.GetCorrespondentFont(Atom("DejaVu Sans-Bold"))), "DejaVu Sans-Bold");
}

// --- The same table on every run ------------------------------------------------

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// A fontconfig configuration naming the folders of every font this machine
// lists, in reverse order, with a cache of its own.
std::string WriteReversedConfiguration(const korvid::testing::TempDir& folder) {
  std::set<std::string> folders;
  // The format string prints one font file path per line.
  std::istringstream files(CommandOutput("fc-list --format '%{file}\\n'"));
  for (std::string file; std::getline(files, file);) {
    // The folder is the part before the last slash. A line with no slash is skipped.
    if (const auto slash = file.rfind('/'); slash != std::string::npos) folders.insert(file.substr(0, slash));
  }
  const std::string path = folder.File("reversed.conf");
  std::ofstream conf(path);
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  // The set holds the folders sorted and without repeats. Walking it from rbegin writes them in
  // reverse sorted order.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) conf << "  <dir>" << *it << "</dir>\n";
  conf << "  <cachedir>" << folder.File("cache") << "</cachedir>\n</fontconfig>\n";
  return path;
}

std::vector<std::pair<std::string, std::string>> TableOfAFreshStart() {
  // Each call builds its own harness and start-up. The listing is copied out before the harness is
  // destroyed at return.
  HostHarness harness;
  EXPECT_TRUE(harness.AttachLinkedPlugin(&PIMain, &PIResources));
  return Listing(EnumFontsTable);
}

TEST(FontTableOrder, IsTheSameOnEveryRunAndUnderAnotherListingOrder) {
  const auto first = TableOfAFreshStart();
  // 20 start-ups in all: the first plus 19 compared against it.
  for (int run = 1; run < 20; ++run) ASSERT_EQ(TableOfAFreshStart(), first) << "run " << run + 1;

  korvid::testing::TempDir folder;
  const std::string conf = WriteReversedConfiguration(folder);
  const std::string listing = "fc-list --format '%{file}\\n'";
  // This guard proves the reversed configuration really changes fontconfig's order. Without it,
  // the equality below would prove nothing.
  ASSERT_NE(CommandOutput("FONTCONFIG_FILE=" + conf + " " + listing), CommandOutput(listing))
      << "the second configuration lists the fonts in another order";
  // The variable is set before the start-up so fontconfig reads this file. It is unset afterwards
  // so later tests use the machine's own configuration.
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  const auto reversed = TableOfAFreshStart();
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(reversed, first);
}

}  // namespace
