// Every dialog layout of both plug-ins, in English and in German, shown on
// the offscreen platform: no text of a label, button, tab, check box or
// radio button is wider than its item (a cut text is unreadable), and a
// picture of each dialog is written for a person to look at.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/ADM.h"
#include "support/QtTestSupport.h"
#include "support/TestBlob.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/DialogManager.h"
#include "viewer/core/dm/Item.h"
#include "viewer/qt/dialogs/DialogWidget.h"

namespace korvid::qttest {
namespace {

namespace adm = host::adm;
// Each plug-in gets a fake module of its own, so that its layouts are registered as that module's
// resources and a dialog is looked up under the right module.
const host::ExtensionID kBlockTool = viewer::testing::FakeModule(11);
const host::ExtensionID kFormConvert = viewer::testing::FakeModule(12);

// One dialog layout file, read whole; name and id come from its first line that starts with
// "dialog " and stay empty and 0 if there is none.
struct Layout {
  std::string file;  // e.g. "1128.dlg"
  std::string text;
  std::string name;  // the dialog's name
  int id = 0;
  host::ExtensionID module = nullptr;  // each plug-in's layouts are its own module's
};

// Reads every .dlg file in the plug-in's dialogs folder under the source tree and tags it with the
// module passed in; files with other extensions are skipped.
std::vector<Layout> PluginLayouts(const std::string& plugin, host::ExtensionID module) {
  std::vector<Layout> layouts;
  for (const auto& entry : std::filesystem::directory_iterator(KORVID_SOURCE_DIR "/resources/" + plugin + "/dialogs")) {
    if (entry.path().extension() != ".dlg") continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    Layout layout{entry.path().filename().string(), text.str(), {}, 0, module};
    std::istringstream lines(layout.text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("dialog ")) continue;
      // The name lies between the first two quotes and the id is the number after the closing
      // quote, so a line `dialog "Abc" 7` gives name "Abc" and id 7.
      const std::size_t open = line.find('"'), close = line.find('"', open + 1);
      layout.name = line.substr(open + 1, close - open - 1);
      layout.id = std::stoi(line.substr(close + 1));
      break;
    }
    layouts.push_back(std::move(layout));
  }
  // Directory iteration order is unspecified, so sorting by file name keeps the test order and the
  // failure traces the same on every run.
  std::sort(layouts.begin(), layouts.end(), [](const Layout& a, const Layout& b) { return a.file < b.file; });
  return layouts;
}

// The block tool's layouts come first, then the form converter's, each group sorted by file name.
std::vector<Layout> AllLayouts() {
  std::vector<Layout> layouts = PluginLayouts("blocktool", kBlockTool);
  for (Layout& layout : PluginLayouts("formconvert", kFormConvert)) layouts.push_back(std::move(layout));
  return layouts;
}

// The width the text of an item's widget needs, with the widget's own
// margins and marks; 0 for widgets without a text of their own.
int NeededWidth(QWidget& widget, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (shown.isEmpty()) return 0;
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (label->wordWrap()) return 0;  // wraps: checked by height below
    // The label's text advance, twice its margin, and whatever the frame and contents margins take
    // from the widget's width.
    return label->fontMetrics().horizontalAdvance(label->text()) + label->margin() * 2 +
           (label->width() - label->contentsRect().width());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // TextShowMnemonic measures the text as drawn, with an & marker shown as an underline rather
    // than counted as a character.
    const QSize textSize = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    // The contents type makes the style add a check box's or radio button's indicator, or a push
    // button's bevel and padding, to the bare text size.
    const QStyle::ContentsType type = qobject_cast<QCheckBox*>(button)      ? QStyle::CT_CheckBox
                                      : qobject_cast<QRadioButton*>(button) ? QStyle::CT_RadioButton
                                                                            : QStyle::CT_PushButton;
    return button->style()->sizeFromContents(type, &option, textSize, button).width();
  }
  // User items and the rest draw the item's text in the widget's font.
  return widget.fontMetrics().horizontalAdvance(shown);
}

