/*
 * Reacts to host view, document and save notifications so the per-document collections in
 * pMrkupCollectionMap follow documents as they open, close, come to the front, have pages replaced
 * or are saved. The handlers share global flags with the rest of the tool, among them bUpdateView,
 * bSaveAsInProgress, bSupportedBlockSpecVersion and several in-progress guards. Each handler first
 * checks that the client data is the tool's own. Registration and unregistration walk one table,
 * so each handler is removed with the same arguments it was added with. A save runs through
 * will-save-ex, will-save and did-save, and toolOffForSave carries the need to switch the tool
 * back on across those steps.
 */
#include "blocktool/host/MarkupContentNotification.h"

#include <utility>

#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/host/MarkupBlockDraw.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"

using host::AVNotification;
using host::AVNotificationArgs;

namespace {

// Every handler ignores notifications whose client data is not MarkupToolClientData.
bool IsOurs(void* clientData) { return clientData == MarkupToolClientData(); }

CMarkupDocCollection* CollectionOf(host::AVDoc* doc) {
  // A missing map or a null document gives null.
  return pMrkupCollectionMap && doc ? pMrkupCollectionMap->FindDocument(doc) : nullptr;
}

// The collection of the document a notification names (saves and page
// replacement concern that document, whichever is in front).
CMarkupDocCollection* CollectionOf(host::PDDoc* doc) {
  return doc && gAcroViewHFT ? CollectionOf(gAcroViewHFT->AVDocFromPDDoc(doc)) : nullptr;
}

// Whether the plain will-save switched the block tool off for the save in
// progress: only then does did-save switch it on again, so a user who put the
// tool down before saving keeps the tool they chose.
bool toolOffForSave = false;

bool IsMarkupTool(host::AVToolRec* tool) {
  // A tool record may lack GetType. A null tool atom never matches, so an unset atom cannot match
  // a tool whose type is also null.
  return tool && tool->GetType && atMarkupTool != host::ASAtomNull && tool->GetType(tool) == atMarkupTool;
}

// Drops the document's collection and builds a fresh one, discarding whatever the old one held in
// memory; does nothing when there is no map.
void RecreateCollection(host::AVDoc* doc) {
  if (!pMrkupCollectionMap) return;
  pMrkupCollectionMap->RemoveDocument(doc);
  pMrkupCollectionMap->NewDocument(doc);
}

void PageChanged(host::AVDoc* doc, int page, CMarkupPageCollection* collection) {
  // While this is set, MarkupContentToolDoClick ignores clicks.
  const host::ScopedValue<host::ASBool> repaging(bRepagingInProgress, 1);
  bUpdateView = 1;
  bSaveAsInProgress = 0;
  // Support is assumed first, then taken from the page collection when there is one. With no
  // collection yet, only this page is acquired, since first and last are both page.
  bSupportedBlockSpecVersion = 1;
  if (collection) {
    bSupportedBlockSpecVersion = collection->IsSupportedBlockSpecVersion() ? 1 : 0;
  } else if (CMarkupDocCollection* docCollection = CollectionOf(doc)) {
    docCollection->AcquirePages(page, page);
  }
}

// Answers false when the view cannot serve its zoom.
bool ZoomChanged(host::AVPageView& view, CMarkupPageCollection* collection) {
  // served is the lambda's true, or the false fallback when the body does not finish. The
  // gray-rect and aperture queries therefore act as a probe of the view.
  const bool served = host::RunQuietly(
      [&] {
        view.GetGrayRect();
        view.GetAperture();
        // Blocks are refitted to the zoom only when their spec version is supported.
        if (collection && bSupportedBlockSpecVersion) collection->FitToZoom();
        return true;
      },
      false);
  bMaxZoomLimitationActive = served ? 0 : 1;
  // InformZoomLimit is told whether the page has valid blocks.
  if (!served) InformZoomLimit(collection && collection->HasValidBlocks());
  return served;
}

}  // namespace

void Markup_NotifAVPageViewDidChange(const AVNotificationArgs& args, void* clientData) {
  // Nested notifications that arrive while one is being handled are dropped.
  if (!IsOurs(clientData) || bPageChangeNotificationInProgress || !args.view) return;
  const host::ScopedValue<host::ASBool> inProgress(bPageChangeNotificationInProgress, 1);
  host::AVPageView& view = *args.view;
  host::AVDoc* doc = view.GetAVDoc();
  const int page = view.GetPageNum();
  // A negative page number means no page to act on.
  if (page < 0) return;
  CMarkupDocCollection* docCollection = CollectionOf(doc);
  CMarkupPageCollection* collection = docCollection ? docCollection->PageCollection(page) : nullptr;
  if (args.flags & host::kPageViewPageChanged) {
    PageChanged(doc, page, collection);
    // Looks the collection up again, because PageChanged may have just acquired it, so the zoom
    // step sees it.
    if (!collection && docCollection) collection = docCollection->PageCollection(page);
  }
  // When the zoom cannot be served, the view is not invalidated.
  if ((args.flags & host::kPageViewZoomChanged) && !ZoomChanged(view, collection)) return;
  view.Invalidate(nullptr);
}

