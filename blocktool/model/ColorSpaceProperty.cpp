/*
 * Keeps a colour property whose text is "space [values]", or a spot-colour text, together with one
 * CColorSpaceSpec per allowed space in specs_, keyed by space name. currentSpace_ chooses the spec
 * that reads and formats the value. Parsing takes the space from the first word of the stored text
 * and hands the bracketed part to that spec. Edits go the other way: the spec builds the text and
 * passes it back through SetConstructedValue. ReadColorArray and MakeColorArray convert between
 * the text and the PDF array form, each on a copy of the property, so a failed conversion leaves
 * this property's value unchanged.
 */
#include "blocktool/model/ColorSpaceProperty.h"

#include <array>

namespace {

// Used when the property has a tag name. Only this list offers None and Separation.
constexpr std::array<const char*, 6> kNamedSpaces = {colorspace::kNone,       colorspace::kDeviceGray,
                                                     colorspace::kDeviceRGB,  colorspace::kDeviceCMYK,
                                                     colorspace::kSeparation, colorspace::kLab};
// Without a tag name only these four spaces exist, so an empty or None current space falls back to
// DeviceGray in GetColorSpec.
constexpr std::array<const char*, 4> kUnnamedSpaces = {colorspace::kDeviceGray, colorspace::kDeviceRGB,
                                                       colorspace::kDeviceCMYK, colorspace::kLab};

// Text up to the first space, or the whole text when it has none. For example, "DeviceRGB [1 0 0]"
// gives "DeviceRGB".
std::string FirstWord(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

}  // namespace

CColorSpaceProperty::CColorSpaceProperty(std::string_view name, std::string_view defaultValue,
                                         std::string_view description, PropertyClass propertyClass, PropertyMode mode)
    : CMarkupProperties(name, defaultValue, description, propertyClass, mode) {
  // The specs must exist before parsing, because ParsePropertyValue looks the current space up in
  // specs_.
  InitializeValuesList(nullptr);
  ParsePropertyValue();
}

// Takes only the base part of the source, so every spec starts empty and only the current space
// gets values, from the parsed tag value.
CColorSpaceProperty::CColorSpaceProperty(const CMarkupProperties& source) : CMarkupProperties(source) {
  InitializeValuesList(nullptr);
  ParsePropertyValue();
}

// Specs are not copyable because each holds a reference to its owner. This property builds its own
// specs and copies each one's value text from the source spec with the same name.
CColorSpaceProperty::CColorSpaceProperty(const CColorSpaceProperty& source)
    : CMarkupProperties(source), currentSpace_(source.currentSpace_), ignoreMatch_(source.ignoreMatch_) {
  InitializeValuesList(&source);
  // Runs after the copied spec values, so the stored tag value wins for the current space whenever
  // it parses.
  ParsePropertyValue();
}

CColorSpaceProperty::~CColorSpaceProperty() = default;

std::unique_ptr<CMarkupProperties> CColorSpaceProperty::Clone() const {
  return std::make_unique<CColorSpaceProperty>(*this);
}

// Every name not matched above falls through to Lab. Each spec is bound to this property.
std::unique_ptr<CColorSpaceSpec> CColorSpaceProperty::MakeSpec(std::string_view spaceName) {
  if (spaceName == colorspace::kNone) return std::make_unique<CColorSpaceNone>(*this);
  if (spaceName == colorspace::kDeviceGray) return std::make_unique<CColorSpaceDeviceGray>(*this);
  if (spaceName == colorspace::kDeviceRGB) return std::make_unique<CColorSpaceDeviceRGB>(*this);
  if (spaceName == colorspace::kDeviceCMYK) return std::make_unique<CColorSpaceDeviceCMYK>(*this);
  if (spaceName == colorspace::kSeparation) return std::make_unique<CColorSpaceSeparation>(*this);
  return std::make_unique<CColorSpaceLab>(*this);
}

void CColorSpaceProperty::InitializeValuesList(const CColorSpaceProperty* source) {
  specs_.clear();
  // Also replaces the property's value list with the same names, so the choices offered match the
  // specs built below.
  const std::span<const char* const> spaces =
      TagName().empty() ? std::span<const char* const>(kUnnamedSpaces) : std::span<const char* const>(kNamedSpaces);
  // The value list is the list of spaces; copies share it with their source.
  ReplaceValueList(spaces);
  for (const char* spaceName : spaces) {
    std::unique_ptr<CColorSpaceSpec> spec = MakeSpec(spaceName);
    if (source) spec->SetColorSpec(*source);
    specs_.emplace(spaceName, std::move(spec));
  }
}

// Plain lookup with no fallback. It returns null for a space that is not in this property's list.
const CColorSpaceSpec* CColorSpaceProperty::FindColorSpec(std::string_view spaceName) const {
  const auto found = specs_.find(spaceName);
  return found == specs_.end() ? nullptr : found->second.get();
}

CColorSpaceSpec* CColorSpaceProperty::GetColorSpec(std::string_view spaceName) {
  // An empty name means the current space, and an empty current space means None.
  if (spaceName.empty()) spaceName = currentSpace_.empty() ? std::string_view(colorspace::kNone) : currentSpace_;
  if (const auto found = specs_.find(spaceName); found != specs_.end()) return found->second.get();
  // As a side effect, an unknown name resets the current space to DeviceGray. Both space lists
  // contain DeviceGray, so at() finds it.
  currentSpace_ = colorspace::kDeviceGray;
  return specs_.at(colorspace::kDeviceGray).get();
}

void CColorSpaceProperty::ColorSpaceName(std::string_view spaceName) {
  // Switches space and rebuilds the value text through the newly chosen spec.
  currentSpace_ = spaceName;
  ConstructPropertyValue();
}

void CColorSpaceProperty::ColorValues(std::string_view text) {
  GetColorSpec("")->ColorValues(text);
  ConstructPropertyValue();
}

std::string CColorSpaceProperty::ColorValues() { return GetColorSpec("")->ColorValues(); }

// Example: for "DeviceRGB [1 0 0]", '[' is at 10 and ']' is at 16, so the spec receives substr(11,
// 5) = "1 0 0". Returns 0 when a known space with brackets or a tint text was read, otherwise -1,
// leaving currentSpace_ set to the first word.
int CColorSpaceProperty::ParsePropertyValue() {
  const std::string value = TagValue();
  currentSpace_ = FirstWord(value);
  const std::size_t open = value.find('[');
  const std::size_t close = open == std::string::npos ? open : value.find(']', open + 1);
  if (const auto found = specs_.find(currentSpace_); found != specs_.end() && close != std::string::npos) {
    found->second->ColorValues(value.substr(open + 1, close - open - 1));
    return 0;
  }
  // A spot text such as "Spot: tint=0.5" has a first word that names no space, so it reaches this
  // point. The whole text goes to the Separation spec, which exists only in the named list.
  if (value.find("tint=") != std::string::npos) {
    currentSpace_ = colorspace::kSeparation;
    if (const auto found = specs_.find(currentSpace_); found != specs_.end()) {
      found->second->ColorValues(value);
      return 0;
    }
  }
  return -1;
}

// Goes through GetColorSpec, so an unknown current space becomes DeviceGray before the text is
// rebuilt.
void CColorSpaceProperty::ConstructPropertyValue() { GetColorSpec("")->ConstructPropertyValue(); }

// For an unknown space this returns empty data whose numValues is -1.
ColorSpaceData CColorSpaceProperty::GetColorSpaceDefault(std::string_view spaceName) const {
  const CColorSpaceSpec* spec = FindColorSpec(spaceName);
  return spec ? spec->GetColorSpaceDefault() : ColorSpaceData{};
}

bool CColorSpaceProperty::IsDefault() const {
  const CColorSpaceSpec* spec = FindColorSpec(currentSpace_.empty() ? colorspace::kNone : currentSpace_);
  // Same fallback as GetColorSpec, but currentSpace_ is left alone because this method is const.
  if (!spec) spec = FindColorSpec(colorspace::kDeviceGray);
  return spec->IsDefault(TagDefaultValue());
}

// Called by the specs to store the text they built, in this property's script encoding.
void CColorSpaceProperty::SetConstructedValue(std::string_view text) { SetValueText(text, ScriptEncoding()); }

void CColorSpaceProperty::ValueChanged() {
  // parsing_ blocks a nested call while a parse runs, so a value change made during parsing does
  // not start another parse.
  if (parsing_) return;
  parsing_ = true;
  ParsePropertyValue();
  parsing_ = false;
}

std::unique_ptr<CColorSpaceProperty> CColorSpaceProperty::MakeTemporary() const {
  // Same tag name, and therefore the same space list, with an empty default and description. The
  // temporary is used for alternate colours of spot colours.
  return std::make_unique<CColorSpaceProperty>(TagName(), "", "", GetStoredClass(), GetTagMode());
}

host::CosObj CColorSpaceProperty::MakeColorArray(host::CosDoc doc) const {
  // Works on a copy because GetColorSpec may reset the current space, and this method is const.
  CColorSpaceProperty temporary(*this);
  CColorSpaceSpec* spec = temporary.GetColorSpec("");
  // A None colour produces an empty object instead of an array.
  if (spec->ColorSpaceName() == colorspace::kNone) return {};
  // Room for [space, values]. A spot colour may add an alternate at index 2.
  host::CosObj array = doc->NewArray(false, 2);
  if (spec->SaveColorSpaceInBlockDict(doc, array) != 0) return {};
  return array;
}

int CColorSpaceProperty::ReadColorArray(const host::CosObj& array) {
  if (!array.IsArray()) return -1;
  const int length = array.ArrayLength();
  // Only [space, value(s)] or [space, value(s), alternate] arrays are accepted.
  if (length < 2 || length > 3) return -1;
  // The cast picks the base-copy constructor, so the scratch specs start without this property's
  // other spaces' values. A failure leaves this property untouched.
  CColorSpaceProperty scratch(static_cast<const CMarkupProperties&>(*this));
  if (ReadColorArrayBySpace(scratch, array, true) != 0) return -1;
  scratch.ConstructPropertyValue();
  // Only a successful read copies the rebuilt text back into this property.
  TagValue(scratch.TagValue(), scratch.ScriptEncoding());
  return 0;
}

// Takes the space name either from index 0 or from the first element of a nested array at index 0,
// as in [[/Separation /Spot] ...]. A missing name or None is rejected. Separation is rejected when
// allowSeparation is false, which is how alternates are read. A name with no spec is read as
// DeviceGray through the GetColorSpec fallback.
int ReadColorArrayBySpace(CColorSpaceProperty& owner, const host::CosObj& array, bool allowSeparation) {
  const host::CosObj first = array.ArrayGet(0);
  std::string spaceName;
  if (first.Type() == host::CosType::Name) {
    spaceName = first.NameValue();
  } else if (first.IsArray()) {
    const host::CosObj inner = first.ArrayGet(0);
    if (inner.Type() == host::CosType::Name) spaceName = inner.NameValue();
  } else {
    return -1;
  }
  if (spaceName == colorspace::kNone || spaceName.empty()) return -1;
  if (spaceName == colorspace::kSeparation && !allowSeparation) return -1;
  CColorSpaceSpec* spec = owner.GetColorSpec(spaceName);
  // Uses the spec's own name, which differs from spaceName when the fallback chose DeviceGray.
  owner.SetCurrentSpace(spec->ColorSpaceName());
  return spec->ReadColorSpaceObjectFromBlockDict(array);
}
