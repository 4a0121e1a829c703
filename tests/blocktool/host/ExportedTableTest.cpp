// The block tool's exported table "Zolt:MarkUp_Content", called as another
// plug-in calls it: blocks made over form fields, linked, refilled and
// undone, and their properties set with the answers the caller relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocktool/host/EnumSysFonts.h"
#include "blocktool/host/MarkupContentHFTCalls.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/ColorSpaceProperty.h"
#include "support/BlockPages.h"
#include "viewer/core/Host.h"

namespace {

using namespace markup_hft;
using korvid::testing::AddTextWidget;
using korvid::testing::BlockPages;
using korvid::testing::SavedFile;
using korvid::testing::StoredTree;
using korvid::testing::Value;
using korvid::testing::WriteBlankPdf;

// Most conversions use this pair of flags. Tests add ModeUpdateBlock to it, or use
// ModeRemoveConverted instead.
constexpr ConvertingAcroFormMode kKeep = ModeKeepConverted | ModeKeepOthers;

class ExportedTable : public ::testing::Test {
 protected:
  // table_ is bound from the harness inside pages_. pages_ must stay declared before table_ so it
  // is built first.
  ExportedTable() : table_(Bind(pages_.Harness().Host().Core())) {}

  // A one-page document with the text fields "a" and "b"; stored blocks
  // given as "/Name << ... >>" entries.
  viewer::Document& OpenForm(const std::string& storedBlocks = "", const std::string& version = "7.0") {
    WriteBlankPdf(pages_.File("form.pdf"), 1, [&](QPDF& qpdf, QPDFObjectHandle& page, int) {
      AddTextWidget(qpdf, page, "a", "10 700 110 720");
      AddTextWidget(qpdf, page, "b", "10 600 110 620");
      // With no stored blocks and the default version "7.0", the page is written with no
      // /PieceInfo at all.
      if (!storedBlocks.empty() || version != "7.0") {
        page.replaceKey("/PieceInfo",
                        StoredTree(qpdf, "<< /Version " + version + " /Blocks << " + storedBlocks + " >> >>"));
      }
    });
    viewer::Document& doc = pages_.Open(pages_.File("form.pdf"));
    // Alerts raised while opening are cleared, so the checks below see only those caused by the
    // calls under test.
    pages_.ClearAlerts();
    return doc;
  }
  // Index follows the annotation order of page 0: 0 is field "a" and 1 is field "b".
  host::PDAnnot Widget(viewer::Document& doc, int index) { return doc.GetPDDoc()->AcquirePage(0)->GetAnnot(index); }
  CMarkupPageCollection& Page(viewer::Document& doc) { return *pages_.Page(doc, 0); }

  std::int32_t Create(host::AVDoc* doc, const host::PDAnnot& widget, ConvertingAcroFormMode mode) {
    // The widget's PDF rectangle is turned into device coordinates through the page view, which is
    // the form the exported call takes. An invalid widget sends an empty rectangle.
    const host::AVRect rect = widget.IsValid() ? doc->GetPageView()->RectToDevice(widget.Rect()) : host::AVRect{};
    // -7 is the fallback result passed to CallOr.
    return CallOr<kCreateMarkupContentBlockFromAnnotation>(*table_, -7, doc, rect, widget, mode);
  }
  std::int32_t SetText(host::AVDoc* doc, std::int32_t id, const char* name, const std::string& text) {
    return CallOr<kSetMarkupContentBlockTextProperty>(*table_, -7, doc, id, name, host::ASText::FromUTF8(text));
  }
  std::int32_t SetColor(host::AVDoc* doc, std::int32_t id, const char* name, int code, double v0 = 0, double v1 = 0,
                        double v2 = 0) {
    host::PDColorValue color;
    color.space = static_cast<host::PDColorSpaceCode>(code);
    // Only three components are filled. Any fourth, as CMYK needs, keeps the value PDColorValue
    // starts with.
    color.value[0] = host::FloatToFixed(v0);
    color.value[1] = host::FloatToFixed(v1);
    color.value[2] = host::FloatToFixed(v2);
    return CallOr<kSetMarkupContentBlockColorProperty>(*table_, -7, doc, id, name, &color);
  }
  void PutToolDown() {
    viewer::Host& host = pages_.Harness().Host();
    // Putting the tool down means making the default tool the active one.
    host.SetActiveTool(host.Tools().Default(), true);
  }

