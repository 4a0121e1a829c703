// The tab stop editor on existing tabs: a tab keeps its own place when it is
// edited, another tab's place is refused, a percentage is another place than
// the same number, and positions are read with the user's decimal separator.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "PropertiesDialogFixture.h"
#include "blocktool/dialogs/TextFlowRulerPropertyDlg.h"
#include "blocktool/model/MarkupBlockProperties.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace pd = property_dialog;
namespace rt = ruler_tab_dialog;
using viewer::dm::Dialog;
using viewer::dm::UserActions;

// The property mode given to each tab stop added by TextFlowBlock.
constexpr PropertyMode kTabRowMode = 0x01000028;

class RulerTabDialog : public PropertiesDialogTest {
 protected:
  // Options are passed on so the German fixture can start the host with its own language.
  explicit RulerTabDialog(DialogHostOptions options = {}) : PropertiesDialogTest(std::move(options)) {}
  // Turns textflow on, sets hortabmethod to ruler, then adds Tab_1, Tab_2 and so on in the order
  // given, each with its value and a "Tab stop n" description.
  CMarkupBlock& TextFlowBlock(std::initializer_list<const char*> tabs) {
    CMarkupBlock& block = AddBlock();
    CMarkupBlockProperties& list = *block.PropertyList();
    list.UpdateBoolProperty("textflow", true);
    list.UpdateProperty("hortabmethod", "ruler");
    int n = 0;
    for (const char* tab : tabs) {
      const std::string name = "Tab_" + std::to_string(++n);
      list.AddNewProperty(name, tab, "Tab stop " + std::to_string(n), PropRulerTab, kTabRowMode);
      list.GetProperty(name)->TagValue(tab);
    }
    return block;
  }
  // Answers the next tab dialog: types the position and presses OK, then
  // Cancel when OK was refused; the alerts it showed.
  void AnswerTab(const std::string& position, std::vector<std::string>* alerts) {
    // Alerts are taken right after OK and before Cancel, so they are the ones OK raised. Taking
    // them also keeps the fixture's destructor from reporting them. The vector must outlive Run.
    host_.Driver().OnModal(rt::kName, [this, position, alerts](Dialog& d) {
      UserActions person(d);
      person.SetText(rt::kPosition, position);
      person.Press(1);
      *alerts = NewAlerts();
      if (!d.HasEnded()) person.Press(2);
    });
  }
};

TEST_F(RulerTabDialog, AnEditedTabKeepsItsOwnPlaceButNotAnotherTabs) {
  CMarkupBlock& block = TextFlowBlock({"72 left", "144 decimal"});
  struct Case {
    const char* typed;
    const char* alert;
  };
  const Case cases[] = {{"72", nullptr}, {"72.0", nullptr}, {"144", "There is already a tab at position 144."}};
  std::vector<std::vector<std::string>> alerts(std::size(cases));
  // Answers are queued in case order, and the three presses of Tab_1's button use them one after
  // another.
  for (std::size_t i = 0; i < std::size(cases); ++i) AnswerTab(cases[i].typed, &alerts[i]);
  Run([&](Dialog& d) {
    UserActions person(d);
    person.Press(pd::kRulerTabsTab);
    for (std::size_t i = 0; i < std::size(cases); ++i) person.Press(seen::EditorButton(d, "Tab_1"));
    person.Press(pd::kOK);
  });
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(alerts[i], cases[i].alert ? std::vector<std::string>{cases[i].alert} : std::vector<std::string>{})
        << cases[i].typed;
  // 72 and 72.0 are both accepted as Tab_1's own place, and 144 is refused and cancelled. The
  // stored value therefore comes from the second answer.
  EXPECT_EQ(Value(block, "Tab_1"), "72.0 left");
}

// The existing tab sits at 10. The first Add types 10, is refused and cancelled, so no tab is
// added. The second Add types 10%, is accepted and becomes Tab_2.
TEST_F(RulerTabDialog, APercentageIsAnotherPlaceThanTheSameNumber) {
  CMarkupBlock& block = TextFlowBlock({"10 left"});
  std::vector<std::string> refused, accepted;
  AnswerTab("10", &refused);
  AnswerTab("10%", &accepted);
  Run([&](Dialog& d) {
    UserActions person(d);
    person.Press(pd::kRulerTabsTab);
    person.Press(pd::kAdd);
    person.Press(pd::kAdd);
    person.Press(pd::kOK);
  });
  EXPECT_EQ(refused, std::vector<std::string>{"There is already a tab at position 10."});
  EXPECT_TRUE(accepted.empty());
  EXPECT_EQ(Value(block, "Tab_2"), "10% left");
}

// The stored "72" has no type and opens as left with the align character disabled. Entry 3 is
// decimal and enables it, entry 2 disables it again, and OK then stores "72 right".
TEST_F(RulerTabDialog, ATabWithoutATypeIsLeftAndOnlyDecimalTabsAskForTheCharacter) {
  CMarkupBlock& block = TextFlowBlock({"72"});
  host_.Driver().OnModal(rt::kName, [](Dialog& d) {
    UserActions person(d);
    host::ADMList* types = d.FindItem(rt::kType)->GetList();
    ASSERT_NE(types->GetActiveEntry(), nullptr);
    EXPECT_EQ(types->GetActiveEntry()->GetText(), "left");
    EXPECT_FALSE(d.FindItem(rt::kAlignChar)->IsEnabled());
    person.Select(rt::kType, 3);
    EXPECT_EQ(types->GetActiveEntry()->ID(), rt::kDecimal) << "entry IDs are the keywords' string numbers";
    EXPECT_TRUE(d.FindItem(rt::kAlignChar)->IsEnabled());
    EXPECT_TRUE(d.FindItem(rt::kAlignCharLabel)->IsEnabled());
    person.Select(rt::kType, 2);
    EXPECT_FALSE(d.FindItem(rt::kAlignChar)->IsEnabled());
    person.Press(1);
  });
  Run([&](Dialog& d) {
    UserActions person(d);
    person.Press(pd::kRulerTabsTab);
    person.Press(seen::EditorButton(d, "Tab_1"));
    person.Press(pd::kOK);
  });
  EXPECT_EQ(Value(block, "Tab_1"), "72 right");
}

class GermanRulerTabDialog : public RulerTabDialog {
 protected:
  GermanRulerTabDialog() : RulerTabDialog(DialogHostOptions{"DEU"}) {}
  // The C locale is set before the host exists and put back after each test.
  void SetUp() override { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Neither answer raises an alert, so 10,5 and 10,7 are read as two places; both are stored with
// the comma as typed.
TEST_F(GermanRulerTabDialog, DecimalCommasMakeDifferentPlaces) {
  CMarkupBlock& block = TextFlowBlock({});
  std::vector<std::string> first, second;
  AnswerTab("10,5", &first);
  AnswerTab("10,7", &second);
  Run([&](Dialog& d) {
    UserActions person(d);
    person.Press(pd::kRulerTabsTab);
    person.Press(pd::kAdd);
    person.Press(pd::kAdd);
    person.Press(pd::kOK);
  });
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty()) << second.front();
  EXPECT_EQ(Value(block, "Tab_1"), "10,5 left");
  EXPECT_EQ(Value(block, "Tab_2"), "10,7 left");
}

}  // namespace
}  // namespace korvid::testing
