/*
 * Dialogs that copy blocks between documents. CInternalPropagateDlg sets up the block-choice and
 * page-range controls from data_, and on OK writes the mode and ranges back into data_, refusing a
 * bad range. CExportPropagateDlg adds a destination, which is an open document, an existing PDF
 * file or a new file. CImportPropagateDlg adds a source file. Each control's wrapper, handed to
 * Attach, runs its callback on a user change, and DestroySelf clears items_. A derived InitSelf
 * runs the base InitSelf first, and a derived Validate goes on only after the base Validate
 * passes.
 */
#include "blocktool/dialogs/MarkupInternalPropagateDlg.h"

#include <charconv>
#include <climits>

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/dialogs/ActiveDocumentsDlg.h"
#include "blocktool/dialogs/FileOpenSaveDialog.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace pg = propagate_dialog;
namespace adm = host::adm;

namespace {

// Blocks are written into a destination only where the block tool itself
// could write them.
bool PermitsBlocks(host::PDDoc* doc) { return doc && Service.CheckPermission(doc, nSecurityMode); }

// The chooser for block files: PDF documents first, then block files.
CFileOpenSaveDialog BlockFileChooser(int title, int blockFilesText) {
  // PDF documents are added first, so they come first in the chooser; both filters pass
  // kFileTypePDF.
  CFileOpenSaveDialog chooser(Service.GetStringByID(title));
  chooser.AddFilter(Service.GetStringByID(kMsgPDFDocuments), "pdf", kFileTypePDF, 0);
  chooser.AddFilter(Service.GetStringByID(blockFilesText), "mct", kFileTypePDF, 0);
  return chooser;
}

}  // namespace

// Reads an int from the start of the text, skipping blanks and tabs and one leading plus sign, and
// stopping at the first character that is not part of the number. For example, "  12abc" gives 12,
// "+7" gives 7, and "" or "abc" give 0. "3000000000" fits a long long and is clamped to INT_MAX.
int LeadingInteger(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return 0;
  if (text[start] == '+') ++start;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  // Beyond long long, the sign comes from the first character after the blanks: INT_MIN for a
  // minus sign, INT_MAX otherwise.
  if (ec == std::errc::result_out_of_range) return text[start] == '-' ? INT_MIN : INT_MAX;
  if (ec != std::errc() || end == text.data() + start) return 0;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// --- Items ---------------------------------------------------------------------------------

CPropagateItem::CPropagateItem(host::ADMItem* item, void* dialog, std::function<void()> action)
    : BaseADMItem(item, dialog), action_(std::move(action)) {}

void CPropagateItem::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  // The callback runs only on a user change that Applies accepts and only when one was given.
  if (notifier->IsNotifierType(adm::kUserChangedNotifier) && Applies() && action_) action_();
}

// A radio applies only when it ends up on, so the button turned off in the same click does not run
// its action.
bool CPropagateRadio::Applies() const { return GetItem() && GetItem()->GetBooleanValue(); }

// --- CInternalPropagateDlg --------------------------------------------------------------

CInternalPropagateDlg::~CInternalPropagateDlg() = default;

void CInternalPropagateDlg::SetItemText(int id, const std::string& text) const {
  if (host::ADMItem* item = Item(id)) item->SetText(text);
}

bool CInternalPropagateDlg::IsChecked(int id) const {
  const host::ADMItem* item = Item(id);
  return item && item->GetBooleanValue();
}

void CInternalPropagateDlg::Alert(const std::string& text) const {
  // Without the view HFT, no alert is shown and the caller goes on as if the user had seen it.
  if (gAcroViewHFT) gAcroViewHFT->AlertNote(text);
}

void CInternalPropagateDlg::InitSelf() {
  AlertFrame(InitContext(), [&] { InitBase(); });
}

