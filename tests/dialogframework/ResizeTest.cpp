// Items following their dialog's size by their resize rules.
#include <gtest/gtest.h>

#include "ProbeDialog.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace adm = host::adm;
using viewer::dm::Dialog;
using viewer::dm::UserActions;

// Items of the test layout (300 x 200) as top, left, bottom, right.
constexpr host::ADMRect kList{40, 10, 140, 210};        // item 4
// Offsets given to Offset are added side by side in this same order.
constexpr host::ADMRect kCentred{40, 210, 64, 290};     // item 5
constexpr host::ADMRect kRight{70, 210, 94, 290};       // item 6
constexpr host::ADMRect kBelowList{145, 10, 161, 210};  // item 7

host::ADMRect Offset(host::ADMRect r, int top, int left, int bottom, int right) {
  return host::ADMRect{r.top + top, r.left + left, r.bottom + bottom, r.right + right};
}

// The list stretches right and down, item 5 moves right by half the growth, item 6 by all of it,
// and item 7 moves down and widens.
class Resizing : public FrameworkTest {
 protected:
  Resizing() {
    dialog_.onInitSelf = [](ProbeDialog& d) {
      // Records the initial size first, so growth is measured from the dialog's starting bounds.
      d.ObtainInitialRect();
      host::ADMDialog* dialog = d.GetDialog();
      d.AddResizableControl(dialog->GetItem(4), ResizeStretchRight | ResizeStretchBottom);
      d.AddResizableControl(dialog->GetItem(5), ResizeShiftHalfRight);
      d.AddResizableControl(dialog->GetItem(6), ResizeShiftRight);
      d.AddResizableControl(dialog->GetItem(7), ResizeShiftDown | ResizeStretchRight);
    };
    dialog_.onNotify = [this](ProbeDialog& d, host::ADMNotifier& n) {
      // Only bounds changes lay out the items. The result of ResizeControls is kept for the tests
      // to check.
      if (!n.IsNotifierType(adm::kBoundsChangedNotifier)) return;
      host::ADMRect used;
      lastResizeAtLeastInitial_ = d.ResizeControls(used);
    };
  }

  // Resizes the dialog to each size in turn and answers the four items'
  // bounds after each.
  std::vector<std::array<host::ADMRect, 4>> ResizeTo(const std::vector<std::pair<int, int>>& sizes) {
    // Filled inside the modal callback after each resize. Pressing 2 then ends the dialog, so
    // RunModal returns.
    std::vector<std::array<host::ADMRect, 4>> seen;
    host_.Driver().OnModal(kResizableName, [&](Dialog& d) {
      UserActions person(d);
      for (const auto& [width, height] : sizes) {
        person.ResizeTo(width, height);
        seen.push_back({d.GetItem(4)->GetBoundsRect(), d.GetItem(5)->GetBoundsRect(), d.GetItem(6)->GetBoundsRect(),
                        d.GetItem(7)->GetBoundsRect()});
      }
      person.Press(2);
    });
    dialog_.RunModal();
    return seen;
  }

  ProbeDialog dialog_;
  bool lastResizeAtLeastInitial_ = true;
};

TEST_F(Resizing, RulesMoveAndStretchItemsByTheDialogsGrowth) {
  // From 300 x 200: 340 x 220 is +40 and +20, so item 7's top becomes 145 + 20 = 165. Then 341 x
  // 200 is +41 and +0, and item 5's left is 210 + 20 = 230.
  const auto seen = ResizeTo({{340, 220}, {341, 200}});
  ASSERT_EQ(seen.size(), 2u);
  // Widened by 40, heightened by 20.
  EXPECT_EQ(seen[0][0], Offset(kList, 0, 0, 20, 40)) << "0xC grows by the same amounts";
  EXPECT_EQ(seen[0][1], Offset(kCentred, 0, 20, 0, 20)) << "0x20000 moves by half";
  EXPECT_EQ(seen[0][2], Offset(kRight, 0, 40, 0, 40)) << "0x10000 moves by all";
  EXPECT_EQ(seen[0][3], Offset(kBelowList, 20, 0, 20, 40)) << "0x40004 moves down and widens";
  // Widened by 41, height back to the initial one.
  EXPECT_EQ(seen[1][0], Offset(kList, 0, 0, 0, 41));
  EXPECT_EQ(seen[1][1], Offset(kCentred, 0, 20, 0, 20)) << "41 / 2 is 20";
  EXPECT_EQ(seen[1][3], Offset(kBelowList, 0, 0, 0, 41));
  // The second size is not smaller than the initial one in either direction, so ResizeControls
  // answered true.
  EXPECT_TRUE(lastResizeAtLeastInitial_);
}

