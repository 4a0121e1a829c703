// The block clipboard through the Edit commands of the active block tool:
// copies land where their sources were relative to the crop box, names get
// "." and a counter, a paste is one undo step, and snapshots outlive their
// sources and the source document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "blocktool/collections/AdvancedCopy.h"
#include "blocktool/model/Service.h"
#include "support/BlockToolFixture.h"
#include "support/PdfTestSupport.h"
#include "viewer/core/Document.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/Host.h"
#include "viewer/core/MenuModel.h"
#include "viewer/core/PageView.h"

namespace korvid::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the clipboard through the menu commands by item name, as a user would. doc_ is the
// document the commands act on.
class Clipboard : public BlockToolTest {
 protected:
  // Choose and Enabled expect the named item to exist in the menu model.
  void Choose(const char* name) { Host().ChooseMenuItem(*Host().Menus().FindItem(name)); }
  bool Enabled(const char* name) { return Host().Menus().FindItem(name)->IsEnabled(); }
  void Copy() { Choose("Zolt:Copy_Markup_Block"); }
  void Cut() { Choose("Zolt:Cut_Markup_Block"); }
  void Paste() { Choose("Zolt:Paste_Markup_Block"); }
  // Makes another document the one the commands act on.
  void SwitchTo(const std::string& path) {
    doc_ = &harness_->Open(path);
    // The block tool is activated again after the open, so that the Edit commands act on the newly
    // opened document.
    Host().SetActiveTool(Host().Tools().ByTypeName("MarkupContent"), true);
  }
  // Gives the block's page-space rectangle as "left bottom right top", converted from fixed point.
  // This makes positions comparable as plain text.
  std::string PageRectText(const std::string& name) {
    const host::ASFixedRect r = Named(name)->BlockRectFx();
    std::ostringstream text;
    text << host::FixedToFloat(r.left) << " " << host::FixedToFloat(r.bottom) << " " << host::FixedToFloat(r.right)
         << " " << host::FixedToFloat(r.top);
    return text.str();
  }
};

// Each paste appends the copies in copy order with the next counter, so two pastes give ".1" then
// ".2". On the same page each copy keeps its source's rectangle.
TEST_F(Clipboard, CopiesPastedOnTheSamePageLieOnTheirSourcesWithNumberedNames) {
  CMarkupBlock& price = AddBlock("Price", {100, 100, 200, 150});
  CMarkupBlock& total = AddBlock("Total", {100, 200, 200, 250});
  AddBlock("Other", {300, 300, 400, 350});
  Select({&price, &total});
  Copy();
  EXPECT_EQ(AdvancedCopy.GetSize(), 2);
  Paste();
  Paste();
  EXPECT_THAT(Names(), ElementsAre("Price", "Total", "Other", "Price.1", "Total.1", "Price.2", "Total.2"));
  EXPECT_EQ(PageRectText("Price.1"), PageRectText("Price"));
  EXPECT_EQ(PageRectText("Total.2"), PageRectText("Total"));
  EXPECT_THAT(SelectedNames(), ElementsAre("Price", "Total")) << "pasted blocks are not selected";

  // Undo removes only the last paste, taking the names from seven to five.
  Page().RestoreLastBackup();
  EXPECT_THAT(Names(), ElementsAre("Price", "Total", "Other", "Price.1", "Total.1")) << "one undo per paste";

  const std::map<std::string, SavedBlock> saved = SaveAndReopen();
  ASSERT_EQ(saved.size(), 5u);
  // The rectangle is in screen space, and Total.1 sits where Total was.
  EXPECT_EQ(saved.at("Total.1").rect, (host::AVRect{100, 200, 200, 250}));
}

// CopyGroup is called directly because the Copy command is disabled without a selection. Copying
// nothing empties the clipboard and disables Paste, and only A is saved.
TEST_F(Clipboard, AnEmptySelectionEmptiesTheClipboard) {
  CMarkupBlock& a = AddBlock("A", {100, 100, 200, 150});
  Select({&a});
  Copy();
  EXPECT_TRUE(Enabled("Zolt:Paste_Markup_Block"));
  Selection().ClearAll();
  AdvancedCopy.CopyGroup(doc_);  // the command itself is disabled without a selection
  EXPECT_EQ(AdvancedCopy.GetSize(), 0);
  EXPECT_FALSE(Enabled("Zolt:Paste_Markup_Block"));
  EXPECT_THAT(SaveAndReopen(), ::testing::SizeIs(1));
}

// Cut puts both blocks on the clipboard but deletes only the unlocked one, and it clears the
// selection. After undo, Open is back ahead of Locked. The paste then copies both, with the lock
// carried over.
TEST_F(Clipboard, CutCopiesEveryMemberButRemovesOnlyTheUnlockedOnes) {
  CMarkupBlock& open = AddBlock("Open", {100, 100, 200, 150});
  CMarkupBlock& locked = AddBlock("Locked", {100, 200, 200, 250}, PropText, true);
  Select({&open, &locked});
  Cut();
  EXPECT_EQ(AdvancedCopy.GetSize(), 2);
  EXPECT_THAT(Names(), ElementsAre("Locked"));
  EXPECT_THAT(SelectedNames(), IsEmpty());
  Choose("Zolt:Undo_Markup_Block");
  EXPECT_THAT(Names(), ElementsAre("Open", "Locked"));
  Paste();
  EXPECT_THAT(Names(), ElementsAre("Open", "Locked", "Open.1", "Locked.1"));
  EXPECT_TRUE(Named("Locked.1")->Lock()) << "a copy is a copy of every property";
  EXPECT_THAT(SaveAndReopen(), ::testing::SizeIs(4));
}

