// Lists made from the same standard properties share them: whatever one list
// changes, through its own operations or through a property it handed out,
// no other list and no later list may see.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/MarkupBlockProperties.h"
#include "blocktool/model/Service.h"
#include "support/ModelStrings.h"

namespace {

using korvid::testing::ModelStrings;

// Everything a list answers: both walks and every field of every property.
std::string Fingerprint(const CMarkupBlockProperties& list) {
  std::ostringstream out;
  for (const std::string& name : list.Names()) out << name << ",";
  out << "\n";
  list.ForEachProperty([&](const CMarkupProperties& p) {
    out << p.TagName() << "|" << p.TagValue() << "|" << p.TagDefaultValue() << "|" << p.TagDescription() << "|"
        << p.GetTagMode() << "|" << p.GetStoredClass() << "|" << p.MaxNumOfValues() << "|" << p.IntervalMin() << "|"
        << p.IntervalMax() << "|" << p.IntervalExclusive() << "|" << p.Invalidated() << "|";
    for (const std::string& value : p.ValueList()) out << value << ";";
    if (const CPropertyDependency* d = p.GetDependency()) {
      out << "|" << d->DependProperty() << "=" << d->DependPropertyValue() << "/" << d->DependMode();
    }
    out << "\n";
  });
  return out.str();
}

// A copy for the same block ID: it answers what source answers (the copy
// marks the ID it sets as changed, the source's flag is taken back).
std::unique_ptr<CMarkupBlockProperties> Copy(const CMarkupBlockProperties& source) {
  auto copy = std::make_unique<CMarkupBlockProperties>(1, source);
  const CMarkupProperties* id = source.FindProperty("ID");
  if (id) copy->GetProperty("ID")->Invalidated(id->Invalidated());
  return copy;
}

TEST(SharedProperties, AChangeToOneListReachesNoOtherList) {
  ModelStrings strings;
  using Change = std::function<void(CMarkupBlockProperties&)>;
  const std::vector<std::pair<const char*, Change>> changes = {
      {"value", [](auto& l) { l.GetProperty("fontsize")->TagValue("30"); }},
      {"value through the map walk", [](auto& l) { l.GetNthProperty(0)->TagValue("1"); }},
      {"default", [](auto& l) { l.GetProperty("linewidth")->TagDefaultValue("4"); }},
      {"description", [](auto& l) { l.GetProperty("fontname")->TagDescription("other"); }},
      {"name", [](auto& l) { l.GetProperty("rotate")->TagName("turn"); }},
      {"value list", [](auto& l) { l.GetProperty("Status")->AddValueToList("extra"); }},
      {"value list cleared", [](auto& l) { l.GetProperty("fitmethod")->ClearValueList(); }},
      {"interval", [](auto& l) { l.GetProperty("monospace")->ValueInterval(1, 2, true); }},
      {"maximum count", [](auto& l) { l.GetProperty("scale")->MaxNumOfValues(9); }},
      {"dependency", [](auto& l) { l.GetProperty("leading")->SetDependency("kerning", "x", 1); }},
      {"modes and class",
       [](auto& l) {
         l.GetProperty("margin")->AddTagMode(mode::kInternal);
         l.GetProperty("margin")->SetClass(PropImage);
       }},
      {"merge", [](auto& l) { l.AddNewProperty("alignment", "z", "merged", 0, mode::kOpenList); }},
      {"colour", [](auto& l) { static_cast<CColorSpaceProperty*>(l.GetProperty("fillcolor"))->ColorValues("0.5"); }},
      {"removed", [](auto& l) { l.RemoveProperty("kerning"); }},
      {"renamed", [](auto& l) { l.UpdatePropertyName("Status", "State", host::ASText::FromUTF8("State")); }},
      {"cleared but internal", [](auto& l) { l.ClearAllProperties(false); }},
      {"defaults restored", [](auto& l) { l.RestoreDefaultValues(0); }},
      {"tab rows", [](auto& l) { l.ParseTexFlowRuler(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    CMarkupBlockProperties changed(1);
    CMarkupBlockProperties other(2);
    const std::string otherBefore = Fingerprint(other);
    const std::string changedBefore = Fingerprint(changed);
    std::unique_ptr<CMarkupBlockProperties> copyBefore = Copy(changed);
    EXPECT_TRUE(Fingerprint(*copyBefore) == changedBefore);
    change(changed);
    const std::string changedAfter = Fingerprint(changed);
    EXPECT_TRUE(changedAfter != changedBefore);
    EXPECT_TRUE(Fingerprint(other) == otherBefore);
    EXPECT_TRUE(Fingerprint(CMarkupBlockProperties(2)) == otherBefore);
    EXPECT_TRUE(Fingerprint(*copyBefore) == changedBefore);
    // A copy made after the change holds it (a property renamed on its own is
    // copied under its new name), and changes of its own stay its own.
    std::unique_ptr<CMarkupBlockProperties> copyAfter = Copy(changed);
    if (std::string(what) != "name") {
      EXPECT_TRUE(Fingerprint(*copyAfter) == changedAfter);
    }
    if (CMarkupProperties* p = copyAfter->GetProperty("ParentID")) p->TagValue("77");
    EXPECT_TRUE(Fingerprint(changed) == changedAfter);
  }
}

}  // namespace
