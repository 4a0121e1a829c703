// The conversion's service: texts by language, local numbers, colour
// arrays, and whether a document may be converted.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>

#include "FormConvertHarness.h"
#include "formconvert/Messages.h"
#include "support/RawPdf.h"
#include "support/TempDir.h"

namespace {

using korvid::testing::FormConvertHarness;
using korvid::testing::RawPdf;
using korvid::testing::TempDir;

// One run after the other: the service lives as long as the module, and a
// language it has no list for changes nothing.
TEST(AcroFormService, LanguagesWithoutAListOfTheirOwnKeepEnglishAndOffsetZero) {
  struct Step {
    const char* language;
    int list;
    int dialog;
    const char* menu;
  };
  // FRA appears twice. After DEU it still reports the German list and menu, after ENU the English
  // ones, so a language without a list leaves the previous setting in place. The dialog number
  // shows the offset: 128 stays 128 in English and becomes 1128 in German, an offset of 1000.
  const Step steps[] = {{"DEU", 130, 1128, "Formularfelder umwandeln"}, {"FRA", 130, 1128, "Formularfelder umwandeln"},
                        {"ENU", 129, 128, "Convert Form Fields"},       {"JPN", 129, 128, "Convert Form Fields"},
                        {"CHS", 129, 128, "Convert Form Fields"},       {"FRA", 129, 128, "Convert Form Fields"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.language);
    // Each step gets a new harness, while the service itself carries over from step to step.
    FormConvertHarness fc(s.language);
    EXPECT_EQ(Service.GetLocalStrResID(), s.list);
    EXPECT_EQ(Service.GetLocalIDD(128), s.dialog);
    EXPECT_EQ(Service.GetStringByID(kMsgConversionMenu), s.menu);
    // The automatic-fit keyword is "auto" in every language, German included.
    EXPECT_EQ(Service.GetStringByID(keyword::kFitAutomatic), "auto");
  }
}

TEST(AcroFormService, NumbersIgnoreTheCLocaleAndTakeTheSeparator) {
  struct Case {
    double value;
    const char* point;
    const char* comma;
  };
  // The expected texts give one decimal for 100, 1 and 0, and 12.34 rounds to "12.3". 0.25 and
  // -0.5 get three decimals. The second column differs only in the separator.
  const Case cases[] = {{100, "100.0", "100,0"},    {0.25, "0.250", "0,250"}, {0, "0.0", "0,0"},
                        {-0.5, "-0.500", "-0,500"}, {1, "1.0", "1,0"},        {12.34, "12.3", "12,3"}};
  // The pointer setlocale returns may be overwritten by the next setlocale call, so the name is
  // copied into a string before switching.
  const char* saved = std::setlocale(LC_ALL, nullptr);
  const std::string before = saved ? saved : "C";
  // The German locale uses a comma as its C-library decimal separator. Output that followed the C
  // locale instead of cDecimalSeparator would therefore show up as a mismatch in the point column.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  FormConvertHarness fc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    cDecimalSeparator = '.';
    EXPECT_EQ(FormNumberText(c.value), c.point);
    // Setting ',' last leaves it in place for the GetFloatAsLocal check after the loop.
    cDecimalSeparator = ',';
    EXPECT_EQ(FormNumberText(c.value), c.comma);
  }
  // Only the first point is replaced.
  EXPECT_EQ(Service.GetFloatAsLocal("1.5.0"), "1,5.0");
  // The locale is restored before the possible skip, so skipping cannot leave the process in the
  // German locale.
  std::setlocale(LC_ALL, before.c_str());
  // The checks have already run at this point. Without the German locale they ran in the previous
  // one, so the skip marks the result as not having exercised the locale.
  if (!german) GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
}

class ServiceOnDocument : public ::testing::Test {
 protected:
  // A one-page document whose catalogue carries the given entries and whose
  // trailer the given keys.
  host::PDDoc* Open(const std::string& catalogExtra, const std::vector<std::string>& more = {},
                    const std::string& trailer = "") {
    // Objects 1 to 3 are the catalogue, page tree and page, and entries in more follow as object 4
    // onward. That is why the tests refer to 4 0 R for the encryption dictionary and the XFA
    // stream.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    objects.insert(objects.end(), more.begin(), more.end());
    // Each call writes a new numbered file, so a document opened earlier in the same test keeps
    // its own file.
    const std::string path = dir_.File("doc" + std::to_string(++count_) + ".pdf");
    std::ofstream(path, std::ios::binary) << RawPdf("1.7", objects, trailer);
    return fc_.Harness().Open(path).GetPDDoc();
  }

  TempDir dir_;
  FormConvertHarness fc_;
  int count_ = 0;
};