void CInternalPropagateDlg::InitBase() {
  host::ADMDialog* dialog = GetDialog();
  dialog->SetDefaultItemID(1);
  dialog->SetCancelItemID(2);
  otherDocuments_ = OtherOpenDocuments();

  // In the import dialog, or when the source has no selection, "selected blocks" is disabled and
  // off and "all blocks" is forced on. Otherwise "selected blocks" is enabled and on only when the
  // stored mode asks for it.
  const bool noChoice = IsImportDialog() || !SourceHasSelection();
  const int mode = data_.GetMode();
  if (host::ADMItem* repeat = Item(pg::kRepeatSources)) repeat->SetBooleanValue(mode & kImportRepeatSources);
  const bool selectedOnly = !noChoice && (mode & kImportSelectedOnly);
  if (host::ADMItem* selected = Item(pg::kSelectedBlocks)) {
    selected->Enable(selectedOnly);
    selected->SetBooleanValue(selectedOnly);
  }
  if (host::ADMItem* all = Item(pg::kAllBlocks)) all->SetBooleanValue(noChoice || (mode & kImportAllBlocks));

  // The destination range starts on "all pages" with its From and To fields disabled, and
  // SetPagesInterval fills those fields at the end.
  if (host::ADMItem* allPages = Item(pg::kAllPages)) allPages->SetBooleanValue(true);
  EnableFromPagesGroup(false);
  Attach(
      std::make_unique<CPropagateRadioBtnAllPages>(Item(pg::kAllPages), this, [this] { EnableFromPagesGroup(false); }));
  Attach(std::make_unique<CPropagateRadioBtnFromPages>(Item(pg::kFromPages), this,
                                                       [this] { EnableFromPagesGroup(true); }));
  // Source range controls are set up only when HasSourceRange holds; otherwise they are never
  // attached or filled.
  if (HasSourceRange()) {
    if (host::ADMItem* allPages = Item(pg::kSourceAllPages)) allPages->SetBooleanValue(true);
    EnableSourceFromPagesGroup(false);
    SetSourcePagesInterval();
    Attach(std::make_unique<CPropagateRadioBtnAllPages>(Item(pg::kSourceAllPages), this,
                                                        [this] { EnableSourceFromPagesGroup(false); }));
    Attach(std::make_unique<CPropagateRadioBtnFromPages>(Item(pg::kSourceFromPages), this,
                                                         [this] { EnableSourceFromPagesGroup(true); }));
  }
  SetPagesInterval();
}

void CInternalPropagateDlg::DestroySelf() { items_.clear(); }

bool CInternalPropagateDlg::SourceHasSelection() const {
  // A selection counts only on the source document's active page; the export dialog counts
  // selections anywhere in the document.
  CMarkupDocCollection* collection =
      pMrkupCollectionMap ? pMrkupCollectionMap->FindDocument(data_.avSourceDoc()) : nullptr;
  const CMarkupPageCollection* page = collection ? collection->PageCollection(data_.ActivePage()) : nullptr;
  return page && page->SelectedGroup().GetSize() > 0;
}

void CInternalPropagateDlg::EnableFromPagesGroup(bool enable) {
  // Enabling also switches the "from pages" radio on, keeping the radio and its fields in step.
  // Disabling leaves the radios as they are.
  if (host::ADMItem* from = Item(pg::kFromPages); from && enable) from->SetBooleanValue(true);
  for (int id : {pg::kFromPage, pg::kToPage}) {
    if (host::ADMItem* item = Item(id)) item->Enable(enable);
  }
}

void CInternalPropagateDlg::EnableSourceFromPagesGroup(bool enable) {
  if (host::ADMItem* from = Item(pg::kSourceFromPages); from && enable) from->SetBooleanValue(true);
  for (int id : {pg::kSourceFromPage, pg::kSourceToPage}) {
    if (host::ADMItem* item = Item(id)) item->Enable(enable);
  }
}

void CInternalPropagateDlg::SetPagesInterval() {
  // Shown one-based: From is 1 and To is the page count, so the initial range covers the whole
  // document.
  SetItemNumber(pg::kFromPage, 1);
  SetItemNumber(pg::kToPage, data_.NumberOfPages());
  SetItemNumber(pg::kPageCount, data_.NumberOfPages());
}

void CInternalPropagateDlg::SetSourcePagesInterval() {
  SetItemNumber(pg::kSourceFromPage, 1);
  SetItemNumber(pg::kSourceToPage, data_.SourceNumberOfPages());
  SetItemNumber(pg::kSourcePageCount, data_.SourceNumberOfPages());
}

