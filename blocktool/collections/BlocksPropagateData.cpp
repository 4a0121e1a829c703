/*
 * Carries out Duplicate, Export and Import by pairing an export group filled from one page with an
 * import group that places copies on another, page by page. The dialog sets documents, ranges,
 * export path and mode bits through the setters first. The methods then only read them, except
 * that ExportToFileDocument consumes destinationFile_. File targets are written through
 * SaveToExportFile, and copying can leave views on other pages.
 */
#include "blocktool/collections/BlocksPropagateData.h"

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"
#include "host/TextFormat.h"

namespace {

// The media box of the page the document's view shows.
host::ASFixedRect CurrentMediaBox(host::AVDoc* doc) {
  // An empty rectangle when there is no view or page; new export pages then get that box.
  host::AVPageView* view = doc ? doc->GetPageView() : nullptr;
  if (!view) return {};
  const host::PDPage page = view->AcquirePage();
  return page.IsNull() ? host::ASFixedRect() : page->MediaBox();
}

int NumPagesOf(host::AVDoc* doc) {
  host::PDDoc* pdDoc = doc ? doc->GetPDDoc() : nullptr;
  return pdDoc ? pdDoc->NumPages() : 0;
}

// Copies source page s of one document to page j of another.
int CopyPage(host::AVDoc* source, int s, host::AVDoc* destination, int j, int mode) {
  // Filling the export group may switch the source view to page s; the result is the number of
  // blocks placed.
  CMarkupBlocksExportGroup group;
  group.ExportGroupFromDocument(source, s, mode);
  return CMarkupBlocksImportGroup(group).ImportGroupToDocument(destination, j, mode);
}

}  // namespace

bool IsFileOfOpenDocument(const std::string& path, const host::PDDoc* except) {
  if (path.empty() || !gAcroViewHFT || !gAcroSupportHFT) return false;
  // Open documents are compared by file through SameFile, not by path text; documents without a
  // PDDoc or a path are skipped.
  const host::ASPathName file = gAcroSupportHFT->PathFromText(path);
  for (int i = 0; i < gAcroViewHFT->NumDocs(); ++i) {
    host::AVDoc* doc = gAcroViewHFT->GetNthDoc(i);
    host::PDDoc* pdDoc = doc ? doc->GetPDDoc() : nullptr;
    if (!pdDoc || pdDoc == except) continue;
    const host::ASPathName open = pdDoc->Path();
    if (!open.IsNull() && gAcroSupportHFT->SameFile(file, open)) return true;
  }
  return false;
}

// numberOfPages seeds both page counts; only the destination one has a setter.
CBlocksPropagateData::CBlocksPropagateData(host::AVDoc* sourceDoc, int activePage, int numberOfPages, int mode)
    : sourceDoc_(sourceDoc),
      sourceNumberOfPages_(numberOfPages),
      activePage_(activePage),
      numberOfPages_(numberOfPages),
      mode_(mode) {}

int CBlocksPropagateData::Duplicate() {
  host::AVDoc* destination = destinationDoc_ ? destinationDoc_ : sourceDoc_;
  int count = 0;
  AlertFrame("Duplicate", [&] {
    CMarkupBlocksExportGroup group;
    // The active page is exported once and one import group serves every page: active page 2 and
    // range 0 to 5 copy to pages 0, 1, 3 and 4.
    group.ExportGroupFromDocument(sourceDoc_, activePage_, mode_);
    CMarkupBlocksImportGroup copies(group);
    for (int page = fromPage_; page < toPage_; ++page) {
      if (page != activePage_) count += copies.ImportGroupToDocument(destination, page, mode_);
    }
  });
  return count;
}

int CBlocksPropagateData::Export() {
  return AlertFrame(
      "Export",
      [&] {
        if (destinationDoc_) return ExportToOpenDocument(destinationDoc_);
        if (destinationFile_) return ExportToFileDocument();
        return ExportToNewFile();
      },
      0);
}