TEST_F(Resizing, ShrinkingBelowTheInitialSizeLaysOutAsForTheInitialSize) {
  // 250 x 150 is smaller than 300 x 200 in both directions, so no negative growth is applied and
  // each item returns to its initial rectangle.
  const auto seen = ResizeTo({{380, 260}, {250, 150}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1][0], kList);
  EXPECT_EQ(seen[1][1], kCentred);
  EXPECT_EQ(seen[1][2], kRight);
  EXPECT_EQ(seen[1][3], kBelowList);
  EXPECT_FALSE(lastResizeAtLeastInitial_);
}

TEST_F(Resizing, RulesCanBeReplacedRemovedAndReanchored) {
  dialog_.onInitSelf = [](ProbeDialog& d) {
    d.ObtainInitialRect();
    host::ADMItem* list = d.GetDialog()->GetItem(4);
    // A second rule for the same item replaces the first, so the list only stretches down.
    d.AddResizableControl(list, ResizeShiftRight);
    d.AddResizableControl(list, ResizeStretchBottom);  // replaces the earlier rule
    d.AddResizableControl(d.GetDialog()->GetItem(6), ResizeShiftRight);
    d.RemoveResizableControl(d.GetDialog()->GetItem(6));
    EXPECT_EQ(d.NumResizableControls(), 1);
    d.SetInitialResizableControlRect(list, host::ADMRect{50, 10, 120, 210});
    EXPECT_EQ(list->GetBoundsRect(), (host::ADMRect{50, 10, 120, 210})) << "applied at once";
    // Only the vertical part of the initial rect is reset, to top 60 and bottom 100. Left and
    // right stay at 10 and 210 because the rule has no horizontal part.
    d.ResetResizableControlVertical(list, host::ADMRect{60, 0, 100, 0});
  };
  const auto seen = ResizeTo({{340, 230}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][0], (host::ADMRect{60, 10, 130, 210}))
      << "bottom: the reset initial bottom + 30; top: never above the reset initial top";
  // Item 6's rule was removed, so it stays where the layout put it.
  EXPECT_EQ(seen[0][2], kRight);
}

TEST_F(Resizing, MovingTheWindowKeepsTheLayout) {
  dialog_.onNotify = [](ProbeDialog& d, host::ADMNotifier& n) {
    host::ADMRect rect;
    // Each notifier type gets its own handler here, replacing the fixture's bounds-only one.
    if (n.IsNotifierType(adm::kWindowMovedByDragNotifier)) d.MoveDialog(rect);
    if (n.IsNotifierType(adm::kBoundsChangedNotifier)) d.ResizeControls(rect);
  };
  host_.Driver().OnModal(kResizableName, [&](Dialog& d) {
    UserActions person(d);
    person.MoveTo(500, 400);
    person.ResizeTo(340, 220);
    EXPECT_EQ(d.GetItem(4)->GetBoundsRect(), Offset(kList, 0, 0, 20, 40));
    // Places the dialog at left 10 and top 20. The resize back to 300 x 200 that follows still
    // returns the list to its layout rect, so the layout follows size and not position.
    dialog_.ForceMoveDialog(host::ADMPoint{10, 20});
    EXPECT_EQ(d.GetBoundsRect().left, 10);
    EXPECT_EQ(d.GetBoundsRect().top, 20);
    person.ResizeTo(300, 200);
    EXPECT_EQ(d.GetItem(4)->GetBoundsRect(), kList);
    person.Press(2);
  });
  dialog_.RunModal();
}

}  // namespace
}  // namespace korvid::testing
