// The exported table through a real caller: the test plug-in markup_caller,
// loaded with the block tool by the real viewer, binds "Zolt:MarkUp_Content"
// by name and version and converts the front page's form fields in the
// conversion order. What the viewer saved is read back with pikepdf.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BlockPages.h"
#include "support/ViewerRun.h"

namespace {

using korvid::testing::AddTextWidget;
using korvid::testing::StoredTree;
using korvid::testing::TempDir;
using korvid::testing::WriteBlankPdf;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// How the saved file's blocks are linked to its fields (form_links.py).
std::vector<std::string> FormLinks(const std::string& file) {
  const std::string command =
      "/usr/bin/python3 '" KORVID_SOURCE_DIR "/tests/blocktool/host/form_links.py' '" + file + "'";
  std::string text;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return {};
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  EXPECT_EQ(pclose(out), 0) << command;
  return Lines(text);
}

// What the viewer printed after start-up.
std::vector<std::string> Shown(const std::vector<std::string>& lines) {
  std::vector<std::string> shown;
  for (const std::string& line : lines) {
    if (!line.starts_with("menu-added:") && !line.starts_with("button-added:")) shown.push_back(line);
  }
  return shown;
}

std::vector<std::string> Alerts(const std::vector<std::string>& lines) {
  std::vector<std::string> alerts;
  for (const std::string& line : lines) {
    if (line.starts_with("alert:") || line.starts_with("confirm:")) alerts.push_back(line);
  }
  return alerts;
}

bool HasAlert(const std::vector<std::string>& lines) { return !Alerts(lines).empty(); }

// Page 1: the text fields "a", "a" (another field of the same name) and
// "b"; page 2, whose blocks are of a newer format: the field "c".
class ConversionThroughTheTable : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBlankPdf(dir_.File("form.pdf"), 2, [](QPDF& qpdf, QPDFObjectHandle& page, int index) {
      if (index == 0) {
        AddTextWidget(qpdf, page, "a", "20 700 220 720");
        AddTextWidget(qpdf, page, "a", "20 650 220 670");
        AddTextWidget(qpdf, page, "b", "20 600 220 620");
      } else {
        AddTextWidget(qpdf, page, "c", "20 700 220 720");
        page.replaceKey("/PieceInfo", StoredTree(qpdf, "<< /Version 8.0 /Blocks << >> >>"));
      }
    });
    const std::filesystem::path plugins = dir_.Path() / "plugins";
    std::filesystem::create_directories(plugins);
    std::filesystem::create_symlink(KORVID_PLUGIN_DIR "/blocktool.so", plugins / "blocktool.so");
    std::filesystem::create_symlink(KORVID_CALLER_DIR "/markup_caller.so", plugins / "markup_caller.so");
  }

  // Runs the script with both plug-ins; the caller's log lines.
  std::vector<std::string> Run(const std::string& script) {
    const std::string log = dir_.File("caller.log");
    std::filesystem::remove(log);
    setenv("KORVID_PROBE_LOG", log.c_str(), 1);
    run_ = RunViewer(dir_.Path().string(), script, "--plugins '" + (dir_.Path() / "plugins").string() + "'");
    unsetenv("KORVID_PROBE_LOG");
    EXPECT_EQ(run_.status, 0) << run_.err;
    return LoggedLines(log, {"caller:"});
  }

  TempDir dir_;
  ViewerRun run_;
};

std::vector<std::string> FieldStatuses(const std::string& field, int id, const char* nameStatus) {
  const std::string prefix = "caller:set " + field + " ";
  return {"caller:block " + field + " " + std::to_string(id), prefix + "Korvid:field:name 0",
          prefix + "Name " + nameStatus, prefix + "backgroundcolor 0", prefix + "fontname 0"};
}

TEST_F(ConversionThroughTheTable, StatusesArePrintedAndOneUndoRemovesEveryBlock) {
  const std::vector<std::string> log = Run(R"(
open form.pdf
menu Caller:Convert
save-as converted.pdf
menu Zolt:Undo_Markup_Block
save-as undone.pdf
)");
  std::vector<std::string> expected = {"caller:import found", "caller:enabled 1"};
  for (const auto& field : {FieldStatuses("a", 0, "0"), FieldStatuses("a", 1, "-101"), FieldStatuses("b", 2, "0")})
    expected.insert(expected.end(), field.begin(), field.end());
  expected.push_back("caller:done");
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(HasAlert(run_.out)) << ::testing::PrintToString(Shown(run_.out));
  // Saved with the block tool active: the fields are written shown.
  EXPECT_EQ(FormLinks(dir_.File("converted.pdf")),
            (std::vector<std::string>{
                "0 field a F=4", "0 field a F=4", "0 field b F=4", "0 block a AcroForm=a AcroForm_Flags=4",
                "0 block a_1 AcroForm=a AcroForm_Flags=4", "0 block b AcroForm=b AcroForm_Flags=4", "1 field c F=4"}));
  EXPECT_EQ(FormLinks(dir_.File("undone.pdf")),
            (std::vector<std::string>{"0 field a F=4", "0 field a F=4", "0 field b F=4", "1 field c F=4"}));
  EXPECT_TRUE(korvid::testing::QpdfCheckPasses(dir_.File("undone.pdf")));
}

TEST_F(ConversionThroughTheTable, APageOfANewerFormatGetsNoBlockAndNoAlert) {
  const std::string toPage2 = "open form.pdf\npage 2\n";
  Run(toPage2);
  const std::vector<std::string> byThePageAlone = Alerts(run_.out);  // the block tool's own note on that page
  const std::vector<std::string> log = Run(toPage2 + "menu Caller:Convert\n");
  EXPECT_EQ(log,
            (std::vector<std::string>{"caller:import found", "caller:enabled 0", "caller:block c -1", "caller:done"}));
  EXPECT_EQ(Alerts(run_.out), byThePageAlone) << ::testing::PrintToString(Shown(run_.out));
}

// Converted twice with the block tool active (which hides linked fields),
// then refilled: the fields are shown again, and linked to the blocks of the
// second conversion, in the file saved after the tool is put down.
TEST_F(ConversionThroughTheTable, FieldsConvertedTwiceAreShownAfterTheToolIsPutDown) {
  const std::vector<std::string> log = Run(R"(
open form.pdf
tool MarkupContent
menu Caller:Convert
menu Caller:Convert
menu Caller:ConvertUpdate
tool Hand
save-as twice.pdf
)");
  std::vector<std::string> blocks;
  for (const std::string& line : log) {
    if (line.starts_with("caller:block")) blocks.push_back(line.substr(13));
  }
  EXPECT_EQ(blocks, (std::vector<std::string>{"a 0", "a 1", "b 2", "a 3", "a 4", "b 5", "a 3", "a 4", "b 5"}));
  EXPECT_FALSE(HasAlert(run_.out)) << ::testing::PrintToString(Shown(run_.out));
  EXPECT_EQ(FormLinks(dir_.File("twice.pdf")),
            (std::vector<std::string>{
                "0 field a F=4", "0 field a F=4", "0 field b F=4", "0 block a AcroForm=- AcroForm_Flags=4",
                "0 block a_1 AcroForm=- AcroForm_Flags=4", "0 block a_2 AcroForm=a AcroForm_Flags=4",
                "0 block a_3 AcroForm=a AcroForm_Flags=4", "0 block b AcroForm=- AcroForm_Flags=4",
                "0 block b_1 AcroForm=b AcroForm_Flags=4", "1 field c F=4"}));
  EXPECT_TRUE(korvid::testing::QpdfCheckPasses(dir_.File("twice.pdf")));
}

}  // namespace
