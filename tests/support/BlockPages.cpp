/*
 * Builds input PDFs with qpdf, drives the block tool through a HostHarness, and reads stored block
 * trees back out of saved files. WriteBlankPdf, StoredTree and AddTextWidget prepare files before
 * they are opened. BlockPages attaches the linked plug-in and opens, pages through, saves and
 * closes documents, settling the harness after each action so the viewer's notifications have run.
 * SavedFile walks from a page through PieceInfo, Korvid, Private and Blocks down to one block. The
 * constructor sets the global decimal separator for the fixture's lifetime, and the destructor
 * sets it to '.'.
 */
#include "support/BlockPages.h"

#include <cstdlib>

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "blocktool/model/Service.h"

namespace korvid::testing {

void WriteBlankPdf(const std::string& path, int pages, const std::function<void(QPDF&, QPDFObjectHandle&, int)>& page) {
  QPDF qpdf;
  qpdf.emptyPDF();
  for (int i = 0; i < pages; ++i) {
    // Every page gets its own empty content stream, so it is complete before the callback adds to
    // it.
    QPDFObjectHandle dict = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>");
    dict.replaceKey("/Contents", QPDFObjectHandle::newStream(&qpdf, ""));
    // The callback runs while the page is still a direct dictionary, before it is made indirect
    // and added, so every key it sets is written with the page.
    if (page) page(qpdf, dict, i);
    qpdf.addPage(qpdf.makeIndirectObject(dict), false);
  }
  QPDFWriter writer(qpdf, path.c_str());
  // A static ID keeps the file ID the same on every write, so repeated runs produce identical
  // files.
  writer.setStaticID(true);
  writer.write();
}

QPDFObjectHandle StoredTree(QPDF& qpdf, const std::string& privateDict) {
  // LastModified is fixed. The privateDict text is spliced into the parse source as is, so it must
  // be a complete dictionary in PDF syntax.
  QPDFObjectHandle korvid =
      QPDFObjectHandle::parse("<< /LastModified (D:20040101120000) /Private " + privateDict + " >>");
  QPDFObjectHandle pieceInfo = QPDFObjectHandle::newDictionary();
  // Only the Korvid dictionary is made indirect. The returned PieceInfo is direct, and the caller
  // puts it on the page.
  pieceInfo.replaceKey("/Korvid", qpdf.makeIndirectObject(korvid));
  return pieceInfo;
}

QPDFObjectHandle AddTextWidget(QPDF& qpdf, QPDFObjectHandle& page, const std::string& name, const std::string& rect,
                               int flags) {
  QPDFObjectHandle widget =
      qpdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /FT /Tx /Rect [" + rect +
                                                      "] /F " + std::to_string(flags) + " /DA (/Helv 10 Tf 0 g) >>"));
  // The name is set after parsing, as a Unicode string, so any characters survive without being
  // spliced into PDF syntax.
  widget.replaceKey("/T", QPDFObjectHandle::newUnicodeString(name));
  // Annots and AcroForm are created only when absent, so repeated calls append to the same arrays.
  // The same object is listed both on the page and as a form field.
  if (!page.getKey("/Annots").isArray()) page.replaceKey("/Annots", QPDFObjectHandle::newArray());
  page.getKey("/Annots").appendItem(widget);
  QPDFObjectHandle root = qpdf.getRoot();
  if (!root.getKey("/AcroForm").isDictionary()) {
    root.replaceKey("/AcroForm", qpdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Fields [] >>")));
  }
  root.getKey("/AcroForm").getKey("/Fields").appendItem(widget);
  return widget;
}

bool QpdfCheckPasses(const std::string& path) {
  // The path is wrapped in single quotes and all output is discarded. Any nonzero exit status
  // counts as failure.
  const std::string command = "qpdf --check '" + path + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

SavedFile::SavedFile(const std::string& path) { qpdf_.processFile(path.c_str()); }

QPDFObjectHandle SavedFile::Page(int index) {
  // The index is zero-based, and at() throws std::out_of_range past the last page.
  return QPDFPageDocumentHelper(qpdf_).getAllPages().at(static_cast<std::size_t>(index)).getObjectHandle();
}

QPDFObjectHandle SavedFile::Korvid(int index) { return Page(index).getKey("/PieceInfo").getKey("/Korvid"); }

QPDFObjectHandle SavedFile::Blocks(int index) { return Korvid(index).getKey("/Private").getKey("/Blocks"); }

QPDFObjectHandle SavedFile::Block(int index, const std::string& name) { return Blocks(index).getKey("/" + name); }

BlockPages::BlockPages(char decimalSeparator) {
  harness_.AttachLinkedPlugin(&PIMain, &PIResources);
  // The separator is set after the plug-in is attached.
  cDecimalSeparator = decimalSeparator;
}

// Restores '.', not whatever value was there before construction.
BlockPages::~BlockPages() { cDecimalSeparator = '.'; }

viewer::Document& BlockPages::Open(const std::string& path, bool visible) { return harness_.Open(path, visible); }

CMarkupPageCollection* BlockPages::Page(viewer::Document& doc, int page) {
  // Turns the page only when needed. Settle lets the viewer's notifications finish before the
  // collection for the shown page is looked up.
  if (doc.View().GetPageNum() != page) doc.View().GoToPage(page);
  harness_.Settle();
  return Service.GetDocMarkupPageCollection(&doc);
}

CMarkupDocCollection* BlockPages::DocCollection(viewer::Document& doc) {
  // Null when no collection map exists yet.
  return pMrkupCollectionMap ? pMrkupCollectionMap->FindDocument(&doc) : nullptr;
}

BlockRef BlockPages::NewBlock(CMarkupPageCollection& page, const host::AVRect& rect, PropertyClass kind) {
  // The id comes from the page, and the block is added to the page only after CreateNewBlock has
  // set it up from the rectangle.
  const int id = page.NewBlockID();
  auto block = std::make_shared<CMarkupBlock>(&page, kDefaultPrefixName, id);
  // The property class is changed only for kinds other than text.
  if (kind != PropText) block->PropertyList()->PropertyListClass(kind);
  block->CreateNewBlock(rect, false);
  page.AddBlock(block);
  return block;
}

void BlockPages::Save(viewer::Document& doc, const std::string& path) {
  doc.GetPDDoc()->Save(host::ASPathName(path), host::kPDSaveFull);
  // Settles so the notifications triggered by the save have run before the test reads the file.
  harness_.Settle();
}

void BlockPages::Close(viewer::Document& doc) {
  harness_.Host().Documents().Close(doc, true);
  harness_.Settle();
}

std::vector<std::string> BlockPages::Alerts() {
  const std::vector<std::string> all = harness_.FrontEnd().AlertTexts();
  // Skips the alerts already seen. With 3 seen and 5 now listed, the last 2 are returned. The min
  // keeps the start in range if the list has become shorter than the count.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(alertsSeen_, all.size())), all.end()};
}

// Only records how many alerts exist; nothing is erased.
void BlockPages::ClearAlerts() { alertsSeen_ = harness_.FrontEnd().AlertTexts().size(); }

std::string Value(const CMarkupBlock& block, const std::string& property) {
  const CMarkupProperties* found = block.PropertyList()->GetProperty(property);
  return found ? found->TagValue() : std::string();
}

void SetValue(CMarkupBlock& block, const std::string& property, const std::string& value) {
  block.PropertyList()->GetProperty(property)->TagValue(value);
}

std::map<std::string, CMarkupBlock*> BlocksByName(const CMarkupPageCollection& page) {
  std::map<std::string, CMarkupBlock*> blocks;
  for (const auto& [id, block] : page.Entries()) {
    // Null entries are skipped. A later entry with the same name replaces an earlier one in the
    // map.
    if (block) blocks[block->BlockName()] = block.get();
  }
  return blocks;
}

}  // namespace korvid::testing
