/*
 * Holds the single options instance and fills or reads its list of source paths; null entries
 * never enter the list, so indexes count only real paths.
 */
#include "formconvert/batch/BatchConversionOptions.h"

std::unique_ptr<CBatchConversionOptions> pMainBatchConversionOptions;

void CBatchConversionOptions::CopySourcePathArrayFrom(const std::vector<host::ASPathName>& paths) {
  std::vector<host::ASPathName> copies;
  copies.reserve(paths.size());
  for (const host::ASPathName& path : paths)
    if (!path.IsNull()) copies.push_back(path);
  sourcePaths_ = std::move(copies);
}

int CBatchConversionOptions::GetNthSourcePath(int n, host::ASPathName& path) const {
  // Example: with three paths held, n of 3 or of -1 gives -1 and a null path.
  if (n < 0 || n >= GetSourcePathArraySize()) {
    path = {};
    return -1;
  }
  path = sourcePaths_[static_cast<std::size_t>(n)];
  return 0;
}
