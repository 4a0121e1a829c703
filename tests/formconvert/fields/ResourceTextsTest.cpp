// The conversion's texts: every catalogue message in English and German with
// its placeholders, and the texts it shares with the block tool (keywords
// written into blocks, the decimal separator) equal to the block tool's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FormConvertHarness.h"
#include "formconvert/Messages.h"

namespace {

using korvid::testing::FormConvertHarness;

// Collects the placeholders %s, %d, %i, %u, %1 and %2 in order of appearance. Example: "Page %d of
// %1" gives {"%d", "%1"}. Order and repeats count, because the result is compared as a vector.
std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder("%[sdiu]|%[12]");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

// Splits an entry's placeholder list on whitespace, so "%s %d" gives {"%s", "%d"}. An empty list
// gives an empty vector, which matches a text without placeholders.
std::vector<std::string> Listed(std::string_view placeholders) {
  std::vector<std::string> listed;
  std::istringstream words{std::string(placeholders)};
  for (std::string word; words >> word;) listed.push_back(word);
  return listed;
}

// The entries of one of the block tool's string list files, by number.
std::map<int, std::string> BlockToolList(const std::string& file) {
  // If the file is missing, the stream fails and the map stays empty. The later at() then throws,
  // which fails the test.
  std::ifstream in(KORVID_SOURCE_DIR "/resources/blocktool/strings/" + file);
  std::map<int, std::string> entries;
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    // Skips blank lines, lines starting with # or @, and lines without a tab. The key is the
    // number before the first tab and the entry is everything after it, so "12\tauto" maps 12 to
    // "auto". When a number repeats, its last entry wins.
    if (line.empty() || line[0] == '#' || line[0] == '@' || tab == std::string::npos) continue;
    entries[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
  }
  return entries;
}

TEST(FormConvertTexts, EveryMessageHasBothTextsWithItsPlaceholders) {
  std::map<int, std::string> english;
  {
    // The English harness lives only in this block, so it is gone before the German one is
    // created; the English texts are copied out before that.
    FormConvertHarness fc("ENU");
    for (const FormMessageEntry& m : kFormConvertMessages) english[m.number] = Service.GetStringByID(m.number);
  }
  FormConvertHarness fc("DEU");
  std::set<int> numbers;
  for (const FormMessageEntry& m : kFormConvertMessages) {
    SCOPED_TRACE(std::string(m.name));
    // insert returns false for a number already seen, which catches two catalogue entries sharing
    // one number.
    EXPECT_TRUE(numbers.insert(m.number).second) << "named twice";
    const std::string& german = Service.GetStringByID(m.number);
    EXPECT_FALSE(english[m.number].empty());
    EXPECT_FALSE(german.empty());
    // Both languages must carry exactly the listed placeholders, in the listed order.
    EXPECT_EQ(Placeholders(english[m.number]), Listed(m.placeholders));
    EXPECT_EQ(Placeholders(german), Listed(m.placeholders));
  }
}

TEST(FormConvertTexts, SharedTextsEqualTheBlockTools) {
  // The block tool's keyword list; the second member of each pair below is an entry number in it.
  const std::map<int, std::string> keywords = BlockToolList("128.txt");
  // Each conversion keyword and the block tool's value of the same role.
  const std::pair<int, int> roles[] = {
      {keyword::kFitAutomatic, 3},  {keyword::kFitFixed, 10},    {keyword::kAlignLeft, 25},
      {keyword::kAlignCenter, 9},   {keyword::kAlignRight, 39},  {keyword::kOrientNorth, 31},
      {keyword::kOrientWest, 14},   {keyword::kOrientSouth, 56}, {keyword::kOrientEast, 43},
      {keyword::kStatusActive, 48}, {keyword::kStatusIgnore, 49}};
  {
    FormConvertHarness fc("ENU");
    for (const auto& [ours, theirs] : roles) {
      SCOPED_TRACE(ours);
      EXPECT_EQ(Service.GetStringByID(ours), keywords.at(theirs));
    }
    // English texts are checked against list 129 and German ones against list 130, the same list
    // numbers ServiceTest expects the service to report for ENU and DEU.
    EXPECT_EQ(Service.GetStringByID(kMsgDecimalSeparator), BlockToolList("129-messages.txt").at(1103));
    EXPECT_EQ(Service.GetStringByID(kMsgKorvidBlocks), BlockToolList("129-messages.txt").at(1109));
  }
  FormConvertHarness german("DEU");
  EXPECT_EQ(Service.GetStringByID(kMsgDecimalSeparator), BlockToolList("130-messages.txt").at(1103));
  EXPECT_EQ(Service.GetStringByID(kMsgKorvidBlocks), BlockToolList("130-messages.txt").at(1109));
}

}  // namespace
