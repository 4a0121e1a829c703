// What a person expects of a desktop PDF viewer: the usual zoom steps, Home
// and End, the wheel turning pages at a page's end, a window that fits the
// screen and keeps its size, page units remembered and shown, a password
// asked for again after a wrong one, help in a window of the viewer's own,
// file choosers that start where the document is and show the filter of
// the name they propose.
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/QtTestSupport.h"
#include "support/TempDir.h"
#include "viewer/core/PageView.h"
#include "viewer/core/ViewerServices.h"
#include "viewer/qt/Choosers.h"
#include "viewer/qt/MainWindow.h"
#include "viewer/qt/Settings.h"

namespace korvid::qttest {
namespace {

// Looks up the top menu by object name, then that menu's items and one level of submenus by exact
// text. Returns null if nothing matches.
QAction* Item(viewer::qt::MainWindow& window, const QString& menuName, const QString& title) {
  for (QAction* top : window.menuBar()->actions()) {
    if (!top->menu() || top->menu()->objectName() != menuName) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->text() == title) return action;
      if (action->menu())
        for (QAction* sub : action->menu()->actions())
          if (sub->text() == title) return sub;
    }
  }
  return nullptr;
}

class Habits : public ::testing::Test {
 protected:
  QtRig rig;
  // Declaration order matters: the window and the view are looked up for the document the rig has
  // just opened.
  viewer::Document& doc = rig.Open(ExamplePdf());
  viewer::qt::MainWindow& window = *rig.Front().WindowOf(&doc);
  viewer::qt::PageViewWidget& view = rig.PageView(doc);

  void Choose(const QString& menu, const QString& title) {
    QAction* action = Item(window, menu, title);
    ASSERT_NE(action, nullptr) << title.toStdString();
    action->trigger();
    Settle();  // menu commands run after the click
  }
  QString StatusText() {
    // Reads the first QLabel child of the status bar; empty if there is none.
    const auto labels = window.statusBar()->findChildren<QLabel*>();
    return labels.isEmpty() ? QString() : labels.front()->text();
  }
};

TEST_F(Habits, ZoomStepsFollowTheUsualSeries) {
  std::vector<int> percents;
  for (int i = 0; i < 3; ++i) {
    // The first step starts from 100%. Actual Size resets to 100% before the steps down, which
    // give 75, 67 and 50.
    Choose("View", "Zoom In");
    percents.push_back(static_cast<int>(std::lround(doc.View().ZoomFactor() * 100)));
  }
  Choose("View", "Actual Size");
  for (int i = 0; i < 3; ++i) {
    Choose("View", "Zoom Out");
    percents.push_back(static_cast<int>(std::lround(doc.View().ZoomFactor() * 100)));
  }
  EXPECT_EQ(percents, (std::vector<int>{125, 150, 200, 75, 67, 50}));
  // 0.9 lies between the steps 0.75 and 1.0, so each direction goes to the neighbouring step.
  doc.View().SetZoomFactor(0.9);  // off the series: the next step on either side
  EXPECT_DOUBLE_EQ(viewer::PageView::NextZoomStep(0.9, true), 1.0);
  EXPECT_DOUBLE_EQ(viewer::PageView::NextZoomStep(0.9, false), 0.75);
}

TEST_F(Habits, HomeEndAndTheWheelAtAPagesEndTurnPagesInSinglePageMode) {
  view.setFocus();
  // The example has three pages, so End shows index 2.
  QTest::keyClick(&view, Qt::Key_End);
  Settle();
  EXPECT_EQ(doc.View().GetPageNum(), 2);
  QTest::keyClick(&view, Qt::Key_Home);
  Settle();
  EXPECT_EQ(doc.View().GetPageNum(), 0);

  // A synthetic wheel at the viewport's centre. Negative angle deltas scroll down, and 120 is one
  // notch.
  const auto wheel = [&](int delta) {
    const QPointF at(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0);
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
    Settle();
  };
  // At zoom 2 the vertical bar has range, so the first notch can scroll within the page.
  doc.View().SetZoomFactor(2.0);  // the page is taller than the window
  Settle();
  QScrollBar* bar = view.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  wheel(-120);
  EXPECT_EQ(doc.View().GetPageNum(), 0) << "within the page the wheel scrolls";
  // Only with the bar at its bottom does a notch down turn the page; at its top a notch up turns
  // back.
  bar->setValue(bar->maximum());
  wheel(-120);
  EXPECT_EQ(doc.View().GetPageNum(), 1) << "at its end it turns the page";
  bar->setValue(0);
  wheel(120);
  EXPECT_EQ(doc.View().GetPageNum(), 0);
}

