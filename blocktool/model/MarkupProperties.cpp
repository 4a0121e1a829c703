/*
 * Implements one block property: its value text, default, mode and class bits, and a schema record
 * (name, description, value list, interval, maximum count, dependency) that copies share through a
 * shared pointer until one of them changes it. Schema setters first compare with the current
 * schema and only then call OwnSchema. OwnSchema copies a shared record, so untouched copies keep
 * pointing at one record and SameState can compare them by pointer. Value setters go through
 * SetValueText and then ValueChanged, so subclasses can react. CheckNewValue runs the typed-value
 * checks in a fixed order and returns the first refusing message number, which Alert can show with
 * the property name.
 */
#include "blocktool/model/MarkupProperties.h"

#include <algorithm>
#include <typeinfo>

#include "blocktool/Messages.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace {

// Unit labels of Rect by the host's page-units preference 0 to 4.
constexpr int kUnitLabels[] = {36, 33, 34, 32, 35};

// Returned by Schema while schema_ is empty, as it is after the default constructor, so getters
// read default-initialised fields instead of dereferencing null.
const PropertySchema kNoSchema;

}  // namespace

// Leaves schema_ empty; the first schema setter creates a record through OwnSchema.
CMarkupProperties::CMarkupProperties() = default;

CMarkupProperties::CMarkupProperties(std::string_view name, std::string_view defaultValue, std::string_view description,
                                     PropertyClass propertyClass, PropertyMode mode)
    : default_(defaultValue), mode_(mode), class_(propertyClass) {
  // A property made from a name gets a fresh record of its own; copies made from it later share
  // that record.
  auto schema = std::make_shared<PropertySchema>();
  schema->nameText = host::ASText::From8BitText(name);
  schema->description = description;
  schema_ = std::move(schema);
  // The default becomes the starting value. SetValueText skips ValueChanged, which during base
  // construction could only reach the base version anyway.
  SetValueText(defaultValue, script_);
}

// The copy shares schema_ with the source and raises its use count, so the next schema change on
// either side makes a private record.
CMarkupProperties::CMarkupProperties(const CMarkupProperties& source) = default;

CMarkupProperties::~CMarkupProperties() = default;

const PropertySchema& CMarkupProperties::Schema() const { return schema_ ? *schema_ : kNoSchema; }

PropertySchema& CMarkupProperties::OwnSchema() {
  // A use count above one means another property still reads this record, so the current fields
  // (or those of kNoSchema when empty) are copied before anything is written.
  if (!schema_ || schema_.use_count() > 1) {
    schema_ = std::make_shared<PropertySchema>(Schema());
  }
  // Made here as a mutable record and held by this property alone.
  return const_cast<PropertySchema&>(*schema_);
}

std::unique_ptr<CMarkupProperties> CMarkupProperties::Clone() const { return ClonePlain(); }

std::unique_ptr<CMarkupProperties> CMarkupProperties::ClonePlain() const {
  return std::make_unique<CMarkupProperties>(*this);
}

// PropInternal is reported as PropInternalReported, PropCustom stays whole, and any other class
// keeps only its kind bits.
PropertyClass CMarkupProperties::GetClass() const {
  if (class_ == PropInternal) return PropInternalReported;
  if (class_ == PropCustom) return PropCustom;
  return class_ & PropKindBits;
}

// A property without kind bits matches any block class. A block class with no text, image or PDF
// bit also matches a property without textflow or ruler-tab bits. Otherwise the bits must overlap,
// and a text block also takes textflow and ruler-tab properties.
bool CMarkupProperties::IsMatchClass(PropertyClass c) const {
  const PropertyClass a = GetClass();
  if ((a & PropKindBits) == 0) return true;
  if (!(c & PropText) && !(a & PropTextflow) && !(a & PropRulerTab) && !(c & PropImage) && !(c & PropPDF)) return true;
  return (a & c) != 0 || (c == PropText && (a & (PropTextflow | PropRulerTab)) != 0);
}

// Comparing first means that setting an unchanged count never splits a shared schema; the
// interval, description and name setters do the same.
void CMarkupProperties::MaxNumOfValues(int n) {
  if (n != MaxNumOfValues()) OwnSchema().maxValues = n;
}

