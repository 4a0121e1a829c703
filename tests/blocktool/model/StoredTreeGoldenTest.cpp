// The block trees a save writes, compared key for key with the trees this
// product wrote before (tests/blocktool/model/golden/stored-trees.txt): blocks
// of every property kind made, edited, copied and saved; the same file opened
// again and saved whole; and a hand-written tree with custom, internal,
// percentage, spot colour and tab entries opened and saved. Whatever changes
// in how blocks hold their properties, what is stored must not change.
//
// KORVID_UPDATE_GOLDEN=1 rewrites the golden file instead of comparing (only
// when the stored form is meant to change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "blocktool/Messages.h"
#include "blocktool/model/Service.h"
#include "support/BlockPages.h"

namespace {

using korvid::testing::BlockPages;
using korvid::testing::SetValue;
using korvid::testing::StoredTree;
using korvid::testing::WriteBlankPdf;

const std::string kGolden = std::string(KORVID_SOURCE_DIR) + "/tests/blocktool/model/golden/stored-trees.txt";

// Every block dictionary of every page, keys sorted, in PDF syntax. Only the
// block dictionaries: the dates around them change with every save.
std::string DumpBlockTrees(const std::string& path) {
  QPDF qpdf;
  qpdf.processFile(path.c_str());
  std::ostringstream out;
  int index = 0;
  for (QPDFObjectHandle page : qpdf.getAllPages()) {
    QPDFObjectHandle blocks = page.getKey("/PieceInfo").getKey("/Korvid").getKey("/Private").getKey("/Blocks");
    if (blocks.isDictionary()) {
      for (const std::string& key : blocks.getKeys()) {
        out << "page " << index << " " << key << " " << blocks.getKey(key).unparseResolved() << "\n";
      }
    }
    ++index;
  }
  return out.str();
}

std::string Section(const std::string& title, const std::string& dump) { return "## " + title + "\n" + dump; }

void AddCustom(CMarkupBlock& block, const std::string& name, PropertyMode mode, const std::string& value) {
  CMarkupBlockProperties& list = *block.PropertyList();
  list.AddNewProperty(name, "", Service.GetStringByID(kMsgCustomDescription), PropCustom, mode);
  list.GetProperty(name)->TagValue(value);
}

// Blocks of the three kinds with values of every type, edited the ways the
// tool and the dialogs edit them.
void MakeBlocks(BlockPages& pages, CMarkupPageCollection& page) {
  BlockRef text = pages.NewBlock(page, {10, 10, 210, 90}, PropText);
  SetValue(*text, "Description", "caf\xC3\xA9 \xE2\x82\xAC");
  SetValue(*text, "fontsize", "12.5");
  SetValue(*text, "fontname", "Courier");
  SetValue(*text, "fontstyle", Service.GetStringByID(17));
  SetValue(*text, "horizscaling", "150%");
  SetValue(*text, "charspacing", "0.1");
  SetValue(*text, "textrise", "-2");
  SetValue(*text, "margin", "1.0 2.0");
  SetValue(*text, "kerning", Service.GetStringByID(str::kTrue));
  SetValue(*text, "underlineposition", "3.5");
  SetValue(*text, "underlinewidth", Service.GetStringByID(str::kFirstChoice));
  SetValue(*text, "defaulttext",
           "Gr\xC3\xBC\xC3\x9F"
           "e");
  SetValue(*text, "stamp", Service.GetStringByID(46));
  SetValue(*text, "fillcolor", "DeviceCMYK [0 0.5 1 0]");
  SetValue(*text, "strokecolor", "Lab [50 -10 20]");
  SetValue(*text, "backgroundcolor", "DeviceRGB [1 0.25 0]");
  SetValue(*text, "bordercolor", "PANTONE 185 C: tint=0.5 Alternate=DeviceCMYK [0 1 0.8 0]");
  SetValue(*text, "linewidth", "2.5");
  SetValue(*text, "rotate", "90");
  SetValue(*text, "orientate", Service.GetStringByID(14));
  SetValue(*text, "textflow", Service.GetStringByID(str::kTrue));
  SetValue(*text, "hortabmethod", Service.GetStringByID(str::kRulerTabMethod));
  SetValue(*text, "ruler", "36 72 72 144");
  SetValue(*text, "tabalignment", "left right center decimal");
  SetValue(*text, "tabalignchar", ",");
  SetValue(*text, "leading", "120%");
  SetValue(*text, "hortabsize", "7.5%");
  SetValue(*text, "maxlines", "4");
  SetValue(*text, "firstlinedist", Service.GetStringByID(8));
  SetValue(*text, "lastlinedist", "2");
  SetValue(*text, "alignment", Service.GetStringByID(9));
  SetValue(*text, "position", "1 1");
  text->PropertyList()->ParseTexFlowRuler();
  AddCustom(*text, "Korvid:field:name", mode::kName, "field_1");
  AddCustom(*text, "Korvid:field:pagenumber", mode::kNumber, "3");
  AddCustom(*text,
            "Gr\xC3\xB6\xC3\x9F"
            "e",
            0, "gro\xC3\x9F");
  AddCustom(*text, "sizes", mode::kArray | mode::kNumber | mode::kFixedCount, "1 2.5 3");
  text->Lock(true);

  BlockRef flow = pages.NewBlock(page, {220, 10, 320, 90}, PropText);
  SetValue(*flow, "position", "0.5 0.25");
  SetValue(*flow, "alignment", Service.GetStringByID(9));  // textflow false: not stored
  SetValue(*flow, "fillcolor", "");
  SetValue(*flow, "Status", Service.GetStringByID(49));

  BlockRef image = pages.NewBlock(page, {10, 100, 110, 200}, PropImage);
  SetValue(*image, "defaultimage", "images/logo.png");
  SetValue(*image, "dpi", "300 300");
  SetValue(*image, "scale", "2 3");
  SetValue(*image, "fitmethod", Service.GetStringByID(10));

  BlockRef pdf = pages.NewBlock(page, {120, 100, 220, 200}, PropPDF);
  SetValue(*pdf, "defaultpdf", "/abs/file.pdf");
  SetValue(*pdf, "defaultpdfpage", "4");
  SetValue(*pdf, "pdiusebox", Service.GetStringByID(26));
  SetValue(*pdf, "scale", "0.5");

  // Copies of an edited block share nothing with it once saved.
  page.SelectedGroup().AddBlock(text);
  page.DuplicateSelectedGroup(0, 0);
  page.SelectedGroup().ClearAll();
}

// A stored tree such as other tools and older versions wrote.
const char* const kHandWrittenTree =
    "<< /Version 5.0 /PluginVersion (3.1) /Blocks << "
    "/hand << /ID 7 /Name /hand /Type /Block /Subtype /Text /Rect [10 20 110.5 70.25] /fontsize 9.5 "
    "/horizscaling [80.0 (%)] /leading [1.5 (%)] /textflow true /hortabmethod /ruler /ruler [20 40] "
    "/tabalignment [/left /right /center] /tabalignchar 46 /maxlines /auto /Unknown (dropped) "
    "/fillcolor [/Separation /Spot 0.4 [/DeviceRGB [0 0 1]]] /strokecolor [/DeviceGray [0.5]] "
    "/Custom << /n 4 /nm /X /arr [1 2] /s <FEFF00480069> /d << /x 1 >> >> "
    "/Internal << /Description (inside) >> >> "
    "/image << /ID 9 /Name /image /Subtype /Image /Rect [0 0 50 50] /scale [2] /dpi [72 96] "
    "/defaultimage (a/b.png) /Locked true >> "
    ">> >>";

class StoredTreeGolden : public ::testing::Test {
 protected:
  korvid::testing::TempDir folder_;
};

TEST_F(StoredTreeGolden, SavedBlockTreesEqualTheOnesSavedBefore) {
  const std::string blank = folder_.File("blank.pdf");
  const std::string made = folder_.File("made.pdf");
  const std::string resaved = folder_.File("resaved.pdf");
  WriteBlankPdf(blank, 3, [](QPDF& qpdf, QPDFObjectHandle& page, int index) {
    if (index == 2) page.replaceKey("/PieceInfo", StoredTree(qpdf, kHandWrittenTree));
  });
  {
    BlockPages pages;
    viewer::Document& doc = pages.Open(blank);
    MakeBlocks(pages, *pages.Page(doc, 0));
    MakeBlocks(pages, *pages.Page(doc, 1));
    pages.Page(doc, 2)->Validate(false);
    pages.Save(doc, made);
  }
  {
    // Opened again and every page written again from what was read.
    BlockPages pages;
    viewer::Document& doc = pages.Open(made);
    for (int index = 0; index < 3; ++index) pages.Page(doc, index)->Validate(false);
    pages.Save(doc, resaved);
  }
  ASSERT_TRUE(korvid::testing::QpdfCheckPasses(made));
  ASSERT_TRUE(korvid::testing::QpdfCheckPasses(resaved));
  const std::string dump =
      Section("made and saved", DumpBlockTrees(made)) + Section("opened and saved again", DumpBlockTrees(resaved));

  if (std::getenv("KORVID_UPDATE_GOLDEN")) {
    std::ofstream(kGolden, std::ios::binary) << dump;
    GTEST_SKIP() << "golden file rewritten: " << kGolden;
  }
  std::ifstream in(kGolden, std::ios::binary);
  ASSERT_TRUE(in) << kGolden;
  std::ostringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump, golden.str());
}

}  // namespace
