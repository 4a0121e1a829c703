// The forms layer reads each widget's field, name, rotation, border and
// default appearance from the widget's own dictionary and its parents.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>

#include <qpdf/QPDF.hh>

#include "support/PdfTestSupport.h"
#include "viewer/pdf/forms/DefaultAppearance.h"
#include "viewer/pdf/forms/FormsLayer.h"

namespace {

using host::CosObj;
using korvid::test::OpenDoc;
using korvid::test::ScratchFolder;
using korvid::test::WritePdf;

// Converts to 16.16 fixed point, rounding half away from zero: Fixed(0.5) is 32768 and
// Fixed(-0.25) is -16384.
constexpr host::ASFixed Fixed(double v) { return static_cast<host::ASFixed>(v * 65536 + (v < 0 ? -0.5 : 0.5)); }

// A one-page document with one widget annotation. chain[0] is the widget;
// each further dictionary becomes the Parent of the one before it (with
// cycle, the last one's Parent is the widget again). form holds the keys of
// the form dictionary, whose DR names the font F1 as a subset of Arial.
struct WidgetFixture {
  std::vector<std::string> chain = {};
  std::string form = {};
  // Only the last chain entry's Parent is changed, so a one-entry chain with cycle set becomes its
  // own Parent.
  bool cycle = false;
};

// Each OpenWidget call replaces both the open document and the forms layer, so a CosObj from an
// earlier call belongs to a document that has since been destroyed.
class FormsLayerTest : public ::testing::Test {
 protected:
  // Opens a document written from the fixture; the widget is annotation 0 of page 0.
  CosObj OpenWidget(const WidgetFixture& fixture) {
    // The counter gives each call its own file name inside the one scratch folder.
    const auto path = folder_ / ("widget" + std::to_string(++files_) + ".pdf");
    WritePdf(path, [&](QPDF& qpdf) {
      QPDFObjectHandle page = korvid::test::AddPage(qpdf, {});
      std::vector<QPDFObjectHandle> dicts;
      for (const std::string& text : fixture.chain) {
        // Each text becomes an indirect object, so the Parent links below can point at it and can
        // loop back to it.
        dicts.push_back(qpdf.makeIndirectObject(QPDFObjectHandle::parse(&qpdf, text)));
      }
      // Entry i's Parent is entry i + 1, so the last entry is the root of the chain.
      for (std::size_t i = 0; i + 1 < dicts.size(); ++i) dicts[i].replaceKey("/Parent", dicts[i + 1]);
      if (fixture.cycle) dicts.back().replaceKey("/Parent", dicts.front());
      // Only the widget, chain[0], is listed on the page.
      page.replaceKey("/Annots", QPDFObjectHandle::newArray({dicts.front()}));
      // fixture.form is spliced in just before the closing >>, so its keys, such as DA and Q, land
      // in the form dictionary itself next to DR.
      QPDFObjectHandle form =
          QPDFObjectHandle::parse(&qpdf,
                                  "<< /Fields [] /DR << /Font << /F1 << /Type /Font /BaseFont /ABCDEF+Arial >> "
                                  "/F2 << /Type /Font /BaseFont /Courier >> >> >> " +
                                      fixture.form + " >>");
      // The form's Fields array names the last dictionary of the chain.
      form.replaceKey("/Fields", QPDFObjectHandle::newArray({dicts.back()}));
      qpdf.getRoot().replaceKey("/AcroForm", qpdf.makeIndirectObject(form));
    });
    // The old layer is dropped before doc_ is replaced; the new layer is then built from the new
    // document's atoms.
    forms_.reset();
    doc_ = std::make_unique<OpenDoc>(path);
    forms_ = std::make_unique<viewer::pdf::FormsLayer>(doc_->atoms);
    // The widget is read back through the document wrapper, so the returned object belongs to doc_
    // and not to the qpdf instance that wrote the file.
    return (*doc_)->AcquirePage(0)->GetAnnot(0).GetCosObj();
  }

