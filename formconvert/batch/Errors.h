// The problems found while fields are converted, collected per command (or
// per batch run) and reported once: a short report naming each kind, a full
// one for the batch log, and the full one as one alert after a command.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/ASText.h"

enum ErrorCode : std::uint8_t {
  ErrorUnused = 0,
  ErrorFieldNotUnique = 1,  // the field has more than one widget
  ErrorValueChanged = 2,    // the block tool changed a property value
};

class CError {
 public:
  CError(int page, ErrorCode code, std::string fieldName, std::string attributeName = {})
      : page_(page), code_(code), fieldName_(std::move(fieldName)), attributeName_(std::move(attributeName)) {}
  int Page() const { return page_; }  // 0-based
  ErrorCode Code() const { return code_; }
  // As PDF text bytes (UTF-16BE after FE FF, else PDFDocEncoding).
  const std::string& FieldName() const { return fieldName_; }
  const std::string& AttributeName() const { return attributeName_; }

 private:
  int page_;
  ErrorCode code_;
  std::string fieldName_;
  std::string attributeName_;
};

class CErrorCollector {
 public:
  CErrorCollector() { Initialize(); }

  // An error equal to one held (code, page and field name) is dropped.
  void AddError(std::unique_ptr<CError> error);
  bool HasErrors() const { return !errors_.empty(); }
  const CError* ErrorCollected(ErrorCode code) const;
  const CError* ErrorCollectedForPage(const CError& error) const;
  std::string GetErrorDescription(ErrorCode code) const;
  int Count() const { return static_cast<int>(errors_.size()); }

  // One line per kind seen, CR LF between them.
  std::string ShortErrorReport() const;
  // Each kind's description, then one line per error; CR LF lines.
  std::string FullErrorReport() const;
  // The full report as text for the screen.
  host::ASText FullErrorReportText() const;
  // Shows FullErrorReportText in one alert.
  void AlertFullErrorReport() const;

  void ClearCollector() { errors_.clear(); }
  void ClearAll();
  void Initialize();

 private:
  std::map<ErrorCode, std::string> descriptions_;
  std::vector<std::unique_ptr<CError>> errors_;
  std::vector<ErrorCode> codesSeen_;
};

// The collector of the running command or batch run; null when none, and
// then nothing is recorded.
extern std::unique_ptr<CErrorCollector> pErrorCollector;

// Records an error when a collector runs.
void CollectError(int page, ErrorCode code, const std::string& fieldName, const std::string& attributeName = {});
