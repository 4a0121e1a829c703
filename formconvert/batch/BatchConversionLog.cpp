/*
 * Each AddMessage opens the log file in append mode, writes the text and CR LF, and closes the
 * file when the stream leaves scope. Binary mode keeps the CR LF as written.
 */
#include "formconvert/batch/BatchConversionLog.h"

#include <cstdio>
#include <fstream>

#include "formconvert/fields/Service.h"

std::unique_ptr<CBatchConversionLog> pMainBatchConversionLog;

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kClosingLine = "=======================================================";

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// The fixed-width fields fit the buffer; tm counts years from 1900 and months from 0, hence the
// additions.
std::string CBatchConversionLog::HeaderLine(const std::tm& t) {
  char line[96];
  std::snprintf(line, sizeof line,
                "================== %04i/%02i/%02i %02i:%02i:%02i ==================", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return line;
}

void CBatchConversionLog::StartLogSession(const host::ASPathName& path) {
  if (path.IsNull()) return;
  logPath_ = Service.GetASPathString(path);
  active_ = true;
  // The header line follows an empty line that sets the run apart.
  AddMessage(std::string(kLineEnd) + HeaderLine(LocalTimeNow()));
}

// The closing line is written before active_ is cleared, because AddMessage drops text once the
// log is inactive.
void CBatchConversionLog::StopLogSession() {
  AddMessage(kClosingLine);
  active_ = false;
}

void CBatchConversionLog::AddMessage(std::string_view text) {
  if (!active_ || logPath_.empty()) return;
  std::ofstream file(logPath_, std::ios::out | std::ios::app | std::ios::binary);
  if (!file) return;
  file << text << kLineEnd;
}