  viewer::pdf::FormsLayer& Forms() { return *forms_; }
  // A null atom prints as (none), the text the case tables use when there is no font.
  std::string AtomText(host::ASAtom atom) { return atom == host::ASAtomNull ? "(none)" : doc_->atoms.Text(atom); }

  ScratchFolder folder_;
  int files_ = 0;
  std::unique_ptr<OpenDoc> doc_;
  std::unique_ptr<viewer::pdf::FormsLayer> forms_;
};

TEST_F(FormsLayerTest, FieldOfAWidgetAndItsQualifiedName) {
  struct Case {
    const char* what;
    WidgetFixture fixture;
    int fieldLevel;  // index into the chain
    std::string name;
  } cases[] = {
      {"merged field", {{"<< /Subtype /Widget /T (a) >>"}}, 0, "a"},
      {"kid of a field", {{"<< /Subtype /Widget >>", "<< /T (p) >>"}}, 1, "p"},
      {"named kid", {{"<< /Subtype /Widget /T (k) >>", "<< /T (p) >>", "<< /T (g) >>"}}, 0, "g.p.k"},
      {"unnamed level skipped", {{"<< /Subtype /Widget /T (k) >>", "<< /Kids [] >>", "<< /T (g) >>"}}, 0, "g.k"},
      {"no name at all", {{"<< /Subtype /Widget >>"}}, 0, ""},
      {"Parent not a dictionary", {{"<< /Subtype /Widget /Parent 5 >>"}}, 0, ""},
      {"empty partial names", {{"<< /Subtype /Widget /T () >>", "<< /T <FEFF> >>", "<< /T (g) >>"}}, 0, "g"},
      {"mixed encodings", {{"<< /Subtype /Widget /T (k) >>", "<< /T <FEFF00E4> >>"}}, 0, "\xE4.k"},
      {"beyond PDFDocEncoding",
       {{"<< /Subtype /Widget /T (k) >>", "<< /T <FEFF4E2D> >>"}},
       0,
       std::string("\xFE\xFF\x4E\x2D\x00.\x00k", 8)},
      {"PDFDocEncoding kept as bytes", {{"<< /Subtype /Widget /T <E4> >>", "<< /T (p) >>"}}, 0, "p.\xE4"},
  };
  // A widget with its own T is its own field (level 0); a widget without T takes its parent, if it
  // has one (level 1). A level without T, or with an empty T (including one holding only a
  // byte-order mark), adds nothing to the name, and a Parent that is not a dictionary ends the
  // walk.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CosObj widget = OpenWidget(c.fixture);
    const CosObj field = Forms().FieldFromWidget(widget);
    CosObj expected = widget;
    // Walks Parent fieldLevel times from the widget to reach the dictionary that the case names as
    // the field.
    for (int i = 0; i < c.fieldLevel; ++i) expected = expected.DictGet("Parent");
    EXPECT_TRUE(field == expected);
    EXPECT_TRUE(Forms().IsValidField(field));
    // When every part fits PDFDocEncoding, the name stays single-byte: UTF-16 parts are narrowed
    // and PDFDocEncoding bytes are kept as they are. Once a part does not fit, the whole name
    // becomes UTF-16BE after FE FF, so the dot and the k each gain a zero byte before them.
    EXPECT_EQ(Forms().FieldQualifiedName(field), c.name);
  }
}

