// The conversion commands as a person uses them: the viewer binary with both
// plug-ins runs a script, saves, and the saved file is read back with
// pikepdf and checked with qpdf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RawPdf.h"
#include "support/TempDir.h"
#include "support/ViewerRun.h"

namespace {

using korvid::testing::RawPdf;
using korvid::testing::TempDir;

// Folder of sample forms. Tests that need it are skipped when it is absent.
constexpr const char* kCorpus = "/work/shared/corpus/forms";

// Splits on '\n' without keeping the newline. A final newline adds no empty element: "a\nb\n"
// gives {"a", "b"}, while "a\n\nb" gives {"a", "", "b"}. When no newline is left, end is npos, the
// rest of the text is taken, and start jumps to the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The lines a checking script prints about a file.
std::vector<std::string> Python(const std::string& script, const std::string& file) {
  const std::string command =
      "/usr/bin/python3 '" KORVID_SOURCE_DIR "/tests/formconvert/fields/" + script + "' '" + file + "'";
  std::string text;
  FILE* out = popen(command.c_str(), "r");
  // If the process cannot be started, the test gets no lines, so later expectations on the report
  // fail.
  if (!out) return {};
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  // A non-zero exit status fails the test, but the lines read so far are still returned.
  EXPECT_EQ(pclose(out), 0) << command;
  return Lines(text);
}

bool QpdfCheckPasses(const std::string& path) {
  // qpdf's output is thrown away; only its exit status decides, and zero means the check passed.
  const std::string command = "qpdf --check '" + path + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Keeps only the viewer's "alert:" lines, in the order they were printed.
std::vector<std::string> Alerts(const std::vector<std::string>& lines) {
  std::vector<std::string> alerts;
  for (const std::string& line : lines) {
    if (line.starts_with("alert:")) alerts.push_back(line);
  }
  return alerts;
}

// Each test gets a fresh temporary folder. The scripts are given its path and name their files
// there by bare names such as form.pdf.
class ConversionScripts : public ::testing::Test {
 protected:
  ViewerRun Run(const std::string& script) {
    ViewerRun run = RunViewer(dir_.Path().string(), script);
    // A failing viewer run fails the test and shows its error output.
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }
  std::string File(const std::string& name) const { return dir_.File(name); }

  TempDir dir_;
};

// Every file of the corpus: one block per named widget of a wanted kind, on
// its page, over the widget, with the field's name, kind, page and state.
TEST_F(ConversionScripts, TheDocumentCommandConvertsEveryCorpusFile) {
  if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no form corpus at " << kCorpus;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    // Only .pdf files in the corpus folder are converted.
    if (entry.path().extension() != ".pdf") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const std::string out = File(name + "-converted.pdf");
    // Opens the file, converts the whole document and saves the result under the input's stem with
    // a "-converted" suffix.
    Run("open \"" + entry.path().string() + "\"\nmenu Zolt:MarkUp_AcroFormDocConversion\nsave-as \"" + out + "\"\n");
    const std::vector<std::string> report = Python("converted_fields.py", out);
    ASSERT_FALSE(report.empty());
    // Any line the checker starts with MISMATCH fails the test.
    for (const std::string& line : report) EXPECT_FALSE(line.starts_with("MISMATCH")) << line;
    // One corpus file is expected to give no widgets and no blocks. Every other file must give at
    // least some.
    if (name == "shared-unnamed-field") {
      EXPECT_EQ(report.back(), "widgets 0 blocks 0");
    } else {
      EXPECT_NE(report.back(), "widgets 0 blocks 0");
    }
    // Every saved result must also pass qpdf's structural check.
    EXPECT_TRUE(QpdfCheckPasses(out));
  }
}

// Page 1: a text field "text", a list box "list" and a push button "push"
// (with actions); a second, empty page.
void WriteThreeFieldForm(const std::string& path, bool tagged = false) {
  // The dictionary text all three widgets share; each field appends its kind, name and rectangle
  // to it.
  const std::string widget = "/Type /Annot /Subtype /Widget /F 4 /DA (/Helv 10 Tf 0 g) ";
  // Judging by the references, objects are numbered from 1 in list order: catalog 1, page tree 2,
  // first page 3, fields 4 to 6, font 7, the shared action 8 and the empty second page 9.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] /DR << /Font << /Helv 7 0 R >> >> >> " +
          std::string(tagged ? "/MarkInfo << /Marked true >> " : "") + ">>",
      "<< /Type /Pages /Kids [3 0 R 9 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 6 0 R] >>",
      "<< " + widget + "/FT /Tx /T (text) /Rect [50 700 250 720] >>",
      "<< " + widget + "/FT /Ch /T (list) /Rect [50 600 250 680] /Opt [(a) (b)] /A 8 0 R /AA << /K 8 0 R >> >>",
      "<< " + widget + "/FT /Btn /Ff 65536 /T (push) /Rect [50 550 150 570] /MK << /CA (Go) >> /A 8 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /S /JavaScript /JS (app.alert\\(1\\)) >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
  };
  std::ofstream(path, std::ios::binary) << RawPdf("1.7", objects);
}

