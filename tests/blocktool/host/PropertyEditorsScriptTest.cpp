// The editor dialogs of the properties dialog driven by scripts, as a person
// uses them, with the saved file read back from outside the product.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/PdfTestSupport.h"
#include "support/StoredBlocks.h"
#include "support/TempDir.h"
#include "support/ViewerRun.h"

namespace korvid::testing {
namespace {

class PropertyEditorsScript : public ::testing::Test {
 protected:
  // The example is copied into the temporary directory, so the script's save changes only the
  // copy.
  void SetUp() override { std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", example); }
  // A new Text block on page 1 of a copy of the example: the editor blocks
  // are queued first, then the properties dialog's lines run, then OK.
  ViewerRun NewBlock(const std::string& editors, const std::string& lines) {
    // The editor dialogs are queued before the properties dialog whose lines open them. The drag
    // draws the block, and press 1 confirms it. The click, save and close then write the file.
    return RunViewer(dir.Path().string(), "open example.pdf\ntool MarkupContent\ndrag-to 72 460 320 500\n" + editors +
                                              "dialog Zolt:Properties\n" + lines +
                                              "  press 1\nend\nclick 72 460\nsave\nclose\n");
  }
  std::vector<std::string> Alerts(const ViewerRun& run) {
    std::vector<std::string> alerts;
    // rfind with position 0 only matches at the start, so only lines that begin with "alert: " are
    // kept.
    std::copy_if(run.out.begin(), run.out.end(), std::back_inserter(alerts),
                 [](const std::string& line) { return line.rfind("alert: ", 0) == 0; });
    return alerts;
  }
  TempDir dir;
  const std::string example = dir.File("example.pdf");
};

// Seven refusals are expected, in order. The blank name, the existing name fontsize, a/b, the
// 126-byte text, and "1 2", inf and nan for count. Each dialog stays open until a good value
// passes.
TEST_F(PropertyEditorsScript, NewPropertiesOfEachTypeAreStoredAndBadOnesRefusedWithTheDialogKeptOpen) {
  std::string longName;
  // The euro sign takes three bytes in UTF-8, so 42 of them make 126 bytes, one over the 125
  // allowed.
  for (int i = 0; i < 42; ++i) longName += "€";  // 126 bytes
  const ViewerRun run = NewBlock(
      "dialog Zolt:NewProperty\n"
      "  set 6 \"   \"\n  set 11 x\n  press 1\n"
      "  set 6 fontsize\n  press 1\n"
      "  set 6 a/b\n  press 1\n"
      "  set 6 \" note \"\n  set 11 \"hello world\"\n  press 1\n"
      "end\n"
      "dialog Zolt:NewProperty\n"
      "  set 6 code\n  set 11 " +
          longName +
          "\n  select 4 1\n  press 1\n"
          "  set 11 Gold\n  press 1\n"
          "end\n"
          "dialog Zolt:NewProperty\n"
          "  select 4 2\n  set 6 count\n"
          "  set 11 \"1 2\"\n  press 1\n  set 11 inf\n  press 1\n  set 11 nan\n  press 1\n"
          "  set 11 42\n  press 1\n"
          "end\n"
          "dialog Zolt:NewProperty\n"
          "  select 4 3\n  set 6 sizes\n  set 11 \"1 2.5 3\"\n  press 1\n"
          "end\n",
      "  press 7\n  press 8\n  press 8\n  press 8\n  press 8\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto notValid = [](const char* name) { return std::string("The value of \"") + name + "\" is not valid."; };
  EXPECT_EQ(Alerts(run), (std::vector<std::string>{
                             "alert: Enter a name for the property.",
                             "alert: The block already has a property of this name.",
                             "alert: A name must not contain \"[\", \"]\" or \"/\".\\n" + notValid("a/b"),
                             "alert: The text is longer than 125 bytes\\n" + notValid("code"),
                             "alert: " + notValid("count"),
                             "alert: " + notValid("count"),
                             "alert: " + notValid("count"),
                         }));
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(example));
  const std::string blocks = StoredBlocks(example, "Custom");
  // " note " is stored as /note, without its blanks. The list type keeps its three numbers as an
  // array.
  EXPECT_NE(blocks.find("Custom=<< /code /Gold /count 42 /note (hello world) /sizes [ 1 2.5 3 ] >>"), std::string::npos)
      << blocks;
}

// Of the tab stops, 72.0 is refused because it falls on 72. "1 2" and the two-character align char
// ab are refused for Tab_2, while € is accepted. 10% is added last yet stored first.
TEST_F(PropertyEditorsScript, TabStopsAreAddedByPositionAndDuplicatesOrBadEntriesRefused) {
  const ViewerRun run = NewBlock(
      "dialog Zolt:TextflowRulerProperty\n"
      "  set 4 72\n  press 1\n"
      "end\n"
      "dialog Zolt:TextflowRulerProperty\n"
      "  set 4 72.0\n  press 1\n"
      "  set 4 \"1 2\"\n  press 1\n"
      "  set 4 144\n  select 8 3\n  set 6 ab\n  press 1\n"
      "  set 6 €\n  press 1\n"
      "end\n"
      "dialog Zolt:TextflowRulerProperty\n"
      "  set 4 10%\n  select 8 2\n  press 1\n"
      "end\n",
      "  property textflow true\n  property hortabmethod ruler\n  press 21\n  press 8\n  press 8\n  press 8\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Alerts(run), (std::vector<std::string>{
                             "alert: There is already a tab at position 72.0.",
                             "alert: The value of \"Tab_2\" is not valid.",
                             "alert: The value of \"Tab_2\" is not valid.",
                         }));
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(example));
  const std::string blocks = StoredBlocks(example, "ruler tabalignment tabalignchar");
  // 8364 is the Unicode code point of the euro sign given as the decimal align character.
  EXPECT_NE(blocks.find("ruler=[ [ 10.0 (%) ] 72 144 ] tabalignment=[ /right /left /decimal ] tabalignchar=8364"),
            std::string::npos)
      << blocks;
}

}  // namespace
}  // namespace korvid::testing
