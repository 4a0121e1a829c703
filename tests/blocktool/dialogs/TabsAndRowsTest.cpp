// Which tabs and rows the properties dialog shows for a selection, and how
// controller rows change them.
#include <gtest/gtest.h>

#include "PropertiesDialogFixture.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace pd = property_dialog;
using viewer::dm::Dialog;
using viewer::dm::UserActions;
using Names = std::vector<std::string>;

const Names kGeneralRows = {"Rect",      "Status",    "backgroundcolor", "bordercolor", "linewidth",
                            "fitmethod", "orientate", "position",        "rotate"};
const Names kTextRows = {"textflow",       "defaulttext",    "fontname",    "fontsize",     "fontstyle",
                         "fillcolor",      "strokecolor",    "charspacing", "horizscaling", "wordspacing",
                         "textrendering",  "textrise",       "kerning",     "margin",       "overline",
                         "strikeout",      "underline",      "monospace",   "italicangle",  "underlineposition",
                         "underlinewidth", "escapesequence", "alignchar",   "stamp"};
const Names kTextflowRows = {
    "alignment",  "verticalalign", "fixedleading",    "hortabsize",   "hortabmethod",  "lastalignment", "leading",
    "parindent",  "rightindent",   "leftindent",      "adjustmethod", "maxspacing",    "minspacing",    "spreadlimit",
    "nofitlimit", "shrinklimit",   "linespreadlimit", "maxlines",     "firstlinedist", "lastlinedist",  "tabalignchar"};
const Names kImageRows = {"defaultimage", "dpi", "scale"};
const Names kPDFRows = {"defaultpdf", "defaultpdfpage", "scale", "pdiusebox"};

Names Without(Names names, const Names& dropped) {
  std::erase_if(names,
                [&](const std::string& n) { return std::find(dropped.begin(), dropped.end(), n) != dropped.end(); });
  return names;
}

using PropertiesDialogTabs = PropertiesDialogTest;

// Each case starts with a single block of one kind and checks that the dialog shows General, that
// kind's tab and Custom, in that order. Then it visits the tabs: General lists kGeneralRows, the
// kind tab lists that kind's rows, and Custom lists none.
TEST_F(PropertiesDialogTabs, EachKindOfBlockShowsTheRowsOfItsClassOnItsTabs) {
  struct Case {
    PropertyClass kind;
    std::vector<int> tabs;
    int kindTab;
    Names kindRows;
  };
  // The kind tab always sits between General and Custom, so each case also names which tab ID
  // holds the kind's rows.
  const Case cases[] = {
      {PropText, {pd::kGeneralTab, pd::kTextTab, pd::kCustomTab}, pd::kTextTab, kTextRows},
      {PropImage, {pd::kGeneralTab, pd::kImageTab, pd::kCustomTab}, pd::kImageTab, kImageRows},
      {PropPDF, {pd::kGeneralTab, pd::kPDFTab, pd::kCustomTab}, pd::kPDFTab, kPDFRows},
  };
  for (const Case& c : cases) {
    // Starts each case from an empty selection, so the dialog sees only the block added next and
    // not the blocks left by earlier cases.
    selection_->ClearAll();
    AddBlock(c.kind);
    Run([&](Dialog& d) {
      // Streaming the kind into the message names the failing case, because every case runs inside
      // the same test.
      EXPECT_EQ(seen::Tabs(d), c.tabs) << c.kind;
      UserActions person(d);
      person.Press(pd::kGeneralTab);  // the dialog reopens on the tab it was closed on
      EXPECT_EQ(d.GetText(), "General");
      EXPECT_EQ(seen::Rows(d), kGeneralRows) << c.kind;
      person.Press(c.kindTab);
      EXPECT_EQ(seen::Rows(d), c.kindRows) << c.kind;
      person.Press(pd::kCustomTab);
      EXPECT_EQ(d.GetText(), "Custom");
      // A block that has just been added has no custom properties, so the Custom tab has no rows.
      EXPECT_TRUE(seen::Rows(d).empty());
      person.Press(pd::kCancel);
    });
  }
}

