// Blocks stored in real files: written through the viewer's save, read with
// qpdf from outside, opened again in a fresh viewer and compared.
#include <gtest/gtest.h>

#include <set>

#include "blocktool/model/Service.h"
#include "support/BlockPages.h"

namespace {

using korvid::testing::BlockPages;
using korvid::testing::BlocksByName;
using korvid::testing::SavedFile;
using korvid::testing::SetValue;
using korvid::testing::StoredTree;
using korvid::testing::Value;
using korvid::testing::WriteBlankPdf;

using MakeBlocks = std::function<void(BlockPages&, CMarkupPageCollection&)>;
using CheckBlocks = std::function<void(BlockPages&, CMarkupPageCollection&)>;

// getKeys answers names with their leading slash; substr(1) drops it, so the sets can be compared
// with bare names such as "Rect".
std::set<std::string> Keys(QPDFObjectHandle dict) {
  std::set<std::string> keys;
  for (const std::string& key : dict.getKeys()) keys.insert(key.substr(1));
  return keys;
}

// Replaces every '.' with separator: with ',' "12.5" becomes "12,5", and with '.' the text comes
// back unchanged.
std::string Local(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

// Blocks made on page 1 of a blank file and saved to out.pdf, which qpdf
// accepts; answers the saved file's path (in folder).
std::string WriteBlocks(const korvid::testing::TempDir& folder, const MakeBlocks& make, char separator = '.') {
  const std::string in = folder.File("in.pdf");
  const std::string out = folder.File("out.pdf");
  // Two pages are written, but only the first receives blocks.
  WriteBlankPdf(in, 2);
  BlockPages pages(separator);
  viewer::Document& doc = pages.Open(in);
  make(pages, *pages.Page(doc, 0));
  pages.Save(doc, out);
  // EXPECT rather than ASSERT, so the path is still answered and the caller's checks run even when
  // qpdf rejects the file.
  EXPECT_TRUE(korvid::testing::QpdfCheckPasses(out));
  return out;
}

// The saved file opened in a fresh viewer; check sees its first page.
void ReadBlocks(const std::string& path, const CheckBlocks& check, char separator = '.') {
  // A new BlockPages, so nothing from writing carries over; separator must be the one the file was
  // written with for local text to compare equal.
  BlockPages pages(separator);
  viewer::Document& doc = pages.Open(path);
  CMarkupPageCollection* page = pages.Page(doc, 0);
  // ASSERT in a void function returns at once, so check never sees a null page.
  ASSERT_NE(page, nullptr);
  check(pages, *page);
}

class Storage : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder, so file names such as in.pdf and out.pdf never clash
  // between tests.
  korvid::testing::TempDir folder_;
};

TEST_F(Storage, NewBlocksStoreTheirRequiredAndChangedPropertiesAndReadBackWhole) {
  std::map<std::string, std::map<std::string, std::string>> written;
  const std::string out = WriteBlocks(folder_, [&](BlockPages& pages, CMarkupPageCollection& page) {
    for (const PropertyClass kind : {PropText, PropImage, PropPDF}) {
      // page.GetSize() is 0, 1 and 2 before the three blocks are made, so their tops are 10, 70
      // and 130, each block 40 high with a 20-point gap.
      BlockRef block = pages.NewBlock(page, {10, 10 + 60 * page.GetSize(), 110, 50 + 60 * page.GetSize()}, kind);
      SetValue(*block, "Description", "note");
      // Records every in-memory value, keyed by block name and then by property name; these are
      // the values compared after reading back.
      block->PropertyList()->ForEachProperty(
          [&](const CMarkupProperties& p) { written[block->BlockName()][p.TagName()] = p.TagValue(); });
    }
  });
  SavedFile saved(out);
  // Only the required entries, fitmethod and the changed Description are stored; a text block also
  // stores fontname and fontsize.
  const std::set<std::string> common = {"ID", "Name", "Type", "Subtype", "Rect", "fitmethod", "Description"};
  std::set<std::string> text = common;
  text.insert({"fontname", "fontsize"});
  // written is a std::map, so the walk goes in order of block name, and expected lines up only if
  // that order is text, image, PDF.
  const std::vector<std::set<std::string>> expected = {text, common, common};
  int index = 0;
  for (const auto& [name, values] : written) {
    SCOPED_TRACE(name);
    QPDFObjectHandle block = saved.Block(0, name);
    ASSERT_TRUE(block.isDictionary());
    // index counts the blocks walked so far, picking the matching key set.
    EXPECT_EQ(Keys(block), expected[static_cast<std::size_t>(index++)]);
  }
  ReadBlocks(out, [&](BlockPages&, CMarkupPageCollection& page) {
    const auto blocks = BlocksByName(page);
    // A count check first, so at() below cannot throw for a missing block.
    ASSERT_EQ(blocks.size(), written.size());
    for (const auto& [name, values] : written) {
      // Arrays read back with a blank after every element.
      for (const auto& [property, value] : values) {
        EXPECT_EQ(CService::TrimRight(Value(*blocks.at(name), property)), value) << property;
      }
    }
  });
}

TEST_F(Storage, TextFlowDecidesWhichOfItsPropertiesAreStored) {
  std::string flowing;
  std::string fixed;
  const std::string out = WriteBlocks(folder_, [&](BlockPages& pages, CMarkupPageCollection& page) {
    for (bool flow : {true, false}) {
      // The flowing block spans 10 to 50 and the fixed one 100 to 140, so the two never overlap.
      BlockRef block = pages.NewBlock(page, {10, flow ? 10 : 100, 110, flow ? 50 : 140});
      if (flow) SetValue(*block, "textflow", Service.GetStringByID(str::kTrue));
      SetValue(*block, "position", "10 20");
      SetValue(*block, "alignment", "right");
      SetValue(*block, "leading", "120%");
      (flow ? flowing : fixed) = block->BlockName();
    }
  });
  SavedFile saved(out);
  const std::set<std::string> flowKeys = Keys(saved.Block(0, flowing));
  // With textflow on, position is left out while alignment and leading are stored.
  EXPECT_EQ(flowKeys.count("position"), 0u);
  EXPECT_EQ(flowKeys.count("alignment"), 1u);
  EXPECT_EQ(flowKeys.count("leading"), 1u);
  const std::set<std::string> fixedKeys = Keys(saved.Block(0, fixed));
  // Without textflow it is the other way round: position is stored, and alignment and leading are
  // not.
  EXPECT_EQ(fixedKeys.count("position"), 1u);
  EXPECT_EQ(fixedKeys.count("alignment"), 0u);
  EXPECT_EQ(fixedKeys.count("leading"), 0u);
}

class StoredNumbers : public ::testing::TestWithParam<char> {};

TEST_P(StoredNumbers, TakeTheirStoredFormAndReadBackInLocalText) {
  // Each case runs once with '.' and once with ',' as the local decimal separator.
  const char separator = GetParam();
  const struct {
    PropertyClass kind;
    bool textflow;
    const char* property;
    const char* value;   // "." stands for the local separator
    const char* stored;  // as qpdf writes the object
    const char* back;
  } cases[] = {
      {PropText, false, "fontsize", "12", "12", "12"},
      {PropText, false, "fontsize", "12.5", "12.5", "12.50"},
      {PropText, false, "fontsize", "0.1", "0.1", "0.100"},
      {PropText, false, "margin", "1.0 2.0", "[ 1 2 ]", "1 2 "},
      {PropText, false, "charspacing", "100%", "[ 100.0 (%) ]", "100%"},
      {PropText, false, "charspacing", "7.5%", "[ 7.5 (%) ]", "7.50%"},
      {PropText, false, "position", "50 50", "[ 50 ]", "50 "},
      {PropImage, false, "scale", "2 2", "[ 2 ]", "2 "},
      {PropText, true, "tabalignchar", ",", "44", ","},
      {PropText, true, "tabalignchar", "\xF0\x9F\x98\x80", "128512", "\xF0\x9F\x98\x80"},
      // Too large for 16.16: a plain real, and a whole number as an integer.
      {PropText, false, "linewidth", "40000.5", "40000.50", "40000.50"},
      {PropPDF, false, "defaultpdfpage", "3000000000", "3000000000", "3000000000"},
  };
  std::vector<std::string> names;
  korvid::testing::TempDir folder;
  const std::string out = WriteBlocks(
      folder,
      [&](BlockPages& pages, CMarkupPageCollection& page) {
        // Blocks 20 high, stepped by 25, leave a 5-point gap; the twelve cases reach a top of 275.
        int top = 0;
        for (const auto& c : cases) {
          BlockRef block = pages.NewBlock(page, {10, top, 110, top + 20}, c.kind);
          top += 25;
          if (c.textflow) SetValue(*block, "textflow", Service.GetStringByID(str::kTrue));
          // The value is entered in local text, so with ',' "12.5" is set as "12,5".
          SetValue(*block, c.property, Local(c.value, separator));
          // names[i] belongs to cases[i]; both the stored check and the read-back look blocks up
          // by this index.
          names.push_back(block->BlockName());
        }
        // A first save into first.pdf before WriteBlocks saves to out.pdf, so the stored forms
        // checked below come from a second save of the same blocks. names[8] is the case that sets
        // tabalignchar to ",".
        pages.Save(*pages.Harness().Host().Documents().Front(), folder.File("first.pdf"));
        // Writing leaves the value in memory as it was.
        EXPECT_EQ(Value(*page.GetBlock(page.IsBlockNameKnown(names[8])), "tabalignchar"), ",");
      },
      separator);
  SavedFile saved(out);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].value);
    // unparse gives qpdf's text for the object, so "[ 1 2 ]" and "12.5" are compared exactly as
    // written.
    EXPECT_EQ(saved.Block(0, names[i]).getKey(std::string("/") + cases[i].property).unparse(), cases[i].stored);
  }
  ReadBlocks(
      out,
      [&](BlockPages&, CMarkupPageCollection& page) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
          SCOPED_TRACE(cases[i].value);
          const CMarkupBlock* block = page.GetBlock(page.IsBlockNameKnown(names[i]));
          ASSERT_NE(block, nullptr);
          // back is turned into local text as well: "12.50" is expected as "12,50" when the
          // separator is ','.
          EXPECT_EQ(Value(*block, cases[i].property), Local(cases[i].back, separator));
        }
      },
      separator);
}

