// Document windows: menus built from the core's menus and kept in step,
// enable and marked states evaluated when a menu opens, shortcuts, the tool
// bar with the host's tools and the buttons plug-ins add, titles, closing
// and quitting.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "support/QtTestSupport.h"
#include "viewer/core/MenuModel.h"
#include "viewer/core/PageView.h"
#include "viewer/qt/MainWindow.h"

namespace korvid::qttest {
namespace {

// Finds a top menu by object name, not by its shown text; null if there is none.
QMenu* TopMenu(viewer::qt::MainWindow& window, const QString& name) {
  for (QAction* action : window.menuBar()->actions())
    if (action->menu() && action->menu()->objectName() == name) return action->menu();
  return nullptr;
}

// Searches only the menu's direct actions by exact text, so a title with "&" must be written "&&".
QAction* ActionTitled(QMenu& menu, const QString& title) {
  for (QAction* action : menu.actions())
    if (action->text() == title) return action;
  return nullptr;
}

// The plug-in procedures reach this through a void pointer: runs counts executions, and the two
// flags are what they return.
struct Switch {
  bool enabled = false;
  bool marked = false;
  int runs = 0;
};

class Windows : public ::testing::Test {
 protected:
  QtRig rig;
  viewer::Document& doc = rig.Open(ExamplePdf());
  viewer::qt::MainWindow& window = *rig.Front().WindowOf(&doc);
  Switch state;

  // A plug-in's item in the Edit menu, with enable and marked procedures.
  void AddPluginItem() {
    // The key 'k' with modifier 3 becomes Ctrl+Shift+K. The "&" in the title shows as "&&" in Qt.
    viewer::MenuItem* item = rig.Host().Menus().NewItem({"Plug-in & Co", "Test:Item", nullptr, 'k', 3, nullptr});
    item->SetExecuteProc([](void* s) { ++static_cast<Switch*>(s)->runs; }, &state);
    item->SetComputeEnabledProc([](void* s) { return static_cast<Switch*>(s)->enabled; }, &state);
    item->SetComputeMarkedProc([](void* s) { return static_cast<Switch*>(s)->marked; }, &state);
    rig.Host().Menus().FindMenu("Edit")->AddItem(item, host::kMenuAppend);
    item->Release();
  }
};

TEST_F(Windows, TheWindowIsTitledAfterTheFileAndShowsTheHostsMenus) {
  EXPECT_EQ(window.windowTitle(), "example.pdf - Korvid");
  QStringList menus;
  for (QAction* action : window.menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, (QStringList{"File", "Edit", "View", "Help"}));
  QMenu* file = TopMenu(window, "File");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ActionTitled(*file, "Quit")->shortcut(), QKeySequence("Ctrl+Q"));
  QMenu* edit = TopMenu(window, "Edit");
  EXPECT_EQ(ActionTitled(*edit, "Redo")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
}

TEST_F(Windows, AnItemAddedByAPlugInAppearsAndItsStatesAreAskedForWhenTheMenuOpens) {
  AddPluginItem();
  Settle();
  QMenu* edit = TopMenu(window, "Edit");
  QAction* item = ActionTitled(*edit, "Plug-in && Co");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+Shift+K"));
  // The states are read only when aboutToShow fires. Hiding after each round means every round
  // starts closed.
  for (const bool on : {false, true}) {
    state.enabled = on;
    state.marked = on;
    emit edit->aboutToShow();
    EXPECT_EQ(item->isEnabled(), on);
    EXPECT_EQ(item->isChecked(), on);
    emit edit->aboutToHide();
  }
  // Closed, the menu leaves the decision to the command: a disabled one does not run.
  state.enabled = false;
  // The shortcut goes through while the menu is closed; with enabled false the command does not
  // run.
  QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(state.runs, 0);
  state.enabled = true;
  QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(state.runs, 1);

  // Removing the item from the core removes its action from the Qt menu after Settle.
  rig.Host().Menus().FindItem("Test:Item")->Remove();
  Settle();
  EXPECT_EQ(ActionTitled(*TopMenu(window, "Edit"), "Plug-in && Co"), nullptr);
}

TEST_F(Windows, ViewCommandsZoomAndTurnPages) {
  QMenu* view = TopMenu(window, "View");
  // Fired so that enabled and marked states are computed before items are triggered.
  emit view->aboutToShow();
  ActionTitled(*view, "Zoom In")->trigger();
  Settle();
  EXPECT_DOUBLE_EQ(doc.View().ZoomFactor(), 1.25);  // the next step of the usual series
  ActionTitled(*view, "Next Page")->trigger();
  Settle();
  EXPECT_EQ(doc.View().GetPageNum(), 1);
  // A fit may take the vertical scroll bar away, which widens the view:
  // fitting again fits the view as it is then.
  for (int fit = 0; fit < 2; ++fit) {
    ActionTitled(*view, "Fit Width")->trigger();
    Settle();
  }
  // The page fills the viewport less a gap on each side.
  const int viewportWidth = rig.PageView(doc).viewport()->width() - 2 * viewer::qt::PageCanvas::kGap;
  EXPECT_NEAR(doc.View().ZoomFactor() * 792, viewportWidth, 1);  // page 2 lies on its side
  // Continuous and Single Page are marked exclusively, checked after the menu opens again.
  ActionTitled(*view, "Continuous")->trigger();
  Settle();
  emit view->aboutToShow();
  EXPECT_TRUE(ActionTitled(*view, "Continuous")->isChecked());
  EXPECT_FALSE(ActionTitled(*view, "Single Page")->isChecked());
  emit view->aboutToHide();
}

TEST_F(Windows, GoToPageAsksForTheNumber) {
  Person person;
  person.Then([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr; },
              [] {
                auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                // The number asked for is one-based, so 3 shows index 2.
                ask->setIntValue(3);
                ask->accept();
              });
  ActionTitled(*TopMenu(window, "View"), "Go to Page...")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return person.Done(); }));
  EXPECT_EQ(doc.View().GetPageNum(), 2);
}

