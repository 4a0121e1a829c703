/*
 * Helpers for tests of the PDF layer. They build small documents with qpdf and write them with a
 * fixed ID. They also check files with the qpdf command and open files through the document layer.
 * RecordingEvents turns each document event into one text line and can run a test hook inside
 * WillSave. OpenDoc holds the atoms and events that its document is opened with.
 */
#include "support/PdfTestSupport.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <qpdf/QPDFWriter.hh>

namespace korvid::test {

void RecordingEvents::WillSave(viewer::pdf::PdfDocument& doc, int saveFlags) {
  log.push_back("will-save " + std::to_string(saveFlags));
  // The log line is written before the hook runs, so it comes ahead of anything the hook causes.
  if (onWillSave) onWillSave(doc);
}

void RecordingEvents::DidSave(viewer::pdf::PdfDocument&, int error) {
  log.push_back("did-save " + std::to_string(error));
}

void RecordingEvents::PageContentsDidChange(viewer::pdf::PdfDocument&, int pageIndex) {
  log.push_back("contents-changed " + std::to_string(pageIndex));
}

void RecordingEvents::CloseRequested(viewer::pdf::PdfDocument&) { log.push_back("close"); }

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path())) names.push_back(entry.path().filename());
  // Sorted because directory iteration order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

QPDFObjectHandle AddPage(QPDF& qpdf, const PageSpec& spec) {
  QPDFObjectHandle box = QPDFObjectHandle::newArray();
  // Each coordinate is written as a real with two decimal places and trailing zeros trimmed.
  for (double v : spec.mediaBox) box.appendItem(QPDFObjectHandle::newReal(v, 2, true));
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  page.replaceKey("/MediaBox", box);
  QPDFObjectHandle resources = spec.resources;
  page.replaceKey("/Resources",
                  resources.isInitialized() && !resources.isNull() ? resources : QPDFObjectHandle::newDictionary());
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&qpdf, spec.content));
  // The page is made an indirect object before it joins the page tree.
  page = qpdf.makeIndirectObject(page);
  // false appends the page after the existing pages rather than in front of them.
  qpdf.addPage(page, false);
  return page;
}

void WritePdf(const std::filesystem::path& path, const std::function<void(QPDF&)>& build) {
  QPDF qpdf;
  qpdf.emptyPDF();
  build(qpdf);
  QPDFWriter writer(qpdf, path.c_str());
  // A static ID keeps the written bytes the same from run to run for the same build.
  writer.setStaticID(true);
  writer.write();
}

void WriteOnePagePdf(const std::filesystem::path& path) {
  // Uses the default PageSpec: a 612 x 792 page with an empty content stream.
  WritePdf(path, [](QPDF& qpdf) { AddPage(qpdf, {}); });
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool QpdfCheckPasses(const std::filesystem::path& path) {
  const std::string command = "qpdf --check '" + path.string() + "' >/dev/null 2>&1";
  // Output is discarded, so only the exit status counts: anything but 0 means errors or warnings.
  return std::system(command.c_str()) == 0;
}

// atoms and events are declared before doc, so they are constructed by the time Open receives
// them.
OpenDoc::OpenDoc(const std::filesystem::path& path) : doc(viewer::pdf::PdfDocument::Open(path, events, atoms)) {}

OpenDoc::OpenDoc() : doc(viewer::pdf::PdfDocument::Create(events, atoms)) {}

}  // namespace korvid::test
