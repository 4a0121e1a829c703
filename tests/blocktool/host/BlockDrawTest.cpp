// What the block tool draws over the page, as the recording front end sees
// the dialog manager's drawer: frames, handles, banners and names, state and
// kind colours, blinking after an undo, and what happens when blocks or the
// page cannot be drawn at the present zoom.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/host/MarkupBlockDraw.h"
#include "blocktool/model/Service.h"
#include "support/BlockToolFixture.h"
#include "viewer/core/Host.h"
#include "viewer/core/PageView.h"
#include "viewer/script/ScriptDialogBlock.h"

namespace korvid::testing {
namespace {

using viewer::script::DrawOp;
namespace colors = block_colors;

// One block as the drawer received it.
struct DrawnBlock {
  // The colour in effect when the Frame op arrived.
  host::RGBColor16 frameColor;
  host::AVRect frame;
  // Fills in the frame's colour that come before the banner, in the order they were drawn.
  std::vector<host::AVRect> handles;
  // The colour in effect at the fill that was taken as the banner.
  host::RGBColor16 bannerColor;
  host::AVRect banner;
  // Rectangle of the Text op, where the name was drawn.
  host::AVRect nameBox;
  std::u16string name;
};

// Splits a pass into blocks: colour, frame, handle fills, colour, banner
// fill, white, name.
std::vector<DrawnBlock> Blocks(const std::vector<DrawOp>& ops) {
  // A Color op only sets the current colour. A Frame op opens a new DrawnBlock and each later op
  // is attributed to it, and Fill or Text ops that come before any frame are dropped. Example:
  // red, Frame, eight red Fills, blue, Fill, white, Text gives one block with eight handles, a
  // blue banner and a name.
  std::vector<DrawnBlock> blocks;
  host::RGBColor16 color;
  // Once a banner is taken, later fills belong to it even in the frame colour; the next Frame
  // clears this flag.
  bool inBanner = false;
  for (const DrawOp& op : ops) {
    switch (op.kind) {
      case DrawOp::Kind::Color:
        color = op.color;
        break;
      case DrawOp::Kind::Frame:
        blocks.push_back({color, op.rect, {}, {}, {}, {}, {}});
        inBanner = false;
        break;
      case DrawOp::Kind::Fill:
        if (blocks.empty()) break;
        // A fill counts as a handle only while its colour matches the frame and no banner has been
        // seen yet. Any other fill replaces the banner.
        if (color == blocks.back().frameColor && !inBanner) {
          blocks.back().handles.push_back(op.rect);
        } else {
          blocks.back().bannerColor = color;
          blocks.back().banner = op.rect;
          inBanner = true;
        }
        break;
      case DrawOp::Kind::Text:
        if (blocks.empty()) break;
        blocks.back().nameBox = op.rect;
        blocks.back().name = op.text;
        break;
    }
  }
  return blocks;
}

class BlockDrawing : public BlockToolTest {
 protected:
  // Forces one pass for the fixture's view, then parses only that latest pass.
  std::vector<DrawnBlock> Paint() {
    Front().PaintNow(View());
    return Blocks(Front().LastPass(View()));
  }
  DrawnBlock PaintOne() {
    const std::vector<DrawnBlock> blocks = Paint();
    // A failed count is reported without stopping the test, and an empty result gives a default
    // DrawnBlock, so front() is never called on an empty vector.
    EXPECT_EQ(blocks.size(), 1u);
    return blocks.empty() ? DrawnBlock{} : blocks.front();
  }
  int AlertsContaining(const std::string& text) {
    const std::vector<std::string> alerts = Front().AlertTexts();
    // Counts alerts that contain the text anywhere, so differences taken before and after a step
    // give the number of new alerts.
    return static_cast<int>(std::count_if(alerts.begin(), alerts.end(),
                                          [&](const std::string& a) { return a.find(text) != std::string::npos; }));
  }
  // Dereferences the menu lookup, so the menu item must exist.
  void Choose(const char* item) { Host().ChooseMenuItem(*Host().Menus().FindItem(item)); }
};

// Handles are 6 pixels square. On a 10-pixel-wide block they overlap: the top-middle handle starts
// at (100 + 110 - 6) / 2 = 102 and the right handles at 110 - 6 = 104. The vertical middle is (100
// + 140 - 6) / 2 = 117.
TEST_F(BlockDrawing, ATenPixelWideBlockHasOverlappingHandlesAndTheCornerWins) {
  CMarkupBlock& narrow = AddBlock("N", {100, 100, 110, 140});
  Select({&narrow});
  const DrawnBlock drawn = PaintOne();
  EXPECT_EQ(drawn.frame, (host::AVRect{100, 100, 110, 140}));
  // Handles are listed clockwise from top-left: top-left, top-middle, top-right, right,
  // bottom-right, bottom-middle, bottom-left, left.
  EXPECT_EQ(drawn.handles, (std::vector<host::AVRect>{{100, 100, 106, 106},
                                                      {102, 100, 108, 106},  // (L + R - 6) / 2
                                                      {104, 100, 110, 106},
                                                      {104, 117, 110, 123},
                                                      {104, 134, 110, 140},
                                                      {102, 134, 108, 140},
                                                      {100, 134, 106, 140},
                                                      {100, 117, 106, 123}}));
  struct Hit {
    int x, y;
    int position;
  };
  // Positions 0 to 7 follow the handle order above, 8 is inside the block but on no handle, and -1
  // is outside. The first listed handle that holds the point wins: (107, 103) lies in both
  // top-middle (102 to 108) and top-right (104 to 110) and gets 1. The point (109, 105) lies past
  // 108 and gets 2.
  const Hit hits[] = {
      {102, 100, 0},                                // on the top-middle handle too, but the top-left one is asked first
      {107, 103, 1}, {109, 105, 2}, {110, 120, 3},  // the right edge is inside
      {110, 110, 8}, {105, 125, 8}, {111, 110, -1}, {99, 120, -1}, {105, 141, -1},
  };
  for (const Hit& hit : hits)
    EXPECT_EQ(narrow.GetSelectedCursorPos(hit.x, hit.y), hit.position) << hit.x << ", " << hit.y;
}

// The hit test answers from device rectangles the page keeps: every change
// of the blocks or of the view must reach them.
TEST_F(BlockDrawing, TheHitTestFollowsEveryChangeOfTheBlocksAndOfTheView) {
  CMarkupBlock& a = AddBlock("A", {100, 100, 200, 150});
  CMarkupBlock& b = AddBlock("B", {300, 100, 400, 150});
  // The centre is recomputed from BlockRect at each use, so after a view change it names the
  // block's new place.
  const auto centre = [](CMarkupBlock& block) {
    const host::AVRect r = block.BlockRect();
    return host::AVPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  const auto hit = [&](host::AVPoint p) { return Page().GetClickedBlock(p.h, p.v); };
  EXPECT_EQ(hit({150, 120}), &a);
  EXPECT_EQ(hit({350, 120}), &b);
  EXPECT_EQ(hit({250, 120}), nullptr);

  // Moving A right by 100 puts it at 200 to 300, so x 150 becomes empty and x 250, formerly
  // between the blocks, now hits A.
  a.MoveBlock(100, 0);
  EXPECT_EQ(hit({150, 120}), nullptr) << "moved away";
  EXPECT_EQ(hit({250, 120}), &a);

  const struct {
    const char* change;
    std::function<void()> apply;
  } viewChanges[] = {
      {"zoom", [&] { View().SetZoomFactor(2.5); }},
      {"scroll", [&] { View().ScrollTo(400, 300); }},
      {"rotation", [&] { View().SetRotation(90); }},
  };
  for (const auto& c : viewChanges) {
    SCOPED_TRACE(c.change);
    // B's centre is taken before the change, so the last check shows the page's rectangles were
    // rebuilt and not left at their old place.
    const host::AVPoint before = centre(b);
    c.apply();
    EXPECT_EQ(hit(centre(a)), &a);
    EXPECT_EQ(hit(centre(b)), &b);
    EXPECT_NE(hit(before), &b) << "the old place of B is empty now";
  }

  const host::AVPoint onB = centre(b);
  // The new block covers B exactly, so the hit test must choose by stacking order.
  CMarkupBlock& over = AddBlock("Over", b.BlockRect());
  EXPECT_EQ(hit(onB), &over) << "the block added last is on top";
  Page().DeleteBlock(&over);
  EXPECT_EQ(hit(onB), &b) << "gone again";
  // After the delete, the stack group is expected to hold exactly one entry.
  EXPECT_EQ(Page().GetStackGroup().GetSize(), 1);
}

// Near lies at 100 to 200 and Far at 450 to 550 across and 600 to 650 down. A 300 by 300 viewport
// at the start holds only Near, and after scrolling to (400, 500) it holds only Far.
TEST_F(BlockDrawing, APassDrawsOnlyTheBlocksTheVisibleAreaMeets) {
  AddBlock("Near", {100, 100, 200, 150});
  AddBlock("Far", {450, 600, 550, 650});
  const auto names = [&] {
    std::vector<std::u16string> drawn;
    for (const DrawnBlock& block : Paint()) drawn.push_back(block.name);
    return drawn;
  };
  // Blocks are drawn in the order they were added.
  EXPECT_THAT(names(), ::testing::ElementsAre(u"Near", u"Far")) << "the whole page shows";
  View().SetViewportSize(300, 300);
  EXPECT_THAT(names(), ::testing::ElementsAre(u"Near"));
  View().ScrollTo(400, 500);
  EXPECT_THAT(names(), ::testing::ElementsAre(u"Far"));
}

// Banners are measured once and kept: a later pass must still show what
// the block holds now.
TEST_F(BlockDrawing, ABannerFollowsRenamesAndChangesOfKind) {
  // The kind and the name are both changed between two passes, so a banner measured once and kept
  // would show the old width and colour.
  CMarkupBlock& block = AddBlock("A", {10, 10, 200, 60}, PropText);
  const DrawnBlock before = PaintOne();
  block.PropertyList()->UpdateProperty("Name", "A longer name");
  block.PropertyList()->PropertyListClass(PropImage);
  const DrawnBlock after = PaintOne();
  EXPECT_EQ(after.name, u"A longer name");
  EXPECT_GT(after.banner.right - after.banner.left, before.banner.right - before.banner.left);
  EXPECT_EQ(before.bannerColor, colors::kTextBanner);
  EXPECT_EQ(after.bannerColor, colors::kImageBanner);
  // Holding the removed property in name keeps it alive until the test ends, while the block no
  // longer has a Name.
  std::unique_ptr<CMarkupProperties> name = block.PropertyList()->RemoveProperty("Name");
  EXPECT_EQ(PaintOne().name, u"") << "a block without a name shows an empty banner";
}

// Four blocks cover every frame state and kind. The marked block and another member both get eight
// handles but different frame colours, an unselected block gets no handles, and an unknown subtype
// gets its own banner colour.
TEST_F(BlockDrawing, FrameColourFollowsTheSelectionAndBannerColourTheKind) {
  CMarkupBlock& selected = AddBlock("Text", {10, 10, 100, 60}, PropText);
  CMarkupBlock& member = AddBlock("Image", {10, 110, 100, 160}, PropImage);
  AddBlock("PDF", {10, 210, 100, 260}, PropPDF);
  CMarkupBlock& odd = AddBlock("Odd", {10, 310, 100, 360});
  odd.PropertyList()->UpdateProperty("Subtype", "Hologram");
  Select({&selected, &member});

  struct Expected {
    const char* name;
    host::RGBColor16 frame;
    std::size_t handles;
    host::RGBColor16 banner;
  };
  const Expected expected[] = {
      {"Text", colors::kSelectedBlock, 8, colors::kTextBanner},
      {"Image", colors::kInSelection, 8, colors::kImageBanner},
      {"PDF", colors::kUnselected, 0, colors::kPDFBanner},
      {"Odd", colors::kUnselected, 0, colors::kUnknownKindBanner},
  };
  const std::vector<DrawnBlock> drawn = Paint();
  // ASSERT stops here, because the loop indexes expected by position and needs exactly four
  // blocks.
  ASSERT_EQ(drawn.size(), 4u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(drawn[i].name, host::ASText::FromUTF8(expected[i].name).UTF16());
    EXPECT_EQ(drawn[i].frameColor, expected[i].frame);
    EXPECT_EQ(drawn[i].handles.size(), expected[i].handles);
    EXPECT_EQ(drawn[i].bannerColor, expected[i].banner);
  }
  const std::vector<DrawOp>& ops = Front().LastPass(View());
  // Blocks drops Color ops, so the white of the names is looked for in the raw ops of the last
  // pass.
  const auto white = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) {
    return op.kind == DrawOp::Kind::Color && op.color == colors::kName;
  });
  EXPECT_NE(white, ops.end()) << "names are white";

