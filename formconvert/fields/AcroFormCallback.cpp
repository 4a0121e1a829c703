/*
 * Converts form-field widgets into blocks of the block tool, and runs the menu commands built on
 * that conversion. Each widget passes through ConvertFieldInFrame, which catches host errors, and
 * then ConvertField. ConvertField reads the field with CAcroFormField, asks the block tool for a
 * block, copies the field's properties onto that block and may take the widget off its page. The
 * selection, page and document commands each hold a ConversionCommand, which gives them their own
 * error collector and a single alert for host errors. They also bracket every page with the block
 * tool's backup calls, so that each page is one undo step.
 */
#include "formconvert/fields/AcroFormCallback.h"

#include <vector>

#include "formconvert/Messages.h"
#include "formconvert/batch/ConversionOptionsDlg.h"
#include "formconvert/batch/Errors.h"
#include "formconvert/batch/ProgressBar.h"
#include "formconvert/fields/AcroFormAnotation.h"
#include "formconvert/fields/AcroFormConversionInit.h"
#include "formconvert/fields/AcroFormSelectedField.h"
#include "formconvert/fields/ConversionOptions.h"
#include "formconvert/fields/PageAnnotations.h"
#include "formconvert/fields/Service.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"

using namespace markup_hft;

// CreateGlobalObjects sets both counters to zero; nothing here resets them between commands.
std::int32_t nConvertedFormsTotal = 0;
std::int32_t nNotConvertedFormsTotal = 0;
host::ASBool bBatchMode = 0;
host::AVDoc* avCurrentBatchDoc = nullptr;
// This is the mode every conversion reads; the tagged-document rule and the options dialog both
// change it in place.
std::unique_ptr<CConversionOptions> pMainOptions;

// It is false when no options exist or when the mode has none of the kFieldKindModes bits; through
// DocumentRuleHolds, that disables every conversion command.
bool CConversionOptions::Enable() const { return pMainOptions && (pMainOptions->Mode() & kFieldKindModes) != 0; }

namespace {

// A host error in one field is shown once per command; the other fields
// are converted all the same.
bool fieldErrorShown = false;

void ConvertFieldInFrame(host::AVDoc* avDoc, host::AVPageView* pageView, const host::PDAnnot& widget);

// The menu item's client data carries the permission bits as an integer stored in the pointer, not
// as an address.
std::uint32_t PermissionMask(void* clientData) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(clientData));
}

// The field leaves its page: the selection record must not offer it again.
void RemoveField(CAcroFormField& field, const host::PDPage& page, const host::PDAnnot& widget) {
  field.RemoveAcroField(page);
  if (pMainSelAcroFormFields) pMainSelAcroFormFields->ForgetAnnotation(widget);
}

// Tagged documents keep their fields: their structure refers to them.
void KeepFieldsOfTaggedDocument(host::AVDoc* avDoc) {
  CConversionOptions& options = *pMainOptions;
  // Only the remove modes are affected; a mode that only keeps fields passes through unchanged.
  if (!options.HasMode(ModeRemoveConverted) && !options.HasMode(ModeRemoveOthers)) return;
  if (!Service.IsTaggedDoc(avDoc->GetPDDoc())) return;
  // The switch is made on the shared pMainOptions, so it stays in force for later fields and
  // documents until the options dialog sets the mode again.
  options.ExcludeMode(ModeRemoveConverted | ModeRemoveOthers);
  options.AddMode(ModeKeepConverted | ModeKeepOthers);
}

// The return codes are ignored, so one failed read does not stop the others. The page number is
// stored one-based, so the view's page 0 is recorded as 1.
void ReadField(CAcroFormField& field, int pageRotation, int pageNumber) {
  field.ObtainAcroFieldDescription();
  field.ObtainAcroFieldStatus();
  field.ObtainAcroFieldRotation(pageRotation);
  field.ObtainAcroFieldBorderStyle();
  field.ObtainAcroFieldColors();
  field.ObtainAcroFieldDefaultTextProperties(pageRotation);
  field.ObtainAcroFieldGeneralAppearance();
  field.SetOriginalNameAndPage(pageNumber + 1);
}