// Runs the whole StoredNumbers suite once per separator.
INSTANTIATE_TEST_SUITE_P(Separators, StoredNumbers, ::testing::Values('.', ','));

TEST_F(Storage, RulerKeepsEveryPosition) {
  std::string name;
  const std::string out = WriteBlocks(folder_, [&](BlockPages& pages, CMarkupPageCollection& page) {
    BlockRef block = pages.NewBlock(page, {10, 10, 110, 50});
    SetValue(*block, "textflow", Service.GetStringByID(str::kTrue));
    SetValue(*block, "hortabmethod", Service.GetStringByID(str::kRulerTabMethod));
    // The repeated 10 is intended; the check below shows that equal stops are all kept.
    SetValue(*block, "ruler", "10 10 20");
    SetValue(*block, "tabalignment", "left left right");
    block->PropertyList()->ParseTexFlowRuler();
    name = block->BlockName();
  });
  SavedFile saved(out);
  // Three stops in, three out, the duplicate included.
  EXPECT_EQ(saved.Block(0, name).getKey("/ruler").unparse(), "[ 10 10 20 ]");
  // Alignments are stored as names, one per stop, in the same order.
  EXPECT_EQ(saved.Block(0, name).getKey("/tabalignment").unparse(), "[ /left /left /right ]");
}

