/*
 * Implements the service object and the number-text helpers. GetStringByID reads each resource
 * string once and caches it by ID. It reads from the keyword list or from the language list that
 * CatchLanguage chose; CatchLanguage also empties the cache. CheckPermission combines the
 * document's permission word with an XFA check. GetPDColorFromCosObject turns a colour array into
 * a 16.16 fixed-point PDColorValue. Host calls are wrapped so that a host error gives a default
 * answer, or an alert through ExceptionAlert when AlertFrame is used.
 */
#include "formconvert/fields/Service.h"

#include <charconv>
#include <cmath>

#include "formconvert/Messages.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"
#include "host/XfaForm.h"

// The one shared instance; its constructor sets the delimiters.
CAcroFormService Service;

char cDecimalSeparator = '.';
host::ASScript asSessionScript = 0;
std::int16_t nAdobeMajorVersion = 0;
std::int16_t nAdobeMinorVersion = 0;

// The handler AlertFrame installs: one alert for the error being handled, naming where it
// happened.
void AlertInFrame(const char* where) { Service.ExceptionAlert(where); }

namespace {

constexpr int kKeywordList = 128;
constexpr int kEnglishList = 129;
// IDs from 1000 up index the language list from 0, so ID 1026 reads entry 26.
constexpr int kFirstMessageID = 1000;

struct Language {
  const char* code;
  int list;
  int dialogOffset;
};
// Each language has its own list and dialog-ID offset. A host language code missing from this
// table leaves the current choice unchanged.
constexpr Language kLanguages[] = {{"ENU", 129, 0}, {"DEU", 130, 1000}, {"JPN", 131, 2000}, {"CHS", 132, 3000}};

// Permission bits of a PDF permission word.
constexpr std::uint32_t kPermModify = 0x008;
constexpr std::uint32_t kPermCopy = 0x010;
constexpr std::uint32_t kPermEditNotes = 0x020;
constexpr std::int32_t kCopyAndAccessibility = 0x210;
constexpr std::int32_t kModifyNotesAndFill = 0x128;

// All bits of the mask must be set: Grants(0x218, 0x210) is true, Grants(0x200, 0x210) is false.
bool Grants(std::int32_t permissions, std::int32_t bits) { return (permissions & bits) == bits; }

host::ASFixed IntegerComponent(std::int64_t v) {
  // Clamps to the 16.16 range: 40000 gives 0x7FFFFFFF, -40000 gives the most negative value, and 2
  // gives 2 * fixedOne.
  if (v < -32767) return static_cast<host::ASFixed>(0x80000000u);
  if (v > 32767) return 0x7FFFFFFF;
  return static_cast<host::ASFixed>(v * host::fixedOne);
}

// Returned by reference before the host tables exist, so the caller gets a lasting empty string
// without anything being cached.
const std::string kNoText;

}  // namespace

std::string FixedDecimals(double v, int decimals) {
  // Infinities and NaN print as 0 with the requested decimals, for example "0.0".
  if (!std::isfinite(v)) v = 0;
  char digits[512];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
  // If to_chars fails, for example because the buffer is too short, the text is "0".
  return ec == std::errc() ? std::string(digits, end) : std::string("0");
}

std::string FormNumberText(double v) {
  // Zero and magnitudes of at least 1 get one decimal, smaller ones three: 2.5 gives "2.5" and
  // 0.25 gives "0.250", before the point becomes cDecimalSeparator.
  const int decimals = (v == 0 || std::fabs(v) >= 1.0) ? 1 : 3;
  return Service.GetFloatAsLocal(FixedDecimals(v, decimals));
}

const std::string& CAcroFormService::GetStringByID(int id) {
  if (auto found = strings_.find(id); found != strings_.end()) return found->second;
  // Before the host tables are there nothing can be read, and caching ""
  // would hide the text for the rest of the run.
  if (!gMacintoshHFT) return kNoText;
  // ID 42 reads entry 42 of list 128; ID 1026 reads entry 26 of localizedList_.
  const bool keyword = id < kFirstMessageID;
  const int list = keyword ? kKeywordList : localizedList_;
  const int index = keyword ? id : id - kFirstMessageID;
  std::string text = host::RunQuietly(
      [&] { return gMacintoshHFT->GetResourceString(gExtensionID, list, index).value_or(""); }, std::string());
  // Returning the map's own element is sound because std::map does not move its elements when
  // others are inserted.
  return strings_.emplace(id, std::move(text)).first->second;
}

bool CAcroFormService::ListShipped(int list) const {
  if (!gMacintoshHFT) return false;
  return host::RunQuietly(
      [&] {
        // A list counts as shipped when it holds the conversion-menu message.
        return gMacintoshHFT->GetResourceString(gExtensionID, list, kMsgConversionMenu - kFirstMessageID).has_value();
      },
      false);
}

void CAcroFormService::CatchLanguage() {
  if (!gAcroViewHFT) return;
  const std::string code = gAcroViewHFT->LanguageCode();
  for (const Language& language : kLanguages) {
    if (code != language.code) continue;
    const bool shipped = ListShipped(language.list);
    localizedList_ = shipped ? language.list : kEnglishList;
    dialogOffset_ = shipped ? language.dialogOffset : 0;
    // Texts read for another language must not answer for this one.
    strings_.clear();
    return;
  }
}

