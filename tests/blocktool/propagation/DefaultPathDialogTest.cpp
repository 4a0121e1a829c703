// The default path dialog: how it opens for each form of a path, Browse,
// switching between the forms, and its place in the properties dialog.
#include <filesystem>

#include "PropagationFixture.h"
#include "blocktool/dialogs/MainPropertyDlgDynamicCtrl.h"
#include "blocktool/dialogs/MarkupDefaultPathDlg.h"
#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "host/PluginEntry.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {
namespace {

namespace dp = default_path_dialog;
namespace fs = std::filesystem;
using viewer::dm::Dialog;
using viewer::dm::UserActions;

// Records which of the absolute and relative buttons are on and enabled, and whether file-only is
// on; the defaulted == compares all five.
struct RadioState {
  bool absoluteOn, absoluteEnabled, relativeOn, relativeEnabled, fileOnlyOn;
  friend bool operator==(const RadioState&, const RadioState&) = default;
};

RadioState RadiosOf(Dialog& dialog) {
  auto* a = dialog.FindItem(dp::kAbsolute);
  auto* r = dialog.FindItem(dp::kRelative);
  return {a->GetBooleanValue(), a->IsEnabled(), r->GetBooleanValue(), r->IsEnabled(),
          dialog.FindItem(dp::kFileOnly)->GetBooleanValue()};
}

// Lets a failing comparison print the state readably.
std::ostream& operator<<(std::ostream& out, const RadioState& s) {
  return out << "abs " << s.absoluteOn << "/" << s.absoluteEnabled << " rel " << s.relativeOn << "/"
             << s.relativeEnabled << " name " << s.fileOnlyOn;
}

class DefaultPathDialogTest : public PropagationTest {
 protected:
  DefaultPathDialogTest() {
    fs::create_directories(folder_.Path() / "jobs");
    fs::create_directories(folder_.Path() / "images");
    // The document lies in jobs/ and the images in images/, so a file in images/ is "../images/…"
    // relative to the document.
    doc_ = &Open(WritePdf("jobs/doc.pdf", 1));
    block_ = &AddBlock(*doc_, 0, "Logo", {100, 500, 300, 600}, /*selected=*/true);
    // The block is made an image block so that its list holds defaultimage.
    block_->PropertyList()->PropertyListClass(PropImage);
  }

  // Runs the dialog on a copy of defaultimage holding value; the value OK
  // leaves in the copy, or "(cancelled)".
  std::string Edit(const std::string& value, DialogDriver::Action action) {
    // The dialog edits a clone, so nothing it does reaches the block; only the returned text is
    // checked.
    std::unique_ptr<CMarkupProperties> copy = block_->PropertyList()->GetProperty("defaultimage")->Clone();
    copy->TagValue(value);
    host_.Driver().OnModal(dp::kName, std::move(action));
    PropertyEditorRequest request{*copy};
    // Gives "(cancelled)" when EditDefaultPath returns false.
    return EditDefaultPath(request) ? copy->TagValue() : "(cancelled)";
  }

  std::string Logo() const { return folder_.File("images/logo.tif"); }

  viewer::Document* doc_ = nullptr;
  CMarkupBlock* block_ = nullptr;
};

TEST_F(DefaultPathDialogTest, OpensWithTheButtonsOfTheValuesForm) {
  struct Case {
    std::string value;
    RadioState expected;
  };
  // A bare name opens in file-only form with absolute disabled, a "./" or "../" path opens
  // relative, a path on another file system disables relative, and an empty one opens absolute.
  const std::vector<Case> cases = {
      {"logo.tif", {false, false, false, true, true}},
      {"./logo.tif", {false, false, true, true, false}},
      {"../images/logo.tif", {false, true, true, true, false}},
      {"/proc/logo.tif", {true, true, false, false, false}},
      {"", {true, true, false, true, false}},
  };
  for (const Case& c : cases) {
    Edit(c.value, [&](Dialog& dialog) {
      EXPECT_EQ(RadiosOf(dialog), c.expected) << "value \"" << c.value << "\"";
      EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), c.value);
      // Button 2 closes without OK, and Edit's result is not checked here.
      UserActions(dialog).Press(2);
    });
  }
  Edit(Logo(), [&](Dialog& dialog) {
    // An absolute path on the document's own volume still lets relative be chosen.
    EXPECT_EQ(RadiosOf(dialog), (RadioState{true, true, false, true, false})) << "an absolute path on this volume";
    UserActions(dialog).Press(2);
  });
}