int CBlocksPropagateData::ExportToOpenDocument(host::AVDoc* destination) {
  host::AVPageView* view = destination->GetPageView();
  // Saved because each CopyPage can move this view to page j.
  const int shown = view ? view->GetPageNum() : -1;
  int count = 0;
  int s = sourceFromPage_;
  for (int j = fromPage_; j < toPage_; ++j) {
    // With kImportRepeatSources, sources 0 to 2 and destinations 0 to 5 use source pages 0, 1, 0,
    // 1, 0; without it only destinations 0 and 1 get blocks.
    if (s >= sourceToPage_) {
      if (!HasMode(kImportRepeatSources)) break;
      s = sourceFromPage_;
    }
    // Exporting a document onto itself copies nothing, though s still advances.
    if (destination != sourceDoc_) count += CopyPage(sourceDoc_, s, destination, j, mode_);
    ++s;
  }
  if (view && shown >= 0) {
    view->SetPageNum(shown);
    view->Invalidate(nullptr);
  }
  return count;
}

int CBlocksPropagateData::ExportToFileDocument() {
  host::PDDoc& file = *destinationFile_;
  // Cleared first so that a later Export does not reach this file again after it is closed below.
  destinationFile_ = nullptr;
  // The file was opened for this export alone: closed with its window, or
  // alone when no window shows it.
  host::ScopeExit closeFile([&] { file.Close(); });
  host::AVDoc* window = gAcroViewHFT->OpenDocFromPDDoc(&file, gAcroSupportHFT->FileName(file.Path()), false);
  // closeFile only runs when OpenDocFromPDDoc does not return.
  closeFile.Dismiss();
  const host::ScopeExit closeWindow([&] { window->Close(true); });
  int count = ExportToOpenDocument(window);
  // Blocks placed in the window count as 0 when the file cannot be saved.
  if (!SaveToExportFile(file, "Export")) count = 0;
  return count;
}

int CBlocksPropagateData::ExportToNewFile() {
  if (exportFile_.empty()) return 0;
  const host::ASFixedRect mediaBox = CurrentMediaBox(sourceDoc_);
  host::PDDoc* created = gPDModelHFT->CreateDoc();
  host::ScopeExit closeCreated([&] { created->Close(); });
  created->CreatePage(-1, mediaBox);
  host::AVDoc* window =
      gAcroViewHFT->OpenDocFromPDDoc(created, Service.GetStringByID(kMsgExportedBlocksFileName), false);
  closeCreated.Dismiss();  // the window closes it
  const host::ScopeExit closeWindow([&] { window->Close(true); });
  int count = 0;
  int j = 0;
  for (int s = sourceFromPage_; s < sourceToPage_; ++s, ++j) {
    // Page j is created after page j - 1 just before it is filled, so source pages 3 to 6 become
    // pages 0 to 2.
    if (j > 0) created->CreatePage(j - 1, mediaBox);
    count += CopyPage(sourceDoc_, s, window, j, mode_);
  }
  if (!SaveToExportFile(*created, "Export")) count = 0;
  return count;
}

bool CBlocksPropagateData::SaveToExportFile(host::PDDoc& doc, const char* where) {
  // Writing over a file that an open document still reads would take that
  // document's file away from under it.
  if (IsFileOfOpenDocument(exportFile_, &doc)) {
    gAcroViewHFT->AlertNote(host::text::FormatText(Service.GetStringByID(kMsgFileIsOpen), {exportFile_}));
    return false;
  }
  return AlertFrame(
      where,
      [&] {
        // The host writes a temporary file next to the target and puts it in
        // place only when complete, so a failed write leaves the old file.
        doc.Save(gAcroSupportHFT->PathFromText(exportFile_), host::kPDSaveFull);
        return true;
      },
      false);
}

int CBlocksPropagateData::Import() {
  if (exportFile_.empty()) return 0;
  int count = 0;
  host::AVDoc* opened = nullptr;
  // Declared outside AlertFrame's lambda, so the opened document is closed even when the lambda
  // stops early.
  const host::ScopeExit closeOpened([&] {
    if (opened) opened->Close(true);
  });
  AlertFrame("Import", [&] {
    opened = gAcroViewHFT->OpenDoc(gAcroSupportHFT->PathFromText(exportFile_), false);
    const int n = NumPagesOf(opened);
    int k = 0;
    for (int i = fromPage_; i < toPage_; ++i, ++k) {
      // When the opened file is the source document itself, nothing is copied.
      if (opened == sourceDoc_) continue;
      // With kImportRepeatSources, a 2-page file and range 4 to 9 read pages 0, 1, 0, 1, 0. An
      // empty file stops the loop instead.
      if (k >= n) {
        if (!HasMode(kImportRepeatSources) || n == 0) break;
        k = 0;
      }
      count += CopyPage(opened, k, sourceDoc_, i, mode_);
    }
  });
  return count;
}