  // Put down, the tool draws nothing.
  Host().SetActiveTool(Host().Tools().ByTypeName("Hand"), true);
  EXPECT_TRUE(Paint().empty());
}

// "Price" is 5 characters times 6 pixels, 30 pixels wide. The banner adds 5 for a width of 35 and
// adds 2 to the 12-pixel line for a height of 14. It starts 2 pixels inside the frame corner, and
// the name box starts 3 pixels further in.
TEST_F(BlockDrawing, TheBannerFitsTheNameAndAnEmptyNameLeavesFivePixels) {
  // The recording front end measures 6 pixels a character and 12 a line.
  CMarkupBlock& named = AddBlock("Price", {50, 60, 250, 160});
  CMarkupBlock& empty = AddBlock("", {50, 300, 250, 400});
  Select({&empty});
  const std::vector<DrawnBlock> drawn = Paint();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].banner, (host::AVRect{52, 62, 52 + 30 + 5, 62 + 12 + 2}));
  EXPECT_EQ(drawn[0].nameBox, (host::AVRect{55, 65, 87, 76}));
  // An empty name gives 0 times 6 plus 5, a banner 5 wide and 14 high, from (52, 302) to (57,
  // 316).
  EXPECT_EQ(drawn[1].banner, (host::AVRect{52, 302, 57, 316}));
  EXPECT_EQ(drawn[1].banner.right - drawn[1].banner.left, 5);
  EXPECT_TRUE(drawn[1].name.empty());
  // The empty block is selected so that drawing the named one does not depend on its selection
  // state; its name must be unchanged.
  EXPECT_EQ(named.BlockName(), "Price");
}