void FillBlock(host::AVDoc* avDoc, std::int32_t blockID, const CAcroFormField& field, int pageNumber) {
  // Properties arrive in ascending tag order from the field's map; colours and texts go through
  // different block-tool calls.
  for (const auto& [tag, property] : field.Properties()) {
    if (property->IsColorProperty()) {
      const host::PDColorValue color = property->ColorValue();
      CallOr<kSetMarkupContentBlockColorProperty>(*gMarkupContentHFT, kFailed, avDoc, blockID, tag.c_str(), &color);
      continue;
    }
    const std::int32_t status = CallOr<kSetMarkupContentBlockTextProperty>(*gMarkupContentHFT, kFailed, avDoc, blockID,
                                                                           tag.c_str(), property->ASTextValue());
    // Only kDoneValueChanged is reported, as ErrorValueChanged against the field name and the tag;
    // other statuses pass without a record.
    if (status == kDoneValueChanged) CollectError(pageNumber, ErrorValueChanged, field.FieldName(), tag);
  }
}

void ConvertField(host::AVDoc* avDoc, host::AVPageView* pageView, const host::PDAnnot& widget) {
  // This return, and the one after the page check, leave both counters untouched.
  if (!avDoc || !pageView || !pMainOptions) return;
  // It runs for each widget and before any mode is read below, so the fields of a tagged document
  // are kept from the first widget on.
  KeepFieldsOfTaggedDocument(avDoc);
  const int pageNumber = pageView->GetPageNum();
  if (pageNumber < 0 || !widget.IsValid()) return;
  const host::PDPage page = pageView->AcquirePage();
  CAcroFormField field(pageView, widget);
  const bool wanted = field.MatchType();
  // The name is read only for wanted types, so an unwanted field is never named.
  if (wanted) field.ObtainAcroFieldName();
  // Unwanted or unnamed fields are removed only under ModeRemoveOthers, but they are always
  // counted as not converted.
  if (!wanted || field.EmptyName()) {
    if (pMainOptions->HasMode(ModeRemoveOthers)) RemoveField(field, page, widget);
    ++nNotConvertedFormsTotal;
    return;
  }
  // The result is ignored; the call is made for the ErrorFieldNotUnique record it leaves in the
  // collector.
  field.IsUnique();
  host::ASFixedRect pageRect;
  field.GetAcroFieldFixedRect(pageRect);
  // The block is placed by the widget's rectangle in this view's device space, so callers first
  // bring the widget's page into the view, as the commands do with ShowPage.
  const host::AVRect deviceRect = pageView->RectToDevice(pageRect);
  const int pageRotation = page->Rotate();
  ReadField(field, pageRotation, pageNumber);
  // Without the block tool the field has already been read, but it is counted nowhere.
  if (!gMarkupContentHFT) return;
  const std::int32_t blockID = CallOr<kCreateMarkupContentBlockFromAnnotation>(
      *gMarkupContentHFT, kFailed, avDoc, deviceRect, widget, pMainOptions->Mode());
  // A refused block leaves its field as it is, whatever the mode says: the
  // field is all there is of it.
  if (blockID < 0) {
    ++nNotConvertedFormsTotal;
    return;
  }
  FillBlock(avDoc, blockID, field, pageNumber);
  ++nConvertedFormsTotal;
  // Removal comes last, so a converted field leaves its page only once its block exists and has
  // been filled.
  if (pMainOptions->HasMode(ModeRemoveConverted)) RemoveField(field, page, widget);
}

void ConvertFieldInFrame(host::AVDoc* avDoc, host::AVPageView* pageView, const host::PDAnnot& widget) {
  // RunFrame yields the fallback false when the host raises an error inside ConvertField; early
  // returns inside ConvertField still yield true. The handler alerts only for the first error
  // since the command began, because std::exchange returns the old flag.
  const bool converted = host::RunFrame(
      "ConvertAcroFormField",
      [](const char* where) {
        if (!std::exchange(fieldErrorShown, true)) Service.ExceptionAlert(where);
      },
      [&] {
        ConvertField(avDoc, pageView, widget);
        return true;
      },
      false);
  if (!converted) ++nNotConvertedFormsTotal;
}

// One command's collector and the once-per-command alert for host errors.
class ConversionCommand {
 public:
  // Outside batch mode each command starts with a fresh collector; in batch mode the existing
  // pErrorCollector is left untouched.
  ConversionCommand() {
    fieldErrorShown = false;
    if (!bBatchMode) pErrorCollector = std::make_unique<CErrorCollector>();
  }
  // In batch mode the report is left to the batch run. Otherwise any collected errors are shown in
  // one report, run quietly so a failing alert cannot escape the destructor, and the collector is
  // then dropped.
  ~ConversionCommand() {
    if (bBatchMode) return;
    if (pErrorCollector && pErrorCollector->HasErrors())
      host::RunQuietly([] { pErrorCollector->AlertFullErrorReport(); });
    pErrorCollector.reset();
  }
  ConversionCommand(const ConversionCommand&) = delete;
  ConversionCommand& operator=(const ConversionCommand&) = delete;
};

