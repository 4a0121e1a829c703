// The about box and the help command, in English and German.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "blocktool/dialogs/BlockAboutDlg.h"
#include "host/PluginEntry.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"
#include "viewer/core/Host.h"
#include "viewer/core/MenuModel.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace fs = std::filesystem;
// Ends in '/', so file names are appended directly.
const std::string kBuiltHelp = KORVID_BINARY_DIR "/share/korvid/help/Korvid Block Plugin/";

TEST(AboutAndHelpTest, TheAboutBoxShowsTheVersionAndTheRequiredHost) {
  // The German run expects only the bare version number, while the English line also carries the
  // product wording.
  for (const auto& [language, version, required] :
       {std::tuple{"ENU", "Korvid block tool, version 3.4", "7"}, std::tuple{"DEU", "3.4", "7"}}) {
    // A new host is built for each language, so nothing carries over from one run to the next.
    DialogHost host({.language = language});
    ASSERT_TRUE(host.AttachLinkedPlugin(&PIMain, &PIResources));
    host::AVMenuItem* item = host.Host().Menus().AcquireMenuItemByName("Zolt:Marked_Content_Tool_about");
    ASSERT_NE(item, nullptr);
    // The handler is registered before the menu item runs, because Execute shows the dialog
    // modally and the driver answers it with this handler.
    host.Driver().OnModal(about_dialog::kName, [&](viewer::dm::Dialog& dialog) {
      // Each language loads its own resource: 1139 for German, 139 for English.
      EXPECT_EQ(dialog.ResourceID(), std::string(language) == "DEU" ? 1139 : 139);
      const std::string line = dialog.FindItem(about_dialog::kVersionLine)->GetText();
      EXPECT_NE(line.find(version), std::string::npos) << line;
      EXPECT_EQ(line.substr(line.size() - 4), " 3.4");
      EXPECT_NE(dialog.FindItem(about_dialog::kHostVersionLine)->GetText().find(required), std::string::npos);
      EXPECT_EQ(dialog.FindItem(about_dialog::kPicture)->GetPictureID(), 128);
      viewer::dm::UserActions(dialog).Press(1);
    });
    item->Execute();
    item->Release();
    EXPECT_TRUE(host.Driver().Failures().empty());
    // An unused action would mean the handler never ran, that is, the about box never opened.
    EXPECT_TRUE(host.Driver().UnusedActions().empty()) << "the about item ran the about box";
  }
}

TEST(AboutAndHelpTest, HelpOpensTheFileOfTheLanguageElseTheEnglishOne) {
  TempDir folder;
  fs::create_directories(folder.Path() / "Korvid Block Plugin");
  std::ofstream(folder.Path() / "Korvid Block Plugin" / "blocktool-help-en.html") << "<p>help</p>";
  struct Case {
    std::string language;
    std::string helpDir;
    std::string opened;
  };
  // The built help has a German file, so the third case falls back to English only because its
  // help folder holds nothing but the English file.
  const std::vector<Case> cases = {
      {"ENU", "", kBuiltHelp + "blocktool-help-en.html"},
      {"DEU", "", kBuiltHelp + "blocktool-hilfe-de.html"},
      {"DEU", folder.Path().string(), (folder.Path() / "Korvid Block Plugin" / "blocktool-help-en.html").string()},
  };
  for (const Case& c : cases) {
    DialogHost host({.language = c.language, .helpDir = c.helpDir});
    ASSERT_TRUE(host.AttachLinkedPlugin(&PIMain, &PIResources));
    host::AVMenuItem* item = host.Host().Menus().AcquireMenuItemByName("Zolt:Marked_Content_Tool_help");
    ASSERT_NE(item, nullptr);
    item->Execute();
    item->Release();
    EXPECT_EQ(host.Script().HelpFilesOpened(), std::vector<std::string>{c.opened}) << c.language;
    EXPECT_TRUE(fs::is_regular_file(c.opened)) << c.opened;
  }
}

TEST(AboutAndHelpTest, WithoutAHelpFolderHelpDoesNothing) {
  TempDir folder;
  DialogHost host({.language = "ENU", .helpDir = (folder.Path() / "missing").string()});
  ASSERT_TRUE(host.AttachLinkedPlugin(&PIMain, &PIResources));
  // The help handler is called directly with null; since the folder does not exist, neither a file
  // is opened nor an alert shown.
  execHelpMarkupContentTool(nullptr);
  EXPECT_TRUE(host.Script().HelpFilesOpened().empty());
  EXPECT_TRUE(host.Script().AlertTexts().empty());
}

}  // namespace
}  // namespace korvid::testing
