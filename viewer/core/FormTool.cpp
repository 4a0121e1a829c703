/*
 * Keeps a list of selected form-field widgets for each document and carries out the form tool's
 * edits on them. Clicks arrive through the tool record's DoClick, and Edit-menu commands through
 * SelectAll to Paste. Both call the procedures stored in server_ rather than the Host* functions
 * directly, so a replacement installed in the server sees every change. The Host* procedures then
 * change selections_, the PDF and the clipboard. Each user action ends by invalidating the page
 * view, so that DrawSelection outlines the new selection.
 */
#include "viewer/core/FormTool.h"

#include <algorithm>
#include <utility>

#include "host/HostError.h"
#include "viewer/core/Document.h"
#include "viewer/core/ErrorTexts.h"
#include "viewer/core/FrontEnd.h"
#include "viewer/core/Host.h"
#include "viewer/core/ViewerServices.h"
#include "viewer/pdf/forms/WidgetEdits.h"

namespace viewer {

namespace {

constexpr host::RGBColor16 kSelectionColor{0x1E1E, 0x6464, 0xD2D2};

// Every callback from the host carries this FormTool as its clientData or data pointer, set in the
// constructor; the cast relies on that.
FormTool& Of(void* data) { return *static_cast<FormTool*>(data); }

bool Contains(const std::vector<host::PDAnnot>& annots, const host::PDAnnot& annot) {
  return std::find(annots.begin(), annots.end(), annot) != annots.end();
}

}  // namespace

// The atoms are interned once here, so later checks of a tool type, an annotation subtype or a
// server type are atom comparisons.
FormTool::FormTool(Host& host)
    : host_(host),
      type_(host.Atoms().Intern(kType)),
      widget_(host.Atoms().Intern("Widget")),
      serverType_(host.Atoms().Intern(kServerType)),
      clipboard_(std::make_unique<pdf::WidgetClipboard>()) {
  tool_.GetType = &GetType;
  tool_.DoClick = &DoClick;
  // Both pointers refer to this object, which Of recovers in the static callbacks, so the FormTool
  // must outlive any registration of tool_ or server_.
  tool_.clientData = this;
  server_.GettingSelection = &HostGettingSelection;
  server_.AddedToSelection = &HostAddedToSelection;
  server_.LosingSelection = &HostLosingSelection;
  server_.RemovedFromSelection = &HostRemovedFromSelection;
  server_.SelectAll = &HostSelectAll;
  server_.Delete = &HostDelete;
  server_.Cut = &HostCut;
  server_.Copy = &HostCopy;
  server_.Paste = &HostPaste;
  server_.data = this;
}

FormTool::~FormTool() = default;

bool FormTool::IsActive() const { return host_.Tools().Active() == &tool_; }

// Hands out a mutable pointer, so a caller can replace the server's procedures and data.
host::AVFormsSelectionServer* FormTool::Server(host::ASAtom type) { return type == serverType_ ? &server_ : nullptr; }

// Looks up without inserting, unlike SelectionOf, so a const query about an unknown document
// answers an empty list and leaves selections_ unchanged.
const std::vector<host::PDAnnot>& FormTool::Selection(const host::AVDoc& doc) const {
  static const std::vector<host::PDAnnot> kNone;
  const auto it = selections_.find(&doc);
  return it == selections_.end() ? kNone : it->second;
}

void FormTool::ForgetDocument(const host::AVDoc& doc) { selections_.erase(&doc); }

host::AVDoc* FormTool::FrontDoc() const { return host_.Documents().Front(); }

// Collects the widgets of the page currently shown in the document's page view, skipping invalid
// annotations and any already collected, so the list keeps page order with no duplicate.
std::vector<host::PDAnnot> FormTool::WidgetsOnPage(host::AVDoc& doc) const {
  std::vector<host::PDAnnot> widgets;
  const host::PDPage page = doc.GetPageView()->AcquirePage();
  for (int i = 0; i < page->NumAnnots(); ++i) {
    host::PDAnnot annot = page->GetAnnot(i);
    if (annot.IsValid() && annot.Subtype() == widget_ && !Contains(widgets, annot)) widgets.push_back(annot);
  }
  return widgets;
}

void FormTool::Redraw(host::AVDoc* doc) {
  if (doc) doc->GetPageView()->Invalidate(nullptr);
}

// ---- The tool -------------------------------------------------------------------------------

host::ASAtom FormTool::GetType(host::AVToolRec* tool) { return Of(tool->clientData).type_; }

bool FormTool::DoClick(host::AVToolRec* tool, host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y,
                       int modifiers, int /*clickCount*/) {
  if (view) Of(tool->clientData).Click(*view, x, y, modifiers);
  return true;
}

// Some cases: a plain click on empty space with two widgets selected calls LosingSelection. A
// Shift+click on a selected widget removes it. A plain click on the one widget already selected
// changes nothing but still redraws. A plain click on another widget first drops the old
// selection, then starts a new one with the hit.
void FormTool::Click(host::AVPageView& view, host::AVDevCoord x, host::AVDevCoord y, int modifiers) {
  host::AVDoc* doc = view.GetAVDoc();
  const host::PDAnnot hit = view.AnnotAtPoint(x, y, widget_);
  // SelectionOf inserts an empty entry for a document not seen before, so the branches below can
  // test emptiness.
  const std::vector<host::PDAnnot>& selected = SelectionOf(doc);
  if (!hit.IsValid()) {
    if (!selected.empty()) server_.LosingSelection(doc, {}, server_.data);
  } else if (modifiers & host::kModifierShift) {
    if (Contains(selected, hit)) {
      server_.RemovedFromSelection(doc, hit, server_.data);
    } else if (selected.empty()) {
      server_.GettingSelection(doc, hit, server_.data);
    } else {
      server_.AddedToSelection(doc, hit, server_.data);
    }
  } else if (selected.size() != 1 || !(selected.front() == hit)) {
    if (!selected.empty()) server_.LosingSelection(doc, {}, server_.data);
    server_.GettingSelection(doc, hit, server_.data);
  }
  Redraw(doc);
}

// ---- The host's selection procedures --------------------------------------------------------

bool FormTool::HostGettingSelection(host::AVDoc* doc, host::PDAnnot annot, void* data) {
  Of(data).SelectionOf(doc) = {annot};
  return true;
}

void FormTool::HostAddedToSelection(host::AVDoc* doc, host::PDAnnot annot, void* data) {
  std::vector<host::PDAnnot>& selected = Of(data).SelectionOf(doc);
  if (!Contains(selected, annot)) selected.push_back(annot);
}

void FormTool::HostLosingSelection(host::AVDoc* doc, host::PDAnnot /*annot*/, void* data) {
  Of(data).SelectionOf(doc).clear();
}

void FormTool::HostRemovedFromSelection(host::AVDoc* doc, host::PDAnnot annot, void* data) {
  std::erase(Of(data).SelectionOf(doc), annot);
}

bool FormTool::HostSelectAll(host::AVDoc* doc, void* data) {
  Of(data).SelectionOf(doc) = Of(data).WidgetsOnPage(*doc);
  return true;
}

void FormTool::HostDelete(host::AVDoc* doc, void* data) {
  FormTool& self = Of(data);
  // The selection is taken and emptied before anything is deleted, so it never keeps handles to
  // widgets deleted in this loop.
  const std::vector<host::PDAnnot> doomed = std::exchange(self.SelectionOf(doc), {});
  pdf::PdfDocument& pdf = static_cast<Document*>(doc)->Pdf();
  for (const host::PDAnnot& widget : doomed) {
    if (!widget.IsValid()) continue;
    host::AVNotificationArgs args;
    // A widget whose page the PDF cannot find (index below zero) is still announced and deleted,
    // with args.page left unset.
    const int page = pdf.PageIndexOf(widget.Page());
    if (page >= 0) args.page = pdf.AcquirePage(page);
    args.annot = widget;
    // The notification goes out before DeleteWidget, while the widget is still valid for
    // listeners.
    self.host_.Notify(host::AVNotification::PDPageWillRemoveAnnot, args);
    pdf::DeleteWidget(widget);
  }
}

void FormTool::HostCut(host::AVDoc* doc, void* data) {
  // Copy must run first: HostDelete empties the selection it would copy.
  HostCopy(doc, data);
  HostDelete(doc, data);
}

void FormTool::HostCopy(host::AVDoc* doc, void* data) {
  FormTool& self = Of(data);
  self.clipboard_->Copy(self.SelectionOf(doc));
}

void FormTool::HostPaste(host::AVDoc* doc, void* data) {
  FormTool& self = Of(data);
  host::AVNotificationArgs args;
  args.page = doc->GetPageView()->AcquirePage();
  // The pasted widgets replace whatever the selection held; args keeps the same page for every
  // notification and only its annot changes.
  const std::vector<host::PDAnnot> pasted = self.clipboard_->PasteOnto(args.page);
  self.SelectionOf(doc) = pasted;
  // Each new widget is announced, as one drawn by hand would be.
  for (const host::PDAnnot& widget : pasted) {
    args.annot = widget;
    self.host_.Notify(host::AVNotification::PDPageDidAddAnnot, args);
  }
}

// ---- The Edit menu --------------------------------------------------------------------------

bool FormTool::CanSelectAll() const { return IsActive() && FrontDoc() != nullptr; }

// CanSelectAll has already checked that FrontDoc is non-null, so the dereference is reached only
// with a document.
bool FormTool::CanEditSelection() const { return CanSelectAll() && !Selection(*FrontDoc()).empty(); }

bool FormTool::CanPaste() const { return CanSelectAll() && !clipboard_->IsEmpty(); }

template <typename Fn>
void FormTool::Edit(Fn&& command) {
  host::AVDoc* doc = FrontDoc();
  if (!doc) return;
  // Only HostError is caught and shown; any other exception leaves Edit without the redraw.
  try {
    command(doc);
  } catch (const host::HostError& e) {
    host_.Viewer().AlertNote(HostErrorWithReason(e));
  }
  // Runs after a caught error as well, so a selection already changed before the error is shown.
  Redraw(doc);
}

void FormTool::SelectAll() {
  Edit([this](host::AVDoc* doc) { server_.SelectAll(doc, server_.data); });
}
void FormTool::Delete() {
  Edit([this](host::AVDoc* doc) { server_.Delete(doc, server_.data); });
}
void FormTool::Cut() {
  Edit([this](host::AVDoc* doc) { server_.Cut(doc, server_.data); });
}
void FormTool::Copy() {
  Edit([this](host::AVDoc* doc) { server_.Copy(doc, server_.data); });
}
void FormTool::Paste() {
  Edit([this](host::AVDoc* doc) { server_.Paste(doc, server_.data); });
}

// ---- Drawing --------------------------------------------------------------------------------

void FormTool::DrawSelection(PageView& view, DrawSurface& surface) const {
  if (!IsActive()) return;
  const std::vector<host::PDAnnot>& selected = Selection(view.Doc());
  if (selected.empty()) return;
  const host::PDPage page = view.AcquirePage();
  surface.SetColor(kSelectionColor);
  for (const host::PDAnnot& widget : selected) {
    // The selection belongs to the document, not to a page, so widgets on other pages
    // (GetAnnotIndex below zero) or no longer valid are skipped.
    if (!widget.IsValid() || page->GetAnnotIndex(widget) < 0) continue;
    host::AVRect r = view.RectToDevice(widget.Rect());
    // Just outside the widget, so that its own border stays visible.
    surface.FrameRect({r.left - 2, r.top - 2, r.right + 2, r.bottom + 2});
    surface.FrameRect({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
  }
}

}  // namespace viewer
