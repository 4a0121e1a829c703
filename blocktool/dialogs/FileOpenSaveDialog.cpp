/*
 * Wraps the host's file open and save dialogs. AddFilter splits a list of extensions into one
 * descriptor per extension and stores the filter. HostParams turns the stored title and filters
 * into the host's dialog parameters, keeping only the extensions, and adds a default file name for
 * saving. ActivateDialog shows the chosen kind and writes the picked path as display text,
 * returning false when a host is missing or the user picks nothing.
 */
#include "blocktool/dialogs/FileOpenSaveDialog.h"

#include "blocktool/model/Service.h"
#include "host/AV.h"
#include "host/PluginEntry.h"

void CFileOpenSaveDialog::AddFilter(const std::string& description, const std::string& extensions,
                                    std::uint32_t fileType, std::uint32_t creator) {
  std::vector<std::string> parsed;
  ParseFilterExtensions(extensions, parsed);
  FileFilter filter{description, {}};
  // Every extension of the filter carries the same type and creator codes.
  for (std::string& extension : parsed) filter.files.push_back({std::move(extension), fileType, creator});
  filters_.push_back(std::move(filter));
}

int CFileOpenSaveDialog::ParseFilterExtensions(const std::string& text, std::vector<std::string>& extensions) {
  extensions.clear();
  std::size_t start = 0;
  // Items are split at each comma and one more character after it is skipped, for a ", "
  // separator: "pdf, txt" gives "pdf" and "txt".
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    extensions.push_back(text.substr(start, comma - start));
    start = std::min(comma + 2, text.size());
  }
  // The text after the last comma is always added, so an empty text gives one empty item and "pdf,
  // " gives "pdf" and "".
  extensions.push_back(text.substr(start));
  return static_cast<int>(extensions.size());
}

bool CFileOpenSaveDialog::ActivateOpenDialog(const std::string& text, std::string& path) {
  return ActivateDialog(text, path, kOpen);
}

bool CFileOpenSaveDialog::ActivateSaveDialog(const std::string& text, std::string& path) {
  return ActivateDialog(text, path, kSave);
}

host::AVFileDialogParams CFileOpenSaveDialog::HostParams(int kind) const {
  host::AVFileDialogParams params;
  params.title = title_;
  for (const FileFilter& filter : filters_) {
    host::AVFileFilter hostFilter{filter.description, {}};
    // Only the extensions reach the host; type and creator codes stay in the descriptors.
    for (const FileDescriptor& file : filter.files) hostFilter.extensions.push_back(file.extension);
    params.filters.push_back(std::move(hostFilter));
  }
  if (kind == kSave) params.defaultName = kDefaultSaveName;
  return params;
}

bool CFileOpenSaveDialog::ActivateDialog(const std::string&, std::string& path, int kind) {
  if (!gAcroViewHFT || !gAcroSupportHFT) return false;
  const host::AVFileDialogParams params = HostParams(kind);
  // AlertFrame returns the body's result, or its last argument, false, when the body fails.
  return AlertFrame(
      "File dialog",
      [&] {
        if (kind == kSave) {
          const std::optional<host::ASPathName> chosen = gAcroViewHFT->ChooseFileToSave(params);
          // A cancelled save gives an empty optional; that and a null path both return false and
          // leave path unchanged.
          if (!chosen || chosen->IsNull()) return false;
          path = gAcroSupportHFT->DisplayString(*chosen);
          return true;
        }
        const std::vector<host::ASPathName> chosen = gAcroViewHFT->ChooseFilesToOpen(params);
        // Only the first of the chosen files is returned.
        if (chosen.empty() || chosen.front().IsNull()) return false;
        path = gAcroSupportHFT->DisplayString(chosen.front());
        return true;
      },
      false);
}
