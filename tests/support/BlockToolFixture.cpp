/*
 * Sets up a one-page PDF in a temporary folder, loads the block tool into a harness, and opens the
 * file with the block tool made active. Helpers add, select, look up and measure blocks, send
 * right clicks and keys, queue an answer to the properties dialog, and count printed lines. Every
 * input helper settles the harness after acting, so queries that follow see the finished effect.
 * SaveAndReopen writes the file, unloads this harness and reads the blocks back through a second,
 * short-lived harness. Page() looks up the collection anew on each call and throws when there is
 * none.
 */
#include "support/BlockToolFixture.h"

#include <algorithm>

#include "blocktool/dialogs/MarkupMainPropertyDlg.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/PdfTestSupport.h"
#include "viewer/core/Document.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/PageView.h"
#include "viewer/script/ScriptDialogBlock.h"

namespace korvid::testing {

namespace {

CMarkupPageCollection& PageOf(viewer::Document& doc) {
  CMarkupPageCollection* page = Service.GetDocMarkupPageCollection(&doc);
  // Throws instead of returning null, so callers can work with a reference.
  if (!page) throw std::runtime_error("the document's page has no blocks collection");
  return *page;
}

std::vector<std::string> NamesOf(const CMarkupBlocksGroup& group) {
  std::vector<std::string> names;
  for (const auto& [id, block] : group.Entries()) {
    if (block) names.push_back(block->BlockName());
  }
  return names;
}

}  // namespace

BlockToolTest::BlockToolTest() : path_(folder_.File("blocks.pdf")) {
  korvid::test::WriteOnePagePdf(path_);
  harness_ = std::make_unique<HostHarness>();
  // A failed attach is only recorded as a test failure; construction goes on.
  EXPECT_TRUE(harness_->AttachLinkedPlugin(&PIMain, &PIResources));
  doc_ = &harness_->Open(path_);
  Host().SetActiveTool(Host().Tools().ByTypeName(kMarkupToolType), true);
  harness_->Settle();
}

BlockToolTest::~BlockToolTest() = default;

CMarkupPageCollection& BlockToolTest::Page() { return PageOf(*doc_); }

viewer::PageView& BlockToolTest::View() { return doc_->View(); }

CMarkupBlock& BlockToolTest::AddBlock(const std::string& name, const host::AVRect& rect, PropertyClass kind,
                                      bool locked) {
  CMarkupPageCollection& page = Page();
  // The block's rectangle is given in device coordinates and stored in page coordinates. The
  // coordinates property is updated only after BlockRectFx, so it reflects the new rectangle. The
  // block is locked as asked and added to the page last.
  auto block = std::make_shared<CMarkupBlock>(&page, kDefaultPrefixName, page.NewBlockID());
  block->PropertyList()->PropertyListClass(kind);
  block->PropertyList()->UpdateProperty("Name", std::string_view(name));
  block->BlockRectFx(View().DeviceRectToPage(rect));
  block->UpdateBlockCoordiantesProperty();
  block->Lock(locked);
  page.AddBlock(block);
  return *block;
}

void BlockToolTest::Select(const std::vector<CMarkupBlock*>& blocks) {
  CMarkupSelectionGroup& selection = Selection();
  selection.ClearAll();
  for (CMarkupBlock* block : blocks) {
    // Only the first block is marked Selected, since the group is empty only before the first add.
    // For {A, B}, A gets true and B gets false.
    block->Selected(selection.GetSize() == 0);
    // Adds the page's own shared reference, looked up by id, not the raw pointer.
    selection.AddBlock(Page().GetBlockRef(block->BlockID()));
  }
}

std::vector<std::string> BlockToolTest::SelectedNames() { return NamesOf(Selection()); }

std::string BlockToolTest::SelectedBlockName() {
  const CMarkupBlock* selected = Selection().GetSelectedBlock();
  return selected ? selected->BlockName() : std::string();
}

std::vector<std::string> BlockToolTest::Names() { return NamesOf(Page()); }

CMarkupBlock* BlockToolTest::Named(const std::string& name) {
  // A negative id means the name is unknown.
  const int id = Page().IsBlockNameKnown(std::string_view(name));
  return id < 0 ? nullptr : Page().GetBlock(id);
}

host::AVRect BlockToolTest::RectOf(const std::string& name) {
  CMarkupBlock* block = Named(name);
  // Throws for an unknown name rather than returning an empty rectangle.
  if (!block) throw std::runtime_error("no block " + name);
  return block->BlockRect();
}

void BlockToolTest::RightClick(int x, int y) {
  Host().RightClick(View(), x, y, 0, 1);
  harness_->Settle();
}

bool BlockToolTest::Key(int code, int modifiers) {
  const bool handled = Host().Key(code, modifiers);
  harness_->Settle();
  return handled;
}

// Queues a scripted press of OK. It must be called before the action that opens the properties
// dialog.
void BlockToolTest::ConfirmNextPropertiesDialog() {
  viewer::script::ScriptDialogBlock block;
  block.dialogName = property_dialog::kName;
  block.lines.push_back({0, "press", std::to_string(property_dialog::kOK), ""});
  Front().QueueDialog(block);
}

int BlockToolTest::Printed(const std::string& line) {
  const auto& lines = Front().Lines();
  // Counts exact, whole-line matches only.
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::map<std::string, SavedBlock> BlockToolTest::SaveAndReopen() {
  // Saves over the fixture's own file, then requires qpdf to accept it.
  doc_->GetPDDoc()->Save(host::ASPathName(path_), host::kPDSaveFull);
  EXPECT_TRUE(korvid::test::QpdfCheckPasses(path_));
  // The original harness unloads its plug-ins before the second harness attaches its own.
  harness_->UnloadAll();

  std::map<std::string, SavedBlock> saved;
  // The second harness is local and is destroyed on return. Only the name-to-rectangle-and-lock
  // map survives.
  HostHarness fresh;
  EXPECT_TRUE(fresh.AttachLinkedPlugin(&PIMain, &PIResources));
  viewer::Document& reopened = fresh.Open(path_);
  for (const auto& [id, block] : PageOf(reopened).Entries()) {
    // When two blocks share a name, the later entry replaces the earlier one.
    if (block) saved[block->BlockName()] = {block->BlockRect(), block->Lock()};
  }
  fresh.UnloadAll();
  return saved;
}

}  // namespace korvid::testing
