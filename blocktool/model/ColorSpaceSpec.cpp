/*
 * Handles one colour space of a colour property. A spec keeps the component text as entered
 * (valuesText_) and the parsed floats (values_), writes "name [values]" back into its owning
 * property, checks candidate text and reads or writes the PDF array. The base class writes a name
 * at index 0 and a number array at index 1; DeviceGray writes a single number there instead, Lab
 * wraps its name in an array, and Separation writes [/Separation /spot], the tint and an optional
 * alternate array at index 2. Reading picks its form from the shape of index 1 unless a subclass
 * overrides it. None hands reading back to ReadColorArrayBySpace to find the real space.
 */
#include "blocktool/model/ColorSpaceSpec.h"

#include <cmath>
#include <optional>

#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/StoredNumber.h"

using korvid::numbers::FormatFixed;
using korvid::numbers::FormatGeneral;

namespace {

// Text of a name, string or number element.
std::optional<std::string> ElementText(const host::CosObj& obj) {
  // Returns nullopt for any other type, so value arrays skip elements that have no text form.
  switch (obj.Type()) {
    case host::CosType::Name:
      return obj.NameValue();
    case host::CosType::String:
      return obj.StringValue();
    case host::CosType::Integer:
    case host::CosType::Real:
      return Service.CosNumberText(obj);
    default:
      return std::nullopt;
  }
}

bool IsNumber(const host::CosObj& obj) {
  return obj.Type() == host::CosType::Integer || obj.Type() == host::CosType::Real;
}

// Returns the bracket contents, or the whole text when either bracket is missing. For example,
// "DeviceRGB [1 0 0]" gives "1 0 0", and "1 0 0" stays as it is.
std::string Between(std::string_view text, char open, char close) {
  const std::size_t from = text.find(open);
  if (from == std::string_view::npos) return std::string(text);
  const std::size_t to = text.find(close, from + 1);
  if (to == std::string_view::npos) return std::string(text);
  return std::string(text.substr(from + 1, to - from - 1));
}

bool AllIn(const std::vector<float>& values, float min, float max) {
  for (float v : values) {
    // Written as a negated range test so that NaN counts as out of range.
    if (!(v >= min && v <= max)) return false;
  }
  return true;
}

}  // namespace

CColorSpaceSpec::CColorSpaceSpec(CColorSpaceProperty& owner, ColorSpaceData data)
    : data_(std::move(data)), owner_(owner) {}

CColorSpaceSpec::~CColorSpaceSpec() = default;

std::string CColorSpaceSpec::ColorSpaceName() const { return data_.spaceName; }

// The text is stored exactly as given, and values_ is re-parsed from it. The parse result is not
// checked.
void CColorSpaceSpec::ColorValues(std::string_view text) {
  valuesText_ = text;
  ParseColorValues();
}

const std::string& CColorSpaceSpec::ColorValues() const { return valuesText_; }

int CColorSpaceSpec::ParseColorValues() {
  return Service.ParseFloatSequence(Between(valuesText_, '[', ']'), values_, false);
}

void CColorSpaceSpec::SetColorValues(const std::vector<float>& values) {
  std::string text;
  for (float v : values) {
    if (!text.empty()) text += ' ';
    text += FormatGeneral(v);
  }
  valuesText_ = text;
  values_ = values;
}

void CColorSpaceSpec::SetColorValues(const host::PDEColorSpec& color) {
  std::string text;
  // Reads at most four components, even when numValues is larger.
  for (int i = 0; i < data_.numValues && i < 4; ++i) {
    if (!text.empty()) text += ' ';
    // Each component is formatted by FormatFixed with one fractional digit and converted to the
    // local number form.
    text += Service.GetFloatAsLocal(FormatFixed(host::FixedToFloat(color.value[i]), 1));
  }
  ColorValues(text);
}

int CColorSpaceSpec::GetColorValues(std::vector<float>& out) const {
  out = values_;
  return static_cast<int>(out.size());
}

int CColorSpaceSpec::GetNumOfColorValues() const { return static_cast<int>(values_.size()); }

void CColorSpaceSpec::ConstructPropertyValue() {
  const std::string name = ColorSpaceName();
  // None, a spec with no name or a spec with no component text yields an empty property value.
  if (name.empty() || name == colorspace::kNone || valuesText_.empty()) {
    owner_.SetConstructedValue("");
  } else {
    owner_.SetConstructedValue(name + " [" + valuesText_ + "]");
  }
}

bool CColorSpaceSpec::IsValid(std::string_view text) const {
  std::vector<float> values;
  // The parse result must equal numValues and every component must lie in 0 to 1. For DeviceRGB,
  // "1 0.5 0" passes and "1 0.5" fails.
  if (Service.ParseFloatSequence(text, values, false) != data_.numValues) return false;
  return AllIn(values, 0, 1);
}