// The options dialog set as a person would: kinds, then the three choices.
std::string Options(bool onlyText, const char* converted, const char* again, const char* others) {
  // The dialog block is written before the menu line that opens the options dialog. The answers
  // are therefore in place when the dialog appears.
  std::string block = "dialog Zolt:ConversionOptions\n";
  // With onlyText, three kind boxes are set to 0, leaving text fields as the only kind wanted.
  if (onlyText) block += "  check 6 0\n  check 7 0\n  check 5 0\n";
  // The three arguments are control ids, each set to 1. They choose what happens to converted
  // fields, to fields converted again and to fields of the kinds not wanted.
  block += std::string("  check ") + converted + " 1\n  check " + again + " 1\n  check " + others + " 1\n";
  return block + "  press 1\nend\nmenu Zolt:MarkUp_AcroFormOptions\n";
}

TEST_F(ConversionScripts, ModesChooseTheKindsAndWhatBecomesOfTheFields) {
  WriteThreeFieldForm(File("form.pdf"));
  // Text fields only; the others stay.
  Run("open form.pdf\n" + Options(true, "12", "9", "15") +
      "menu Zolt:MarkUp_AcroFormPageConversion\nsave-as keep.pdf\n");
  // With choice "15", all three widgets stay on page 0 and only text gets a block. The empty page
  // 1 lists no annotations, and list and push keep their actions.
  EXPECT_EQ(Python("form_state.py", File("keep.pdf")),
            (std::vector<std::string>{"0 annots text list push", "0 block text field=text link=text", "1 annots ",
                                      "field text A=no AA=no", "field list A=yes AA=yes", "field push A=yes AA=no"}));
  // The others are taken off the page and their actions unlinked; they stay
  // in the form's field list.
  Run("open form.pdf\n" + Options(true, "12", "9", "16") +
      "menu Zolt:MarkUp_AcroFormPageConversion\nsave-as remove.pdf\n");
  // With choice "16", only text is left among page 0's annotations, and every field has lost both
  // its A and its AA entries.
  EXPECT_EQ(Python("form_state.py", File("remove.pdf")),
            (std::vector<std::string>{"0 annots text", "0 block text field=text link=text", "1 annots ",
                                      "field text A=no AA=no", "field list A=no AA=no", "field push A=no AA=no"}));
  EXPECT_TRUE(QpdfCheckPasses(File("remove.pdf")));
}

TEST_F(ConversionScripts, ConvertedAgainRefillsOrMakesNewBlocks) {
  WriteThreeFieldForm(File("form.pdf"));
  // Running the page command twice shows what becomes of a field that has already been converted.
  const std::string twice = "menu Zolt:MarkUp_AcroFormPageConversion\nmenu Zolt:MarkUp_AcroFormPageConversion\n";
  Run("open form.pdf\n" + Options(true, "12", "10", "15") + twice + "save-as update.pdf\n");
  EXPECT_EQ(Python("form_state.py", File("update.pdf"))[1], "0 block text field=text link=text");
  EXPECT_EQ(Python("form_state.py", File("update.pdf"))[2], "1 annots ");
  // With "9", the second run makes a new block. The old one keeps the name "text" but loses its
  // link ("-"), and the new "text_1" carries the link.
  Run("open form.pdf\n" + Options(true, "12", "9", "15") + twice + "save-as new.pdf\n");
  const std::vector<std::string> state = Python("form_state.py", File("new.pdf"));
  // Makes sure indexes 1 and 2 exist before they are read.
  ASSERT_GE(state.size(), 3u);
  EXPECT_EQ(state[1], "0 block text field=text link=-");
  EXPECT_EQ(state[2], "0 block text_1 field=text link=text");
}