TEST_F(FormsLayerTest, ParentWalksEndOnCyclesAndAfterSixtyFourLevels) {
  const CosObj cyclic = OpenWidget({{"<< /Subtype /Widget /T (a) >>", "<< /T (b) >>", "<< /T (c) >>"}, "", true});
  EXPECT_EQ(Forms().FieldQualifiedName(cyclic), "c.b.a");  // each level once, from the widget up
  host::FormsTextAppearance appearance;
  // Even though the walk meets the cycle, the lookup still succeeds, and with no DA at any level
  // the font stays null.
  EXPECT_TRUE(Forms().DefaultTextAppearance(cyclic, &appearance));
  EXPECT_EQ(appearance.fontName, host::ASAtomNull);

  WidgetFixture deep{{"<< /Subtype /Widget /T (w) >>"}};
  // Builds a chain of 100 dictionaries, where only the 100th carries top, a DA and a Q.
  for (int i = 1; i < 100; ++i) deep.chain.push_back(i == 99 ? "<< /T (top) /DA (/F2 9 Tf) /Q 2 >>" : "<< /T (n) >>");
  const CosObj widget = OpenWidget(deep);
  const std::string name = Forms().FieldQualifiedName(widget);
  // kMaxFieldDepth parts joined by dots give kMaxFieldDepth - 1 dots, so the name stops far short
  // of the 100 levels and never reaches top.
  EXPECT_EQ(std::count(name.begin(), name.end(), '.'), viewer::pdf::kMaxFieldDepth - 1);
  EXPECT_EQ(name.find("top"), std::string::npos);
  ASSERT_TRUE(Forms().DefaultTextAppearance(widget, &appearance));
  EXPECT_EQ(appearance.quadding, 0);  // the Q beyond the limit is not reached
  // The DA with its 9-point size also lies beyond the limit, so the size stays 0.
  EXPECT_EQ(appearance.fontSize, 0);
}

