// The batch run's options and the path helpers it names its files with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormConvertHarness.h"
#include "formconvert/batch/BatchConversionOptions.h"
#include "formconvert/fields/Service.h"

namespace {

using host::ASPathName;
using korvid::testing::FormConvertHarness;

TEST(BatchPaths, DisplayTextAndFilesInsideAFolder) {
  FormConvertHarness fc;
  // A null path shows as an empty string; any other path shows its text unchanged.
  EXPECT_EQ(Service.GetASPathString(ASPathName()), "");
  EXPECT_EQ(Service.GetASPathString(ASPathName("/data/in/form.pdf")), "/data/in/form.pdf");

  struct Case {
    std::string folder, name, expected;
  };
  // Each case joins a folder and a file name. The first two show that a trailing separator on the
  // folder is not doubled. An empty folder or an empty name gives an empty path.
  const Case cases[] = {
      {"/data/out", "new_form.pdf", "/data/out/new_form.pdf"},
      {"/data/out/", "new_form.pdf", "/data/out/new_form.pdf"},  // no doubled separator
      {"/", "form.pdf", "/form.pdf"},
      {"", "form.pdf", ""},  // no folder: no path
      {"/data/out", "", ""},
  };
  for (const Case& c : cases) {
    // Labels any failure with the folder and name of the case being checked.
    SCOPED_TRACE(c.folder + " + " + c.name);
    EXPECT_EQ(Service.CreateRelativePath(c.name, ASPathName(c.folder)).Str(), c.expected);
  }

  // Holds one real path and one null path. Clearing must leave the vector empty whatever its
  // entries are.
  std::vector<ASPathName> paths{ASPathName("/a.pdf"), ASPathName()};
  CAcroFormService::ClearASPathArray(paths);
  EXPECT_TRUE(paths.empty());
}

TEST(BatchOptions, SourceListKeepsCopiesOfTheRealPathsInOrder) {
  CBatchConversionOptions options;
  // The null path in the middle is not kept, so the size is 2 and the two real paths keep their
  // order.
  options.CopySourcePathArrayFrom({ASPathName("/in/b.pdf"), ASPathName(), ASPathName("/in/a.pdf")});
  ASSERT_EQ(options.GetSourcePathArraySize(), 2);

  // Starts with a stale value so the test can see GetNthSourcePath overwrite it.
  ASPathName path("/stale");
  EXPECT_EQ(options.GetNthSourcePath(0, path), 0);
  EXPECT_EQ(path.Str(), "/in/b.pdf");
  EXPECT_EQ(options.GetNthSourcePath(1, path), 0);
  EXPECT_EQ(path.Str(), "/in/a.pdf");
  // Index -1 and index 2 (one past the last) are both out of range. Each must return -1 and leave
  // the out path null, not stale.
  for (const int outOfRange : {-1, 2}) {
    path = ASPathName("/stale");
    EXPECT_EQ(options.GetNthSourcePath(outOfRange, path), -1);
    EXPECT_TRUE(path.IsNull());
  }

  // The vector already holds one path, yet afterwards it holds only the two sources, so the copy
  // replaces its contents rather than appending.
  std::vector<ASPathName> out{ASPathName("/earlier.pdf")};
  options.CopySourcePathArrayTo(out);
  EXPECT_EQ(out, (std::vector<ASPathName>{ASPathName("/in/b.pdf"), ASPathName("/in/a.pdf")}));
  options.ClearSourcePathArray();
  EXPECT_EQ(options.GetSourcePathArraySize(), 0);
  EXPECT_EQ(out.size(), 2u);  // the copy handed out stays
}

TEST(BatchOptions, ResetTakesEveryFieldOfTheDialogsCopy) {
  CBatchConversionOptions main;
  main.SetDestinationFilePrefix("old_");
  main.CopySourcePathArrayFrom({ASPathName("/old.pdf")});

  CBatchConversionOptions copy;
  // The copy starts from main's values; each of its fields is then changed to a new value.
  copy.Reset(main);
  copy.SetConvertSelectedFiles(true);
  copy.SetDestinationFilePrefix("new_");
  copy.SetLogPath(ASPathName("/out/BatchConversion.log"));
  copy.SetSourceFolder(ASPathName("/in"));
  copy.SetDestinationFolder(ASPathName("/out"));
  copy.CopySourcePathArrayFrom({ASPathName("/in/a.pdf"), ASPathName("/in/b.pdf")});
  EXPECT_EQ(main.GetDestinationFilePrefix(), "old_");  // the copy is independent
  EXPECT_EQ(main.GetSourcePathArraySize(), 1);

  // Resetting the other way must bring every field across, the source list included.
  main.Reset(copy);
  EXPECT_TRUE(main.GetConvertSelectedFiles());
  EXPECT_EQ(main.GetDestinationFilePrefix(), "new_");
  EXPECT_EQ(main.GetLogPath().Str(), "/out/BatchConversion.log");
  EXPECT_EQ(main.GetSourceFolder().Str(), "/in");
  EXPECT_EQ(main.GetDestinationFolder().Str(), "/out");
  ASSERT_EQ(main.GetSourcePathArraySize(), 2);
  ASPathName second;
  // Reading the second entry checks that the list's order survived the reset.
  main.GetNthSourcePath(1, second);
  EXPECT_EQ(second.Str(), "/in/b.pdf");
}

}  // namespace