TEST_F(Storage, CustomPropertiesGoUnderTheirUTF8NameAndReadBackAsCustomOnly) {
  const std::string name =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  const std::string in = folder_.File("custom.pdf");
  // A stored Custom holding a dictionary, a nested Custom, and an entry named
  // like a standard property; an Internal holding a standard property.
  WriteBlankPdf(in, 1, [](QPDF& qpdf, QPDFObjectHandle& page, int) {
    // One block with ID 1 whose Custom holds a nested dictionary, a nested Custom, a standard name
    // and a plain number; its Internal holds a standard property and a Custom of its own.
    page.replaceKey("/PieceInfo", StoredTree(qpdf,
                                             "<< /Version 7.0 /Blocks << /a << /ID 1 /Name /a /Custom << "
                                             "/Deep << /x 1 >> /Custom << /y (z) >> /fontsize 30 /Count 3 >> "
                                             "/Internal << /Description (inside) /Custom << /w 1 >> >> >> >> >>"));
  });
  {
    BlockPages pages;
    viewer::Document& doc = pages.Open(in);
    CMarkupPageCollection& page = *pages.Page(doc, 0);
    // ID 1 is the block written into the tree above.
    CMarkupBlock& stored = *page.GetBlock(1);
    CMarkupBlockProperties& list = *stored.PropertyList();
    // Keys inside nested dictionaries do not become properties at any depth.
    EXPECT_EQ(list.GetProperty("Deep"), nullptr);
    EXPECT_EQ(list.GetProperty("Custom"), nullptr);
    EXPECT_EQ(list.GetProperty("y"), nullptr);
    EXPECT_EQ(list.GetProperty("w"), nullptr);
    // fontsize under Custom is not taken as the standard property: it keeps its default "12" and
    // its text class.
    EXPECT_EQ(Value(stored, "fontsize"), "12");
    EXPECT_EQ(list.GetProperty("fontsize")->GetStoredClass(), PropText);
    // A plain entry of Custom becomes a custom-class property holding its value.
    EXPECT_EQ(Value(stored, "Count"), "3");
    EXPECT_EQ(list.GetProperty("Count")->GetStoredClass(), PropCustom);
    EXPECT_EQ(Value(stored, "Description"), "inside");
    // Description read from Internal carries the internal mode.
    EXPECT_TRUE(list.GetProperty("Description")->TagHasMode(mode::kInternal));
    // Adds a custom property under a non-ASCII UTF-8 name, with a non-ASCII value set on the next
    // line.
    list.AddNewProperty(name, "", "", PropCustom, 0);
    list.GetProperty(name)->TagValue("gro\xC3\x9F");
    stored.Validate(false);
    page.Validate(false);
    pages.Save(doc, folder_.File("out.pdf"));
  }
  SavedFile saved(folder_.File("out.pdf"));
  QPDFObjectHandle custom = saved.Block(0, "a").getKey("/Custom");
  // Only Count and the new name are written back; Deep, the nested Custom and fontsize are gone.
  EXPECT_EQ(Keys(custom), (std::set<std::string>{"Count", name}));
  // getUTF8Value shows the value is stored as text that decodes back to the same UTF-8 bytes.
  EXPECT_EQ(custom.getKey("/" + name).getUTF8Value(), "gro\xC3\x9F");
  // The Internal dictionary read in is not written out again.
  EXPECT_FALSE(saved.Block(0, "a").hasKey("/Internal"));
  ReadBlocks(folder_.File("out.pdf"), [&](BlockPages&, CMarkupPageCollection& page) {
    const CMarkupProperties* property = page.GetBlock(1)->PropertyList()->GetProperty(name);
    ASSERT_NE(property, nullptr);
    // The name read back keeps its UTF-8 bytes.
    EXPECT_EQ(property->TagASTextName().UTF8(), name);
    EXPECT_EQ(property->TagValue(), "gro\xC3\x9F");
  });
}

