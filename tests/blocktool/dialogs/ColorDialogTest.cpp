// The colour editor and the spot colour libraries: each space stored, the
// picker, library and alternate colours, and the refusals that keep the
// dialog open. The saved file is read back from outside the product.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "PropertiesDialogFixture.h"
#include "blocktool/dialogs/MarkupColorspecDlg.h"
#include "blocktool/dialogs/SpotColorsDlg.h"
#include "blocktool/model/Service.h"
#include "support/StoredBlocks.h"
#include "viewer/core/dm/HierarchyList.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"
#include "viewer/script/ScriptDialogBlock.h"

namespace korvid::testing {
namespace {

namespace cs = color_spec_dialog;
namespace sc = spot_colors_dialog;
using viewer::dm::Dialog;
using viewer::dm::UserActions;

// Entries of the space pop-up of a named colour property.
enum Space { kNone, kGray, kRGB, kCMYK, kSeparation, kLab };

class ColorDialog : public PropertiesDialogTest {
 protected:
  using Act = std::function<void(Dialog&, UserActions&)>;
  // The block's background colour after an edit that ends with OK (or
  // with Cancel when the action ended the dialog itself).
  std::string Edit(CMarkupBlock& block, Act act) {
    SelectOnly(block);
    return EditWith(block, "backgroundcolor", cs::kName, [act](Dialog& d) {
      UserActions person(d);
      act(d, person);
      if (!d.HasEnded()) person.Press(1);
    });
  }
  static std::string Shown(Dialog& d, int id) { return d.FindItem(id)->GetText(); }
};

TEST_F(ColorDialog, EachSpaceIsStoredAndReadBack) {
  const auto typed = [](Space space, const char* values) -> Act {
    return [=](Dialog&, UserActions& person) {
      person.Select(cs::kSpaceList, space);
      person.SetText(cs::kValues, values);
    };
  };
  host_.Script().QueueColor({32768, 0, 65535});
  std::string library;
  struct Case {
    Act act;
    const char* value;
  };
  const Case cases[] = {
      {typed(kGray, "0.5"), "DeviceGray [0.5]"},
      {typed(kCMYK, "0 0.2 0.4 1"), "DeviceCMYK [0 0.2 0.4 1]"},
      {typed(kLab, "50 -20 30"), "Lab [50 -20 30]"},
      {[](Dialog& d, UserActions& person) {
         person.Select(cs::kSpaceList, kRGB);
         person.SetText(cs::kValues, "1 0 0");
         person.Press(cs::kPicker);
         EXPECT_EQ(Shown(d, cs::kValues), " 0.500 0 1 ");
       },
       "DeviceRGB [ 0.500 0 1 ]"},
      {[&](Dialog& d, UserActions& person) {
         person.Select(cs::kSpaceList, kSeparation);
         host_.Driver().OnModal(sc::kName, [&](Dialog& spot) {
           UserActions(spot).SelectTreeEntry(sc::kTree, {0, 0});
           library = Shown(spot, sc::kChosen);
           UserActions(spot).Press(1);
         });
         person.Press(cs::kSpotLibrary);
         EXPECT_EQ(Shown(d, cs::kValues), library);
         EXPECT_FALSE(d.FindItem(cs::kAltField)->IsEnabled()) << "a library colour needs no alternate";
         person.SetText(cs::kTint, "0.5");
       },
       nullptr},
      {[&](Dialog& d, UserActions& person) {
         person.Select(cs::kSpaceList, kSeparation);
         person.SetText(cs::kValues, "Gold");
         person.SetText(cs::kTint, "1");
         host_.Driver().OnModal(cs::kName, [](Dialog& inner) {
           UserActions nested(inner);
           EXPECT_EQ(inner.FindItem(cs::kSpaceList)->GetList()->NumberOfEntries(), 4)
               << "no spot colour in spot colour";
           nested.Select(cs::kSpaceList, 2);
           nested.SetText(cs::kValues, "0 0.1 0.8 0");
           nested.Press(1);
         });
         person.Press(cs::kAltButton);
         EXPECT_EQ(Shown(d, cs::kAltField), "DeviceCMYK [0 0.1 0.8 0]");
       },
       "Gold: tint=1 Alternate=DeviceCMYK [0 0.1 0.8 0]"},
  };
  std::vector<int> ids;
  for (const Case& c : cases) {
    CMarkupBlock& block = AddBlock();
    ids.push_back(block.BlockID());
    const std::string value = Edit(block, c.act);
    EXPECT_EQ(value, c.value ? std::string(c.value) : library + ": tint=0.5");
  }
  const std::vector<std::string>& lines = host_.Script().Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "color-picker: 65535 0 0"), lines.end()) << "started on 1 0 0";

