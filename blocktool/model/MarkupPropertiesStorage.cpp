// The stored form of a property inside a block dictionary: which objects a
// value becomes, which stored objects a property accepts, and how they read
// back into value text.
#include <cmath>
#include <cstdint>
#include <vector>

#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/ModelSettings.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/StoredBlockTree.h"
#include "blocktool/model/StoredNumber.h"

namespace {

// Stored as the integer code point of its first character, not as text; StoredPDFType therefore
// reports it as a number.
constexpr std::string_view kTabAlignChar = "tabalignchar";
// Every element of the ruler is kept, equal neighbours included.
constexpr std::string_view kRuler = "ruler";

// A number in local text, read as a double so that large whole numbers
// keep every digit.
double LocalNumber(std::string_view text) { return korvid::numbers::LeadingDecimal(PointDecimal(text)); }

// Integer and real objects both count as stored numbers.
bool IsNumber(const host::CosObj& obj) {
  return obj.Type() == host::CosType::Integer || obj.Type() == host::CosType::Real;
}

// Characters a stored tabalignchar may name: every code point except
// surrogates and the null character.
bool IsStorableCodePoint(std::int64_t cp) { return cp >= 1 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

}  // namespace

PropertyPDFType CMarkupProperties::StoredPDFType() const {
  return TagName() == kTabAlignChar ? PDFTypeNumber : GetPDFType();
}

// --- Writing --------------------------------------------------------------------

int CMarkupProperties::SavePropertyInBlockDict(host::CosDoc doc, const host::CosObj& blockDict,
                                               const CMarkupProperties* controller) const {
  // AlertFrame runs the body under the given name, with -1 as the fallback result.
  return AlertFrame(
      "SavePropertyInBlockDict",
      [&] {
        // A required property is written even when its dependency does not count or its value
        // equals the default.
        const bool required = TagHasMode(mode::kRequired);
        const CPropertyDependency* dependency = GetDependency();
        if (dependency && controller) {
          // The stored mode applies when the controller holds the given value; otherwise it is
          // inverted, so mode 0 (counts) becomes 1 (does not count). Without a controller, the
          // dependency is ignored.
          int dependMode = dependency->DependMode();
          if (!controller->IsValueMatchValue(dependency->DependPropertyValue())) {
            CPropertyDependency::InvertDependMode(dependMode);
          }
          if (!CPropertyDependency::Counts(dependMode) && !required) return 0;
        }
        const std::string& text = TagValue();
        // Non-required properties with a default or empty value are not written at all.
        if (!required && (IsDefault() || text.empty())) return 0;

        host::CosObj target = blockDict;
        // Custom properties go into a sub-dictionary under kCustom, which is created with room for
        // one entry when it is absent.
        if (class_ == PropCustom) {
          if (!blockDict.IsDict()) return -1;
          target = blockDict.DictGet(CStoredBlockTree::kCustom);
          if (!target.IsDict()) {
            target = doc->NewDict(false, 1);
            host::CosObj(blockDict).DictPut(CStoredBlockTree::kCustom, target);
          }
        }
        if (!target.IsDict()) return -1;
        const std::string& key = TagName();

        PropertyPDFType type = StoredPDFType();
        host::CosObj value;
        if (type & mode::kArray) {
          value = CreateArrayCosObj(doc);
        } else if (type == PDFTypeColor) {
          // A colour that cannot be written whole is not written at all: it
          // then reads back as the default instead of as a malformed entry.
          value = CColorSpaceProperty(*this).MakeColorArray(doc);
        } else if (type == PDFTypeCosObject) {
          value = cosObj_;
        } else if (key == kTabAlignChar) {
          // The integer is the first code point of the value text.
          value = doc->NewInteger(false, host::text::FirstCodePoint(text));
        } else {
          if (type == PDFTypeNameOrNumber) type = IsListValue(text) ? PDFTypeName : PDFTypeNumber;
          value = CreateSimpleCosObj(doc, text, type);
        }
        // A null value from any branch writes nothing but still reports 0.
        if (value.IsNull()) return 0;
        target.DictPut(key, value);
        return 0;
      },
      -1);
}

host::CosObj CMarkupProperties::CreateArrayCosObj(host::CosDoc doc) const {
  // Clearing the array bit gives the element type.
  PropertyPDFType elementType = StoredPDFType() & ~mode::kArray;
  // The choice between name and number is made once for the whole value.
  if (elementType == PDFTypeNameOrNumber) elementType = IsListValue(TagValue()) ? PDFTypeName : PDFTypeNumber;
  std::vector<std::string> elements;
  Service.ParseStringSequence(TagValue(), elements);
  host::CosObj array = doc->NewArray(false, static_cast<int>(elements.size()));
  // Bounded number arrays leave out an element equal to the one before it:
  // "2 2" is stored as [2].
  const bool dropRepeats = elementType == PDFTypeNumber && TagHasMode(mode::kBoundedCount) && TagName() != kRuler;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // Repeats are found by parsed value, so two spellings of one number also count as a repeat.
    if (dropRepeats && i > 0 && Service.GetFloatFromLocal(elements[i]) == Service.GetFloatFromLocal(elements[i - 1])) {
      continue;
    }
    array.ArrayPut(static_cast<int>(i), CreateSimpleCosObj(doc, elements[i], elementType));
  }
  return array;
}