// A tagged document keeps its fields whatever the mode, and the mode says
// keep from then on: an untagged document converted next keeps its fields
// too.
TEST_F(ConversionScripts, TaggedDocumentsKeepTheirFields) {
  WriteThreeFieldForm(File("tagged.pdf"), true);
  WriteThreeFieldForm(File("form.pdf"));
  // Chosen before the tagged document is open: with it in front, the
  // remove choices cannot be made.
  Run(Options(false, "13", "9", "16") +
      "open tagged.pdf\nmenu Zolt:MarkUp_AcroFormPageConversion\nsave-as out.pdf\nclose\n"
      "open form.pdf\nmenu Zolt:MarkUp_AcroFormPageConversion\nsave-as after.pdf\n");
  // Both files keep all three widgets on page 0 and get blocks for list and text. The untagged one
  // keeps them because the tagged run left the mode at keep.
  for (const char* file : {"out.pdf", "after.pdf"}) {
    SCOPED_TRACE(file);
    const std::vector<std::string> state = Python("form_state.py", File(file));
    ASSERT_GE(state.size(), 4u);
    EXPECT_EQ(state[0], "0 annots text list push");
    EXPECT_EQ(state[1], "0 block list field=list link=list");
    EXPECT_EQ(state[3], "0 block text field=text link=text");
  }
}

TEST_F(ConversionScripts, FieldsWithSeveralWidgetsAndSharedNamesGiveOneAlert) {
  // Every widget's appearance string sets font size 0.
  const std::string widget = "/Type /Annot /Subtype /Widget /F 4 /DA (/Helv 0 Tf 0 g) ";
  // Object 4 is the parent field "choice" with widget kids 5 and 6. Objects 7 and 8 are two
  // separate text fields that are both named "same".
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 7 0 R 8 0 R] >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R 6 0 R 7 0 R 8 0 R] >>",
      "<< /FT /Btn /Ff 32768 /T (choice) /Kids [5 0 R 6 0 R] >>",
      "<< " + widget + "/Parent 4 0 R /Rect [50 700 70 720] >>",
      "<< " + widget + "/Parent 4 0 R /Rect [50 650 70 670] >>",
      "<< " + widget + "/FT /Tx /T (same) /Rect [100 700 300 720] >>",
      "<< " + widget + "/FT /Tx /T (same) /Rect [100 650 300 670] >>",
  };
  std::ofstream(File("names.pdf"), std::ios::binary) << RawPdf("1.7", objects);
  // Converts page 1 without saving; only the alerts printed during the run are checked.
  const ViewerRun run = Run("open names.pdf\nmenu Zolt:MarkUp_AcroFormPageConversion\n");
  // Exactly one alert holds both reports, with its lines joined by literal \n as the viewer prints
  // them. "choice" is listed once although it has two widgets, and the renaming of "choice" and
  // "same" appears as changed Name values.
  EXPECT_EQ(Alerts(run.out),
            std::vector<std::string>{
                "alert: These fields have more than one widget; each widget became a block of its own:\\n"
                " choice on page 1\\n"
                "The block tool changed these values (names made unique, texts shortened):\\n"
                " Name of choice on page 1\\n"
                " Name of same on page 1"});
}

