// The list growing with the dialog, scrolling, and the size, place and tab
// the dialog reopens with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PropertiesDialogFixture.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace pd = property_dialog;
using viewer::dm::Dialog;
using viewer::dm::Item;
using viewer::dm::UserActions;

// Counts visible value fields, using the same ID test as the fixture. Labels and buttons share a
// row's ID step at other offsets, so each row is counted once.
int ShownRowCount(Dialog& d) {
  int shown = 0;
  for (int i = 0; i < d.NumItems(); ++i) {
    const Item& item = d.ItemAt(i);
    if (item.ID() >= kFirstRowItemID && item.ID() % kRowItemIDStep == kRowValueOffset && item.IsVisible()) ++shown;
  }
  return shown;
}

using PropertiesDialogLayout = PropertiesDialogTest;

// The text tab has 24 rows and 11 show at first, so the scroll bar runs 0 to 13. Resizing to 700
// by 620 grows the list area by 100 wide and 120 tall, shows 16 rows and leaves a range of 8. At 8
// the last row ("stamp") shows and the first does not. At 820 tall all rows fit, so the list
// returns to the top and the bar is disabled. Shrinking below the laid-out size keeps the original
// area.
TEST_F(PropertiesDialogLayout, TheListGrowsWithTheDialog) {
  AddBlock();
  Run([](Dialog& d) {
    UserActions person(d);
    person.Press(pd::kTextTab);  // 24 rows
    const host::ADMRect area = d.FindItem(pd::kListArea)->GetBoundsRect();
    EXPECT_EQ(ShownRowCount(d), 11);
    const int fieldWidth = seen::Field(d, "textflow")->GetBoundsRect().Width();
    const int scrollRange = d.FindItem(kScrollBarItemID)->GetMaxIntValue();
    EXPECT_EQ(scrollRange, 24 - 11);

    person.ResizeTo(700, 620);
    EXPECT_EQ(d.FindItem(pd::kListArea)->GetBoundsRect(),
              (host::ADMRect{area.top, area.left, area.bottom + 120, area.right + 100}));
    EXPECT_EQ(ShownRowCount(d), 16);
    EXPECT_GT(seen::Field(d, "textflow")->GetBoundsRect().Width(), fieldWidth) << "rows widen";
    EXPECT_EQ(d.FindItem(kScrollBarItemID)->GetMaxIntValue(), 24 - 16);
    EXPECT_EQ(d.FindItem(pd::kOK)->GetBoundsRect().left, 600) << "OK keeps to the bottom right";

    person.SetValue(kScrollBarItemID, 8);
    EXPECT_TRUE(seen::Field(d, "stamp")->IsVisible()) << "the last row shows at the end of the list";
    EXPECT_FALSE(seen::Field(d, "textflow")->IsVisible());
    person.ResizeTo(700, 820);
    EXPECT_TRUE(seen::Field(d, "textflow")->IsVisible()) << "a taller list pulls the rows back";
    EXPECT_FALSE(d.FindItem(kScrollBarItemID)->IsEnabled()) << "all 24 rows fit";

    person.ResizeTo(400, 300);
    EXPECT_EQ(d.FindItem(pd::kListArea)->GetBoundsRect(), area) << "never smaller than laid out";
    person.Press(pd::kCancel);
  });
}

// A fontsize of 0 is refused with one alert, and the scroll that would apply it is undone: the bar
// returns to 0 and textflow stays in view. Once the value is valid, the same scroll to 5 goes
// through and textflow leaves view.
TEST_F(PropertiesDialogLayout, ScrollingPastARefusedRowIsRefused) {
  AddBlock();
  Run([&](Dialog& d) {
    UserActions person(d);
    person.Press(pd::kTextTab);
    person.SetText(seen::Field(d, "fontsize")->ID(), "0");
    person.SetValue(kScrollBarItemID, 5);
    EXPECT_EQ(d.FindItem(kScrollBarItemID)->GetIntValue(), 0) << "the scroll bar goes back";
    EXPECT_TRUE(seen::Field(d, "textflow")->IsVisible());
    EXPECT_EQ(NewAlerts().size(), 1u);
    person.SetText(seen::Field(d, "fontsize")->ID(), "11");
    person.SetValue(kScrollBarItemID, 5);
    EXPECT_FALSE(seen::Field(d, "textflow")->IsVisible());
    person.Press(pd::kCancel);
  });
}

