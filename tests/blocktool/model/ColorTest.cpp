// Colour values: parsing a value into space and components, writing the
// value text back, validity and the textual default test.
#include <gtest/gtest.h>

#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/MarkupBlockProperties.h"
#include "support/ModelStrings.h"

namespace {

using korvid::testing::ModelStrings;

// Builds a text-class fillcolor property whose default is "DeviceGray [0]" and stores the given
// value text, so each test starts from a known colour.
CColorSpaceProperty Fill(std::string_view value) {
  CColorSpaceProperty p("fillcolor", "DeviceGray [0]", "", PropText, 0x01000208);
  p.TagValue(value);
  return p;
}

// Each row gives a value text, the expected ParsePropertyValue result (0 parsed, -1 rejected), the
// space reported afterwards, the component text and the numbers GetColorValues yields. A spot
// value "name: tint=t" is reported as Separation with the tint as its only number, and components
// that are not numbers keep their text but give no numbers.
TEST(ColorValue, ParsesEveryForm) {
  ModelStrings strings;
  const struct {
    const char* value;
    int parsed;
    const char* space;
    const char* components;
    std::vector<float> numbers;
  } cases[] = {
      {"DeviceGray [0.5]", 0, "DeviceGray", "0.5", {0.5f}},
      {"DeviceRGB [1 0 0.25]", 0, "DeviceRGB", "1 0 0.25", {1, 0, 0.25f}},
      {"DeviceCMYK [0 1 1 0]", 0, "DeviceCMYK", "0 1 1 0", {0, 1, 1, 0}},
      {"Lab [50 -20 30]", 0, "Lab", "50 -20 30", {50, -20, 30}},
      {"PANTONE 185 C: tint=0.5", 0, "Separation", "PANTONE 185 C: tint=0.5", {0.5f}},
      {"", -1, "", "", {}},
      {"DeviceRGB [a b c]", 0, "DeviceRGB", "a b c", {}},
      {"Foo [1]", -1, "DeviceGray", "0", {0}},  // unknown space: DeviceGray at the next use
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A fresh property per case keeps the space parsed in one case from carrying into the next.
    CColorSpaceProperty p = Fill("DeviceGray [0]");
    p.TagValue(c.value);
    EXPECT_EQ(p.ParsePropertyValue(), c.parsed);
    // GetColorSpec("") asks for the spec of the current space, and the pointer is used below
    // without a null check, so the test relies on every case yielding a spec, including the empty
    // and the rejected values.
    CColorSpaceSpec* spec = p.GetColorSpec("");
    EXPECT_EQ(p.ColorSpaceName(), c.space);
    // The empty value leaves no space name, so the spec's own name is compared only when a space
    // is expected.
    if (*c.space) {
      EXPECT_EQ(spec->ColorSpaceName(), c.space);
    }
    EXPECT_EQ(spec->ColorValues(), c.components);
    std::vector<float> numbers;
    spec->GetColorValues(numbers);
    EXPECT_EQ(numbers, c.numbers);
  }
}

// A Separation text is "spot name: tint=t", optionally followed by "Alternate=" and a colour.
// Setting new components afterwards shows how much of the old text survives.
TEST(ColorValue, SeparationTextsAndAlternates) {
  ModelStrings strings;
  CColorSpaceProperty p = Fill("HKS 1 E: tint=0.25 Alternate=DeviceCMYK [0 1 1 0]");
  // The cast checks that a spot value is given the Separation kind of spec, and ASSERT stops the
  // test before a null pointer would be used.
  auto* spot = dynamic_cast<CColorSpaceSeparation*>(p.GetColorSpec(""));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->SpotName(), "HKS 1 E");
  EXPECT_FLOAT_EQ(spot->Tint(), 0.25f);
  EXPECT_EQ(spot->AlternateColor(), "DeviceCMYK [0 1 1 0]");
  // Nothing after the tint keeps the alternate; something without "=" drops it.
  spot->ColorValues("HKS 2 E: tint=1");
  EXPECT_EQ(spot->AlternateColor(), "DeviceCMYK [0 1 1 0]");
  spot->ColorValues("HKS 2 E: tint=1 x");
  EXPECT_EQ(spot->AlternateColor(), "");
  // Text without a colon is not taken, so the spot name stays at the "HKS 2 E" set two calls
  // earlier.
  spot->ColorValues("no colon here");
  EXPECT_EQ(spot->SpotName(), "HKS 2 E");
  // The tint must follow "tint=" and lie in 0..1 with both ends allowed: 1 passes and 1.5 fails,
  // and a bare "0.5" without "tint=" fails. A trailing alternate colour does not spoil the text.
  const struct {
    const char* text;
    bool valid;
  } validity[] = {{"X: tint=0.5", true}, {"X: tint=1", true}, {"X: tint=1.5", false},
                  {"X: tint=", false},   {"X: 0.5", false},   {"X: tint=0.5 Alternate=DeviceGray [0]", true}};
  for (const auto& c : validity) EXPECT_EQ(spot->IsValid(c.text), c.valid) << c.text;
}