TEST_F(Storage, AColourSetToNoneIsNotStoredAndReadsBackAsTheDefault) {
  std::string name;
  const std::string out = WriteBlocks(folder_, [&](BlockPages& pages, CMarkupPageCollection& page) {
    BlockRef block = pages.NewBlock(page, {10, 10, 110, 50});
    // An empty value stands for no colour.
    SetValue(*block, "fillcolor", "");
    SetValue(*block, "strokecolor", "DeviceRGB [1 0 0]");
    // Components that do not fit the space: nothing rather than a broken entry.
    SetValue(*block, "backgroundcolor", "DeviceRGB [1 0]");
    name = block->BlockName();
  });
  SavedFile saved(out);
  // Neither the empty colour nor the one with too few components leaves a key.
  EXPECT_FALSE(saved.Block(0, name).hasKey("/fillcolor"));
  EXPECT_FALSE(saved.Block(0, name).hasKey("/backgroundcolor"));
  // The colour is stored as a space name followed by an array of reals.
  EXPECT_EQ(saved.Block(0, name).getKey("/strokecolor").unparse(), "[ /DeviceRGB [ 1.0 0.0 0.0 ] ]");
  ReadBlocks(out, [&](BlockPages&, CMarkupPageCollection& page) {
    const CMarkupBlock& block = *BlocksByName(page).at(name);
    // A missing fillcolor reads back as the default "DeviceGray [0]".
    EXPECT_EQ(Value(block, "fillcolor"), "DeviceGray [0]");
    EXPECT_EQ(Value(block, "strokecolor"), "DeviceRGB [1 0 0]");
  });
}

