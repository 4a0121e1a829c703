// Resident memory per loaded block. The 1,000-page document is opened in
// the in-process viewer with the block tool and every page's blocks are
// loaded, once with 20 blocks on every page and once without blocks (the
// baseline, same pages and content); each load runs in a fresh process of
// this program and its peak resident size is taken from the system.
// Printed: (peak with blocks - peak without) / blocks, the median of several
// runs, and that as a ratio to the aim of 2 KB a block.
//
// Usage: bench_block_memory [runs]   (default 3)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/storage/BlockDocument.h"
#include "support/BlockPages.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

using korvid::bench::kBlocksPerPage;
using korvid::bench::kPages;

constexpr int kBlocks = kPages * kBlocksPerPage;
constexpr double kAimBytesPerBlock = 2048;

// In the child: opens the file and loads the blocks of every page; fails
// when the count is not what the file holds.
int LoadEveryPage(const std::string& path, int expectedBlocks) {
  korvid::testing::BlockPages pages;
  viewer::Document& doc = pages.Open(path);
  CMarkupDocCollection& collection = *pages.DocCollection(doc);
  collection.AcquirePages(0, kPages - 1);
  int blocks = 0;
  for (const auto& page : collection.PageCollections()) blocks += page->GetSize();
  if (blocks != expectedBlocks) {
    std::fprintf(stderr, "%s: %d blocks loaded, %d expected\n", path.c_str(), blocks, expectedBlocks);
    return 1;
  }
  return 0;
}

// In the child: writes both documents (the blocks drawn through the tool and
// saved by the viewer).
int WriteDocuments(const std::string& blank, const std::string& withBlocks) {
  korvid::bench::WriteBlankDocument(blank);
  korvid::testing::BlockPages pages;
  viewer::Document& doc = pages.Open(blank);
  korvid::bench::DrawBlocks(pages, doc);
  pages.Save(doc, withBlocks);
  return 0;
}

// Runs this program with the arguments; the child's peak resident size in
// bytes, or -1 when it failed.
long RunChild(std::vector<std::string> args) {
  args.insert(args.begin(), "/proc/self/exe");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss * 1024L;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--load") == 0) return LoadEveryPage(argv[2], std::atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "--write") == 0) return WriteDocuments(argv[2], argv[3]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  korvid::testing::TempDir folder;
  const std::string blank = folder.File("blank.pdf");
  const std::string withBlocks = folder.File("blocks.pdf");
  if (RunChild({"--write", blank, withBlocks}) < 0) {
    std::fprintf(stderr, "the documents could not be written\n");
    return 1;
  }
  std::vector<double> perBlock, peaksWith, peaksWithout;
  for (int run = 0; run < runs; ++run) {
    const long without = RunChild({"--load", blank, "0"});
    const long with = RunChild({"--load", withBlocks, std::to_string(kBlocks)});
    if (without < 0 || with < 0) {
      std::fprintf(stderr, "a load failed\n");
      return 1;
    }
    peaksWithout.push_back(static_cast<double>(without));
    peaksWith.push_back(static_cast<double>(with));
    perBlock.push_back(static_cast<double>(with - without) / kBlocks);
    std::printf("run %d: peak %.1f MB with blocks, %.1f MB without: %.0f bytes a block\n", run + 1, with / 1e6,
                without / 1e6, perBlock.back());
  }
  const double median = Median(perBlock);
  std::printf(
      "memory per loaded block (%d blocks, %d pages), median of %d runs: %.0f bytes "
      "(peaks %.1f MB with, %.1f MB without); ratio to the aim of %.0f bytes: %.2fx\n",
      kBlocks, kPages, runs, median, Median(peaksWith) / 1e6, Median(peaksWithout) / 1e6, kAimBytesPerBlock,
      median / kAimBytesPerBlock);
  return 0;
}
