// The batch log on real files in a temporary folder.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "FormConvertHarness.h"
#include "formconvert/batch/BatchConversionLog.h"
#include "support/TempDir.h"

namespace {

using host::ASPathName;
using korvid::testing::FormConvertHarness;
using korvid::testing::TempDir;

// Reads the file in binary mode so the \r\n line ends come back exactly as written. If the file
// cannot be opened, the stream reads nothing and the result is an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The closing line is 55 '=' characters. The expected text puts it after each session's messages.
const std::string kClosing(55, '=');
// This is a regex pattern, not literal text. Each \d stands for one digit of the session's start
// time, which the test cannot know in advance.
const std::string kHeader = R"(================== \d{4}/\d\d/\d\d \d\d:\d\d:\d\d ==================)";

TEST(BatchLog, EachSessionAppendsItsFramedLinesEndingInCrLf) {
  FormConvertHarness fc;
  TempDir dir;
  const std::string path = dir.File("BatchConversion.log");
  CBatchConversionLog log;
  log.AddMessage("before any session");  // inactive: lost
  for (const char* line : {"first run: Formular \xC3\xBC.pdf", "second run"}) {
    log.StartLogSession(ASPathName(path));
    log.AddMessage(line);
    log.StopLogSession();
    log.AddMessage("after the session");  // inactive again
  }
  const std::string text = ReadAll(path);
  // The whole file must match. Each session adds an empty CRLF line, the header, its one message
  // and the closing line. The escaped dot keeps ".pdf" literal, and nothing added while the log
  // was inactive may appear.
  const std::regex expected("\r\n" + kHeader + "\r\nfirst run: Formular \xC3\xBC\\.pdf\r\n" + kClosing + "\r\n" +
                            "\r\n" + kHeader + "\r\nsecond run\r\n" + kClosing + "\r\n");
  // Prints the file's contents when the match fails.
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(BatchLog, HeaderShowsTheLocalTimeZeroPadded) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 3;
  t.tm_sec = 9;
  // tm_year counts from 1900 and tm_mon from 0, so this traces to 2026/01/05. The single-digit
  // day, hour, minute and second come out padded to two digits.
  EXPECT_EQ(CBatchConversionLog::HeaderLine(t), "================== 2026/01/05 07:03:09 ==================");
}

TEST(BatchLog, WithoutAPathOrAWritableFileTheRunGoesOnSilently) {
  FormConvertHarness fc;
  TempDir dir;
  CBatchConversionLog log;
  // A null path gives no session at all.
  log.StartLogSession(ASPathName());
  EXPECT_FALSE(log.IsActive());
  log.AddMessage("lost");
  log.StopLogSession();
  // No file may appear in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

  // A folder that does not exist: the session runs, its lines are lost.
  const std::string missing = dir.File("no-such-folder/BatchConversion.log");
  log.StartLogSession(ASPathName(missing));
  // The session counts as active even though its file can never be created.
  EXPECT_TRUE(log.IsActive());
  log.AddMessage("lost too");
  log.StopLogSession();
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(log.IsActive());
}

}  // namespace