TEST_F(FormsLayerTest, DefaultAppearanceRecord) {
  // Sets only the first component and leaves the space at PDColorValue's default, which is the
  // space a g or G operator is expected to give.
  const auto gray = [](double v) {
    host::PDColorValue c;
    c.value[0] = Fixed(v);
    return c;
  };
  const auto rgb = [](double r, double g, double b) {
    host::PDColorValue c;
    c.space = host::PDColorSpaceCode::DeviceRGB;
    c.value[0] = Fixed(r), c.value[1] = Fixed(g), c.value[2] = Fixed(b);
    return c;
  };
  host::PDColorValue cmyk;
  cmyk.space = host::PDColorSpaceCode::DeviceCMYK;
  cmyk.value[0] = Fixed(0.1), cmyk.value[1] = Fixed(0.2), cmyk.value[2] = Fixed(0.3), cmyk.value[3] = Fixed(0.4);

  struct Case {
    const char* what;
    WidgetFixture fixture;
    std::string font;
    double size;
    host::PDColorValue fill, stroke;
    // These defaults (no spacing, 100 percent scaling, render mode 0, quadding 0) are what a field
    // without such operators is expected to report.
    double charSpacing = 0, wordSpacing = 0, hScale = 100;
    int renderMode = 0, quadding = 0;
  } cases[] = {
      {"subset prefix dropped", {{"<< /T (a) /DA (/F1 12 Tf 0 g) >>"}}, "Arial", 12, gray(0), gray(0)},
      {"plain base font", {{"<< /T (a) /DA (/F2 0 Tf) >>"}}, "Courier", 0, gray(0), gray(0)},
      {"font missing from DR", {{"<< /T (a) /DA (/Helv 8.5 Tf) >>"}}, "Helv", 8.5, gray(0), gray(0)},
      {"colours", {{"<< /T (a) /DA (1 0 0 rg 0 0 1 RG) >>"}}, "(none)", 0, rgb(1, 0, 0), rgb(0, 0, 1)},
      {"cmyk fill, last one wins",
       {{"<< /T (a) /DA (0.5 g 0.1 0.2 0.3 0.4 k 0.7 G) >>"}},
       "(none)",
       0,
       cmyk,
       gray(0.7)},
      {"text state",
       {{"<< /T (a) /DA (0.25 Tc 2 Tw 80 Tz 1 Tr) /Q 1 >>"}},
       "(none)",
       0,
       gray(0),
       gray(0),
       0.25,
       2,
       80,
       1,
       1},
      {"DA and Q from the parent",
       {{"<< >>", "<< /T (p) /DA (/F2 7 Tf) /Q 2 >>"}},
       "Courier",
       7,
       gray(0),
       gray(0),
       0,
       0,
       100,
       0,
       2},
      {"the form's DA and Q",
       {{"<< /T (a) >>"}, "/DA (/F1 10 Tf 0.5 g) /Q 1"},
       "Arial",
       10,
       gray(0.5),
       gray(0),
       0,
       0,
       100,
       0,
       1},
      {"no DA anywhere", {{"<< /T (a) >>"}}, "(none)", 0, gray(0), gray(0)},
      {"damaged DA keeps what came before",
       {{"<< /T (a) /DA (/F2 11 Tf 0.5 g rg ] >> /F1 Tf 12 [ 3 4 <zz> Tc \\(unclosed) >>"}},
       "Courier",
       11,
       gray(0.5),
       gray(0)},
      {"huge numbers saturate",
       {{"<< /T (a) /DA (/F2 99999999999999999999 Tf 1e9 Tc) >>"}},
       "Courier",
       32767.99998,
       gray(0),
       gray(0)},
  };
  // The font name comes from the BaseFont of the DR entry, with the subset tag before the plus
  // sign removed, so F1 reads as Arial; a name missing from DR, such as Helv, is kept as written.
  // Operators apply in order, so a later colour replaces an earlier one. A DA or Q missing from
  // the widget is taken from its parent, and if it is missing there too, from the form.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CosObj widget = OpenWidget(c.fixture);
    host::FormsTextAppearance a;
    // In the damaged DA, the /F2 11 Tf and the 0.5 g before the operand-less rg take effect, and
    // nothing after them does: neither the later /F1 Tf nor the Tc changes the record.
    ASSERT_TRUE(Forms().DefaultTextAppearance(Forms().FieldFromWidget(widget), &a));
    EXPECT_EQ(AtomText(a.fontName), c.font);
    // A size past the ASFixed range saturates to 0x7FFFFFFF, the largest 16.16 value, so sizes
    // above 32767 are compared with that value directly.
    EXPECT_EQ(a.fontSize, c.size > 32767 ? 0x7FFFFFFF : Fixed(c.size));
    EXPECT_EQ(a.fillColor.space, c.fill.space);
    EXPECT_EQ(a.strokeColor.space, c.stroke.space);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(a.fillColor.value[i], c.fill.value[i]) << i;
      EXPECT_EQ(a.strokeColor.value[i], c.stroke.value[i]) << i;
    }
    EXPECT_EQ(a.charSpacing, Fixed(c.charSpacing));
    EXPECT_EQ(a.wordSpacing, Fixed(c.wordSpacing));
    // Fixed(100) is 6553600, the 100 percent scaling that a DA without Tz keeps.
    EXPECT_EQ(a.hScale, Fixed(c.hScale));
    EXPECT_EQ(a.renderMode, c.renderMode);
    EXPECT_EQ(a.quadding, c.quadding);
  }
}