// One property serves every row, because GetColorSpec(space) returns the spec of the named space.
// The rows check the exact component count of each space (1, 3, 4, 3), device components in 0..1,
// and Lab's L in 0..100 with a and b in -127..128; "inf" is rejected.
TEST(ColorValue, ValidityPerSpace) {
  ModelStrings strings;
  CColorSpaceProperty p = Fill("DeviceGray [0]");
  const struct {
    const char* space;
    const char* components;
    bool valid;
  } cases[] = {
      {"DeviceGray", "0.5", true},     {"DeviceGray", "1.5", false},   {"DeviceGray", "0 0", false},
      {"DeviceRGB", "1 0 0", true},    {"DeviceRGB", "1 0", false},    {"DeviceRGB", "1 0 -0.1", false},
      {"DeviceCMYK", "0 0 0 1", true}, {"DeviceCMYK", "0 0 0", false}, {"Lab", "100 -127 128", true},
      {"Lab", "101 0 0", false},       {"Lab", "50 -128 0", false},    {"Lab", "50 0 129", false},
      {"DeviceGray", "inf", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.GetColorSpec(c.space)->IsValid(c.components), c.valid) << c.space << " " << c.components;
  }
}

TEST(ColorValue, WritesValueTextAndComparesWithTheDefaultTextually) {
  ModelStrings strings;
  CColorSpaceProperty p = Fill("DeviceGray [0]");
  // IsDefault compares value texts, so "DeviceGray [0.0]" is not the default "DeviceGray [0]" even
  // though it names the same grey.
  EXPECT_TRUE(p.IsDefault());
  p.TagValue("DeviceGray [0.0]");
  EXPECT_FALSE(p.IsDefault());
  // Setting the space and the components separately rebuilds the value text as "space
  // [components]".
  p.ColorSpaceName("DeviceRGB");
  p.ColorValues("1 0 0");
  EXPECT_EQ(p.TagValue(), "DeviceRGB [1 0 0]");
  // The None space writes an empty value text.
  p.ColorSpaceName("None");
  EXPECT_EQ(p.TagValue(), "");
  // The named bordercolor property offers None and Separation among its spaces, while the unnamed
  // property below offers only the device spaces and Lab.
  CColorSpaceProperty none("bordercolor", "", "", 0, 0x01000208);
  EXPECT_TRUE(none.IsDefault());
  EXPECT_EQ(none.ValueList(),
            (std::vector<std::string>{"None", "DeviceGray", "DeviceRGB", "DeviceCMYK", "Separation", "Lab"}));
  CColorSpaceProperty unnamed("", "", "", 0, 0x200);
  EXPECT_EQ(unnamed.ValueList(), (std::vector<std::string>{"DeviceGray", "DeviceRGB", "DeviceCMYK", "Lab"}));
  // GetColorSpaceDefault gives each space's default component text and count; Separation's default
  // text is " 1", with a leading space.
  EXPECT_EQ(none.GetColorSpaceDefault("DeviceCMYK").defaultValues, "0 0 0 0");
  EXPECT_EQ(none.GetColorSpaceDefault("Separation").defaultValues, " 1");
  EXPECT_EQ(none.GetColorSpaceDefault("Lab").numValues, 3);

  // Components from numbers and from page content.
  CColorSpaceSpec* rgb = p.GetColorSpec("DeviceRGB");
  // Floats are written in their shortest form up to six significant digits, so 0.5, 1 and 0.333333
  // come back unchanged.
  rgb->SetColorValues(std::vector<float>{0.5f, 1, 0.333333f});
  EXPECT_EQ(rgb->ColorValues(), "0.5 1 0.333333");
  host::PDEColorSpec fromPage;
  // Page colour values are fixed point with 0x10000 as 1, so 0x8000, 0x10000 and 0 become "0.5 1
  // 0".
  fromPage.value[0] = 0x8000;
  fromPage.value[1] = 0x10000;
  fromPage.value[2] = 0;
  rgb->SetColorValues(fromPage);
  EXPECT_EQ(rgb->ColorValues(), "0.5 1 0");

  // Copying keeps the space and the components.
  p.ColorSpaceName("DeviceRGB");
  CColorSpaceProperty copy(p);
  EXPECT_EQ(copy.TagValue(), "DeviceRGB [0.5 1 0]");
  EXPECT_EQ(copy.ColorSpaceName(), "DeviceRGB");
}

// Copying the text class from a defaults list brings over the colour and the font size, while ID
// and Name keep the block's own values.
TEST(ColorValue, DefaultListsCarryColoursOver) {
  ModelStrings strings;
  // The constructor's number is the block ID, so block 0 acts as the defaults list.
  CMarkupBlockProperties defaults(0);
  defaults.GetProperty("fillcolor")->TagValue("DeviceCMYK [0 1 1 0]");
  defaults.GetProperty("fontsize")->TagValue("9");
  CMarkupBlockProperties block(3);
  block.CopyPropertiesList(PropText, defaults, false);
  EXPECT_EQ(block.GetProperty("fillcolor")->TagValue(), "DeviceCMYK [0 1 1 0]");
  EXPECT_EQ(block.GetProperty("fontsize")->TagValue(), "9");
  EXPECT_EQ(block.GetProperty("ID")->TagValue(), "3");  // identity properties stay
  EXPECT_EQ(block.GetProperty("Name")->TagValue(), "Block_3");
}

}  // namespace
