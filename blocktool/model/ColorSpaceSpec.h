// One colour space of a colour property: parses, checks, formats, reads and
// writes the colour in that space. The PDF form is a two- or three-element
// array built through the host's object layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Cos.h"
#include "host/PDE.h"

// Specs refer to their property by reference, so only the declaration is needed here.
class CColorSpaceProperty;

// Fixed description of a space: its name, its default component text and its component count.
struct ColorSpaceData {
  std::string spaceName;
  std::string defaultValues;
  // Checked by IsValid and HasFittingComponents. It is 0 for None, and -1 marks the empty data
  // returned for an unknown space.
  int numValues = -1;
};

namespace colorspace {
// These strings are the specs_ map keys and also the names written into the PDF arrays.
inline constexpr const char* kNone = "None";
inline constexpr const char* kDeviceGray = "DeviceGray";
inline constexpr const char* kDeviceRGB = "DeviceRGB";
inline constexpr const char* kDeviceCMYK = "DeviceCMYK";
inline constexpr const char* kSeparation = "Separation";
inline constexpr const char* kLab = "Lab";
}  // namespace colorspace

// Specs cannot be copied because each one refers to its owning property. A property copy builds
// new specs and copies their value texts instead.
class CColorSpaceSpec {
 public:
  CColorSpaceSpec(CColorSpaceProperty& owner, ColorSpaceData data);
  CColorSpaceSpec(const CColorSpaceSpec&) = delete;
  CColorSpaceSpec& operator=(const CColorSpaceSpec&) = delete;
  virtual ~CColorSpaceSpec();

  virtual std::string ColorSpaceName() const;
  // Stores the text and reparses values_ from it. Separation overrides this to parse a spot text.
  virtual void ColorValues(std::string_view text);
  virtual const std::string& ColorValues() const;
  // Parses the text between brackets, or the whole text when there are none.
  virtual int ParseColorValues();
  virtual void SetColorValues(const std::vector<float>& values);
  virtual void SetColorValues(const host::PDEColorSpec& color);
  virtual int GetColorValues(std::vector<float>& out) const;
  virtual int GetNumOfColorValues() const;
  // Hands the built text to the owner through SetConstructedValue instead of returning it.
  virtual void ConstructPropertyValue();
  virtual bool IsValid(std::string_view text) const;
  virtual bool IsDefault(std::string_view defaultText) const;
  virtual const ColorSpaceData& GetColorSpaceDefault() const;
  // Reads an array already checked to have two or three elements, and returns 0 or -1.
  virtual int ReadColorSpaceObjectFromBlockDict(const host::CosObj& array);
  // The caller makes the array; answers 0, or -1 when the colour does not fit
  // its space (nothing must then be written).
  virtual int SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array);
  // Copies the value text of the spec with the same name in the source, if there is one.
  virtual void SetColorSpec(const CColorSpaceProperty& source);
  // Building blocks for reading and writing index 0 (a name or a one-name array) and index 1 (a
  // number or an array). Each returns 0 or -1.
  virtual int ReadColorSpaceNameObjectFromBlockDict(const host::CosObj& array);
  virtual int ReadColorSpaceNameArrayFromBlockDict(const host::CosObj& array);
  virtual int ReadColorSpaceValueObjectFromBlockDict(const host::CosObj& array);
  virtual int ReadColorSpaceValueArrayFromBlockDict(const host::CosObj& array);
  virtual int SaveColorSpaceNameObjectInBlockDict(host::CosDoc doc, host::CosObj& array);
  virtual int SaveColorSpaceNameArrayInBlockDict(host::CosDoc doc, host::CosObj& array);
  virtual int SaveColorSpaceValueObjectInBlockDict(host::CosDoc doc, host::CosObj& array);
  virtual int SaveColorSpaceValueArrayInBlockDict(host::CosDoc doc, host::CosObj& array);
  // Components whose count fits the space (what a save can write).
  bool HasFittingComponents() const;

 protected:
  CColorSpaceProperty& Owner() const { return owner_; }

  // The component text without the space name. For Separation it is the whole spot text.
  std::string valuesText_;
  // Parsed components. Their count decides whether a save may write them.
  std::vector<float> values_;
  ColorSpaceData data_;

 private:
  // A spec must not outlive its property, which owns it in specs_.
  CColorSpaceProperty& owner_;
};

// Reading an array through this spec finds the array's real space.
class CColorSpaceNone final : public CColorSpaceSpec {
 public:
  explicit CColorSpaceNone(CColorSpaceProperty& owner);
  int ReadColorSpaceObjectFromBlockDict(const host::CosObj& array) override;
};

// Writes its single component as a bare number instead of an array.
class CColorSpaceDeviceGray final : public CColorSpaceSpec {
 public:
  explicit CColorSpaceDeviceGray(CColorSpaceProperty& owner);
  int SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array) override;
};

class CColorSpaceDeviceRGB final : public CColorSpaceSpec {
 public:
  explicit CColorSpaceDeviceRGB(CColorSpaceProperty& owner);
};

class CColorSpaceDeviceCMYK final : public CColorSpaceSpec {
 public:
  explicit CColorSpaceDeviceCMYK(CColorSpaceProperty& owner);
};

class CColorSpaceLab final : public CColorSpaceSpec {
 public:
  explicit CColorSpaceLab(CColorSpaceProperty& owner);
  bool IsValid(std::string_view text) const override;
  int ReadColorSpaceObjectFromBlockDict(const host::CosObj& array) override;
  int SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array) override;
};

// A spot colour: "name: tint=t" and optionally " Alternate=" followed by the
// alternate colour's own value text.
class CColorSpaceSeparation final : public CColorSpaceSpec {
 public:
  explicit CColorSpaceSeparation(CColorSpaceProperty& owner);
  void ColorValues(std::string_view text) override;
  // Redeclared so that the getter is not hidden by the overriding setter of the same name.
  const std::string& ColorValues() const override { return CColorSpaceSpec::ColorValues(); }
  // Takes the spot name and tint from a [/Separation /name ...] colour space.
  void SetColorValues(const host::PDEColorSpec& color) override;
  using CColorSpaceSpec::SetColorValues;
  void ConstructPropertyValue() override;
  bool IsValid(std::string_view text) const override;
  int ReadColorSpaceObjectFromBlockDict(const host::CosObj& array) override;
  int SaveColorSpaceInBlockDict(host::CosDoc doc, host::CosObj& array) override;

  const std::string& SpotName() const { return spotName_; }
  float Tint() const { return tint_; }
  const std::string& AlternateColor() const { return alternate_; }

 private:
  void ParseSeparationValue(std::string_view text);

  // Text after "Alternate=": a full property value of another space, such as "DeviceCMYK [0 0 0
  // 1]".
  std::string alternate_;
  // Text before the first ':' of the spot text.
  std::string spotName_;
  // Kept unchanged when a spot text has no tint.
  float tint_ = 1.0f;
};
