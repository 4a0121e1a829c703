// The widgets the user selected in each document, kept up to date by hooks
// on the host's selection server for form fields: each hook updates the
// record, then runs the host's own procedure. Widgets added to a page are
// announced by a notification.
#pragma once

#include <map>
#include <memory>

#include "formconvert/fields/PageAnnotations.h"
#include "host/AV.h"

class CSelectedAcroFormFields {
 public:
  // The document's record, made on first request.
  CDocAcroFormFields& GetDocSelection(host::AVDoc* doc);
  void AddAnnotation(host::AVDoc* doc, const host::PDAnnot& annot) { GetDocSelection(doc).AddAnnotation(annot); }
  void RemoveAnnotation(host::AVDoc* doc, const host::PDAnnot& annot) { GetDocSelection(doc).RemoveAnnotation(annot); }
  // Every widget of the page the document's view shows.
  void SelectAll(host::AVDoc* doc);
  void ClearAll(host::AVDoc* doc) { GetDocSelection(doc).ClearAll(); }
  int GetSize(host::AVDoc* doc) { return GetDocSelection(doc).GetSize(); }
  host::PDAnnot GetNthAnnotation(host::AVDoc* doc, int n) { return GetDocSelection(doc).GetNthAnnotation(n); }
  // A closing document's record goes with it: a document opened later may
  // get the same address.
  void ForgetDocument(host::AVDoc* doc) { docs_.erase(doc); }
  // A widget that a conversion took off its page.
  void ForgetAnnotation(const host::PDAnnot& annot);

 private:
  std::map<host::AVDoc*, std::unique_ptr<CDocAcroFormFields>> docs_;
};

extern std::unique_ptr<CSelectedAcroFormFields> pMainSelAcroFormFields;
// True while the host pastes widgets.
extern host::ASBool bPasteMode;

// Installs the nine hooks on the "Authoring" selection server (when the
// host has one); RestoreAcroFormSelectionServer puts the host's own
// procedures back.
void InitAcroFormSelectionServerHook();
void RestoreAcroFormSelectionServer();

void AcroForm_NotifPDPageDidAddAnnot(const host::AVNotificationArgs& args, void* clientData);
void AcroForm_NotifAVDocWillClose(const host::AVNotificationArgs& args, void* clientData);
