// The long lists of the property editors on the desktop viewer, offscreen:
//   font refill:   the fontname pop-up filled again after a choice, from a
//                  table of 3,000 fonts (icons, two separators, the chosen
//                  font on top), vs a bare QComboBox given the same entries,
//                  icons and separators;
//   family opened: the spot colour family of 3,006 colours opened for the
//                  first time (its colours added, then shown), vs a bare
//                  QTreeWidget adding the same children to a closed item and
//                  opening it.
// Aim: within 2x of bare Qt and under 100 ms each. The ratios are printed
// after the table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QTreeWidget>

#include "bench/RatioReporter.h"
#include "blocktool/dialogs/MarkupFontNameDlg.h"
#include "blocktool/dialogs/SpotColorsDlg.h"
#include "blocktool/host/EnumSysFonts.h"
#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/SpotColorNames.h"
#include "host/PluginEntry.h"
#include "viewer/core/Host.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/DialogManager.h"
#include "viewer/core/dm/HierarchyList.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"
#include "viewer/qt/QtFrontEnd.h"

namespace {

namespace adm = host::adm;

constexpr int kFontCount = 3000;
constexpr const char* kBigFamily = "PANTONE process coated";

// The viewer with the block tool linked in; its system fonts replaced by
// 3,000 made-up TrueType and Type1 fonts, one of them chosen.
struct Rig {
  Rig() {
    viewer::HostOptions options;
    options.language = "ENU";
    options.pluginDir = "/nonexistent";
    host = std::make_unique<viewer::Host>(front, options);
    front.Attach(*host);
    host->AttachLinkedPlugin(&PIMain, &PIResources);
    EnumFontsTable.Clear();
    EnumFontsTable.InitializeBaseFonts();
    const host::ASAtom trueType = gCoreHFT->AtomFromString("TrueType");
    const host::ASAtom type1 = gCoreHFT->AtomFromString("Type1");
    for (int i = 0; i < kFontCount; ++i) {
      host::PDEFontAttrs font;
      font.name = gCoreHFT->AtomFromString("SystemFont-" + std::to_string(i));
      font.type = i % 3 ? trueType : type1;
      EnumFontsTable.AddFont(font, kSystemFonts);
    }
    EnumFontsTable.SortFontList();
    EnumFontsTable.GetFont(gCoreHFT->AtomFromString("SystemFont-1500"))->Chosen(true);
    suite = static_cast<host::ADMDialogSuite*>(host->Dialogs()->SweetPeaTable().AcquireSuite(adm::kDialogSuite, 7));
  }
  ~Rig() {
    host->Dialogs()->SweetPeaTable().ReleaseSuite(suite);
    front.Detach();
    host.reset();
    QCoreApplication::processEvents();
  }
  // A modeless dialog of the block tool's layout, shown.
  viewer::dm::Dialog& Open(const char* name, int resourceID) {
    host::ADMDialog* dialog = suite->Create(
        gExtensionID, name, Service.GetLocalIDD(resourceID), adm::kFloatingStyle, [](host::ADMDialog*) { return 0; },
        nullptr, 0);
    QCoreApplication::processEvents();
    return *static_cast<viewer::dm::Dialog*>(dialog);
  }

