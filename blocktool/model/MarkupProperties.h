// One named property of a block: its schema data (class, mode bits, value
// list, interval, maximum count, dependency) and its value. Every value is
// text; the value type only decides parsing, checking, comparison with the
// default and the PDF form.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blocktool/model/PropertyTypes.h"
#include "host/ASText.h"
#include "host/Cos.h"

// A property that counts only while another property (the controller) has a
// given value.
class CPropertyDependency {
 public:
  CPropertyDependency(std::string controller, std::string value, int mode)
      : controller_(std::move(controller)), value_(std::move(value)), mode_(mode) {}
  CPropertyDependency(const CPropertyDependency&) = default;

  const std::string& DependProperty() const { return controller_; }
  const std::string& DependPropertyValue() const { return value_; }
  int DependMode() const { return mode_; }
  // 0 and 1 swap, 2 and 3 swap.
  static void InvertDependMode(int& mode) { mode ^= 1; }
  // Modes 1 and 3 mean the property does not count.
  static bool Counts(int mode) { return (mode & 1) == 0; }

 private:
  std::string controller_;
  std::string value_;
  int mode_;
};

// What a property shares with its copies until one of them changes it: the
// name and the schema texts and checks. A block holds 75 standard properties
// whose schema never differs between blocks, so copies share one record.
struct PropertySchema {
  host::ASText nameText;
  std::string description;
  std::vector<std::string> valueList;
  std::optional<CPropertyDependency> dependency;
  int maxValues = 1;
  float intervalMin = -2147483648.0f;
  float intervalMax = 2147483648.0f;
  bool intervalExclusive = false;
};

class CMarkupProperties {
 public:
  CMarkupProperties();
  CMarkupProperties(std::string_view name, std::string_view defaultValue, std::string_view description,
                    PropertyClass propertyClass, PropertyMode mode);
  CMarkupProperties(const CMarkupProperties& source);
  CMarkupProperties& operator=(const CMarkupProperties&) = delete;
  virtual ~CMarkupProperties();

  // A copy of the same kind (a colour property copies as a colour property).
  virtual std::unique_ptr<CMarkupProperties> Clone() const;
  // A plain property with every field of this one.
  std::unique_ptr<CMarkupProperties> ClonePlain() const;

  // --- Schema ---------------------------------------------------------------
  PropertyClass GetClass() const;
  PropertyClass GetStoredClass() const { return class_; }
  void SetClass(PropertyClass propertyClass) { class_ = propertyClass; }
  bool IsMatchClass(PropertyClass blockClass) const;
  PropertyPDFType GetPDFType() const { return mode_ & kPDFTypeMask; }
  void TagMode(PropertyMode bits) { mode_ = bits; }
  void AddTagMode(PropertyMode bits) { mode_ |= bits; }
  bool TagHasMode(PropertyMode bits) const { return (mode_ & bits) == bits; }
  PropertyMode GetTagMode() const { return mode_; }
  // Longest value text in UTF-8 bytes the dialog accepts.
  int GetTextLengthLimit() const { return TagHasMode(mode::kName) ? 125 : 4096; }
  int MaxNumOfValues() const { return Schema().maxValues; }
  void MaxNumOfValues(int n);
  void ValueInterval(float min, float max, bool exclusive);
  float IntervalMin() const { return Schema().intervalMin; }
  float IntervalMax() const { return Schema().intervalMax; }
  bool IntervalExclusive() const { return Schema().intervalExclusive; }
  void SetDependency(std::string_view controller, std::string_view value, int mode);
  const CPropertyDependency* GetDependency() const { return Schema().dependency ? &*Schema().dependency : nullptr; }

  // Value list. A boolean with an empty list offers the true and false keywords.
  int GetValueListSize() const;
  std::string GetNthListValue(int n) const;
  void AddValueToList(std::string_view text) { OwnSchema().valueList.emplace_back(text); }
  bool IsListValue(std::string_view text) const;
  const std::vector<std::string>& ValueList() const { return Schema().valueList; }
  void ClearValueList();

  // The type hint shown beside the value: the bracketed part of the
  // description; for Rect followed by the unit label of the page units.
  std::string TagShortDescription() const;
  std::string TagShortDescription(int pageUnits) const;

