// The block tool in the real viewer, driven by a script: what start-up
// shows, and a short session whose saved file a fresh viewer reads back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/HostHarness.h"
#include "support/PdfTestSupport.h"
#include "support/TempDir.h"
#include "support/ViewerRun.h"  // tests/viewer/script

namespace korvid::testing {
namespace {

using ::testing::ElementsAre;

// What the viewer prints while the block tool starts: its tools menu with
// the arrangement submenus (in the order start-up appends them), then its
// tool button. The Edit replacements and the context menu are in no menu
// yet.
const std::vector<std::string> kStartUpLines = {
    "menu-added: Zolt:MarkUp_Content",
    "menu-added: Zolt:MarkUp_CONTROLCLICK",
    "menu-added: Zolt:MarkUp_DETECTFONT",
    "menu-added: Zolt:Import_and_Export_Submenu",
    "menu-added: Zolt:Duplicate",
    "menu-added: Zolt:Export",
    "menu-added: Zolt:Import",
    "menu-added: Zolt:Align_Submenu",
    "menu-added: Zolt:ALign_Left",
    "menu-added: Zolt:ALign_Right",
    "menu-added: Zolt:ALign_Top",
    "menu-added: Zolt:ALign_Bottom",
    "menu-added: Zolt:ALign_Vertical",
    "menu-added: Zolt:ALign_Vertical",
    "menu-added: Zolt:Center_Submenu",
    "menu-added: Zolt:Center_Vertically",
    "menu-added: Zolt:Center_Horizontally",
    "menu-added: Zolt:Center_Both",
    "menu-added: Zolt:Distribute_Submenu",
    "menu-added: Zolt:Distribute_Vertically",
    "menu-added: Zolt:Distribute_Horizontally",
    "menu-added: Zolt:Size_Submenu",
    "menu-added: Zolt:Size_Height",
    "menu-added: Zolt:Size_Width",
    "menu-added: Zolt:Size_Both",
    "menu-added: Zolt:Marked_Content_Tool_about",
    "menu-added: Zolt:Marked_Content_Tool_help",
    "button-added: Zolt:MarkUp_Content",
};

// Matches whole printed lines only, so a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Opens the saved file in a fresh viewer with the block tool and shows each
// block of its first page to visit.
template <typename Visit>
void ReadBackBlocks(const std::string& file, Visit visit) {
  // ASSERT_TRUE here returns only from this helper, so if the plugin fails to attach, visit is
  // never called and the caller's map stays empty, which then fails its ElementsAre check.
  HostHarness fresh;
  ASSERT_TRUE(fresh.AttachLinkedPlugin(&PIMain, &PIResources));
  viewer::Document& doc = fresh.Open(file);
  // Entries yields id and block pairs whose block may be null; those are skipped so visit always
  // gets a real block.
  for (const auto& [id, block] : Service.GetDocMarkupPageCollection(&doc)->Entries())
    if (block) visit(*block);
}

// Two blocks are drawn and named, both are selected, copied and pasted, and then the selection is
// cleared. Copy is then disabled and the arrow key does not move anything, which the unchanged
// rectangles read back below confirm.
TEST(BlockToolScript, StartUpShowsTheMenusInTheirOrderAndASessionIsSaved) {
  TempDir dir;
  korvid::test::WriteOnePagePdf(dir.File("blocks.pdf"));
  // In each Properties dialog, field 12 takes the block's name and press 1 confirms it, as in the
  // script tests that rename blocks.
  const ViewerRun run = RunViewer(dir.Path().string(),
                                  "open blocks.pdf\n"
                                  "tool MarkupContent\n"
                                  "drag-to 100 100 220 160\n"
                                  "dialog Zolt:Properties\n"
                                  "  set 12 Price\n"
                                  "  press 1\n"
                                  "end\n"
                                  "click 100 100\n"
                                  "drag-to 100 200 220 260\n"
                                  "dialog Zolt:Properties\n"
                                  "  set 12 Total\n"
                                  "  press 1\n"
                                  "end\n"
                                  "click 100 200\n"
                                  "menu Zolt:SelectAll_Markup_Block\n"
                                  "menu Zolt:Copy_Markup_Block\n"
                                  "menu Zolt:Paste_Markup_Block\n"
                                  "click 400 400\n"                // empty space: nothing selected
                                  "menu Zolt:Copy_Markup_Block\n"  // disabled now
                                  "key right\n"                    // nothing selected: not the tool's
                                  "tool Hand\n"
                                  "save\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Guards the iterator arithmetic on the next line: without it, begin() + kStartUpLines.size()
  // could run past the end of a short output.
  ASSERT_GE(run.out.size(), kStartUpLines.size());
  // The start-up lines must be the very first lines printed, in exactly this order, including the
  // repeated Zolt:ALign_Vertical entry.
  EXPECT_EQ(std::vector<std::string>(run.out.begin(), run.out.begin() + kStartUpLines.size()), kStartUpLines);
  // While the block tool is active, the viewer's Undo is swapped for the tool's own entry.
  // Switching back to Hand restores it, so both the removal and the re-adding must appear.
  for (const char* line : {"tool: MarkupContent", "menu-removed: Undo", "menu-added: Zolt:Undo_Markup_Block",
                           "disabled: Zolt:Copy_Markup_Block", "tool: Hand", "menu-added: Undo"})
    EXPECT_TRUE(Has(run.out, line)) << line;
  // A plain save writes back to the path the document was opened from.
  EXPECT_TRUE(Has(run.out, "saved: " + dir.File("blocks.pdf")));
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(dir.File("blocks.pdf")));

  // std::map keeps the names sorted, so ElementsAre compares in the order Price, Price.1, Total,
  // Total.1, whatever order Entries produced.
  std::map<std::string, host::AVRect> saved;
  ReadBackBlocks(dir.File("blocks.pdf"), [&](auto& block) { saved[block.BlockName()] = block.BlockRect(); });
  // The pasted copies keep their source's rectangle exactly and take the source name with ".1"
  // appended. This shows the copy went through as one step and the later arrow key moved nothing.
  EXPECT_THAT(saved, ElementsAre(std::pair<const std::string, host::AVRect>{"Price", {100, 100, 220, 160}},
                                 std::pair<const std::string, host::AVRect>{"Price.1", {100, 100, 220, 160}},
                                 std::pair<const std::string, host::AVRect>{"Total", {100, 200, 220, 260}},
                                 std::pair<const std::string, host::AVRect>{"Total.1", {100, 200, 220, 260}}));
}

// Runs the bundled script unchanged against a fresh copy of the bundled PDF, so both files must
// stay in step with the expectations below.
TEST(BlockToolScript, TheBundledExampleMarksUpItsFirstPage) {
  TempDir dir;
  std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", dir.File("example.pdf"));
  // The whole script is read as one string. If the file is missing, the text is empty and the
  // expected lines below fail.
  std::ifstream script(KORVID_SOURCE_DIR "/examples/example.kvs");
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  const ViewerRun run = RunViewer(dir.Path().string(), text);
  ASSERT_EQ(run.status, 0) << run.err;
  // "front: none" shows that the script closed every document it opened.
  for (const std::string& line :
       {std::string("open: example.pdf (3 pages)"), std::string("zoom: 200%"), std::string("page: 1 of 3"),
        std::string("tool: MarkupContent"), "saved: " + dir.File("example-marked.pdf"), std::string("front: none")})
    EXPECT_TRUE(Has(run.out, line)) << line;
  // An "unused:" line would mean a queued dialog answer was never consumed by any dialog.
  EXPECT_FALSE(Has(run.out, "unused: dialog Zolt:Properties"));
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(dir.File("example-marked.pdf")));

  // signatureDpi stays empty unless a block named Signature is visited.
  std::map<std::string, host::AVRect> saved;
  std::string signatureDpi;
  ReadBackBlocks(dir.File("example-marked.pdf"), [&](auto& block) {
    saved[block.BlockName()] = block.BlockRect();
    if (block.BlockName() == "Signature") signatureDpi = block.PropertyList()->GetProperty("dpi")->TagValue();
  });
  // An array reads back as its elements each followed by a blank.
  EXPECT_EQ(signatureDpi, "300 ") << "the blocks the example came with keep their values";
  // The map sorts these alphabetically. Signature is the block the example file already held,
  // while the others come from the script.
  EXPECT_THAT(saved, ElementsAre(std::pair<const std::string, host::AVRect>{"Body", {72, 520, 320, 640}},
                                 std::pair<const std::string, host::AVRect>{"Headline", {72, 460, 320, 500}},
                                 std::pair<const std::string, host::AVRect>{"Signature", {360, 372, 540, 432}},
                                 std::pair<const std::string, host::AVRect>{"Title", {72, 62, 540, 102}}));
}

}  // namespace
}  // namespace korvid::testing