// Stores a zero-based start and an exclusive end. Example: on a 10-page document, From "3" and To
// "5" store 2 and 5, which is valid, and "all pages" stores 0 and 10. From "0" stores -1 and To
// "11" exceeds the count, so both are refused. With neither radio on, the values already in data_
// are checked. The values are stored even when they are refused.
bool CInternalPropagateDlg::ApplyPageRange(bool destination) {
  const int count = destination ? data_.NumberOfPages() : data_.SourceNumberOfPages();
  int from = destination ? data_.FromPage() : data_.SourceFromPage();
  int to = destination ? data_.ToPage() : data_.SourceToPage();
  if (IsChecked(destination ? pg::kAllPages : pg::kSourceAllPages)) {
    from = 0;
    to = count;
  } else if (IsChecked(destination ? pg::kFromPages : pg::kSourceFromPages)) {
    const host::ADMItem* fromItem = Item(destination ? pg::kFromPage : pg::kSourceFromPage);
    const host::ADMItem* toItem = Item(destination ? pg::kToPage : pg::kSourceToPage);
    const int first = fromItem ? LeadingInteger(fromItem->GetText()) : 0;
    // INT_MIN is kept as it is so that subtracting one cannot overflow; the range check then
    // refuses it.
    from = first == INT_MIN ? INT_MIN : first - 1;
    to = toItem ? LeadingInteger(toItem->GetText()) : 0;
  }
  if (destination) {
    data_.FromPage(from);
    data_.ToPage(to);
  } else {
    data_.SourceFromPage(from);
    data_.SourceToPage(to);
  }
  // A range that ends before it begins copies nothing: it is refused like one
  // outside the document.
  return from >= 0 && to > from && to <= count && from < count;
}

bool CInternalPropagateDlg::Validate() {
  // The mode is rebuilt from the check boxes on top of kImportAsImported, so mode bits from before
  // are dropped.
  int mode = kImportAsImported;
  if (IsChecked(pg::kRepeatSources)) mode |= kImportRepeatSources;
  if (IsChecked(pg::kSelectedBlocks)) mode |= kImportSelectedOnly;
  if (IsChecked(pg::kAllBlocks)) mode |= kImportAllBlocks;
  data_.SetMode(mode);
  bool valid = true;
  // Both ranges are checked even when the first one fails, so the user can see two alerts.
  if (!ApplyPageRange(true)) {
    Alert(Service.GetStringByID(kMsgPageRangeInvalid));
    valid = false;
  }
  if (HasSourceRange() && !ApplyPageRange(false)) {
    Alert(Service.GetStringByID(kMsgPageRangeInvalid));
    valid = false;
  }
  return valid;
}

bool CInternalPropagateDlg::DocumentAlreadyOpen(const std::string& path) const {
  // The source document is one of the open documents.
  return IsFileOfOpenDocument(path);
}

// --- CExportPropagateDlg ----------------------------------------------------------------

void CExportPropagateDlg::InitSelf() {
  AlertFrame(InitContext(), [&] {
    // The base set-up runs first; the file radio starts on, and the open-document radio is enabled
    // only when other documents are open.
    CInternalPropagateDlg::InitSelf();
    if (host::ADMItem* pdfFile = Item(pg::kToPDFFile)) pdfFile->SetBooleanValue(true);
    if (host::ADMItem* openDocument = Item(pg::kToOpenDocument)) openDocument->Enable(!otherDocuments_.empty());
    if (host::ADMItem* anew = Item(pg::kCreateAnew)) anew->SetBooleanValue(false);
    Attach(std::make_unique<CExportRadio>(Item(pg::kToOpenDocument), this,
                                          [this] { SetChooseMode(kChooseOpenDocument); }));
    Attach(std::make_unique<CExportRadio>(Item(pg::kToPDFFile), this, [this] { SetChooseMode(kChoosePDFFile); }));
    Attach(std::make_unique<CExportRadio>(Item(pg::kToNewFile), this, [this] { SetChooseMode(kChooseNewFile); }));
    Attach(std::make_unique<CExportCheck>(Item(pg::kCreateAnew), this, [this] { ApplyReplaceState(); }));
    Attach(std::make_unique<CExportButtonChoose>(Item(pg::kChoose), this, [this] { ChooseExportDestination(); }));
    // Called last, after every handler is attached, so the enabling of the chosen field,
    // create-anew and replace follows the PDF-file mode.
    SetChooseMode(kChoosePDFFile);
  });
}