void CMarkupProperties::ValueInterval(float min, float max, bool exclusive) {
  if (min == IntervalMin() && max == IntervalMax() && exclusive == IntervalExclusive()) return;
  PropertySchema& schema = OwnSchema();
  schema.intervalMin = min;
  schema.intervalMax = max;
  schema.intervalExclusive = exclusive;
}

// Unlike the other setters, this one always takes a private schema, and emplace replaces any
// earlier dependency.
void CMarkupProperties::SetDependency(std::string_view controller, std::string_view value, int mode) {
  OwnSchema().dependency.emplace(std::string(controller), std::string(value), mode);
}

void CMarkupProperties::TagDescription(std::string_view text) {
  if (text != TagDescription()) OwnSchema().description = text;
}

void CMarkupProperties::ClearValueList() {
  if (!ValueList().empty()) OwnSchema().valueList.clear();
}

void CMarkupProperties::ReplaceValueList(std::span<const char* const> entries) {
  const std::vector<std::string>& values = ValueList();
  // Compares each std::string with a const char* over both ranges; equal lengths and entries leave
  // a shared schema alone.
  if (std::equal(values.begin(), values.end(), entries.begin(), entries.end())) return;
  OwnSchema().valueList.assign(entries.begin(), entries.end());
}

int CMarkupProperties::GetValueListSize() const {
  const std::vector<std::string>& values = ValueList();
  // A boolean with no entries reports two, matching the two keywords GetNthListValue gives past
  // the list.
  if (TagHasMode(mode::kBoolean) && values.empty()) return 2;
  return static_cast<int>(values.size());
}

std::string CMarkupProperties::GetNthListValue(int n) const {
  if (n < 0) return {};
  if (const std::vector<std::string>& values = ValueList(); static_cast<std::size_t>(n) < values.size())
    return values[n];
  // Reached only past the list: a boolean gives the true keyword for index 0 and the false keyword
  // for every other index.
  if (TagHasMode(mode::kBoolean)) return Service.GetStringByID(n == 0 ? str::kTrue : str::kFalse);
  return {};
}

bool CMarkupProperties::IsListValue(std::string_view text) const {
  // Only properties with a boolean, closed-list or open-list bit have list values; for any other
  // property, a text equal to an entry still answers false.
  if (!(mode_ & (mode::kBoolean | mode::kClosedList | mode::kOpenList))) return false;
  const std::vector<std::string>& values = ValueList();
  return std::find(values.begin(), values.end(), text) != values.end();
}

std::string CMarkupProperties::TagShortDescription() const {
  // Without the view interface, the page units fall back to 0.
  return TagShortDescription(gAcroViewHFT ? gAcroViewHFT->PageUnits() : 0);
}

std::string CMarkupProperties::TagShortDescription(int pageUnits) const {
  // Custom properties show their value type instead of the description. The checks run in the
  // order name, number, array, so a name with the array bit still shows as a name.
  if (class_ == PropCustom) {
    int typeName = kMsgTypeText;
    if (TagHasMode(mode::kName)) {
      typeName = kMsgTypePDFName;
    } else if (TagHasMode(mode::kNumber)) {
      typeName = kMsgTypeNumber;
    } else if (TagHasMode(mode::kArray)) {
      typeName = kMsgTypeSequence;
    }
    return "  (" + Service.GetStringByID(typeName) + ")";
  }
  const std::string& description = TagDescription();
  // The hint is the text between the first '[' and the next ']'. Only when there is no '[' does it
  // use the last '(' and the next ')'. For "Width [points]" the hint is "  points"; without a
  // closing bracket it is just two spaces.
  std::size_t open = description.find('[');
  std::size_t close = std::string::npos;
  if (open != std::string::npos) {
    close = description.find(']', open + 1);
  } else if ((open = description.rfind('(')) != std::string::npos) {
    close = description.find(')', open + 1);
  }
  std::string hint = "  ";
  if (open != std::string::npos && close != std::string::npos) hint += description.substr(open + 1, close - open - 1);
  // Rect adds the label for the page-units preference; a value outside 0 to 4 gets the fixed
  // unknown text instead.
  if (TagName() == "Rect") {
    hint += (pageUnits >= 0 && pageUnits <= 4) ? Service.GetStringByID(kUnitLabels[pageUnits]) : " (unknown)";
  }
  return hint;
}

