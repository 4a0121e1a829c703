// Reading one form field, given its widget annotation, into the block
// properties its block is to carry: the field's kind, name, description,
// status, orientation, border, colours, text appearance, caption and state,
// plus the "Korvid:field:..." properties that remember where the block came
// from. Also takes a widget off its page for the modes that remove fields.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "host/AV.h"
#include "host/ASText.h"
#include "host/Cos.h"
#include "host/Forms.h"
#include "host/PD.h"

// A field has exactly one of these; it has type t when all bits of t are set
// in its type, so FieldCheckBox covers every button.
enum AcroFieldType : std::uint32_t {
  FieldUnknown = 0,
  FieldText = 0x10,
  FieldMultiline = 0x11,
  FieldPassword = 0x12,
  FieldCheckBox = 0x2000,
  FieldPushButton = 0x2100,
  FieldRadioButton = 0x2200,
  FieldListBox = 0x400000,
  FieldComboBox = 0x410000,
  FieldSignature = 0x80000000,
};

// The "Korvid:field:type" text of a type.
const char* AcroFieldTypeText(std::uint32_t type);

// One derived property: a text (kept as PDF text bytes and as a text
// object) or a colour.
class CAcroFieldProperty {
 public:
  // bytes are PDF text: UTF-16BE after FE FF, else PDFDocEncoding (the
  // plug-in's own texts are ASCII, the same in both).
  CAcroFieldProperty(std::string tag, std::string_view bytes);
  CAcroFieldProperty(std::string tag, const host::PDColorValue& color);

  std::string TagName() const { return tag_; }
  std::string TagValue() const { return value_; }
  const host::ASText& ASTextValue() const { return text_; }
  bool IsColorProperty() const { return isColor_; }
  const host::PDColorValue& ColorValue() const { return color_; }

 private:
  bool isColor_ = false;
  std::string tag_;
  std::string value_;
  host::ASText text_;
  host::PDColorValue color_{};
};

class CAcroFormField {
 public:
  CAcroFormField(host::AVPageView* pageView, host::PDAnnot widget);

  host::CosObj GetAcroFieldCosObj() const { return widgetDict_; }
  bool AcroFieldValid() const;
  std::uint32_t GetAcroFieldType() const { return type_; }
  bool AcroFieldHasType(std::uint32_t t) const { return (type_ & t) == t; }
  void AddAcroFieldType(std::uint32_t t) { type_ |= t; }
  // Whether the options every conversion uses want this kind of field.
  bool MatchType() const;

  const std::string& ObtainAcroFieldName();
  bool EmptyName() const;
  // True without a running error collector, and for a field whose
  // dictionary is its widget's; a field of several widgets records
  // ErrorFieldNotUnique.
  bool IsUnique() const;
  int GetAcroFieldFixedRect(host::ASFixedRect& rect) const;

  int ObtainAcroFieldDescription();
  int ObtainAcroFieldStatus();
  int ObtainAcroFieldRotation(int pageRotation);
  int ObtainAcroFieldBorderStyle();
  int ObtainAcroFieldColors();
  int ObtainAcroFieldDefaultTextProperties(int pageRotation);
  int ObtainButtonDefaultTextProperties();
  int ObtainAcroFieldGeneralAppearance();
  int SetOriginalNameAndPage(int pageNumber);

  int GetNumOfProperties() const { return static_cast<int>(properties_.size()); }
  // In ascending byte order of the tags; null out of range.
  const CAcroFieldProperty* GetNthProperty(int n) const;
  const CAcroFieldProperty* GetProperty(const std::string& tag) const;
  const std::map<std::string, std::unique_ptr<CAcroFieldProperty>>& Properties() const { return properties_; }

  // Takes the widget off the page and unlinks its actions (A, then AA);
  // the field and the form's field tree stay. -1 when the widget is not on
  // the page or has no action.
  int RemoveAcroField(const host::PDPage& page);

  void CollectAcroFieldTextProperty(const std::string& tag, std::string_view bytes);
  void CollectAcroFieldIntProperty(const std::string& tag, std::int32_t value);
  void CollectAcroFieldNumProperty(const std::string& tag, double value);
  void CollectAcroFieldColorProperty(const std::string& tag, const host::PDColorValue& color);

  // Entries of the widget's dictionary, or with inherit of the nearest
  // ancestor that has the key.
  host::CosObj GetAcroFieldTagCosObj(const char* key, bool inherit) const;
  std::string GetAcroFieldTagStringCosObj(const char* key, bool inherit) const;
  std::string GetAcroFieldTagNameCosObj(const char* key, bool inherit) const;
  std::int64_t GetAcroFieldTagIntCosObj(const char* key, bool inherit) const;

  const std::string& FieldName() const { return fieldName_; }
  const std::string& AppearanceStateName() const { return stateName_; }

 private:
  void ParseAcroFieldType();
  int PageNumber() const;

  host::AVPageView* pageView_;
  host::PDAnnot widget_;
  host::CosObj widgetDict_;
  host::CosObj field_;
  std::uint32_t type_ = FieldUnknown;
  std::string fieldName_;
  std::string stateName_;
  std::map<std::string, std::unique_ptr<CAcroFieldProperty>> properties_;
};

// The host's forms layer ("Forms"); null without it.
extern host::FormsTable* gAcroFormHFT;
