// The problems of a conversion and their reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormConvertHarness.h"
#include "formconvert/batch/Errors.h"

namespace {

using korvid::testing::FormConvertHarness;

TEST(ErrorCollector, ReportsEachKindOnceWithOneLinePerFieldAndPage) {
  FormConvertHarness fc;
  CErrorCollector errors;
  // The arguments give a zero-based page, the kind, the field's name and, for changed values, the
  // changed tag. Page 2 here is reported as "page 3", and the tag comes first: "Name of Name",
  // "fontname of Other".
  errors.AddError(std::make_unique<CError>(2, ErrorValueChanged, "Name", "Name"));
  errors.AddError(std::make_unique<CError>(2, ErrorValueChanged, "Other", "fontname"));
  errors.AddError(std::make_unique<CError>(0, ErrorFieldNotUnique, "radio"));
  errors.AddError(std::make_unique<CError>(0, ErrorFieldNotUnique, "radio"));  // the same: dropped
  errors.AddError(std::make_unique<CError>(1, ErrorFieldNotUnique, "radio"));  // another page
  // A UTF-16 name is written as its text.
  errors.AddError(std::make_unique<CError>(1, ErrorFieldNotUnique, std::string("\xFE\xFF\x00\xC4\x00%\x00\x31", 8)));
  // Six were added and five are kept: only the exact repeat (same page, kind and name) is dropped.
  // The same field on another page counts again.
  EXPECT_EQ(errors.Count(), 5);

  const std::string notUnique = "These fields have more than one widget; each widget became a block of its own:";
  const std::string changed = "The block tool changed these values (names made unique, texts shortened):";
  // One heading per kind, joined by CRLF with nothing after the last. The not-unique heading comes
  // first even though a changed-value error was added first.
  EXPECT_EQ(errors.ShortErrorReport(), notUnique + "\r\n" + changed);
  // Each heading is followed by its lines, each starting with a space and joined by CRLF. Pages
  // are shown one-based.
  EXPECT_EQ(errors.FullErrorReport(), notUnique +
                                          "\r\n radio on page 1"
                                          "\r\n radio on page 2"
                                          "\r\n \xC3\x84%1 on page 2\r\n" +
                                          changed +
                                          "\r\n Name of Name on page 3"
                                          "\r\n fontname of Other on page 3");
  // On screen: the same lines, the names put in as text ("%1" in a name
  // stays as it is).
  EXPECT_EQ(errors.FullErrorReportText().UTF8(), notUnique +
                                                     "\n radio on page 1"
                                                     "\n radio on page 2"
                                                     "\n \xC3\x84%1 on page 2\n" +
                                                     changed +
                                                     "\n Name of Name on page 3"
                                                     "\n fontname of Other on page 3");
}

TEST(ErrorCollector, ClearingKeepsTheKindsSeenForTheShortReport) {
  // With German chosen, the headings come out in German.
  FormConvertHarness fc("DEU");
  CErrorCollector errors;
  errors.AddError(std::make_unique<CError>(0, ErrorFieldNotUnique, "a"));
  // ClearCollector drops the errors themselves, but the kinds already seen stay in the short
  // report.
  errors.ClearCollector();
  EXPECT_FALSE(errors.HasErrors());
  EXPECT_EQ(errors.FullErrorReport(), "");
  EXPECT_EQ(errors.ShortErrorReport(), "Diese Felder haben mehr als ein Widget; jedes Widget wurde ein eigener Block:");
  // ClearAll also forgets the kinds, so the short report becomes empty.
  errors.ClearAll();
  EXPECT_EQ(errors.ShortErrorReport(), "");
}

}  // namespace
