// Export Blocks in the desktop viewer, as a person does it again and again
// with the block tool active: the command clicked in its submenu, the
// destination chosen in the file chooser, OK, and the alert that counts the
// exported blocks dismissed. The save of the destination puts the tool down
// and takes it up again, so the menus are rebuilt while the export runs; the
// menu that was clicked must outlive its click, the viewer must go on running
// and every exported file must hold the blocks. The test runs offscreen and
// then runs itself again on a real X server (Xvfb); without xvfb-run that
// second half is skipped.
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "blocktool/qt/OnScreenFiles.h"
#include "support/TempDir.h"
#include "viewer/core/MenuModel.h"
#include "viewer/core/ToolManager.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "support/PdfTestSupport.h"
#include "viewer/qt/MainWindow.h"
#include "viewer/qt/MenuView.h"
#include "support/QtTestSupport.h"
#include "viewer/qt/dialogs/DialogWidget.h"

namespace korvid::qttest {
namespace {

using korvid::testing::TempDir;

constexpr const char* kUnderXvfb = "KORVID_EXPORT_UNDER_XVFB";
constexpr const char* kExportDialog = "Zolt:ExportPropagate";
constexpr int kOK = 1, kToNewFile = 21, kToPDFFile = 22, kChoose = 13, kChosen = 14;
// Exports in a row, alternating the two kinds of destination.
constexpr int kExports = 6;

QAction* ActionWithSerial(const QList<QAction*>& actions, std::uint64_t serial) {
  for (QAction* action : actions) {
    if (viewer::qt::ItemSerialOf(*action) == serial) return action;
    if (action->menu())
      if (QAction* found = ActionWithSerial(action->menu()->actions(), serial)) return found;
  }
  return nullptr;
}

// The blocks stored on each page of a file.
std::vector<std::size_t> StoredBlockCounts(const std::string& path) {
  QPDF qpdf;
  qpdf.processFile(path.c_str());
  std::vector<std::size_t> counts;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(qpdf).getAllPages()) {
    QPDFObjectHandle blocks =
        page.getObjectHandle().getKey("/PieceInfo").getKey("/Korvid").getKey("/Private").getKey("/Blocks");
    counts.push_back(blocks.isDictionary() ? blocks.getKeys().size() : 0);
  }
  return counts;
}

// A click that opens a modal window is made from the event loop, not from
// inside a person's step: the step's timer fires again only once its step
// has returned, and the next steps must run inside the modal loop.
void Later(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

bool RunAgainUnderXvfb() {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(kUnderXvfb) +
                              "=1 QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24' '" + self +
                              "' --gtest_filter='ExportOnScreen.*'";
  return std::system(command.c_str()) == 0;
}

class ExportOnScreen : public ::testing::Test {
 protected:
  TempDir folder;
  QtRig rig{PlugInsFolder(folder)};
  viewer::Document& doc = rig.Open(CopyOfExample(folder, "example.pdf"));
  viewer::qt::MainWindow& window = *rig.Front().WindowOf(&doc);
  Person person;

  QAction* ActionOf(const QList<QAction*>& actions, const char* itemName) {
    viewer::MenuItem* item = rig.Host().Menus().FindItem(itemName);
    return item ? ActionWithSerial(actions, item->Serial()) : nullptr;
  }

  // Opens the menu bar's menu, then its submenu, and clicks the item in it
  // with the mouse.
  void ClickMenuItem(const char* menuName, const char* submenuItem, const char* itemName) {
    auto* menu = window.menuBar()->findChild<QMenu*>(menuName);
    ASSERT_TRUE(menu);
    window.menuBar()->setActiveAction(menu->menuAction());
    ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
    QAction* opener = ActionOf(menu->actions(), submenuItem);
    ASSERT_TRUE(opener && opener->menu());
    QMenu* submenu = opener->menu();
    menu->setActiveAction(opener);
    QTest::keyClick(menu, Qt::Key_Right);
    ASSERT_TRUE(WaitUntil([&] { return submenu->isVisible(); }));
    QAction* item = ActionOf(submenu->actions(), itemName);
    ASSERT_TRUE(item && item->isEnabled());
    const QPointer<QMenu> clicked = submenu;
    QTest::mouseClick(submenu, Qt::LeftButton, Qt::NoModifier, submenu->actionGeometry(item).center());
    EXPECT_TRUE(clicked) << "the menu was destroyed while it still handled the click";
  }

  // Exports every block of the document through the dialog: into a copy of
  // the example (destination 22) or into a new file (21), then dismisses the
  // alert. Answers the alert's text.
  std::string Export(int destination, const std::string& path) {
    std::string alert;
    person.Then([] { return ShownDialog(kExportDialog) != nullptr; },
                [destination] {
                  viewer::qt::DialogWidget& dialog = *ShownDialog(kExportDialog);
                  QWidget* radio = dialog.ItemWidget(destination);  // clicked on its round button
                  QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
                  Later([&dialog] { QTest::mouseClick(dialog.ItemWidget(kChoose), Qt::LeftButton); });
                });
    person.Then([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
                [path] {
                  auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                  chooser->selectFile(QString::fromStdString(path));
                  static_cast<QDialog*>(chooser)->accept();  // as Save or Open does
                });
    person.Then(
        [] {
          viewer::qt::DialogWidget* dialog = ShownDialog(kExportDialog);
          return dialog && QApplication::activeModalWidget() == dialog &&
                 !dialog->Model()->GetItem(kChosen)->GetText().empty();
        },
        [] { Later([] { QTest::mouseClick(ShownDialog(kExportDialog)->ItemWidget(kOK), Qt::LeftButton); }); });
    person.Then([] { return ActiveMessageBox() != nullptr; },
                [&alert] {
                  QMessageBox* box = ActiveMessageBox();
                  alert = box->text().toStdString();
                  QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                });
    ClickMenuItem("Zolt:Korvid_Tools", "Zolt:Import_and_Export_Submenu", "Zolt:Export");
    EXPECT_TRUE(WaitUntil([&] { return person.Done(); })) << "the export ran to its alert";
    Settle();  // what the export left to the event loop runs now
    return alert;
  }
};

// Freed memory is filled with a pattern while the test runs, so that a
// window object used after it was destroyed reads garbage and fails at
// once instead of quietly corrupting the heap.
class FreedMemoryFilled {
 public:
  FreedMemoryFilled() { mallopt(M_PERTURB, 0xA5); }
  ~FreedMemoryFilled() { mallopt(M_PERTURB, 0); }
  FreedMemoryFilled(const FreedMemoryFilled&) = delete;
  FreedMemoryFilled& operator=(const FreedMemoryFilled&) = delete;
};

TEST_F(ExportOnScreen, ExportingAgainAndAgainLeavesTheViewerRunningAndEveryFileHoldsTheBlocks) {
  ASSERT_EQ(QGuiApplication::platformName(), qEnvironmentVariableIsSet(kUnderXvfb) ? "xcb" : "offscreen");
  const FreedMemoryFilled filled;
  // With the block tool active a save puts it down and takes it up again,
  // which swaps the Edit menu's items: the menus are rebuilt meanwhile.
  QAction* tool = nullptr;
  for (QAction* action : window.Tools()->actions())
    if (action->property("korvidButton").toString() == "Zolt:MarkUp_Content") tool = action;
  ASSERT_TRUE(tool);
  tool->trigger();
  viewer::ToolManager& tools = rig.Host().Tools();
  ASSERT_TRUE(WaitUntil([&] { return tool->isChecked() && tools.TypeName(tools.Active()) == "MarkupContent"; }));
  const std::vector<std::size_t> source = StoredBlockCounts(doc.Pdf().Path().Str());
  for (int i = 0; i < kExports; ++i) {
    const bool intoFile = i % 2 == 1;
    const std::string name = (intoFile ? "into-" : "new-") + std::to_string(i) + ".pdf";
    const std::string target = intoFile ? CopyOfExample(folder, name) : folder.File(name);
    const std::string alert = Export(intoFile ? kToPDFFile : kToNewFile, target);
    ASSERT_TRUE(alert.starts_with("Number of blocks exported:")) << alert;
    ASSERT_TRUE(korvid::test::QpdfCheckPasses(target)) << target;
    // A copy of the example keeps its own blocks beside the exported ones.
    std::vector<std::size_t> expected = source;
    if (intoFile)
      for (std::size_t& count : expected) count *= 2;
    EXPECT_EQ(StoredBlockCounts(target), expected) << target;
    ASSERT_TRUE(window.isVisible()) << "the document's window is still there";
    EXPECT_EQ(rig.Host().Documents().Count(), 1) << "the destination's window went with the export";
  }
  if (!qEnvironmentVariableIsSet(kUnderXvfb)) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_TRUE(RunAgainUnderXvfb()) << "the same exports on an X server";
  }
}

}  // namespace
}  // namespace korvid::qttest