// Turning textflow on while the dialog is open changes it at once, with no reopening. The Textflow
// tab is added at the end, three fitmethod choices are disabled, "position" leaves General, and
// choosing the ruler method adds one more tab.
TEST_F(PropertiesDialogTabs, TextflowShowsItsTabAtOnceAndWithdrawsRowsAndChoices) {
  AddBlock();
  Run([&](Dialog& d) {
    UserActions person(d);
    auto& fit = *seen::Field(d, "fitmethod");
    // Before textflow is on, all three fit methods that it later withdraws are still enabled. This
    // makes the later EXPECT_FALSE show a change rather than a default.
    for (const char* withdrawn : {"nofit", "entire", "slice"})
      EXPECT_TRUE(fit.GetList()->GetEntry(seen::EntryIndex(fit, withdrawn))->IsEnabled()) << withdrawn;

    person.Press(pd::kTextTab);
    EXPECT_EQ(d.GetText(), "Text");
    auto& textflow = *seen::Field(d, "textflow");
    person.Select(textflow.ID(), seen::EntryIndex(textflow, "true"));
    // The Textflow tab is appended after Custom instead of being placed beside Text.
    EXPECT_EQ(seen::Tabs(d), (std::vector<int>{pd::kGeneralTab, pd::kTextTab, pd::kCustomTab, pd::kTextflowTab}));
    for (const char* withdrawn : {"nofit", "entire", "slice"})
      EXPECT_FALSE(fit.GetList()->GetEntry(seen::EntryIndex(fit, withdrawn))->IsEnabled()) << withdrawn;

    person.Press(pd::kGeneralTab);
    // Without takes "position" out and keeps the order of the other eight rows.
    EXPECT_EQ(seen::Rows(d), Without(kGeneralRows, {"position"}));
    person.Press(pd::kTextflowTab);
    EXPECT_EQ(seen::Rows(d), kTextflowRows);
    auto& method = seen::ScrollTo(d, "hortabmethod");
    // Choosing "ruler" as hortabmethod adds the ruler tabs tab as the last tab.
    person.Select(method.ID(), seen::EntryIndex(method, "ruler"));
    EXPECT_EQ(seen::Tabs(d).back(), pd::kRulerTabsTab) << "the ruler tab shows for the ruler method";
    person.Press(pd::kCancel);
  });
}

// With two blocks selected, the group indicator shows and is enabled. The per-block top fields are
// disabled and empty, and only the name label keeps its text.
TEST_F(PropertiesDialogTabs, SeveralBlocksShowOnlyGroupEditableRows) {
  AddBlock();
  AddBlock();
  Run([&](Dialog& d) {
    EXPECT_TRUE(d.FindItem(pd::kGroupIndicator)->IsVisible());
    EXPECT_TRUE(d.FindItem(pd::kGroupIndicator)->IsEnabled());
    for (int top : {pd::kNameValue, pd::kSubtypeValue, pd::kDescriptionValue, pd::kNameLabel}) {
      EXPECT_FALSE(d.FindItem(top)->IsEnabled()) << top;
      // kNameLabel is the only top item expected to keep text; name, subtype and description
      // values must read empty.
      EXPECT_EQ(d.FindItem(top)->GetText(), top == pd::kNameLabel ? "Name" : "") << top;
    }
    // A group of two text blocks gets General and Text, with no Custom tab.
    EXPECT_EQ(seen::Tabs(d), (std::vector<int>{pd::kGeneralTab, pd::kTextTab})) << "no custom tab";
    // The group's General tab drops the Rect and Status rows and keeps the other seven in order.
    EXPECT_EQ(seen::Rows(d), Without(kGeneralRows, {"Rect", "Status"}));
    UserActions(d).Press(pd::kCancel);
  });
}

// A text block with textflow on and an image block together show no Text or Image tab. The
// Textflow tab stays, because one member has textflow set.
TEST_F(PropertiesDialogTabs, MixedKindsHideTheKindTabsButNotTextFlow) {
  CMarkupBlock& text = AddBlock(PropText);
  text.PropertyList()->UpdateBoolProperty("textflow", true);
  AddBlock(PropImage);
  Run([&](Dialog& d) {
    EXPECT_EQ(seen::Tabs(d), (std::vector<int>{pd::kGeneralTab, pd::kTextflowTab}));
    UserActions(d).Press(pd::kCancel);
  });
}

// Selecting another subtype switches the open tab to the new kind's tab straight away. The
// caption, the tab's boolean value, the tab list and the rows all follow the new kind.
TEST_F(PropertiesDialogTabs, ChangingTheKindSwitchesToItsTabAtOnce) {
  AddBlock(PropText);
  Run([&](Dialog& d) {
    UserActions person(d);
    auto& kind = *d.FindItem(pd::kSubtypeValue);
    person.Select(pd::kSubtypeValue, seen::EntryIndex(kind, "Image"));
    EXPECT_EQ(d.GetText(), "Image");
    // The tab item reports itself pressed through its boolean value.
    EXPECT_TRUE(d.FindItem(pd::kImageTab)->GetBooleanValue());
    EXPECT_EQ(seen::Tabs(d), (std::vector<int>{pd::kGeneralTab, pd::kImageTab, pd::kCustomTab}));
    EXPECT_EQ(seen::Rows(d), kImageRows);
    person.Press(pd::kCancel);
  });
}

}  // namespace
}  // namespace korvid::testing