std::string CAcroFormService::GetFloatAsLocal(std::string_view text) const {
  std::string local(text);
  // Only the first point changes; text without a point comes back unchanged.
  if (const std::size_t point = local.find('.'); point != std::string::npos) local[point] = cDecimalSeparator;
  return local;
}

int CAcroFormService::GetPDColorFromCosObject(const host::CosObj& array, host::PDColorValue& color) {
  // A caught host error shows the alert and returns -1.
  return AlertFrame(
      "GetPDColorFromCosObject",
      [&] {
        // Cleared first, so after -1, and for elements that are neither integer nor real, the
        // components are 0.
        color = {};
        if (!array.IsArray()) return -1;
        const int count = array.ArrayLength();
        switch (count) {
          case 1:
            color.space = host::PDColorSpaceCode::DeviceGray;
            break;
          case 3:
            color.space = host::PDColorSpaceCode::DeviceRGB;
            break;
          case 4:
            color.space = host::PDColorSpaceCode::DeviceCMYK;
            break;
          default:
            return -1;
        }
        for (int i = 0; i < count; ++i) {
          const host::CosObj element = array.ArrayGet(i);
          // Integers are scaled and clamped by IntegerComponent; reals go through FloatToFixed.
          if (element.Type() == host::CosType::Integer) {
            color.value[i] = IntegerComponent(element.IntegerValue());
          } else if (element.Type() == host::CosType::Real) {
            color.value[i] = host::FloatToFixed(element.RealValue());
          }
        }
        return 0;
      },
      -1);
}

bool CAcroFormService::IsTaggedDoc(host::PDDoc* doc) const {
  if (!doc) return false;
  return host::RunQuietly(
      [&] {
        const host::CosObj catalog = doc->Catalog();
        if (!catalog.IsDict()) return false;
        const host::CosObj markInfo = catalog.DictGet("MarkInfo");
        if (!markInfo.IsDict()) return false;
        const host::CosObj marked = markInfo.DictGet("Marked");
        // Marked must be a boolean that is true; any other type counts as untagged.
        return marked.Type() == host::CosType::Boolean && marked.BooleanValue();
      },
      false);
}

bool CAcroFormService::CheckPermission(host::PDDoc* doc, std::uint32_t wanted) const {
  if (!doc) return false;
  const std::int32_t permissions = doc->Permissions();
  // A document that grants everything skips the bit checks but still goes through the XFA check.
  if (permissions != host::kPDPermAll) {
    // Copying needs every bit of kCopyAndAccessibility; modifying or editing notes needs every bit
    // of kModifyNotesAndFill.
    if ((wanted & kPermCopy) && !Grants(permissions, kCopyAndAccessibility)) return false;
    if ((wanted & (kPermModify | kPermEditNotes)) && !Grants(permissions, kModifyNotesAndFill)) return false;
  }
  return CheckDesignerDynamicRenderState(doc);
}

bool CAcroFormService::CheckDesignerDynamicRenderState(host::PDDoc* doc) const {
  // Unlike CheckPermission, a null document answers true here, and a host error while reading also
  // counts as permitting.
  if (!doc) return true;
  return host::RunQuietly([&] { return host::xfa::PermitsBlockEditing(doc->Catalog()); }, true);
}

void CAcroFormService::ExceptionAlert(const char* functionName) {
  if (!gCoreHFT || !gAcroViewHFT) return;
  const int code = host::CurrentErrorCode();
  host::RunQuietly([&] {
    std::string text = gCoreHFT->ErrorText(code);
    text += GetStringByID(kMsgErrorOccurredIn);
    text += functionName ? functionName : "";
    // An error raised while building or showing the alert is swallowed.
    gAcroViewHFT->AlertNote(text);
  });
}

std::string CAcroFormService::GetRequiredAcrobatVersionMessage() {
  return host::text::FormatText(GetStringByID(kMsgNeedsHostVersion), {kRequiredHostMajorVersion});
}

std::string CAcroFormService::GetASPathString(const host::ASPathName& path) const {
  if (path.IsNull() || !gAcroSupportHFT) return {};
  return host::RunQuietly([&] { return gAcroSupportHFT->DisplayString(path); }, std::string());
}

host::ASPathName CAcroFormService::CreateRelativePath(std::string_view relative, const host::ASPathName& base) const {
  if (base.IsNull() || relative.empty() || !gAcroSupportHFT) return {};
  std::string text = GetASPathString(base);
  if (text.empty()) return {};
  // The delimiter is added only when missing: base "/a" and base "/a/" both give "/a/b" for
  // relative "b".
  if (!text.ends_with(folderDelimiter_)) text += folderDelimiter_;
  text += relative;
  return host::RunQuietly([&] { return gAcroSupportHFT->PathFromText(text); }, host::ASPathName());
}

void CAcroFormService::SetDelimiters() {
  // Both delimiters are "/" whatever the platform.
  folderDelimiter_ = "/";
  portableDelimiter_ = "/";
}