void BringBlockToolForward() {
  if (gMarkupContentHFT) Call<kSetMarkupContentToolActive>(*gMarkupContentHFT);
}

void RedrawView(host::AVPageView* view) {
  view->Invalidate(nullptr);
  view->DrawNow();
}

// Shows page in the view as the user would, so that the block tool works
// on that page.
void ShowPage(host::AVPageView* view, int page) {
  if (view->GetPageNum() != page) view->GoToPage(page);
}

// The selected widgets of the document by page, in page order; widgets no
// page holds any more are left out.
std::vector<std::pair<int, std::vector<host::PDAnnot>>> SelectedWidgetsByPage(host::AVDoc* doc) {
  std::vector<std::pair<int, std::vector<host::PDAnnot>>> byPage;
  CDocAcroFormFields& selected = pMainSelAcroFormFields->GetDocSelection(doc);
  // An empty selection returns before any page is acquired.
  if (selected.GetSize() == 0) return byPage;
  host::PDDoc* pdDoc = doc->GetPDDoc();
  // Every page is checked against every selected widget, so 4 pages and 3 selected widgets make 12
  // lookups; within a page, widgets keep their selection order.
  for (int i = 0; i < pdDoc->NumPages(); ++i) {
    const host::PDPage page = pdDoc->AcquirePage(i);
    std::vector<host::PDAnnot> widgets;
    for (int n = 0; n < selected.GetSize(); ++n) {
      const host::PDAnnot widget = selected.GetNthAnnotation(n);
      if (page->GetAnnotIndex(widget) >= 0) widgets.push_back(widget);
    }
    if (!widgets.empty()) byPage.emplace_back(i, std::move(widgets));
  }
  return byPage;
}

bool DocumentRuleHolds(std::uint32_t permissionMask) {
  host::AVDoc* doc = GetActiveDoc();
  // The checks run in order: a document, enabled options, the document's permissions, then the
  // block tool's own enable state. Without the block tool, the last check passes.
  if (!doc || !pMainOptions || !pMainOptions->Enable()) return false;
  if (!Service.CheckPermission(doc->GetPDDoc(), permissionMask)) return false;
  return !gMarkupContentHFT || CallOr<kIsMarkupContentToolEnable>(*gMarkupContentHFT, host::ASBool{0}) != 0;
}

}  // namespace

host::AVDoc* GetActiveDoc() {
  // During a batch run the front document is ignored, even when avCurrentBatchDoc is null.
  if (bBatchMode) return avCurrentBatchDoc;
  host::AVDoc* front = gAcroViewHFT ? gAcroViewHFT->GetActiveDoc() : nullptr;
  return front ? front : avCurrentBatchDoc;
}

void ConvertAcroFormField(host::AVDoc* avDoc, host::AVPageView* pageView, const host::PDAnnot& widget) {
  ConvertFieldInFrame(avDoc, pageView, widget);
}

void ConvertAcroFormsOnActivePage(host::AVDoc* avDoc, host::AVPageView* pageView) {
  if (!pageView || pageView->GetPageNum() < 0) return;
  // Listed first: converting may take widgets off the page.
  const CPageAnnotations widgets(avDoc, pageView->AcquirePage());
  // The backup before and the undo backup after bracket the whole page, so all of its conversions
  // undo together.
  if (gMarkupContentHFT) Call<kActivateCurrentPageBackup>(*gMarkupContentHFT);
  const int count = widgets.GetNumOfAcroForms();
  for (int i = 0; i < count; ++i) {
    ConvertAcroFormField(avDoc, pageView, widgets.GetNthAcroForm(i));
    if (!pProgressBar) continue;
    // Progress is reported after each widget, so with 5 widgets the bar reads 2 of 5 after the
    // second one.
    pProgressBar->SetFieldsInfo(i + 1, count);
    if (!pProgressBar->IsActive()) break;  // Stop pressed: the rest stays as it is
  }
  if (gMarkupContentHFT) Call<kSetCurrentPageUndoBackup>(*gMarkupContentHFT);
}