// Page 1 holds a block beside another application's entry; page 2 only a block.
void WriteTwoPagesWithOneBlockEach(const std::string& path) {
  // index is the page index; both pages get a tree, and only the first gets the extra entry.
  WriteBlankPdf(path, 2, [](QPDF& qpdf, QPDFObjectHandle& page, int index) {
    QPDFObjectHandle pieceInfo =
        StoredTree(qpdf, "<< /Version 7.0 /PluginVersion (3.4) /Blocks << /b" + std::to_string(index) +
                             " << /ID 1 /Name /b" + std::to_string(index) + " /Rect [10 10 110 50] >> >> >>");
    if (index == 0) pieceInfo.replaceKey("/Other", QPDFObjectHandle::parse("<< /Private (theirs) >>"));
    page.replaceKey("/PieceInfo", pieceInfo);
  });
}

TEST_F(Storage, APageWhoseLastBlockWasDeletedHoldsNoTreeAndKeepsOtherEntries) {
  const std::string in = folder_.File("in.pdf");
  WriteTwoPagesWithOneBlockEach(in);
  {
    BlockPages pages;
    viewer::Document& doc = pages.Open(in);
    for (int index : {0, 1}) {
      CMarkupPageCollection& page = *pages.Page(doc, index);
      // ID 1 is the only block on each page, so each page is left empty.
      page.DeleteBlock(page.GetBlock(1));
    }
    pages.Save(doc, folder_.File("out.pdf"));
  }
  ASSERT_TRUE(korvid::testing::QpdfCheckPasses(folder_.File("out.pdf")));
  SavedFile saved(folder_.File("out.pdf"));
  // Only our entry is removed from the first page; the other application's entry stays with its
  // content.
  EXPECT_EQ(Keys(saved.Page(0).getKey("/PieceInfo")), std::set<std::string>{"Other"});
  EXPECT_EQ(saved.Page(0).getKey("/PieceInfo").getKey("/Other").getKey("/Private").getStringValue(), "theirs");
  // A page whose dictionary held nothing but our entry loses the whole dictionary.
  EXPECT_FALSE(saved.Page(1).hasKey("/PieceInfo"));
  // The page is dated by the write.
  EXPECT_EQ(saved.Page(0).getKey("/LastModified").getStringValue().substr(0, 2), "D:");
}

