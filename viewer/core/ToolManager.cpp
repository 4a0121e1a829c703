/*
 * Keeps a registry of tool records. The three host tools are created and owned in hostTools_,
 * while tools_ holds plain pointers to every registered tool and owns none of them. The registry
 * also tracks the active tool and the one that was active before it. Unregistering plug-in tools
 * drops every record that is neither built in nor registered as a host tool, and falls back to the
 * hand tool if it has to.
 */
#include "viewer/core/ToolManager.h"

#include <algorithm>

namespace viewer {

// A host tool answers its type; its clicks, keys and drags are the page
// view's own business (scrolling, text selection, links), which the core
// leaves to the front end.
struct ToolManager::HostTool {
  host::AVToolRec rec;
  // rec.clientData points at this field, so each HostTool lives on the heap and keeps its address
  // when hostTools_ grows.
  host::ASAtom type = host::ASAtomNull;
};

namespace {

// A host tool's client data is its type atom.
host::ASAtom HostToolType(host::AVToolRec* tool) { return *static_cast<const host::ASAtom*>(tool->clientData); }

}  // namespace

ToolManager::ToolManager(AtomTable& atoms) : atoms_(atoms) {
  // Hand is created first, so hostTools_.front(), which Default returns, is the hand tool.
  for (const char* name : {kHandTool, kSelectTool, kLinkTool}) {
    auto tool = std::make_unique<HostTool>();
    tool->type = atoms_.Intern(name);
    tool->rec.GetType = &HostToolType;
    tool->rec.clientData = &tool->type;
    tools_.push_back(&tool->rec);
    hostTools_.push_back(std::move(tool));
  }
  // Both the active tool and the last active tool start out as the hand tool.
  active_ = Default();
  lastActive_ = active_;
}

ToolManager::~ToolManager() = default;

void ToolManager::Register(host::AVToolRec* tool) {
  // A null tool or a tool that is already registered is ignored.
  if (!tool || std::find(tools_.begin(), tools_.end(), tool) != tools_.end()) return;
  tools_.push_back(tool);
}

void ToolManager::RegisterHostTool(host::AVToolRec* tool) {
  // The tool is recorded as a host tool even if Register ignored it as a duplicate.
  Register(tool);
  otherHostTools_.push_back(tool);
}

void ToolManager::UnregisterPluginTools() {
  // Every tool is removed unless it is one of the built-in records or is listed in
  // otherHostTools_.
  std::erase_if(tools_, [&](host::AVToolRec* tool) {
    return std::none_of(hostTools_.begin(), hostTools_.end(), [&](const auto& h) { return &h->rec == tool; }) &&
           std::find(otherHostTools_.begin(), otherHostTools_.end(), tool) == otherHostTools_.end();
  });
  // A removed active tool is replaced with the hand tool directly, without calling Deactivate or
  // Activate.
  if (std::find(tools_.begin(), tools_.end(), active_) == tools_.end()) active_ = Default();
  if (std::find(tools_.begin(), tools_.end(), lastActive_) == tools_.end()) lastActive_ = Default();
}

host::AVToolRec* ToolManager::ByType(host::ASAtom type) const {
  for (host::AVToolRec* tool : tools_) {
    // Tools without GetType are skipped, and the earliest registered tool of a type wins.
    if (tool->GetType && tool->GetType(tool) == type) return tool;
  }
  return nullptr;
}

host::AVToolRec* ToolManager::ByTypeName(std::string_view type) const {
  // Find is used rather than Intern, so an unknown name adds no atom; a null atom from Find means
  // there is no such tool.
  const host::ASAtom atom = atoms_.Find(type);
  return atom == host::ASAtomNull ? nullptr : ByType(atom);
}

std::string ToolManager::TypeName(host::AVToolRec* tool) const {
  if (!tool || !tool->GetType) return {};
  const host::ASAtom type = tool->GetType(tool);
  // The result is empty for a null tool, for a tool without GetType, and for a null type.
  return type == host::ASAtomNull ? std::string() : atoms_.Text(type);
}

host::AVToolRec* ToolManager::Default() const { return &hostTools_.front()->rec; }

void ToolManager::SetActive(host::AVToolRec* tool, bool persistent) {
  // Selecting the tool that is already active calls neither callback.
  if (!tool || tool == active_) return;
  host::AVToolRec* previous = active_;
  // Tool callbacks catch their own errors; the switch stands either way.
  try {
    if (previous && previous->Deactivate) previous->Deactivate(previous);
  } catch (...) {
  }
  // The switch is recorded even if Deactivate threw.
  lastActive_ = previous;
  active_ = tool;
  try {
    if (tool->Activate) tool->Activate(tool, persistent);
  } catch (...) {
  }
}

}  // namespace viewer
