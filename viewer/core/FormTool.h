// The host's form tool. A click selects the form-field widget under the
// pointer, Shift+click adds or removes one, a click beside every widget
// clears; while the tool is active the Edit menu selects all widgets of the
// page, deletes, cuts, copies and pastes the selected ones. Every change
// goes through the nine procedures of the forms selection server
// ("Authoring"), which a plug-in may replace to hear of each one; the
// host's own procedures keep the selection and do the edits.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/AV.h"

namespace viewer {

namespace pdf {
class WidgetClipboard;
}

class DrawSurface;
class Host;
class PageView;

class FormTool {
 public:
  static constexpr const char* kType = "Form";
  static constexpr const char* kServerType = "Authoring";

  explicit FormTool(Host& host);
  ~FormTool();
  FormTool(const FormTool&) = delete;
  FormTool& operator=(const FormTool&) = delete;

  host::AVToolRec* Tool() { return &tool_; }
  bool IsActive() const;
  // The selection server of that type; null for any other type.
  host::AVFormsSelectionServer* Server(host::ASAtom type);

  // The document's selected widgets, in the order they were selected.
  const std::vector<host::PDAnnot>& Selection(const host::AVDoc& doc) const;
  // The document is closing: its selection goes with it.
  void ForgetDocument(const host::AVDoc& doc);

  // The Edit menu's commands on the front document while the tool is active.
  bool CanSelectAll() const;
  bool CanEditSelection() const;
  bool CanPaste() const;
  void SelectAll();
  void Delete();
  void Cut();
  void Copy();
  void Paste();

  // Outlines the selected widgets on the view's page while the tool is active.
  void DrawSelection(PageView& view, DrawSurface& surface) const;

 private:
  // The host's own procedures of the selection server.
  static bool HostGettingSelection(host::AVDoc* doc, host::PDAnnot annot, void* data);
  static void HostAddedToSelection(host::AVDoc* doc, host::PDAnnot annot, void* data);
  static void HostLosingSelection(host::AVDoc* doc, host::PDAnnot annot, void* data);
  static void HostRemovedFromSelection(host::AVDoc* doc, host::PDAnnot annot, void* data);
  static bool HostSelectAll(host::AVDoc* doc, void* data);
  static void HostDelete(host::AVDoc* doc, void* data);
  static void HostCut(host::AVDoc* doc, void* data);
  static void HostCopy(host::AVDoc* doc, void* data);
  static void HostPaste(host::AVDoc* doc, void* data);
  static bool DoClick(host::AVToolRec* tool, host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y,
                      int modifiers, int clickCount);
  static host::ASAtom GetType(host::AVToolRec* tool);

  void Click(host::AVPageView& view, host::AVDevCoord x, host::AVDevCoord y, int modifiers);
  std::vector<host::PDAnnot>& SelectionOf(host::AVDoc* doc) { return selections_[doc]; }
  std::vector<host::PDAnnot> WidgetsOnPage(host::AVDoc& doc) const;
  host::AVDoc* FrontDoc() const;
  void Redraw(host::AVDoc* doc);
  // Runs an Edit command, reporting a host error in an alert.
  template <typename Fn>
  void Edit(Fn&& command);

  Host& host_;
  host::ASAtom type_;
  host::ASAtom widget_;
  host::ASAtom serverType_;
  host::AVToolRec tool_;
  host::AVFormsSelectionServer server_;
  std::map<const host::AVDoc*, std::vector<host::PDAnnot>> selections_;
  std::unique_ptr<pdf::WidgetClipboard> clipboard_;
};

}  // namespace viewer