TEST_F(Storage, FormatVersionsDecideWhatIsReadAndKept) {
  const struct {
    const char* version;  // "" for a page without a tree
    double read;
    bool supported;
  } cases[] = {{"5", 5, true},   {"5.0", 5, true},  {"", 0, true},    {"7.9", 7.9, true},
               {"(7)", 0, true}, {"8.0", 8, false}, {"12", 12, false}};
  const std::string in = folder_.File("versions.pdf");
  // One page per case, in case order; a page for "" is left without a tree.
  WriteBlankPdf(in, static_cast<int>(std::size(cases)), [&](QPDF& qpdf, QPDFObjectHandle& page, int index) {
    const std::string version = cases[index].version;
    if (version.empty()) return;
    page.replaceKey("/PieceInfo", StoredTree(qpdf, "<< /Version " + version +
                                                       " /PluginVersion (2.0) /Blocks << /v << /ID 1 /Name /v "
                                                       "/Rect [10 10 110 50] >> >> >>"));
  });
  // A snapshot of the version 8.0 page (index 5), taken before the viewer opens the file, to show
  // the later save leaves it untouched.
  const std::string storedNewer = SavedFile(in).Korvid(5).unparseResolved();
  {
    BlockPages pages;
    viewer::Document& doc = pages.Open(in);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].version);
      // Cleared for every page, so each page's alert count stands alone.
      pages.ClearAlerts();
      CMarkupPageCollection* page = pages.Page(doc, static_cast<int>(i));
      // For an unsupported version, Page answers nullptr while the document's collection still
      // holds the loaded page.
      CMarkupPageCollection* loaded = pages.DocCollection(doc)->PageCollection(static_cast<int>(i));
      ASSERT_NE(loaded, nullptr);
      // "(7)" is a string, not a number, and reads as 0, the same as a page with no tree.
      EXPECT_NEAR(loaded->BlockFormatVersion(), cases[i].read, 1e-4);
      EXPECT_EQ(page != nullptr, cases[i].supported);
      // Versions 8 and 12 each raise exactly one alert.
      EXPECT_EQ(pages.Alerts().size(), cases[i].supported ? 0u : 1u);
      // A page holds its block only when its version is supported and it has a tree.
      EXPECT_EQ(loaded->GetSize(), cases[i].supported && *cases[i].version ? 1 : 0);
    }
    // Reading relabels the tree in the open document; the collection keeps
    // the version it read.
    const host::CosObj version = pages.DocCollection(doc)
                                     ->PageCollection(0)
                                     ->GetPageCosObj()
                                     .DictGet("PieceInfo")
                                     .DictGet("Korvid")
                                     .DictGet("Private")
                                     .DictGet("Version");
    // The first page stored an integer 5; after reading it holds the real 7.0.
    EXPECT_EQ(version.Type(), host::CosType::Real);
    EXPECT_DOUBLE_EQ(version.RealValue(), 7.0);
    // The move changes the first page, so the save below writes that page's tree again.
    pages.Page(doc, 0)->GetBlock(1)->MoveBlock(5, 5);
    pages.Save(doc, folder_.File("out.pdf"));
  }
  SavedFile saved(folder_.File("out.pdf"));
  // The saved page carries the 7.0 label, and the "2.0" stored with it is not kept.
  EXPECT_EQ(saved.Korvid(0).getKey("/Private").getKey("/Version").unparse(), "7.0");
  EXPECT_EQ(saved.Korvid(0).getKey("/Private").getKey("/PluginVersion").getStringValue(), "3.4");
  // A tree of a later format is left exactly as it was.
  EXPECT_EQ(saved.Korvid(5).unparseResolved(), storedNewer);
}

TEST_F(Storage, UnknownKeysAndEntriesOfTheWrongKindAreDropped) {
  const std::string in = folder_.File("in.pdf");
  WriteBlankPdf(in, 1, [](QPDF& qpdf, QPDFObjectHandle& page, int) {
    page.replaceKey("/PieceInfo", StoredTree(qpdf,
                                             "<< /Version 7.0 /Blocks << /u << /ID 1 /Name /u /Unknown 1 "
                                             "/fontsize (30) /Subtype (Text) /Rect [10 10 110 50] >> "
                                             "/r << /ID 2 /Name /r /Rect [0 0 40000 10] /textflow true "
                                             "/tabalignchar 55296 >> >> >>"));
  });
  {
    BlockPages pages;
    viewer::Document& doc = pages.Open(in);
    CMarkupBlock& block = *pages.Page(doc, 0)->GetBlock(1);
    // The string fontsize is dropped, so the default "12" stays.
    EXPECT_EQ(Value(block, "fontsize"), "12");
    EXPECT_EQ(block.PropertyList()->GetProperty("Unknown"), nullptr);
    // A rectangle beyond any page and a character code that is no character
    // are not taken; the block itself is.
    CMarkupBlock& odd = *pages.Page(doc, 0)->GetBlock(2);
    // The rectangle that is rejected leaves the block's rectangle empty.
    EXPECT_EQ(odd.BlockRect(), host::AVRect{});
    // The rejected character code leaves tabalignchar at its default ".".
    EXPECT_EQ(Value(odd, "tabalignchar"), ".");
    // Moving by (0, 10) lowers both stored y values by 10: [10 10 110 50] becomes [10 0 110 40].
    block.MoveBlock(0, 10);
    pages.Save(doc, folder_.File("out.pdf"));
  }
  SavedFile saved(folder_.File("out.pdf"));
  // Saving writes only known keys of the right kind, so Unknown is gone and fontsize holds the
  // number 12.
  EXPECT_FALSE(saved.Block(0, "u").hasKey("/Unknown"));
  EXPECT_EQ(saved.Block(0, "u").getKey("/fontsize").unparse(), "12");
  EXPECT_EQ(saved.Block(0, "u").getKey("/Rect").unparse(), "[ 10 0 110 40 ]");
}