void Markup_NotifAVPageViewWillDraw(const AVNotificationArgs&, void* clientData) {
  // While this flag is set, the front-document and will-save handlers ignore their notifications.
  if (IsOurs(clientData)) bRedrawViewInProgress = 1;
}

void Markup_NotifAVPageViewDidDraw(const AVNotificationArgs&, void* clientData) {
  if (IsOurs(clientData)) bRedrawViewInProgress = 0;
}

// The new document gets a collection, and its spec version counts as supported until a collection
// reports otherwise.
void Markup_NotifAVDocDidOpen(const AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData) || !args.avDoc) return;
  bUpdateView = 1;
  bSupportedBlockSpecVersion = 1;
  if (pMrkupCollectionMap) pMrkupCollectionMap->NewDocument(args.avDoc);
}

void Markup_NotifAVDocWillClose(const AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData)) return;
  bUpdateView = 1;
  if (pMrkupCollectionMap) pMrkupCollectionMap->RemoveDocument(args.avDoc);
}

void Markup_NotifAVAppFrontDocDidChange(const AVNotificationArgs& args, void* clientData) {
  // Ignored during content synchronization or a redraw.
  if (!IsOurs(clientData) || !args.avDoc || bSynchronizeGetContent || bRedrawViewInProgress) return;
  if (!pMrkupCollectionMap) return;
  host::AVDoc* doc = args.avDoc;
  bUpdateView = 1;
  // Saved under another name: the collection follows the new file.
  if (doc == pMrkupCollectionMap->ActiveDoc() && bSaveAsInProgress) RecreateCollection(doc);
  // Bound annotations are shown only while the block tool is not active.
  const bool shown = host::RunQuietly(
      [&] {
        if (CMarkupDocCollection* collection = pMrkupCollectionMap->FindDocument(doc)) {
          bSupportedBlockSpecVersion = collection->IsSupportedBlockSpecVersion() ? 1 : 0;
          collection->ShowBoundAnnotation(!IsMarkupToolActive());
        }
        return true;
      },
      false);
  // If the lookup fails, the collection is rebuilt from the document and bSaveAsInProgress keeps
  // its value.
  if (!shown) {
    bUpdateView = 1;
    RecreateCollection(doc);
    return;
  }
  // Reaching this point ends a save-as cycle.
  bSaveAsInProgress = 0;
}

void Markup_NotifPDDocWillReplacePages(const AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData) || !args.pdDoc) return;
  if (CMarkupDocCollection* collection = CollectionOf(args.pdDoc)) {
    // The range is recorded before replacement so that PagesReplaced can act on it afterwards.
    collection->RecordPagesToReplace(args.first, args.last);
  }
}

void Markup_NotifPDDocDidReplacePages(const AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData) || !args.pdDoc) return;
  bUpdateView = 1;
  if (CMarkupDocCollection* collection = CollectionOf(args.pdDoc)) collection->PagesReplaced(args.first, args.last);
}

void Markup_NotifPDDocDidChangePages(const AVNotificationArgs& args, void* clientData) {
  if (IsOurs(clientData) && args.pdDoc) bUpdateView = 1;
}

// Either will-save may come first: whichever does writes the blocks of the
// document being saved.
void Markup_NotifPDDocWillSaveEx(const AVNotificationArgs& args, void* clientData) {
  // Once bSaveAsInProgress is set, later will-save-ex notifications of the same cycle return here.
  // Setting it also stops MarkupContentToolDoKeyDown's sibling, will-save, from switching the tool
  // off.
  if (!IsOurs(clientData) || bSynchronizeGetContent || bRedrawViewInProgress || bSaveAsInProgress) return;
  bUpdateView = 1;
  if (CMarkupDocCollection* collection = CollectionOf(args.pdDoc)) {
    collection->ShowBoundAnnotation(!IsMarkupToolActive());
    // Families are written here only when the collection has not already written them for this
    // save.
    if (!collection->WrittenForSave()) collection->UpdateFamilies();
  }
  bSaveAsInProgress = 1;
}