  SaveAndReopen();
  const std::string stored = StoredBlocks(path_, "backgroundcolor");
  std::string spot;  // as a PDF name writes it
  for (const char c : library) spot += c == ' ' ? std::string("#20") : std::string(1, c);
  for (const std::string& expected : {std::string("backgroundcolor=[ /DeviceGray 0.5 ]"),
                                      std::string("backgroundcolor=[ /DeviceCMYK [ 0.0 0.2 0.4 1.0 ] ]"),
                                      std::string("backgroundcolor=[ [ /Lab ] [ 50.0 -20.0 30.0 ] ]"),
                                      std::string("backgroundcolor=[ /DeviceRGB [ 0.5 0.0 1.0 ] ]"),
                                      "backgroundcolor=[ [ /Separation /" + spot + " ] 0.5 ]",
                                      std::string("backgroundcolor=[ [ /Separation /Gold ] 1.0 "
                                                  "[ /DeviceCMYK [ 0.0 0.1 0.8 0.0 ] ] ]")})
    EXPECT_NE(stored.find(expected), std::string::npos) << expected << "\n" << stored;
}

TEST_F(ColorDialog, BadSpotColoursAreRefusedWithTheirMessageAndCancelKeepsTheColour) {
  CMarkupBlock& block = AddBlock();
  struct Refusal {
    const char* name;
    const char* tint;
    const char* alternate;
    std::string message;
  };
  const std::string invalid = "The colour values are not valid.";
  const Refusal refusals[] = {
      {"", "1", "", invalid},
      {"PANTONE Nonexistent", "1", "", "\"PANTONE Nonexistent\" is not a colour of the spot colour libraries."},
      {"Gold", "", "", "Enter a tint for the spot colour."},
      {"Gold", "1", "DeviceRGB 1 0 0", invalid},
      {"Ink:Gold", "1", "", invalid},                    // would be stored as "Ink"
      {"Gold", "1", "Foo [0.5]", invalid},               // no such space
      {"Gold", "1", "Separation [x: tint=1]", invalid},  // an alternate is no spot colour
      {"Gold", "1.5", "", invalid},
  };
  EXPECT_EQ(Edit(block,
                 [&](Dialog& d, UserActions& person) {
                   person.Select(cs::kSpaceList, kSeparation);
                   for (const Refusal& r : refusals) {
                     person.SetText(cs::kValues, r.name);
                     person.SetText(cs::kTint, r.tint);
                     if (d.FindItem(cs::kAltField)->IsEnabled()) person.SetText(cs::kAltField, r.alternate);
                     person.Press(1);
                     EXPECT_FALSE(d.HasEnded()) << r.name;
                     EXPECT_EQ(NewAlerts(), std::vector<std::string>{r.message}) << r.name << " " << r.alternate;
                   }
                   EXPECT_EQ(Shown(d, cs::kValuesLabel), "Spot colour:");
                   person.Press(2);
                 }),
            "")
      << "unchanged";
}

TEST_F(ColorDialog, ChoosingASpaceShowsItsDefaultsAndTheSpotLayoutGrowsTheDialog) {
  CMarkupBlock& block = AddBlock();
  block.PropertyList()->GetProperty("backgroundcolor")->TagValue("DeviceGray [0.5]");
  Edit(block, [](Dialog& d, UserActions& person) {
    EXPECT_EQ(Shown(d, cs::kValues), "0.5");
    EXPECT_FALSE(d.FindItem(cs::kPicker)->IsVisible());
    const int height = d.GetLocalRect().Height();
    person.Select(cs::kSpaceList, kRGB);
    EXPECT_EQ(Shown(d, cs::kValues), "0 0 0");
    EXPECT_TRUE(d.FindItem(cs::kPicker)->IsVisible());
    person.Select(cs::kSpaceList, kSeparation);
    const int fieldHeight = d.FindItem(cs::kValues)->GetBoundsRect().Height();
    EXPECT_EQ(d.GetLocalRect().Height(), height + 2 * fieldHeight + 5);
    EXPECT_TRUE(d.FindItem(cs::kTint)->IsVisible());
    person.SetText(cs::kValues, "Gold");
    EXPECT_TRUE(d.FindItem(cs::kAltField)->IsEnabled()) << "a name no library knows takes an alternate";
    person.Type(cs::kValues, "PANTONE");
    EXPECT_TRUE(d.FindItem(cs::kAltField)->IsEnabled()) << "one word names no colour";
    person.Type(cs::kValues, "PANTONE 100 C");
    EXPECT_FALSE(d.FindItem(cs::kAltField)->IsEnabled());
    person.Select(cs::kSpaceList, kGray);
    EXPECT_EQ(d.GetLocalRect().Height(), height);
    EXPECT_FALSE(d.FindItem(cs::kTint)->IsVisible());
    person.Press(2);
  });
}