TEST_F(Windows, TheToolBarHasTheHostsToolsThenThePlugInsButtonsAndMarksTheActiveTool) {
  host::AVToolBar& bar = rig.Host().GetToolBar();
  host::AVToolButton* button = bar.NewButton("Test:Button", nullptr, 0, false, false);
  // Placed after Link, so it comes last, after the host's four tools.
  bar.AddButton(button, bar.GetButtonByName("Link"), false);
  Settle();
  QStringList names;
  for (QAction* action : window.Tools()->actions()) names << action->text();
  EXPECT_EQ(names, (QStringList{"Hand", "Select", "Form", "Link", "Test:Button"}));
  window.Tools()->actions()[1]->trigger();  // Select
  Settle();
  // The states are refreshed before the marks are read.
  window.RefreshToolBarStates();
  EXPECT_TRUE(window.Tools()->actions()[1]->isChecked());
  EXPECT_FALSE(window.Tools()->actions()[0]->isChecked());
  EXPECT_EQ(rig.Host().Tools().TypeName(rig.Host().Tools().Active()), "Select");
}

TEST_F(Windows, ClosingTheLastDocumentLeavesTheWindowWithoutADocument) {
  window.close();
  Settle();
  EXPECT_EQ(rig.Host().Documents().Count(), 0);
  // With no document left, one window remains with no document, titled after the application
  // alone.
  viewer::qt::MainWindow* start = rig.Front().WindowOf(nullptr);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(start->windowTitle(), "Korvid");
}

TEST_F(Windows, ClosingAModifiedDocumentOffersSaveDontSaveAndCancelAndWhatDismissesTheQuestionCancels) {
  // The needs-save flag makes closing ask first.
  doc.Pdf().SetFlags(host::kPDDocNeedsSave);
  // Returns null if the box has no button with that text.
  const auto button = [](QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
      if (b->text() == text) return b;
    return static_cast<QAbstractButton*>(nullptr);
  };
  // Every answer except Don't Save keeps the document open. "Quit, then Escape" starts from Quit
  // instead of closing the window.
  const struct {
    const char* how;
    std::function<void(QMessageBox&)> answer;
    bool closes;
  } answers[] = {
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"the question's close button", [](QMessageBox& box) { box.close(); }, false},
      {"Cancel", [&](QMessageBox& box) { button(box, "Cancel")->click(); }, false},
      {"Quit, then Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"Don't Save", [&](QMessageBox& box) { button(box, "Don't Save")->click(); }, true},
  };
  // Don't Save comes last because it closes the only document the earlier rounds need.
  for (const auto& a : answers) {
    // A fresh Person each round, so each question is answered once.
    Person person;
    QStringList offered;
    person.Then([] { return ActiveMessageBox() != nullptr; },
                [&] {
                  QMessageBox& box = *ActiveMessageBox();
                  for (QAbstractButton* b : box.buttons()) offered << b->text();
                  // Sorted, so the button order in the box does not matter.
                  offered.sort();
                  a.answer(box);
                });
    if (std::string(a.how).starts_with("Quit")) {
      ActionTitled(*TopMenu(window, "File"), "Quit")->trigger();
    } else {
      window.close();
    }
    ASSERT_TRUE(WaitUntil([&] { return person.Done(); })) << a.how;
    Settle();
    EXPECT_EQ(offered, (QStringList{"Cancel", "Don't Save", "Save"})) << a.how;
    EXPECT_EQ(rig.Host().Documents().Count(), a.closes ? 0 : 1) << a.how;
    // Quit is never left requested, even when the question after Quit was dismissed.
    EXPECT_FALSE(rig.Front().QuitWasRequested()) << a.how;
  }
}

TEST_F(Windows, QuitClosesTheDocumentsAndEndsTheApplication) {
  QMenu* file = TopMenu(window, "File");
  // The document here is unmodified, so no question has to be answered.
  ActionTitled(*file, "Quit")->trigger();
  Settle();
  EXPECT_EQ(rig.Host().Documents().Count(), 0);
  EXPECT_TRUE(rig.Front().QuitWasRequested());
}

}  // namespace
}  // namespace korvid::qttest
