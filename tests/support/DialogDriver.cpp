/*
 * Routes modal dialogs either to test actions queued by dialog name or to the scripted front end,
 * and builds a host on that driver. A queued action is used up by the first modal run of its
 * dialog. Any failure it causes is recorded rather than thrown. The host reads its ticks from
 * DialogHost, so AdvanceTicks moves the host's clock.
 */
#include "support/DialogDriver.h"

#include <exception>

#include "viewer/core/dm/Dialog.h"

namespace korvid::testing {

void DialogDriver::OnModal(const std::string& dialogName, Action action) {
  actions_.push_back({dialogName, std::move(action)});
}

// Names come back in the order the actions were queued.
std::vector<std::string> DialogDriver::UnusedActions() const {
  std::vector<std::string> names;
  for (const Queued& queued : actions_) names.push_back(queued.dialogName);
  return names;
}

int DialogDriver::RunModalDialog(viewer::dm::Dialog& dialog) {
  const std::string name = dialog.Name();
  // Only the first queued action for this name is used; later ones wait for later runs.
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    if (it->dialogName != name) continue;
    // The action is taken out and erased before it runs, so a nested modal run of the same dialog
    // inside it takes the next queued action instead of this one.
    const Action action = std::move(it->action);
    actions_.erase(it);
    script_.Print("dialog: " + name);
    try {
      action(dialog);
    } catch (const std::exception& e) {
      failures_.push_back("the actions for " + name + " threw: " + e.what());
    }
    // If the action leaves the dialog open, ending it here with item 2 still lets the modal run
    // return an item.
    if (!dialog.HasEnded()) {
      failures_.push_back("the actions for " + name + " left it open");
      dialog.EndModal(2);
    }
    return dialog.EndedItem();
  }
  // A dialog with no queued action falls through to the script's `dialog ... end` answers.
  return script_.RunModalDialog(dialog);
}

void DialogDriver::ProcessDialogEvents(viewer::dm::Dialog& dialog) {
  // Counted and handed to the test hook first, then the script still handles the events.
  ++processEventsCount_;
  if (onProcessEvents_) onProcessEvents_(dialog);
  script_.ProcessDialogEvents(dialog);
}

DialogHost::DialogHost(DialogHostOptions options) {
  viewer::HostOptions hostOptions;
  hostOptions.language = options.language;
  hostOptions.pluginDir = KORVID_PLUGIN_DIR;
  hostOptions.helpDir = options.helpDir.empty() ? KORVID_BINARY_DIR "/share/korvid/help" : options.helpDir;
  // The lambda reads ticks_ on every call, so later AdvanceTicks calls are seen by the host.
  hostOptions.ticks = [this] { return ticks_; };
  host_ = std::make_unique<viewer::Host>(driver_, std::move(hostOptions));
  // The script is attached only once the host exists, because it is given that host.
  driver_.Script().Attach(*host_);
}

DialogHost::~DialogHost() = default;

bool DialogHost::AttachLinkedPlugin(host::PIMainProc main, host::PIResourcesProc resources) {
  const bool started = host_->AttachLinkedPlugin(main, resources);
  // Settling after Init paints whatever the plug-in's start-up left waiting.
  driver_.Script().Settle();
  return started;
}

}  // namespace korvid::testing
