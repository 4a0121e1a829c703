// The service object's resource strings, language, alerts, permission checks
// and path delimiters.
#include "blocktool/model/Service.h"

#include <exception>
#include <string_view>

#include "blocktool/Messages.h"
#include "blocktool/model/MarkupBlockProperties.h"
#include "blocktool/model/StandardPropertyList.h"
#include "blocktool/model/ModelSettings.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"
#include "host/XfaForm.h"

// The one service object that every part of the tool reaches through the name Service.
CService Service;

// Has the signature RunFrame expects for its error callback.
void AlertInFrame(const char* where) { Service.ExceptionAlert(where); }

namespace {

// Keywords come from list 128. Messages come from the English list 129 or the German list 130. IDs
// from 1000 up are messages, read at index ID minus 1000.
constexpr int kKeywordList = 128;
constexpr int kEnglishList = 129;
constexpr int kGermanList = 130;
constexpr int kFirstMessageID = 1000;
constexpr int kGermanDialogOffset = 1000;

// Permission bits of a PDF permission word.
constexpr std::int32_t kPermModify = 0x008;
// The bits are tested in pairs: copying needs both kPermCopy and kPermAccessibility, and editing
// needs both kPermModify and kPermEditNotes.
constexpr std::int32_t kPermCopy = 0x010;
constexpr std::int32_t kPermEditNotes = 0x020;
constexpr std::int32_t kPermAccessibility = 0x200;

// Every requested bit must be set: permissions 0x010 against bits 0x210 answers false.
bool Grants(std::int32_t permissions, std::int32_t bits) { return (permissions & bits) == bits; }

// A static empty text, so a reference can be returned without putting anything into the cache.
const std::string kNoText;

}  // namespace

CService::CService() { SetDelimiter(); }

CService::~CService() = default;

// The answer refers into strings_, whose map nodes do not move, so the reference stays valid while
// later texts are added.
const std::string& CService::GetStringByID(int id, bool localized) {
  const bool keyword = id < kFirstMessageID;
  // For example, ID 5 reads list 128 at index 5, and ID 1003 reads the localized or English list
  // at index 3.
  const int list = keyword ? kKeywordList : (localized ? localizedList_ : kEnglishList);
  const std::pair key{list, id};
  if (auto found = strings_.find(key); found != strings_.end()) return found->second;
  // Before the host tables are acquired there is nothing to read; caching
  // the empty text then would hide the real one for the rest of the run.
  if (!gMacintoshHFT) return kNoText;
  const int index = keyword ? id : id - kFirstMessageID;
  // A missing resource yields "", and that empty text is cached like any other.
  std::string text = host::RunQuietly(
      [&] { return gMacintoshHFT->GetResourceString(gExtensionID, list, index).value_or(""); }, std::string());
  return strings_.emplace(key, std::move(text)).first->second;
}

void CService::CatchLanguage() {
  if (!gAcroViewHFT) return;
  const std::string code = gAcroViewHFT->LanguageCode();
  if (code == "DEU") {
    localizedList_ = kGermanList;
    dialogOffset_ = kGermanDialogOffset;
  } else if (code == "ENU" || code == "JPN" || code == "CHS") {
    localizedList_ = kEnglishList;
    dialogOffset_ = 0;
  } else {
    localizedList_ = kEnglishList;
  }
}

std::shared_ptr<const CStandardPropertyList> CService::StandardPropertyList() {
  if (!gMacintoshHFT) return CMarkupBlockProperties::BuildStandardList();
  // The cached list is rebuilt whenever the language list or the decimal separator changes.
  const std::pair key{localizedList_, cDecimalSeparator};
  if (!standardList_ || standardListKey_ != key) {
    standardList_ = CMarkupBlockProperties::BuildStandardList();
    standardListKey_ = key;
  }
  return standardList_;
}

void CService::ExceptionAlert(const char* where) { ExceptionAlert(host::CurrentErrorCode(), where ? where : ""); }

void CService::ExceptionAlert(int code, const std::string& where) {
  // Nothing is shown before the host tables exist, or while silentAlerts_ is set.
  if (!gCoreHFT || !gAcroViewHFT || silentAlerts_) return;
  // Reporting runs inside a handler; a failing alert has nowhere to go.
  host::RunQuietly([&] {
    std::string text = gCoreHFT->ErrorText(code);
    text += GetStringByID(kMsgErrorOccurredIn);
    text += where;
    gAcroViewHFT->AlertNote(text);
  });
}

std::string CService::GetRequiredAcrobatVersionMessage() {
  return host::text::FormatText(GetStringByID(kMsgNeedsHostVersion), {kRequiredHostMajorVersion});
}

bool CService::CheckPermission(host::PDDoc* doc, unsigned long wanted) {
  if (!doc) return false;
  const std::int32_t permissions = doc->Permissions();
  // A document with every permission skips the bit tests but still goes through the dynamic form
  // check.
  if (permissions != host::kPDPermAll) {
    if ((wanted & kPermCopy) && !Grants(permissions, kPermCopy | kPermAccessibility)) return false;
    if ((wanted & (kPermModify | kPermEditNotes)) && !Grants(permissions, kPermModify | kPermEditNotes)) return false;
  }
  return CheckDesignerDynamicRenderState(doc);
}

bool CService::CheckDesignerDynamicRenderState(host::PDDoc* doc) {
  // Without a document this answers true, while CheckPermission answers false.
  if (!doc) return true;
  // If the form check fails with an error, editing is allowed.
  return host::RunQuietly([&] { return host::xfa::PermitsBlockEditing(doc->Catalog()); }, true);
}

void CService::SetDelimiter() {
  pathSeparator_ = '/';
  alternativeSeparator_ = '/';
  currentFolder_ = ".";
  parentFolder_ = "..";
}

// Each output pointer may be null; that output is then skipped.
void CService::GetSystemDelimiters(char* separator, char* alternative, std::string* current,
                                   std::string* parent) const {
  if (separator) *separator = pathSeparator_;
  if (alternative) *alternative = alternativeSeparator_;
  if (current) *current = currentFolder_;
  if (parent) *parent = parentFolder_;
}
