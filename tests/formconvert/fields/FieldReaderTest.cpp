// Reading form fields into block properties: small real documents, one
// widget each, read through the viewer's forms layer.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FormConvertHarness.h"
#include "formconvert/batch/Errors.h"
#include "formconvert/fields/AcroFormAnotation.h"
#include "support/RawPdf.h"
#include "support/TempDir.h"

namespace {

using korvid::testing::FormConvertHarness;
using korvid::testing::RawPdf;
using korvid::testing::TempDir;

// Object 4 is the widget (on the page's Annots); objects 6 on are extra.
std::string OneWidgetPdf(const std::string& widget, const std::string& pageExtra = "",
                         const std::vector<std::string>& more = {}) {
  // Objects in order: catalog 1 (its AcroForm holds a default appearance and Helvetica as object
  // 5), page tree 2, page 3, widget 4 and font 5.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /DR << /Font << /Helv 5 0 R >> >> "
      "/DA (/Helv 0 Tf 0 g) >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] " + pageExtra + " >>",
      "<< /Type /Annot /Subtype /Widget " + widget + " >>", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  // Extra objects are appended and so are numbered from 6 on.
  objects.insert(objects.end(), more.begin(), more.end());
  return RawPdf("1.7", objects);
}

// Each property as text: a colour as "space: v0 v1 v2 v3" (16.16 values).
std::map<std::string, std::string> Texts(const CAcroFormField& field) {
  std::map<std::string, std::string> texts;
  for (const auto& [tag, property] : field.Properties()) {
    if (!property->IsColorProperty()) {
      texts[tag] = property->ASTextValue().UTF8();
      continue;
    }
    const host::PDColorValue& c = property->ColorValue();
    texts[tag] = std::to_string(static_cast<int>(c.space)) + ":";
    for (host::ASFixed v : c.value) texts[tag] += " " + std::to_string(v);
  }
  return texts;
}

class FieldReader : public ::testing::Test {
 protected:
  // Passes the language and decimal separator to the harness; the default is English with '.'.
  explicit FieldReader(const std::string& language = "ENU", char separator = '.') : fc_(language, separator) {}

  // Reads the widget of a one-page document as a conversion does.
  std::map<std::string, std::string> Read(const std::string& pdf) {
    CAcroFormField field = Field(pdf);
    // The page's Rotate value goes to the two readers that take a rotation.
    const int rotation = page_->Rotate();
    field.ObtainAcroFieldName();
    field.ObtainAcroFieldDescription();
    field.ObtainAcroFieldStatus();
    field.ObtainAcroFieldRotation(rotation);
    field.ObtainAcroFieldBorderStyle();
    field.ObtainAcroFieldColors();
    field.ObtainAcroFieldDefaultTextProperties(rotation);
    field.ObtainAcroFieldGeneralAppearance();
    // Records page 1 as the field's original page, which appears as Korvid:field:pagenumber "1".
    field.SetOriginalNameAndPage(1);
    return Texts(field);
  }

  CAcroFormField Field(const std::string& pdf) {
    // Each document gets a new file name (form1.pdf, form2.pdf, ...), so earlier documents are not
    // overwritten.
    const std::string path = dir_.File("form" + std::to_string(++count_) + ".pdf");
    std::ofstream(path, std::ios::binary) << pdf;
    viewer::Document& doc = fc_.Harness().Open(path);
    page_ = doc.GetPDDoc()->AcquirePage(0);
    // Wraps the first annotation of page 0, which in OneWidgetPdf is always the widget.
    return CAcroFormField(doc.GetPageView(), page_->GetAnnot(0));
  }