bool CColorSpaceSpec::IsDefault(std::string_view defaultText) const {
  const std::string name = ColorSpaceName();
  // Otherwise the text must match exactly. A default of "DeviceGray [0]" does not match the
  // components "0.0".
  if (defaultText.empty() && valuesText_.empty() && name == colorspace::kNone) return true;
  return defaultText == name + " [" + valuesText_ + "]";
}

const ColorSpaceData& CColorSpaceSpec::GetColorSpaceDefault() const { return data_; }

// The count must equal numValues and every value must be finite. None has numValues 0, so an empty
// list fits.
bool CColorSpaceSpec::HasFittingComponents() const {
  if (static_cast<int>(values_.size()) != data_.numValues) return false;
  for (float v : values_) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

int CColorSpaceSpec::ReadColorSpaceObjectFromBlockDict(const host::CosObj& array) {
  // The result of reading the name is ignored. An array at index 1 is read as a component list,
  // and anything else as a single number.
  ReadColorSpaceNameObjectFromBlockDict(array);
  const host::CosObj values = array.ArrayGet(1);
  if (values.IsArray()) return ReadColorSpaceValueArrayFromBlockDict(array);
  return ReadColorSpaceValueObjectFromBlockDict(array);
}

int CColorSpaceSpec::SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array) {
  // Checked before anything is written to the array.
  if (!HasFittingComponents()) return -1;
  if (const int result = SaveColorSpaceNameObjectInBlockDict(doc, array); result != 0) return result;
  return SaveColorSpaceValueArrayInBlockDict(doc, array);
}

void CColorSpaceSpec::SetColorSpec(const CColorSpaceProperty& source) {
  // Does nothing when the source has no spec of this name.
  if (const CColorSpaceSpec* same = source.FindColorSpec(ColorSpaceName())) ColorValues(same->ColorValues());
}

int CColorSpaceSpec::ReadColorSpaceNameObjectFromBlockDict(const host::CosObj& array) {
  const host::CosObj first = array.ArrayGet(0);
  // Only records this spec as current and always returns 0.
  if (first.Type() == host::CosType::Name || first.IsArray()) owner_.SetCurrentSpace(ColorSpaceName());
  return 0;
}

int CColorSpaceSpec::ReadColorSpaceNameArrayFromBlockDict(const host::CosObj& array) {
  if (array.ArrayGet(0).IsArray()) owner_.SetCurrentSpace(ColorSpaceName());
  return 0;
}

int CColorSpaceSpec::ReadColorSpaceValueObjectFromBlockDict(const host::CosObj& array) {
  const host::CosObj value = array.ArrayGet(1);
  // Only an integer or real is accepted, and it is taken as text through CosNumberText.
  if (!IsNumber(value)) return -1;
  ColorValues(Service.CosNumberText(value));
  return 0;
}

int CColorSpaceSpec::ReadColorSpaceValueArrayFromBlockDict(const host::CosObj& array) {
  const host::CosObj values = array.ArrayGet(1);
  if (!values.IsArray()) return -1;
  std::string text;
  const int count = values.ArrayLength();
  for (int i = 0; i < count; ++i) {
    const std::optional<std::string> element = ElementText(values.ArrayGet(i));
    // Skips elements that are neither names, strings nor numbers.
    if (!element) continue;
    if (!text.empty()) text += ' ';
    text += *element;
  }
  ColorValues(text);
  return 0;
}

int CColorSpaceSpec::SaveColorSpaceNameObjectInBlockDict(host::CosDoc doc, host::CosObj& array) {
  array.ArrayPut(0, doc->NewName(false, ColorSpaceName()));
  return 0;
}

int CColorSpaceSpec::SaveColorSpaceNameArrayInBlockDict(host::CosDoc doc, host::CosObj& array) {
  host::CosObj names = doc->NewArray(false, 1);
  names.ArrayPut(0, doc->NewName(false, ColorSpaceName()));
  array.ArrayPut(0, names);
  return 0;
}

int CColorSpaceSpec::SaveColorSpaceValueObjectInBlockDict(host::CosDoc doc, host::CosObj& array) {
  // Writes a bare number, so exactly one component is required.
  if (values_.size() != 1) return -1;
  array.ArrayPut(1, korvid::storage::NewStoredReal(doc, values_.front()));
  return 0;
}

