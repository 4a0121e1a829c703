// The property editor dialogs on the offscreen platform, in English and in
// German: each opens from its layout with no item covering another (nor a
// label's text), the spot colour layout grows the colour dialog, and a
// picture of each is written to screenshots/ for a person to look at.
#include <QDir>
#include <QLabel>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "blocktool/dialogs/MarkupColorspecDlg.h"
#include "blocktool/dialogs/MarkupFontNameDlg.h"
#include "blocktool/dialogs/MarkupPositionDlg.h"
#include "blocktool/dialogs/NewPropertyDlg.h"
#include "blocktool/dialogs/SpotColorsDlg.h"
#include "blocktool/dialogs/TextFlowRulerPropertyDlg.h"
#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/MarkupBlockProperties.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/QtTestSupport.h"
#include "viewer/core/Host.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/qt/dialogs/DialogWidget.h"

namespace korvid::qttest {
namespace {

namespace adm = host::adm;

// Writes the image as a PNG in the build tree's screenshots folder, which mkpath creates with any
// missing parents. A failed save is only an expectation: it reports the path and the test goes on.
void SaveScreenshot(const QImage& image, const std::string& name) {
  const QString folder = KORVID_BINARY_DIR "/screenshots";
  QDir().mkpath(folder);
  const QString path = folder + "/" + QString::fromStdString(name) + ".png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// What of an item a person must be able to see: a label's line of text
// (where its alignment puts it), any other item whole.
QRect Seen(QWidget& widget) {
  // For a label that does not wrap, only one line of text is kept, where its alignment places it.
  // Example: a label at top 100, 40 high, with a 16-pixel line: centred, top becomes 100 + (40 -
  // 16) / 2 = 112; bottom-aligned, bottom() is 139, so top becomes 139 + 1 - 16 = 124.
  const QRect whole = widget.geometry();
  auto* label = qobject_cast<QLabel*>(&widget);
  // A wrapping label may use several lines, so it keeps its whole geometry.
  if (!label || label->wordWrap()) return whole;
  const int line = label->fontMetrics().height();
  int top = whole.top();
  if (label->alignment() & Qt::AlignVCenter) top += (whole.height() - line) / 2;
  else if (label->alignment() & Qt::AlignBottom) top = whole.bottom() + 1 - line;
  return QRect(whole.left(), top, whole.width(), line);
}

// Walks the model's items in order and pairs each item's id with its widget, then compares every
// pair once. With n widgets there are n(n-1)/2 checks, and each overlap is reported by both ids.
void ExpectNoOverlaps(viewer::qt::DialogWidget& widget, const std::string& what) {
  viewer::dm::Dialog& dialog = *widget.Model();
  std::vector<std::pair<int, QWidget*>> shown;
  for (int i = 0; i < dialog.NumItems(); ++i) {
    const int id = dialog.ItemAt(i).ID();
    QWidget* item = widget.ItemWidget(id);
    // Items with no widget, or whose widget is hidden, are left out, so a hidden item may share
    // space with a shown one.
    if (item && item->isVisible()) shown.emplace_back(id, item);
  }
  for (std::size_t a = 0; a < shown.size(); ++a)
    for (std::size_t b = a + 1; b < shown.size(); ++b)
      EXPECT_FALSE(Seen(*shown[a].second).intersects(Seen(*shown[b].second)))
          << what << ": items " << shown[a].first << " and " << shown[b].first << " overlap";
}

// The parameter is a language code. It reaches both Language() and the rig, so screenshots and
// dialog text follow the same language.
class EditorsOnScreen : public ::testing::TestWithParam<const char*> {
 protected:
  // ASSERT stops the test when the linked plug-in cannot be attached, so no dialog is run without
  // it.
  void SetUp() override { ASSERT_TRUE(rig.Host().AttachLinkedPlugin(&PIMain, &PIResources)); }
  std::string Language() const { return GetParam(); }

  // Runs the dialog; once it shows, checks it, lets look run, takes its
  // picture and cancels it.
  void Show(const std::string& name, const std::function<int()>& run,
            const std::function<void(viewer::qt::DialogWidget&)>& look = {}) {
    // The step waits until the named dialog exists and is visible. It then runs from inside the
    // modal loop that run() has entered.
    Person person;
    person.Then([&] { return ShownDialog(name) && ShownDialog(name)->isVisible(); },
                [&] {
                  viewer::qt::DialogWidget& widget = *ShownDialog(name);
                  Settle();
                  ExpectNoOverlaps(widget, name);
                  // The file name is "editor-", the language, "-" and the dialog name from its
                  // sixth character on.
                  SaveScreenshot(widget.grab().toImage(), "editor-" + Language() + "-" + name.substr(5));
                  if (look) look(widget);
                  // look runs before this, while the dialog is still open. Ending with 2 makes
                  // run() return 2, which the next line checks.
                  widget.Model()->EndModal(2);
                });
    EXPECT_EQ(run(), 2) << name;
    // The step must have run. Otherwise the dialog was never seen shown, even if run() returned 2.
    EXPECT_TRUE(person.Done()) << name << " was shown";
  }

  // Constructed before SetUp runs, with the language as the rig's second argument.
  QtRig rig{{}, GetParam()};
};

TEST_P(EditorsOnScreen, EachEditorOpensWithoutOverlaps) {
  // Each layout's resource ID is added to this offset before the dialog is opened.
  const int offset = Service.GetLocalIDD(0);
  CMarkupProperties custom;
  Show(new_property_dialog::kName, [&] {
    CNewPropertyDlg dialog(nullptr);
    dialog.SetProperty(&custom);
    return dialog.Modal(gExtensionID, new_property_dialog::kName, offset + new_property_dialog::kResourceID,
                        adm::kModalStyle);
  });

  CMarkupProperties position("position", "30 70", "", PropGeneral, 0);
  Show(position_dialog::kName, [&] {
    CPositionDlg dialog;
    dialog.SetProperty(&position);
    return dialog.Modal(gExtensionID, position_dialog::kName, offset + position_dialog::kResourceID, adm::kModalStyle);
  });

  // The ruler tab record is built inside the lambda from tab and block. The dialog holds a pointer
  // to it, which stays valid until Modal returns.
  CMarkupBlockProperties block(1);
  CMarkupProperties tab("Tab_1", "144 decimal", "", PropRulerTab, 0x01000028);
  Show(ruler_tab_dialog::kName, [&] {
    CTextflowRulerTab record(tab, block);
    CTextflowRulerPropertyDlg dialog(nullptr, true);
    dialog.SetTab(&record);
    return dialog.Modal(gExtensionID, ruler_tab_dialog::kName, offset + ruler_tab_dialog::kResourceID,
                        adm::kModalStyle);
  });

  CMarkupProperties font("fontname", "Helvetica", "", PropText, 0x11000008);
  Show(font_name_dialog::kName, [&] {
    CFontNameDlg dialog;
    dialog.SetProperty(&font);
    return dialog.Modal(gExtensionID, font_name_dialog::kName, offset + font_name_dialog::kResourceID,
                        adm::kModalStyle);
  });

  std::string spot = "PANTONE 100 C";
  // Only this editor opens with the resizing modal style.
  Show(spot_colors_dialog::kName, [&] {
    CSpotColorDlg dialog(spot);
    return dialog.Modal(gExtensionID, spot_colors_dialog::kName, offset + spot_colors_dialog::kResourceID,
                        adm::kResizingModalStyle);
  });
}

TEST_P(EditorsOnScreen, TheSpotColourLayoutGrowsTheColourDialogWithoutOverlaps) {
  const int offset = Service.GetLocalIDD(0);
  // The same dialog is first opened on a plain colour, so its screenshot and overlap check are
  // taken without the alternate row.
  CColorSpaceProperty plain("fillcolor", "DeviceRGB [1 0 0]", "", PropText, 0x01000208);
  Show(color_spec_dialog::kName, [&] {
    CColorSpecDlg dialog;
    dialog.SetProperty(&plain);
    return dialog.Modal(gExtensionID, color_spec_dialog::kName, offset + color_spec_dialog::kResourceID,
                        adm::kModalStyle);
  });
  CColorSpaceProperty spot("fillcolor", "Gold: tint=0.5 Alternate=DeviceCMYK [0 0.1 0.8 0]", "", PropText, 0x01000208);
  // Set inside look, while the separation dialog is still open, and checked after Show has
  // returned.
  int plainHeight = 0;
  Show(
      color_spec_dialog::kName,
      [&] {
        CColorSpecDlg dialog;
        dialog.SetProperty(&spot);
        return dialog.Modal(gExtensionID, color_spec_dialog::kName, offset + color_spec_dialog::kResourceID,
                            adm::kModalStyle);
      },
      [&](viewer::qt::DialogWidget& widget) {
        EXPECT_TRUE(widget.ItemWidget(color_spec_dialog::kAltField)->isVisible());
        EXPECT_TRUE(widget.ItemWidget(color_spec_dialog::kAltField)->isEnabled()) << "Gold is in no library";
        SaveScreenshot(widget.grab().toImage(), "editor-" + Language() + "-ColorSpec-Separation");
        plainHeight = widget.Model()->GetLocalRect().Height();
      });
  EXPECT_GT(plainHeight, 164) << "grown by the alternate row";
}

// Every test of the suite runs once in English ("ENU") and once in German ("DEU").
INSTANTIATE_TEST_SUITE_P(Languages, EditorsOnScreen, ::testing::Values("ENU", "DEU"));

}  // namespace
}  // namespace korvid::qttest
