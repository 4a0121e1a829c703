/*
 * Runs the block tool inside an in-process viewer and gives tests the steps they repeat: writing
 * PDF files into a scratch folder with qpdf, opening them, putting named blocks on a page's block
 * collection, and reading back block names and property values. NewAlerts reports only alerts
 * raised since its previous call by remembering how many it has already handed out, and the
 * destructor fails the test on any alert never taken and on any dialog action the driver did not
 * use. StoredBlockNames and MediaBoxes read saved files directly with qpdf, independently of the
 * viewer, so tests can check what a file really stores.
 */
#include "PropagationFixture.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "blocktool/collections/MarkupBlocksExport.h"
#include "blocktool/host/MarkupContentInit.h"
#include "host/PluginEntry.h"
#include "support/PdfTestSupport.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/Host.h"

namespace korvid::testing {

PropagationSession::PropagationSession() { host_.AttachLinkedPlugin(&PIMain, &PIResources); }

PropagationSession::~PropagationSession() {
  // gtest evaluates the streamed message only when the check fails, so front() is called only on a
  // non-empty list.
  EXPECT_TRUE(host_.Driver().Failures().empty()) << host_.Driver().Failures().front();
  EXPECT_TRUE(host_.Driver().UnusedActions().empty()) << host_.Driver().UnusedActions().front();
  // Takes the alerts that no test collected, so each unexpected alert becomes its own failure.
  for (const std::string& alert : NewAlerts()) ADD_FAILURE() << "unexpected alert: " << alert;
}

std::string PropagationSession::WritePdf(const std::string& name, int pages, std::vector<Box> boxes) {
  const std::string path = folder_.File(name);
  korvid::test::WritePdf(path, [&](QPDF& qpdf) {
    for (int i = 0; i < pages; ++i) {
      // Page i takes box i, and pages past the end of the list reuse the last box: with the
      // default single box, every page is 612 by 792.
      const Box& box = boxes[std::min<std::size_t>(i, boxes.size() - 1)];
      korvid::test::AddPage(qpdf,
                            {.content = "", .resources = {}, .mediaBox = {box.left, box.bottom, box.right, box.top}});
    }
  });
  return path;
}

viewer::Document& PropagationSession::Open(const std::string& path, bool visible) {
  return host_.Host().Documents().Open(path, visible);
}

CMarkupPageCollection& PropagationSession::Page(viewer::Document& doc, int page) {
  CMarkupPageCollection* collection = LoadedPageCollection(&doc, page);
  // Throws rather than returning a null reference, so a test that uses a page without a collection
  // stops at once.
  if (!collection) throw std::runtime_error("page " + std::to_string(page) + " has no blocks collection");
  return *collection;
}

CMarkupBlock& PropagationSession::AddBlock(viewer::Document& doc, int page, const std::string& name, Box rect,
                                           bool selected, bool locked) {
  CMarkupPageCollection& collection = Page(doc, page);
  host::AVPageView* view = doc.GetPageView();
  const int shown = view->GetPageNum();
  // Shows the block's page while the block is built and placed, then shows the previous page
  // again, so adding a block never moves the caller's view.
  view->SetPageNum(page);
  auto block = std::make_shared<CMarkupBlock>(&collection, kDefaultPrefixName, collection.NewBlockID());
  block->PropertyList()->UpdateProperty("Name", std::string_view(name));
  // The rectangle is passed as left, top, right, bottom in fixed point, which is a different order
  // from the fields of Box.
  block->BlockRectFx({host::FloatToFixed(rect.left), host::FloatToFixed(rect.top), host::FloatToFixed(rect.right),
                      host::FloatToFixed(rect.bottom)});
  block->UpdateBlockCoordiantesProperty();
  block->Lock(locked);
  collection.AddBlock(block);
  if (selected) {
    // Only the first block added to an empty selected group is given true; any later selected
    // block joins the group with false.
    block->Selected(collection.SelectedGroup().GetSize() == 0);
    collection.SelectedGroup().AddBlock(block);
  }
  view->SetPageNum(shown);
  return *block;
}

std::vector<std::string> PropagationSession::Names(viewer::Document& doc, int page) {
  std::vector<std::string> names;
  for (const auto& [id, block] : Page(doc, page).Entries()) {
    if (block) names.push_back(block->BlockName());
  }
  return names;
}

std::vector<std::string> PropagationSession::NewAlerts() {
  const std::vector<std::string> all = host_.Script().AlertTexts();
  // Relies on the host's alert list only growing; the count remembered from the previous call
  // marks where the new alerts begin.
  std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(alertsSeen_), all.end());
  alertsSeen_ = all.size();
  return fresh;
}

std::string PropagationSession::Value(const CMarkupBlock& block, const std::string& name) {
  const CMarkupProperties* property = block.PropertyList()->GetProperty(name);
  // A missing property reads as "(none)", so a comparison shows the property's absence instead of
  // crashing on null.
  return property ? property->TagValue() : "(none)";
}

std::vector<std::vector<std::string>> StoredBlockNames(const std::string& path) {
  QPDF qpdf;
  qpdf.processFile(path.c_str());
  std::vector<std::vector<std::string>> pages;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(qpdf).getAllPages()) {
    std::vector<std::string> names;
    QPDFObjectHandle blocks =
        page.getObjectHandle().getKey("/PieceInfo").getKey("/Korvid").getKey("/Private").getKey("/Blocks");
    // A page without that dictionary still adds an empty list, so the result always has one entry
    // per page.
    if (blocks.isDictionary()) {
      // Drops the leading "/" of each PDF name key.
      for (const std::string& key : blocks.getKeys()) names.push_back(key.substr(1));
    }
    pages.push_back(names);
  }
  return pages;
}

std::vector<Box> MediaBoxes(const std::string& path) {
  QPDF qpdf;
  qpdf.processFile(path.c_str());
  std::vector<Box> boxes;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(qpdf).getAllPages()) {
    // The array order left, bottom, right, top maps directly onto the fields of Box.
    QPDFObjectHandle box = page.getAttribute("/MediaBox", false);
    boxes.push_back({box.getArrayItem(0).getNumericValue(), box.getArrayItem(1).getNumericValue(),
                     box.getArrayItem(2).getNumericValue(), box.getArrayItem(3).getNumericValue()});
  }
  return boxes;
}

}  // namespace korvid::testing
