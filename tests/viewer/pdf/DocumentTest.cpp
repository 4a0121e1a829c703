/*
 * Tests the PDF document wrapper against files that are written on the fly, either by qpdf in
 * process or by the qpdf command line. The tests cover opening missing, damaged, encrypted and
 * looped files, inherited page boxes and rotation, the display matrix, permissions, annotations,
 * memory copies, page creation and viewer events. Each test works inside its own ScratchFolder and
 * opens documents through OpenDoc or PdfDocument::Open, and both need a TestAtoms table and a
 * RecordingEvents sink. OpenFailure turns the HostError of a failed open into the code-and-detail
 * text that the cases compare against.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/PdfTestSupport.h"

namespace {

using host::CosObj;
using korvid::test::AddPage;
using korvid::test::ErrorOf;
using korvid::test::OpenDoc;
using korvid::test::ScratchFolder;

// Builds a PDF array of reals, each written with two decimal places and trailing zeros trimmed.
QPDFObjectHandle Numbers(std::initializer_list<double> values) {
  QPDFObjectHandle array = QPDFObjectHandle::newArray();
  for (double v : values) array.appendItem(QPDFObjectHandle::newReal(v, 2, true));
  return array;
}

TEST(PdfDocument, OpenReportsMissingAndUnreadableFilesAndRepairsDamagedOnes) {
  ScratchFolder folder;
  korvid::test::TestAtoms atoms;
  korvid::test::RecordingEvents events;
  // The document that Open returns is dropped at once, because only whether it throws, and with
  // which code, matters here.
  const auto open = [&](const std::filesystem::path& path) { viewer::pdf::PdfDocument::Open(path, events, atoms); };

  EXPECT_EQ(ErrorOf([&] { open(folder / "missing.pdf"); }), host::kErrFileNotFound);
  // The folder path exists but is not a file, so it counts as a bad file rather than a missing
  // one.
  EXPECT_EQ(ErrorOf([&] { open(folder.Path()); }), host::kErrBadFile);
  std::ofstream(folder / "text.pdf") << "not a PDF at all\n";
  EXPECT_EQ(ErrorOf([&] { open(folder / "text.pdf"); }), host::kErrBadFile);

  // A wrong cross-reference offset: qpdf rebuilds the table.
  korvid::test::WriteOnePagePdf(folder / "damaged.pdf");
  std::string bytes = korvid::test::ReadFile(folder / "damaged.pdf");
  // "startxref\n" is 10 characters long, so at points at the first digit of the stored offset, and
  // the next line replaces those digits, up to the newline, with 12.
  const size_t at = bytes.rfind("startxref\n") + 10;
  bytes.replace(at, bytes.find('\n', at) - at, "12");
  std::ofstream(folder / "damaged.pdf", std::ios::binary) << bytes;
  // Opening must still succeed, keeping the single page and the path exactly as given.
  OpenDoc damaged(folder / "damaged.pdf");
  EXPECT_EQ(damaged->NumPages(), 1);
  EXPECT_EQ(damaged->Path().Str(), (folder / "damaged.pdf").string());
}

// The reason an open failed, as the person is told it.
std::string OpenFailure(const std::filesystem::path& path, const std::string& password = {}) {
  korvid::test::TestAtoms atoms;
  korvid::test::RecordingEvents events;
  try {
    viewer::pdf::PdfDocument::Open(path, events, atoms, password);
  } catch (const host::HostError& e) {
    // The text has the form "<code>: <detail>", the same shape as every expected string in the
    // cases below.
    return std::to_string(e.Code()) + ": " + e.Detail();
  }
  // This is reached only when Open returned without throwing.
  return "opened";
}

TEST(PdfDocument, AnOpenThatFailsSaysWhyInWordsOfItsOwn) {
  ScratchFolder folder;
  korvid::test::WriteOnePagePdf(folder / "whole.pdf");
  const std::string whole = korvid::test::ReadFile(folder / "whole.pdf");
  // Keeping only the first third of the bytes drops the end of the file, including its %%EOF
  // marker.
  std::ofstream(folder / "cut.pdf", std::ios::binary) << whole.substr(0, whole.size() / 3);
  // Constructing the stream and writing nothing leaves a zero-length file.
  std::ofstream(folder / "empty.pdf", std::ios::binary);
  std::ofstream(folder / "text.pdf") << "not a PDF at all\n";
  // A page tree node that is its own child.
  std::ofstream(folder / "loop.pdf", std::ios::binary) << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                                          "2 0 obj << /Type /Pages /Kids [2 0 R] /Count 1 >> endobj\n"
                                                          "trailer << /Root 1 0 R /Size 3 >>\n%%EOF\n";
  const std::string bad = std::to_string(host::kErrBadFile) + ": ";
  struct Case {
    std::filesystem::path path;
    std::string failure;
  };
  const Case cases[] = {
      {folder / "missing.pdf", std::to_string(host::kErrFileNotFound) + ": there is no such file"},
      {folder.Path(), bad + "it is a folder, not a file"},
      {folder / "empty.pdf", bad + "the file is empty"},
      {folder / "cut.pdf", bad + "the file is cut short (it does not end with %%EOF)"},
      {folder / "text.pdf", bad + "it is not a PDF file (it has no %PDF- header)"},
      {folder / "loop.pdf", bad + "its page tree loops back on itself"},
  };
  // The path is streamed into the message so that a mismatch names the file it came from.
  for (const Case& c : cases) EXPECT_EQ(OpenFailure(c.path), c.failure) << c.path;
}

TEST(PdfDocument, AnEncryptedFileOpensWithEitherPasswordAndASaveKeepsItsEncryption) {
  ScratchFolder folder;
  const std::string source = KORVID_SOURCE_DIR "/examples/example.pdf";
  const auto encrypt = [&](const std::string& user, const std::filesystem::path& out) {
    // Writes a 256-bit encrypted copy of the example, with the given user password and owner as
    // the owner password; an empty user password gives a file that opens without one.
    const std::string command = "qpdf --encrypt '" + user + "' owner 256 -- '" + source + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  encrypt("user", folder / "locked.pdf");
  // This prefix is shared by every password failure; only the detail tells a missing password
  // apart from a wrong one.
  const std::string password = std::to_string(viewer::pdf::kErrPassword) + ": ";
  EXPECT_EQ(OpenFailure(folder / "locked.pdf"), password + "no password was given");
  EXPECT_EQ(OpenFailure(folder / "locked.pdf", "guess"), password + "the password given is not the file's");
  EXPECT_EQ(OpenFailure(folder / "locked.pdf", "user"), "opened");
  // Either the user password or the owner password opens the file.
  EXPECT_EQ(OpenFailure(folder / "locked.pdf", "owner"), "opened");

  {
    korvid::test::TestAtoms atoms;
    korvid::test::RecordingEvents events;
    auto doc = viewer::pdf::PdfDocument::Open(folder / "locked.pdf", events, atoms, "user");
    // A full save of a document opened with the user password; the block scope destroys this
    // document before saved.pdf is reopened below.
    doc->Save(host::ASPathName((folder / "saved.pdf").string()), host::kPDSaveFull);
    // What the page view renders needs no password.
    const std::string shown = doc->WriteToMemory(viewer::pdf::PdfDocument::MemoryCopy::ForDisplay);
    EXPECT_EQ(shown.find("/Encrypt"), std::string::npos);
  }
  // The saved file still asks for a password, so its encryption was written back; qpdf itself then
  // checks the file with the user password and its output is discarded.
  EXPECT_EQ(OpenFailure(folder / "saved.pdf"), password + "no password was given");
  EXPECT_EQ(OpenFailure(folder / "saved.pdf", "user"), "opened");
  EXPECT_EQ(std::system(("qpdf --check --password=user '" + (folder / "saved.pdf").string() + "' >/dev/null").c_str()),
            0);

  // Only an owner password: opens without asking, as before.
  encrypt("", folder / "owner-only.pdf");
  // With an empty user password, no password is asked for.
  EXPECT_EQ(OpenFailure(folder / "owner-only.pdf"), "opened");
}

// Pages 0 and 1 have no Rotate of their own and inherit 180 from the Pages node. Pages 0, 2 and 3
// have no CropBox of their own and inherit [1 2 300 400], which reads as left 1, top 400, right
// 300, bottom 2.
TEST(PdfDocument, PageBoxesInheritAndDefaultAndRotationIsNormalised) {
  ScratchFolder folder;
  korvid::test::WritePdf(folder / "boxes.pdf", [](QPDF& qpdf) {
    AddPage(qpdf, {});                                                      // crop box: the media box
    AddPage(qpdf, {}).replaceKey("/CropBox", Numbers({700, 800, 10, 20}));  // corners in any order, clipped
    AddPage(qpdf, {}).replaceKey("/Rotate", QPDFObjectHandle::newInteger(-90));
    AddPage(qpdf, {}).replaceKey("/Rotate", QPDFObjectHandle::newInteger(450));
    QPDFObjectHandle pages = qpdf.getRoot().getKey("/Pages");
    pages.replaceKey("/Rotate", QPDFObjectHandle::newInteger(180));  // inherited by the first two
    pages.replaceKey("/CropBox", Numbers({1, 2, 300, 400}));
  });
  OpenDoc open(folder / "boxes.pdf");
  const auto fixed = [](double l, double t, double r, double b) {
    // ASFixedRect fields run left, top, right, bottom, so every expected box below is listed in
    // that order.
    return host::ASFixedRect{host::FloatToFixed(l), host::FloatToFixed(t), host::FloatToFixed(r),
                             host::FloatToFixed(b)};
  };
  struct Case {
    int page;
    host::ASFixedRect crop;
    int rotation;
  };
  // Page 1's [700 800 10 20] is put in order as left 10, bottom 20, right 700, top 800, then
  // clipped to the 612 by 792 media box, giving (10, 792, 612, 20). A Rotate of -90 comes back as
  // 270, and 450 comes back as 90.
  const Case cases[] = {
      {0, fixed(1, 400, 300, 2), 180},
      {1, fixed(10, 792, 612, 20), 180},
      {2, fixed(1, 400, 300, 2), 270},
      {3, fixed(1, 400, 300, 2), 90},
  };
  for (const auto& c : cases) {
    host::PDPage page = open->AcquirePage(c.page);
    EXPECT_EQ(page->CropBox(), c.crop) << c.page;
    EXPECT_EQ(page->MediaBox(), fixed(0, 792, 612, 0)) << c.page;
    EXPECT_EQ(page->Rotate(), c.rotation) << c.page;
    EXPECT_EQ(page->Number(), c.page);
    // PageIndexOf maps a page dictionary back to its index; the catalog, which is not a page,
    // gives -1 further down.
    EXPECT_EQ(open->PageIndexOf(page->GetCosObj()), c.page);
  }
  // Index 4 is one past the last of the four pages.
  EXPECT_EQ(ErrorOf([&] { open->AcquirePage(4); }), host::kErrPageRange);
  EXPECT_EQ(open->PageIndexOf(open->Catalog()), -1);
}

TEST(PdfDocument, FlippedMatrixPutsTheOriginAtTheTopLeftOfTheDisplayedCropBox) {
  ScratchFolder folder;
  const int rotations[] = {0, 90, 180, 270};
  korvid::test::WritePdf(folder / "rotated.pdf", [&](QPDF& qpdf) {
    for (int rotation : rotations) {
      QPDFObjectHandle page = AddPage(qpdf, {});
      page.replaceKey("/CropBox", Numbers({10, 20, 210, 320}));
      page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotation));
    }
  });
  OpenDoc open(folder / "rotated.pdf");
  // The point (50, 70) of a crop box L 10, B 20, R 210, T 320 on the displayed page.
  const std::pair<double, double> expected[] = {{40, 250}, {50, 40}, {160, 50}, {250, 160}};
  for (int i = 0; i < 4; ++i) {
    const host::ASFixedMatrix m = open->AcquirePage(i)->FlippedMatrix();
    const double x = 50, y = 70;
    // The matrix is applied as x' = a x + c y + h and y' = b x + d y + v, the usual PDF order of
    // its six entries.
    const double dx = host::FixedToFloat(m.a) * x + host::FixedToFloat(m.c) * y + host::FixedToFloat(m.h);
    const double dy = host::FixedToFloat(m.b) * x + host::FixedToFloat(m.d) * y + host::FixedToFloat(m.v);
    EXPECT_DOUBLE_EQ(dx, expected[i].first) << rotations[i];
    EXPECT_DOUBLE_EQ(dy, expected[i].second) << rotations[i];
  }
}

TEST(PdfDocument, PermissionsComeFromTheEncryptionDictionary) {
  ScratchFolder folder;
  korvid::test::WriteOnePagePdf(folder / "plain.pdf");
  // The empty user password lets the file open without asking, while --print=none and
  // --modify=none clear bits in the P entry.
  const std::string command = "qpdf --encrypt '' owner 256 --print=none --modify=none -- '" +
                              (folder / "plain.pdf").string() + "' '" + (folder / "locked.pdf").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  QPDF reference;
  reference.processFile((folder / "locked.pdf").c_str());
  // The P value, read straight from the encryption dictionary, is the reference that Permissions
  // must equal bit for bit.
  const auto p = static_cast<std::int32_t>(reference.getTrailer().getKey("/Encrypt").getKey("/P").getIntValue());

  OpenDoc locked(folder / "locked.pdf");
  EXPECT_EQ(locked->Permissions(), p);
  EXPECT_EQ(locked->Permissions() & 0x4, 0);  // printing not permitted
  // A file without encryption reports every permission.
  EXPECT_EQ(OpenDoc(folder / "plain.pdf")->Permissions(), host::kPDPermAll);

  // A save keeps the encryption and its restrictions.
  locked->Catalog().DictPut("Saved", locked->GetCosDoc()->NewBoolean(false, true));
  locked->Save(host::ASPathName((folder / "saved.pdf").string()), host::kPDSaveFull);
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(folder / "saved.pdf"));
  OpenDoc saved(folder / "saved.pdf");
  EXPECT_EQ(saved->Permissions(), p);
  EXPECT_TRUE(saved->Catalog().DictGet("Saved").BooleanValue());
}

TEST(PdfDocument, AnnotationsOfAPage) {
  ScratchFolder folder;
  korvid::test::WritePdf(folder / "annots.pdf", [](QPDF& qpdf) {
    QPDFObjectHandle page = AddPage(qpdf, {});
    AddPage(qpdf, {});
    // The widget's Rect lists its corners as [200 300 100 250], and Rect returns them in order as
    // left 100, top 300, right 200, bottom 250. Its F value of 4 is the print flag, which is why
    // Flags matches kPDAnnotPrint.
    QPDFObjectHandle widget = qpdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /Rect [200 300 100 250] /F 4 /T (field) >>"));
    widget.replaceKey("/P", page);
    // The note is a direct dictionary with no P entry, so its page has to come from the page whose
    // Annots array holds it.
    QPDFObjectHandle note = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({widget, note}));
  });
  OpenDoc open(folder / "annots.pdf");
  host::PDPage page = open->AcquirePage(0);
  ASSERT_EQ(page->NumAnnots(), 2);
  host::PDAnnot widget = page->GetAnnot(0);
  EXPECT_TRUE(widget.IsValid());
  EXPECT_EQ(widget.Subtype(), open.atoms.Atom("Widget"));
  EXPECT_EQ(widget.Flags(), host::kPDAnnotPrint);
  EXPECT_EQ(widget.Rect(), (host::ASFixedRect{100 * host::fixedOne, 300 * host::fixedOne, 200 * host::fixedOne,
                                              250 * host::fixedOne}));
  EXPECT_TRUE(widget.Page() == page->GetCosObj());
  EXPECT_TRUE(page->GetAnnot(1).Page() == page->GetCosObj());  // found without a P entry
  // AnnotFromCosObj wraps the widget's dictionary afresh, and GetAnnotIndex still finds that new
  // wrapper at index 0.
  EXPECT_EQ(page->GetAnnotIndex(page->AnnotFromCosObj(widget.GetCosObj())), 0);
  EXPECT_EQ(page->GetAnnotIndex(page->GetAnnot(1)), 1);
  // The widget is not in page 1's Annots, so its index there is -1.
  EXPECT_EQ(open->AcquirePage(1)->GetAnnotIndex(widget), -1);

  // The flag is cleared first, so that only the SetFlags call below can set it again.
  open->ClearFlags(host::kPDDocNeedsSave);
  widget.SetFlags(host::kPDAnnotPrint | host::kPDAnnotHidden);
  EXPECT_EQ(widget.Flags(), host::kPDAnnotPrint | host::kPDAnnotHidden);
  EXPECT_TRUE(open->Flags() & host::kPDDocNeedsSave);

  // Removing index 0 moves the note to index 0 and takes the widget out of the page's list.
  page->RemoveAnnot(0);
  EXPECT_EQ(page->NumAnnots(), 1);
  EXPECT_EQ(page->GetAnnotIndex(widget), -1);
  // An index past the end or below zero fails with kErrBadParameter, not with a page-range error.
  EXPECT_EQ(ErrorOf([&] { page->RemoveAnnot(5); }), host::kErrBadParameter);
  EXPECT_EQ(ErrorOf([&] { page->GetAnnot(-1); }), host::kErrBadParameter);
}

TEST(PdfDocument, AMemoryCopyForDisplayShowsWidgetsAsStampsAndLeavesTheDocumentAlone) {
  ScratchFolder folder;
  korvid::test::WritePdf(folder / "form.pdf", [](QPDF& qpdf) {
    QPDFObjectHandle page = AddPage(qpdf, {});
    QPDFObjectHandle widget = qpdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /Rect [0 0 10 10] /F 4 /T (field) >>"));
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({widget}));
  });
  OpenDoc open(folder / "form.pdf");
  EXPECT_EQ(open->Revision(), 0u);
  // Parses the written bytes with qpdf and returns the Subtype name of the first annotation on the
  // first page.
  const auto subtypeIn = [](const std::string& bytes) {
    QPDF copy;
    copy.processMemoryFile("copy", bytes.data(), bytes.size());
    QPDFObjectHandle page = copy.getAllPages().front();
    return page.getKey("/Annots").getArrayItem(0).getKey("/Subtype").getName();
  };
  EXPECT_EQ(subtypeIn(open->WriteToMemory()), "/Widget");
  // The display copy turns the widget into a stamp, while the plain copy keeps it as a widget.
  EXPECT_EQ(subtypeIn(open->WriteToMemory(viewer::pdf::PdfDocument::MemoryCopy::ForDisplay)), "/Stamp");
  host::PDAnnot widget = open->AcquirePage(0)->GetAnnot(0);
  EXPECT_EQ(widget.Subtype(), open.atoms.Atom("Widget"));
  EXPECT_EQ(open->Revision(), 0u);  // writing a copy changes nothing
  EXPECT_FALSE(open->Flags() & host::kPDDocNeedsSave);
  // A real change to the document moves the revision from 0 to 1.
  widget.SetFlags(host::kPDAnnotHidden);
  EXPECT_EQ(open->Revision(), 1u);
}

TEST(PdfDocument, NewDocumentGetsRealPagesWhereAsked) {
  ScratchFolder folder;
  // Without a path, OpenDoc starts a new empty document that has no file path yet.
  OpenDoc open;
  EXPECT_TRUE(open->Path().IsNull());
  const auto box = [](int width) { return host::ASFixedRect{0, 200 * host::fixedOne, width * host::fixedOne, 0}; };
  // An index of -1 puts the new page first, and n puts it after page n, as the lists on the right
  // trace.
  open->CreatePage(-1, box(100));  // [100]
  open->CreatePage(0, box(300));   // [100 300]
  open->CreatePage(-1, box(50));   // [50 100 300]
  open->CreatePage(1, box(75));    // [50 100 75 300]
  // With four pages, 4 is beyond the last position, so this fails with kErrPageRange; the reopened
  // file still has exactly four pages.
  EXPECT_EQ(ErrorOf([&] { open->CreatePage(4, box(1)); }), host::kErrPageRange);
  open->Save(host::ASPathName((folder / "new.pdf").string()), host::kPDSaveFull);
  ASSERT_TRUE(korvid::test::QpdfCheckPasses(folder / "new.pdf"));

  OpenDoc reopened(folder / "new.pdf");
  ASSERT_EQ(reopened->NumPages(), 4);
  const int widths[] = {50, 100, 75, 300};
  // Each page is recognised by the width it was created with, and each created page has a Contents
  // stream and a Resources dictionary.
  for (int i = 0; i < 4; ++i) {
    host::PDPage page = reopened->AcquirePage(i);
    EXPECT_EQ(page->MediaBox().right, widths[i] * host::fixedOne);
    EXPECT_TRUE(page->GetCosObj().DictGet("Contents").Type() == host::CosType::Stream);
    EXPECT_TRUE(page->GetCosObj().DictGet("Resources").IsDict());
  }
}

TEST(PdfDocument, CloseAndContentChangesAreToldToTheViewer) {
  OpenDoc open;
  host::PDPage page = open->CreatePage(-1, {0, 10 * host::fixedOne, 10 * host::fixedOne, 0});
  // The notice carries the page number 0, as the first entry of the log shows.
  page->NotifyContentsDidChange();
  open->Close();
  EXPECT_EQ(open.events.log, (std::vector<std::string>{"contents-changed 0", "close"}));
  // After Close, the page still names its document, the same object that OpenDoc holds.
  EXPECT_TRUE(page->Doc() == open.doc.get());
}

}  // namespace
