// Scripts set block properties by name with `property NAME VALUE` lines, as
// a person finds a row by its label: on its tab, scrolled into view. What
// the viewer saved is read back from outside the product (pikepdf).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/StoredBlocks.h"
#include "support/TempDir.h"
#include "support/ViewerRun.h"

namespace korvid::testing {
namespace {

// A new block on page 1 of a copy of the example, its dialog answered by
// the lines given.
std::string NewBlockScript(const std::string& lines) {
  return "open example.pdf\ntool MarkupContent\ndrag-to 72 460 320 500\ndialog Zolt:Properties\n" + lines +
         "  press 1\nend\nclick 72 460\nsave\nclose\n";
}

class PropertyLines : public ::testing::Test {
 protected:
  TempDir dir;
  const std::string example = dir.File("example.pdf");
  void SetUp() override { std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", example); }
};

TEST_F(PropertyLines, RowsOnEveryTabAreSetByNameAndTheSavedFileHasTheValues) {
  const ViewerRun run =
      RunViewer(dir.Path().string(), NewBlockScript("  property Name Headline\n"
                                                    "  property fontsize 18\n"
                                                    "  property Description \"Set in the house font\"\n"
                                                    "  property textflow true\n"
                                                    "  property alignment center\n"
                                                    "  property rotate 90\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string blocks = StoredBlocks(example, "fontsize Description textflow alignment rotate");
  EXPECT_NE(blocks.find("0 Headline fontsize=18 Description=(Set in the house font) textflow=true "
                        "alignment=/center rotate=90"),
            std::string::npos)
      << blocks;
}

TEST_F(PropertyLines, ARectTypedInTheChosenPageUnitsIsStoredInPoints) {
  const ViewerRun run = RunViewer(
      dir.Path().string(), "menu PageUnitsMillimetres\n" + NewBlockScript("  property Name Boxed\n"
                                                                          "  property Rect \"25.4 25.4 50.8 50.8\"\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string blocks = StoredBlocks(example, "Rect");
  EXPECT_NE(blocks.find("0 Boxed Rect=[ 72 648 144 720 ]"), std::string::npos) << blocks;
}

TEST_F(PropertyLines, ARowThatIsMissingOrCannotBeTypedIntoStopsTheScriptWithTheReason) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"  property nosuch 1\n", "error: line 5: the dialog has no row for property nosuch\n"},
      {"  property fillcolor \"DeviceGray [0.5]\"\n",
       "error: line 5: the field of property fillcolor cannot be typed into (its editor button sets it)\n"},
      {"  property Subtype Sound\n", "error: line 5: property Subtype offers no choice \"Sound\"\n"},
  };
  for (const Case& c : cases) {
    const ViewerRun run = RunViewer(dir.Path().string(), NewBlockScript(c.line));
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, c.error);
  }
}

}  // namespace
}  // namespace korvid::testing
