// The Duplicate, Export, Import and open-documents dialogs and the file
// chooser, driven as a person would, and the commands that run them.
#include <filesystem>
#include <set>

#include "PropagationFixture.h"
#include "blocktool/collections/BlocksPropagateData.h"
#include "blocktool/dialogs/FileOpenSaveDialog.h"
#include "blocktool/dialogs/MarkupInternalPropagateDlg.h"
#include "blocktool/host/MarkupContentInitExportMenu.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/PdfTestSupport.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/Host.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace pg = propagate_dialog;
using viewer::dm::Dialog;
using viewer::dm::UserActions;
using NameList = std::vector<std::string>;

// Alert text the tests expect whenever the Duplicate or Export dialog refuses a page range; the
// same text serves both the source range and the destination range.
const std::string kBadRange =
    "The page range is not valid. Enter a first page that is not after the last page, both within the document.";

class PropagationDialogTest : public PropagationTest {
 protected:
  // Registers the action before the dialog is built, because Modal does not return until the
  // dialog ends, so the driver must already know what to do when the named dialog opens; the
  // result is the item that ended it, 1 for OK and 2 for Cancel in these tests.
  template <typename PropagateDialog>
  int Run(CBlocksPropagateData& data, const char* name, int id, DialogDriver::Action action) {
    host_.Driver().OnModal(name, std::move(action));
    PropagateDialog dialog(data);
    return dialog.Modal(gExtensionID, name, Service.GetLocalIDD(id), 0);
  }
  static std::string Text(Dialog& dialog, int id) { return dialog.FindItem(id)->GetText(); }
  static bool Enabled(Dialog& dialog, int id) { return dialog.FindItem(id)->IsEnabled(); }
  static bool On(Dialog& dialog, int id) { return dialog.FindItem(id)->GetBooleanValue(); }
};