TEST_F(DefaultPathDialogTest, BrowseFillsTheFieldInTheChosenForm) {
  // The queued path is what the Browse chooser hands back.
  host_.Script().QueueFiles({Logo()});
  EXPECT_EQ(Edit("../images/old.tif",
                 [](Dialog& dialog) {
                   UserActions person(dialog);
                   person.Press(dp::kBrowse);
                   // Browse writes the chosen file in the form of the old value: relative here, a
                   // bare name in the next case.
                   EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), "../images/logo.tif");
                   person.Press(1);
                 }),
            "../images/logo.tif");

  host_.Script().QueueFiles({Logo()});
  EXPECT_EQ(Edit("old.tif",
                 [&](Dialog& dialog) {
                   UserActions person(dialog);
                   person.Press(dp::kBrowse);
                   EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), "logo.tif");
                   // The full path is remembered behind the bare name.
                   person.Check(dp::kRelative, true);
                   EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), "../images/logo.tif");
                   person.Check(dp::kAbsolute, true);
                   EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), Logo());
                   person.Press(1);
                 }),
            Logo());

  // A file on another file system cannot be made relative.
  host_.Script().QueueFiles({"/proc/version"});
  // A file on another file system forces the absolute form and disables relative.
  Edit("../images/old.tif", [](Dialog& dialog) {
    UserActions(dialog).Press(dp::kBrowse);
    EXPECT_EQ(RadiosOf(dialog), (RadioState{true, true, false, false, false}));
    EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), "/proc/version");
    UserActions(dialog).Press(2);
  });
}

TEST_F(DefaultPathDialogTest, SwitchingFormsKeepsTheFullPath) {
  EXPECT_EQ(Edit(Logo(),
                 [&](Dialog& dialog) {
                   UserActions person(dialog);
                   person.Check(dp::kFileOnly, true);
                   EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), "logo.tif");
                   // Going back from file-only to relative restores "../images/logo.tif", because
                   // the full path is kept behind the bare name.
                   person.Check(dp::kRelative, true);
                   EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), "../images/logo.tif");
                   person.Check(dp::kFileOnly, true);
                   person.Press(1);
                 }),
            "logo.tif")
      << "the value is what the field shows";
  // An empty field changes nothing.
  EXPECT_EQ(Edit("",
                 [](Dialog& dialog) {
                   UserActions person(dialog);
                   person.Check(dp::kRelative, true);
                   EXPECT_EQ(dialog.FindItem(dp::kPath)->GetText(), "");
                   person.Press(1);
                 }),
            "");
}

TEST_F(DefaultPathDialogTest, OpensFromTheRowOfThePropertiesDialog) {
  // The value starts as a bare name, so the path dialog opens in file-only form.
  block_->PropertyList()->UpdateProperty("defaultimage", "logo.tif");
  host_.Driver().OnModal(property_dialog::kName, [](Dialog& dialog) {
    UserActions person(dialog);
    person.Press(property_dialog::kImageTab);
    const viewer::dm::Item* field = nullptr;
    for (int i = 0; i < dialog.NumItems() && !field; ++i)
      if (dialog.ItemAt(i).Tip() == "defaultimage" && dialog.ItemAt(i).IsVisible()) field = &dialog.ItemAt(i);
    ASSERT_NE(field, nullptr);
    // The row's button ID is derived from its value field's ID through the two row offsets.
    const int button = field->ID() - kRowValueOffset + kRowButtonOffset;
    ASSERT_TRUE(dialog.FindItem(button)->IsEnabled());
    person.Press(button);
    // Choosing relative in the nested path dialog turns "logo.tif" into "./logo.tif" in the row.
    EXPECT_EQ(dialog.FindItem(field->ID())->GetText(), "./logo.tif");
    person.Press(1);
  });
  // This handler answers the path dialog that the row button opens from inside the properties
  // dialog.
  host_.Driver().OnModal(dp::kName, [](Dialog& dialog) {
    UserActions person(dialog);
    EXPECT_TRUE(dialog.FindItem(dp::kFileOnly)->GetBooleanValue());
    person.Check(dp::kRelative, true);
    person.Press(1);
  });
  // The dialog returns 1 because it was closed with OK, which stores the row's value in the block.
  EXPECT_EQ(StartMarkupPropertiesDialog(Page(*doc_, 0).SelectedGroup()), 1);
  EXPECT_EQ(Value(*block_, "defaultimage"), "./logo.tif");
}

}  // namespace
}  // namespace korvid::testing
