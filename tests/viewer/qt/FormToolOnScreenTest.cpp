// The form tool on screen: its tool-bar button, mouse clicks on the page
// view, and the selected widgets outlined where the page shows them. The
// picture is written to the build folder (screenshots/form-tool-selection.png)
// for a person to look at.
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include "support/PdfTestSupport.h"
#include "support/QtTestSupport.h"
#include "viewer/core/FormTool.h"
#include "viewer/core/PageView.h"

namespace korvid::qttest {
namespace {

// Two text fields with a grey background: A at page (100, 600)-(300, 640),
// B at (100, 500)-(300, 540).
void WriteForm(const std::filesystem::path& path) {
  korvid::test::WritePdf(path, [](QPDF& qpdf) {
    QPDFObjectHandle page = korvid::test::AddPage(qpdf, {});
    QPDFObjectHandle fields = QPDFObjectHandle::newArray();
    for (const auto& [name, bottom] : {std::pair{"A", 600}, std::pair{"B", 500}}) {
      QPDFObjectHandle appearance = QPDFObjectHandle::newStream(&qpdf, "0.85 g 0 0 200 40 re f");
      appearance.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 200 40]"));
      appearance.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
      QPDFObjectHandle widget = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 >>");
      widget.replaceKey("/T", QPDFObjectHandle::newString(name));
      widget.replaceKey("/Rect", QPDFObjectHandle::parse("[100 " + std::to_string(bottom) + " 300 " +
                                                         std::to_string(bottom + 40) + "]"));
      widget.replaceKey("/AP", QPDFObjectHandle::newDictionary({{"/N", appearance}}));
      fields.appendItem(qpdf.makeIndirectObject(widget));
    }
    page.replaceKey("/Annots", fields.shallowCopy());
    qpdf.getRoot().replaceKey("/AcroForm",
                              qpdf.makeIndirectObject(QPDFObjectHandle::newDictionary({{"/Fields", fields}})));
  });
}

TEST(FormToolOnScreen, ClicksSelectWidgetsAndTheSelectionIsOutlined) {
  korvid::test::ScratchFolder folder;
  WriteForm(folder / "form.pdf");
  QtRig rig;
  viewer::Document& doc = rig.Open((folder / "form.pdf").string());
  viewer::qt::PageViewWidget& view = rig.PageView(doc);
  host::AVToolButton* button = rig.Host().GetToolBar().GetButtonByName("Form");
  ASSERT_NE(button, nullptr);
  button->Execute();
  Settle();
  ASSERT_TRUE(rig.Host().GetFormTool().IsActive());

  // Device space: one pixel per point, y down from the page's top (792).
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.DeviceToViewport(QPoint(200, 172)));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, view.DeviceToViewport(QPoint(150, 272)));
  ASSERT_EQ(rig.Host().GetFormTool().Selection(doc).size(), 2u);

  const QImage shot = rig.Grab(doc);
  const QString folderName = KORVID_BINARY_DIR "/screenshots";
  QDir().mkpath(folderName);
  EXPECT_TRUE(shot.save(folderName + "/form-tool-selection.png"));
  const QRgb outline = qRgb(0x1E, 0x64, 0xD2);
  for (const int top : {152, 252}) {  // each widget's outline, just outside its left edge
    EXPECT_EQ(shot.pixel(view.DeviceToViewport(QPoint(98, top + 20))), outline) << top;
  }
  EXPECT_NE(shot.pixel(view.DeviceToViewport(QPoint(200, 172))), outline) << "inside: the widget itself";

  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.DeviceToViewport(QPoint(500, 700)));
  EXPECT_TRUE(rig.Host().GetFormTool().Selection(doc).empty());
  EXPECT_NE(rig.Grab(doc).pixel(view.DeviceToViewport(QPoint(98, 172))), outline);
}

}  // namespace
}  // namespace korvid::qttest