// The picture goes under screenshots/dialogs in the build folder, which is created if needed; a
// failed save fails the test.
void SaveScreenshot(const QImage& image, const std::string& name) {
  const QString folder = KORVID_BINARY_DIR "/screenshots/dialogs";
  QDir().mkpath(folder);
  const QString path = folder + "/" + QString::fromStdString(name) + ".png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
  std::printf("screenshot: %s\n", qPrintable(path));
}

// Registers the layouts of both plug-ins, runs each one modally through the dialog suite, and
// checks and photographs it while it is on screen.
TEST(DialogTexts, EveryLayoutInEnglishAndGermanFitsItsTextsIntoTheirItems) {
  QtRig rig;
  const std::vector<Layout> layouts = AllLayouts();
  // A lower bound, so that adding a layout does not break the test.
  ASSERT_GE(layouts.size(), 16u) << "eight dialogs in two languages";
  for (const host::ExtensionID module : {kBlockTool, kFormConvert}) {
    viewer::testing::ResourceFiles files;
    for (const Layout& layout : layouts) {
      if (layout.module == module) files.push_back({"dialogs/" + layout.file, layout.text});
    }
    rig.Host().Resources().AddModule(module, viewer::testing::MakeBlob(files));
  }
  auto* suite =
      static_cast<host::ADMDialogSuite*>(rig.Host().Dialogs()->SweetPeaTable().AcquireSuite(adm::kDialogSuite, 7));

  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.file);
    Person person;
    host::ADMDialog* running = nullptr;
    // The condition waits until the dialog's own pointer has been handed over and its widget is
    // visible.
    person.Then(
        [&] {
          auto* dialog = static_cast<viewer::dm::Dialog*>(running);
          viewer::qt::DialogWidget* widget = dialog ? rig.Front().DialogWidgetOf(*dialog) : nullptr;
          return widget && widget->isVisible();
        },
        [&] {
          auto& dialog = *static_cast<viewer::dm::Dialog*>(running);
          viewer::qt::DialogWidget& widget = *rig.Front().DialogWidgetOf(dialog);
          // Items without a widget of their own or without text are skipped.
          for (int i = 0; i < dialog.NumItems(); ++i) {
            viewer::dm::Item& item = dialog.ItemAt(i);
            QWidget* shown = widget.ItemWidget(item.ID());
            if (!shown || item.GetText().empty()) continue;
            const int needed = NeededWidth(*shown, item.GetText());
            EXPECT_LE(needed, shown->width()) << "item " << item.ID() << " \"" << item.GetText() << "\" needs "
                                              << needed << " pixels of " << shown->width();
            if (auto* label = qobject_cast<QLabel*>(shown); label && label->wordWrap()) {
              EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "item " << item.ID();
            }
          }
          // The picture is named by the file's stem before its first dot and by the dialog's name
          // without its first five characters.
          SaveScreenshot(widget.grab().toImage(),
                         layout.file.substr(0, layout.file.find('.')) + "-" + layout.name.substr(5));
          // Ends with the cancel item when the dialog has one, else with item 1, so the modal call
          // returns.
          dialog.EndModal(dialog.GetCancelItemID() != 0 ? dialog.GetCancelItemID() : 1);
        });
    // The init callback writes the dialog into its user data, which is &running, so the Person's
    // condition can find it; the Person's steps are set up before this call, which returns once
    // EndModal ends the dialog.
    suite->Modal(
        layout.module, layout.name.c_str(), layout.id, adm::kModalStyle,
        [](host::ADMDialog* dialog) -> int {
          *static_cast<host::ADMDialog**>(dialog->GetUserData()) = dialog;
          return host::kErrNone;
        },
        &running, 0);
    // Fails when the dialog never became visible, so its items were never checked.
    EXPECT_TRUE(person.Done()) << "the dialog was shown";
  }
  // Releases the suite acquired above.
  rig.Host().Dialogs()->SweetPeaTable().ReleaseSuite(suite);
}

}  // namespace
}  // namespace korvid::qttest
