// The font lists of the fontname row's pop-up and of the font name dialog,
// with the system fonts of a fixed configuration (tests/fixtures/fonts).
#include <gtest/gtest.h>

#include <cstdlib>

#include "PropertiesDialogFixture.h"
#include "blocktool/dialogs/MarkupFontNameDlg.h"
#include "blocktool/host/EnumSysFonts.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/List.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace fn = font_name_dialog;
namespace pd = property_dialog;
using viewer::dm::Dialog;
using viewer::dm::UserActions;

// Before the first host asks fontconfig for anything.
const bool kFixtureFonts = setenv("FONTCONFIG_FILE", KORVID_SOURCE_DIR "/tests/fixtures/fonts/fonts.conf", 1) == 0;

// One list entry as the tests compare it: its text, separator flag, entry ID, picture ID and
// active flag.
struct Shown {
  std::string text;
  bool separator = false;
  int id = -1;
  int picture = 0;
  bool active = false;
};

// Copies every entry of the item's list in list order, so assertions work on a snapshot. FindItem
// and GetList are dereferenced unchecked, so the item must exist and own a list.
std::vector<Shown> Entries(Dialog& d, int item) {
  std::vector<Shown> entries;
  host::ADMList* list = d.FindItem(item)->GetList();
  for (int i = 0; i < list->NumberOfEntries(); ++i) {
    host::ADMEntry* e = list->GetEntry(i);
    entries.push_back({e->GetText(), e->IsSeparator(), e->ID(), e->GetPictureID(), e->IsActive()});
  }
  return entries;
}

class FontNameDialog : public PropertiesDialogTest {
 protected:
  // kFixtureFonts is set during static initialisation, before any test builds a host, so
  // fontconfig only ever sees the fixture configuration; a failed setenv stops the test here.
  void SetUp() override { ASSERT_TRUE(kFixtureFonts); }
  // The action is queued before Run because the font dialog opens modally from inside the
  // properties dialog. The row's button is pressed on the text tab, then OK applies whatever the
  // font dialog left in the row.
  std::string Edit(CMarkupBlock& block, DialogDriver::Action action) {
    SelectOnly(block);
    host_.Driver().OnModal(fn::kName, std::move(action));
    Run([](Dialog& d) {
      UserActions person(d);
      person.Press(pd::kTextTab);
      person.Press(seen::EditorButton(d, "fontname"));
      person.Press(pd::kOK);
    });
    return Value(block, "fontname");
  }
};

// Entries 0 to 13 are base fonts with the Type 1 icon, 14 is the separator and system fonts with
// the TrueType icon follow. Each entry's ID equals its index, and only the entry matching the
// stored "Symbol" is active.
TEST_F(FontNameDialog, ListsBaseFontsASeparatorAndSystemFontsWithIconsAndIDsByPosition) {
  CMarkupBlock& block = AddBlock();
  block.PropertyList()->GetProperty("fontname")->TagValue("Symbol");
  EXPECT_EQ(Edit(block,
                 [](Dialog& d) {
                   const std::vector<Shown> entries = Entries(d, fn::kList);
                   // At least 17 entries, so indexes 14 and 15 read below exist.
                   ASSERT_GT(entries.size(), 16u);
                   EXPECT_EQ(entries[0].text, "Courier");
                   EXPECT_EQ(entries[0].picture, fn::kType1Icon);
                   EXPECT_TRUE(entries[14].separator);
                   // rfind with position 0 is a prefix test: the first system font of the fixture
                   // set starts with "DejaVu".
                   EXPECT_EQ(entries[15].text.rfind("DejaVu", 0), 0u) << entries[15].text;
                   EXPECT_EQ(entries[15].picture, fn::kTrueTypeIcon);
                   int separators = 0;
                   for (std::size_t i = 0; i < entries.size(); ++i) {
                     EXPECT_EQ(entries[i].id, static_cast<int>(i));
                     separators += entries[i].separator;
                     EXPECT_EQ(entries[i].active, entries[i].text == "Symbol") << i;
                   }
                   EXPECT_EQ(separators, 1) << "nothing chosen yet";
                   UserActions person(d);
                   // Choosing entry 10 copies its text into the name field; pressing item 2 then
                   // leaves the dialog without storing it.
                   person.Select(fn::kList, 10);
                   EXPECT_EQ(d.FindItem(fn::kNameField)->GetText(), entries[10].text);
                   person.Press(2);
                 }),
            "Symbol")
      << "Cancel changes nothing";
}

// After Times-Bold is chosen in the first block's pop-up, that pop-up is rebuilt with the choice
// at index 0, a separator at 1 and the full list after. The second block's font dialog list starts
// with the same head, so Courier moves from index 0 to 2.
TEST_F(FontNameDialog, AFontChosenInOneBlocksPopUpHeadsTheListsOfTheNext) {
  CMarkupBlock& first = AddBlock();
  CMarkupBlock& second = AddBlock();
  SelectOnly(first);
  Run([](Dialog& d) {
    UserActions person(d);
    person.Press(pd::kTextTab);
    viewer::dm::Item& popup = seen::ScrollTo(d, "fontname");
    EXPECT_TRUE(popup.Kind() == viewer::dm::ItemKind::TextEditPopup);
    // EntryIndex gives -1 when Times-Bold is not in the pop-up.
    person.Select(popup.ID(), seen::EntryIndex(popup, "Times-Bold"));
    const std::vector<Shown> entries = Entries(d, popup.ID());
    EXPECT_EQ(entries[0].text, "Times-Bold") << "refilled after the choice";
    EXPECT_TRUE(entries[0].active);
    EXPECT_TRUE(entries[1].separator);
    EXPECT_EQ(popup.GetText(), "Times-Bold");
    person.Press(pd::kOK);
  });
  EXPECT_EQ(Value(first, "fontname"), "Times-Bold");

  EXPECT_EQ(Edit(second,
                 [](Dialog& d) {
                   const std::vector<Shown> entries = Entries(d, fn::kList);
                   EXPECT_EQ(entries[0].text, "Times-Bold");
                   EXPECT_TRUE(entries[1].separator);
                   EXPECT_EQ(entries[2].text, "Courier");
                   UserActions person(d);
                   person.Select(fn::kList, 0);
                   person.Press(1);
                 }),
            "Times-Bold");
  // A name matching no list entry is stored unchanged.
  EXPECT_EQ(Edit(second,
                 [](Dialog& d) {
                   UserActions person(d);
                   person.SetText(fn::kNameField, "No Such Font");
                   person.Press(1);
                 }),
            "No Such Font")
      << "taken as typed";
}

}  // namespace
}  // namespace korvid::testing
