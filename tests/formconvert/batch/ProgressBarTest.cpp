// The progress of a batch run: the bar, the file and field lines and Stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FormConvertHarness.h"
#include "formconvert/batch/ProgressBar.h"
#include "formconvert/fields/AcroFormCallback.h"
#include "viewer/script/ScriptDialogBlock.h"

namespace {

using korvid::testing::FormConvertHarness;

TEST(ProgressBar, BarShowsTheFilesBegunAndNeverDividesByZero) {
  struct Case {
    int duration;
    std::vector<int> percents;  // for values 0, 1, ...
  };
  const Case cases[] = {
      {5, {0, 20, 40, 60, 80}},  // never 100
      {3, {0, 33, 66}},
      {0, {0, 0}},
      {-2, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    CProgressBar bar;
    bar.Duration(c.duration);
    for (int v = 0; v < static_cast<int>(c.percents.size()); ++v) {
      bar.CurrValue(v);
      EXPECT_EQ(bar.BarPercent(), c.percents[v]);
    }
  }
  CProgressBar large;
  large.Duration(2'000'000'000);
  large.CurrValue(1'999'999'999);
  EXPECT_EQ(large.BarPercent(), 99);
}

TEST(ProgressBar, FieldLineChangesAfterEverySecondFieldAndTheLast) {
  FormConvertHarness fc;
  CProgressBar bar;
  bar.BeginOperation();
  bar.SetFileInfo("Converting a.pdf (1 of 2)");
  bar.SetPageInfo(3, 4);
  EXPECT_EQ(bar.PageLine(), "");  // remembered only
  std::vector<std::string> lines;
  for (int field = 1; field <= 7; ++field) {
    bar.SetFieldsInfo(field, 7);
    lines.push_back(bar.PageLine());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"", "Page 3 of 4, field 2 of 7", "Page 3 of 4, field 2 of 7",
                                             "Page 3 of 4, field 4 of 7", "Page 3 of 4, field 4 of 7",
                                             "Page 3 of 4, field 6 of 7", "Page 3 of 4, field 7 of 7"}));
  bar.SetFileInfo("Converting b.pdf (2 of 2)");  // a new file clears the page line
  EXPECT_EQ(bar.FileLine(), "Converting b.pdf (2 of 2)");
  EXPECT_EQ(bar.PageLine(), "");
  EXPECT_TRUE(bar.IsActive());

  bar.EndOperation();
  bar.SetFileInfo("after the run");  // an ended operation shows nothing
  bar.SetFieldsInfo(2, 2);
  EXPECT_EQ(bar.FileLine(), "Converting b.pdf (2 of 2)");
  EXPECT_EQ(bar.PageLine(), "");
}

TEST(ProgressBar, StopEndsTheOperationAtTheNextNotice) {
  FormConvertHarness fc;
  // Each notice that carries the Stop test.
  const std::vector<void (*)(CProgressBar&)> notices = {
      [](CProgressBar& b) { b.SetFileInfo("file"); }, [](CProgressBar& b) { b.SetPageInfo("page"); },
      [](CProgressBar& b) { b.SetFieldsInfo(1, 7); },  // also when the line stays
  };
  for (std::size_t i = 0; i < notices.size(); ++i) {
    SCOPED_TRACE(i);
    CProgressBar bar;
    bar.BeginOperation();
    bar.StopProcess();
    bar.SetPageInfo(1, 1);  // remembering carries no test
    EXPECT_TRUE(bar.IsActive());
    notices[i](bar);
    EXPECT_FALSE(bar.IsActive());
    EXPECT_TRUE(bar.IsStopped());
  }
}

// The window, headless: its file line and bar are printed as they change,
// and a person's Stop, seen when the window handles its events, ends the
// operation and the window.
TEST(ProgressBar, WindowShowsTheRunAndItsStopButtonEndsIt) {
  FormConvertHarness fc;
  auto& front = fc.Harness().FrontEnd();
  CProgressBar bar;
  bar.BeginOperation();
  bar.Duration(2);
  bar.CurrValue(0);
  bar.SetFileInfo("a.pdf (1 of 2)");
  bar.CurrValue(1);
  front.QueueDialog({0, "Zolt:ProgressBar", {{0, "press", "1", ""}}});
  fc.Harness().AdvanceTicks(6);
  bar.SetFileInfo("b.pdf (2 of 2)");
  EXPECT_FALSE(bar.IsActive());
  EXPECT_TRUE(bar.IsStopped());
  bar.SetPageInfo("after Stop");  // the window is gone: nothing shows
  EXPECT_EQ(front.Lines(),
            (std::vector<std::string>{"dialog: Zolt:ProgressBar", "progress: 0%", "progress: a.pdf (1 of 2)",
                                      "progress: 50%", "progress: b.pdf (2 of 2)"}));
  EXPECT_EQ(front.UnusedAnswers(), std::vector<std::string>{});
}

TEST(ProgressBar, GermanWindowShowsItsOwnLayout) {
  FormConvertHarness fc("DEU");
  CProgressBar bar;
  bar.BeginOperation();
  bar.Duration(4);
  bar.CurrValue(1);
  bar.SetPageInfo(1, 1);
  bar.SetFieldsInfo(2, 2);
  EXPECT_EQ(bar.PageLine(), "Seite 1 von 1, Feld 2 von 2");
  EXPECT_EQ(fc.Harness().FrontEnd().Lines(),
            (std::vector<std::string>{"dialog: Zolt:ProgressBar", "progress: 0%", "progress: 25%"}));
}

// The document command reports its pages and fields to a running progress
// and ends with the field at which Stop is noticed. With no kind of field
// wanted, every widget visited counts as not converted, which shows how far
// the loops went.
TEST(ProgressBar, DocumentConversionReportsFieldsAndStopsAtStop) {
  const std::string form = "/work/shared/corpus/forms/fields-two-pages.pdf";
  if (!std::filesystem::exists(form)) GTEST_SKIP() << "no form corpus";
  FormConvertHarness fc;
  pMainOptions->Mode(0);
  fc.Harness().Open(form);
  const auto visited = [] {
    nNotConvertedFormsTotal = 0;
    execAcroFormDocConversion(nullptr);
    return nNotConvertedFormsTotal;
  };
  const int all = visited();  // without a progress: every widget of both pages
  ASSERT_GT(all, 2);

  pProgressBar = std::make_unique<CProgressBar>();
  pProgressBar->BeginOperation();
  EXPECT_EQ(visited(), all);
  EXPECT_TRUE(pProgressBar->PageLine().starts_with("Page 2 of 2, field ")) << pProgressBar->PageLine();

  pProgressBar->StopProcess();
  EXPECT_EQ(visited(), 1);
  EXPECT_FALSE(pProgressBar->IsActive());
  pProgressBar.reset();
  EXPECT_TRUE(fc.Harness().FrontEnd().AlertTexts().empty());
}

}  // namespace
