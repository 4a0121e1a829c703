// The record of selected widgets per document and the widgets of a page,
// on a real two-page document.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FormConvertHarness.h"
#include "formconvert/fields/AcroFormConversionInit.h"
#include "formconvert/fields/AcroFormSelectedField.h"
#include "formconvert/fields/PageAnnotations.h"
#include "support/RawPdf.h"
#include "support/TempDir.h"

namespace {

using korvid::testing::FormConvertHarness;
using korvid::testing::RawPdf;
using korvid::testing::TempDir;

class SelectionRecord : public ::testing::Test {
 protected:
  // Page 1: widgets a and b and a link; page 2: widget c.
  void SetUp() override {
    const std::string widget = "/Type /Annot /Subtype /Widget /FT /Tx ";
    const std::string path = dir_.File("form.pdf");
    std::ofstream(path, std::ios::binary) << RawPdf(
        "1.7", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R 6 0 R 7 0 R] >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [8 0 R] >>",
                "<< " + widget + "/T (a) /Rect [0 0 10 10] >>", "<< /Type /Annot /Subtype /Link /Rect [0 0 5 5] >>",
                "<< " + widget + "/T (b) /Rect [20 0 30 10] >>", "<< " + widget + "/T (c) /Rect [0 0 10 10] >>"});
    doc_ = &fc_.Harness().Open(path);
    pMainSelAcroFormFields = std::make_unique<CSelectedAcroFormFields>();
  }
  void TearDown() override { pMainSelAcroFormFields.reset(); }

  host::PDAnnot Annot(int page, int index) { return doc_->GetPDDoc()->AcquirePage(page)->GetAnnot(index); }
  // The names of the widgets the record holds for the document.
  std::vector<std::string> Selected() {
    std::vector<std::string> names;
    for (int i = 0; i < pMainSelAcroFormFields->GetSize(doc_); ++i)
      names.push_back(pMainSelAcroFormFields->GetNthAnnotation(doc_, i).GetCosObj().DictGet("T").StringValue());
    return names;
  }

  TempDir dir_;
  FormConvertHarness fc_;
  viewer::Document* doc_ = nullptr;
};

TEST_F(SelectionRecord, HoldsEachWidgetOnceInTheOrderSelected) {
  CSelectedAcroFormFields& record = *pMainSelAcroFormFields;
  record.AddAnnotation(doc_, Annot(0, 2));
  record.AddAnnotation(doc_, Annot(0, 0));
  record.AddAnnotation(doc_, Annot(0, 2));  // getting and added-to on one click
  record.AddAnnotation(doc_, Annot(0, 1));  // a link is not a widget
  EXPECT_EQ(Selected(), (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(record.GetNthAnnotation(doc_, 2).IsValid());
  EXPECT_FALSE(record.GetNthAnnotation(doc_, -1).IsValid());
  record.RemoveAnnotation(doc_, Annot(0, 2));
  EXPECT_EQ(Selected(), std::vector<std::string>{"a"});
  record.ForgetAnnotation(Annot(0, 0));
  EXPECT_EQ(Selected(), std::vector<std::string>{});
}

TEST_F(SelectionRecord, SelectAllTakesTheWidgetsOfTheShownPageOnly) {
  doc_->GetPageView()->GoToPage(1);
  pMainSelAcroFormFields->SelectAll(doc_);
  EXPECT_EQ(Selected(), std::vector<std::string>{"c"});
  doc_->GetPageView()->GoToPage(0);
  pMainSelAcroFormFields->ClearAll(doc_);
  pMainSelAcroFormFields->SelectAll(doc_);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"a", "b"}));
  const CPageAnnotations page(doc_, doc_->GetPDDoc()->AcquirePage(0));
  EXPECT_EQ(page.GetNumOfAcroForms(), 2);
  EXPECT_FALSE(page.GetNthAcroForm(2).IsValid());
}

// A widget just drawn becomes the only one selected; the widgets of one
// paste are all kept. A closing document's record goes with it.
TEST_F(SelectionRecord, NewWidgetsAndClosingDocuments) {
  auto added = [&](const host::PDAnnot& annot) {
    host::AVNotificationArgs args;
    args.annot = annot;
    AcroForm_NotifPDPageDidAddAnnot(args, AcroFormConversionClientData());
  };
  added(Annot(0, 0));
  added(Annot(0, 2));
  EXPECT_EQ(Selected(), std::vector<std::string>{"b"});
  bPasteMode = 1;
  added(Annot(0, 0));
  added(Annot(1, 0));
  bPasteMode = 0;
  EXPECT_EQ(Selected(), (std::vector<std::string>{"b", "a", "c"}));
  AcroForm_NotifPDPageDidAddAnnot({}, nullptr);  // not ours: nothing
  EXPECT_EQ(Selected().size(), 3u);

  host::AVNotificationArgs closing;
  closing.avDoc = doc_;
  AcroForm_NotifAVDocWillClose(closing, AcroFormConversionClientData());
  EXPECT_EQ(Selected(), std::vector<std::string>{});
}

}  // namespace