host::CosObj CMarkupProperties::CreateSimpleCosObj(host::CosDoc doc, std::string_view text,
                                                   PropertyPDFType type) const {
  // A name-or-number text becomes a name when it is a list entry and a number otherwise.
  if (type == PDFTypeNameOrNumber) type = IsListValue(text) ? PDFTypeName : PDFTypeNumber;
  switch (type) {
    case PDFTypeName:
      return doc->NewName(false, text);
    case PDFTypeNumber: {
      const double v = LocalNumber(text);
      // With the percentage bit, a text containing '%' is stored as a two-element array: the
      // number followed by the string "%".
      if (TagHasMode(mode::kPercentage) && text.find('%') != std::string_view::npos) {
        host::CosObj percentage = doc->NewArray(false, 2);
        percentage.ArrayPut(0, korvid::storage::NewStoredReal(doc, v));
        percentage.ArrayPut(1, doc->NewString(false, "%"));
        return percentage;
      }
      return korvid::storage::NewStoredNumber(doc, v);
    }
    default:
      // A boolean stores true only for the localised true keyword; other types go in as PDF text
      // strings.
      if (TagHasMode(mode::kBoolean)) return doc->NewBoolean(false, text == Service.GetStringByID(str::kTrue));
      return doc->NewString(false, host::ASText::FromUTF8(text).PDText());
  }
}

// --- Reading ----------------------------------------------------------------------

bool CMarkupProperties::AcceptsStoredObject(const host::CosObj& obj) const {
  const host::CosType kind = obj.Type();
  const PropertyPDFType type = StoredPDFType();
  // A percentage property also accepts an array, which is the form CreateSimpleCosObj writes for
  // values containing '%'.
  const bool percentageArray = kind == host::CosType::Array && TagHasMode(mode::kPercentage);
  if (type & mode::kArray) return kind == host::CosType::Array;
  switch (type) {
    case PDFTypeName:
      return kind == host::CosType::Name;
    case PDFTypeNumber:
      // tabalignchar accepts only plain numbers, never the percentage array.
      if (TagName() == kTabAlignChar) return IsNumber(obj);
      return IsNumber(obj) || percentageArray;
    case PDFTypeNameOrNumber:
      return kind == host::CosType::Name || IsNumber(obj) || percentageArray;
    case PDFTypeColor:
      return kind == host::CosType::Array;
    case PDFTypeCosObject:
      // Only an indirect dictionary counts as a stored object.
      return kind == host::CosType::Dict && obj.IsIndirect();
    default:
      // Text and boolean types accept strings and booleans alike.
      return kind == host::CosType::String || kind == host::CosType::Boolean;
  }
}

int CMarkupProperties::ReadPropertyObjectFromBlockDict(const host::CosObj& obj) {
  return AlertFrame(
      "ReadPropertyObjectFromBlockDict",
      [&] {
        if (obj.IsNull()) return -1;
        const PropertyPDFType type = StoredPDFType();
        if (TagName() == kTabAlignChar) {
          if (!IsNumber(obj)) return -1;
          const double code = obj.RealValue();
          // The range is checked before the cast, and the cast cuts off any fraction, so 65.7
          // reads as code point 65.
          if (!(code >= 1 && code <= 0x10FFFF) || !IsStorableCodePoint(static_cast<std::int64_t>(code))) return -1;
          TagValue(host::text::CodePointToUTF8(static_cast<long>(code)));
          return 0;
        }
        std::string text;
        // Each element's text is followed by a space, so the value ends with one trailing space.
        if (type & mode::kArray) {
          if (!obj.IsArray()) return -1;
          const PropertyPDFType elementType = type & ~mode::kArray;
          const int count = obj.ArrayLength();
          for (int i = 0; i < count; ++i) {
            text += ReadSimplePropertyObjectFromBlockDict(obj.ArrayGet(i), elementType);
            text += ' ';
          }
        } else if (type == PDFTypeColor) {
          // A colour array must hold two or three entries. The colour property parses it, and its
          // value text and script are taken over.
          if (!obj.IsArray() || obj.ArrayLength() < 2 || obj.ArrayLength() > 3) return -1;
          CColorSpaceProperty color(*this);
          if (color.ReadColorArray(obj) != 0) return -1;
          TagValue(color.TagValue(), color.ScriptEncoding());
          return 0;
        } else if (type == PDFTypeCosObject) {
          if (!obj.IsDict() || !obj.IsIndirect()) return -1;
          TagCosObj(obj);
          return 0;
        } else {
          text = ReadSimplePropertyObjectFromBlockDict(obj, type);
        }
        // An empty text leaves the value unchanged and still counts as read.
        if (text.empty()) return 0;
        // Name values are set as 8-bit text; all other values are decoded from PDF text.
        if ((type & ~mode::kArray) == PDFTypeName) {
          TagValue(text);
        } else {
          ASTextValue(host::ASText::FromPDText(text));
        }
        return 0;
      },
      -1);
}

std::string CMarkupProperties::ReadSimplePropertyObjectFromBlockDict(const host::CosObj& obj,
                                                                     PropertyPDFType type) const {
  // An empty string is the fallback AlertFrame returns when the read fails.
  return AlertFrame("ReadSimplePropertyObjectFromBlockDict", [&] { return Service.GetValueOfSimpleCosObj(obj, type); },
                    {});
}
