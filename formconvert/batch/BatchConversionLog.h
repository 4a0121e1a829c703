// The log of batch runs: a text file each run appends to, framed by a dated
// header and a closing line. Every line ends with CR LF and is written and
// closed on its own, so the log is whole up to the last line even when the
// viewer stops in the middle of a run.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "host/Core.h"

class CBatchConversionLog {
 public:
  // Starts a run's session: an empty line and the header with the local
  // time. A null path leaves the log inactive, so the run writes nothing.
  void StartLogSession(const host::ASPathName& path);
  // The closing line; the log is inactive afterwards.
  void StopLogSession();
  // Appends text and CR LF while a session runs. A file that cannot be
  // opened loses the line: the run goes on without its log.
  void AddMessage(std::string_view text);

  bool IsActive() const { return active_; }
  // The header for the given local time, after its leading CR LF.
  static std::string HeaderLine(const std::tm& localTime);

 private:
  bool active_ = false;
  std::string logPath_;
};

// Made at start-up, deleted at unload.
extern std::unique_ptr<CBatchConversionLog> pMainBatchConversionLog;
