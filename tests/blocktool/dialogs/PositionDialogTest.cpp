// The position editor: where it starts from the stored value, how sliders
// snap and fields follow, what typing is refused, and what OK stores.
#include <gtest/gtest.h>

#include <functional>

#include "PropertiesDialogFixture.h"
#include "blocktool/dialogs/MarkupPositionDlg.h"
#include "blocktool/model/Service.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace pos = position_dialog;
using viewer::dm::Dialog;
using viewer::dm::UserActions;

class PositionDialog : public PropertiesDialogTest {
 protected:
  // The position value after editing a block whose position starts as given.
  std::string Edit(const std::string& start, std::function<void(Dialog&, UserActions&)> act) {
    // Each call adds a fresh block, so the cases of a loop never share a value. The start value is
    // set after selection and before the dialog opens.
    CMarkupBlock& block = AddBlock();
    SelectOnly(block);
    block.PropertyList()->GetProperty("position")->TagValue(start);
    return EditWith(block, "position", pos::kName, [&](Dialog& d) {
      UserActions person(d);
      act(d, person);
      // Presses OK (item 1) only when the action has not already closed the editor, as the Cancel
      // test does with item 2.
      if (!d.HasEnded()) person.Press(1);
    });
  }
  static std::string Shown(Dialog& d, int id) { return d.FindItem(id)->GetText(); }
  static int Slider(Dialog& d, int id) { return d.FindItem(id)->GetIntValue(); }
};

// One number sets both axes and two numbers set one each. An empty value or three numbers falls
// back to 0 0. Reals are rounded: 33.5 gives 34 and 12.4 gives 12. OK stores the fields as shown
// even with nothing changed, so "12.4" comes back as "12 12".
TEST_F(PositionDialog, OpensOnTheStoredNumbersRoundingRealsAndFallsBackToZero) {
  struct Case {
    const char* stored;
    const char* horizontal;
    const char* vertical;
    const char* written;
  };
  const Case cases[] = {
      {"30", "30", "30", "30 30"},   {"30 70", "30", "70", "30 70"},   {"", "0", "0", "0 0"},
      {"10 20 30", "0", "0", "0 0"}, {"33.5 50", "34", "50", "34 50"},  // reals once opened at 0/0
      {"12.4", "12", "12", "12 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(Edit(c.stored,
                   [&](Dialog& d, UserActions&) {
                     EXPECT_EQ(Shown(d, pos::kHorizontalField), c.horizontal);
                     EXPECT_EQ(Shown(d, pos::kVerticalField), c.vertical);
                     EXPECT_FALSE(d.FindItem(pos::kHorizontalPlace)->IsVisible()) << "the slider took its place";
                   }),
              c.written);
  }
}

// In these cases the slider lands on the nearest of 0, 50 and 100: 20 gives 0, 60 gives 50, 80
// gives 100. The horizontal field shows the snapped number, and the untouched vertical 50 is
// stored with it.
TEST_F(PositionDialog, SlidersSnapToThirdsAndTheirFieldsFollow) {
  struct Case {
    int dragged;
    int snapped;
  };
  for (const Case c : {Case{20, 0}, Case{60, 50}, Case{80, 100}}) {
    SCOPED_TRACE(c.dragged);
    EXPECT_EQ(Edit("50 50",
                   [&](Dialog& d, UserActions& person) {
                     person.SetValue(pos::kHorizontalSlider, c.dragged);
                     EXPECT_EQ(Slider(d, pos::kHorizontalSlider), c.snapped);
                     EXPECT_EQ(Shown(d, pos::kHorizontalField), std::to_string(c.snapped));
                   }),
              std::to_string(c.snapped) + " 50");
  }
}