bool CExportPropagateDlg::SourceHasSelection() const {
  const CMarkupDocCollection* collection =
      pMrkupCollectionMap ? pMrkupCollectionMap->FindDocument(data_.avSourceDoc()) : nullptr;
  // Any selected block in the source document counts, on any page.
  return collection && collection->HasSelectedBlocks();
}

void CExportPropagateDlg::SetChooseMode(int kind) {
  // Switching kind drops the chosen destination and its shown text and page fields, and resets the
  // destination page count to the source's. Reselecting the same kind keeps them.
  if (kind != chooseMode_) {
    for (int id : {pg::kChosen, pg::kFromPage, pg::kToPage, pg::kPageCount}) SetItemText(id, "");
    chosen_ = {};
    chosenPath_.clear();
    data_.NumberOfPages(data_.SourceNumberOfPages());
  }
  chooseMode_ = kind;
  // The chosen field is enabled only for the two file kinds; create-anew is enabled only for an
  // existing PDF file.
  if (host::ADMItem* chosen = Item(pg::kChosen)) chosen->Enable(kind == kChoosePDFFile || kind == kChooseNewFile);
  if (host::ADMItem* anew = Item(pg::kCreateAnew)) anew->Enable(kind == kChoosePDFFile);
  ApplyReplaceState();
}

void CExportPropagateDlg::ApplyReplaceState() {
  const host::ADMItem* anew = Item(pg::kCreateAnew);
  // A new file is either the new-file mode or an enabled, checked create-anew. Replace is disabled
  // in that case, because there are no blocks to replace.
  const bool newFile = (anew && anew->IsEnabled() && anew->GetBooleanValue()) || chooseMode_ == kChooseNewFile;
  if (host::ADMItem* replace = Item(pg::kReplace)) replace->Enable(!newFile);
}

bool CExportPropagateDlg::IsNewFile() const {
  const host::ADMItem* anew = Item(pg::kCreateAnew);
  // Reads the radios and the check box rather than chooseMode_.
  return IsChecked(pg::kToNewFile) ||
         (IsChecked(pg::kToPDFFile) && anew && anew->IsEnabled() && anew->GetBooleanValue());
}

void CExportPropagateDlg::ChooseExportDestination() {
  if (chooseMode_ == kChooseOpenDocument) return ChooseOpenDocument();
  if (chooseMode_ == kChoosePDFFile || chooseMode_ == kChooseNewFile) ChooseFile();
}

void CExportPropagateDlg::ShowDestinationPages(int count) {
  // A count of zero or less changes nothing, so a file whose pages could not be counted keeps the
  // fields that SetChooseMode cleared.
  if (count <= 0) return;
  data_.NumberOfPages(count);
  data_.ToPage(count);
  SetPagesInterval();
}

void CExportPropagateDlg::ChooseOpenDocument() {
  ActiveDocument result;
  CActiveDocumentsDlg chooser(result);
  chooser.SetDocuments(otherDocuments_);
  // A cancelled chooser or a result without a document leaves the earlier choice in place.
  if (chooser.Modal(gExtensionID, CActiveDocumentsDlg::kName, Service.GetLocalIDD(CActiveDocumentsDlg::kResourceID),
                    adm::kModalStyle) != 1 ||
      !result.doc)
    return;
  chosen_ = result;
  // The path is cleared so that Validate takes the open document as the destination.
  chosenPath_.clear();
  SetItemText(pg::kChosen, result.title);
  host::PDDoc* pdDoc = result.doc->GetPDDoc();
  ShowDestinationPages(pdDoc ? pdDoc->NumPages() : 0);
}

