/*
 * Tests the mapping from a locale name to a three-letter language code and the parsing of version
 * text into major and minor numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "viewer/core/Environment.h"

namespace {

TEST(Environment, LanguageCodeFromTheLocale) {
  // The language decides most codes, but for Chinese the region tells CHS from CHT; C, POSIX and
  // the empty locale give ENU, and an unknown locale gives its own letters in capitals, xx_YY
  // becoming XXY.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "ENU"},
      {"en_GB", "ENU"},
      {"de_DE.UTF-8", "DEU"},
      {"de_CH", "DEU"},
      {"ja_JP.UTF-8", "JPN"},
      {"zh_CN.UTF-8", "CHS"},
      {"zh_TW", "CHT"},
      {"fr_FR.UTF-8", "FRA"},
      {"C", "ENU"},
      {"POSIX", "ENU"},
      {"", "ENU"},
      {"xx_YY", "XXY"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(viewer::LanguageCodeForLocale(locale), code) << locale;
}

TEST(Environment, VersionText) {
  EXPECT_EQ(viewer::ParseVersion("7.0").major, 7);
  EXPECT_EQ(viewer::ParseVersion("8.1").minor, 1);
  EXPECT_EQ(viewer::ParseVersion("6").major, 6);
  // Only a number or a number, a dot and a number are accepted; an empty text, words, a trailing
  // dot, a third part, a sign or a comma all throw std::invalid_argument.
  for (const char* bad : {"", "seven", "7.", "7.0.1", "-1", "7,0"})
    EXPECT_THROW(viewer::ParseVersion(bad), std::invalid_argument) << bad;
}

}  // namespace
