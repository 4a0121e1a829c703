/*
 * Collects conversion errors in the global collector and turns them into reports. CollectError
 * hands each error to AddError, which drops duplicates and notes each new code; the reports then
 * walk kReportedCodes in its own order, so ErrorUnused is never reported. Descriptions are read
 * from the service's strings when the collector is built, and pages are shown 1-based.
 */
#include "formconvert/batch/Errors.h"

#include <algorithm>

#include "formconvert/Messages.h"
#include "formconvert/fields/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

std::unique_ptr<CErrorCollector> pErrorCollector;

namespace {

// Report order: not-unique fields first, then changed values, whatever order they were collected
// in.
constexpr ErrorCode kReportedCodes[] = {ErrorFieldNotUnique, ErrorValueChanged};
constexpr const char* kLogLineEnd = "\r\n";
// Starts each error's line under its description, indented by one space.
constexpr const char* kErrorLineStart = "\r\n ";

// Field names are held as PDF text bytes; the log wants UTF-8.
std::string NameText(const std::string& pdfText) { return host::ASText::FromPDText(pdfText).UTF8(); }

// One error for the screen. The names go in as text after formatting, so
// that a "%" in a name is never read as a placeholder; the field name comes
// last, so nothing in it is replaced again.
host::ASText ScreenLine(const CError& error) {
  const int page = error.Page() + 1;
  host::ASText line;
  if (error.AttributeName().empty()) {
    line = host::ASText::FromUTF8(host::text::FormatText(Service.GetStringByID(kMsgFieldOnPage), {"%1", page}));
    line.ReplacePlaceholder("%1", host::ASText::FromPDText(error.FieldName()));
  } else {
    line = host::ASText::FromUTF8(
        host::text::FormatText(Service.GetStringByID(kMsgPropertyOfFieldOnPage), {"%1", "%2", page}));
    line.ReplacePlaceholder("%1", host::ASText::FromPDText(error.AttributeName()));
    line.ReplacePlaceholder("%2", host::ASText::FromPDText(error.FieldName()));
  }
  return line;
}

}  // namespace

void CollectError(int page, ErrorCode code, const std::string& fieldName, const std::string& attributeName) {
  if (pErrorCollector) pErrorCollector->AddError(std::make_unique<CError>(page, code, fieldName, attributeName));
}

void CErrorCollector::Initialize() {
  descriptions_[ErrorUnused] = Service.GetStringByID(kMsgErrorUnused);
  descriptions_[ErrorValueChanged] = Service.GetStringByID(kMsgValueChanged);
  descriptions_[ErrorFieldNotUnique] = Service.GetStringByID(kMsgFieldNotUnique);
}

// After ClearAll the descriptions are gone too, so reports carry empty descriptions until
// Initialize runs again; ClearCollector keeps them and the seen codes.
void CErrorCollector::ClearAll() {
  errors_.clear();
  descriptions_.clear();
  codesSeen_.clear();
}

void CErrorCollector::AddError(std::unique_ptr<CError> error) {
  // A null error is ignored, and so is one whose code, page and field name match an error already
  // held, even when its attribute name differs.
  if (!error || ErrorCollectedForPage(*error)) return;
  if (std::find(codesSeen_.begin(), codesSeen_.end(), error->Code()) == codesSeen_.end())
    codesSeen_.push_back(error->Code());
  errors_.push_back(std::move(error));
}

const CError* CErrorCollector::ErrorCollected(ErrorCode code) const {
  for (const auto& error : errors_) {
    if (error->Code() == code) return error.get();
  }
  return nullptr;
}

const CError* CErrorCollector::ErrorCollectedForPage(const CError& error) const {
  for (const auto& held : errors_) {
    if (held->Code() == error.Code() && held->Page() == error.Page() && held->FieldName() == error.FieldName())
      return held.get();
  }
  return nullptr;
}

std::string CErrorCollector::GetErrorDescription(ErrorCode code) const {
  const auto found = descriptions_.find(code);
  // A code without a description gives an empty string and adds no map entry.
  return found == descriptions_.end() ? std::string() : found->second;
}

std::string CErrorCollector::ShortErrorReport() const {
  std::string report;
  for (ErrorCode code : kReportedCodes) {
    if (std::find(codesSeen_.begin(), codesSeen_.end(), code) == codesSeen_.end()) continue;
    // Example: with both codes seen, the report is the not-unique description, CR LF, then the
    // changed-value description, with no line end at the close.
    if (!report.empty()) report += kLogLineEnd;
    report += GetErrorDescription(code);
  }
  return report;
}

std::string CErrorCollector::FullErrorReport() const {
  std::string report;
  for (ErrorCode code : kReportedCodes) {
    if (!ErrorCollected(code)) continue;
    if (!report.empty()) report += kLogLineEnd;
    report += GetErrorDescription(code);
    for (const auto& error : errors_) {
      if (error->Code() != code) continue;
      report += kErrorLineStart;
      const int page = error->Page() + 1;
      if (error->AttributeName().empty()) {
        // The attribute name goes in as held; only the field name is turned into UTF-8. A field on
        // page index 4 is reported on page 5.
        report += host::text::FormatText(Service.GetStringByID(kMsgFieldOnPage), {NameText(error->FieldName()), page});
      } else {
        report += host::text::FormatText(Service.GetStringByID(kMsgPropertyOfFieldOnPage),
                                         {error->AttributeName(), NameText(error->FieldName()), page});
      }
    }
  }
  return report;
}

host::ASText CErrorCollector::FullErrorReportText() const {
  host::ASText report;
  for (ErrorCode code : kReportedCodes) {
    if (!ErrorCollected(code)) continue;
    // On screen lines are split by a bare LF, against CR LF in the log.
    if (!report.IsEmpty()) report.Append(host::ASText::FromUTF8("\n"));
    report.Append(host::ASText::FromUTF8(GetErrorDescription(code)));
    for (const auto& error : errors_) {
      if (error->Code() != code) continue;
      report.Append(host::ASText::FromUTF8("\n "));
      report.Append(ScreenLine(*error));
    }
  }
  return report;
}

void CErrorCollector::AlertFullErrorReport() const {
  // Without the view table nothing is shown.
  if (!gAcroViewHFT) return;
  constexpr int kNoteIcon = 2;
  gAcroViewHFT->AlertWithText(FullErrorReportText(), kNoteIcon);
}