TEST_F(Habits, AWindowFitsTheScreensFreeAreaAndOpensAgainAtTheSizeItClosedWith) {
  // With no remembered geometry, the new window must size itself to the screen's free area.
  QSettings().remove(viewer::qt::kWindowGeometrySetting);
  viewer::Document& fresh = rig.Host().Documents().Open(ExamplePdf(), true);
  Settle();
  viewer::qt::MainWindow& shown = *rig.Front().WindowOf(&fresh);
  const QRect area = shown.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(shown.frameGeometry())) << "the status bar is on the screen";
  // Shrunk by 40 by 30, so a remembered size differs from the fitted one.
  const QSize chosen = shown.size() - QSize(40, 30);
  shown.resize(chosen);
  Settle();
  // Closing the window is what stores its size for the next window.
  shown.close();
  Settle();
  viewer::Document& again = rig.Host().Documents().Open(ExamplePdf(), true);
  Settle();
  EXPECT_EQ(rig.Front().WindowOf(&again)->size(), chosen);
}

TEST_F(Habits, PageUnitsAreChosenInTheViewMenuShownInTheStatusBarAndRemembered) {
  EXPECT_TRUE(StatusText().contains("Units: pt")) << StatusText().toStdString();
  Choose("View", "Millimetres");
  EXPECT_EQ(rig.Host().Viewer().PageUnits(), 2);
  EXPECT_TRUE(StatusText().contains("Units: mm")) << StatusText().toStdString();
  {
    // A second rig reading the QSettings the first one wrote. It is destroyed at the closing
    // brace.
    QtRig later;  // the next run
    later.Front().ApplyRememberedSettings();
    EXPECT_EQ(later.Host().Viewer().PageUnits(), 2);
  }
  Choose("View", "Points");
  EXPECT_EQ(QSettings().value(viewer::qt::kPageUnitsSetting).toInt(), 0);
}

TEST_F(Habits, AnEncryptedFileAsksForItsPasswordAgainAfterAWrongOne) {
  korvid::testing::TempDir folder;
  const std::string locked = folder.File("locked.pdf");
  // qpdf makes a 256-bit encrypted copy with user password "user" and owner password "owner".
  ASSERT_EQ(std::system(("qpdf --encrypt user owner 256 -- '" + ExamplePdf() + "' '" + locked + "'").c_str()), 0);
  std::vector<QString> questions;
  Person person;
  // Two answers are queued, the wrong "guess" then "user". Each runs when the modal password
  // dialog appears.
  for (const char* answer : {"guess", "user"}) {
    person.Then(
        [] {
          return QApplication::activeModalWidget() &&
                 QApplication::activeModalWidget()->objectName() == "korvidPassword";
        },
        [&questions, answer] {
          auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
          questions.push_back(ask->labelText());
          EXPECT_EQ(ask->textEchoMode(), QLineEdit::Password);
          ask->setTextValue(answer);
          ask->accept();
        });
  }
  // Open returns only after both prompts are answered, so person.Done() can be checked right after
  // it.
  viewer::Document& opened = rig.Host().Documents().Open(locked, true);
  EXPECT_TRUE(person.Done());
  EXPECT_EQ(opened.Pdf().NumPages(), 3);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_FALSE(questions[0].contains("wrong"));
  EXPECT_TRUE(questions[1].contains("wrong"));
  EXPECT_TRUE(questions[1].contains("locked.pdf"));
}

TEST_F(Habits, HelpOpensInTheViewersOwnWindow) {
  korvid::testing::TempDir folder;
  const std::string page = folder.File("help.html");
  // A temporary page whose text is then looked for in the help window.
  std::ofstream(page) << "<html><body><h1>Blocks</h1><p>Draw a block with the block tool.</p></body></html>";
  rig.Front().OpenHelp(page);
  Settle();
  QTextBrowser* help = rig.Front().HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->toPlainText().contains("Draw a block with the block tool.")) << help->toPlainText().toStdString();
  help->close();
}

TEST_F(Habits, ChoosersStartInTheDocumentsFolderAndShowTheFilterOfTheProposedName) {
  QString startedIn;
  Person person;
  // Notes the folder the chooser opened in and rejects it, so the Open command does nothing
  // further.
  person.Then([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
              [&] {
                auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                startedIn = chooser->directory().absolutePath();
                chooser->reject();
              });
  Choose("File", "Open...");
  // Waits, since menu commands run after the click.
  EXPECT_TRUE(WaitUntil([&] { return person.Done(); }));
  EXPECT_EQ(startedIn, QFileInfo(QString::fromStdString(ExamplePdf())).absolutePath());

  host::AVFileDialogParams params;
  params.title = "Export";
  params.filters = {{"PDF documents", {"pdf"}}, {"Block files", {"mct"}}};
  // A default name ending in .mct must select the Block files filter and the suffix "mct".
  params.defaultName = "blocks.mct";
  QStringList filters;
  QString selected, suffix;
  person.Then([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
              [&] {
                auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                filters = chooser->nameFilters();
                selected = chooser->selectedNameFilter();
                suffix = chooser->defaultSuffix();
                chooser->reject();
              });
  // The chooser runs modally here; the queued step reads it and rejects it.
  viewer::qt::RunFileChooser(&window, viewer::ChooserKind::Save, params);
  EXPECT_EQ(filters.size(), 2);
  EXPECT_TRUE(selected.contains("*.mct")) << selected.toStdString();
  EXPECT_EQ(suffix, "mct");
}

}  // namespace
}  // namespace korvid::qttest