void CMarkupProperties::TagName(std::string_view text, host::ASScript script) {
  // Goes through TagASTextName, so an equal name leaves a shared schema alone.
  TagASTextName(host::ASText::From8BitText(text, script));
}

void CMarkupProperties::TagASTextName(const host::ASText& text) {
  if (text != TagASTextName()) OwnSchema().nameText = text;
}

void CMarkupProperties::SetValueText(std::string_view text, host::ASScript script) {
  // The script is kept beside the text; ScriptEncoding and MergeProperties pass it on.
  valueText_ = host::ASText::From8BitText(text, script);
  script_ = script;
}

void CMarkupProperties::TagValue(std::string_view text, host::ASScript script) {
  SetValueText(text, script);
  ValueChanged();
}

void CMarkupProperties::ASTextValue(const host::ASText& text) {
  valueText_ = text;
  // A value set as ASText takes the script the text itself reports as best.
  script_ = text.BestScript();
  ValueChanged();
}

const std::string& CMarkupProperties::TagIntValue(int& out) const {
  // The parsed integer comes back through out, and the unchanged value text as the result.
  out = korvid::numbers::LeadingInteger(TagValue());
  return TagValue();
}

bool CMarkupProperties::TagBoolValue() const {
  // A non-boolean property is never true, whatever its text; a boolean must match the localised
  // true keyword exactly.
  return TagHasMode(mode::kBoolean) && TagValue() == Service.GetStringByID(str::kTrue);
}

void CMarkupProperties::TagCosObj(const host::CosObj& obj) {
  // The value text becomes "0" for a null object and "1" otherwise. It goes through TagValue, so
  // ValueChanged also runs.
  cosObj_ = obj;
  TagValue(obj.IsNull() ? "0" : "1");
}

void CMarkupProperties::RestoreDefaultValue(PropertyMode mask) {
  // Custom properties, and properties with any mode bit of mask set, keep their value.
  if (class_ == PropCustom || (mode_ & mask) != 0) return;
  TagValue(default_);
}

bool CMarkupProperties::IsDefault() const {
  const std::string& value = TagValue();
  PropertyPDFType type = GetPDFType();
  // A name-or-number value counts as a name when it is a list entry and as a number otherwise.
  // Numbers compare as parsed floats, so two spellings of one number count as equal; every other
  // type compares text exactly.
  if (type == PDFTypeNameOrNumber) type = IsListValue(value) ? PDFTypeName : PDFTypeNumber;
  if (type == PDFTypeNumber) return Service.GetFloatFromLocal(value) == Service.GetFloatFromLocal(default_);
  return value == default_;
}

bool CMarkupProperties::IsValueInInterval(std::string_view text) const {
  // A property without the number bit accepts every text.
  if (!TagHasMode(mode::kNumber)) return true;
  const PropertySchema& schema = Schema();
  // With intervalExclusive the value must lie outside [min, max]: with min 0 and max 10, 12 passes
  // and 5 fails. Otherwise both bounds are inclusive.
  const auto passes = [&schema](float x) {
    return schema.intervalExclusive ? (x < schema.intervalMin || x > schema.intervalMax)
                                    : (schema.intervalMin <= x && x <= schema.intervalMax);
  };
  if (TagHasMode(mode::kArray)) {
    std::vector<float> numbers;
    // An array text that parses to no element fails; otherwise every element must pass.
    if (Service.ParseFloatSequence(text, numbers, false) == 0) return false;
    return std::all_of(numbers.begin(), numbers.end(), passes);
  }
  return passes(Service.GetFloatFromLocal(text));
}

int CMarkupProperties::ParseStringSequence(std::vector<std::string>& out) const {
  return Service.ParseStringSequence(TagValue(), out);
}

int CMarkupProperties::ParseFloatSequence(std::vector<float>& out, bool keepPartial) const {
  return Service.ParseFloatSequence(TagValue(), out, keepPartial);
}

int CMarkupProperties::GetSequenceElementsNum() const { return Service.GetSequenceElementsNum(TagValue()); }

bool CMarkupProperties::SameState(const CMarkupProperties& other) const {
  // A subclass on either side answers false, because its extra state is not compared here; a held
  // COS object on either side also makes the two differ.
  if (typeid(*this) != typeid(CMarkupProperties) || typeid(other) != typeid(CMarkupProperties)) return false;
  return schema_ == other.schema_ && default_ == other.default_ && valueText_ == other.valueText_ && cosObj_.IsNull() &&
         other.cosObj_.IsNull() && script_ == other.script_ && mode_ == other.mode_ && class_ == other.class_ &&
         invalidated_ == other.invalidated_;
}

