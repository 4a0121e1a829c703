// Files the block tool's desktop tests start from: a plug-ins folder with
// the block tool's module alone (so that no other plug-in speaks) and copies
// of the bundled example.
#pragma once

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "support/QtTestSupport.h"

namespace korvid::qttest {

inline std::string PlugInsFolder(const korvid::testing::TempDir& folder) {
  const std::filesystem::path plugins = folder.Path() / "plugins";
  std::filesystem::create_directory(plugins);
  std::filesystem::copy_file(KORVID_BLOCKTOOL_MODULE, plugins / "blocktool.so");
  return plugins.string();
}

inline std::string CopyOfExample(const korvid::testing::TempDir& folder, const std::string& name = "example.pdf") {
  const std::string path = folder.File(name);
  std::filesystem::copy_file(ExamplePdf(), path);
  return path;
}

}  // namespace korvid::qttest