TEST_F(FormsLayerTest, RotationAndBorderWidth) {
  struct Case {
    const char* widget;
    int rotation;
    bool border;
    int width;
  } cases[] = {
      {"<< /T (a) >>", 0, true, 1},
      {"<< /T (a) /MK << /R 90 >> /BS << /W 2 >> >>", 90, true, 2},
      {"<< /T (a) /MK << /R -90 >> /BS << /S /D >> >>", 270, true, 1},
      {"<< /T (a) /MK << /R 450 >> /BS << /W 0 >> /Border [0 0 3] >>", 90, false, 0},
      {"<< /T (a) /MK << /R 45 >> /Border [0 0 3] >>", 45, true, 3},
      {"<< /T (a) /MK << /R 180.0 >> /Border [0 0 0] >>", 180, false, 0},
      {"<< /T (a) /MK << /R 1e30 >> /BS << /W 0.4 >> >>", 0, true, 1},
      {"<< /T (a) /MK << /R /Ninety >> /BS << /W 99999999999 >> >>", 0, true, 0x7FFFFFFF},
  };
  // An MK R of -90 comes back as 270 and 450 as 90, a real 180.0 counts as 180, and 45 is kept; a
  // huge or non-numeric R gives 0. A BS W takes precedence over a Border array, whose third entry
  // is used otherwise. A width of 0 from either means no border, 0.4 reads as 1, and an oversized
  // width saturates to 0x7FFFFFFF.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    const CosObj widget = OpenWidget({{c.widget}});
    EXPECT_EQ(Forms().WidgetRotation(widget), c.rotation);
    std::int32_t width = 0;
    EXPECT_EQ(Forms().WidgetBorderWidth(widget, &width), c.border);
    // The width is compared only when a border is reported.
    if (c.border) {
      EXPECT_EQ(width, c.width);
    }
  }
}

TEST_F(FormsLayerTest, WhatIsNotADictionaryGivesNothing) {
  const CosObj widget = OpenWidget({{"<< /T (a) >>"}});
  const CosObj number = (*doc_)->GetCosDoc()->NewInteger(false, 3);
  host::FormsTextAppearance a;
  std::int32_t width = 0;
  // A null object and a plain integer both stand for input that is not a dictionary.
  for (const CosObj& obj : {CosObj(), number}) {
    EXPECT_TRUE(Forms().FieldFromWidget(obj).IsNull());
    EXPECT_FALSE(Forms().IsValidField(obj));
    EXPECT_EQ(Forms().FieldQualifiedName(obj), "");
    EXPECT_FALSE(Forms().DefaultTextAppearance(obj, &a));
    EXPECT_FALSE(Forms().WidgetBorderWidth(obj, &width));
  }
  // A field of a document that was closed is no longer valid.
  const CosObj field = Forms().FieldFromWidget(widget);
  // Resetting the OpenDoc's document closes it while the field object is still held.
  doc_->doc.reset();
  EXPECT_FALSE(Forms().IsValidField(field));
  // Asking a closed document's field for its name throws kErrDocumentClosed instead of returning
  // an empty string.
  EXPECT_EQ(korvid::test::ErrorOf([&] { Forms().FieldQualifiedName(field); }), host::kErrDocumentClosed);
}

TEST(DefaultAppearanceNumbers, IgnoreTheCLocale) {
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale may reuse the buffer it returned, so the old locale name is copied before the locale
  // is changed; a null result falls back to C.
  const std::string before = saved ? saved : "C";
  // The German locale uses a comma as the decimal separator, so a number parser that followed the
  // C locale would misread 0.25.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  // The input also covers a leading plus sign and a number with no digit before the point.
  const viewer::pdf::DefaultAppearance a = viewer::pdf::ParseDefaultAppearance("0.25 Tc +1.5 Tw -.5 Tz");
  // The locale is restored straight after the parse, so the expectations and later tests run under
  // the original setting.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(a.charSpacing, 0.25);
  EXPECT_EQ(a.wordSpacing, 1.5);
  EXPECT_EQ(a.horizontalScaling, -0.5);
}

