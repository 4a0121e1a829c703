/*
 * Runs the conversion plug-in's field reader on the given widgets, using the host's forms table
 * and a core table that only turns atoms back into text. The run installs both tables and a fresh
 * error collector as globals. It then reads each widget into block properties, removes the last
 * widget from the page, reports the collected errors and clears the globals again.
 */
#include "FieldReaderRun.h"

#include <memory>

#include "formconvert/batch/Errors.h"
#include "formconvert/fields/AcroFormAnotation.h"
#include "host/PluginEntry.h"

namespace {

// Only the atoms of the forms layer are needed: the reader turns the font
// atom of a default appearance back into text.
class AtomsOnlyCore final : public host::CoreTable {
 public:
  std::function<std::string(host::ASAtom)> text;
  std::string TableName() const override { return "Core"; }
  host::TableVersion Version() const override { return 0x50000; }
  host::ASAtom AtomFromString(std::string_view) override { return host::ASAtomNull; }
  // Answers an empty string while no text callback is set.
  std::string AtomGetString(host::ASAtom atom) override { return text ? text(atom) : std::string(); }
  host::ASAtom AtomExistsForString(std::string_view) override { return host::ASAtomNull; }
  std::string ErrorText(int) override { return {}; }
  void* Malloc(std::size_t) override { return nullptr; }
  void Free(void*) override {}
  host::HostTable* GetTable(std::string_view, host::TableVersion) override { return nullptr; }
  bool RegisterTableServer(host::TableServer*, host::ExtensionID) override { return false; }
  void UnregisterTableServer(host::TableServer*) override {}
};

void ReadField(const host::PDPage& page, const host::PDAnnot& widget) {
  CAcroFormField field(nullptr, widget);
  field.ObtainAcroFieldName();
  // Fields without a name are skipped before any other property is read.
  if (field.EmptyName()) return;
  field.IsUnique();
  host::ASFixedRect rect;
  field.GetAcroFieldFixedRect(rect);
  // The page's rotation feeds both the rotation and the default text reads.
  const int rotation = page->Rotate();
  field.ObtainAcroFieldDescription();
  field.ObtainAcroFieldStatus();
  field.ObtainAcroFieldRotation(rotation);
  field.ObtainAcroFieldBorderStyle();
  field.ObtainAcroFieldColors();
  field.ObtainAcroFieldDefaultTextProperties(rotation);
  field.ObtainAcroFieldGeneralAppearance();
  field.SetOriginalNameAndPage(1);
  // Converting each property's value to text exercises every value the reads produced.
  for (int i = 0; i < field.GetNumOfProperties(); ++i) field.GetNthProperty(i)->ASTextValue().PDText();
}

}  // namespace

void ReadAsTheConversionDoes(host::FormsTable& forms, const std::function<std::string(host::ASAtom)>& atomText,
                             const host::PDPage& page, const std::vector<host::PDAnnot>& widgets) {
  // Static, because gCoreHFT keeps pointing at it. The callback is replaced on each call, since it
  // captures that run's atoms.
  static AtomsOnlyCore core;
  core.text = atomText;
  gCoreHFT = &core;
  gAcroFormHFT = &forms;
  pErrorCollector = std::make_unique<CErrorCollector>();
  for (const host::PDAnnot& widget : widgets) {
    // A conversion runs each field in a frame of its own that stops
    // everything; so does this run.
    try {
      ReadField(page, widget);
    } catch (...) {
    }
  }
  if (!widgets.empty()) {
    try {
      // Removal goes through a new field object built on the last widget.
      CAcroFormField(nullptr, widgets.back()).RemoveAcroField(page);
    } catch (...) {
    }
  }
  pErrorCollector->FullErrorReport();
  pErrorCollector.reset();
  // Cleared so no global outlives the caller's forms table.
  gAcroFormHFT = nullptr;
  gCoreHFT = nullptr;
}