  BlockPages pages_;
  const host::SelectorTable* table_;
};

TEST_F(ExportedTable, BlocksOverFieldsAreLinkedRefilledAndUndoneInOneStep) {
  ASSERT_NE(table_, nullptr);
  viewer::Document& doc = OpenForm();
  CMarkupPageCollection& page = Page(doc);
  const host::PDAnnot a = Widget(doc, 0);
  const host::PDAnnot b = Widget(doc, 1);

  // The activate and set-undo backup calls bracket the conversions as one step. That is why the
  // single RestoreLastBackup below removes all three blocks.
  Call<kActivateCurrentPageBackup>(*table_);
  EXPECT_EQ(Create(&doc, a, kKeep), 0) << "a page's first block has ID 0";
  EXPECT_EQ(page.BlockIDFromAnnotation(a), 0);
  EXPECT_EQ(Value(*page.GetBlock(0), "AcroForm_Flags"), "4");
  EXPECT_EQ(a.Flags(), 4) << "the field is hidden only while the block tool is active";
  // The block's fixed-point rectangle matches the field's even after the round trip through device
  // coordinates.
  EXPECT_EQ(page.GetBlock(0)->BlockRectFx(), a.Rect());

  EXPECT_EQ(Create(&doc, a, kKeep), 1) << "converted again: a new block";
  EXPECT_EQ(Value(*page.GetBlock(0), "AcroForm"), "0") << "the first block lost its link";
  EXPECT_EQ(page.BlockIDFromAnnotation(a), 1);
  // With ModeUpdateBlock the call returns the block linked to the field, 1, instead of making a
  // new one.
  EXPECT_EQ(Create(&doc, a, kKeep | ModeUpdateBlock), 1) << "refilled: the linked block";
  // The next free ID is 2, even though with ModeRemoveConverted this block is not linked to its
  // field.
  EXPECT_EQ(Create(&doc, b, ModeRemoveConverted | ModeKeepOthers), 2);
  EXPECT_EQ(page.BlockIDFromAnnotation(b), -1) << "a field to be removed is not linked";
  Call<kSetCurrentPageUndoBackup>(*table_);

  std::vector<std::string> names;
  for (const auto& [id, block] : page.Entries()) names.push_back(block->BlockName());
  // Each block is named "Block_" followed by its ID.
  EXPECT_EQ(names, (std::vector<std::string>{"Block_0", "Block_1", "Block_2"}));
  EXPECT_EQ(page.GetSelectedBlock(), nullptr);

  page.RestoreLastBackup();
  EXPECT_FALSE(page.HasValidBlocks()) << "one undo takes every block of the step";
  EXPECT_TRUE(pages_.Alerts().empty());
}

// A field already hidden by a block (tool active) records the flags it had
// before it was hidden, so that putting the tool down shows it again.
TEST_F(ExportedTable, AFieldConvertedTwiceWhileTheToolIsOnIsShownWhenItIsPutDown) {
  viewer::Document& doc = OpenForm();
  Call<kSetMarkupContentToolActive>(*table_);
  ASSERT_TRUE(IsMarkupToolActive());
  const host::PDAnnot a = Widget(doc, 0);
  const std::int32_t first = Create(&doc, a, kKeep);
  // While the tool is on, the hidden flag is added to the field's own flags of 4.
  EXPECT_EQ(a.Flags(), 4 | host::kPDAnnotHidden);
  const std::int32_t second = Create(&doc, a, kKeep);
  // The second block records 4, the flags from before hiding, not the hidden value the field has
  // now.
  EXPECT_EQ(Value(*Page(doc).GetBlock(second), "AcroForm_Flags"), "4");
  EXPECT_EQ(Create(&doc, a, kKeep | ModeUpdateBlock), second);
  EXPECT_EQ(Value(*Page(doc).GetBlock(second), "AcroForm_Flags"), "4");
  EXPECT_NE(first, second);
  PutToolDown();
  EXPECT_EQ(a.Flags(), 4);
  pages_.Save(doc, pages_.File("out.pdf"));
  SavedFile saved(pages_.File("out.pdf"));
  // Once the tool is down, the field is saved with its flags of 4, and the second block keeps its
  // /AcroForm link.
  EXPECT_EQ(saved.Page(0).getKey("/Annots").getArrayItem(0).getKey("/F").getIntValue(), 4);
  EXPECT_TRUE(saved.Block(0, "Block_" + std::to_string(second)).getKey("/AcroForm").isDictionary());
}

TEST_F(ExportedTable, ANewBlockTakesANameNoOtherBlockOfThePageHas) {
  // A copy named like the next new block, as pasting leaves one.
  viewer::Document& doc = OpenForm("/Block_1 << /ID 0 /Name /Block_1 /Rect [10 10 110 50] >>");
  const std::int32_t id = Create(&doc, Widget(doc, 0), kKeep);
  ASSERT_EQ(id, 1);
  EXPECT_EQ(Page(doc).GetBlock(id)->BlockName(), "Block_1_1");
  pages_.Save(doc, pages_.File("out.pdf"));
  EXPECT_TRUE(pages_.Alerts().empty()) << "the page is written without a clash";
  EXPECT_TRUE(SavedFile(pages_.File("out.pdf")).Block(0, "Block_1_1").isDictionary());
}

TEST_F(ExportedTable, TextPropertiesAreCutRepairedMadeUniqueOrCreated) {
  viewer::Document& doc =
      OpenForm("/Taken << /ID 0 /Name /Taken /Rect [10 10 110 50] >> /a_b << /ID 1 /Name /a_b /Rect [10 60 110 90] >>");
  const std::int32_t id = Create(&doc, Widget(doc, 0), kKeep);
  // This correspondence is what turns the fontname "Helv" into "Helvetica" below.
  EnumFontsTable.AddFontCorespondence(gCoreHFT->AtomFromString("Helv"), gCoreHFT->AtomFromString("Helvetica"));
  const std::string e = "\xC3\xA9";
  struct Case {
    const char* property;
    std::string value;
    std::int32_t status;
    std::string stored;
  };
  // Text is cut to 125 bytes. Take 124 x plus a two-byte character: 126 bytes, stored as 124
  // because a cut at 125 would split the character. Description is not cut. A taken name gets
  // "_1", and a slash becomes an underscore, so "a/b" becomes a_b, which is taken, then a_b_1.
  // Unknown fonts are kept as given.
  const Case cases[] = {
      {"fontstyle", std::string(126, 'x'), kDoneValueChanged, std::string(125, 'x')},
      {"fontstyle", std::string(125, 'x'), kDone, std::string(125, 'x')},
      {"fontstyle", std::string(124, 'x') + e, kDoneValueChanged, std::string(124, 'x')},
      {"Description", std::string(200, 'd'), kDone, std::string(200, 'd')},
      {"Name", "Taken", kDoneValueChanged, "Taken_1"},
      {"Name", "a/b", kDoneValueChanged, "a_b_1"},
      {"Name", std::string(130, 'n'), kDoneValueChanged, std::string(125, 'n')},
      {"Name", "Fresh", kDone, "Fresh"},
      {"fontname", "Helv", kDone, "Helvetica"},
      {"fontname", "DejaVu Sans-Bold", kDone, "DejaVu Sans-Bold"},
      {"fontname", "No Such Font", kDone, "No Such Font"},
      {"Korvid:field:name", "Price " + e, kDone, "Price " + e},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " " + c.value);
    EXPECT_EQ(SetText(&doc, id, c.property, c.value), c.status);
    EXPECT_EQ(Value(*Page(doc).GetBlock(id), c.property), c.stored);
  }
  // A property name with colons that no block has yet is created as a custom, required property.
  const CMarkupProperties* custom = Page(doc).GetBlock(id)->PropertyList()->GetProperty("Korvid:field:name");
  EXPECT_EQ(custom->GetStoredClass(), PropCustom);
  EXPECT_EQ(custom->GetTagMode(), mode::kRequired);

