// Every message of the block tool's catalogue has an English and a German
// text, and both fill the placeholders the catalogue lists, in its order.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blocktool/Messages.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/HostHarness.h"

namespace {

using korvid::testing::HostHarness;

std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder("%[sdiu%]|%[12]");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    if (it->str() != "%%") found.push_back(it->str());
  }
  return found;
}

// The placeholders a catalogue entry lists, blank-separated.
std::vector<std::string> Listed(std::string_view placeholders) {
  std::vector<std::string> listed;
  std::istringstream words{std::string(placeholders)};
  for (std::string word; words >> word;) listed.push_back(word);
  return listed;
}

class ResourceTexts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(harness.AttachLinkedPlugin(&PIMain, &PIResources)); }
  // German is the localized list of this host; English is asked for directly.
  static const std::string& English(int id) { return Service.GetStringByID(id, false); }
  static const std::string& German(int id) { return Service.GetStringByID(id, true); }

  HostHarness harness{{.language = "DEU"}};
};

TEST_F(ResourceTexts, EveryUsedMessageHasBothTextsWithItsPlaceholders) {
  std::set<int> numbers;
  for (const MessageEntry& m : kBlockToolMessages) {
    SCOPED_TRACE(std::string(m.name));
    EXPECT_TRUE(numbers.insert(m.number).second) << "named twice";
    EXPECT_FALSE(English(m.number).empty());
    EXPECT_FALSE(German(m.number).empty());
    EXPECT_EQ(Placeholders(English(m.number)), Listed(m.placeholders));
    EXPECT_EQ(Placeholders(German(m.number)), Listed(m.placeholders));
  }
}

TEST_F(ResourceTexts, EnglishAndGermanListsHoldTheSameMessages) {
  for (int id = 1000; id < 1300; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(English(id).empty(), German(id).empty());
    EXPECT_EQ(Placeholders(English(id)), Placeholders(German(id)));
  }
}

}  // namespace