TEST_F(PropertiesDialogLayout, ClickingALabelSelectsItsRowAndShowsItsDescription) {
  AddBlock();
  Run([](Dialog& d) {
    UserActions person(d);
    const Item& rotate = *seen::Field(d, "rotate");
    // A row's label ID comes from its value field's ID: take off kRowValueOffset and add
    // kRowLabelOffset.
    person.Press(rotate.ID() - kRowValueOffset + kRowLabelOffset);
    EXPECT_TRUE(rotate.IsActive());
    const std::string description = d.FindItem(pd::kDescriptionText)->GetText();
    // The description starts with two spaces and has text after them.
    EXPECT_EQ(description.substr(0, 2), "  ");
    EXPECT_GT(description.size(), 2u);
    person.Press(pd::kCancel);
  });
}

TEST_F(PropertiesDialogLayout, EachRowIsLabelledByItsNameAndTypeAndRectSaysWhatItsFieldHolds) {
  AddBlock();
  Run([](Dialog& d) {
    UserActions person(d);
    const auto label = [&](const std::string& name) {
      return d.FindItem(seen::FieldID(name) - kRowValueOffset + kRowLabelOffset)->GetText();
    };
    person.Press(pd::kGeneralTab);
    EXPECT_EQ(label("Rect"), "Rect (numbers, pt)");
    EXPECT_EQ(label("linewidth"), "linewidth (points)");
    person.Press(seen::FieldID("Rect") - kRowValueOffset + kRowLabelOffset);
    const std::string description = d.FindItem(pd::kDescriptionText)->GetText();
    EXPECT_NE(description.find("left, top, right, bottom"), std::string::npos) << description;
    EXPECT_NE(description.find("top left corner of the page"), std::string::npos) << description;

    person.Press(pd::kTextTab);
    EXPECT_EQ(label("fontsize"), "fontsize (points)");
    EXPECT_EQ(label("fillcolor"), "fillcolor (colour)");
    std::set<std::string> labels;  // no two rows of a tab read alike
    // seen::Rows scrolls the whole list, so rows outside the view are checked too. A failed set
    // insert marks a duplicate label.
    for (const std::string& name : seen::Rows(d)) EXPECT_TRUE(labels.insert(label(name)).second) << label(name);
    person.Press(pd::kCancel);
  });
}

// Bounds and tab are kept across runs even when the dialog is left with Cancel. At 720 by 640 the
// reopened list shows 17 rows, the same as when it was closed.
TEST_F(PropertiesDialogLayout, TheDialogReopensWithItsSizePlaceAndTab) {
  AddBlock();
  host::ADMRect closedAt;
  Run([&](Dialog& d) {
    UserActions person(d);
    person.MoveTo(150, 90);
    person.ResizeTo(720, 640);
    person.Press(pd::kTextTab);
    closedAt = d.GetBoundsRect();
    person.Press(pd::kCancel);
  });
  Run([&](Dialog& d) {
    EXPECT_EQ(d.GetBoundsRect(), closedAt);
    EXPECT_EQ(d.GetText(), "Text");
    EXPECT_TRUE(d.FindItem(pd::kTextTab)->GetBooleanValue());
    EXPECT_EQ(ShownRowCount(d), 17) << "the list has the size it was closed with";
    UserActions(d).Press(pd::kCancel);
  });
  // A kind without that tab falls back to its own tab.
  selection_->GetSelectedBlock()->PropertyList()->PropertyListClass(PropImage);
  Run([&](Dialog& d) {
    EXPECT_EQ(d.GetText(), "Image");
    UserActions(d).Press(pd::kCancel);
  });
}

}  // namespace
}  // namespace korvid::testing
