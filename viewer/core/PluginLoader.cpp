/*
 * Loads plug-ins either from the shared libraries in a folder or from entry points linked into the
 * executable. Each module goes through Prepare, which registers its resources, calls PIMain, then
 * the set-up procedure, then the handshake. Start then runs the module callbacks in phases, over
 * only the modules added by the current call. The records in modules_ are heap-owned, and each
 * record's address is the extension ID that the resource store and the plug-in see. Teardown runs
 * in reverse load order: UnloadAll calls Unload, and CloseAll then drops the resources and closes
 * the libraries.
 */
#include "viewer/core/PluginLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "host/HostError.h"
#include "viewer/core/AtomTable.h"
#include "viewer/core/resources/ResourceStore.h"

namespace fs = std::filesystem;

namespace viewer {

namespace {

// Calls into a plug-in never let an exception through.
template <typename Fn>
bool CallPlugin(Fn fn) {
  // Any exception from plug-in code is turned into false, so a plug-in that throws counts as a
  // failed step.
  try {
    return fn();
  } catch (...) {
    return false;
  }
}

// If the /proc/self/exe link cannot be read, the result is an empty string, and that empty string
// is what the plug-in receives as appPath.
std::string ExecutablePath() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

}  // namespace

PluginLoader::PluginLoader(host::CoreTable& core, ResourceStore& resources, AtomTable& atoms)
    : core_(core), resources_(resources), atoms_(atoms) {}

// Unload callbacks must run while the libraries are still mapped, so UnloadAll comes before
// CloseAll closes them.
PluginLoader::~PluginLoader() {
  UnloadAll();
  CloseAll();
}

int PluginLoader::LoadFolder(const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code ec;
  // With the error-code overload, a missing or unreadable folder gives an empty range, so nothing
  // is loaded and Start returns 0.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".so" && entry.is_regular_file(ec)) paths.push_back(entry.path().string());
  }
  // Sorting by the path's bytes makes the load order independent of the directory listing, so
  // "B.so" loads before "a.so".
  std::sort(paths.begin(), paths.end());

  // Start only looks at entries from this index onward, so modules loaded by earlier calls are not
  // started again.
  const std::size_t firstNew = modules_.size();
  for (const std::string& path : paths) {
    // RTLD_NOW makes a library with unresolved symbols fail here rather than later, and RTLD_LOCAL
    // keeps its symbols out of other plug-ins' lookups.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) continue;
    auto main = reinterpret_cast<host::PIMainProc>(dlsym(library, "PIMain"));
    auto resources = reinterpret_cast<host::PIResourcesProc>(dlsym(library, "PIResources"));
    // PIResources is optional but PIMain is required; a library without PIMain is closed and
    // skipped.
    if (!main) {
      dlclose(library);
      continue;
    }
    auto module = std::make_unique<host::ExtensionRecord>();
    module->path = path;
    module->library = library;
    // On failure, Prepare has already discarded the module, which closes its library, and it
    // returns null.
    if (auto ready = Prepare(std::move(module), main, resources)) modules_.push_back(std::move(ready));
  }
  return Start(firstNew);
}

bool PluginLoader::AttachLinked(host::PIMainProc main, host::PIResourcesProc resources) {
  if (!main) return false;
  const std::size_t firstNew = modules_.size();
  // A linked module has an empty path and a null library, so Discard only removes its resources.
  auto ready = Prepare(std::make_unique<host::ExtensionRecord>(), main, resources);
  if (!ready) return false;
  modules_.push_back(std::move(ready));
  Start(firstNew);
  // Start never changes modules_, so back() is still the module that was pushed just above.
  return modules_.back()->initSucceeded;
}

