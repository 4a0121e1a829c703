// Start-up of the conversion plug-in beside the block tool, both modules
// loaded by the viewer from a plug-ins folder as a person installs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/HostHarness.h"
#include "support/TempDir.h"
#include "viewer/core/MenuModel.h"

namespace {

using korvid::testing::HostHarness;
using korvid::testing::HostOptions;
using korvid::testing::TempDir;

// The submenu's item names, in the order the menu must list them.
const std::vector<std::string> kConversionItems = {
    "Zolt:MarkUp_AcroFormPageConversion", "Zolt:MarkUp_AcroFormDocConversion",
    "Zolt:MarkUp_AcroFormActiveFieldConversion", "Zolt:MarkUp_AcroFormBatchConversion", "Zolt:MarkUp_AcroFormOptions"};

// A plug-ins folder with the modules in the order given (the viewer loads
// them by name).
std::string PluginFolder(const TempDir& dir, const std::vector<std::string>& modules) {
  // Each module is linked, not copied, from the build's plug-in folder under a name prefixed by
  // its position. {"formconvert", "blocktool"} gives 0-formconvert.so and 1-blocktool.so, so the
  // load order follows the list.
  const std::filesystem::path folder = dir.Path() / "plugins";
  std::filesystem::create_directories(folder);
  int order = 0;
  for (const std::string& module : modules) {
    std::filesystem::create_symlink(std::string(KORVID_PLUGIN_DIR) + "/" + module + ".so",
                                    folder / (std::to_string(order++) + "-" + module + ".so"));
  }
  return folder.string();
}

// Linear search of the host's menus by name, returning nullptr when none matches; callers use that
// to test that a menu was never created.
const viewer::Menu* MenuNamed(HostHarness& harness, const std::string& name) {
  for (const viewer::Menu* menu : harness.Host().Menus().Menus()) {
    if (menu->Name() == name) return menu;
  }
  return nullptr;
}

// Item names of a menu, "-" for a separator.
std::vector<std::string> ItemNames(const viewer::Menu& menu) {
  std::vector<std::string> names;
  // Separators are recognised by their title and all reported as "-", so tests can count and place
  // them whatever their names are.
  for (const viewer::MenuItem* item : menu.Items()) names.push_back(item->Title() == "-" ? "-" : item->Name());
  return names;
}

// False both when the tools menu is missing and when it exists without the conversion submenu.
bool HasConversionItems(HostHarness& harness) {
  const viewer::Menu* tools = MenuNamed(harness, "Zolt:Korvid_Tools");
  if (!tools) return false;
  const std::vector<std::string> names = ItemNames(*tools);
  return std::find(names.begin(), names.end(), "Zolt:MarkUp_AcroFormConversion_Submenu") != names.end();
}

TEST(ConversionStartUp, EitherLoadOrderGivesOneSeparatorBeforeTheSubmenu) {
  for (const bool blockToolFirst : {true, false}) {
    SCOPED_TRACE(blockToolFirst ? "block tool first" : "conversion first");
    TempDir dir;
    const std::vector<std::string> modules = blockToolFirst ? std::vector<std::string>{"blocktool", "formconvert"}
                                                            : std::vector<std::string>{"formconvert", "blocktool"};
    HostHarness harness({.pluginDir = "/nonexistent"});
    // Both modules must load in either order, without any alert.
    EXPECT_EQ(harness.Host().LoadPlugins(PluginFolder(dir, modules)), 2);
    EXPECT_EQ(harness.FrontEnd().AlertTexts(), std::vector<std::string>{});
    const viewer::Menu* tools = MenuNamed(harness, "Zolt:Korvid_Tools");
    ASSERT_NE(tools, nullptr);
    const std::vector<std::string> names = ItemNames(*tools);
    const auto submenu = std::find(names.begin(), names.end(), "Zolt:MarkUp_AcroFormConversion_Submenu");
    ASSERT_NE(submenu, names.end());
    // The block tool's content item appears exactly once in either load order.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Zolt:MarkUp_Content"), 1);
    // Block tool first, the submenu comes last, right after one separator. Conversion first, the
    // submenu comes first, followed by one separator. Checking the neighbour beyond the separator
    // rules out two separators in a row.
    if (blockToolFirst) {
      EXPECT_EQ(submenu, names.end() - 1);
      EXPECT_EQ(*(submenu - 1), "-");
      EXPECT_NE(*(submenu - 2), "-");
    } else {
      EXPECT_EQ(submenu, names.begin());
      EXPECT_EQ(*(submenu + 1), "-");
      EXPECT_NE(*(submenu + 2), "-");
    }
    // ItemNames keeps one name per item in the same order, so the iterator's offset into names
    // also indexes tools->Items().
    const auto* items = dynamic_cast<const viewer::Menu*>(tools->Items()[submenu - names.begin()]->GetSubmenu());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(ItemNames(*items), kConversionItems);
    // The same English text ServiceTest expects for kMsgConversionMenu.
    EXPECT_EQ(items->Title(), "Convert Form Fields");
  }
}

TEST(ConversionStartUp, WithoutTheFormsLayerOneAlertAndNoMenus) {
  TempDir dir;
  HostHarness harness({.pluginDir = "/nonexistent", .withoutTables = {"Forms"}});
  // Without the Forms table both modules still count as loaded, but the conversion raises exactly
  // this one alert and adds no menu items.
  EXPECT_EQ(harness.Host().LoadPlugins(PluginFolder(dir, {"blocktool", "formconvert"})), 2);
  EXPECT_EQ(harness.FrontEnd().AlertTexts(),
            std::vector<std::string>{
                "The viewer's forms layer is not available, so form fields cannot be converted into blocks."});
  EXPECT_FALSE(HasConversionItems(harness));
}

TEST(ConversionStartUp, WithoutTheBlockToolNothingIsShown) {
  TempDir dir;
  HostHarness harness({.pluginDir = "/nonexistent"});
  // Only one module loads; there is no alert, and the tools menu is never created.
  EXPECT_EQ(harness.Host().LoadPlugins(PluginFolder(dir, {"formconvert"})), 1);
  EXPECT_EQ(harness.FrontEnd().AlertTexts(), std::vector<std::string>{});
  EXPECT_EQ(MenuNamed(harness, "Zolt:Korvid_Tools"), nullptr);
  harness.UnloadAll();
}

TEST(ConversionStartUp, OnlyHostVersion7RunsTheConversion) {
  for (const char* version : {"6.0", "8.0"}) {
    SCOPED_TRACE(version);
    TempDir dir;
    HostHarness harness({.hostVersion = version, .pluginDir = "/nonexistent"});
    // Outside version 7 the module still loads and counts, but stays inert.
    EXPECT_EQ(harness.Host().LoadPlugins(PluginFolder(dir, {"blocktool", "formconvert"})), 2) << "inert, not failed";
    const std::vector<std::string> alerts = harness.FrontEnd().AlertTexts();
    // The alert is counted rather than the whole list compared, so other alerts may appear, but
    // this one must appear exactly once.
    EXPECT_EQ(std::count(alerts.begin(), alerts.end(),
                         "The Korvid form conversion cannot run in this version of the viewer.\n"
                         "It needs version 7 of the viewer."),
              1);
    EXPECT_FALSE(HasConversionItems(harness));
  }
}

}  // namespace
