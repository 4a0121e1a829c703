// What a batch run converts and where it writes: the source folder and the
// files taken from it, the destination folder, the prefix of the new file
// names and the log file. One instance lives from start-up to unload; the
// batch dialog works on a copy and hands it back with Reset.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Core.h"

class CBatchConversionOptions {
 public:
  // Whether the run takes the files chosen one by one instead of every PDF
  // file of the source folder.
  bool GetConvertSelectedFiles() const { return convertSelectedFiles_; }
  void SetConvertSelectedFiles(bool selected) { convertSelectedFiles_ = selected; }
  // In the host encoding; "" for none.
  const std::string& GetDestinationFilePrefix() const { return prefix_; }
  void SetDestinationFilePrefix(std::string_view prefix) { prefix_ = prefix; }
  // Null until set.
  const host::ASPathName& GetLogPath() const { return logPath_; }
  void SetLogPath(const host::ASPathName& path) { logPath_ = path; }
  const host::ASPathName& GetSourceFolder() const { return sourceFolder_; }
  void SetSourceFolder(const host::ASPathName& path) { sourceFolder_ = path; }
  const host::ASPathName& GetDestinationFolder() const { return destinationFolder_; }
  void SetDestinationFolder(const host::ASPathName& path) { destinationFolder_ = path; }

  // Copies every field of other.
  void Reset(const CBatchConversionOptions& other) { *this = other; }

  void ClearSourcePathArray() { sourcePaths_.clear(); }
  // The list becomes the non-null paths of paths, in their order.
  void CopySourcePathArrayFrom(const std::vector<host::ASPathName>& paths);
  // paths becomes the list (its earlier content is dropped).
  void CopySourcePathArrayTo(std::vector<host::ASPathName>& paths) const { paths = sourcePaths_; }
  int GetSourcePathArraySize() const { return static_cast<int>(sourcePaths_.size()); }
  // 0 and the n-th source path, or -1 and a null path when n is out of range.
  int GetNthSourcePath(int n, host::ASPathName& path) const;

 private:
  bool convertSelectedFiles_ = false;
  std::string prefix_;
  host::ASPathName logPath_;
  host::ASPathName sourceFolder_;
  host::ASPathName destinationFolder_;
  std::vector<host::ASPathName> sourcePaths_;
};

// Made at start-up, deleted at unload; never saved.
extern std::unique_ptr<CBatchConversionOptions> pMainBatchConversionOptions;