TEST_F(PropagationDialogTest, DuplicateRefusesPageRangesOutsideTheDocumentAndStaysOpen) {
  viewer::Document& doc = Open(WritePdf("five.pdf", 5));
  struct Case {
    std::string from, to;
    bool accepted;
    int fromPage, toPage;
  };
  // Page fields are one-based and inclusive, and data holds a zero-based first page and an end
  // past the last: "3" to "3" becomes 2 and 3. "2 pages" is accepted as 1 and 5, so only the
  // leading number is read. "4" to "3" has the first page after the last, "0" is below page one,
  // "6" is past five pages, and "x" and "" are not numbers.
  const std::vector<Case> cases = {
      {"3", "3", true, 2, 3},  {"2 pages", "5", true, 1, 5}, {"4", "3", false, 0, 0}, {"x", "3", false, 0, 0},
      {"0", "2", false, 0, 0}, {"2", "6", false, 0, 0},      {"", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Built fresh for each case, so a range accepted in one case cannot carry over into the next.
    CBlocksPropagateData data(&doc, 0, 5, 0x11);
    bool stayedOpen = false;
    const int ended = Run<CInternalPropagateDlg>(data, pg::kDuplicateName, pg::kDuplicateID, [&](Dialog& dialog) {
      UserActions person(dialog);
      // The page fields stay disabled until the page-range option is checked on the next line.
      EXPECT_FALSE(Enabled(dialog, pg::kFromPage));
      person.Check(pg::kFromPages, true);
      person.SetText(pg::kFromPage, c.from);
      person.SetText(pg::kToPage, c.to);
      person.Press(1);
      // A refused range leaves the dialog open, so Cancel must end it; otherwise Modal would never
      // return.
      stayedOpen = !dialog.HasEnded();
      if (stayedOpen) person.Press(2);
    });
    EXPECT_EQ(ended, c.accepted ? 1 : 2) << c.from << " to " << c.to;
    EXPECT_EQ(stayedOpen, !c.accepted) << c.from << " to " << c.to;
    EXPECT_EQ(NewAlerts(), c.accepted ? NameList{} : NameList{kBadRange}) << c.from << " to " << c.to;
    if (c.accepted) {
      EXPECT_EQ(std::make_pair(data.FromPage(), data.ToPage()), std::make_pair(c.fromPage, c.toPage));
    }
  }
}

TEST_F(PropagationDialogTest, DuplicateOffersTheSelectionOnlyWhenThereIsOne) {
  viewer::Document& doc = Open(WritePdf("three.pdf", 3));
  AddBlock(doc, 0, "Price");
  AddBlock(doc, 0, "Total");
  // No block selected: all blocks, through the menu command.
  host_.Driver().OnModal(pg::kDuplicateName, [&](Dialog& dialog) {
    EXPECT_FALSE(On(dialog, pg::kSelectedBlocks));
    EXPECT_FALSE(Enabled(dialog, pg::kSelectedBlocks));
    EXPECT_TRUE(On(dialog, pg::kAllBlocks));
    EXPECT_EQ(Text(dialog, pg::kPageCount), "3");
    UserActions(dialog).Press(1);
  });
  // Runs through the menu command's enable and execute functions, so the command itself builds the
  // data and opens the same dialog that the handler above answers.
  ASSERT_TRUE(enableMarkupDuplicate(nullptr));
  execMarkupDuplicate(nullptr);
  // Both blocks of page one reach page three, because all blocks are chosen when nothing is
  // selected.
  EXPECT_EQ(Names(doc, 2), (NameList{"Price", "Total"}));
  EXPECT_EQ(doc.GetPageView()->GetPageNum(), 0) << "the view is back on the page it showed";

  // Selects the second block by adding it to the page's selected group, so the next dialog finds a
  // selection to offer.
  Page(doc, 0).SelectedGroup().AddBlock(Page(doc, 0).GetBlockRef(Page(doc, 0).GetNthBlock(1)->BlockID()));
  CBlocksPropagateData data(&doc, 0, 3, 0x11);
  Run<CInternalPropagateDlg>(data, pg::kDuplicateName, pg::kDuplicateID, [&](Dialog& dialog) {
    EXPECT_TRUE(On(dialog, pg::kSelectedBlocks));
    EXPECT_TRUE(Enabled(dialog, pg::kSelectedBlocks));
    UserActions person(dialog);
    person.Check(pg::kRepeatSources, true);
    person.Press(1);
  });
  // Checking repeat sources adds its flag to the mode that the dialog leaves in data, next to the
  // selected-only flag set because a selection exists.
  EXPECT_EQ(data.GetMode(), kImportAsImported | kImportSelectedOnly | kImportRepeatSources);
}

TEST_F(PropagationDialogTest, ExportDestinationKindsAndTheReplaceOption) {
  viewer::Document& source = Open(WritePdf("source.pdf", 2));
  AddBlock(source, 0, "Price");
  const std::string seven = WritePdf("seven.pdf", 7);
  // The chooser answers each press of Choose from this queue in turn. The first answer is the
  // source's own file, which is refused; the second is the seven-page file, which is accepted.
  host_.Script().QueueFiles({source.GetPDDoc()->Path().Str()});
  host_.Script().QueueFiles({seven});
  CBlocksPropagateData data(&source, 0, 2, 0x11);
  Run<CExportPropagateDlg>(data, pg::kExportName, pg::kExportID, [&](Dialog& dialog) {
    UserActions person(dialog);
    EXPECT_FALSE(Enabled(dialog, pg::kToOpenDocument)) << "no other document is open";
    EXPECT_TRUE(On(dialog, pg::kToPDFFile));
    EXPECT_EQ(Text(dialog, pg::kToPage), "");
    EXPECT_EQ(Text(dialog, pg::kSourceToPage), "2");
    EXPECT_TRUE(Enabled(dialog, pg::kReplace));
    // Replace is disabled whenever create-anew or a new file is chosen, and a new file also
    // disables create-anew; choosing a PDF file again turns Replace back on.
    person.Check(pg::kCreateAnew, true);
    EXPECT_FALSE(Enabled(dialog, pg::kReplace));
    person.Check(pg::kCreateAnew, false);
    person.Check(pg::kToNewFile, true);
    EXPECT_FALSE(Enabled(dialog, pg::kReplace));
    EXPECT_FALSE(Enabled(dialog, pg::kCreateAnew));
    person.Check(pg::kToPDFFile, true);
    EXPECT_TRUE(Enabled(dialog, pg::kReplace));

    // OK without a destination is refused.
    person.Press(1);
    EXPECT_EQ(NewAlerts(), (NameList{"Choose a destination document that can be opened."}));
    // A file open in the viewer cannot be chosen.
    person.Press(pg::kChoose);
    // Refusing a file that is open in the viewer raises one alert and leaves the chosen field
    // empty.
    EXPECT_EQ(NewAlerts().size(), 1u);
    EXPECT_EQ(Text(dialog, pg::kChosen), "");
    // An existing file gives the destination range.
    person.Press(pg::kChoose);
    EXPECT_EQ(Text(dialog, pg::kChosen), seven);
    // An existing file fills the destination range with its full extent (one to seven) and shows
    // its page count.
    EXPECT_EQ((NameList{Text(dialog, pg::kFromPage), Text(dialog, pg::kToPage), Text(dialog, pg::kPageCount)}),
              (NameList{"1", "7", "7"}));
    // Another kind forgets it.
    person.Check(pg::kToNewFile, true);
    // Switching to another destination kind clears the chosen file and its range, so a file picked
    // for one kind cannot be kept for another.
    EXPECT_EQ((NameList{Text(dialog, pg::kChosen), Text(dialog, pg::kFromPage), Text(dialog, pg::kToPage),
                        Text(dialog, pg::kPageCount)}),
              (NameList{"", "", "", ""}));
    person.Press(2);
  });
}

TEST_F(PropagationDialogTest, ExportRefusesBothBadRangesAtOnce) {
  viewer::Document& source = Open(WritePdf("source.pdf", 2));
  CBlocksPropagateData data(&source, 0, 2, 0x11);
  Run<CExportPropagateDlg>(data, pg::kExportName, pg::kExportID, [&](Dialog& dialog) {
    UserActions person(dialog);
    // The destination range 3 to 3 is checked even though no destination has been chosen, while
    // the source range 2 to 1 has its first page after its last; each check adds its own alert on
    // the same OK.
    person.Check(pg::kFromPages, true);
    person.SetText(pg::kFromPage, "3");
    person.SetText(pg::kToPage, "3");
    person.Check(pg::kSourceFromPages, true);
    person.SetText(pg::kSourceFromPage, "2");
    person.SetText(pg::kSourceToPage, "1");
    person.Press(1);
    EXPECT_EQ(NewAlerts(), (NameList{kBadRange, kBadRange}));
    EXPECT_FALSE(dialog.HasEnded());
    person.Press(2);
  });
}

TEST_F(PropagationDialogTest, ExportCommandToANewFileReportsTheBlocksExported) {
  viewer::Document& source = Open(WritePdf("source.pdf", 2));
  AddBlock(source, 0, "Price");
  AddBlock(source, 1, "Total");
  const std::string target = folder_.File("out/blocks.mct");
  // The folder is made first, because the chooser hands back a path inside it for the new file.
  std::filesystem::create_directories(folder_.Path() / "out");
  host_.Script().QueueFiles({target});
  host_.Driver().OnModal(pg::kExportName, [&](Dialog& dialog) {
    UserActions person(dialog);
    person.Check(pg::kToNewFile, true);
    person.Press(pg::kChoose);
    person.Press(1);
  });
  ASSERT_TRUE(enableMarkupExport(nullptr));
  execMarkupExport(nullptr);
  EXPECT_EQ(NewAlerts(), (NameList{"Number of blocks exported: 2."}));
  // The new file keeps one page per source page, each storing the blocks of the matching source
  // page.
  EXPECT_EQ(StoredBlockNames(target), (std::vector<NameList>{{"Price"}, {"Total"}}));
  EXPECT_EQ(source.GetPageView()->GetPageNum(), 0);
}

TEST_F(PropagationDialogTest, ExportToAnotherOpenDocumentChosenFromTheList) {
  // The other document is opened first, so the Export dialog finds a second open document and
  // enables the open-document option.
  viewer::Document& other = Open(WritePdf("other.pdf", 3));
  viewer::Document& source = Open(WritePdf("source.pdf", 1));
  AddBlock(source, 0, "Price");
  host_.Driver().OnModal(pg::kExportName, [&](Dialog& dialog) {
    UserActions person(dialog);
    ASSERT_TRUE(Enabled(dialog, pg::kToOpenDocument));
    person.Check(pg::kToOpenDocument, true);
    EXPECT_FALSE(Enabled(dialog, pg::kChosen));
    // In open-document mode, Choose opens the list of open documents handled below, and the chosen
    // field stays disabled for typing.
    person.Press(pg::kChoose);
    EXPECT_EQ(Text(dialog, pg::kChosen), "other.pdf");
    EXPECT_EQ(Text(dialog, pg::kPageCount), "3");
    person.Check(pg::kRepeatSources, true);
    person.Press(1);
  });
  // Matched by name, this handler runs while the Export dialog above is still open, at the moment
  // its Choose opens the list; Select(3, 0) picks the first row of item 3.
  host_.Driver().OnModal("Zolt:ActiveDocuments", [&](Dialog& dialog) {
    UserActions person(dialog);
    person.Select(3, 0);
    EXPECT_EQ(Text(dialog, 4), "other.pdf");
    person.Press(1);
  });
  execMarkupExport(nullptr);
  // With repeat sources, the single Price block goes to each of the three pages of the other
  // document, so three blocks are counted.
  EXPECT_EQ(NewAlerts(), (NameList{"Number of blocks exported: 3."}));
  for (int page = 0; page < 3; ++page) EXPECT_EQ(Names(other, page), (NameList{"Price"}));
}

TEST_F(PropagationDialogTest, ImportNeedsAFileThatIsNotOpen) {
  const std::string file = WritePdf("blocks.pdf", 1);
  {
    viewer::Document& blocks = Open(file);
    AddBlock(blocks, 0, "Logo");
    blocks.GetPDDoc()->Save(host::ASPathName(file), host::kPDSaveFull);
    host_.Host().Documents().Close(blocks, true);
  }
  viewer::Document& doc = Open(WritePdf("job.pdf", 2));
  host_.Script().QueueFiles({doc.GetPDDoc()->Path().Str()});
  host_.Script().QueueFiles({file});
  host_.Driver().OnModal(pg::kImportName, [&](Dialog& dialog) {
    UserActions person(dialog);
    EXPECT_FALSE(Enabled(dialog, pg::kSelectedBlocks));
    EXPECT_TRUE(On(dialog, pg::kAllBlocks));
    person.Press(1);
    EXPECT_EQ(NewAlerts(), (NameList{"Choose the file to import blocks from."}));
    person.Press(pg::kChoose);
    // The first queued answer is the job's own open file, which is refused with one alert before
    // the second answer is taken.
    EXPECT_EQ(NewAlerts().size(), 1u) << "the document's own file is refused";
    person.Press(pg::kChoose);
    EXPECT_EQ(Text(dialog, pg::kChosen), file);
    person.Press(1);
  });
  ASSERT_TRUE(enableMarkupImport(reinterpret_cast<void*>(0x38)));
  execMarkupImport(nullptr);
  EXPECT_EQ(NewAlerts(), (NameList{"Number of blocks imported: 1 (from " + file + ")."}));
  EXPECT_EQ(Names(doc, 0), (NameList{"Logo"}));
  // The file has one page, so only page one of the job receives a block.
  EXPECT_EQ(Names(doc, 1), (NameList{}));
}

TEST_F(PropagationDialogTest, TenBlocksOfPageOneGoToPagesTwoToThreeHundredAndAreSaved) {
  const std::string path = WritePdf("long.pdf", 300);
  viewer::Document& doc = Open(path);
  // The blocks are stacked 60 points apart so that none overlap: block 0 spans 700 to 740 and
  // block 9 spans 160 to 200.
  for (int i = 0; i < 10; ++i) AddBlock(doc, 0, "Block" + std::to_string(i), {50, 700.0 - 60 * i, 300, 740.0 - 60 * i});
  host_.Driver().OnModal(pg::kDuplicateName, [](Dialog& dialog) {
    UserActions person(dialog);
    person.Check(pg::kFromPages, true);
    person.SetText(pg::kFromPage, "2");
    // Pages 2 to 300 add 299 pages to page one, so all 300 pages end with the same ten names: 300
    // × 10 gives the 3000 checked below.
    person.SetText(pg::kToPage, "300");
    person.Press(1);
  });
  execMarkupDuplicate(nullptr);
  doc.GetPDDoc()->Save(host::ASPathName(path), host::kPDSaveFull);
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(path));
  const std::vector<NameList> stored = StoredBlockNames(path);
  ASSERT_EQ(stored.size(), 300u);
  std::size_t total = 0;
  for (const NameList& page : stored) {
    // A set of the names has size ten, so no page holds a name twice, for example a renamed copy
    // such as "Block0.1".
    EXPECT_EQ(std::set<std::string>(page.begin(), page.end()).size(), 10u);
    total += page.size();
  }
  EXPECT_EQ(total, 3000u);
  EXPECT_EQ(stored[299], stored[0]);
}

