/*
 * Sets up a one-page PDF in a temporary folder, links the block tool plugin into an in-process
 * viewer host, opens the document, and caches the document's block page collection and selection
 * group. Tests add blocks to that page. Run then registers an action under the properties dialog's
 * name and starts the dialog on the selection, and the driver calls the action once the modal
 * dialog is up. The destructor fails the test on driver failures or on alerts not taken through
 * NewAlerts. The seen helpers read a running dialog through item IDs: rows start at
 * kFirstRowItemID, one every kRowItemIDStep, with label, value and button offsets, and each value
 * field's tip is its property name.
 */
#include "PropertiesDialogFixture.h"

#include <algorithm>
#include <map>

#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/PdfTestSupport.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/Host.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/List.h"
#include "viewer/core/dm/UserActions.h"

namespace korvid::testing {

namespace pd = property_dialog;
using viewer::dm::Dialog;
using viewer::dm::Item;

namespace {

// Throws instead of returning null, so the constructor and SaveAndReopen fail at once when the
// opened document has no block collection.
CMarkupPageCollection& PageOf(viewer::Document& doc) {
  CMarkupPageCollection* page = Service.GetDocMarkupPageCollection(&doc);
  if (!page) throw std::runtime_error("the document's page has no blocks collection");
  return *page;
}

}  // namespace

// The PDF must exist before the document is opened. page_ and selection_ point into that open
// document and are replaced by SaveAndReopen.
PropertiesDialogTest::PropertiesDialogTest(DialogHostOptions options)
    : path_(folder_.File("blocks.pdf")), host_(std::move(options)) {
  korvid::test::WriteOnePagePdf(path_);
  host_.AttachLinkedPlugin(&PIMain, &PIResources);
  doc_ = &host_.Host().Documents().Open(path_, true);
  page_ = &PageOf(*doc_);
  selection_ = &page_->SelectedGroup();
}

PropertiesDialogTest::~PropertiesDialogTest() {
  // gtest streams the message only when the expectation fails, so front() is only called when
  // there is a failure.
  EXPECT_TRUE(host_.Driver().Failures().empty()) << host_.Driver().Failures().front();
  for (const std::string& alert : NewAlerts()) ADD_FAILURE() << "unexpected alert: " << alert;
}

// The rect is built from fixed-point values of its four numbers, and
// UpdateBlockCoordiantesProperty then writes it into the Rect property. Every added block joins
// the selection group, but only a block added to an empty group gets the Selected mark.
CMarkupBlock& PropertiesDialogTest::AddBlock(PropertyClass kind) {
  auto block = std::make_shared<CMarkupBlock>(page_, kDefaultPrefixName, page_->NewBlockID());
  block->PropertyList()->PropertyListClass(kind);
  block->BlockRectFx(
      {host::FloatToFixed(100), host::FloatToFixed(600), host::FloatToFixed(300), host::FloatToFixed(500)});
  block->UpdateBlockCoordiantesProperty();
  block->PropertyList()->GetProperty("Rect")->Invalidated(false);
  block->Selected(selection_->GetSize() == 0);
  page_->AddBlock(block);
  selection_->AddBlock(block);
  return *block;
}

// Clears the mark from every block on the page and empties the group. It then adds back the page's
// own shared reference to the block, looked up by block ID.
void PropertiesDialogTest::SelectOnly(CMarkupBlock& block) {
  for (int i = 0; i < page_->GetSize(); ++i) page_->GetNthBlock(i)->Selected(false);
  selection_->ClearAll();
  selection_->AddBlock(page_->GetBlockRef(block.BlockID()));
  block.Selected(true);
}

// Saves fully, checks the file with qpdf, closes and reopens it. References to blocks of the old
// page collection must not be used afterwards.
CMarkupPageCollection& PropertiesDialogTest::SaveAndReopen() {
  doc_->GetPDDoc()->Save(host::ASPathName(path_), host::kPDSaveFull);
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(path_));
  host_.Host().Documents().Close(*doc_, true);
  doc_ = &host_.Host().Documents().Open(path_, true);
  page_ = &PageOf(*doc_);
  selection_ = &page_->SelectedGroup();
  return *page_;
}

// alertsSeen_ counts the alerts already handed out. With 3 alerts and 1 seen, this returns the
// second and third and sets the count to 3.
std::vector<std::string> PropertiesDialogTest::NewAlerts() {
  const std::vector<std::string> all = host_.Script().AlertTexts();
  std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(alertsSeen_), all.end());
  alertsSeen_ = all.size();
  return fresh;
}

std::string PropertiesDialogTest::Value(const CMarkupBlock& block, const std::string& name) const {
  const CMarkupProperties* property = block.PropertyList()->GetProperty(name);
  // A missing property reads as "(none)", so a comparison fails with a readable value.
  return property ? property->TagValue() : "(none)";
}

int PropertiesDialogTest::Run(DialogDriver::Action action) {
  host_.Driver().OnModal(pd::kName, std::move(action));
  return StartMarkupPropertiesDialog(*selection_);
}

