// The form tool as a script drives it: clicks, Shift+clicks, the Edit menu,
// the printed selection, and the pasted widgets in the saved file.
#include <gtest/gtest.h>

#include <algorithm>

#include <qpdf/QPDF.hh>

#include "support/PdfTestSupport.h"
#include "support/ViewerRun.h"

namespace {

// Page 1: text fields A (device 50,72 - 150,92) and B (50,122 - 150,142); page 2 empty.
void WriteTwoFieldForm(const std::filesystem::path& path) {
  // WritePdf hands the callback a fresh QPDF to build the document that it writes to path.
  korvid::test::WritePdf(path, [](QPDF& qpdf) {
    // The first page keeps its handle to receive the widgets. The second stays empty as the target
    // for pasting.
    QPDFObjectHandle page = korvid::test::AddPage(qpdf, {});
    korvid::test::AddPage(qpdf, {});
    QPDFObjectHandle fields = QPDFObjectHandle::newArray();
    for (const char* text : {"<< /Type /Annot /Subtype /Widget /FT /Tx /T (A) /Rect [50 700 150 720] >>",
                             "<< /Type /Annot /Subtype /Widget /FT /Tx /T (B) /Rect [50 650 150 670] >>"}) {
      // The widgets are made indirect so that the page's /Annots and the form's /Fields refer to
      // the same objects.
      fields.appendItem(qpdf.makeIndirectObject(QPDFObjectHandle::parse(text)));
    }
    // shallowCopy gives the page its own array holding the same widget references, so changing one
    // array leaves the other unchanged.
    page.replaceKey("/Annots", fields.shallowCopy());
    QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
    form.replaceKey("/Fields", fields);
    qpdf.getRoot().replaceKey("/AcroForm", qpdf.makeIndirectObject(form));
  });
}

TEST(FormToolScript, SelectsCopiesAndPastesWidgets) {
  korvid::testing::TempDir folder;
  WriteTwoFieldForm(folder.File("form.pdf"));
  // Clicks are in device coordinates. 100,80 falls inside A (50,72 to 150,92) and 100,130 inside B
  // (50,122 to 150,142), while 400,400 hits neither field and clears the selection. A click with
  // the extra 1 adds to the selection, or removes a field already in it.
  const ViewerRun run = RunViewer(folder.Path(),
                                  "open form.pdf\n"
                                  "tool Form\n"
                                  "click 100 80\n"
                                  "click 100 130 1\n"
                                  "form-selection\n"
                                  "click 100 80 1\n"
                                  "form-selection\n"
                                  "click 400 400\n"
                                  "form-selection\n"
                                  "menu Copy\n"
                                  "menu SelectAll\n"
                                  "menu Copy\n"
                                  "page 2\n"
                                  "menu Paste\n"
                                  "form-selection\n"
                                  "save-as out.pdf\n",
                                  WithoutPlugins(folder));
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines;
  // Keeps only the selection, tool and disabled lines, so other output does not affect the
  // comparison.
  std::copy_if(run.out.begin(), run.out.end(), std::back_inserter(lines), [](const std::string& line) {
    return line.starts_with("form-selection") || line.starts_with("selected") || line.starts_with("disabled") ||
           line.starts_with("tool");
  });
  // Copy is refused while nothing is selected. After SelectAll and Copy, pasting onto page 2
  // selects the two copies, renamed A_1 and B_1.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"tool: Form", "form-selection: 2", "selected: 1 A", "selected: 1 B",
                                      "form-selection: 1", "selected: 1 B", "form-selection: 0", "disabled: Copy",
                                      "form-selection: 2", "selected: 2 A_1", "selected: 2 B_1"}));
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(folder.File("out.pdf")));
  QPDF saved;
  saved.processFile(folder.File("out.pdf").c_str());
  QPDFObjectHandle second = saved.getAllPages().at(1);
  // The saved file holds the two pasted widgets on page 2, and the form lists four fields: the two
  // originals and the two copies.
  EXPECT_EQ(second.getKey("/Annots").getArrayNItems(), 2);
  EXPECT_EQ(saved.getRoot().getKey("/AcroForm").getKey("/Fields").getArrayNItems(), 4);
}

}  // namespace
