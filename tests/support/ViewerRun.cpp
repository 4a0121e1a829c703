/*
 * Runs the viewer binary through the shell with its standard output and standard error sent to
 * files in the given folder, then reads those files back into a ViewerRun. RunViewer writes the
 * script to a file first and adds the headless and script arguments before handing over to
 * RunViewerWith. WithoutPlugins makes an empty plug-ins folder and returns the argument that
 * points the viewer at it, and LoggedLines filters a log file by line prefix.
 */
#include "support/ViewerRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

ViewerRun RunViewer(const std::string& folder, const std::string& script, const std::string& arguments) {
  const std::string scriptPath = folder + "/test.kvs";
  // The script file is overwritten on each run, so only one run at a time can use the same folder.
  std::ofstream(scriptPath) << script;
  return RunViewerWith(folder, "--headless --script '" + scriptPath + "' " + arguments);
}

ViewerRun RunViewerWith(const std::string& folder, const std::string& arguments) {
  const std::string outPath = folder + "/out.txt";
  const std::string errPath = folder + "/err.txt";
  // Only the binary and the two output paths are single-quoted here; the arguments go into the
  // shell command as they are, so callers must quote any path they put in them.
  const std::string command =
      std::string("'") + KORVID_VIEWER + "' " + arguments + " >'" + outPath + "' 2>'" + errPath + "'";
  ViewerRun run;
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: a viewer killed by a signal gives -1,
  // otherwise status is the code it exited with.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream out(outPath);
  for (std::string line; std::getline(out, line);) run.out.push_back(line);
  std::ostringstream err;
  // Reading the whole error file through rdbuf keeps its line breaks, unlike the output, which is
  // split into lines.
  err << std::ifstream(errPath).rdbuf();
  run.err = err.str();
  return run;
}

std::string WithoutPlugins(const korvid::testing::TempDir& folder) {
  const std::filesystem::path empty = folder.Path() / "no-plugins";
  std::filesystem::create_directories(empty);
  return "--plugins '" + empty.string() + "'";
}

std::vector<std::string> LoggedLines(const std::string& log, const std::vector<std::string>& prefixes) {
  std::vector<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    for (const std::string& prefix : prefixes) {
      // rfind(prefix, 0) == 0 tests whether the line starts with the prefix; the break keeps a
      // line that matches several prefixes from being added more than once.
      if (line.rfind(prefix, 0) == 0) {
        lines.push_back(line);
        break;
      }
    }
  }
  return lines;
}
