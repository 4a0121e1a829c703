// The block tool in the real viewer, driven by scripts along the paths where
// a person's work could be lost or a command could quietly do the wrong
// thing: closing with changes, undo and redo around renamed blocks, typed
// rectangles, read-only files, duplicates and protected documents. What the
// viewer wrote is read back from outside the product (pikepdf).
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/PdfTestSupport.h"
#include "support/ViewerRun.h"

namespace korvid::testing {
namespace {

constexpr const char* kSaveQuestion = "confirm: Save the changes to \"example.pdf\" before closing?";

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasAlert(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("alert:"); });
}

// The blocks a file holds, one line each: page, name, then KEY=VALUE for the
// keys asked for.
std::vector<std::string> StoredBlocks(const std::string& file, const std::string& keys = "") {
  const std::string command =
      "/usr/bin/python3 '" KORVID_SOURCE_DIR "/tests/blocktool/host/stored_blocks.py' '" + file + "' " + keys;
  std::vector<std::string> lines;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return lines;
  char buffer[4096];
  std::string text;
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  EXPECT_EQ(pclose(out), 0) << command;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// A copy of the example whose permissions forbid changing it.
void WriteProtectedCopy(const std::string& from, const std::string& to) {
  QPDF pdf;
  pdf.processFile(from.c_str());
  QPDFWriter writer(pdf, to.c_str());
  writer.setR6EncryptionParameters("", "owner", true, true, true, false, false, false, qpdf_r3p_full, true);
  writer.write();
}

// A copy of the bundled example (page 1: the text block Title at 72 690 540
// 730 and the image block Signature; page 2, on its side: the PDF block
// Artwork; page 3: none) in a fresh folder, and the script runs there.
class SafeEditing : public ::testing::Test {
 protected:
  TempDir dir;
  const std::string example = dir.File("example.pdf");

  void SetUp() override { std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", example); }

  ViewerRun Run(const std::string& script) {
    ViewerRun run = RunViewer(dir.Path().string(), script);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }
};

TEST_F(SafeEditing, ClosingWithChangesOffersSaveDontSaveAndCancelAndOnlyAnAnswerCloses) {
  // The title is selected and moved one point to the right before each close.
  const std::string move = "tool MarkupContent\nclick 300 80\nkey right\n";
  const std::string before = korvid::test::ReadFile(example);
  const ViewerRun kept = Run("open example.pdf\n" + move +
                             "answer-alert 3\n"
                             "close\n"
                             "close\n"  // nothing queued: dismissed, as Escape does
                             "answer-alert 2\n"
                             "close\n");
  EXPECT_TRUE(Has(kept.out, std::string(kSaveQuestion) + " -> cancel"));
  EXPECT_TRUE(Has(kept.out, std::string(kSaveQuestion) + " -> cancel (unanswered)"));
  EXPECT_TRUE(Has(kept.out, std::string(kSaveQuestion) + " -> don't save"));
  EXPECT_EQ(std::count(kept.out.begin(), kept.out.end(), "close: example.pdf"), 1) << "only Don't Save closed it";
  EXPECT_EQ(korvid::test::ReadFile(example), before);

  const ViewerRun saved = Run("open example.pdf\n" + move + "answer-alert 1\nclose\n");
  EXPECT_TRUE(Has(saved.out, std::string(kSaveQuestion) + " -> save"));
  EXPECT_TRUE(Has(saved.out, "close: example.pdf"));
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(example));
  EXPECT_TRUE(Has(StoredBlocks(example, "Rect"), "0 Title Rect=[ 73 690 541 730 ]"));
}

TEST_F(SafeEditing, ASaveRefusesAReadOnlyFileAndKeepsOwnerAndModeOfTheFileItReplaces) {
  const std::string before = korvid::test::ReadFile(example);
  std::filesystem::permissions(example, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
  const ViewerRun refused = Run(R"(open example.pdf
tool MarkupContent
click 300 80
key right
menu Save
answer-alert 2
close
)");
  EXPECT_TRUE(Has(refused.out, "alert: \"example.pdf\" could not be saved. The file could not be written. (the file " +
                                   example + " is read-only)"));
  EXPECT_TRUE(Has(refused.out, std::string(kSaveQuestion) + " -> don't save")) << "the document stayed modified";
  EXPECT_EQ(korvid::test::ReadFile(example), before);
  struct stat st {};
  ASSERT_EQ(::stat(example.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);

  // A file the user may write keeps its mode, and its owner where the
  // process may give it (only the superuser may give a file away).
  ASSERT_EQ(::chmod(example.c_str(), 0640), 0);
  const bool giveAway = ::geteuid() == 0 && ::chown(example.c_str(), 4242, 4242) == 0;
  Run("open example.pdf\ntool MarkupContent\nclick 300 80\nkey right\nsave\n");
  ASSERT_EQ(::stat(example.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (giveAway) {
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4242u);
  }
  EXPECT_TRUE(Has(StoredBlocks(example, "Rect"), "0 Title Rect=[ 73 690 541 730 ]"));
}

TEST_F(SafeEditing, UndoAndRedoNeverLeaveTwoBlocksUnderOneName) {
  // A block of page 2 named like page 1's title, renamed, then page 1's
  // title duplicated to every page; Undo on page 2 brings the old name back.
  const ViewerRun duplicated = Run(R"(open example.pdf
tool MarkupContent
page 2
click 450 150
dialog Zolt:Properties
  set 12 Title
  press 1
end
key enter
dialog Zolt:Properties
  set 12 Other
  press 1
end
key enter
page 1
click 300 80
dialog Zolt:InternalPropagate
  press 1
end
menu Zolt:Duplicate
page 2
menu Zolt:Undo_Markup_Block
save-as duplicated.pdf
)");
  EXPECT_FALSE(HasAlert(duplicated.out)) << "every page was written";
  EXPECT_EQ(StoredBlocks(dir.File("duplicated.pdf")),
            (std::vector<std::string>{"0 Signature", "0 Title", "1 Title", "1 Title.1", "2 Title"}));

  // A name given back by Redo that a new block took meanwhile.
  const ViewerRun redone = Run(R"(open example.pdf
tool MarkupContent
click 300 80
dialog Zolt:Properties
  set 12 Heading
  press 1
end
key enter
menu Zolt:Undo_Markup_Block
drag-to 100 500 300 560
dialog Zolt:Properties
  set 12 Heading
  press 1
end
click 100 500
menu Zolt:Redo_Markup_Block
save-as redone.pdf
)");
  EXPECT_FALSE(HasAlert(redone.out));
  EXPECT_EQ(StoredBlocks(dir.File("redone.pdf")),
            (std::vector<std::string>{"0 Heading", "0 Heading.1", "0 Signature", "1 Artwork"}));
}

TEST_F(SafeEditing, ARectangleTypedBeyondThePageCoordinatesIsRefusedAndTheDialogStaysOpen) {
  // The Rect row is the first of the general tab (value field 1002), in
  // points measured from the page's top-left corner as shown.
  const ViewerRun run = Run(R"(open example.pdf
tool MarkupContent
click 300 80
dialog Zolt:Properties
  set 1002 "0 0 99999999 99999999"
  press 1
  set 1002 "72 142 540 192"
  press 1
end
key enter
save
)");
  std::vector<std::string> alerts;
  std::copy_if(run.out.begin(), run.out.end(), std::back_inserter(alerts),
               [](const std::string& line) { return line.starts_with("alert:"); });
  EXPECT_EQ(alerts, std::vector<std::string>{"alert: The value of \"Rect\" is not valid."});
  EXPECT_TRUE(Has(StoredBlocks(example, "Rect"), "0 Title Rect=[ 72 600 540 650 ]"));
}

TEST_F(SafeEditing, NudgesAtAHighZoomReachTheFileAndZoomingAloneMovesNothing) {
  // At 400 % one arrow press moves a block by a quarter of a point.
  const ViewerRun run = Run(R"(open example.pdf
zoom 400
tool MarkupContent
click 1000 300
key right
save-as one.pdf
key right
key up
save-as two.pdf
zoom 133
zoom 100
zoom 371
save-as three.pdf
)");
  EXPECT_TRUE(Has(StoredBlocks(dir.File("one.pdf"), "Rect"), "0 Title Rect=[ 72.25 690 540.25 730 ]"));
  EXPECT_TRUE(Has(StoredBlocks(dir.File("two.pdf"), "Rect"), "0 Title Rect=[ 72.5 690.25 540.5 730.25 ]"));
  EXPECT_TRUE(Has(StoredBlocks(dir.File("three.pdf"), "Rect"), "0 Title Rect=[ 72.5 690.25 540.5 730.25 ]"));
}

TEST_F(SafeEditing, DuplicateOffersTheSelectionOfTheCurrentPageAndSaysWhenItCopiesNothing) {
  // A block selected on page 1, page 2 showing: its Artwork is what is copied.
  const ViewerRun all = Run(R"(open example.pdf
tool MarkupContent
click 300 80
page 2
dialog Zolt:InternalPropagate
  press 1
end
menu Zolt:Duplicate
save-as all.pdf
)");
  EXPECT_FALSE(HasAlert(all.out));
  EXPECT_EQ(StoredBlocks(dir.File("all.pdf")),
            (std::vector<std::string>{"0 Artwork", "0 Signature", "0 Title", "1 Artwork", "2 Artwork"}));

  // Copies to the current page alone are no copies.
  const ViewerRun none = Run(R"(open example.pdf
tool MarkupContent
dialog Zolt:InternalPropagate
  check 8 1
  set 9 1
  set 10 1
  press 1
end
menu Zolt:Duplicate
)");
  EXPECT_TRUE(Has(none.out, "alert: No block was duplicated."));
}

TEST_F(SafeEditing, NoCommandWritesBlocksIntoADocumentThatForbidsChanges) {
  WriteProtectedCopy(example, dir.File("protected.pdf"));
  WriteProtectedCopy(example, dir.File("closed.pdf"));
  const std::string closedBefore = korvid::test::ReadFile(dir.File("closed.pdf"));
  const ViewerRun run = Run(R"(open protected.pdf
tool MarkupContent
menu Zolt:Duplicate
open example.pdf
choose-file closed.pdf
dialog Zolt:ExportPropagate
  press 13
  press 1
  press 2
end
menu Zolt:Export
dialog Zolt:ActiveDocuments
  select 3 0
  press 1
end
dialog Zolt:ExportPropagate
  check 20 1
  press 13
  press 1
  press 2
end
menu Zolt:Export
front 1
close
)");
  EXPECT_TRUE(Has(run.out, "disabled: MarkupContent"));
  EXPECT_TRUE(Has(run.out, "disabled: Zolt:Duplicate"));
  EXPECT_TRUE(Has(run.out, "alert: The document " + dir.File("closed.pdf") +
                               " does not permit changes, so no blocks can be written into it."));
  EXPECT_TRUE(Has(run.out,
                  "alert: The document protected.pdf does not permit changes, so no blocks can be written "
                  "into it."));
  EXPECT_TRUE(Has(run.out, "close: protected.pdf")) << "closed without a question: nothing changed it";
  EXPECT_EQ(korvid::test::ReadFile(dir.File("closed.pdf")), closedBefore);
}

}  // namespace
}  // namespace korvid::testing