// Real forms written by other tools: every widget answers, and what the
// files are known to hold is read.
TEST_F(FormsLayerTest, CorpusForms) {
  // The corpus sits beside the source tree; when it is absent, the test is skipped rather than
  // failed.
  const std::filesystem::path corpus = std::filesystem::path(KORVID_SOURCE_DIR) / "../shared/corpus/forms";
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int widgets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() != ".pdf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    OpenDoc doc(entry.path());
    viewer::pdf::FormsLayer forms(doc.atoms);
    for (int p = 0; p < doc->NumPages(); ++p) {
      host::PDPage page = doc->AcquirePage(p);
      for (int i = 0; i < page->NumAnnots(); ++i) {
        const CosObj widget = page->GetAnnot(i).GetCosObj();
        // Only annotations whose Subtype is the name Widget are checked; the type is tested first,
        // so NameValue is only asked of a name.
        if (widget.DictGet("Subtype").Type() != host::CosType::Name ||
            widget.DictGet("Subtype").NameValue() != "Widget")
          continue;
        ++widgets;
        const CosObj field = forms.FieldFromWidget(widget);
        EXPECT_TRUE(forms.IsValidField(field));
        host::FormsTextAppearance a;
        EXPECT_TRUE(forms.DefaultTextAppearance(field, &a));
        // The name is built only to show that it can be built for every widget without throwing;
        // its value is not checked.
        forms.FieldQualifiedName(field);
      }
    }
  }
  // More than 150 widgets must have been seen, so an empty or unreadable corpus cannot pass.
  EXPECT_GT(widgets, 150);

  // Opens one corpus file, takes annotation annot of page 0, reads its field's default appearance
  // into a, and hands the layer, widget, record and atom table to check.
  const auto firstWidget = [&](const char* file, int annot, auto check) {
    OpenDoc doc(corpus / file);
    viewer::pdf::FormsLayer forms(doc.atoms);
    const CosObj widget = doc->AcquirePage(0)->GetAnnot(annot).GetCosObj();
    host::FormsTextAppearance a;
    ASSERT_TRUE(forms.DefaultTextAppearance(forms.FieldFromWidget(widget), &a));
    check(forms, widget, a, doc.atoms);
  };
  // A text field with its own DA, then a radio button whose field is its parent.
  firstWidget("field-types.pdf", 0, [](auto& forms, const CosObj& w, const host::FormsTextAppearance& a, auto& atoms) {
    EXPECT_EQ(forms.FieldQualifiedName(forms.FieldFromWidget(w)), "text");
    EXPECT_EQ(atoms.Text(a.fontName), "LiberationSans");
    EXPECT_EQ(a.fontSize, Fixed(12));
    EXPECT_EQ(a.fillColor.space, host::PDColorSpaceCode::DeviceRGB);
    EXPECT_EQ(a.fillColor.value[0], Fixed(0.18039));
  });
  // The radio buttons carry the DA, not their field: read from the widget, it is found.
  firstWidget("field-types.pdf", 1, [](auto& forms, const CosObj& w, const host::FormsTextAppearance& a, auto& atoms) {
    EXPECT_TRUE(forms.FieldFromWidget(w) == w.DictGet("Parent"));
    EXPECT_EQ(forms.FieldQualifiedName(forms.FieldFromWidget(w)), "r1");
    EXPECT_EQ(a.fontName, host::ASAtomNull);
    host::FormsTextAppearance own;
    ASSERT_TRUE(forms.DefaultTextAppearance(w, &own));
    EXPECT_EQ(atoms.Text(own.fontName), "ZapfDingbats");
  });
  // No DA and no Q of its own: the form's.
  firstWidget("form-document-defaults.pdf", 0,
              [](auto&, const CosObj&, const host::FormsTextAppearance& a, auto& atoms) {
                EXPECT_EQ(atoms.Text(a.fontName), "LiberationSans");
                EXPECT_EQ(a.fontSize, Fixed(12));
                EXPECT_EQ(a.quadding, 1);
              });
  firstWidget("pdflatex-forms.pdf", 0,
              [](auto& forms, const CosObj& w, const host::FormsTextAppearance& a, auto& atoms) {
                EXPECT_EQ(atoms.Text(a.fontName), "Helvetica");
                std::int32_t width = 0;
                EXPECT_TRUE(forms.WidgetBorderWidth(w, &width));
                EXPECT_EQ(width, 1);
              });
}

}  // namespace