void CExportPropagateDlg::ChooseFile() {
  CFileOpenSaveDialog chooser = BlockFileChooser(kMsgExportBlocksTo, kMsgExportBlockFiles);
  // The open dialog is used only for an existing PDF without create-anew; a new destination gets
  // the save dialog and no page count.
  const bool open = chooseMode_ == kChoosePDFFile && !IsChecked(pg::kCreateAnew);
  std::string path;
  if (!(open ? chooser.ActivateOpenDialog("", path) : chooser.ActivateSaveDialog("", path))) return;
  // A file already open in the viewer is refused here, and the earlier choice stays.
  if (DocumentAlreadyOpen(path)) {
    Alert(host::text::FormatText(Service.GetStringByID(kMsgFileIsOpen), {path}));
    return;
  }
  chosen_ = {};
  chosenPath_ = path;
  SetItemText(pg::kChosen, path);
  if (!open) return;
  int count = 0;
  // A file that cannot be opened is refused when the dialog is confirmed.
  host::RunQuietly([&] {
    host::PDDoc* counted = gPDModelHFT->OpenDoc(gAcroSupportHFT->PathFromText(path));
    // The count is set only if the file opens; after a failure it stays 0 and ShowDestinationPages
    // ignores it.
    count = counted->NumPages();
    counted->Close();
  });
  ShowDestinationPages(count);
}

bool CExportPropagateDlg::Validate() {
  if (!CInternalPropagateDlg::Validate()) return false;
  // An open document takes precedence over a path. A path for an existing file is opened here, its
  // permission is checked, and the open document is stored in data_.
  if (chosen_.doc) {
    if (!PermitsBlocks(chosen_.doc->GetPDDoc())) {
      Alert(host::text::FormatText(Service.GetStringByID(kMsgChangesForbidden), {chosen_.title}));
      return false;
    }
    data_.avDestinationDoc(chosen_.doc);
    data_.pdDestinationDoc(chosen_.doc->GetPDDoc());
  } else if (!chosenPath_.empty()) {
    data_.avDestinationDoc(nullptr);
    data_.ExportFile(chosenPath_);
    data_.pdDestinationDoc(nullptr);
    if (!IsNewFile()) {
      host::PDDoc* file = nullptr;
      // The fallback false is returned when opening throws, which the check below turns into an
      // alert.
      const bool opened = host::RunQuietly(
          [&] {
            file = gPDModelHFT->OpenDoc(gAcroSupportHFT->PathFromText(chosenPath_));
            return true;
          },
          false);
      if (!opened) {
        Alert(Service.GetStringByID(kMsgChooseOpenableDestination));
        return false;
      }
      if (!PermitsBlocks(file)) {
        // A refused file is closed before the alert; a permitted one stays open, stored as the
        // destination.
        file->Close();
        Alert(host::text::FormatText(Service.GetStringByID(kMsgChangesForbidden), {chosenPath_}));
        return false;
      }
      data_.pdDestinationDoc(file);
    }
  } else {
    Alert(Service.GetStringByID(kMsgChooseOpenableDestination));
    return false;
  }
  const host::ADMItem* replace = Item(pg::kReplace);
  // Replace is added only when the button is enabled and checked, after the base Validate has
  // rebuilt the mode.
  if (replace && replace->IsEnabled() && replace->GetBooleanValue()) data_.AddMode(kImportReplace);
  return true;
}

// --- CImportPropagateDlg ----------------------------------------------------------------

void CImportPropagateDlg::InitSelf() {
  AlertFrame(InitContext(), [&] {
    CInternalPropagateDlg::InitSelf();
    // The base set-up runs first; import adds only the Choose button.
    Attach(std::make_unique<CImportButtonChoose>(Item(pg::kChoose), this, [this] { ChooseImport(); }));
  });
}

void CImportPropagateDlg::ChooseImport() {
  CFileOpenSaveDialog chooser = BlockFileChooser(kMsgImportBlocksFrom, kMsgImportBlockFiles);
  std::string path;
  if (!chooser.ActivateOpenDialog("", path)) return;
  // A file open in the viewer is refused, and the path chosen earlier stays.
  if (DocumentAlreadyOpen(path)) {
    Alert(host::text::FormatText(Service.GetStringByID(kMsgFileIsOpen), {path}));
    return;
  }
  chosenPath_ = path;
  SetItemText(pg::kChosen, path);
}

bool CImportPropagateDlg::Validate() {
  if (!CInternalPropagateDlg::Validate()) return false;
  if (chosenPath_.empty()) {
    Alert(Service.GetStringByID(kMsgChooseImportFile));
    return false;
  }
  // The import source is stored in the same ExportFile field that the export dialog uses for its
  // destination.
  data_.ExportFile(chosenPath_);
  return true;
}