  viewer::qt::QtFrontEnd front;
  std::unique_ptr<viewer::Host> host;
  host::ADMDialogSuite* suite = nullptr;
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

QIcon Icon(int number) {
  return QIcon(QString(KORVID_SOURCE_DIR "/resources/blocktool/icons/Zolt:Logo/%1.xpm").arg(number));
}

void BM_FontRefill(benchmark::State& state) {
  Rig& rig = TheRig();
  viewer::dm::Dialog& dialog = rig.Open("Zolt:FontName", 137);
  host::ADMItem* popup = dialog.CreateItem(50, adm::kTextEditPopupType, host::ADMRect{10, 10, 32, 300});
  CFontNameListCtrl fonts(popup);
  const CMarkupProperties property("fontname", "SystemFont-1500", "", PropText, 0x11000008);
  // Another font joins or leaves the chosen ones each time, so that the
  // list shown really changes.
  CEnumFont& toggled = *EnumFontsTable.GetFont(gCoreHFT->AtomFromString("SystemFont-7"));
  for (auto _ : state) {
    toggled.Chosen(!toggled.Chosen());
    {
      // A choice in the pop-up is a person's action, whose changes the
      // screen takes in at once at its end.
      viewer::dm::Dialog::Busy choice(dialog, viewer::dm::Dialog::Busy::kBatchChanges);
      fonts.FillList(property);
    }
    QCoreApplication::processEvents();
  }
  toggled.Chosen(false);
  state.counters["entries"] = popup->GetList()->NumberOfEntries();
  dialog.Destroy();
}

void BM_Baseline_QComboBoxRefill(benchmark::State& state) {
  QWidget window;
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  window.show();
  const QIcon trueType = Icon(132), type1 = Icon(131);
  std::vector<QString> names;
  for (int i = 0; i < EnumFontsTable.GetSize(); ++i)
    names.push_back(QString::fromStdString(EnumFontsTable.GetFont(EnumFontsTable.GetNthFont(i))->GetFontName()));
  bool second = false;
  for (auto _ : state) {
    second = !second;
    combo->clear();
    if (second) combo->addItem(trueType, "SystemFont-7");
    combo->addItem(type1, "SystemFont-1500");
    combo->insertSeparator(combo->count());
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      if (EnumFontsTable.IsFontSeparator(i)) combo->insertSeparator(combo->count());
      combo->addItem(i % 3 ? trueType : type1, names[static_cast<std::size_t>(i)]);
    }
    combo->setCurrentIndex(0);
    QCoreApplication::processEvents();
  }
  state.counters["entries"] = combo->count();
}

void BM_SpotFamilyOpened(benchmark::State& state) {
  Rig& rig = TheRig();
  viewer::dm::Dialog& dialog = rig.Open("Zolt:SpotColors", 140);
  std::string chosen;
  CSpotColorDlg owner(chosen);
  CSpotColorsNameList tree(owner, &dialog, host::ADMRect{48, 16, 324, 344});
  viewer::dm::HierarchyList& list = *dialog.FindItem(spot_colors_dialog::kTree)->Tree();
  int family = 0;
  while (list.EntryAt(family)->GetText() != kBigFamily) ++family;
  viewer::dm::ListEntry& entry = *list.EntryAt(family);
  viewer::dm::UserActions person(dialog);
  for (auto _ : state) {
    state.PauseTiming();
    entry.Expand(false);
    entry.DeleteChildList();
    entry.CreateChildList();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    person.ExpandTreeEntry(spot_colors_dialog::kTree, {family}, true);
    QCoreApplication::processEvents();
  }
  state.counters["colours"] = entry.ChildList()->NumberOfEntries();
  dialog.Destroy();
}

void BM_Baseline_QTreeWidgetOpened(benchmark::State& state) {
  QTreeWidget tree;
  tree.setHeaderHidden(true);
  tree.resize(328, 276);
  tree.show();
  auto* family = new QTreeWidgetItem(&tree, QStringList{kBigFamily});
  std::vector<QString> names;
  spotColorNames.Reset();
  std::string firstWord;
  while (const std::string* name = spotColorNames.GetNextFamilyName(&firstWord)) {
    if (*name != kBigFamily) continue;
    while (const std::string* color = spotColorNames.GetNextColorName())
      names.push_back(QString::fromStdString(firstWord + " " + *color));
    break;
  }
  for (auto _ : state) {
    state.PauseTiming();
    family->setExpanded(false);
    qDeleteAll(family->takeChildren());
    QCoreApplication::processEvents();
    state.ResumeTiming();
    for (const QString& name : names) new QTreeWidgetItem(family, QStringList{name});
    family->setExpanded(true);
    QCoreApplication::processEvents();
  }
  state.counters["colours"] = family->childCount();
}

}  // namespace

BENCHMARK(BM_FontRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_QComboBoxRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpotFamilyOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_QTreeWidgetOpened)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TheRig();
  korvid::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("font pop-up refilled (3,000 fonts):", "BM_FontRefill", "BM_Baseline_QComboBoxRefill");
  reporter.PrintRatio("spot colour family opened (3,006):", "BM_SpotFamilyOpened", "BM_Baseline_QTreeWidgetOpened");
  benchmark::Shutdown();
  return 0;
}
