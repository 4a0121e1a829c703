/*
 * Keeps the viewer's open documents. Those with windows are owned in docs_, visible ones are also
 * listed in zOrder_ front first, and windowless ones are owned in windowless_. The manager also
 * serves as the DocumentEvents and AtomResolver that each PdfDocument calls back into. Opening by
 * path goes through OpenPdf (password retries and the tally), then Adopt builds the window and
 * sends the open notifications. Close asks, saves, and only then notifies and destroys.
 * Announcements of a front-document change are deferred through the UI, so they never run inside a
 * paint or a menu update.
 */
#include "viewer/core/DocumentManager.h"

#include <algorithm>
#include <optional>

#include "host/HostError.h"
#include "viewer/core/ErrorTexts.h"
#include "viewer/core/FormTool.h"
#include "viewer/core/Host.h"
#include "viewer/core/ViewerServices.h"

namespace viewer {

namespace {

// For a null document every field is null, which is how a change to "no front document" is
// reported.
host::AVNotificationArgs DocArgs(Document* doc) {
  host::AVNotificationArgs args;
  args.avDoc = doc;
  args.pdDoc = doc ? doc->GetPDDoc() : nullptr;
  args.view = doc ? &doc->View() : nullptr;
  return args;
}

// Only the PD document is set; there is no window or view.
host::AVNotificationArgs PDDocArgs(host::PDDoc* doc) {
  host::AVNotificationArgs args;
  args.pdDoc = doc;
  return args;
}

}  // namespace

DocumentManager::~DocumentManager() = default;

std::unique_ptr<pdf::PdfDocument> DocumentManager::OpenPdf(const std::string& path) {
  // opensTried is counted before the first attempt and opened only on success, so any failed open
  // leaves the two counts apart.
  ++tally_.opensTried;
  std::string password = host_.Options().password;
  bool asked = false;
  // The first try uses the password option, which may be empty. Each password error asks the user.
  // The second argument is false only for the first question when no password option was given;
  // for example, with no option the first question passes false and every later one passes true.
  // The loop ends in success, or rethrows when the user gives up or the error is not a password
  // error.
  while (true) {
    try {
      std::unique_ptr<pdf::PdfDocument> doc = pdf::PdfDocument::Open(path, Events(), Atoms(), password);
      ++tally_.opened;
      return doc;
    } catch (const host::HostError& e) {
      // While a view paints or a menu updates nobody can be asked.
      if (e.Code() != pdf::kErrPassword || host_.Ui().Busy()) throw;
      std::optional<std::string> given = host_.Front().AskPassword(path, asked || !password.empty());
      if (!given) throw;
      password = std::move(*given);
      asked = true;
    }
  }
}

// Example: 3 tried, 3 opened, 3 saved and no new failures gives true. Saved may exceed tried,
// because extra saves are allowed, but a single new save failure gives false even if the saved
// count is still high enough.
bool EveryFileWasWritten(const DocumentTally& before, const DocumentTally& after) {
  const int tried = after.opensTried - before.opensTried;
  return after.opened - before.opened == tried && after.saved - before.saved >= tried &&
         after.saveFailures == before.saveFailures;
}

Document& DocumentManager::Open(const std::string& path, bool visible) {
  std::unique_ptr<pdf::PdfDocument> pdf = OpenPdf(path);
  // PDDocDidOpen goes out before Adopt sends AVDocDidOpen.
  host_.Notify(host::AVNotification::PDDocDidOpen, PDDocArgs(pdf.get()));
  return Adopt(std::move(pdf), {}, visible);
}

Document& DocumentManager::OpenWindow(host::PDDoc& doc, const std::string& title, bool visible) {
  // A document that already has a window returns that window, and title and visible are ignored.
  if (Document* existing = Find(&doc)) return *existing;
  const auto it =
      std::find_if(windowless_.begin(), windowless_.end(), [&](const auto& owned) { return owned.get() == &doc; });
  // Raises kErrBadParameter when the document is neither windowed nor windowless here.
  if (it == windowless_.end()) host::RaiseHostError(host::kErrBadParameter, "not an open document");
  std::unique_ptr<pdf::PdfDocument> pdf = std::move(*it);
  windowless_.erase(it);
  return Adopt(std::move(pdf), title, visible);
}

pdf::PdfDocument& DocumentManager::OpenWithoutWindow(const std::string& path) {
  // Counted in the tally like Open, but only PDDocDidOpen is sent, since there is no window.
  windowless_.push_back(OpenPdf(path));
  pdf::PdfDocument& doc = *windowless_.back();
  host_.Notify(host::AVNotification::PDDocDidOpen, PDDocArgs(&doc));
  return doc;
}

// A new document sends no notification and is not counted in the tally.
pdf::PdfDocument& DocumentManager::CreateWithoutWindow() {
  windowless_.push_back(pdf::PdfDocument::Create(Events(), Atoms()));
  return *windowless_.back();
}

// The order is: the front end learns of the window, then AVDocDidOpen is sent, then a visible
// window comes to the front. A hidden one never enters zOrder_.
Document& DocumentManager::Adopt(std::unique_ptr<pdf::PdfDocument> pdf, const std::string& title, bool visible) {
  docs_.push_back(std::make_unique<Document>(host_, std::move(pdf), title, visible));
  Document& doc = *docs_.back();
  host_.Front().DocumentOpened(doc);
  host_.Notify(host::AVNotification::AVDocDidOpen, DocArgs(&doc));
  if (visible) BringToFront(doc);
  return doc;
}

// Searches windowed documents only. A windowless document gives null, so AVDocOf gives null for it
// too.
Document* DocumentManager::Find(const host::PDDoc* doc) const {
  for (const auto& owned : docs_) {
    if (owned->GetPDDoc() == doc) return owned.get();
  }
  return nullptr;
}

// Searches windowed documents first, then windowless ones. A null CosDoc matches nothing.
host::PDDoc* DocumentManager::FindByCosDoc(const host::CosDoc& cosDoc) const {
  if (cosDoc.IsNull()) return nullptr;
  for (const auto& owned : docs_) {
    if (owned->Pdf().GetCosDoc() == cosDoc) return &owned->Pdf();
  }
  for (const auto& owned : windowless_) {
    if (owned->GetCosDoc() == cosDoc) return owned.get();
  }
  return nullptr;
}

void DocumentManager::BringToFront(Document& doc) {
  // A hidden document, or one already at the front, changes nothing and sends no notification.
  if (!doc.IsVisible() || Front() == &doc) return;
  std::erase(zOrder_, &doc);
  zOrder_.insert(zOrder_.begin(), &doc);
  FrontChanged();
}

// Hiding the front document announces a front change. Hiding any other document only removes it
// from zOrder_.
void DocumentManager::SetVisible(Document& doc, bool visible) {
  if (doc.IsVisible() == visible) return;
  doc.SetVisible(visible);
  host_.Front().ViewChanged(doc.View());
  if (visible) {
    BringToFront(doc);
    return;
  }
  const bool wasFront = Front() == &doc;
  std::erase(zOrder_, &doc);
  if (wasFront) FrontChanged();
}

// Front() is read when the deferred call runs, not when it is scheduled. It therefore reports
// whatever is at the front by then.
void DocumentManager::FrontChanged() {
  // Handlers hear of it after a paint or menu update, never inside one.
  host_.Ui().RunOrDefer([this] {
    host_.Notify(host::AVNotification::AVAppFrontDocDidChange, DocArgs(Front()));
    host_.Front().FrontDocumentChanged(Front());
  });
}

SaveChoice DocumentManager::AskToSave(Document& doc) {
  // A close asked for while a view paints or a menu updates cannot ask: it
  // does not happen.
  if (host_.Ui().Busy()) return SaveChoice::Cancel;
  return host_.Front().AskSaveChanges("Save the changes to \"" + doc.Title() + "\" before closing?");
}

bool DocumentManager::Close(Document& doc, bool noSave) {
  pdf::PdfDocument& pdf = doc.Pdf();
  // The user is asked only when noSave is false and the document carries the needs-save flag. In
  // every other case the choice is DontSave.
  const SaveChoice choice = !noSave && (pdf.Flags() & host::kPDDocNeedsSave) ? AskToSave(doc) : SaveChoice::DontSave;
  if (choice == SaveChoice::Cancel) return false;
  if (choice == SaveChoice::Save) {
    host::ASPathName path = pdf.Path();
    // A document never saved has a null path, so a Save As dialog asks for one. Cancelling the
    // dialog keeps the document open.
    if (path.IsNull()) {
      host::AVFileDialogParams params;
      params.title = "Save As";
      params.filters = {{"PDF files", {"pdf"}}};
      params.defaultName = doc.Title() + ".pdf";
      const auto chosen = host_.Viewer().ChooseFileToSave(params);
      if (!chosen) return false;
      path = *chosen;
    }
    try {
      pdf.Save(path, host::kPDSaveFull);
    } catch (const host::HostError& e) {
      host_.Viewer().AlertNote(SaveFailureText(doc.Title(), e));
      return false;
    }
    // A plug-in that could not put all of its changes into the file keeps
    // the document modified (and has said why): closing now would lose them.
    if (pdf.Flags() & host::kPDDocNeedsSave) return false;
  }
  // From here on the close is certain.
  host_.Notify(host::AVNotification::AVDocWillClose, DocArgs(&doc));
  host_.Notify(host::AVNotification::PDDocWillClose, PDDocArgs(&pdf));
  host_.GetFormTool().ForgetDocument(doc);
  // Read before the erase below, because after it the document can no longer be at the front.
  const bool wasFront = Front() == &doc;
  std::erase(zOrder_, &doc);
  host_.Front().DocumentClosed(doc);
  // Takes the owning pointer out of docs_ before destroying it, so the document is no longer
  // listed while it is destroyed.
  const auto it = std::find_if(docs_.begin(), docs_.end(), [&](const auto& owned) { return owned.get() == &doc; });
  std::unique_ptr<Document> closing = std::move(*it);
  docs_.erase(it);
  // The Document is destroyed after DocumentClosed and both will-close notifications have gone
  // out, and before the front change is scheduled.
  closing.reset();
  if (wasFront) FrontChanged();
  return true;
}

// Closes windows from the back without asking to save, then the windowless documents.
void DocumentManager::CloseAll() {
  while (!docs_.empty()) Close(*docs_.back(), true);
  while (!windowless_.empty()) CloseWithoutWindow(*windowless_.back());
}

// Sends only PDDocWillClose, because there is no window. The erase destroys the document.
void DocumentManager::CloseWithoutWindow(pdf::PdfDocument& doc) {
  host_.Notify(host::AVNotification::PDDocWillClose, PDDocArgs(&doc));
  std::erase_if(windowless_, [&](const auto& owned) { return owned.get() == &doc; });
}

// Brings a windowed document to the front, then sends will-save and then will-save (extended) with
// the save flags.
void DocumentManager::WillSave(pdf::PdfDocument& doc, int saveFlags) {
  if (Document* window = Find(&doc)) BringToFront(*window);
  host_.Notify(host::AVNotification::PDDocWillSave, PDDocArgs(&doc));
  host::AVNotificationArgs args = PDDocArgs(&doc);
  args.flags = saveFlags;
  host_.Notify(host::AVNotification::PDDocWillSaveEx, args);
}

void DocumentManager::DidSave(pdf::PdfDocument& doc, int error) {
  // Each save result counts once, as either saved or failed. This feeds EveryFileWasWritten.
  ++(error == 0 ? tally_.saved : tally_.saveFailures);
  host::AVNotificationArgs args = PDDocArgs(&doc);
  args.error = error;
  host_.Notify(host::AVNotification::PDDocDidSave, args);
  if (Document* window = Find(&doc)) host_.Front().ViewChanged(window->View());
}

// Cached page boxes are dropped whichever page changed. A repaint happens only when the changed
// page is the one shown.
void DocumentManager::PageContentsDidChange(pdf::PdfDocument& doc, int pageIndex) {
  Document* window = Find(&doc);
  if (!window) return;
  window->View().ForgetPageBoxes();
  if (window->View().GetPageNum() == pageIndex) window->View().Invalidate(nullptr);
}

// A close asked for by the document itself never asks about saving. A windowless document gets
// only its will-close notification.
void DocumentManager::CloseRequested(pdf::PdfDocument& doc) {
  if (Document* window = Find(&doc)) {
    Close(*window, true);
  } else {
    CloseWithoutWindow(doc);
  }
}

// Atoms come from the host's atom table.
host::ASAtom DocumentManager::Atom(std::string_view text) { return host_.Atoms().Intern(text); }

std::string DocumentManager::Text(host::ASAtom atom) { return host_.Atoms().Text(atom); }

}  // namespace viewer
