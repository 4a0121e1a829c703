// 20,000 blocks on 1,000 pages made through the exported table (selector 3
// for the block, 4 and 5 for its name, a custom property, its font and its
// background colour; one undo step per page through 6 and 7), then the
// document saved; measured against the same blocks made in the same run
// through the block tool's own creation path and saved. The ratio is printed
// after the table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/RatioReporter.h"
#include "blocktool/collections/MarkupBackup.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/host/MarkupContentHFTCalls.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/BlockPages.h"
#include "support/HostHarness.h"
#include "support/TempDir.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/Host.h"

namespace {

namespace fs = std::filesystem;
using namespace markup_hft;

// Times making 20,000 blocks and saving the document, 20 blocks on each of 1,000 blank pages, once
// through the selector table bound from the host and once through the block tool's own classes.
// TheFixture writes the blank file on first use. Each iteration opens that file in a new Session,
// so blocks never pile up across iterations. MakeAndSave picks the making path through a member
// pointer and times only the making and the save; building and tearing down the Session are left
// out. Both paths save to the same file, each overwriting the other's output.
constexpr int kPages = 1000;
constexpr int kBlocksPerPage = 20;

struct Fixture {
  korvid::testing::TempDir scratch;
  fs::path blank = scratch.Path() / "blank.pdf";
  fs::path saved = scratch.Path() / "saved.pdf";

  // The first call comes from a Session built while timing is paused, so writing the 1,000 pages
  // is never timed.
  Fixture() { korvid::testing::WriteBlankPdf(blank.string(), kPages); }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// Stacks twenty 280 x 30 rectangles down the page 38 units apart, which leaves 8 between them; i =
// 19 gives {20, 732, 300, 762}.
host::AVRect RectOf(int i) {
  const int top = 10 + 38 * i;
  return {20, top, 300, top + 30};
}

// FieldName(3, 7) is "Field_3_7", which is unique across the document; both paths use it for the
// custom field property and for the block's name.
std::string FieldName(int page, int i) { return "Field_" + std::to_string(page) + "_" + std::to_string(i); }

// The viewer with the block tool and the blank document open.
struct Session {
  korvid::testing::HostHarness harness;
  viewer::Document* doc = nullptr;
  const host::SelectorTable* table = nullptr;

  Session() {
    harness.AttachLinkedPlugin(&PIMain, &PIResources);
    doc = &harness.Host().Documents().Open(TheFixture().blank.string(), true);
    // Every Call and CallOr in ThroughTheTable dispatches through this table.
    table = Bind(harness.Host().Core());
  }

  void ThroughTheTable() {
    host::PDColorValue background;
    background.space = host::PDColorSpaceCode::DeviceRGB;
    // Only the first two components are set here, to one and to one half in fixed point.
    background.value[0] = host::fixedOne;
    background.value[1] = host::fixedOne / 2;
    for (int page = 0; page < kPages; ++page) {
      doc->View().GoToPage(page);
      // Each page's blocks are made between activating the page backup and the undo step at the
      // end of the page, which gives one undo step per page.
      Call<kActivateCurrentPageBackup>(*table);
      for (int i = 0; i < kBlocksPerPage; ++i) {
        // Returns the new block's id, and the four property setters below reach the block by that
        // id.
        const std::int32_t id = CallOr<kCreateMarkupContentBlockFromAnnotation>(
            *table, kFailed, doc, RectOf(i), host::PDAnnot(), ModeRemoveConverted | ModeKeepOthers);
        const std::string name = FieldName(page, i);
        CallOr<kSetMarkupContentBlockTextProperty>(*table, kFailed, doc, id, "Korvid:field:name",
                                                   host::ASText::FromUTF8(name));
        CallOr<kSetMarkupContentBlockTextProperty>(*table, kFailed, doc, id, "Name", host::ASText::FromUTF8(name));
        CallOr<kSetMarkupContentBlockColorProperty>(*table, kFailed, doc, id, "backgroundcolor", &background);
        CallOr<kSetMarkupContentBlockTextProperty>(*table, kFailed, doc, id, "fontname",
                                                   host::ASText::FromUTF8("Helvetica"));
      }
      Call<kSetCurrentPageUndoBackup>(*table);
    }
  }

  // What the tool does for a drawn block, and then what setting the same
  // values in the properties dialog does.
  void ThroughTheTool() {
    for (int page = 0; page < kPages; ++page) {
      doc->View().GoToPage(page);
      CMarkupPageCollection& collection = *Service.GetDocMarkupPageCollection(doc);
      // ActivateBackupGroup before the blocks and SetUndoBackupGroup after them bracket each page,
      // mirroring the pair of selectors in the table path.
      collection.ActivateBackupGroup();
      for (int i = 0; i < kBlocksPerPage; ++i) {
        auto block = std::make_shared<CMarkupBlock>(&collection, kDefaultPrefixName, collection.NewBlockID());
        block->EnsureUniqBlockName("_");
        block->CreateNewBlock(RectOf(i), false);
        collection.AddBlock(block);
        // Adds the block to the backup group activated at the top of this page.
        collection.AddBlockForBackup(*block, kBackupExistence);
        const std::string name = FieldName(page, i);
        CMarkupBlockProperties& list = *block->PropertyList();
        list.AddNewProperty("Korvid:field:name", name, "Korvid:field:name", PropCustom, mode::kRequired);
        std::string unique;
        // The Name property gets the name that CreateSafeUniqBlockName writes into unique, not the
        // field name itself.
        Service.CreateSafeUniqBlockName(collection, name, unique, block->BlockID(), "_", false);
        list.UpdateProperty("Name", std::string_view(unique));
        // A dynamic_cast to a reference throws std::bad_cast if the property is of another type.
        auto& color = dynamic_cast<CColorSpaceProperty&>(*list.GetProperty("backgroundcolor"));
        color.ColorSpaceName("DeviceRGB");
        color.ColorValues("1 0.5 0 ");
        list.UpdateProperty("fontname", "Helvetica");
      }
      collection.SetUndoBackupGroup();
    }
  }

  // A full save to the fixture's single output path, which both benchmarks overwrite.
  void Save() { doc->GetPDDoc()->Save(host::ASPathName(TheFixture().saved.string()), host::kPDSaveFull); }
};

template <void (Session::*Make)()>
void MakeAndSave(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Builds a fresh viewer and document for each iteration with timing paused.
    auto session = std::make_unique<Session>();
    state.ResumeTiming();
    ((*session).*Make)();
    session->Save();
    state.PauseTiming();
    // Tearing down the session is left untimed too.
    session.reset();
    state.ResumeTiming();
  }
}

void BM_Baseline_ToolCreationPath(benchmark::State& state) { MakeAndSave<&Session::ThroughTheTool>(state); }
void BM_ExportedTable(benchmark::State& state) { MakeAndSave<&Session::ThroughTheTable>(state); }

// Iterations(3) adds "/iterations:3" to the names under which RatioReporter stores the times, so
// the keys in main must carry that suffix.
BENCHMARK(BM_Baseline_ToolCreationPath)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportedTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  korvid::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // PrintRatio prints nothing when either name is missing, for example when a filter leaves one
  // benchmark out.
  reporter.PrintRatio("20,000 blocks through the exported table:", "BM_ExportedTable/iterations:3",
                      "BM_Baseline_ToolCreationPath/iterations:3");
  // With --benchmark_repetitions: the medians.
  reporter.PrintRatio("the same, medians:", "BM_ExportedTable/iterations:3_median",
                      "BM_Baseline_ToolCreationPath/iterations:3_median");
  benchmark::Shutdown();
  return 0;
}