  const int size = Page(doc).GetBlock(id)->PropertyList()->GetSize();
  // An unknown plain property name fails and adds nothing to the list.
  EXPECT_EQ(SetText(&doc, id, "nosuch", "x"), kFailed);
  EXPECT_EQ(Page(doc).GetBlock(id)->PropertyList()->GetSize(), size);
  EXPECT_EQ(SetText(&doc, 99, "Name", "x"), kFailed) << "no such block";

  pages_.Save(doc, pages_.File("out.pdf"));
  EXPECT_TRUE(korvid::testing::QpdfCheckPasses(pages_.File("out.pdf")));
  // The last Name case renamed the block, so it is saved under "Fresh".
  EXPECT_TRUE(SavedFile(pages_.File("out.pdf")).Block(0, "Fresh").isDictionary());
  EXPECT_TRUE(pages_.Alerts().empty());
}

TEST_F(ExportedTable, ColourCodesChooseTheSpaceAndComponentsAreWrittenShort) {
  viewer::Document& doc = OpenForm();
  const std::int32_t id = Create(&doc, Widget(doc, 0), kKeep);
  struct Case {
    int code;
    double v0, v1, v2;
    const char* space;
    const char* values;
  };
  // Code 0 selects gray, 1 RGB and 2 CMYK, and any other code gives None. Each component is
  // written with one decimal and a trailing space, so 0.25 appears as "0.2", and CMYK shows a
  // fourth "0".
  const Case cases[] = {{1, 1, 0.5, 0, "DeviceRGB", "1 0.5 0 "},
                        {0, 0.5, 0, 0, "DeviceGray", "0.5 "},
                        {2, 0, 1, 0.25, "DeviceCMYK", "0 1 0.2 0 "},
                        {3, 1, 1, 1, "None", ""},
                        {255, 1, 1, 1, "None", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(SetColor(&doc, id, "backgroundcolor", c.code, c.v0, c.v1, c.v2), kDone);
    auto* color =
        dynamic_cast<CColorSpaceProperty*>(Page(doc).GetBlock(id)->PropertyList()->GetProperty("backgroundcolor"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->ColorSpaceName(), c.space);
    // A None colour has no values to compare.
    if (std::string(c.space) != "None") {
      EXPECT_EQ(color->ColorValues(), c.values);
    }
  }
  // A property that exists but holds no colour fails like a missing one.
  EXPECT_EQ(SetColor(&doc, id, "fontsize", 1, 1), kFailed) << "not a colour";
  EXPECT_EQ(SetColor(&doc, id, "nosuchcolor", 1, 1), kFailed);
  EXPECT_EQ(SetColor(&doc, 99, "backgroundcolor", 1, 1), kFailed);
}

TEST_F(ExportedTable, NoDocumentOrAPageOfANewerFormatMakesNoBlockAndNoAlert) {
  // Without a document, every call fails or does nothing.
  EXPECT_EQ(Create(nullptr, {}, kKeep), kFailed);
  EXPECT_EQ(SetText(nullptr, 0, "Name", "x"), kFailed);
  EXPECT_EQ(SetColor(nullptr, 0, "backgroundcolor", 1), kFailed);
  Call<kActivateCurrentPageBackup>(*table_);  // without a document: nothing happens
  Call<kSetCurrentPageUndoBackup>(*table_);

  // A page version of 8.0 is newer than the block tool handles.
  viewer::Document& doc = OpenForm("", "8.0");
  EXPECT_EQ(Create(&doc, Widget(doc, 0), kKeep), kFailed);
  EXPECT_EQ(SetText(&doc, 0, "Name", "x"), kDone) << "no page to work on is no failure";
  EXPECT_EQ(SetColor(&doc, 0, "backgroundcolor", 1), kDone);
  // The field keeps flags 4: no block was made, so nothing hid it.
  EXPECT_EQ(Widget(doc, 0).Flags(), 4);
  EXPECT_TRUE(pages_.Alerts().empty());
  EXPECT_EQ(CallOr<kIsMarkupContentToolEnable>(*table_, host::ASBool{7}), 0) << "the front page's format is newer";
}

}  // namespace
