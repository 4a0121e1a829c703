// The blocks a saved file holds as pikepdf reads them (stored_blocks.py): one
// line a block, page and name first, then KEY=VALUE for the keys asked for.
// Including targets define KORVID_SOURCE_DIR.
#pragma once

#include <cstdio>
#include <string>

namespace korvid::testing {

inline std::string StoredBlocks(const std::string& file, const std::string& keys) {
  const std::string command =
      "/usr/bin/python3 '" KORVID_SOURCE_DIR "/tests/blocktool/host/stored_blocks.py' '" + file + "' " + keys;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return "cannot run";
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  pclose(out);
  return text;
}

}  // namespace korvid::testing