int CMarkupProperties::MergeProperties(const CMarkupProperties* source, bool addModes) {
  if (!source) return -1;
  // With addModes the bits accumulate; otherwise the source's modes replace these.
  mode_ = addModes ? (mode_ | source->mode_) : source->mode_;
  invalidated_ = source->invalidated_;
  // Empty texts in source leave this property's own texts in place.
  if (!source->TagName().empty()) TagName(source->TagName(), source->script_);
  if (!source->TagValue().empty()) TagValue(source->TagValue(), source->script_);
  if (!source->TagDescription().empty()) TagDescription(source->TagDescription());
  // Entries are appended in source order, skipping those already present, so merging the same
  // source twice adds no duplicates.
  for (const std::string& entry : source->ValueList()) {
    const std::vector<std::string>& values = ValueList();
    if (std::find(values.begin(), values.end(), entry) == values.end()) OwnSchema().valueList.push_back(entry);
  }
  return 0;
}

bool CMarkupProperties::NumberCheckApplies(std::string_view value) const {
  // A name-or-number value that is a list entry is taken as a name and skips the number checks.
  if (!TagHasMode(mode::kNumber)) return false;
  const bool nameOrNumber = (GetPDFType() & ~mode::kArray) == PDFTypeNameOrNumber;
  return !(nameOrNumber && IsListValue(value));
}

bool CMarkupProperties::CountCheckPasses(std::string_view value) const {
  const int count = Service.GetSequenceElementsNum(value);
  // A custom property accepts any count of at least one. A bounded count must lie between 1 and
  // MaxNumOfValues. Otherwise the new value must have as many elements as the current one.
  if (class_ == PropCustom && count >= 1) return true;
  if (TagHasMode(mode::kBoundedCount)) return count >= 1 && count <= MaxNumOfValues();
  return count == GetSequenceElementsNum();
}

namespace {

// A rectangle typed in the page unit must still be a page position once in
// points: beyond what the file's numbers hold the block would not be read
// back at all.
bool RectFitsPage(std::string_view value) {
  std::vector<float> points;
  // A value that does not parse into exactly four numbers after conversion to points is not
  // refused here.
  if (Service.ParseFloatSequence(Service.TransformBlockRectPropertyFromUI(value), points, false) != 4) return true;
  return std::all_of(points.begin(), points.end(), [](float v) { return host::FitsFixed(v); });
}

}  // namespace

int CMarkupProperties::CheckNewValue(std::string_view value,
                                     const std::function<bool(std::string_view)>& nameKnownOnPage) const {
  // The checks run in this order, and the first failing one decides the message.
  if (value.empty() && (TagHasMode(mode::kRequired) || class_ == PropCustom)) return kMsgValueNotValid;
  // Keeping the current name is allowed; only a different name already used on the page is
  // refused.
  if (TagName() == "Name" && value != TagValue() && nameKnownOnPage && nameKnownOnPage(value))
    return kMsgNameAlreadyUsed;
  if (TagHasMode(mode::kName)) {
    // CheckKeyName gets a copy of the value; a true result refuses the name.
    std::string repaired(value);
    if (Service.CheckKeyName(repaired)) return kMsgNameCharacters;
  }
  if (NumberCheckApplies(value)) {
    if (!IsValueInInterval(value)) return kMsgValueNotValid;
    // A number property without the array bit must hold exactly one element.
    if (!TagHasMode(mode::kArray) && Service.GetSequenceElementsNum(value) != 1) return kMsgValueNotValid;
    if (!Service.CheckPercentageValue(value, TagHasMode(mode::kPercentage))) return kMsgValueNotValid;
  }
  if (TagHasMode(mode::kFixedCount) && !CountCheckPasses(value)) return kMsgValueNotValid;
  if (TagName() == "Rect" && !RectFitsPage(value)) return kMsgValueNotValid;
  return 0;
}

void CMarkupProperties::Alert(int stringNumber) const {
  // Without the view interface no alert is shown.
  if (!gAcroViewHFT) return;
  gAcroViewHFT->AlertNote(host::text::FormatText(Service.GetStringByID(stringNumber), {TagName()}));
}
