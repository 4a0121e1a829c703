// The command line of a batch conversion: what it accepts, what it refuses,
// and the script with which it answers the conversion plug-in's dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "support/ViewerRun.h"
#include "viewer/script/ConvertFormsRun.h"

namespace {

using korvid::testing::TempDir;
using viewer::script::ConvertFormsRequest;

// Gives each test a TempDir with "in" holding a.pdf and b.pdf, "other" holding c.pdf, and an empty
// "out", so cases can mix files from one folder or from two.
class ConvertFormsLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.File("in"));
    std::filesystem::create_directories(dir.File("other"));
    std::filesystem::create_directories(dir.File("out"));
    // A one-line PDF header is enough here, since these tests only need the files to exist.
    for (const char* file : {"in/a.pdf", "in/b.pdf", "other/c.pdf"}) std::ofstream(dir.File(file)) << "%PDF-1.4\n";
  }
  // Wraps the path in single quotes, so it stays one argument in the joined argument string.
  std::string Path(const char* name) const { return "'" + dir.File(name) + "'"; }
  ViewerRun Run(const std::string& arguments) { return RunViewerWith(dir.Path(), arguments); }

  TempDir dir;
};

// Each case must exit with status 2, contain its error text, and print the usage.
TEST_F(ConvertFormsLine, UsageErrorsExitWithTwo) {
  const struct {
    std::string arguments;
    std::string error;
  } cases[] = {
      {"--headless --convert-forms --to " + Path("out"), "--convert-forms needs a folder or files"},
      {"--headless --convert-forms " + Path("in"), "--convert-forms needs --to FOLDER"},
      {"--headless --convert-forms " + Path("in") + " --to " + Path("in/a.pdf"), "is not a folder"},
      {"--headless --convert-forms " + Path("in") + " " + Path("other") + " --to " + Path("out"),
       "--convert-forms takes one folder, or files"},
      {"--headless --convert-forms " + Path("in/a.pdf") + " " + Path("other/c.pdf") + " --to " + Path("out"),
       "--convert-forms takes files of one folder"},
      {"--headless --convert-forms " + Path("in/x.pdf") + " --to " + Path("out"), "no file "},
      {"--headless --convert-forms " + Path("in") + " --to " + Path("out") + " --fields text,radio",
       "--fields takes text, buttons, choice and signature, not \"radio\""},
      {"--convert-forms " + Path("in") + " --to " + Path("out"), "--convert-forms runs headless: add --headless"},
      {"--headless --script x.kvs --convert-forms " + Path("in") + " --to " + Path("out"),
       "--convert-forms takes no script and no files to open"},
      {"--headless --convert-forms " + Path("in") + " --to", "--to needs a value"},
  };
  // SCOPED_TRACE adds the argument line to any failure raised inside this loop iteration.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ViewerRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    // find is used rather than equality, because some messages, such as "is not a folder" and "no
    // file ", are only part of a line that also names the path.
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
}

TEST_F(ConvertFormsLine, WithoutTheConversionPlugInNothingRuns) {
  // WithoutPlugins(dir) adds the option that leaves the conversion plug-in unloaded, so the run
  // must refuse with status 2.
  const ViewerRun run =
      Run("--headless --convert-forms " + Path("in") + " --to " + Path("out") + " " + WithoutPlugins(dir));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("needs the form conversion plug-in"), std::string::npos) << run.err;
}

TEST_F(ConvertFormsLine, TheDialogsAreAnsweredAsTheOptionsSay) {
  // ConvertFormsScript turns a request into script text, which is compared here character for
  // character. Each dialog block comes before the menu line that opens its dialog, so the answer
  // is already queued when the dialog runs.
  ConvertFormsRequest folder;
  folder.sources = {dir.File("in")};
  folder.destination = dir.File("out");
  folder.prefix = "new_";
  folder.log = "report";
  folder.fields = {"text", "choice"};
  folder.removeConverted = true;
  folder.updateBlocks = true;
  // With a prefix and a log name set, the batch block sets them, and the prefix's check line is 1
  // rather than 0.
  EXPECT_EQ(viewer::script::ConvertFormsScript(folder),
            "dialog Zolt:ConversionOptions\n  check 4 1\n  check 6 0\n  check 7 1\n  check 5 0\n  check 13 1\n"
            "  check 10 1\n  press 1\nend\n"
            "dialog Zolt:BatchConversion\n  check 5 0\n  set 6 \"" +
                dir.File("in") + "\"\n  check 12 0\n  set 13 \"" + dir.File("out") +
                "\"\n  check 15 1\n  set 16 \"new_\"\n  set 9 \"report\"\n  press 3\n  press 1\nend\n"
                "menu Zolt:MarkUp_AcroFormBatchConversion\n");

  // Files are chosen in the dialog's chooser; into their own folder without
  // a prefix, the question whether to replace them is answered.
  ConvertFormsRequest files;
  // Listed files, unlike a folder source, are passed through a choose-file line ahead of the
  // dialog.
  files.sources = {dir.File("in/a.pdf"), dir.File("in/b.pdf")};
  files.destination = dir.File("in");
  // overwrite answers the replace alert with answer-alert 1, after the block and before the menu
  // line. The options dialog does not appear in this script.
  files.overwrite = true;
  EXPECT_EQ(viewer::script::ConvertFormsScript(files),
            "choose-file \"" + dir.File("in/a.pdf") + "\" \"" + dir.File("in/b.pdf") +
                "\"\ndialog Zolt:BatchConversion\n  check 5 1\n  press 7\n  check 12 0\n  set 13 \"" + dir.File("in") +
                "\"\n  check 15 0\n  press 1\nend\nanswer-alert 1\n"
                "menu Zolt:MarkUp_AcroFormBatchConversion\n");
}

}  // namespace