TEST_F(ColorDialog, ThePickerStartsOnTheComponentsClampedToSixteenBitsAndNeedsThree) {
  CMarkupBlock& block = AddBlock();
  Edit(block, [&](Dialog& d, UserActions& person) {
    person.Select(cs::kSpaceList, kRGB);
    person.SetText(cs::kValues, "0.999995 -0.5 1");  // rounds to 65536 and below 0
    person.Press(cs::kPicker);                       // nothing queued: cancelled
    EXPECT_EQ(Shown(d, cs::kValues), "0.999995 -0.5 1");
    person.SetText(cs::kValues, "1 0");
    person.Press(cs::kPicker);
    EXPECT_EQ(NewAlerts(), std::vector<std::string>{"The colour values are not valid."});
    person.Press(2);
  });
  const std::vector<std::string>& lines = host_.Script().Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "color-picker: 65535 0 65535"), 1);
}

TEST_F(ColorDialog, TheLibrariesOpenFamiliesOnceAndReopenWhereAndAsLargeAsTheyWere) {
  CMarkupBlock& block = AddBlock();
  host::ADMRect remembered;
  host::ADMRect initial;
  host_.Driver().OnModal(sc::kName, [&](Dialog& d) {
    UserActions person(d);
    initial = d.GetLocalRect();
    viewer::dm::HierarchyList& tree = *d.FindItem(sc::kTree)->Tree();
    EXPECT_EQ(tree.EntryAt(0)->ChildList()->NumberOfEntries(), 0) << "colours wait for the family to open";
    person.ExpandTreeEntry(sc::kTree, {0}, true);
    const int colours = tree.EntryAt(0)->ChildList()->NumberOfEntries();
    EXPECT_GT(colours, 0);
    person.ExpandTreeEntry(sc::kTree, {0}, false);
    person.ExpandTreeEntry(sc::kTree, {0}, true);
    EXPECT_EQ(tree.EntryAt(0)->ChildList()->NumberOfEntries(), colours) << "opened again, nothing is added";
    person.SelectTreeEntry(sc::kTree, {0, 1});
    person.MoveTo(40, 50);
    person.ResizeTo(initial.Width() + 60, initial.Height() + 40);
    remembered = d.GetBoundsRect();
    EXPECT_EQ(d.FindItem(sc::kTree)->GetBoundsRect().Height(),
              d.FindItem(sc::kTreePlace)->GetBoundsRect().Height() + 40);
    person.Press(2);
  });
  host_.Driver().OnModal(sc::kName, [&](Dialog& d) {
    UserActions person(d);
    EXPECT_EQ(d.GetBoundsRect(), remembered) << "where and as large as it was left";
    person.ResizeTo(initial.Width() - 50, initial.Height() - 50);
    EXPECT_EQ(d.GetLocalRect().Width(), initial.Width()) << "never smaller than it started";
    EXPECT_EQ(d.GetLocalRect().Height(), initial.Height());
    person.SetText(sc::kChosen, "PANTONE Nonexistent");
    person.Press(1);
    EXPECT_EQ(NewAlerts(),
              std::vector<std::string>{"\"PANTONE Nonexistent\" is not a colour of the spot colour libraries."});
    person.SetText(sc::kChosen, "Copper");
    person.Press(1);
  });
  Edit(block, [&](Dialog& d, UserActions& person) {
    person.Select(cs::kSpaceList, kSeparation);
    person.SetText(cs::kValues, "Gold");
    person.Press(cs::kSpotLibrary);
    EXPECT_EQ(Shown(d, cs::kValues), "Gold") << "Cancel keeps the name";
    person.Press(cs::kSpotLibrary);
    EXPECT_EQ(Shown(d, cs::kValues), "Copper");
    person.Press(2);
  });
}

TEST_F(ColorDialog, ScriptLinesOpenTreeEntriesAndMoveAndResizeTheWindow) {
  CMarkupBlock& block = AddBlock();
  viewer::script::ScriptDialogBlock lines{1, sc::kName, {}};
  const auto line = [&](const char* verb, std::string item, std::string argument, std::vector<std::string> more = {}) {
    lines.lines.push_back(
        {static_cast<int>(lines.lines.size()) + 2, verb, std::move(item), std::move(argument), std::move(more)});
  };
  line("expand", "5", "1", {"1"});
  line("select", "5", "1.3");
  line("move", "30", "40");
  line("resize", "500", "600");
  line("press", "1", "");
  host_.Script().QueueDialog(lines);
  Edit(block, [&](Dialog& d, UserActions& person) {
    person.Select(cs::kSpaceList, kSeparation);
    person.Press(cs::kSpotLibrary);
    EXPECT_FALSE(host_.Script().ScriptError().has_value()) << host_.Script().ScriptError()->reason;
    EXPECT_EQ(Shown(d, cs::kValues).rfind("PANTONE ", 0), 0u) << Shown(d, cs::kValues);
    person.Press(2);
  });
  ASSERT_TRUE(pSpotColorsDlgAppearance->Initialized());
  const host::ADMRect area = pSpotColorsDlgAppearance->Area();
  EXPECT_EQ((std::vector<int>{area.left, area.top, area.Width(), area.Height()}), (std::vector<int>{30, 40, 500, 600}));
}

}  // namespace
}  // namespace korvid::testing
