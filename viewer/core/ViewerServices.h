// "AcroView": the viewer application as plug-ins see it. Alerts wait while
// a page view paints or a menu updates; cursors are standard numbers or
// plug-in resources; choosers filter by extension, ignoring case.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/AV.h"
#include "viewer/core/ServedTable.h"

namespace viewer {

// Only declared here; ViewerServices keeps a reference to one, passed to its constructor.
class Host;

// The record behind one AVCursor handle that ViewerServices hands out. A standard cursor needs
// only its number; a plug-in cursor also carries the loading plug-in and the resource's bytes.
struct CursorInfo {
  bool standard = true;
  int number = 0;  // standard cursor number, or resource ID
  // The plug-in that loaded a resource cursor; the default nullptr names none.
  host::ExtensionID owner = nullptr;
  std::string data;  // resource data of a plug-in cursor
};

// Whether a chosen file passes the chooser's filters (extensions compared
// without case; a filter without extensions passes everything).
bool MatchesFileFilters(const std::string& path, const std::vector<host::AVFileFilter>& filters);

// Serves the AcroView table to plug-ins through ServedTable. Beside the overridden calls it keeps
// the viewer-wide state that several calls share: cursor records, the wait-cursor depth, page
// units, the dialog windows it owns and the stack of modal windows.
class ViewerServices final : public ServedTable<host::AcroViewTable> {
 public:
  // The host is held by reference, so it must outlive this object.
  ViewerServices(Host& host, host::TableVersion version);
  ~ViewerServices() override;

  int MajorVersion() const override;
  int MinorVersion() const override;
  std::string LanguageCode() const override;
  // Always reports the Roman script, whatever LanguageCode returns.
  host::ASScript UIScript() const override { return host::kScriptRoman; }
  int PageUnits() const override { return pageUnits_; }
  // The user's page units (0 points, 1 inches, 2 millimetres, 3 centimetres,
  // 4 picas); the front end hears of a change.
  void SetPageUnits(int units);
  bool DialogManagerAvailable() const override;
  // Always false: the alternative modal style is never offered.
  bool UseAlternativeModalStyle() const override { return false; }

  host::AVDoc* GetActiveDoc() override;
  int NumDocs() const override;
  host::AVDoc* GetNthDoc(int index) override;
  void EnumDocs(bool (*proc)(host::AVDoc* doc, void* clientData), void* clientData) override;
  host::AVDoc* OpenDoc(const host::ASPathName& path, bool visible) override;
  host::AVDoc* OpenDocFromPDDoc(host::PDDoc* doc, const std::string& title, bool visible) override;
  host::AVDoc* AVDocFromPDDoc(const host::PDDoc* doc) override;

  host::AVMenubar* GetMenubar() override;
  host::AVMenu* NewMenu(const std::string& title, const std::string& name) override;
  host::AVMenuItem* NewMenuItem(const std::string& title, const std::string& name, host::AVMenu* submenu,
                                bool longMenusOnly, char shortcut, int shortcutModifiers, int icon,
                                host::ExtensionID owner) override;
  host::AVToolBar* GetToolBar() override;

  void RegisterTool(host::AVToolRec* tool) override;
  host::AVToolRec* GetToolByName(host::ASAtom type) override;
  host::AVToolRec* GetActiveTool() override;
  host::AVToolRec* GetLastActiveTool() override;
  host::AVToolRec* GetDefaultTool() override;
  void SetActiveTool(host::AVToolRec* tool, bool persistent) override;

  void RegisterNotification(host::AVNotification which, host::ExtensionID owner, host::AVNotificationProc proc,
                            void* clientData) override;
  void UnregisterNotification(host::AVNotification which, host::ExtensionID owner, host::AVNotificationProc proc,
                              void* clientData) override;
  void RegisterForPageViewDrawing(host::AVPageViewDrawProc proc, void* clientData) override;
  void UnregisterForPageViewDrawing(host::AVPageViewDrawProc proc) override;

  void AlertNote(const std::string& text) override;
  bool AlertConfirm(const std::string& text) override;
  int AlertWithText(const host::ASText& text, int iconType) override;

  host::AVCursor GetStdCursor(int number) override;
  host::AVCursor LoadCursorResource(host::ExtensionID owner, int resourceID) override;
  void SetCursor(host::AVCursor cursor) override;
  void ShowWaitCursor(bool on) override;
  // Maps a handle returned by GetStdCursor or LoadCursorResource back to its record.
  const CursorInfo* Cursor(host::AVCursor cursor) const;
  // Exposes the counter that ShowWaitCursor maintains.
  int WaitCursorDepth() const { return waitDepth_; }

  std::vector<host::ASPathName> ChooseFilesToOpen(const host::AVFileDialogParams& params) override;
  std::optional<host::ASPathName> ChooseFileToSave(const host::AVFileDialogParams& params) override;
  std::optional<host::ASPathName> ChooseFolder(const host::AVFileDialogParams& params) override;

  host::AVWindow* NewWindowFromPlatformWindow(int layer, std::uint32_t flags, void* platformWindow,
                                              host::ExtensionID owner) override;
  // Pushes without any check, so beginning the same window twice counts twice in ModalDepth;
  // EndModal handles the matching pop.
  void BeginModal(host::AVWindow* window) override { modalWindows_.push_back(window); }
  void EndModal() override;
  // The stack's size, narrowed to int.
  int ModalDepth() const { return static_cast<int>(modalWindows_.size()); }

  void OpenHelpFile(const host::ASPathName& path) override;
  host::AVFormsSelectionServer* GetFormsSelectionServer(host::ASAtom type) override;

 private:
  // A window this class creates for a platform window. It is a friend so that it can ask its owner
  // to remove it through DestroyWindow.
  class DialogWindow;
  friend class DialogWindow;
  void DestroyWindow(DialogWindow& window);

  Host& host_;
  // A handle is an index plus one, so a handle of 0 can never name a record.
  std::vector<CursorInfo> cursors_;  // handle = index + 1
  int waitDepth_ = 0;
  // Starts at 0, which SetPageUnits treats as points.
  int pageUnits_ = 0;
  // Owns each DialogWindow; freeing one means removing it here.
  std::vector<std::unique_ptr<DialogWindow>> windows_;
  // Non-owning pointers in BeginModal order, so the back is the innermost modal window.
  std::vector<host::AVWindow*> modalWindows_;
};

}  // namespace viewer
