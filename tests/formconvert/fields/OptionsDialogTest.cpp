// The conversion options dialog on a copy of the mode: what it shows for a
// tagged and an untagged front document, and the mode OK rebuilds from the
// items alone.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "formconvert/fields/AcroFormCallback.h"
#include "formconvert/fields/ConversionOptions.h"
#include "formconvert/fields/Service.h"
#include "host/PluginEntry.h"
#include "support/DialogDriver.h"
#include "support/RawPdf.h"
#include "support/TempDir.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/UserActions.h"

namespace {

using korvid::testing::DialogHost;
using korvid::testing::RawPdf;
using korvid::testing::TempDir;

// Item: "on" or "off", then "-" when disabled.
using Shown = std::map<int, std::string>;

// Reads whether each listed item is checked and whether it is enabled. The result is keyed by item
// number, so comparing it with an expected map does not depend on the order of the list here.
// Example: an item that is checked but disabled is recorded as "on-".
Shown ShownItems(viewer::dm::Dialog& dialog) {
  Shown shown;
  for (int item : {4, 6, 7, 5, 12, 13, 9, 10, 15, 16}) {
    host::ADMItem* found = dialog.GetItem(item);
    shown[item] = std::string(found->GetBooleanValue() ? "on" : "off") + (found->IsEnabled() ? "" : "-");
  }
  return shown;
}

class OptionsDialog : public ::testing::Test {
 protected:
  // The mode starts with both Remove flags set. That lets the tagged test show them turned into
  // Keep flags and the untagged test show that pressing item 2 leaves them alone.
  void SetUp() override {
    host_.AttachLinkedPlugin(&PIMain, &PIResources);
    Service.CatchLanguage();
    pMainOptions = std::make_unique<CConversionOptions>(ModeTextFields | ModeChoiceFields | ModeRemoveConverted |
                                                        ModeUpdateBlock | ModeRemoveOthers);
  }
  // Dropping the global options after each test keeps one test's mode out of the next.
  void TearDown() override { pMainOptions.reset(); }

  void Open(bool tagged) {
    const std::string path = dir_.File(tagged ? "tagged.pdf" : "plain.pdf");
    // Writes a minimal one-page file whose catalogue carries MarkInfo Marked true only in the
    // tagged case; nothing else differs between the two documents.
    std::ofstream(path, std::ios::binary) << RawPdf(
        "1.7",
        {"<< /Type /Catalog /Pages 2 0 R " + std::string(tagged ? "/MarkInfo << /Marked true >> " : "") + ">>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
    host_.Host().Documents().Open(path, true);
  }

  // Runs the options command; the person looks, then presses the item.
  Shown RunOptions(int press) {
    Shown shown;
    // The handler is registered before the command runs because the dialog is modal and only
    // reachable from inside the command. There it records the items and then presses one. If the
    // dialog never appears, shown stays empty and the caller's comparison fails.
    host_.Driver().OnModal("Zolt:ConversionOptions", [&](viewer::dm::Dialog& dialog) {
      shown = ShownItems(dialog);
      viewer::dm::UserActions(dialog).Press(press);
    });
    execAcroFormOptions(nullptr);
    EXPECT_EQ(host_.Driver().Failures(), std::vector<std::string>{});
    return shown;
  }

  // dir_ is declared before host_, so host_ is destroyed first and lets go of any opened document
  // before the temporary folder is removed.
  TempDir dir_;
  DialogHost host_;
};

TEST_F(OptionsDialog, ATaggedDocumentShowsKeepAndOKRebuildsTheMode) {
  Open(true);
  // With a tagged document, items 13 and 16 are off and disabled while 12 and 15 are on, although
  // the starting mode holds the Remove flags. After item 1 is pressed, those Remove flags have
  // become the Keep flags.
  EXPECT_EQ(RunOptions(1), (Shown{{4, "on"},
                                  {6, "off"},
                                  {7, "on"},
                                  {5, "off"},
                                  {12, "on"},
                                  {13, "off-"},
                                  {9, "off"},
                                  {10, "on"},
                                  {15, "on"},
                                  {16, "off-"}}));
  EXPECT_EQ(pMainOptions->Mode(),
            ModeTextFields | ModeChoiceFields | ModeKeepConverted | ModeUpdateBlock | ModeKeepOthers);
}

TEST_F(OptionsDialog, AnUntaggedDocumentShowsTheModeAndCancelKeepsIt) {
  Open(false);
  // Copied before the dialog runs so the comparison afterwards can tell whether pressing item 2
  // changed the mode.
  const ConvertingAcroFormMode before = pMainOptions->Mode();
  // Untagged, every item is enabled, with 12 and 15 off and 13 and 16 on, the reverse of the
  // tagged case.
  EXPECT_EQ(RunOptions(2), (Shown{{4, "on"},
                                  {6, "off"},
                                  {7, "on"},
                                  {5, "off"},
                                  {12, "off"},
                                  {13, "on"},
                                  {9, "off"},
                                  {10, "on"},
                                  {15, "off"},
                                  {16, "on"}}));
  EXPECT_EQ(pMainOptions->Mode(), before);
}

}  // namespace