TEST_F(ServiceOnDocument, ColourArraysOfOneThreeOrFourNumbers) {
  host::PDDoc* doc = Open("");
  host::CosDoc cos = doc->GetCosDoc();
  auto array = [&](const std::vector<host::CosObj>& items) {
    host::CosObj a = cos->NewArray(false, 4);
    for (std::size_t i = 0; i < items.size(); ++i) a.ArrayPut(static_cast<int>(i), items[i]);
    return a;
  };
  auto i = [&](std::int64_t v) { return cos->NewInteger(false, v); };
  auto r = [&](double v) { return cos->NewReal(false, v, 3); };
  using host::PDColorSpaceCode;
  struct Case {
    const char* what;
    host::CosObj array;
    int result;
    PDColorSpaceCode space;
    std::vector<host::ASFixed> values;
  };
  // A valid array returns 0 with Gray, RGB or CMYK for one, three or four elements; anything else
  // returns -1. Integer 1 gives 0x10000 and real 0.5 gives 0x8000, so each number is scaled by
  // 65536. 40000 times that exceeds the 32-bit signed range, giving 0x7FFFFFFF, and -40000 gives
  // 0x80000000. A name element counts as 0.
  const Case cases[] = {
      {"integers", array({i(0), i(1), i(0)}), 0, PDColorSpaceCode::DeviceRGB, {0, 0x10000, 0, 0}},
      {"clamped above", array({i(40000)}), 0, PDColorSpaceCode::DeviceGray, {0x7FFFFFFF, 0, 0, 0}},
      {"clamped below",
       array({i(-40000)}),
       0,
       PDColorSpaceCode::DeviceGray,
       {static_cast<host::ASFixed>(0x80000000u), 0, 0, 0}},
      {"reals", array({r(0.5), r(0), r(0.25), r(1)}), 0, PDColorSpaceCode::DeviceCMYK, {0x8000, 0, 0x4000, 0x10000}},
      {"other elements are 0",
       array({cos->NewName(false, "X"), i(1), i(1)}),
       0,
       PDColorSpaceCode::DeviceRGB,
       {0, 0x10000, 0x10000, 0}},
      {"two elements", array({i(1), i(1)}), -1, PDColorSpaceCode::DeviceGray, {0, 0, 0, 0}},
      {"empty", array({}), -1, PDColorSpaceCode::DeviceGray, {0, 0, 0, 0}},
      {"not an array", i(1), -1, PDColorSpaceCode::DeviceGray, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::PDColorValue color;
    // Seeded with 99 so that an expected zero shows the call clears the values, also in the
    // failing cases.
    color.value[0] = 99;
    EXPECT_EQ(Service.GetPDColorFromCosObject(c.array, color), c.result);
    EXPECT_EQ(color.space, c.space);
    EXPECT_EQ(std::vector<host::ASFixed>(color.value, color.value + 4), c.values);
  }
}

TEST_F(ServiceOnDocument, TaggedDocumentsAreMarkedTrue) {
  // Only the boolean true marks a document as tagged; false, the integer 1 and a missing MarkInfo
  // do not.
  EXPECT_TRUE(Service.IsTaggedDoc(Open("/MarkInfo << /Marked true >>")));
  EXPECT_FALSE(Service.IsTaggedDoc(Open("/MarkInfo << /Marked false >>")));
  EXPECT_FALSE(Service.IsTaggedDoc(Open("/MarkInfo << /Marked 1 >>")));
  EXPECT_FALSE(Service.IsTaggedDoc(Open("")));
}

// Turns bytes into upper-case hex, two digits per byte, for a PDF hex string. Example: byte 200
// gives "C8", since 200 >> 4 is 12 and 200 & 15 is 8.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// Form filling (0x100) is asked for on top of what the block tool needs.
TEST_F(ServiceOnDocument, PermissionWordsMustGrantFormFilling) {
  struct Case {
    std::int32_t p;
    bool permitted;
  };
  // -4 and 0xFFFFFFFC are the same 32-bit word written two ways. The two refused cases clear
  // 0x100, and 0x100 together with 0x200, from it.
  const Case cases[] = {{-4, true},
                        {static_cast<std::int32_t>(0xFFFFFCFC), false},  // no form filling, no accessibility
                        {static_cast<std::int32_t>(0xFFFFFEFC), false},  // no form filling
                        {static_cast<std::int32_t>(0xFFFFFFFC), true}};
  const std::string id = "0123456789abcdef";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    std::string o, u;
    // QPDF computes the O and U entries for the standard handler at revision 3 with a 16-byte key,
    // an empty user password and the given permission word. The file therefore opens without a
    // password yet carries those permissions.
    QPDF::compute_encryption_O_U("", "owner", 2, 3, 16, c.p, true, id, o, u);
    const std::string encrypt = "<< /Filter /Standard /V 2 /R 3 /Length 128 /P " + std::to_string(c.p) + " /O <" +
                                Hex(o) + "> /U <" + Hex(u) + "> >>";
    // The trailer repeats the ID that went into computing U, so the document's encryption entries
    // agree with its ID.
    host::PDDoc* doc = Open("", {encrypt}, "/Encrypt 4 0 R /ID [<" + Hex(id) + "> <" + Hex(id) + ">]");
    EXPECT_EQ(Service.CheckPermission(doc, 0x38), c.permitted);
  }
}

TEST_F(ServiceOnDocument, AnXfaFormThatRequiresDynamicRenderingIsRefused) {
  const std::string config =
      "<config><acrobat><acrobat7><dynamicRender>required</dynamicRender></acrobat7></acrobat></config>";
  // The stream's Length is the exact byte count of the configuration placed between the stream and
  // endstream lines.
  const std::string stream = "<< /Length " + std::to_string(config.size()) + " >>\nstream\n" + config + "\nendstream";
  // The same document with dynamicRender off is accepted, so the required value alone causes the
  // refusal.
  EXPECT_FALSE(Service.CheckPermission(Open("/AcroForm << /Fields [] /XFA [(config) 4 0 R] >>", {stream}), 0x38));
  const std::string off = "<config><acrobat><acrobat7><dynamicRender>off</dynamicRender></acrobat7></acrobat></config>";
  const std::string offStream = "<< /Length " + std::to_string(off.size()) + " >>\nstream\n" + off + "\nendstream";
  EXPECT_TRUE(Service.CheckPermission(Open("/AcroForm << /Fields [] /XFA [(config) 4 0 R] >>", {offStream}), 0x38));
}

}  // namespace
