/*
 * Tests check which notifications a plug-in sees, and in what order, as scripted or programmed
 * person actions run against the Test:Every dialog through RunModal. The probe logs each
 * notification as an item ID plus a short tag. A parameterised suite plays one action's script
 * lines, appends "press 2" to end the dialog and compares the log. Further tests cover pending
 * field text on OK, window tracking, moves and resizes, skipped pastes, UTF-8 text limits, text
 * procedures for numbers, and the one-on rule for radio buttons and tabs.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace viewer::testing {
namespace {

namespace adm = host::adm;

// One scripted action with the notifications it must produce; what also names the generated test.
struct ActionCase {
  const char* what;
  std::vector<std::string> lines;  // each block ends with "press 2"
  std::vector<std::string> notifications;
};

class NotificationOrderTest : public DialogTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(NotificationOrderTest, FollowsWhatAPersonDoes) {
  // Clearing the log when the dialog starts to run keeps the show notification out of the
  // comparison.
  front.onRun = [&](dm::Dialog&) { probe.log.clear(); };  // drop the window-show notification
  std::vector<std::string> lines = GetParam().lines;
  lines.push_back("press 2");
  front.blocks.push_back(Block("Test:Every", lines));
  EXPECT_EQ(RunModal("Test:Every", 200), 2);
  // The streamed front() is evaluated only when the check fails, that is when playErrors holds at
  // least one entry.
  EXPECT_TRUE(front.playErrors.empty()) << front.playErrors.front();
  std::vector<std::string> expected = GetParam().notifications;
  expected.push_back("2 UC");
  EXPECT_EQ(probe.log, expected);
}

// CheckAlreadyOn expects nothing, because checking box 14 when it is already on changes nothing,
// while "check 14 0" gives a UC. A slider drag gives IC then UC, and each field edit gives four
// notifications.
INSTANTIATE_TEST_SUITE_P(
    Actions, NotificationOrderTest,
    ::testing::Values(
        // A field gets a text-selection change when it takes the focus and
        // another when it is left, so the leaving one is every second.
        ActionCase{"SetText", {"set 4 abc"}, {"4 TSC", "4 IC", "4 TSC", "4 UC"}},
        ActionCase{"SetTwoFields",
                   {"set 4 a", "set 23 b"},
                   {"4 TSC", "4 IC", "4 TSC", "4 UC", "23 TSC", "23 IC", "23 TSC", "23 UC"}},
        ActionCase{"PressUserItem", {"press 20"}, {"20 UC"}}, ActionCase{"PressTab", {"press 19"}, {"19 UC"}},
        ActionCase{"PressCheckBox", {"press 14"}, {"14 UC"}}, ActionCase{"CheckOff", {"check 14 0"}, {"14 UC"}},
        ActionCase{"CheckAlreadyOn", {"check 14 1"}, {}}, ActionCase{"CheckRadio", {"check 16 1"}, {"16 UC"}},
        ActionCase{"SelectPopup", {"select 7 2"}, {"7 UC"}}, ActionCase{"SelectEditPopup", {"select 6 0"}, {"6 UC"}},
        ActionCase{"DragSlider", {"set 10 75"}, {"10 IC", "10 UC"}},
        ActionCase{"SelectListBox", {"select 8 1"}, {"8 UC"}}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.what); });

// "set 4 abc" raises four item notifications and "press 2" one more, so a count of 5 means the
// default handling passed every one on to the dialog.
TEST_F(DialogTest, ItemNotificationsReachTheDialogThroughTheDefaultHandling) {
  front.blocks.push_back(Block("Test:Every", {"set 4 abc", "press 2"}));
  EXPECT_EQ(RunModal("Test:Every", 200), 2);
  EXPECT_EQ(probe.forwarded, 5);
}

TEST_F(DialogTest, OkCommitsTheFocusedFieldsPendingTextBeforeValidating) {
  front.onRun = [&](dm::Dialog& d) {
    probe.log.clear();
    dm::UserActions person(d);
    person.Type(4, "xyz");  // still in the field
    person.Press(1);
  };
  EXPECT_EQ(RunModal("Test:Every", 200), 1);
  // Item 1's UC is logged before field 4 reports being left, yet probe.saved[4] ends as "xyz", so
  // the typed text reached the field before the dialog ended.
  EXPECT_EQ(probe.log, (std::vector<std::string>{"4 TSC", "4 IC", "1 UC", "4 TSC", "4 UC"}));
  EXPECT_EQ(probe.saved[4], "xyz");
}

// Track procedure for the dialog: logs the click point and modifiers, then hands the tracker to
// the default tracking and returns its answer.
bool TrackDialog(host::ADMDialog* dialog, host::ADMTracker* tracker) {
  auto& probe = *static_cast<PluginProbe*>(dialog->GetUserData());
  probe.log.push_back("dialog track " + std::to_string(tracker->Point().h) + "," + std::to_string(tracker->Point().v) +
                      " " + std::to_string(tracker->Modifiers()));
  return dialog->DefaultTrack(tracker);
}

TEST_F(DialogTest, WindowActionsReachTheDialog) {
  front.onRun = [&](dm::Dialog& d) {
    dm::UserActions person(d);
    d.SetTrackProc(TrackDialog);
    // Shift shows up as modifier 1 in the logged "dialog track 5,7 1".
    person.ClickDialog(host::ADMPoint{5, 7}, host::kModifierShift);
    // MoveTo takes horizontal then vertical and keeps the size: the bounds, top, left, bottom,
    // right, become {20, 10, 320, 410}, a window 400 wide and 300 high.
    person.MoveTo(10, 20);
    EXPECT_EQ(d.GetBoundsRect(), (host::ADMRect{20, 10, 320, 410}));
    // ResizeTo takes width then height from the same corner: 10 + 500 = 510 and 20 + 400 = 420.
    person.ResizeTo(500, 400);
    EXPECT_EQ(d.GetBoundsRect(), (host::ADMRect{20, 10, 420, 510}));
    d.Show(false);
    d.Show(true);
    person.PressEscape();
  };
  EXPECT_EQ(RunModal("Test:Every", 200), 2);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"dialog show", "dialog track 5,7 1", "dialog moved", "dialog bounds",
                                                 "dialog hide", "dialog show", "2 UC"}));
}

TEST_F(DialogTest, APasteCanBeSkippedByItsPrePasteNotification) {
  bool skipOnce = true;
  // Only the first pre-paste asks to skip, so the first paste leaves field 4 with its starting
  // text and the second goes through.
  probe.onItemNotify = [&](host::ADMItem&, host::ADMNotifier& n) {
    if (n.IsNotifierType(adm::kPreClipboardPasteNotifier) && skipOnce) {
      skipOnce = false;
      n.SkipNextClipboardOperation(true);
    }
  };
  front.onRun = [&](dm::Dialog& d) {
    probe.log.clear();
    dm::UserActions person(d);
    person.Paste(4, "one");
    EXPECT_EQ(d.GetItem(4)->GetText(), "start");
    person.Paste(4, "two");
    EXPECT_EQ(d.GetItem(4)->GetText(), "two");
    person.PressEscape();
  };
  EXPECT_EQ(RunModal("Test:Every", 200), 2);
  // The field takes the focus once, giving one TSC; the skipped paste logs only pre-paste, while
  // the accepted one logs pre-paste, IC and post-paste.
  EXPECT_EQ(probe.log,
            (std::vector<std::string>{"4 TSC", "4 pre-paste", "4 pre-paste", "4 IC", "4 post-paste", "2 UC"}));
}

TEST_F(DialogTest, TextLimitsCountUtf8BytesAndCutOnCharacterBoundaries) {
  front.onRun = [](dm::Dialog& d) {
    dm::UserActions person(d);
    host::ADMItem& field = *d.GetItem(4);  // at most 5 bytes
    // Each of ä, ö and ü is two bytes in UTF-8, so under the 5-byte limit ä and ö use 4 and ü
    // would make 6; the cut falls between characters.
    person.Type(4, "äöüx");
    EXPECT_EQ(field.GetText(), "äö");
    field.SetMaxTextLength(3);
    // € takes three bytes and fills the new 3-byte limit exactly, so x is dropped; typing replaces
    // the earlier text.
    person.Type(4, "€x");
    EXPECT_EQ(field.GetText(), "€");
    // The plug-in's own text is kept whole: only typing is limited.
    field.SetText("longer than the limit");
    EXPECT_EQ(field.GetText(), "longer than the limit");
    // Wide text is stored as UTF-8, including characters outside the basic plane, and reads back
    // unchanged through GetTextW.
    field.SetTextW(u"Grüße \U0001F600");
    EXPECT_EQ(field.GetText(), "Grüße \xF0\x9F\x98\x80");
    EXPECT_EQ(field.GetTextW(), u"Grüße \U0001F600");
    person.PressEscape();
  };
  EXPECT_EQ(RunModal("Test:Every", 200), 2);
}

// Text-to-number procedure: it accepts only text ending in " mm" and returns a tenth of the number
// before it, so "25 mm" reads as 2.5.
bool MillimetresToFloat(host::ADMItem* item, float* value) {
  std::string text = item->GetText();
  if (!text.ends_with(" mm")) return false;
  *value = std::stof(text.substr(0, text.size() - 3)) / 10;
  return true;
}

// Number-to-text procedure: ten times the value, cut toward zero by the int cast, so 2.5 gives "25
// mm" and so does 2.57.
bool FloatToMillimetres(host::ADMItem*, float value, std::string* text) {
  *text = std::to_string(static_cast<int>(value * 10)) + " mm";
  return true;
}

TEST_F(DialogTest, NumbersOfTextItemsGoThroughTheirTextProcedures) {
  front.onRun = [](dm::Dialog& d) {
    host::ADMItem& field = *d.GetItem(23);
    field.SetIntValue(42);
    EXPECT_EQ(field.GetText(), "42");
    field.SetFloatValue(2.6f);
    EXPECT_EQ(field.GetText(), "3");  // "%i"
    field.SetText("  7.5 ");
    // Surrounding spaces are ignored; the integer read rounds 7.5 up to 8 instead of truncating,
    // and text that is not a number reads as 0.
    EXPECT_FLOAT_EQ(field.GetFloatValue(), 7.5f);
    EXPECT_EQ(field.GetIntValue(), 8);
    field.SetText("abc");
    EXPECT_EQ(field.GetIntValue(), 0);

    field.SetTextToFloatProc(MillimetresToFloat);
    field.SetFloatToTextProc(FloatToMillimetres);
    field.SetFloatValue(2.5f);
    EXPECT_EQ(field.GetText(), "25 mm");
    EXPECT_FLOAT_EQ(field.GetFloatValue(), 2.5f);

    host::ADMItem& slider = *d.GetItem(10);
    // Slider values outside the range are clamped: 500 to the maximum of 100, and once the minimum
    // is raised to 60, 10 to 60.
    slider.SetIntValue(500);
    EXPECT_EQ(slider.GetIntValue(), 100);
    slider.SetMinIntValue(60);
    slider.SetIntValue(10);
    EXPECT_EQ(slider.GetIntValue(), 60);

    host::ADMItem& popup = *d.GetItem(7);
    // A popup's integer value is its entry index: index 2 shows as "B", and setting the text "A"
    // selects index 0.
    popup.SetIntValue(2);
    EXPECT_EQ(popup.GetText(), "B");
    popup.SetText("A");
    EXPECT_EQ(popup.GetIntValue(), 0);
    dm::UserActions(d).PressEscape();
  };
  EXPECT_EQ(RunModal("Test:Every", 200), 2);
}

TEST_F(DialogTest, RadioButtonsAndTabsKeepOneOnPerGroup) {
  front.onRun = [](dm::Dialog& d) {
    // Turning 16 on turns 15 off, and a person checking 15 turns 16 off again; pressing tab 19
    // likewise turns 18 off.
    d.GetItem(16)->SetBooleanValue(true);
    EXPECT_FALSE(d.GetItem(15)->GetBooleanValue());
    dm::UserActions(d).Check(15, true);
    EXPECT_FALSE(d.GetItem(16)->GetBooleanValue());
    dm::UserActions(d).Press(19);
    EXPECT_FALSE(d.GetItem(18)->GetBooleanValue());
    EXPECT_TRUE(d.GetItem(19)->GetBooleanValue());
    dm::UserActions(d).PressEscape();
  };
  EXPECT_EQ(RunModal("Test:Every", 200), 2);
}

}  // namespace
}  // namespace viewer::testing