std::unique_ptr<host::ExtensionRecord> PluginLoader::Prepare(std::unique_ptr<host::ExtensionRecord> module,
                                                             host::PIMainProc main, host::PIResourcesProc resources) {
  // The record lives on the heap behind the unique_ptr, so this address stays the same while the
  // pointer moves into modules_.
  host::ExtensionRecord* id = module.get();
  const host::PIResourceBlob* blob = nullptr;
  if (resources) {
    try {
      // If the resource procedure throws, blob stays null and the module is registered with empty
      // resource data.
      blob = resources();
    } catch (...) {
    }
  }
  try {
    // Resources are added before PIMain runs, so the plug-in's resources exist during its set-up;
    // a HostError from the store leaves the module out.
    resources_.AddModule(id, blob && blob->data ? std::string_view(blob->data, blob->size) : std::string_view());
  } catch (const host::HostError&) {
    Discard(*module);
    return nullptr;
  }

  // The params hold c_str pointers into appPath and module->path, which stay valid only for the
  // calls below.
  const std::string appPath = ExecutablePath();
  host::PIBundleParams params;
  params.pluginPath = module->path.c_str();
  params.appPath = appPath.c_str();
  params.resourceFile = blob;
  std::uint32_t handshakeVersion = 0;
  host::PISetupSDKProc setup = nullptr;
  // PIMain must succeed, report back exactly kHandshakeV0200 and provide a set-up procedure; if
  // any of these fails, the module is discarded.
  const bool mainOk = CallPlugin([&] { return main(host::kHandshakeV0200, &handshakeVersion, &setup, &params); });
  if (!mainOk || handshakeVersion != host::kHandshakeV0200 || !setup) {
    Discard(*module);
    return nullptr;
  }

  host::PISDKData_V0200 sdk;
  sdk.extensionID = id;
  sdk.coreHFT = &core_;
  // The set-up procedure receives the extension ID and the core table, and it must fill in a
  // handshake callback.
  if (!CallPlugin([&] { return setup(host::kHandshakeV0200, &sdk); }) || !sdk.handshakeCallback) {
    Discard(*module);
    return nullptr;
  }
  // The handshake fills module->handshake with the callbacks that Start and UnloadAll call later.
  if (!CallPlugin([&] { return sdk.handshakeCallback(host::kHandshakeV0200, &module->handshake); })) {
    Discard(*module);
    return nullptr;
  }
  // The name is optional; a null atom, or a failed text lookup, leaves it empty without dropping
  // the module.
  if (module->handshake.extensionName != host::ASAtomNull) {
    try {
      module->name = atoms_.Text(module->handshake.extensionName);
    } catch (const host::HostError&) {
    }
  }
  return module;
}

int PluginLoader::Start(std::size_t firstNew) {
  // A missing callback counts as success.
  const auto run = [](bool (*callback)()) { return !callback || CallPlugin(callback); };
  // Every new module exports before any module imports, so imports can find tables exported by any
  // module of the same batch.
  for (std::size_t i = firstNew; i < modules_.size(); ++i) {
    modules_[i]->started = run(modules_[i]->handshake.exportHFTsCallback);
  }
  for (std::size_t i = firstNew; i < modules_.size(); ++i) {
    // A module whose export failed skips import and stays not started.
    if (modules_[i]->started) modules_[i]->started = run(modules_[i]->handshake.importReplaceAndRegisterCallback);
  }
  int initialised = 0;
  for (std::size_t i = firstNew; i < modules_.size(); ++i) {
    host::ExtensionRecord& module = *modules_[i];
    if (!module.started) continue;
    // This is set before Init runs, so Unload is still called for a module whose Init returned
    // false or threw; such a module is not counted.
    module.initialised = true;
    module.initSucceeded = run(module.handshake.initCallback);
    if (module.initSucceeded) ++initialised;
  }
  return initialised;
}

void PluginLoader::UnloadAll() {
  // Reverse order unloads the last loaded module first.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
    host::ExtensionRecord& module = **it;
    if (!module.initialised) continue;
    // The flag is cleared before the call, so a second UnloadAll does not call Unload again.
    module.initialised = false;
    if (module.handshake.unloadCallback) CallPlugin(module.handshake.unloadCallback);
  }
}

void PluginLoader::CloseAll() {
  // Libraries are discarded in reverse load order, and clear() then destroys the records.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) Discard(**it);
  modules_.clear();
}

void PluginLoader::Discard(host::ExtensionRecord& module) {
  // Resetting library to null means a repeated Discard of the same record does not close the
  // library twice.
  resources_.RemoveModule(&module);
  if (module.library) {
    dlclose(module.library);
    module.library = nullptr;
  }
}

}  // namespace viewer