void Markup_NotifPDDocWillSave(const AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData) || bSynchronizeGetContent || bRedrawViewInProgress) return;
  bUpdateView = 1;
  // Families are updated on every accepted will-save, before the save-as check.
  if (CMarkupDocCollection* collection = CollectionOf(args.pdDoc)) collection->UpdateFamilies();
  if (bSaveAsInProgress || !gAcroViewHFT) return;
  // The tool is off while the file is written; did-save turns it on again.
  if (IsMarkupToolActive()) {
    toolOffForSave = true;
    // The tool is switched off by making the host's last active tool current again.
    gAcroViewHFT->SetActiveTool(gAcroViewHFT->GetLastActiveTool(), false);
  }
}

void Markup_NotifPDDocDidSave(const AVNotificationArgs& args, void* clientData) {
  if (!IsOurs(clientData)) return;
  if (CMarkupDocCollection* collection = CollectionOf(args.pdDoc)) {
    collection->SaveEnded();
    // A page whose blocks could not be written keeps its changes for the
    // next save: the file just written does not hold them, so the document
    // stays modified and closing it asks again.
    if (args.error == 0 && collection->HasUnwrittenChanges()) args.pdDoc->SetFlags(host::kPDDocNeedsSave);
  }
  // exchange reads and clears the flag in one step, so one switch-off leads to at most one
  // switch-on.
  if (gAcroViewHFT && std::exchange(toolOffForSave, false)) {
    // The tool comes back only if the host's last active tool is still the block tool.
    if (host::AVToolRec* last = gAcroViewHFT->GetLastActiveTool(); IsMarkupTool(last)) {
      gAcroViewHFT->SetActiveTool(last, false);
    }
  }
  // Every did-save ends the cycle, whether it failed or not.
  bSaveAsInProgress = 0;
}

namespace {

struct Registration {
  AVNotification which;
  host::AVNotificationProc proc;
};

// In the order start-up registers them.
constexpr Registration kRegistrations[] = {
    {AVNotification::PageViewDidChange, Markup_NotifAVPageViewDidChange},
    {AVNotification::PageViewWillDraw, Markup_NotifAVPageViewWillDraw},
    {AVNotification::PageViewDidDraw, Markup_NotifAVPageViewDidDraw},
    {AVNotification::AVDocDidOpen, Markup_NotifAVDocDidOpen},
    {AVNotification::AVDocWillClose, Markup_NotifAVDocWillClose},
    {AVNotification::AVAppFrontDocDidChange, Markup_NotifAVAppFrontDocDidChange},
    {AVNotification::PDDocWillReplacePages, Markup_NotifPDDocWillReplacePages},
    {AVNotification::PDDocDidReplacePages, Markup_NotifPDDocDidReplacePages},
    {AVNotification::PDDocDidChangePages, Markup_NotifPDDocDidChangePages},
    {AVNotification::PDDocWillSaveEx, Markup_NotifPDDocWillSaveEx},
    {AVNotification::PDDocWillSave, Markup_NotifPDDocWillSave},
    {AVNotification::PDDocDidSave, Markup_NotifPDDocDidSave},
};

}  // namespace

// Requires gAcroViewHFT to be non-null, and registers each handler with the tool's client data.
void RegisterMarkupNotifications() {
  for (const Registration& registration : kRegistrations) {
    gAcroViewHFT->RegisterNotification(registration.which, gExtensionID, registration.proc, MarkupToolClientData());
  }
}

// Uses the same table, extension ID and client data as registration, so each removal matches an
// earlier registration.
void UnregisterMarkupNotifications() {
  if (!gAcroViewHFT) return;
  for (const Registration& registration : kRegistrations) {
    gAcroViewHFT->UnregisterNotification(registration.which, gExtensionID, registration.proc, MarkupToolClientData());
  }
}

// Called once per open document. It skips null documents and the active document, and returns true
// for each one.
bool MrkupActiveAVDocEnum(host::AVDoc* doc, void* list) {
  auto& documents = *static_cast<std::vector<ActiveDocument>*>(list);
  if (!doc || doc == gAcroViewHFT->GetActiveDoc()) return true;
  const host::AVWindow* window = doc->GetWindow();
  // The window's title is used when there is a window; otherwise the document's own title.
  documents.push_back({doc, window ? window->Title() : doc->Title()});
  return true;
}

// The list keeps the order in which EnumDocs reports documents, and is empty when there is no host
// interface.
std::vector<ActiveDocument> OtherOpenDocuments() {
  std::vector<ActiveDocument> documents;
  if (gAcroViewHFT) gAcroViewHFT->EnumDocs(&MrkupActiveAVDocEnum, &documents);
  return documents;
}
