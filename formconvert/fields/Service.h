// The form conversion's service object: resource strings and language,
// local number text, colour arrays, the tagged and permission checks of a
// document, and the alert for a caught host error.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/ASText.h"
#include "host/Cos.h"
#include "host/ErrorFrame.h"
#include "host/HostTypes.h"
#include "host/PD.h"

// The host major version the plug-in runs on.
inline constexpr int kRequiredHostMajorVersion = 7;

// Set at start-up: the decimal separator of numbers written into blocks
// (the same character the block tool reads), the script of the host's
// user-interface language (never negative) and the host's version.
extern char cDecimalSeparator;
extern host::ASScript asSessionScript;
extern std::int16_t nAdobeMajorVersion;
extern std::int16_t nAdobeMinorVersion;

class CAcroFormService {
 public:
  CAcroFormService() { SetDelimiters(); }
  CAcroFormService(const CAcroFormService&) = delete;
  CAcroFormService& operator=(const CAcroFormService&) = delete;

  // Resource text by number: IDs below 1000 are keywords (list 128), 1000
  // and above messages of the user's language. Read once; a text that
  // cannot be read is "".
  const std::string& GetStringByID(int id);
  // Chooses the message list and the dialog offset from the host's
  // language. A language whose list the plug-in does not ship keeps
  // English, offset 0.
  void CatchLanguage();
  int GetLocalStrResID() const { return localizedList_; }
  int GetLocalIDD(int base) const { return base + dialogOffset_; }
  int GetLocalID(int id) const { return id; }

  // The text with its first point replaced by the decimal separator.
  std::string GetFloatAsLocal(std::string_view text) const;
  static float fAbs(float x) { return x < 0 ? -x : x; }
  // A colour from an array of 1 (gray), 3 (RGB) or 4 (CMYK) numbers: 0, or
  // -1 for anything else. Integers beyond the 16.16 range saturate.
  int GetPDColorFromCosObject(const host::CosObj& array, host::PDColorValue& color);

  // The catalogue's MarkInfo says Marked true.
  bool IsTaggedDoc(host::PDDoc* doc) const;
  // The permission word grants what wanted asks for (form filling
  // included), and no XFA configuration asks for dynamic rendering.
  bool CheckPermission(host::PDDoc* doc, std::uint32_t wanted) const;
  bool CheckDesignerDynamicRenderState(host::PDDoc* doc) const;

  // One note alert: the host's text for the error being handled, message
  // 1026, then the function's name. Call it from a handler.
  void ExceptionAlert(const char* functionName);
  std::string GetRequiredAcrobatVersionMessage();

  // The host's display text of a path, "" for a null path.
  std::string GetASPathString(const host::ASPathName& path) const;
  // The file named relative inside the folder base; a null path when base
  // is null, the name empty or the host cannot make the path.
  host::ASPathName CreateRelativePath(std::string_view relative, const host::ASPathName& base) const;
  static void ClearASPathArray(std::vector<host::ASPathName>& paths) { paths.clear(); }

  void SetDelimiters();
  const std::string& FolderDelimiter() const { return folderDelimiter_; }

 private:
  bool ListShipped(int list) const;

  std::string folderDelimiter_;
  std::string portableDelimiter_;
  std::map<int, std::string> strings_;
  int dialogOffset_ = 0;
  int localizedList_ = 129;
};

extern CAcroFormService Service;

// Numbers as value text, independent of the C locale: "%.1f" when v is 0 or
// |v| >= 1, else "%.3f", then made local.
std::string FormNumberText(double v);
// v with the given decimals and a point ("%.*f" in the C locale).
std::string FixedDecimals(double v, int decimals);

void AlertInFrame(const char* where);

// Runs body in an error frame that shows Service.ExceptionAlert(where) and
// answers onError when anything is thrown.
template <class Body, class Result = std::invoke_result_t<Body&>>
requires(!std::is_void_v<Result>) Result
    AlertFrame(const char* where, Body&& body, std::type_identity_t<Result> onError) {
  return host::RunFrame(where, &AlertInFrame, std::forward<Body>(body), std::move(onError));
}

template <class Body>
requires std::is_void_v<std::invoke_result_t<Body&>>
void AlertFrame(const char* where, Body&& body) { host::RunFrame(where, &AlertInFrame, std::forward<Body>(body)); }