TEST_F(BlockDrawing, AnUndoneChangeOfPropertiesFlashesThreeTimesThenTheFrameIsNormal) {
  CMarkupBlock& block = AddBlock("Before", {100, 100, 300, 200});
  Select({&block});
  // The scripted dialog sets the name field to "After" and presses OK. It is queued before Choose
  // so that the dialog opened by the menu item consumes it.
  viewer::script::ScriptDialogBlock rename;
  rename.dialogName = property_dialog::kName;
  rename.lines = {{0, "set", std::to_string(property_dialog::kNameValue), "After"},
                  {0, "press", std::to_string(property_dialog::kOK), ""}};
  Front().QueueDialog(rename);
  Choose("Zolt:Properties_Markup_Block");
  ASSERT_EQ(block.BlockName(), "After");
  Front().Settle();

  Choose("Zolt:Undo_Markup_Block");  // draws the first pass at once
  // The undo itself draws pass 1, so its result is read from LastPass and passes 2 to 301 are
  // painted, 301 in all.
  std::vector<bool> purple{Blocks(Front().LastPass(View())).at(0).frameColor == colors::kBlinking};
  for (int pass = 2; pass <= 301; ++pass) purple.push_back(PaintOne().frameColor == colors::kBlinking);

  EXPECT_EQ(block.BlockName(), "Before");
  for (std::size_t i = 0; i < purple.size(); ++i) {
    // The block blinks for three cycles of 100 passes and is purple for the first 49 of each. Pass
    // 50 (i = 49) is normal, pass 101 (i = 100) is purple again, and pass 301 (i = 300) is normal.
    const bool expected = i < 300 && i % 100 < 49;
    ASSERT_EQ(purple[i], expected) << "pass " << i + 1;
  }
  EXPECT_FALSE(block.IsBlinking());
  EXPECT_EQ(PaintOne().frameColor, colors::kSelectedBlock);
  Front().Settle();
  // Two settles in a row must add no passes once blinking has ended.
  const int passes = Front().NumPasses();
  Front().Settle();
  EXPECT_EQ(Front().NumPasses(), passes) << "a block that no longer blinks asks for no more passes";
}