// The copy's AcroForm property holds a null Cos object, while the source keeps the field it was
// tagged with.
TEST_F(Clipboard, APastedBlockIsNotBoundToItsSourcesFormField) {
  CMarkupBlock& bound = AddBlock("Bound", {100, 100, 200, 150});
  const host::CosObj field = doc_->GetPDDoc()->GetCosDoc()->NewDict(true, 1);
  bound.PropertyList()->GetProperty("AcroForm")->TagCosObj(field);
  Select({&bound});
  Copy();
  Paste();
  EXPECT_TRUE(Named("Bound.1")->PropertyList()->GetProperty("AcroForm")->TagCosObj().IsNull());
  EXPECT_EQ(Named("Bound")->PropertyList()->GetProperty("AcroForm")->TagCosObj(), field);
}

// The source page is 792 points high, so screen y counts down from 792. The target's crop box [36
// 36 576 756] puts its top-left corner at (36, 756). The paste keeps x at 100 from the left edge
// and the top 192 below the top edge. That gives left 36+100=136, top 756-192=564, and bottom
// 564-100=464.
TEST_F(Clipboard, APasteKeepsTheDistanceFromTheCropBoxsTopLeftCorner) {
  const std::string cropped = folder_.File("cropped.pdf");
  korvid::test::WritePdf(cropped, [](QPDF& qpdf) {
    QPDFObjectHandle page = korvid::test::AddPage(qpdf, {});
    page.replaceKey("/CropBox", QPDFObjectHandle::parse("[36 36 576 756]"));
  });
  // Screen y 292 is page y 792-292=500, and screen y 192 is page y 600.
  CMarkupBlock& a = AddBlock("A", {100, 192, 200, 292});  // page space 100 500 200 600
  ASSERT_EQ(PageRectText("A"), "100 500 200 600");
  Select({&a});
  Copy();
  SwitchTo(cropped);
  Paste();
  EXPECT_EQ(PageRectText("A"), "136 464 236 564") << "36 points right, 36 points down";
  EXPECT_EQ(RectOf("A"), (host::AVRect{100, 192, 200, 292})) << "the same place on screen";
}

// The snapshot outlives its source document, including the fontsize of 17. The target already has
// a "Price", so the pastes are numbered .1 and .2. path_ is switched so SaveAndReopen reads the
// target. Price.2 takes its source's rectangle, not the existing Price's.
TEST_F(Clipboard, APasteIntoAnotherDocumentWorksAfterTheSourceWasClosed) {
  const std::string target = folder_.File("target.pdf");
  korvid::test::WriteOnePagePdf(target);
  CMarkupBlock& price = AddBlock("Price", {100, 100, 200, 150});
  price.PropertyList()->UpdateProperty("fontsize", "17");
  Select({&price});
  Copy();
  Host().Documents().Close(*doc_, true);

  SwitchTo(target);
  AddBlock("Price", {300, 300, 400, 350});
  Paste();
  Paste();
  EXPECT_THAT(Names(), ElementsAre("Price", "Price.1", "Price.2"));
  EXPECT_EQ(Named("Price.1")->PropertyList()->GetProperty("fontsize")->TagValue(), "17");
  path_ = target;
  const std::map<std::string, SavedBlock> saved = SaveAndReopen();
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved.at("Price.2").rect, (host::AVRect{100, 100, 200, 150}));
}

TEST_F(Clipboard, APageWhoseBlocksCannotBeEditedTakesNoPaste) {
  const std::string newer = folder_.File("newer.pdf");
  korvid::test::WritePdf(newer, [](QPDF& qpdf) {
    QPDFObjectHandle page = korvid::test::AddPage(qpdf, {});
    // This stored tree declares version 9.0; the test expects the blocks of such a page not to be
    // editable.
    page.replaceKey("/PieceInfo", QPDFObjectHandle::parse("<< /Korvid << /LastModified (D:20240101000000) "
                                                          "/Private << /Version 9.0 /Blocks << >> >> >> >>"));
  });
  CMarkupBlock& a = AddBlock("A", {100, 100, 200, 150});
  Select({&a});
  Copy();
  SwitchTo(newer);
  // The flags are captured before the paste so the test can show that the refused paste leaves the
  // document unchanged.
  const int flags = doc_->GetPDDoc()->Flags();
  AdvancedCopy.PasteGroup(doc_);
  EXPECT_EQ(Service.GetDocMarkupPageCollection(doc_), nullptr);
  EXPECT_EQ(doc_->GetPDDoc()->Flags(), flags);
  EXPECT_EQ(AdvancedCopy.GetSize(), 1) << "the clipboard keeps its contents";
}

}  // namespace
}  // namespace korvid::testing