TEST_F(PropagationDialogTest, FileChooserFiltersAndTheProposedName) {
  std::vector<std::string> extensions;
  const std::vector<std::pair<std::string, NameList>> cases = {
      {"tif, tiff", {"tif", "tiff"}}, {"pdf", {"pdf"}}, {"", {""}}, {"jpg, jpeg, png", {"jpg", "jpeg", "png"}}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(CFileOpenSaveDialog::ParseFilterExtensions(text, extensions), static_cast<int>(expected.size()));
    EXPECT_EQ(extensions, expected) << text;
  }
  CFileOpenSaveDialog chooser("Export Blocks To");
  chooser.AddFilter("PDF documents", "pdf", kFileTypePDF, 0);
  chooser.AddFilter("Block files", "mct", kFileTypePDF, 0);
  const host::AVFileDialogParams save = chooser.HostParams(CFileOpenSaveDialog::kSave);
  EXPECT_EQ(save.title, "Export Blocks To");
  EXPECT_EQ(save.defaultName, "blocks.mct");
  ASSERT_EQ(save.filters.size(), 2u);
  EXPECT_EQ(save.filters[0].description, "PDF documents");
  EXPECT_EQ(save.filters[1].extensions, (NameList{"mct"}));
  EXPECT_EQ(chooser.HostParams(CFileOpenSaveDialog::kOpen).defaultName, "");
  std::string path = "unchanged";
  // Nothing is queued for the chooser, so it returns false and leaves path untouched.
  EXPECT_FALSE(chooser.ActivateSaveDialog("", path)) << "nothing answers the chooser";
  EXPECT_EQ(path, "unchanged");
}

}  // namespace
}  // namespace korvid::testing