TEST_F(BlockDrawing, BlocksThatCannotBeDrawnAreReportedInOneAlertAndTheOthersAreStillDrawn) {
  AddBlock("Near", {100, 100, 200, 150});
  // Far blocks fit the page but not the device space at the zoom below.
  const struct {
    int far;
    const char* count;  // how the alert counts them
  } cases[] = {{1, nullptr}, {30, "(30 blocks)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.far);
    const int before = AlertsContaining("Draw block name");
    // Blocks are added at zoom 1.0 and the zoom is raised afterwards, so the failure appears only
    // when drawing. Names carry the case size, so they differ from the far blocks an earlier case
    // left on the page.
    View().SetZoomFactor(1.0);
    for (int i = 0; i < c.far; ++i)
      AddBlock("Far" + std::to_string(c.far) + "_" + std::to_string(i), {30000, 100 + i, 30100, 150 + i});
    View().SetZoomFactor(1.0e5);
    Front().Settle();
    // Five passes each draw only Near, and the alert count below must still rise by exactly one.
    for (int pass = 0; pass < 5; ++pass) {
      const std::vector<DrawnBlock> drawn = Paint();
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0].name, u"Near");
    }
    EXPECT_EQ(AlertsContaining("Draw block name") - before, 1) << "one alert for the pass, none for later passes";
    if (c.count) {
      EXPECT_EQ(AlertsContaining(c.count), 1);
    }
  }
}