// The slider is inverted: a stored 30 puts it at 70 (100 − 30), and dragging it to 0 shows and
// stores 100.
TEST_F(PositionDialog, TheVerticalSliderRunsFromOneHundredAtTheTop) {
  EXPECT_EQ(Edit("0 30",
                 [&](Dialog& d, UserActions& person) {
                   EXPECT_EQ(Slider(d, pos::kVerticalSlider), 70);
                   person.SetValue(pos::kVerticalSlider, 0);
                   EXPECT_EQ(Shown(d, pos::kVerticalField), "100");
                 }),
            "0 100");
}

// A typed value moves the slider exactly (37 stays 37, no snapping). Each refused text puts back
// the last good value. A typed vertical 8 puts the slider at 92.
TEST_F(PositionDialog, TypedPercentagesMoveTheSliderUnsnappedAndOtherTextIsPutBack) {
  EXPECT_EQ(Edit("0 0",
                 [&](Dialog& d, UserActions& person) {
                   person.Type(pos::kHorizontalField, "37");
                   EXPECT_EQ(Slider(d, pos::kHorizontalSlider), 37);
                   for (const char* refused : {"101", "3a", "-1"}) {
                     person.Type(pos::kHorizontalField, refused);
                     EXPECT_EQ(Shown(d, pos::kHorizontalField), "37") << refused;
                   }
                   person.Type(pos::kVerticalField, "8");
                   EXPECT_EQ(Slider(d, pos::kVerticalSlider), 92);
                 }),
            "37 8");
}

TEST_F(PositionDialog, AnEmptiedFieldIsStoredEmptyAndLeavingItShowsZero) {
  CMarkupBlock& block = AddBlock();
  SelectOnly(block);
  block.PropertyList()->GetProperty("position")->TagValue("50 50");
  // Registered directly, not through EditWith, so the row's text can be checked inside the
  // properties dialog before OK applies it.
  host_.Driver().OnModal(pos::kName, [](Dialog& d) {
    UserActions person(d);
    person.Type(pos::kVerticalField, "");
    person.Press(1);
  });
  Run([](Dialog& d) {
    UserActions person(d);
    person.Press(seen::EditorButton(d, "position"));
    // An emptied vertical field leaves the editor's value as "50 " with a trailing space, and the
    // row takes it unchanged.
    EXPECT_EQ(seen::Field(d, "position")->GetText(), "50 ") << "the row takes the editor's value as it is";
    person.Press(property_dialog::kOK);
  });
  EXPECT_EQ(Value(block, "position"), "50") << "applying a row trims it";
  EXPECT_EQ(Edit("50 50",
                 [&](Dialog& d, UserActions& person) {
                   // Unlike Type above, SetText on an empty field puts 0 back, and the inverted
                   // slider goes to 100.
                   person.SetText(pos::kVerticalField, "");
                   EXPECT_EQ(Shown(d, pos::kVerticalField), "0");
                   EXPECT_EQ(Slider(d, pos::kVerticalSlider), 100);
                 }),
            "50 0");
}

TEST_F(PositionDialog, CancelKeepsTheValueAndTheSavedFileHoldsAnEditedOne) {
  EXPECT_EQ(Edit("30 70",
                 [&](Dialog&, UserActions& person) {
                   person.SetValue(pos::kHorizontalSlider, 100);
                   person.Press(2);
                 }),
            "30 70");
  CMarkupBlock& block = AddBlock();
  SelectOnly(block);
  EditWith(block, "position", pos::kName, [](Dialog& d) {
    UserActions person(d);
    person.SetText(pos::kHorizontalField, "25");
    person.SetValue(pos::kVerticalSlider, 0);
    person.Press(1);
  });
  // The ID is read before SaveAndReopen, which closes the document this block belongs to. The
  // block is then found again by ID in the reopened collection.
  const int id = block.BlockID();
  CMarkupPageCollection& reopened = SaveAndReopen();
  // The reopened value is compared after trailing whitespace is trimmed.
  EXPECT_EQ(CService::TrimRight(Value(*reopened.GetBlock(id), "position")), "25 100");
}

}  // namespace
}  // namespace korvid::testing
