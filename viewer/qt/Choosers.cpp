/*
 * Runs Qt's modal file and colour dialogs for the host's chooser requests and hands back the
 * answers in host types. The host's file filters become Qt name filters through NameFiltersFor.
 * For a save, SelectFilterOfName builds that same list again, so an index into the host filters is
 * also an index into the dialog's names. A cancelled file dialog returns an empty vector and a
 * cancelled colour dialog returns no value, so callers can tell a cancel from a choice.
 */
#include "viewer/qt/Choosers.h"

#include <algorithm>

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

#include "viewer/qt/Conversions.h"

namespace viewer::qt {

// Each host filter becomes one name of the form "description (patterns)". Every extension gives a
// lower-case and an upper-case pattern, so both spellings match on case-sensitive file systems.
// Example: "Documents" with {"pdf"} gives "Documents (*.pdf *.PDF)".
QStringList NameFiltersFor(const std::vector<host::AVFileFilter>& filters) {
  QStringList names;
  for (const host::AVFileFilter& filter : filters) {
    QStringList patterns;
    for (const std::string& extension : filter.extensions) {
      // An empty or "*" extension anywhere in the list makes the whole filter match every file,
      // and it drops any patterns gathered before it.
      if (extension.empty() || extension == "*") {
        patterns = {"*"};
        break;
      }
      for (const QString& spelled : {FromUtf8(extension).toLower(), FromUtf8(extension).toUpper()}) {
        const QString pattern = "*." + spelled;
        // Skips repeats, such as an extension listed in both cases or one made only of digits,
        // whose two spellings are the same.
        if (!patterns.contains(pattern)) patterns.push_back(pattern);
      }
    }
    // A filter with no extensions matches everything rather than nothing.
    if (patterns.isEmpty()) patterns = {"*"};
    const QString description = filter.description.empty() ? QStringLiteral("Files") : FromUtf8(filter.description);
    names.push_back(description + " (" + patterns.join(' ') + ")");
  }
  // The names come out in the filters' order, which SelectFilterOfName relies on when it indexes
  // them.
  return names;
}

namespace {

// A save chooser shows the filter of the name it proposes ("blocks.mct":
// the block files), the first one otherwise, and adds that filter's
// extension to a name typed without one.
void SelectFilterOfName(QFileDialog& dialog, const host::AVFileDialogParams& params) {
  // Without filters there is nothing to select and no suffix to add.
  if (params.filters.empty()) return;
  const QString suffix = QFileInfo(FromUtf8(params.defaultName)).suffix().toLower();
  const auto named = [&](const host::AVFileFilter& filter) {
    return std::any_of(filter.extensions.begin(), filter.extensions.end(),
                       [&](const std::string& extension) { return FromUtf8(extension).toLower() == suffix; });
  };
  // A proposed name without a suffix skips the search, so it cannot match a filter holding an
  // empty extension. No match falls back to filter 0.
  const auto match =
      suffix.isEmpty() ? params.filters.end() : std::find_if(params.filters.begin(), params.filters.end(), named);
  const std::size_t chosen =
      match == params.filters.end() ? 0 : static_cast<std::size_t>(match - params.filters.begin());
  const QStringList names = NameFiltersFor(params.filters);
  // The names are built from the same filters in the same order, so the chosen index names the
  // matching filter.
  dialog.selectNameFilter(names[static_cast<int>(chosen)]);
  const std::vector<std::string>& extensions = params.filters[chosen].extensions;
  // Only the filter's first extension becomes the default suffix, and a match-all filter adds
  // none. Example: filters {"mct", "txt"} with name "blocks" select filter 0 and append "mct" to
  // names typed without an extension.
  if (!extensions.empty() && extensions.front() != "*") dialog.setDefaultSuffix(FromUtf8(extensions.front()));
}

}  // namespace

// Builds one modal QFileDialog whose file mode follows the chooser kind. Save also sets the accept
// mode, the filter and the proposed name.
std::vector<std::string> RunFileChooser(QWidget* parent, ChooserKind kind, const host::AVFileDialogParams& params) {
  QFileDialog dialog(parent, FromUtf8(params.title));
  dialog.setObjectName("korvidFileChooser");
  if (!params.filters.empty()) dialog.setNameFilters(NameFiltersFor(params.filters));
  const QString initial = FromUtf8(params.initialPath);
  if (!initial.isEmpty()) {
    // A folder path opens the dialog in that folder; any other path, whether it exists or not, is
    // preselected as the file.
    if (QFileInfo(initial).isDir()) dialog.setDirectory(initial);
    else dialog.selectFile(initial);
  }
  switch (kind) {
    case ChooserKind::Open:
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case ChooserKind::OpenMultiple:
      dialog.setFileMode(QFileDialog::ExistingFiles);
      break;
    case ChooserKind::Save:
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      // The filter is picked from the proposed name's suffix, and then the name is put in the file
      // field, replacing any initial file selected above.
      SelectFilterOfName(dialog, params);
      if (!params.defaultName.empty()) dialog.selectFile(FromUtf8(params.defaultName));
      break;
    case ChooserKind::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  std::vector<std::string> chosen;
  // A cancelled or closed dialog returns an empty list.
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& path : dialog.selectedFiles()) chosen.push_back(ToUtf8(path));
  return chosen;
}

// Shows a colour dialog that starts at the host's 16-bit-per-channel colour.
std::optional<host::RGBColor16> RunColorPicker(QWidget* parent, const host::RGBColor16& initial) {
  // With only three channels given, the colour is fully opaque.
  const QColor start = QColor::fromRgba64(initial.red, initial.green, initial.blue);
  QColorDialog dialog(start, parent);
  dialog.setObjectName("korvidColorPicker");
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  // The comparison uses 8 bits per channel. When the user accepts the colour unchanged, the host's
  // exact 16-bit value comes back instead of one that went through the dialog, so its low bits are
  // not lost.
  if (chosen.rgb() == start.rgb()) return initial;
  const QRgba64 wide = chosen.rgba64();
  return host::RGBColor16{wide.red(), wide.green(), wide.blue()};
}

}  // namespace viewer::qt
