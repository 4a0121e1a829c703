/*
 * Tests drive dialogs that do not block. Each one is created through the fixture's dialog suite
 * and shown on the front end. Person actions are queued by dialog name and take effect only when
 * the plug-in calls ProcessEvents. The checks follow a dialog from creation through its
 * notifications to destruction: by the plug-in, by a window close, from inside its own
 * notification, or by unloading its module. A last test builds a script front end with no window
 * and reads the lines it prints as a progress dialog's file text and bar change.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "support/TestBlob.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"
#include "viewer/script/ScriptFrontEnd.h"

namespace viewer::testing {
namespace {

namespace adm = host::adm;

class ModelessDialogTest : public DialogTest {
 protected:
  // Passes the fixture's probe as user data together with its Init procedure; with the default
  // style of -1, Test:Floating still reports kFloatingStyle.
  host::ADMDialog* Create(const char* name, int id, int style = -1) {
    return dialogs->Create(kTestModule, name, id, style, PluginProbe::Init, &probe, 0);
  }
  // Queues the press in front.waiting under the dialog's name; the first ProcessEvents call, with
  // nothing queued, shows the press waits for a later pass.
  void PersonPresses(const char* dialogName, int itemID) {
    front.waiting[dialogName].push_back([itemID](dm::Dialog& d) { dm::UserActions(d).Press(itemID); });
  }
};

TEST_F(ModelessDialogTest, AProgressDialogSeesAStopPressWhenItProcessesItsEvents) {
  host::ADMDialog* dialog = Create("Test:Progress", 202);
  ASSERT_NE(dialog, nullptr);
  auto& shown = static_cast<dm::Dialog&>(*dialog);
  EXPECT_EQ(front.events, std::vector<std::string>{"show Test:Progress"});
  EXPECT_FALSE(dialog->IsModal());
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_TRUE(shown.IsFloating());
  EXPECT_FALSE(shown.HasCloseBox());
  // The progress window has no close box, so a scripted close is refused with UserActionError
  // instead of ending the dialog.
  EXPECT_THROW(dm::UserActions(shown).Close(), dm::UserActionError);

  bool stopped = false;
  probe.onItemNotify = [&](host::ADMItem& item, host::ADMNotifier& n) {
    if (item.ID() == 1 && n.IsNotifierType(adm::kUserChangedNotifier)) stopped = true;
  };
  // LastEventPassTicks later reports 12, the count at the latest pass, not the 6 of the pass that
  // found nothing.
  ticks = 6;
  dialog->ProcessEvents();  // nothing waiting
  EXPECT_FALSE(stopped);
  PersonPresses("Test:Progress", 1);
  ticks = 12;
  dialog->GetItem(2)->SetText("file 2 of 5");
  dialog->ProcessEvents();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(shown.LastEventPassTicks(), 12u);
  EXPECT_EQ(manager.NumDialogs(), 1);  // pressing its default item does not end a modeless dialog

  dialogs->Destroy(dialog);
  EXPECT_EQ(manager.NumDialogs(), 0);
  // The dialog's own destruction is recorded before its items', as the close test below shows with
  // item 1.
  EXPECT_EQ(probe.destroyed.front(), "dialog");
  EXPECT_EQ(front.events.back(), "destroyed Test:Progress");
}

TEST_F(ModelessDialogTest, APersonClosingTheWindowDestroysIt) {
  host::ADMDialog* dialog = Create("Test:Floating", 203);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Style(), adm::kFloatingStyle);
  // Unlike the progress dialog, this one accepts Close, and the close alone destroys it; no
  // Destroy call from the plug-in is needed.
  dm::UserActions(static_cast<dm::Dialog&>(*dialog)).Close();
  EXPECT_EQ(manager.NumDialogs(), 0);
  EXPECT_EQ(probe.destroyed, (std::vector<std::string>{"dialog", "item 1"}));
}

TEST_F(ModelessDialogTest, ADialogDestroyedByItsOwnNotificationIsFreedAfterIt) {
  host::ADMDialog* dialog = Create("Test:Floating", 203);
  // Destroys the dialog from inside the notification the queued press raises; the count of dialogs
  // still drops to 0 once ProcessEvents returns.
  probe.onItemNotify = [](host::ADMItem& item, host::ADMNotifier&) { item.Dialog()->Destroy(); };
  PersonPresses("Test:Floating", 1);
  dialog->ProcessEvents();
  EXPECT_EQ(manager.NumDialogs(), 0);
  EXPECT_EQ(probe.destroyed.front(), "dialog");
}

TEST_F(ModelessDialogTest, AFailedInitGivesNoDialog) {
  // A non-zero answer from Init, 7 here, refuses the dialog; an unknown name and ID is refused
  // too, and neither attempt shows a window.
  probe.initAnswer = 7;
  EXPECT_EQ(Create("Test:Floating", 203), nullptr);
  EXPECT_EQ(Create("Test:Missing", 500), nullptr);
  EXPECT_EQ(manager.NumDialogs(), 0);
  EXPECT_TRUE(front.events.empty());
}

TEST_F(ModelessDialogTest, UnloadingAPluginDestroysItsDialogs) {
  ASSERT_NE(Create("Test:Floating", 203), nullptr);
  ASSERT_NE(Create("Test:Progress", 202), nullptr);
  // A module that owns no dialog leaves both in place.
  manager.DestroyDialogsOf(FakeModule(99));
  EXPECT_EQ(manager.NumDialogs(), 2);
  manager.DestroyDialogsOf(kTestModule);
  EXPECT_EQ(manager.NumDialogs(), 0);
  EXPECT_EQ(std::count(probe.destroyed.begin(), probe.destroyed.end(), "dialog"), 2);
}

}  // namespace
}  // namespace viewer::testing

namespace viewer::testing {
namespace {

// Headless, a progress dialog's file line and bar are printed as they change.
TEST(ScriptProgress, ThePrintedLinesFollowTheFileLineAndTheBar) {
  script::ScriptFrontEnd front;
  ResourceStore resources;
  resources.AddModule(kTestModule, TestModuleBlob());
  dm::DialogManager manager(front, resources, [] { return 0u; });
  auto* dialogs = static_cast<host::ADMDialogSuite*>(manager.SweetPeaTable().AcquireSuite(adm::kDialogSuite, 7));
  PluginProbe probe;
  // Same call the fixture's Create makes, written out because this test builds its own manager
  // around the script front end.
  host::ADMDialog* dialog = dialogs->Create(kTestModule, "Test:Progress", 202, -1, PluginProbe::Init, &probe, 0);
  ASSERT_NE(dialog, nullptr);
  // Item 3 is replaced by a progress bar with the same bounds; only the bar's values are printed
  // as percentages.
  const host::ADMRect bounds = dialog->GetItem(3)->GetBoundsRect();
  dialog->DestroyItem(dialog->GetItem(3));
  host::ADMItem* bar = dialog->CreateItem(3, adm::kProgressBarType, bounds);
  bar->SetMaxIntValue(100);
  dialog->GetItem(2)->SetText("a.pdf (1 of 2)");
  dialog->GetItem(4)->SetText("page 1 of 3");  // not the file line
  // Setting the same value twice prints one line: 50 of a maximum of 100 gives a single "progress:
  // 50%".
  bar->SetFloatValue(50);
  bar->SetFloatValue(50);
  dialog->GetItem(2)->SetText("b.pdf (2 of 2)");
  dialogs->Destroy(dialog);
  // The 0% line comes before any file text, and destroying the dialog adds no line.
  EXPECT_EQ(front.Lines(),
            (std::vector<std::string>{"dialog: Test:Progress", "progress: 0%", "progress: a.pdf (1 of 2)",
                                      "progress: 50%", "progress: b.pdf (2 of 2)"}));
}

}  // namespace
}  // namespace viewer::testing
