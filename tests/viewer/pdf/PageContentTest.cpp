/*
 * Checks how a page's content stream is turned into a tree of typed elements through
 * PageContentFixture. Each test writes a one-page document from a content string, optionally with
 * resources from AddResources or AddCyclicForms. It acquires the content list, checks element
 * kinds with Outline and then boxes, runs, text state, fonts, paths and colours through the
 * element accessors, and releases the content. Acquire and Release must pair: the last test shows
 * the content is shared and counted until every acquisition is released.
 */
#include <gtest/gtest.h>

#include "PageContentFixture.h"

namespace {

using host::FloatToFixed;
using host::PDEType;
using korvid::test::NewStream;
using korvid::test::Outline;
using korvid::test::PageContentFixture;

// Compares in floating point after converting from fixed, so the tolerance absorbs fixed-point
// rounding of values such as 2.616 that have no exact fixed form.
void ExpectBox(const host::ASFixedRect& actual, double left, double bottom, double right, double top) {
  const double tolerance = 0.01;
  EXPECT_NEAR(host::FixedToFloat(actual.left), left, tolerance);
  EXPECT_NEAR(host::FixedToFloat(actual.bottom), bottom, tolerance);
  EXPECT_NEAR(host::FixedToFloat(actual.right), right, tolerance);
  EXPECT_NEAR(host::FixedToFloat(actual.top), top, tolerance);
}

// Helvetica without widths (the standard font's metrics apply), a font with
// its own widths, a composite font, an image, a form and a spot colour.
void AddResources(QPDF& qpdf, QPDFObjectHandle page) {
  // F1 has no /Widths, so Helvetica's own metrics apply. F2 maps code 65 (A) to 600 and 66 (B) to
  // 400, and its descriptor's ascent 700 and descent -300 give an extent of -3 to 7 at size 10. F3
  // is composite: CIDs 1 and 2 take 500 and 700 from /W, and any other CID takes /DW 1000.
  QPDFObjectHandle resources = QPDFObjectHandle::parse(R"(<<
    /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>
             /F2 << /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Custom /FirstChar 65 /Widths [600 400]
                    /FontDescriptor << /Type /FontDescriptor /Flags 32 /Ascent 700 /Descent -300 >> >>
             /F3 << /Type /Font /Subtype /Type0 /BaseFont /Wide /Encoding /Identity-H
                    /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /DW 1000 /W [1 [500 700]] >>] >> >>
    /ColorSpace << /CS1 [/Separation /Spot /DeviceCMYK
                          << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>] >>
  >>)");
  // The image and form are streams, so they go in through NewStream rather than the parsed
  // dictionary. Fm1's /Matrix moves its 30 by 30 /BBox to 50,60–80,90, which is the box the form
  // element must report.
  QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
  xobjects.replaceKey("/Im1", NewStream(qpdf,
                                        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                        "/BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                        "x"));
  xobjects.replaceKey("/Fm1", NewStream(qpdf,
                                        "<< /Type /XObject /Subtype /Form /BBox [0 0 30 30] "
                                        "/Matrix [1 0 0 1 50 60] >>",
                                        "0 0 10 10 re f"));
  resources.replaceKey("/XObject", xobjects);
  page.replaceKey("/Resources", resources);
}

// Each line yields one top-level element, at index 0 to 8: a filled rect, a stroked line, a text
// object, an image drawn by Do, an inline image, a form, nested marked content, a fill in the
// separation space CS1 and a CMYK fill.
const char* kPage =
    "q 1 0 0 rg 10 20 100 50 re f Q\n"
    "0 0 1 RG 2 w 200 200 m 300 250 l S\n"
    "BT /F1 12 Tf 2 Tc 100 700 Td (Hello) Tj ET\n"
    "q 50 0 0 40 300 400 cm /Im1 Do Q\n"
    "q 20 0 0 10 400 500 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q\n"
    "/Fm1 Do\n"
    "/A BMC /B <</MCID 0>> BDC 0 0 5 5 re S EMC EMC\n"
    "/CS1 cs 0.5 scn 500 500 10 10 re f\n"
    "0.1 0.2 0.3 0.4 k 520 520 5 5 re f\n";

TEST(PageContent, ElementsOfAHandWrittenPageWithTheirBoxes) {
  PageContentFixture fixture(kPage, AddResources);
  host::PDEContentRef content = fixture.Acquire();
  // An image's box is its unit square under cm: 50 0 0 40 300 400 gives 300,400 to 350,440. The
  // inline image's 20 0 0 10 400 500 gives 400,500 to 420,510.
  ASSERT_EQ(Outline(*content), "Path Path Text Image Image Form{Path} Container{Container{Path}} Path Path");

  ExpectBox(content->GetElem(0)->BBox(), 10, 20, 110, 70);
  ExpectBox(content->GetElem(1)->BBox(), 200, 200, 300, 250);
  ExpectBox(content->GetElem(3)->BBox(), 300, 400, 350, 440);
  ExpectBox(content->GetElem(4)->BBox(), 400, 500, 420, 510);
  ExpectBox(content->GetElem(5)->BBox(), 50, 60, 80, 90);
  ExpectBox(content->GetElem(5)->Content()->GetElem(0)->BBox(), 50, 60, 60, 70);  // under the form's matrix
  // A marked-content container takes the box of what it holds, here only the 0 0 5 5 rectangle.
  ExpectBox(content->GetElem(6)->BBox(), 0, 0, 5, 5);

  // Helvetica: H e l l o = 722 + 556 + 222 + 222 + 556, at 12 points, plus 2 per glyph.
  // Vertically from the bottom of "p" (-218) to the top of "d" (729).
  host::PDEElementRef text = content->GetElem(2);
  ASSERT_EQ(text->NumRuns(), 1);
  // The glyph widths sum to 2278, and 2278 / 1000 × 12 = 27.336, plus 5 glyphs × 2 = 10.
  // Vertically, -218 × 12 / 1000 = -2.616 and 729 × 12 / 1000 = 8.748, both measured from the
  // baseline at 700.
  ExpectBox(text->RunBBox(0), 100, 700 - 2.616, 100 + 27.336 + 10, 700 + 8.748);
  EXPECT_EQ(text->BBox(), text->RunBBox(0));
  EXPECT_EQ(text->RunText(0), "Hello");
  // The run matrix folds the font size into the text matrix: scale 12 from Tf and the translation
  // 100,700 from Td.
  EXPECT_EQ(text->RunMatrix(0), (host::ASFixedMatrix{12 * host::fixedOne, 0, 0, 12 * host::fixedOne,
                                                     100 * host::fixedOne, 700 * host::fixedOne}));
  const host::PDETextState state = text->RunTextState(0);
  // Only Tc and Tf were set, so only their flags are present, yet hScale still reports the default
  // 100.
  EXPECT_EQ(state.setFlags, host::kPDETextCharSpacing | host::kPDETextFontSize);
  EXPECT_EQ(state.charSpacing, 2 * host::fixedOne);
  EXPECT_EQ(state.fontSize, 12 * host::fixedOne);
  EXPECT_EQ(state.hScale, 100 * host::fixedOne);
  const host::PDEFontAttrs font = text->RunFont(0);
  EXPECT_EQ(font.name, fixture.Atoms().Atom("Helvetica"));
  EXPECT_EQ(font.type, fixture.Atoms().Atom("Type1"));
  EXPECT_EQ(font.encoding, fixture.Atoms().Atom("WinAnsiEncoding"));
  fixture.Release();
}

TEST(PageContent, PathsCarryPaintOperationDataAndColours) {
  PageContentFixture fixture(kPage, AddResources);
  host::PDEContentRef content = fixture.Acquire();

  host::PDEElementRef fill = content->GetElem(0);
  EXPECT_EQ(fill->PaintOp(), host::kPDEFill);
  // A rectangle is stored as one opcode followed by x, y, width and height in fixed point.
  EXPECT_EQ(fill->PathData(), (std::vector<std::int32_t>{host::kPDERect, 10 * host::fixedOne, 20 * host::fixedOne,
                                                         100 * host::fixedOne, 50 * host::fixedOne}));
  host::PDEGraphicState fillState = fill->GState();
  EXPECT_EQ(fillState.fill.space.family, fixture.Atoms().Atom("DeviceRGB"));
  EXPECT_EQ(fillState.fill.space.numComponents, 3);
  EXPECT_EQ(fillState.fill.value[0], host::fixedOne);

  host::PDEElementRef stroke = content->GetElem(1);
  EXPECT_EQ(stroke->PaintOp(), host::kPDEStroke);
  EXPECT_EQ(stroke->PathData(),
            (std::vector<std::int32_t>{host::kPDEMoveTo, 200 * host::fixedOne, 200 * host::fixedOne, host::kPDELineTo,
                                       300 * host::fixedOne, 250 * host::fixedOne}));
  // 0 0 1 RG sets the stroke colour, so blue is component index 2.
  EXPECT_EQ(stroke->GState().stroke.value[2], host::fixedOne);
  EXPECT_EQ(stroke->GState().lineWidth, 2 * host::fixedOne);
  // Element 6 is container A, holding container B, which holds the stroked rectangle.
  EXPECT_EQ(content->GetElem(6)->Content()->GetElem(0)->Content()->GetElem(0)->PaintOp(), host::kPDEStroke);

  host::PDEGraphicState spot = content->GetElem(7)->GState();
  EXPECT_EQ(spot.fill.space.family, fixture.Atoms().Atom("Separation"));
  // A separation space keeps its array, whose entry 1 is the colorant name.
  EXPECT_EQ(spot.fill.space.cosObj.ArrayGet(1).NameValue(), "Spot");
  EXPECT_EQ(spot.fill.value[0], host::fixedOne / 2);

  host::PDEGraphicState cmyk = content->GetElem(8)->GState();
  EXPECT_EQ(cmyk.fill.space.family, fixture.Atoms().Atom("DeviceCMYK"));
  EXPECT_EQ(cmyk.fill.space.numComponents, 4);
  // 0.4 has no exact fixed value, so the expected value is converted the same way instead of being
  // written as a literal.
  EXPECT_EQ(cmyk.fill.value[3], FloatToFixed(0.4));
  fixture.Release();
}

TEST(PageContent, ElementsOfAnotherKindRefuseTheirAccessors) {
  PageContentFixture fixture(kPage, AddResources);
  host::PDEContentRef content = fixture.Acquire();
  // Asking an element for an accessor of another kind raises kErrBadObjectType. The text element
  // has only one run, so RunBBox(1) is out of range, as is index 99 of a nine-element list; both
  // raise kErrBadParameter.
  EXPECT_EQ(korvid::test::ErrorOf([&] { content->GetElem(0)->NumRuns(); }), host::kErrBadObjectType);
  EXPECT_EQ(korvid::test::ErrorOf([&] { content->GetElem(2)->PaintOp(); }), host::kErrBadObjectType);
  EXPECT_EQ(korvid::test::ErrorOf([&] { content->GetElem(2)->Content(); }), host::kErrBadObjectType);
  EXPECT_EQ(korvid::test::ErrorOf([&] { content->GetElem(2)->RunBBox(1); }), host::kErrBadParameter);
  EXPECT_EQ(korvid::test::ErrorOf([&] { content->GetElem(99); }), host::kErrBadParameter);
  // ContainerTag gives the BMC or BDC tag as an atom.
  EXPECT_EQ(content->GetElem(6)->ContainerTag(), fixture.Atoms().Atom("A"));
  EXPECT_EQ(content->GetElem(6)->Content()->GetElem(0)->ContainerTag(), fixture.Atoms().Atom("B"));
  fixture.Release();
}

TEST(PageContent, RunWidthsComeFromTheFontsWidthsAndAdjustments) {
  struct Case {
    std::string show;
    double width;
    double bottom;
    double top;
  };
  // Traces with F2 at size 10: A 600 and B 400 give 6 + 4 = 10. The TJ adjustment of -1000 adds
  // 1000 / 1000 × 10 = 10. Tz 50 halves 10 to 5. Ts 2 lifts the extent to -1 to 9. Tw 3 is added
  // at the space, code 32, which lies below FirstChar 65 and so has width 0. F3's CIDs 1, 2 and 3
  // give 5 + 7 + 10 = 22.
  const Case cases[] = {
      {"/F2 10 Tf (AB) Tj", 10, -3, 7},               // Widths from FirstChar 65, extent from the descriptor
      {"/F2 10 Tf [(A) -1000 (B)] TJ", 20, -3, 7},    // a negative adjustment moves right
      {"/F2 10 Tf 50 Tz (AB) Tj", 5, -3, 7},          // horizontal scaling
      {"/F2 10 Tf 2 Ts (AB) Tj", 10, -1, 9},          // rise
      {"/F2 10 Tf 3 Tw (A B) Tj", 6 + 3 + 4, -3, 7},  // word spacing on the space (missing width 0)
      {"/F3 10 Tf <000100020003> Tj", 22, -2, 8},     // two-byte codes: W, then DW
  };
  for (const auto& c : cases) {
    PageContentFixture fixture("BT 100 100 Td " + c.show + " ET", AddResources);
    host::PDEContentRef content = fixture.Acquire();
    ASSERT_EQ(Outline(*content), "Text") << c.show;
    // Every case starts at 100 100 Td, so the expected box is offset by that origin.
    ExpectBox(content->GetElem(0)->RunBBox(0), 100, 100 + c.bottom, 100 + c.width, 100 + c.top);
    fixture.Release();
  }
}

TEST(PageContent, RunMatrixCarriesTheFontSizeThroughTurnsAndMirrors) {
  const std::pair<std::string, host::ASFixedMatrix> cases[] = {
      {"1 0 0 1 50 60", {10, 0, 0, 10, 50, 60}},     {"0 1 -1 0 50 60", {0, 10, -10, 0, 50, 60}},
      {"0 -1 1 0 50 60", {0, -10, 10, 0, 50, 60}},   {"-1 0 0 1 50 60", {-10, 0, 0, 10, 50, 60}},
      {"-1 0 0 -1 50 60", {-10, 0, 0, -10, 50, 60}},
  };
  for (const auto& [tm, expected] : cases) {
    // Tm replaces the text matrix, so each case expects the matrix's linear part scaled by the
    // font size 10 and its translation unchanged. For example, 0 1 -1 0 gives 0 10 -10 0.
    PageContentFixture fixture("BT /F1 10 Tf " + tm + " Tm (A) Tj ET", AddResources);
    host::PDEContentRef content = fixture.Acquire();
    const host::ASFixedMatrix m = content->GetElem(0)->RunMatrix(0);
    // The table holds whole units, and each entry is scaled by fixedOne to compare fixed values
    // exactly.
    const host::ASFixedMatrix scaled{expected.a * host::fixedOne, expected.b * host::fixedOne,
                                     expected.c * host::fixedOne, expected.d * host::fixedOne,
                                     expected.h * host::fixedOne, expected.v * host::fixedOne};
    EXPECT_EQ(m, scaled) << tm;
    fixture.Release();
  }
}

TEST(PageContent, OneTextElementPerTextObjectWithOneRunPerShow) {
  PageContentFixture fixture(
      "BT /F1 10 Tf 0 0 Td (a) Tj 12 TL T* (b) Tj 1 2 (c) \" [(d) 5 (e)] TJ ET BT /F2 8 Tf (A) Tj ET", AddResources);
  host::PDEContentRef content = fixture.Acquire();
  // Each BT … ET pair becomes one text element. Tj, T* followed by Tj, the quote-style operator
  // and TJ each add one run, which gives four runs in the first element.
  ASSERT_EQ(Outline(*content), "Text Text");
  host::PDEElementRef first = content->GetElem(0);
  ASSERT_EQ(first->NumRuns(), 4);
  EXPECT_EQ(first->RunText(2), "c");
  // A TJ array makes one run, and its strings are joined into "de".
  EXPECT_EQ(first->RunText(3), "de");
  // T* with TL 12 moves down one line to -12. The quote-style operator moves down again to -24
  // before it shows "c".
  EXPECT_EQ(host::FixedToFloat(first->RunMatrix(1).v), -12);
  EXPECT_EQ(host::FixedToFloat(first->RunMatrix(2).v), -24);
  // That operator also sets word spacing 1 and character spacing 2, so both flags appear on its
  // run but not on the run before it.
  EXPECT_EQ(first->RunTextState(2).setFlags & (host::kPDETextWordSpacing | host::kPDETextCharSpacing),
            host::kPDETextWordSpacing | host::kPDETextCharSpacing);
  EXPECT_EQ(first->RunTextState(0).setFlags & host::kPDETextWordSpacing, 0);
  // The second text object uses F2, and its BaseFont name keeps the subset prefix as written.
  EXPECT_EQ(content->GetElem(1)->RunFont(0).name, fixture.Atoms().Atom("ABCDEF+Custom"));
  fixture.Release();
}

// Forms that draw each other, a form that draws itself, and forms that draw
// the next one twice over forty levels.
void AddCyclicForms(QPDF& qpdf, QPDFObjectHandle page) {
  // One and Two draw each other, and Self draws itself twice. All three share one resource
  // dictionary, so each name resolves in every one of them.
  const std::string form = "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>";
  QPDFObjectHandle one = NewStream(qpdf, form, "/Two Do 0 0 1 1 re f");
  QPDFObjectHandle two = NewStream(qpdf, form, "/One Do");
  QPDFObjectHandle self = NewStream(qpdf, form, "/Self Do /Self Do");
  std::vector<QPDFObjectHandle> chain;
  // Each chain link draws the next link twice, so expanding the chain in full would reach 2^40
  // draws of the last link.
  for (int i = 0; i < 40; ++i) chain.push_back(NewStream(qpdf, form, "/Next Do /Next Do 0 0 1 1 re f"));
  QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
  xobjects.replaceKey("/One", one);
  xobjects.replaceKey("/Two", two);
  xobjects.replaceKey("/Self", self);
  xobjects.replaceKey("/Chain", chain.front());
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/XObject", xobjects);
  // Only the three named forms get the shared resources. Chain links get their own resources,
  // wired in the loop below.
  for (auto* f : {&one, &two, &self}) f->getDict().replaceKey("/Resources", resources);
  // Link i's /Next points at link i + 1. The last link gets no /Resources, so its /Next Do has no
  // target.
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    chain[i].getDict().replaceKey("/Resources", QPDFObjectHandle::parse("<< /XObject << >> >>"));
    chain[i].getDict().getKey("/Resources").getKey("/XObject").replaceKey("/Next", chain[i + 1]);
  }
  page.replaceKey("/Resources", resources);
}

// Counts nesting through forms and containers, recursing into each one's content. A list with
// neither gives 0, and each level adds 1.
int MaxDepth(const host::PDEContent& content) {
  int depth = 0;
  for (int i = 0; i < content.NumElems(); ++i) {
    host::PDEElementRef e = content.GetElem(i);
    if (e->Type() == PDEType::Form || e->Type() == PDEType::Container)
      depth = std::max(depth, 1 + MaxDepth(*e->Content()));
  }
  return depth;
}

TEST(PageContent, FormCyclesSelfDrawingFormsAndRepeatedNestingEnd) {
  PageContentFixture fixture("/One Do /Self Do /Chain Do", AddCyclicForms);
  host::PDEContentRef content = fixture.Acquire();
  // Three Do operators on the page give three form elements.
  ASSERT_EQ(content->NumElems(), 3);
  // One draws Two, which draws One again: the inner One is not entered.
  EXPECT_EQ(Outline(*content->GetElem(0)->Content()), "Form{Form{}} Path");
  // Self's two inner draws each appear as an empty form that is not entered.
  EXPECT_EQ(Outline(*content->GetElem(1)->Content()), "Form{} Form{}");
  // Only the depth is bounded here. The assertion does not check how many elements the chain
  // produced.
  EXPECT_LE(MaxDepth(*content), 64);
  fixture.Release();
}

TEST(PageContent, DeepMarkedContentStopsNestingAtTheDepthLimit) {
  std::string page;
  // 5000 nested BMC operators go far past the 64-level limit that the depth check expects.
  for (int i = 0; i < 5000; ++i) page += "/T BMC ";
  page += "0 0 1 1 re f ";
  for (int i = 0; i < 5000; ++i) page += "EMC ";
  page += "5 5 1 1 re f";
  PageContentFixture fixture(page);
  host::PDEContentRef content = fixture.Acquire();
  EXPECT_EQ(MaxDepth(*content), 64);
  // The EMC operators beyond the limit still pair up, so the second rectangle lands back at top
  // level as element 1.
  ASSERT_EQ(content->NumElems(), 2);  // the brackets past the limit still close in order
  EXPECT_EQ(content->GetElem(1)->Type(), PDEType::Path);
  fixture.Release();
}

TEST(PageContent, MalformedContentKeepsWhatCanBeRead) {
  // The pages contain stray closing tokens and an unterminated string, text without ET, BMC
  // without EMC, an EMC, ET and Q with nothing to close, an inline image without EI, unbalanced q
  // with a missing XObject and font, and empty content.
  const char* pages[] = {
      "0 0 10 10 re f ) ] >> } garbage 1 0 0 rg (unterminated",
      "BT /F1 12 Tf (no end",
      "/A BMC 0 0 10 10 re f",
      "EMC ET Q Q Q 0 0 10 10 re f",
      "BI /W 1 ID abc",
      "q q q q 1 2 3 cm /Nothing Do /F9 12 Tf BT (x) Tj ET 0 0 m 10 10 l S",
      "",
  };
  for (const char* page : pages) {
    PageContentFixture fixture(page, AddResources);
    host::PDEContentRef content = fixture.Acquire();
    // Only asks that acquiring succeeds and that every element gives a box. What was kept is not
    // checked here.
    for (int i = 0; i < content->NumElems(); ++i) content->GetElem(i)->BBox();
    fixture.Release();
  }
  PageContentFixture fixture("/A BMC 0 0 10 10 re f", AddResources);
  // A BMC that is never closed still yields a container holding the path read after it.
  EXPECT_EQ(Outline(*fixture.Acquire()), "Container{Path}");
  fixture.Release();
}

TEST(PageContent, AcquiringAgainGivesTheSameContentUntilReleased) {
  PageContentFixture fixture("0 0 10 10 re f");
  host::PDEContentRef first = fixture.Acquire();
  // Trace: two acquisitions, then one release, leave a count of 1. A third Acquire raises it to 2
  // and returns the same list. Two releases bring it to 0, and only then does Acquire build a new
  // list.
  EXPECT_EQ(fixture.Acquire(), first);
  fixture.Release();
  EXPECT_EQ(fixture.Acquire(), first);
  fixture.Release();
  fixture.Release();
  EXPECT_NE(fixture.Acquire(), first);
  fixture.Release();
}

}  // namespace