int CColorSpaceSpec::SaveColorSpaceValueArrayInBlockDict(host::CosDoc doc, host::CosObj& array) {
  // An array form needs at least two components.
  if (values_.size() < 2) return -1;
  host::CosObj values = doc->NewArray(false, static_cast<int>(values_.size()));
  for (std::size_t i = 0; i < values_.size(); ++i) {
    values.ArrayPut(static_cast<int>(i), korvid::storage::NewStoredReal(doc, values_[i]));
  }
  array.ArrayPut(1, values);
  return 0;
}

// --- None -------------------------------------------------------------------

CColorSpaceNone::CColorSpaceNone(CColorSpaceProperty& owner) : CColorSpaceSpec(owner, {colorspace::kNone, "", 0}) {}

// A None spec has no stored form of its own, so it resolves the array's real space. Separation is
// allowed.
int CColorSpaceNone::ReadColorSpaceObjectFromBlockDict(const host::CosObj& array) {
  return ReadColorArrayBySpace(Owner(), array, true);
}

// --- Device spaces ------------------------------------------------------------

CColorSpaceDeviceGray::CColorSpaceDeviceGray(CColorSpaceProperty& owner)
    : CColorSpaceSpec(owner, {colorspace::kDeviceGray, "0", 1}) {}

// Same check as the base class, but the single component is written as a number, as in
// [/DeviceGray 0.5].
int CColorSpaceDeviceGray::SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array) {
  if (!HasFittingComponents()) return -1;
  if (const int result = SaveColorSpaceNameObjectInBlockDict(doc, array); result != 0) return result;
  return SaveColorSpaceValueObjectInBlockDict(doc, array);
}

CColorSpaceDeviceRGB::CColorSpaceDeviceRGB(CColorSpaceProperty& owner)
    : CColorSpaceSpec(owner, {colorspace::kDeviceRGB, "0 0 0", 3}) {}

CColorSpaceDeviceCMYK::CColorSpaceDeviceCMYK(CColorSpaceProperty& owner)
    : CColorSpaceSpec(owner, {colorspace::kDeviceCMYK, "0 0 0 0", 4}) {}

// --- Lab ----------------------------------------------------------------------

CColorSpaceLab::CColorSpaceLab(CColorSpaceProperty& owner) : CColorSpaceSpec(owner, {colorspace::kLab, "0 0 0", 3}) {}

// L must be 0 to 100, and a and b must be -127 to 128. "50 0 0" passes and "50 130 0" fails.
bool CColorSpaceLab::IsValid(std::string_view text) const {
  std::vector<float> values;
  if (Service.ParseFloatSequence(text, values, false) != 3) return false;
  return values[0] >= 0 && values[0] <= 100 && values[1] >= -127 && values[1] <= 128 && values[2] >= -127 &&
         values[2] <= 128;
}

// The name is taken only from a nested array. The components must be an array, or the read returns
// -1.
int CColorSpaceLab::ReadColorSpaceObjectFromBlockDict(const host::CosObj& array) {
  ReadColorSpaceNameArrayFromBlockDict(array);
  return ReadColorSpaceValueArrayFromBlockDict(array);
}

// Writes [[/Lab] [L a b]].
int CColorSpaceLab::SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array) {
  if (!HasFittingComponents()) return -1;
  if (const int result = SaveColorSpaceNameArrayInBlockDict(doc, array); result != 0) return result;
  return SaveColorSpaceValueArrayInBlockDict(doc, array);
}

// --- Separation -----------------------------------------------------------------

CColorSpaceSeparation::CColorSpaceSeparation(CColorSpaceProperty& owner)
    : CColorSpaceSpec(owner, {colorspace::kSeparation, " 1", 1}) {}

// values_ always holds exactly the tint. When the text has no ':' or no '=', the previous tint_ is
// kept.
void CColorSpaceSeparation::ColorValues(std::string_view text) {
  valuesText_ = text;
  ParseSeparationValue(text);
  values_ = {tint_};
}

// Example: "Spot: tint=0.5 Alternate=DeviceCMYK [0 0.2 1 0]" gives spotName_ "Spot", tint 0.5 and
// alternate_ "DeviceCMYK [0 0.2 1 0]". With no space after the tint, alternate_ keeps its old
// value.
void CColorSpaceSeparation::ParseSeparationValue(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return;
  spotName_ = text.substr(0, colon);
  const std::size_t equals = text.find('=', colon);
  if (equals == std::string_view::npos) return;
  const std::size_t end = text.find(' ', equals + 1);
  // When no space follows, the length is npos, which takes the rest of the text.
  const std::string_view word = text.substr(equals + 1, end == std::string_view::npos ? end : end - equals - 1);
  tint_ = Service.GetFloatFromLocal(word);
  if (end == std::string_view::npos) return;
  const std::string_view rest = text.substr(end);
  const std::size_t next = rest.find('=');
  alternate_ = next == std::string_view::npos ? std::string() : std::string(rest.substr(next + 1));
}