// Each page is its own undo step, and the view ends on the page it started
// on: undo there takes back that page's blocks only.
TEST_F(ConversionScripts, TheDocumentCommandMakesOneUndoStepPerPage) {
  // Every widget is a text field with the same rectangle. Each of the two pages carries one
  // widget.
  const std::string widget = "/Type /Annot /Subtype /Widget /F 4 /FT /Tx /DA (/Helv 10 Tf 0 g) /Rect [50 700 250 720] ";
  std::ofstream(File("two.pdf"), std::ios::binary)
      << RawPdf("1.7", {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 6 0 R] >> >>",
                        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R] >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [6 0 R] >>",
                        "<< " + widget + "/T (first) >>", "<< " + widget + "/T (second) >>"});
  const ViewerRun run =
      Run("open two.pdf\nmenu Zolt:MarkUp_AcroFormDocConversion\nmenu Zolt:Undo_Markup_Block\nsave-as undone.pdf\n");
  // Collects the "page:" lines the viewer prints when the view changes page.
  std::vector<std::string> pages;
  for (const std::string& line : run.out) {
    if (line.starts_with("page:")) pages.push_back(line);
  }
  // The view moves to page 2 and back to page 1. The undo done there removes page 1's block only,
  // so just "second" keeps a block.
  EXPECT_EQ(pages, (std::vector<std::string>{"page: 2 of 2", "page: 1 of 2"}));
  EXPECT_EQ(Python("form_state.py", File("undone.pdf")),
            (std::vector<std::string>{"0 annots first", "1 annots second", "1 block second field=second link=second",
                                      "field first A=no AA=no", "field second A=no AA=no"}));
}

// Page 1: "text" (device 50,72 - 250,92), "list" (50,112 - 250,192) and
// "push" (50,222 - 150,242); page 2: "other" (300,72 - 500,92).
void WriteSelectionForm(const std::string& path) {
  // Device y is 792 minus PDF y: the text widget's 700 to 720 becomes 72 to 92, and the list's 600
  // to 680 becomes 112 to 192. The clicks below aim at these spans.
  const std::string widget = "/Type /Annot /Subtype /Widget /F 4 /DA (/Helv 10 Tf 0 g) ";
  std::ofstream(path, std::ios::binary) << RawPdf(
      "1.7", {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 6 0 R 7 0 R 8 0 R] >> >>",
              "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R 6 0 R 7 0 R] >>",
              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [8 0 R] >>",
              "<< " + widget + "/FT /Tx /T (text) /Rect [50 700 250 720] >>",
              "<< " + widget + "/FT /Ch /T (list) /Rect [50 600 250 680] >>",
              "<< " + widget + "/FT /Btn /Ff 65536 /T (push) /Rect [50 550 150 570] >>",
              "<< " + widget + "/FT /Tx /T (other) /Rect [300 700 500 720] >>"});
}

// Keeps the block lines, cut before " field=". For example, "0 block text field=text link=text"
// becomes "0 block text".
std::vector<std::string> Blocks(const std::vector<std::string>& state) {
  std::vector<std::string> blocks;
  for (const std::string& line : state) {
    if (line.find(" block ") != std::string::npos) blocks.push_back(line.substr(0, line.find(" field=")));
  }
  return blocks;
}

// The form tool's clicks, Shift+clicks, clearing click, delete and cut keep
// the conversion's record of selected widgets: the selected-fields command
// converts exactly those, or is disabled with none.
TEST_F(ConversionScripts, TheSelectedFieldsCommandConvertsTheWidgetsTheFormToolSelected) {
  WriteSelectionForm(File("sel.pdf"));
  // The first click selects text. The list is added and then taken away again by the same click
  // with the trailing 1, and push is added at y 232. Only text and push become blocks.
  Run("open sel.pdf\ntool Form\nclick 100 80\nclick 100 150 1\nclick 100 150 1\nclick 100 232 1\n"
      "menu Zolt:MarkUp_AcroFormActiveFieldConversion\nsave-as picked.pdf\n");
  EXPECT_EQ(Blocks(Python("form_state.py", File("picked.pdf"))),
            (std::vector<std::string>{"0 block push", "0 block text"}));

  // Empties the selection three ways: a click on bare page at 400,400, Clear after selecting text,
  // and Cut after selecting list. The selected-fields command is tried after each.
  const ViewerRun cleared =
      Run("open sel.pdf\ntool Form\nclick 100 80\nclick 400 400\nmenu Zolt:MarkUp_AcroFormActiveFieldConversion\n"
          "click 100 80\nmenu Clear\nmenu Zolt:MarkUp_AcroFormActiveFieldConversion\n"
          "click 100 150\nmenu Cut\nmenu Zolt:MarkUp_AcroFormActiveFieldConversion\n");
  // Each of the three attempts must report the command as disabled.
  EXPECT_EQ(std::count(cleared.out.begin(), cleared.out.end(), "disabled: Zolt:MarkUp_AcroFormActiveFieldConversion"),
            3);
}

