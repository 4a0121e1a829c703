/*
 * Runs scripts on copies of examples/example.pdf and checks how document, tool and save lines act.
 * The first test uses the probe plug-in's tool to log each click, drag, pop-up and key it
 * receives. The others run without plug-ins or with the default arguments, to check front-document
 * order, lines that stop the run with status 2, and the alert shown when Save As fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "support/ViewerRun.h"

namespace {

using korvid::testing::TempDir;

TEST(ViewerDocumentScript, ClicksDragsPopUpsAndKeysReachTheActiveTool) {
  TempDir dir;
  // Each test copies the example into its own TempDir, so saving and closing never touch the
  // source tree.
  std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", dir.File("doc.pdf"));
  const std::string log = dir.File("probe.log");
  setenv("KORVID_PROBE_LOG", log.c_str(), 1);
  // drag-to queues a drag that the next click uses. popup queues the answer for the next
  // right-click, and the third right-click finds nothing queued. The save path holds a space, so
  // it is quoted.
  const ViewerRun run = RunViewer(dir.Path(),
                                  "open doc.pdf\n"
                                  "tool Probe:A\n"
                                  "drag-to 10 20 110 220 8\n"
                                  "click 10 20 1\n"    // the queued drag: the button is still down
                                  "click 30 40 0 2\n"  // nothing queued: the button is already up
                                  "popup Enabled\n"
                                  "right-click 5 5\n"
                                  "popup Disabled\n"
                                  "right-click 5 5\n"
                                  "right-click 5 5\n"  // nothing queued: dismissed
                                  "key tab 1\n"
                                  "save-as \"copy of doc.pdf\"\n",
                                  "--plugins '" KORVID_PROBE_DIR "'");
  unsetenv("KORVID_PROBE_LOG");
  EXPECT_EQ(run.status, 0) << run.err;
  // Worked trace: the first click, with the drag queued, logs "down" and then the drag from 10,20
  // to 110,220. The click with nothing queued logs "up". The Disabled item is refused, so both
  // later pop-ups log "none". "key tab 1" reaches the tool as key 9 with 1.
  EXPECT_EQ(
      LoggedLines(log, {"A:click", "A:dragged", "A:ran", "A:popup", "A:key"}),
      (std::vector<std::string>{"A:click 10 20 1 1 down", "A:dragged 10 20 110 220", "A:click 30 40 0 2 up",
                                "A:ran Enabled", "A:popup Enabled", "A:popup none", "A:popup none", "A:key 9 1"}));
  for (const char* line : {"tool: Probe:A", "popup: Probe:Popup", "disabled: Disabled", "unanswered: popup"})
    EXPECT_NE(std::find(run.out.begin(), run.out.end(), line), run.out.end()) << line;
  EXPECT_NE(std::find(run.out.begin(), run.out.end(), "saved: " + dir.File("copy of doc.pdf")), run.out.end());
  // Runs the qpdf command through the shell, so qpdf must be on the PATH. It also checks that the
  // saved copy is well-formed.
  EXPECT_EQ(std::system(("qpdf --check '" + dir.File("copy of doc.pdf") + "' >/dev/null").c_str()), 0);
}

TEST(ViewerDocumentScript, FrontPicksADocumentByItsOpeningOrder) {
  TempDir dir;
  for (const char* name : {"a.pdf", "b.pdf"})
    std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", dir.File(name));
  const ViewerRun run =
      RunViewer(dir.Path(), "open a.pdf\nopen b.pdf\nfront 1\npage 3\nfront 2\nclose\n", WithoutPlugins(dir));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (std::vector<std::string>{"open: a.pdf (3 pages)", "front: a.pdf", "open: b.pdf (3 pages)",
                                               "front: b.pdf", "front: a.pdf", "page: 3 of 3", "front: b.pdf",
                                               "close: b.pdf", "front: a.pdf", "close: a.pdf", "front: none"}));
}

TEST(ViewerDocumentScript, DocumentLinesThatCannotBeCarriedOut) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"open missing.pdf\n", "error: line 1: The file or folder could not be found."},
      {"open doc.pdf\npage 4\n", "error: line 2: the document has 3 pages\n"},
      {"open doc.pdf hidden\nfront 1\n", "error: line 2: document 1 is hidden\n"},
      {"open doc.pdf hidden\nclick 1 1\n", "error: line 2: click needs an open document in front\n"},
  };
  // A fresh TempDir and copy for each case keep one case's changes from reaching the next.
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", dir.File("doc.pdf"));
    const ViewerRun run = RunViewer(dir.Path(), c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    // Only the start is compared, because the first message's full text is not fixed here.
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
  }
}

TEST(ViewerDocumentScript, ASaveAsThatFailsNamesTheFileItWasGoingToAndWhy) {
  TempDir dir;
  std::filesystem::copy_file(KORVID_SOURCE_DIR "/examples/example.pdf", dir.File("doc.pdf"));
  const std::string target = dir.File("no such folder/copy.pdf");
  // choose-file queues the path that the Save As chooser takes. The folder does not exist, so
  // writing fails.
  const ViewerRun run =
      RunViewer(dir.Path(), "open doc.pdf\nchoose-file \"" + target + "\"\nmenu SaveAs\n", WithoutPlugins(dir));
  // A failed save is reported as an alert line in the output, while the run still ends with status
  // 0.
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string alert = "alert: \"" + target + "\" could not be saved. The file could not be written. (";
  EXPECT_TRUE(std::any_of(run.out.begin(), run.out.end(), [&](const std::string& line) {
    return line.starts_with(alert) && line.find("no such folder") != std::string::npos;
  })) << ::testing::PrintToString(run.out);
}

}  // namespace