void CColorSpaceSeparation::SetColorValues(const host::PDEColorSpec& color) {
  const host::CosObj& space = color.space.cosObj;
  // Only a space array starting [/Separation /name ...] is used. Anything else leaves the spec
  // unchanged.
  if (!space.IsArray() || space.ArrayLength() < 2) return;
  const host::CosObj family = space.ArrayGet(0);
  const host::CosObj spot = space.ArrayGet(1);
  if (family.Type() != host::CosType::Name || family.NameValue() != colorspace::kSeparation) return;
  if (spot.Type() != host::CosType::Name) return;
  ColorValues(spot.NameValue() +
              ": tint=" + Service.GetFloatAsLocal(FormatFixed(host::FixedToFloat(color.value[0]), 3)));
}

// The spot text becomes the property value verbatim, without a space name or brackets.
void CColorSpaceSeparation::ConstructPropertyValue() { Owner().SetConstructedValue(valuesText_); }

// Checks only the tint word after the first '=', which must be one number in 0 to 1. The spot name
// and the alternate are not checked.
bool CColorSpaceSeparation::IsValid(std::string_view text) const {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return false;
  const std::size_t end = text.find(' ', equals + 1);
  const std::string_view word = text.substr(equals + 1, end == std::string_view::npos ? end : end - equals - 1);
  std::vector<float> values;
  if (Service.ParseFloatSequence(word, values, false) != 1) return false;
  return AllIn(values, 0, 1);
}

int CColorSpaceSeparation::ReadColorSpaceObjectFromBlockDict(const host::CosObj& array) {
  const host::CosObj names = array.ArrayGet(0);
  // Expects [/Separation spot ...] at index 0. The spot may be a name or a string.
  if (!names.IsArray() || names.ArrayLength() < 2) return -1;
  const host::CosObj spot = names.ArrayGet(1);
  if (spot.Type() != host::CosType::Name && spot.Type() != host::CosType::String) return -1;
  const host::CosObj tint = array.ArrayGet(1);
  if (!IsNumber(tint)) return -1;
  // The spot was checked to be a name or string, so ElementText yields text here.
  std::string text = *ElementText(spot) + ": tint=" + Service.CosNumberText(tint);
  const host::CosObj alternate = array.ArrayGet(2);
  if (alternate.IsArray()) {
    std::unique_ptr<CColorSpaceProperty> temporary = Owner().MakeTemporary();
    // The alternate is read into a separate property with the same space list. Separation is
    // refused there.
    if (ReadColorArrayBySpace(*temporary, alternate, false) != 0) return -1;
    // An alternate whose components do not fit its space could not be
    // written back, and the whole colour would go with it at the next save:
    // the spot colour is kept without it.
    if (temporary->GetColorSpec("")->HasFittingComponents()) {
      temporary->ConstructPropertyValue();
      text += " Alternate=" + temporary->TagValue();
    }
  }
  // Marks the spot colour as current explicitly, because the alternate was read into a different
  // property.
  Owner().SetCurrentSpace(colorspace::kSeparation);
  ColorValues(text);
  return 0;
}

int CColorSpaceSeparation::SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array) {
  // A non-finite tint cannot be written.
  if (!std::isfinite(tint_)) return -1;
  host::CosObj alternateArray;
  if (!alternate_.empty()) {
    std::unique_ptr<CColorSpaceProperty> temporary = Owner().MakeTemporary();
    // The alternate text is parsed like a property value. An unknown space falls back to
    // DeviceGray.
    temporary->TagValue(alternate_);
    CColorSpaceSpec* spec = temporary->GetColorSpec("");
    const std::string space = spec->ColorSpaceName();
    // An alternate is a process colour; a spot colour inside a spot colour
    // is never written.
    if (space == colorspace::kSeparation || space == colorspace::kNone) return -1;
    alternateArray = doc->NewArray(false, 2);
    // The alternate is built completely before anything goes into the array, so a failure leaves
    // the array unchanged.
    if (spec->SaveColorSpaceInBlockDict(doc, alternateArray) != 0) return -1;
  }
  host::CosObj names = doc->NewArray(false, 2);
  names.ArrayPut(0, doc->NewName(false, colorspace::kSeparation));
  // The spot name is always written as a name, even when it was read from a string.
  names.ArrayPut(1, doc->NewName(false, spotName_));
  array.ArrayPut(0, names);
  array.ArrayPut(1, korvid::storage::NewStoredReal(doc, tint_));
  // alternateArray stays default-constructed when there is no alternate, so only two elements are
  // written then.
  if (!alternateArray.IsNull()) array.ArrayPut(2, alternateArray);
  return 0;
}
