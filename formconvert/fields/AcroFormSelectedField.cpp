/*
 * Keeps CSelectedAcroFormFields, one list of selected widgets per document, in step with the
 * host's form-field selection. InitAcroFormSelectionServerHook copies the Authoring selection
 * server into savedProcs and replaces nine of its procedures with hooks. Each hook updates
 * pMainSelAcroFormFields and then calls the saved procedure when one exists.
 * RestoreAcroFormSelectionServer puts back only the slots that still hold these hooks. Two
 * notifications add newly made widgets and drop the record of a closing document. bPasteMode, set
 * for the length of a host paste, stops the losing-selection hook and the add notification from
 * clearing, so the widgets of one paste accumulate.
 */
#include "formconvert/fields/AcroFormSelectedField.h"

#include "formconvert/fields/AcroFormCallback.h"
#include "formconvert/fields/AcroFormConversionInit.h"
#include "host/ErrorFrame.h"
#include "host/Scoped.h"
#include "host/PluginEntry.h"

// Every hook and notification here leaves the record alone while this is null.
std::unique_ptr<CSelectedAcroFormFields> pMainSelAcroFormFields;
host::ASBool bPasteMode = 0;

namespace {

// Stays null when the host has no Authoring server; RestoreAcroFormSelectionServer then has
// nothing to undo.
host::AVFormsSelectionServer* selServerAcroForm = nullptr;
// The host's own procedures, as they were before the hooks went in.
host::AVFormsSelectionServer savedProcs;

// Skips a null document and swallows any host error from the change, so the host's own procedure
// that follows still runs.
void WithRecord(host::AVDoc* doc, void (*change)(CSelectedAcroFormFields&, host::AVDoc*)) {
  if (doc && pMainSelAcroFormFields) host::RunQuietly([&] { change(*pMainSelAcroFormFields, doc); });
}

// Adds or removes the widget under the pointer; the host's own selection
// data is not looked at.
void CatchSelectedAcroFormAnnotation(host::AVDoc* doc, bool add) {
  if (!doc || !pMainSelAcroFormFields) return;
  host::RunQuietly([&] {
    host::AVPageView* view = doc->GetPageView();
    if (!view) return;
    const host::AVPoint pointer = view->LastMousePosition();
    // Only a widget under the last mouse position counts. A selection made without the pointer
    // over a widget finds nothing here and leaves the record as it was.
    const host::PDAnnot annot = view->AnnotAtPoint(pointer.h, pointer.v, gCoreHFT->AtomFromString("Widget"));
    if (!annot.IsValid()) return;
    if (add) {
      pMainSelAcroFormFields->AddAnnotation(doc, annot);
    } else {
      pMainSelAcroFormFields->RemoveAnnotation(doc, annot);
    }
  });
}

void ClearRecord(CSelectedAcroFormFields& record, host::AVDoc* doc) { record.ClearAll(doc); }
void SelectAllInRecord(CSelectedAcroFormFields& record, host::AVDoc* doc) { record.SelectAll(doc); }

// Both the getting and the added hooks add the widget. The widget still appears only once, because
// AddAnnotation skips one already listed.
bool AcroFormHookGettingSelection(host::AVDoc* doc, host::PDAnnot annot, void* data) {
  CatchSelectedAcroFormAnnotation(doc, true);
  // With no saved procedure, the selection is allowed.
  return savedProcs.GettingSelection ? savedProcs.GettingSelection(doc, annot, data) : true;
}

void AcroFormHookSelectionAddedTo(host::AVDoc* doc, host::PDAnnot annot, void* data) {
  CatchSelectedAcroFormAnnotation(doc, true);
  if (savedProcs.AddedToSelection) savedProcs.AddedToSelection(doc, annot, data);
}

void AcroFormHookLosingSelection(host::AVDoc* doc, host::PDAnnot annot, void* data) {
  // Outside a paste, losing the selection empties the document's record.
  if (!bPasteMode) WithRecord(doc, &ClearRecord);
  if (savedProcs.LosingSelection) savedProcs.LosingSelection(doc, annot, data);
}

void AcroFormHookSelectionRemovedFrom(host::AVDoc* doc, host::PDAnnot annot, void* data) {
  CatchSelectedAcroFormAnnotation(doc, false);
  if (savedProcs.RemovedFromSelection) savedProcs.RemovedFromSelection(doc, annot, data);
}

// Adds the visible page's widgets to what is already recorded before the host runs its own
// select-all.
bool AcroFormHookSelectAll(host::AVDoc* doc, void* data) {
  WithRecord(doc, &SelectAllInRecord);
  return savedProcs.SelectAll ? savedProcs.SelectAll(doc, data) : true;
}

void AcroFormHookSelectDelete(host::AVDoc* doc, void* data) {
  WithRecord(doc, &ClearRecord);
  if (savedProcs.Delete) savedProcs.Delete(doc, data);
}

void AcroFormHookSelectionCut(host::AVDoc* doc, void* data) {
  WithRecord(doc, &ClearRecord);
  if (savedProcs.Cut) savedProcs.Cut(doc, data);
}

// Copying does not change the selection, so the record is not touched.
void AcroFormHookSelectionCopy(host::AVDoc* doc, void* data) {
  if (savedProcs.Copy) savedProcs.Copy(doc, data);
}

void AcroFormHookSelectionPaste(host::AVDoc* doc, void* data) {
  // Set before the clear. endPaste resets it even if the host's paste throws, so later
  // losing-selection calls clear the record again.
  bPasteMode = 1;
  WithRecord(doc, &ClearRecord);
  // The losing-selection calls and the add notifications of the paste must
  // leave the pasted widgets in the record.
  host::ScopeExit endPaste([] { bPasteMode = 0; });
  if (savedProcs.Paste) savedProcs.Paste(doc, data);
}

// Only notifications registered with this plug-in's conversion client data are handled.
bool IsOurs(void* clientData) { return clientData == AcroFormConversionClientData(); }

}  // namespace