void execAcroFormActiveFieldConversion(void*) {
  AlertFrame("execAcroFormActiveFieldConversion", [] {
    host::AVDoc* doc = GetActiveDoc();
    host::AVPageView* view = doc ? doc->GetPageView() : nullptr;
    if (!view || !pMainSelAcroFormFields) return;
    const ConversionCommand command;
    // The start page is remembered so that the view returns to it after visiting the selected
    // pages; a negative value means no page was shown, and then the view is not moved back.
    const int startPage = view->GetPageNum();
    // Each widget is converted on its own page, each page one undo step.
    for (const auto& [page, widgets] : SelectedWidgetsByPage(doc)) {
      ShowPage(view, page);
      if (gMarkupContentHFT) Call<kActivateCurrentPageBackup>(*gMarkupContentHFT);
      for (const host::PDAnnot& widget : widgets) ConvertAcroFormField(doc, view, widget);
      if (gMarkupContentHFT) Call<kSetCurrentPageUndoBackup>(*gMarkupContentHFT);
    }
    if (startPage >= 0) ShowPage(view, startPage);
    BringBlockToolForward();
    RedrawView(view);
  });
}

void execAcroFormPageConversion(void*) {
  AlertFrame("execAcroFormPageConversion", [] {
    host::AVDoc* doc = GetActiveDoc();
    host::AVPageView* view = doc ? doc->GetPageView() : nullptr;
    if (!view) return;
    const ConversionCommand command;
    ConvertAcroFormsOnActivePage(doc, view);
    RedrawView(view);
    BringBlockToolForward();
  });
}

void execAcroFormDocConversion(void*) {
  AlertFrame("execAcroFormDocConversion", [] {
    host::AVDoc* doc = GetActiveDoc();
    host::AVPageView* view = doc ? doc->GetPageView() : nullptr;
    if (!view) return;
    const ConversionCommand command;
    const int startPage = view->GetPageNum();
    const int pages = doc->GetPDDoc()->NumPages();
    for (int i = 0; i < pages; ++i) {
      // Page info is set before the page is converted. A stop inside ConvertAcroFormsOnActivePage
      // ends that page, and the check below then ends the page loop.
      if (pProgressBar) pProgressBar->SetPageInfo(i + 1, pages);
      ShowPage(view, i);
      ConvertAcroFormsOnActivePage(doc, view);
      if (pProgressBar && !pProgressBar->IsActive()) break;
    }
    if (startPage >= 0) ShowPage(view, startPage);
    RedrawView(view);
    BringBlockToolForward();
  });
}

void execAcroFormBatchConversion(void*) {
  AlertFrame("execAcroFormBatchConversion", [] { gAcroViewHFT->AlertNote(Service.GetStringByID(kMsgBatchNotYet)); });
}

void execAcroFormOptions(void*) {
  AlertFrame("execAcroFormOptions", [] {
    if (!pMainOptions) return;
    // The dialog edits a copy, so a dismissed dialog leaves the options untouched; on OK, only the
    // copy's mode is taken over.
    CConversionOptions copy(*pMainOptions);
    CConversionOptionsDlg dialog(&copy);
    constexpr int kOK = 1;
    if (dialog.Modal(gExtensionID, conversion_options_dialog::kName,
                     Service.GetLocalIDD(conversion_options_dialog::kResourceID), host::adm::kModalStyle) == kOK)
      pMainOptions->Mode(copy.Mode());
  });
}

bool enableAcroFormPageConversion(void* permissionMask) {
  // If a host error occurs while checking, RunQuietly yields false and the item is disabled.
  return host::RunQuietly([&] { return DocumentRuleHolds(PermissionMask(permissionMask)); }, false);
}

// The document command is enabled by the same rule as the page command.
bool enableAcroFormDocConversion(void* permissionMask) { return enableAcroFormPageConversion(permissionMask); }

bool enableAcroFormActiveFieldConversion(void* permissionMask) {
  return host::RunQuietly(
      [&] {
        if (!DocumentRuleHolds(PermissionMask(permissionMask)) || !pMainSelAcroFormFields) return false;
        // This command additionally needs at least one selected widget in the active document.
        return pMainSelAcroFormFields->GetSize(GetActiveDoc()) > 0;
      },
      false);
}

bool enableAcroFormBatchConversion(void*) { return true; }
bool enableAcroFormOptions(void*) { return true; }
bool markedAcroFormNone(void*) { return false; }
