/*
 * Runs the tool's About dialog and its help command. CBlockAboutDlg::InitSelf puts the logo, the
 * required host version message and the tool version into those of the items the dialog has.
 * MarkupContentHelpFile looks for the help file in a help subfolder of a host special folder,
 * preferring the localized file name and falling back to the other one. execHelpMarkupContentTool
 * opens that file through the view host.
 */
#include "blocktool/dialogs/BlockAboutDlg.h"

#include "blocktool/Messages.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

namespace ab = about_dialog;

namespace {

constexpr int kLogoIcon = 128;
constexpr const char* kLogoFamily = "Zolt:Logo";

// Builds the path folder / kHelpSubfolder / name.
host::ASPathName HelpPath(const host::ASPathName& folder, const std::string& name) {
  return gAcroSupportHFT->Join(gAcroSupportHFT->Join(folder, kHelpSubfolder), name);
}

}  // namespace

void CBlockAboutDlg::InitSelf() {
  host::ADMDialog* dialog = GetDialog();
  dialog->SetDefaultItemID(1);
  // Each item the dialog lacks is skipped.
  if (host::ADMItem* picture = dialog->GetItem(ab::kPicture)) picture->SetPictureID(kLogoIcon, kLogoFamily);
  if (host::ADMItem* hostLine = dialog->GetItem(ab::kHostVersionLine))
    hostLine->SetText(Service.GetRequiredAcrobatVersionMessage());
  if (host::ADMItem* version = dialog->GetItem(ab::kVersionLine))
    version->SetText(Service.GetStringByID(kMsgVersionLead) + " " + kBlockToolVersion);
}

void execAboutMarkupContentTool(void*) {
  AlertFrame("About", [&] {
    CBlockAboutDlg dialog;
    // The dialog is modal, so it lives only until the user closes it.
    dialog.Modal(gExtensionID, ab::kName, Service.GetLocalIDD(ab::kResourceID), host::adm::kModalStyle);
  });
}

std::string MarkupContentHelpFile() {
  if (!gAcroSupportHFT) return {};
  const host::ASPathName folder =
      host::RunQuietly([] { return gAcroSupportHFT->SpecialFolder(1, 8); }, host::ASPathName());
  if (folder.IsNull()) return {};
  const host::ASPathName localized = HelpPath(folder, Service.GetStringByID(kMsgHelpFileName, true));
  // The localized name is used only when it names an existing file; the fallback name is returned
  // without checking that it exists.
  if (gAcroSupportHFT->ItemProperties(localized).kind == host::ASFileKind::File)
    return gAcroSupportHFT->DisplayString(localized);
  return gAcroSupportHFT->DisplayString(HelpPath(folder, Service.GetStringByID(kMsgHelpFileName, false)));
}

void execHelpMarkupContentTool(void*) {
  // Opening help is the host's; a refusal there leaves nothing to do.
  host::RunQuietly([&] {
    const std::string file = MarkupContentHelpFile();
    // An empty result, from no host or no folder, means nothing is opened.
    if (!file.empty() && gAcroViewHFT) gAcroViewHFT->OpenHelpFile(gAcroSupportHFT->PathFromText(file));
  });
}