  // --- Value and texts --------------------------------------------------------
  // Texts beginning with FE FF are UTF-16BE; anything else is 8-bit text
  // (UTF-8 on this platform).
  void TagName(std::string_view text, host::ASScript script = host::kScriptUTF8);
  // Every script is UTF-8 on this platform: the 8-bit name and value are the
  // UTF-8 of their texts.
  const std::string& TagName() const { return Schema().nameText.UTF8(); }
  void TagASTextName(const host::ASText& text);
  const host::ASText& TagASTextName() const { return Schema().nameText; }
  bool IsTagName(std::string_view text) const { return TagName() == text; }
  void TagValue(std::string_view text, host::ASScript script = host::kScriptUTF8);
  const std::string& TagValue() const { return valueText_.UTF8(); }
  void ASTextValue(const host::ASText& text);
  const host::ASText& ASTextValue() const { return valueText_; }
  std::string ASTextPDFStorageUTF8Value() const { return valueText_.UTF8(); }
  const std::string& TagIntValue(int& out) const;
  bool TagBoolValue() const;
  void TagDescription(std::string_view text);
  const std::string& TagDescription() const { return Schema().description; }
  void TagDefaultValue(std::string_view text) { default_ = text; }
  const std::string& TagDefaultValue() const { return default_; }
  void TagCosObj(const host::CosObj& obj);
  const host::CosObj& TagCosObj() const { return cosObj_; }
  host::ASScript ScriptEncoding() const { return script_; }

  void RestoreDefaultValue(PropertyMode mask);
  void Invalidated(bool flag) { invalidated_ = flag; }
  bool Invalidated() const { return invalidated_; }
  virtual bool IsDefault() const;
  bool IsValueInInterval(std::string_view text) const;
  bool IsValueMatchValue(std::string_view text) const { return TagValue() == text; }

  int ParseStringSequence(std::vector<std::string>& out) const;
  int ParseFloatSequence(std::vector<float>& out, bool keepPartial) const;
  int GetSequenceElementsNum() const;

  // Whether this plain property holds exactly what other holds: the same
  // shared schema, texts, modes and flags. Colour properties also hold the
  // state of their spaces and never count as the same.
  bool SameState(const CMarkupProperties& other) const;

  // Takes over a property added under the same name: 0, or -1 without source.
  int MergeProperties(const CMarkupProperties* source, bool addModes);

  // Whether a typed value may be set: 0, or the number of the message that
  // refuses it (kMsgValueNotValid, kMsgNameAlreadyUsed, kMsgNameCharacters:
  // see blocktool/Messages.h). nameKnownOnPage answers whether a block of the
  // active page already has a name.
  int CheckNewValue(std::string_view value, const std::function<bool(std::string_view)>& nameKnownOnPage = {}) const;
  // Shows resource string n, formatted with the property name, as a note alert.
  void Alert(int stringNumber) const;

  // --- Stored form in a block dictionary (MarkupPropertiesStorage.cpp) -------
  // Writes the property into the block dictionary when its value is to be
  // stored: 0 (also when nothing was to be written), -1 on a failure.
  // controller: the property this one depends on, when there is one.
  int SavePropertyInBlockDict(host::CosDoc doc, const host::CosObj& blockDict,
                              const CMarkupProperties* controller) const;
  // The PDF object of one value or array element of the given value type.
  host::CosObj CreateSimpleCosObj(host::CosDoc doc, std::string_view text, PropertyPDFType type) const;
  // Whether a stored object of this kind is read into the property.
  bool AcceptsStoredObject(const host::CosObj& obj) const;
  // Reads a stored object into the value: 0, or -1 (the value stays).
  int ReadPropertyObjectFromBlockDict(const host::CosObj& obj);
  // The text of one stored value or element of the given value type.
  std::string ReadSimplePropertyObjectFromBlockDict(const host::CosObj& obj, PropertyPDFType type) const;
  // The value type used for storing: tabalignchar is stored as a number.
  PropertyPDFType StoredPDFType() const;

 protected:
  // Sets the value text without telling subclasses (for values they build).
  void SetValueText(std::string_view text, host::ASScript script);
  // Makes the value list these entries (a shared schema is left alone when
  // it holds them already).
  void ReplaceValueList(std::span<const char* const> entries);
  // Called after the value was set from outside.
  virtual void ValueChanged() {}

 private:
  host::CosObj CreateArrayCosObj(host::CosDoc doc) const;
  const PropertySchema& Schema() const;
  // The schema to change: its own copy when it is shared with another property.
  PropertySchema& OwnSchema();
  bool NumberCheckApplies(std::string_view value) const;
  bool CountCheckPasses(std::string_view value) const;

  std::shared_ptr<const PropertySchema> schema_;
  std::string default_;
  host::ASText valueText_;
  host::CosObj cosObj_;
  host::ASScript script_ = host::kScriptUTF8;
  PropertyMode mode_ = 0;
  PropertyClass class_ = PropGeneral;
  bool invalidated_ = false;
};