TEST_F(Storage, APageWithABlockThatCannotBeWrittenKeepsItsTreeAndTheDocumentItsChangesUntilTheNextSave) {
  const std::string in = folder_.File("in.pdf");
  WriteTwoPagesWithOneBlockEach(in);
  // The first page's block tree before any change, compared below with what the failed save
  // writes.
  const std::string before = SavedFile(in).Blocks(0).unparseResolved();
  BlockPages pages;
  viewer::Document& doc = pages.Open(in);
  // Reads the host's needs-save flag for the document.
  const auto modified = [&] { return (doc.GetPDDoc()->Flags() & host::kPDDocNeedsSave) != 0; };
  CMarkupPageCollection& page = *pages.Page(doc, 0);
  // Placed beside b0 at x 200 to 300, so the clash comes only from the name.
  BlockRef added = pages.NewBlock(page, {200, 10, 300, 50});
  // Two blocks under one name would merge into one dictionary.
  SetValue(*added, "Name", "b0");
  pages.ClearAlerts();
  pages.Save(doc, folder_.File("first.pdf"));
  // The save raises one alert, and it quotes the clashing name.
  ASSERT_EQ(pages.Alerts().size(), 1u);
  EXPECT_NE(pages.Alerts()[0].find("\"b0\""), std::string::npos);
  // The page fails validation and the document stays marked as changed.
  EXPECT_FALSE(page.Validate());
  EXPECT_TRUE(modified()) << "the file lacks the page's changes: the document still needs a save";
  EXPECT_TRUE(korvid::testing::QpdfCheckPasses(folder_.File("first.pdf")));
  // The file is still valid, and its first page holds the tree as it was before.
  EXPECT_EQ(SavedFile(folder_.File("first.pdf")).Blocks(0).unparseResolved(), before);

  // Closing asks; saving there fails the same way, so the document stays open.
  pages.ClearAlerts();
  // Answers the close question with choice 1; the save attempted on closing fails again, so two
  // alerts are raised and Close answers false.
  pages.Harness().FrontEnd().QueueAlertAnswer(1);
  EXPECT_FALSE(doc.Close(false));
  ASSERT_EQ(pages.Alerts().size(), 2u);
  EXPECT_EQ(pages.Alerts()[0], "Save the changes to \"first.pdf\" before closing?");
  EXPECT_TRUE(modified());

  // A distinct name removes the clash, so this save passes validation and clears the needs-save
  // flag.
  SetValue(*added, "Name", "b1");
  pages.Save(doc, folder_.File("second.pdf"));
  EXPECT_TRUE(page.Validate());
  EXPECT_FALSE(modified());
  // Both blocks now sit side by side in the first page's tree.
  EXPECT_EQ(Keys(SavedFile(folder_.File("second.pdf")).Blocks(0)), (std::set<std::string>{"b0", "b1"}));
}

TEST_F(Storage, TheSavedTreeHasTheDocumentedShapeSeenFromOutside) {
  const std::string out = WriteBlocks(folder_, [&](BlockPages& pages, CMarkupPageCollection& page) {
    BlockRef block = pages.NewBlock(page, {10, 10, 110, 50});
    // A custom property, a renamed block, a locked flag and a colour, so the outside check sees
    // each kind of entry.
    block->PropertyList()->AddNewProperty("Note", "", "", PropCustom, 0);
    SetValue(*block, "Note", "text");
    SetValue(*block, "Name", "Headline");
    SetValue(*block, "Locked", Service.GetStringByID(str::kTrue));
    SetValue(*block, "strokecolor", "DeviceCMYK [0 1 1 0]");
  });
  const std::string command =
      "/usr/bin/python3 '" KORVID_SOURCE_DIR "/tests/blocktool/model/check_stored_tree.py' '" + out + "' Headline";
  // A zero result from std::system means the Python check accepted the saved tree.
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