  // dir_ is declared before fc_, so the folder is created before the harness and removed only
  // after it.
  TempDir dir_;
  FormConvertHarness fc_;
  // Kept as a member so tests can inspect the page after Field returns.
  host::PDPage page_;
  int count_ = 0;
};

struct ReaderCase {
  const char* what;
  std::string pdf;
  std::map<std::string, std::string> expected;  // "" in expected: the tag is absent
};

// A text field named t with a 100 by 30 rectangle. An automatic size takes two thirds of the
// height, 20, or on a page turned 90 degrees two thirds of the width, 66.7.
constexpr const char* kText = "/FT /Tx /T (t) /Rect [100 100 200 130] ";

std::vector<ReaderCase> ReaderCases() {
  return {
      {"automatic size: two thirds of the height",
       OneWidgetPdf(std::string(kText) + "/DA (/Helv 0 Tf 0 g)"),
       {{"fontsize", "20.0"}, {"fitmethod", "auto"}, {"fontname", "Helvetica"}}},
      {"automatic size on a turned page: two thirds of the width",
       OneWidgetPdf(std::string(kText) + "/DA (/Helv 0 Tf 0 g)", "/Rotate 90"),
       {{"fontsize", "66.7"}, {"fitmethod", "auto"}}},
      {"fixed size, spacing and scaling",
       OneWidgetPdf(std::string(kText) + "/DA (/Helv 12 Tf 0.25 Tc 100 Tz 1 0 0 rg)"),
       {{"fontsize", "12.0"},
        {"fitmethod", "clip"},
        {"charspacing", "0.250"},
        {"horizscaling", "100.0"},
        {"wordspacing", "0.0"},
        {"textrendering", "0.0"},
        {"fillcolor", "1: 65536 0 0 0"},
        {"textflow", ""},
        {"alignment", ""},
        {"Korvid:field:type", "textfield"}}},
      {"centred single line: a position, no alignment",
       OneWidgetPdf(std::string(kText) + "/Q 1 /DA (/Helv 9 Tf)"),
       {{"position", "50 50"}, {"alignment", ""}, {"textflow", ""}}},
      {"centred multi-line: flowing, aligned",
       OneWidgetPdf(std::string(kText) + "/Ff 4096 /Q 1 /DA (/Helv 9 Tf)"),
       {{"position", "50 50"}, {"alignment", "center"}, {"textflow", "true"}}},
      {"multi-line without quadding: left",
       OneWidgetPdf(std::string(kText) + "/Ff 4096 /DA (/Helv 9 Tf)", "", {}),
       {{"position", "0 50"}, {"alignment", "left"}}},
      {"push button: always its caption",
       OneWidgetPdf("/FT /Btn /Ff 65536 /T (go) /Rect [0 0 50 20] /MK << /CA (Go!) >> /DA (/Helv 9 Tf)"),
       {{"defaulttext", "Go!"}, {"Korvid:field:type", "pushbutton"}}},
      {"check box with a default: its caption; Off and On in either order",
       OneWidgetPdf("/FT /Btn /T (c) /DV /On /Rect [0 0 20 20] /MK << /CA (4) >> /AP << /N << /On 6 0 R /Off 6 0 R >> "
                    ">> /DA (/ZaDb 0 Tf)",
                    "", {"<< /Length 0 >>\nstream\n\nendstream"}),
       {{"defaulttext", "4"}, {"Korvid:field:value", "On"}, {"Korvid:field:type", "checkbox"}}},
      {"check box without a default keeps the DV text",
       OneWidgetPdf("/FT /Btn /T (c) /Rect [0 0 20 20] /MK << /CA (4) >> /AP << /N << /Off 6 0 R /Yes 6 0 R >> >>", "",
                    {"<< /Length 0 >>\nstream\n\nendstream"}),
       {{"defaulttext", ""}, {"Korvid:field:value", "Yes"}}},
      {"radio whose state is the group's default: its caption",
       OneWidgetPdf("/Parent 6 0 R /AS /Yes /Rect [0 0 20 20] /MK << /CA (l) >>", "",
                    {"<< /FT /Btn /Ff 32768 /T (r) /DV /Yes /Kids [4 0 R] >>"}),
       {{"defaulttext", "l"}, {"Name", "r"}, {"Korvid:field:type", "radiobutton"}}},
      {"radio sibling in another state keeps the DV text",
       OneWidgetPdf("/Parent 6 0 R /AS /Off /Rect [0 0 20 20] /MK << /CA (l) >>", "",
                    {"<< /FT /Btn /Ff 32768 /T (r) /DV /Yes /Kids [4 0 R] >>"}),
       {{"defaulttext", ""}}},
      {"colours: integers clamped, transparent not converted",
       OneWidgetPdf(std::string(kText) + "/MK << /BG [0 1 0] /BC [40000] >>"),
       {{"backgroundcolor", "1: 0 65536 0 0"}, {"bordercolor", "0: 2147483647 0 0 0"}}},
      {"colours: an empty array gives none",
       OneWidgetPdf(std::string(kText) + "/MK << /BG [] /BC [0 0] >>"),
       {{"backgroundcolor", ""}, {"bordercolor", ""}}},
      {"widget turned 90 degrees, printable",
       OneWidgetPdf(std::string(kText) + "/F 4 /MK << /R 90 >>"),
       {{"orientate", "west"}, {"Status", "active"}}},
      {"hidden widget", OneWidgetPdf(std::string(kText) + "/F 6"), {{"orientate", "north"}, {"Status", "ignore"}}},
      {"no flags: no status", OneWidgetPdf(kText), {{"Status", ""}}},
      {"an appearance without a font leaves the font name unset",
       OneWidgetPdf("/FT /Tx /T (t) /Rect [0 0 10 10] /DA (0 g)", "", {}),
       {{"fontname", ""}}},
      {"inherited kind, description, default text and name through the parent",
       OneWidgetPdf("/Parent 6 0 R /Rect [0 0 10 10]", "",
                    {"<< /FT /Tx /T (form) /TU (Your name) /DV <FEFF00C40042> /Kids [4 0 R] /Parent 7 0 R >>",
                     "<< /T (outer) /Kids [6 0 R] >>"}),
       {{"Name", "outer.form"},
        {"Korvid:field:name", "outer.form"},
        {"Description", "Your name"},
        {"defaulttext",
         "\xC3\x84"
         "B"},
        {"Korvid:field:pagenumber", "1"},
        {"Subtype", "Text"}}},
      {"a parent chain that loops ends",
       OneWidgetPdf("/T (loop) /Rect [0 0 10 10] /Parent 6 0 R", "", {"<< /Parent 7 0 R >>", "<< /Parent 6 0 R >>"}),
       {{"Korvid:field:type", "unknown"}, {"Name", "loop"}}},
  };
}

TEST_F(FieldReader, DerivesBlockPropertiesFromTheField) {
  for (const ReaderCase& c : ReaderCases()) {
    SCOPED_TRACE(c.what);
    const std::map<std::string, std::string> texts = Read(c.pdf);
    // An empty expected value means the tag must be absent. The one exception is defaulttext,
    // where it means the tag is present with empty text.
    for (const auto& [tag, value] : c.expected) {
      const auto found = texts.find(tag);
      if (value.empty() && tag != "defaulttext") {
        EXPECT_EQ(found, texts.end()) << tag << " = " << (found == texts.end() ? "" : found->second);
      } else {
        // Stops the test on a missing tag, since the next line reads the found entry.
        ASSERT_NE(found, texts.end()) << tag;
        EXPECT_EQ(found->second, value) << tag;
      }
    }
  }
}

class GermanFieldReader : public FieldReader {
 protected:
  GermanFieldReader() : FieldReader("DEU", ',') {}
};

// Numbers take the separator of the language, never the C locale's.
TEST_F(GermanFieldReader, NumbersUseTheLanguagesSeparatorWhateverTheCLocale) {
  // The locale name is copied into a string because a later setlocale call may overwrite the text
  // it points to.
  const char* saved = std::setlocale(LC_ALL, nullptr);
  const std::string before = saved ? saved : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // Read through the German harness, whose separator is ','.
  const auto german = Read(OneWidgetPdf(std::string(kText) + "/DA (/Helv 0 Tf 0.25 Tc 100 Tz)"));
  // The global separator is switched to '.' while the C locale is still German. The second read
  // shows that only this setting decides the separator.
  cDecimalSeparator = '.';
  const auto english = Read(OneWidgetPdf(std::string(kText) + "/DA (/Helv 0 Tf 0.25 Tc 100 Tz)"));
  // The C locale is restored before the checks, so a failed check does not leave it German for
  // later tests.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(german.at("charspacing"), "0,250");
  EXPECT_EQ(german.at("horizscaling"), "100,0");
  EXPECT_EQ(german.at("fontsize"), "20,0");
  EXPECT_EQ(english.at("charspacing"), "0.250");
  EXPECT_EQ(english.at("horizscaling"), "100.0");
}

TEST_F(FieldReader, EmptyNamesAndFieldsOfSeveralWidgets) {
  CAcroFormField unnamed = Field(OneWidgetPdf("/FT /Tx /Rect [0 0 10 10]"));
  unnamed.ObtainAcroFieldName();
  EXPECT_TRUE(unnamed.EmptyName());
  // A name that is only the UTF-16 byte-order mark also counts as empty.
  CAcroFormField utf16Empty = Field(OneWidgetPdf("/FT /Tx /T <FEFF> /Rect [0 0 10 10]"));
  utf16Empty.ObtainAcroFieldName();
  EXPECT_TRUE(utf16Empty.EmptyName());

  const std::string shared =
      OneWidgetPdf("/Parent 6 0 R /Rect [0 0 10 10]", "", {"<< /FT /Tx /T (twice) /Kids [4 0 R 7 0 R] >>"});
  CAcroFormField widget = Field(shared);
  widget.ObtainAcroFieldName();
  // Without a collector, IsUnique reports true.
  EXPECT_TRUE(widget.IsUnique()) << "nothing to record without a collector";
  pErrorCollector = std::make_unique<CErrorCollector>();
  // With a collector, the first call records one not-unique error; the repeated call adds nothing.
  EXPECT_FALSE(widget.IsUnique());
  EXPECT_FALSE(widget.IsUnique());
  ASSERT_EQ(pErrorCollector->Count(), 1) << "once per field and page";
  EXPECT_EQ(pErrorCollector->ErrorCollected(ErrorFieldNotUnique)->FieldName(), "twice");
  // Removes the global collector so later tests start without one.
  pErrorCollector.reset();
}

// Removal takes the widget off its page and unlinks its actions; without
// an A entry the AA entry stays.
TEST_F(FieldReader, RemovalUnlinksTheActionsOnly) {
  // The action's /Next refers to object 6, which is the action itself.
  const std::string action = "<< /S /JavaScript /JS (1) /Next 6 0 R >>";
  CAcroFormField withAction = Field(OneWidgetPdf(std::string(kText) + "/A 6 0 R /AA << /K 6 0 R >>", "", {action}));
  // Returns 0 with the widget gone from the page and both A and AA removed.
  EXPECT_EQ(withAction.RemoveAcroField(page_), 0);
  EXPECT_EQ(page_->NumAnnots(), 0);
  EXPECT_FALSE(withAction.GetAcroFieldCosObj().DictKnown("A"));
  EXPECT_FALSE(withAction.GetAcroFieldCosObj().DictKnown("AA"));
  // The second removal of the same widget returns -1.
  EXPECT_EQ(withAction.RemoveAcroField(page_), -1) << "not on the page any more: nothing else goes";

  CAcroFormField withoutAction = Field(OneWidgetPdf(std::string(kText) + "/AA << /K 6 0 R >>", "", {action}));
  // Without an A entry the result is -1, yet the widget still leaves the page and its AA entry
  // stays.
  EXPECT_EQ(withoutAction.RemoveAcroField(page_), -1);
  EXPECT_EQ(page_->NumAnnots(), 0);
  EXPECT_TRUE(withoutAction.GetAcroFieldCosObj().DictKnown("AA"));
}

}  // namespace
