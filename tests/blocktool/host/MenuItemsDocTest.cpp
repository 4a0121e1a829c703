// docs/scripting.md lists the menu items the plug-ins add, by the names a
// script's `menu` and `popup` lines use. The list is generated from the
// menus of a viewer with the plug-ins loaded: when the menus change, this
// test fails and prints the table the document must hold.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/HostHarness.h"
#include "viewer/core/MenuModel.h"
#include "viewer/core/ToolManager.h"

namespace korvid::testing {
namespace {

constexpr const char* kBegin = "<!-- plug-in menu items: begin -->";
constexpr const char* kEnd = "<!-- plug-in menu items: end -->";

// One row per plug-in item ("Zolt:" names) under the menu, with the path of
// menu titles that leads to it.
void ListItems(const viewer::Menu& menu, const std::string& path, std::ostringstream& rows) {
  for (const viewer::MenuItem* item : menu.Items()) {
    const auto* submenu = dynamic_cast<const viewer::Menu*>(item->GetSubmenu());
    const std::string title = submenu ? submenu->Title() : item->Title();
    if (title == "-") continue;
    if (item->Name().starts_with("Zolt:")) rows << "| `" << item->Name() << "` | " << path << " › " << title << " |\n";
    if (submenu) ListItems(*submenu, path + " › " + submenu->Title(), rows);
  }
}

std::string GeneratedTable() {
  HostHarness harness({.loadPluginsFolder = true});
  // With a document open and the block tool active, the Edit menu holds the
  // tool's items too.
  harness.Open(KORVID_SOURCE_DIR "/examples/example.pdf");
  harness.Host().SetActiveTool(harness.Host().Tools().ByTypeName("MarkupContent"), true);
  harness.Settle();
  std::ostringstream rows;
  rows << "| Item name | Menu › title |\n|---|---|\n";
  for (const viewer::Menu* menu : harness.Host().Menus().Menus()) ListItems(*menu, menu->Title(), rows);
  return rows.str();
}

std::string DocumentedTable() {
  std::ifstream in(KORVID_SOURCE_DIR "/docs/scripting.md");
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  const std::size_t begin = text.find(kBegin);
  const std::size_t end = text.find(kEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return "(no table between the markers)";
  const std::size_t first = text.find('\n', begin) + 1;
  return text.substr(first, end - first);
}

TEST(MenuItemsDoc, TheScriptingGuideListsEveryPlugInMenuItemAsTheMenusHaveIt) {
  const std::string generated = GeneratedTable();
  EXPECT_GT(std::count(generated.begin(), generated.end(), '\n'), 20);
  EXPECT_EQ(DocumentedTable(), generated) << "docs/scripting.md must hold, between its markers:\n" << generated;
}

}  // namespace
}  // namespace korvid::testing