// The editor action is queued first because the editor only opens from the row's button inside
// Run.
std::string PropertiesDialogTest::EditWith(CMarkupBlock& block, const std::string& property, const std::string& editor,
                                           DialogDriver::Action action) {
  host_.Driver().OnModal(editor, std::move(action));
  Run([&](Dialog& d) {
    viewer::dm::UserActions person(d);
    person.Press(seen::EditorButton(d, property));
    person.Press(pd::kOK);
  });
  return Value(block, property);
}

namespace seen {

int EditorButton(Dialog& dialog, const std::string& name) {
  // ScrollTo first brings the row into view, then the value ID is turned into the button ID with
  // the row offsets.
  return ScrollTo(dialog, name).ID() - kRowValueOffset + kRowButtonOffset;
}

std::vector<int> Tabs(Dialog& dialog) {
  std::vector<int> shown;
  for (int id :
       {pd::kGeneralTab, pd::kTextTab, pd::kImageTab, pd::kPDFTab, pd::kCustomTab, pd::kTextflowTab, pd::kRulerTabsTab})
    if (const Item* tab = dialog.FindItem(id); tab && tab->IsVisible() && tab->IsEnabled()) shown.push_back(id);
  std::sort(shown.begin(), shown.end());
  return shown;
}

namespace {

// Property names of the value fields shown, top to bottom.
std::vector<std::string> ShownFields(Dialog& dialog) {
  // Keyed by top so fields come out top to bottom; a multimap keeps fields that share a top.
  std::multimap<int, std::string> byTop;
  for (int i = 0; i < dialog.NumItems(); ++i) {
    const Item& item = dialog.ItemAt(i);
    if (item.ID() >= kFirstRowItemID && item.ID() % kRowItemIDStep == kRowValueOffset && item.IsVisible())
      byTop.emplace(item.GetBoundsRect().top, item.Tip());
  }
  std::vector<std::string> names;
  for (const auto& [top, name] : byTop) names.push_back(name);
  return names;
}

}  // namespace

std::vector<std::string> Rows(Dialog& dialog) {
  std::vector<std::string> names = ShownFields(dialog);
  Item* bar = dialog.FindItem(kScrollBarItemID);
  if (!bar || !bar->IsEnabled()) return names;
  viewer::dm::UserActions person(dialog);
  // Each step appends only the bottom visible field if it is new, assuming one step shows one more
  // row. The bar is reset to 0 afterwards.
  for (int position = 1; position <= bar->GetMaxIntValue(); ++position) {
    person.SetValue(kScrollBarItemID, position);
    const std::vector<std::string> page = ShownFields(dialog);
    if (!page.empty() && std::find(names.begin(), names.end(), page.back()) == names.end())
      names.push_back(page.back());
  }
  person.SetValue(kScrollBarItemID, 0);
  return names;
}

// The newest row of that name: a replaced row (an edited tab) leaves its
// removed items behind.
Item* Field(Dialog& dialog, const std::string& name) {
  // Keeps the last match in item order, so a replaced row's newer items win over the removed ones.
  Item* found = nullptr;
  for (int i = 0; i < dialog.NumItems(); ++i) {
    Item& item = dialog.ItemAt(i);
    if (item.ID() >= kFirstRowItemID && item.ID() % kRowItemIDStep == kRowValueOffset && item.Tip() == name)
      found = &item;
  }
  return found;
}

// Rebuilds the row order from a fresh standard list. Name, Subtype, Description and any property
// whose mode has kInternal or kNotListed get no row. The nth remaining property's field is
// kFirstRowItemID + n × kRowItemIDStep + kRowValueOffset, and -1 means none.
int FieldID(const std::string& name) {
  const CMarkupBlockProperties standard(1);
  int row = 0;
  for (const std::string& n : standard.Names()) {
    const CMarkupProperties& property = *standard.GetProperty(n);
    if (n == "Name" || n == "Subtype" || n == "Description") continue;
    if (property.GetTagMode() & (mode::kInternal | mode::kNotListed)) continue;
    if (n == name) return kFirstRowItemID + kRowItemIDStep * row + kRowValueOffset;
    ++row;
  }
  return -1;
}

Item& ScrollTo(Dialog& dialog, const std::string& name) {
  Item* field = Field(dialog, name);
  if (!field) throw std::runtime_error("no row for " + name);
  Item* bar = dialog.FindItem(kScrollBarItemID);
  viewer::dm::UserActions person(dialog);
  // Tries bar positions from 0 up to the maximum and stops once the field shows. Without a bar the
  // loop does not run, and the check below throws if the field is still hidden.
  for (int position = 0; !field->IsVisible() && bar && position <= bar->GetMaxIntValue(); ++position)
    person.SetValue(kScrollBarItemID, position);
  if (!field->IsVisible()) throw std::runtime_error("the row of " + name + " does not show");
  return *field;
}

int EntryIndex(Item& choice, const std::string& text) {
  // Gives -1 both when the item has no list and when no entry has that text.
  host::ADMList* list = choice.GetList();
  for (int i = 0; list && i < list->NumberOfEntries(); ++i)
    if (list->GetEntry(i)->GetText() == text) return i;
  return -1;
}

}  // namespace seen

}  // namespace korvid::testing