// Pasted widgets are all recorded; widgets selected on two pages become
// blocks on their own pages, and undo on a page takes back its blocks only.
TEST_F(ConversionScripts, SelectedWidgetsAreConvertedOnTheirOwnPages) {
  WriteSelectionForm(File("sel.pdf"));
  // Everything on page 1 is copied and pasted onto page 2, then "other" is added at 400,80. All
  // four blocks land on page 2 (index 1), and the pasted copies get "_1" names.
  Run("open sel.pdf\ntool Form\nmenu SelectAll\nmenu Copy\npage 2\nmenu Paste\nclick 400 80 1\n"
      "menu Zolt:MarkUp_AcroFormActiveFieldConversion\nsave-as pasted.pdf\n");
  EXPECT_EQ(Blocks(Python("form_state.py", File("pasted.pdf"))),
            (std::vector<std::string>{"1 block list_1", "1 block other", "1 block push_1", "1 block text_1"}));

  // Selects text on page 1 and other on page 2, then converts from page 1 and undoes there.
  Run("open sel.pdf\ntool Form\nclick 100 80\npage 2\nclick 400 80 1\npage 1\n"
      "menu Zolt:MarkUp_AcroFormActiveFieldConversion\nsave-as both.pdf\n"
      "menu Zolt:Undo_Markup_Block\nsave-as undone.pdf\n");
  EXPECT_EQ(Blocks(Python("form_state.py", File("both.pdf"))),
            (std::vector<std::string>{"0 block text", "1 block other"}));
  // The undo on page 1 removes only that page's block; page 2's block stays.
  EXPECT_EQ(Blocks(Python("form_state.py", File("undone.pdf"))), std::vector<std::string>{"1 block other"});
  EXPECT_TRUE(QpdfCheckPasses(File("undone.pdf")));
}

// A file whose permission word lacks form filling, and a dynamic XFA form:
// the page and document commands are disabled; the options are not.
TEST_F(ConversionScripts, DocumentsThatForbidFormFillingCannotBeConverted) {
  WriteThreeFieldForm(File("plain.pdf"));
  // qpdf writes an encrypted copy with --form=n, so the copy's permissions no longer include form
  // filling.
  ASSERT_EQ(
      std::system(
          ("qpdf --encrypt '' owner 256 --form=n -- '" + File("plain.pdf") + "' '" + File("nofill.pdf") + "'").c_str()),
      0);
  // The XFA config packet demands dynamic rendering. It is stored as a stream whose Length is the
  // text's size.
  const std::string config =
      "<config><acrobat><acrobat7><dynamicRender>required</dynamicRender></acrobat7></acrobat></config>";
  std::ofstream(File("dynamic.pdf"), std::ios::binary) << RawPdf(
      "1.7", {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [] /XFA [(config) 4 0 R] >> >>",
              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
              "<< /Length " + std::to_string(config.size()) + " >>\nstream\n" + config + "\nendstream"});
  // In both files, both conversion commands must be reported disabled.
  for (const char* file : {"nofill.pdf", "dynamic.pdf"}) {
    SCOPED_TRACE(file);
    const ViewerRun run = Run(std::string("open ") + file +
                              "\nmenu Zolt:MarkUp_AcroFormPageConversion\nmenu Zolt:MarkUp_AcroFormDocConversion\n"
                              "menu Zolt:MarkUp_AcroFormOptions\n");
    const std::vector<std::string>& out = run.out;
    EXPECT_NE(std::find(out.begin(), out.end(), "disabled: Zolt:MarkUp_AcroFormPageConversion"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "disabled: Zolt:MarkUp_AcroFormDocConversion"), out.end());
    // No disabled line may appear for the options command.
    EXPECT_EQ(std::find(out.begin(), out.end(), "disabled: Zolt:MarkUp_AcroFormOptions"), out.end());
  }
}

}  // namespace
