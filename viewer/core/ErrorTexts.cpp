/*
 * Turns host error codes into the sentences the viewer shows. HostErrorText gives one fixed
 * sentence per known code. The other functions build alerts from it and from the error's detail
 * text.
 */
#include "viewer/core/ErrorTexts.h"

#include "host/HostError.h"
#include "viewer/pdf/PdfDocument.h"

namespace viewer {

std::string HostErrorText(int code) {
  switch (code) {
    case host::kErrNone:
      return "No error.";
    case host::kErrGeneral:
      return "An internal error occurred.";
    case host::kErrBadParameter:
      return "A bad parameter was passed.";
    case host::kErrNoMemory:
      return "Out of memory.";
    case host::kErrBadObjectType:
      return "The PDF object is not of the expected type.";
    case host::kErrObjectNotFound:
      return "The object could not be found.";
    case host::kErrFileNotFound:
      return "The file or folder could not be found.";
    case host::kErrFileRead:
      return "The file could not be read.";
    case host::kErrFileWrite:
      return "The file could not be written.";
    case host::kErrPageRange:
      return "The page number is out of range.";
    case host::kErrZoomLimit:
      return "The page cannot be shown at this zoom.";
    case host::kErrBadFile:
      return "The file is damaged and could not be opened.";
    case host::kErrNoSuchItem:
      return "The item does not exist.";
    case host::kErrNotPermitted:
      return "This operation is not permitted.";
    case host::kErrCancelled:
      return "The operation was cancelled.";
    case host::kErrAtomTableFull:
      return "The atom table is full.";
    case host::kErrUnsupported:
      return "This operation is not supported.";
    case host::kErrDocumentClosed:
      return "The document has been closed.";
    case pdf::kErrPassword:
      return "The file is protected by a password.";
    default:
      // Any code not listed is shown with its number; for example, 9999 gives "Unknown error
      // 9999.".
      return "Unknown error " + std::to_string(code) + ".";
  }
}

std::string HostErrorWithReason(const host::HostError& error) {
  std::string text = HostErrorText(error.Code());
  // The detail is added only when it is not empty. For example, a write error with detail "x"
  // gives "The file could not be written. (x)".
  if (!error.Detail().empty()) text += " (" + error.Detail() + ")";
  return text;
}

std::string SaveFailureText(const std::string& name, const host::HostError& error) {
  // Example: name "Report" gives "\"Report\" could not be saved. " followed by the error text and
  // any reason.
  return "\"" + name + "\" could not be saved. " + HostErrorWithReason(error);
}

std::string OpenFailureText(const std::string& path, const host::HostError& error) {
  const std::string opening = "\"" + path + "\" could not be opened";
  // The reason alone: "damaged" said of a folder or a wrong password misleads.
  if (!error.Detail().empty()) return opening + ": " + error.Detail() + ".";
  return opening + ". " + HostErrorText(error.Code());
}

}  // namespace viewer