CDocAcroFormFields& CSelectedAcroFormFields::GetDocSelection(host::AVDoc* doc) {
  // operator[] inserts an empty pointer for an unseen document, which is filled next, so each
  // document gets exactly one record on first use.
  std::unique_ptr<CDocAcroFormFields>& record = docs_[doc];
  if (!record) record = std::make_unique<CDocAcroFormFields>(doc);
  return *record;
}

void CSelectedAcroFormFields::SelectAll(host::AVDoc* doc) {
  CDocAcroFormFields& record = GetDocSelection(doc);
  host::AVPageView* view = doc ? doc->GetPageView() : nullptr;
  // The record is still created when the view is missing or shows no page (a negative page
  // number); nothing is added then.
  if (!view || view->GetPageNum() < 0) return;
  const host::PDPage page = view->AcquirePage();
  // CPageAnnotations keeps only the page's widgets, and the record skips widgets it already holds.
  const CPageAnnotations widgets(doc, page);
  for (int i = 0; i < widgets.GetNumOfAcroForms(); ++i) record.AddAnnotation(widgets.GetNthAcroForm(i));
}

void CSelectedAcroFormFields::ForgetAnnotation(const host::PDAnnot& annot) {
  // Searches every document's record, so the caller need not name the document.
  for (auto& [doc, record] : docs_) record->RemoveAnnotation(annot);
}

void InitAcroFormSelectionServerHook() {
  host::RunQuietly([] {
    selServerAcroForm = gAcroViewHFT->GetFormsSelectionServer(gCoreHFT->AtomFromString("Authoring"));
    if (!selServerAcroForm) return;
    // The whole server is copied before any slot changes, so savedProcs holds the host's
    // procedures, null slots included, for the hooks and for restore.
    savedProcs = *selServerAcroForm;
    selServerAcroForm->GettingSelection = &AcroFormHookGettingSelection;
    selServerAcroForm->AddedToSelection = &AcroFormHookSelectionAddedTo;
    selServerAcroForm->LosingSelection = &AcroFormHookLosingSelection;
    selServerAcroForm->RemovedFromSelection = &AcroFormHookSelectionRemovedFrom;
    selServerAcroForm->SelectAll = &AcroFormHookSelectAll;
    selServerAcroForm->Delete = &AcroFormHookSelectDelete;
    selServerAcroForm->Cut = &AcroFormHookSelectionCut;
    selServerAcroForm->Copy = &AcroFormHookSelectionCopy;
    selServerAcroForm->Paste = &AcroFormHookSelectionPaste;
  });
}

void RestoreAcroFormSelectionServer() {
  if (!selServerAcroForm) return;
  // Only what is still ours goes back: a later plug-in may have hooked in
  // after us.
  host::AVFormsSelectionServer& server = *selServerAcroForm;
  auto restore = [](auto& slot, auto hook, auto saved) {
    // A slot goes back only if it still points at this file's hook; a procedure installed over it
    // since is left in place.
    if (slot == hook) slot = saved;
  };
  restore(server.GettingSelection, &AcroFormHookGettingSelection, savedProcs.GettingSelection);
  restore(server.AddedToSelection, &AcroFormHookSelectionAddedTo, savedProcs.AddedToSelection);
  restore(server.LosingSelection, &AcroFormHookLosingSelection, savedProcs.LosingSelection);
  restore(server.RemovedFromSelection, &AcroFormHookSelectionRemovedFrom, savedProcs.RemovedFromSelection);
  restore(server.SelectAll, &AcroFormHookSelectAll, savedProcs.SelectAll);
  restore(server.Delete, &AcroFormHookSelectDelete, savedProcs.Delete);
  restore(server.Cut, &AcroFormHookSelectionCut, savedProcs.Cut);
  restore(server.Copy, &AcroFormHookSelectionCopy, savedProcs.Copy);
  restore(server.Paste, &AcroFormHookSelectionPaste, savedProcs.Paste);
  selServerAcroForm = nullptr;
  // With both cleared, a second restore returns at once.
  savedProcs = {};
}

void AcroForm_NotifPDPageDidAddAnnot(const host::AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData) || !pMainSelAcroFormFields) return;
  host::RunQuietly([&] {
    host::AVDoc* doc = GetActiveDoc();
    // The active document is used rather than one taken from args, and only widget annotations are
    // recorded.
    if (!doc || !CDocAcroFormFields::IsAcroFormAnnotation(args.annot)) return;
    // A widget just drawn becomes the only one selected; the widgets of one
    // paste are all kept.
    if (!bPasteMode) pMainSelAcroFormFields->ClearAll(doc);
    pMainSelAcroFormFields->AddAnnotation(doc, args.annot);
  });
}

void AcroForm_NotifAVDocWillClose(const host::AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData) || !pMainSelAcroFormFields || !args.avDoc) return;
  pMainSelAcroFormFields->ForgetDocument(args.avDoc);
}