TEST_F(BlockDrawing, BeyondTheZoomLimitTheMessageComesOnceAndTheToolIsPutDown) {
  AddBlock("A", {100, 100, 200, 150});
  const std::string message = Service.GetStringByID(1095);
  host::AVMenuItem* toolItem = Host().Menus().FindItem("Zolt:MarkUp_Content");
  ASSERT_NE(toolItem, nullptr);
  ASSERT_TRUE(toolItem->IsEnabled());

  // Beyond the limit, the first settle raises the message once, draws nothing, disables the tool's
  // menu item and makes Hand the active tool.
  View().SetZoomFactor(1.0e7);
  Front().Settle();
  EXPECT_EQ(AlertsContaining(message), 1);
  EXPECT_TRUE(Paint().empty()) << "nothing is drawn beyond the limit";
  EXPECT_FALSE(toolItem->IsEnabled());
  EXPECT_EQ(Host().Tools().TypeName(Host().Tools().Active()), "Hand") << "the enable rule puts the tool down";

  // Back at zoom 1.0 the item is enabled again. Crossing the limit a second time adds no new
  // alert, so the total stays at one.
  View().SetZoomFactor(1.0);
  Front().Settle();
  EXPECT_TRUE(toolItem->IsEnabled());
  View().SetZoomFactor(1.0e7);
  Front().Settle();
  EXPECT_EQ(AlertsContaining(message), 1) << "once while the plug-in runs";
}

}  // namespace
}  // namespace korvid::testing
