/*
 * Edits a block's default file path in a modal dialog and, on OK, writes the field's text back
 * into the property. InitItems reads the property's value, sorts it as file-name-only, full or
 * relative, and sets up the three radio buttons and the Browse button. The radios call
 * SwitchAbsRelPath and Browse calls SetBrowse; both recompute remembered_ and the text shown in
 * the field. remembered_ can hold a longer form than the field shows, as when only the file name
 * is displayed. The CRelativePath helper exists only between InitItems and DestroySelf, and both
 * handlers return early without it.
 */
#include "blocktool/dialogs/MarkupDefaultPathDlg.h"

#include "blocktool/Messages.h"
#include "blocktool/dialogs/FileOpenSaveDialog.h"
#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

namespace dp = default_path_dialog;
namespace adm = host::adm;

namespace {

// description is a message ID turned into text by Service.GetStringByID; extensions and fileType
// go to AddFilter unchanged, with 0 where no type code is given.
struct FilterSpec {
  int description;
  const char* extensions;
  std::uint32_t fileType;
};

// The choices of the chooser for a property of that block class.
std::vector<FilterSpec> FiltersFor(PropertyClass propertyClass) {
  // The image test runs first, so a class carrying both the image and the PDF bit gets the image
  // list; a class with neither gets only All Files.
  if (propertyClass & PropImage)
    return {{kMsgAllFiles, "", 0},         {6, "bmp", 0},
            {21, "gif", 0x47494666},       {51, "tif, tiff", 0x54494646},
            {22, "jpg, jpeg", 0x4A504547}, {37, "png", 0x504E4766}};
  if (propertyClass & PropPDF) return {{kMsgPDFDocuments, "pdf", kFileTypePDF}, {kMsgAllFiles, "", 0}};
  return {{kMsgAllFiles, "", 0}};
}

}  // namespace

CDefaultPathBrowse::CDefaultPathBrowse(host::ADMItem* item, CDefaultPathDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CDefaultPathBrowse::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) dialog_.SetBrowse();
}

CDefaultPathRadioBtn::CDefaultPathRadioBtn(host::ADMItem* item, CDefaultPathDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

void CDefaultPathRadioBtn::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  // Acts only when this button is on after the change, so a notification that leaves it off does
  // nothing.
  if (notifier->IsNotifierType(adm::kUserChangedNotifier) && GetItem() && GetItem()->GetBooleanValue())
    dialog_.SwitchAbsRelPath(GetItem()->ID());
}

CDefaultPathDlg::CDefaultPathDlg() = default;
CDefaultPathDlg::~CDefaultPathDlg() = default;

bool CDefaultPathDlg::IsFileOnlyPath(const std::string& text) {
  // True when the text is already its own bare file name, with no folder part; an empty field
  // never counts as file-only.
  return !text.empty() && CRelativePath().GetFileNameOnly(text) == text;
}

bool CDefaultPathDlg::IsSameRelativePath(const std::string& text) {
  return !text.empty() && CRelativePath().IsSameRelativePath(text);
}

// Reads remembered_, not the field, so callers must update remembered_ before asking.
bool CDefaultPathDlg::IsFullPath() const { return CRelativePath().IsFullPath(remembered_); }

bool CDefaultPathDlg::IsOn(int id) const {
  const host::ADMItem* item = Item(id);
  return item && item->GetBooleanValue();
}

void CDefaultPathDlg::SetOn(int id, bool on) const {
  if (host::ADMItem* item = Item(id)) item->SetBooleanValue(on);
}

void CDefaultPathDlg::Enable(int id, bool enable) const {
  if (host::ADMItem* item = Item(id)) item->Enable(enable);
}

void CDefaultPathDlg::ShowPath(const std::string& text) const {
  if (host::ADMItem* field = Item(dp::kPath)) field->SetText(text);
}

void CDefaultPathDlg::InitSelf() {
  AlertFrame("Default Path Dialog init", [&] {
    GetDialog()->SetDefaultItemID(1);
    GetDialog()->SetCancelItemID(2);
    // Without a property, only the default and cancel items are set: no helper or item wrappers
    // are made, so Browse and the radios have no handlers.
    if (property_) InitItems();
  });
}

// The path form is decided from the property's value. A file-only value leaves fullPath_ false and
// makes relative true only when IsSameRelativePath holds. A value that is neither file-only nor
// full counts as relative.
void CDefaultPathDlg::InitItems() {
  relative_ = std::make_unique<CRelativePath>();
  bool fileOnly = false;
  bool sameRelative = false;
  bool relative = false;
  if (host::ADMItem* field = Item(dp::kPath)) {
    field->SetMaxTextLength(dp::kMaxPathBytes);
    field->SetText(property_->TagValue());
    remembered_ = property_->TagValue();
    fileOnly = IsFileOnlyPath(remembered_);
    // IsFullPath reads remembered_, which is set just above; it is consulted only for values that
    // are not file-only.
    fullPath_ = !fileOnly && IsFullPath();
    sameRelative = IsSameRelativePath(remembered_);
    relative = sameRelative || (!fullPath_ && !fileOnly);
  }
  browse_ = std::make_unique<CDefaultPathBrowse>(Item(dp::kBrowse), *this);

  // Absolute is greyed out for file-only and same-relative values, and it is switched on only for
  // a full path.
  Enable(dp::kAbsolute, !fileOnly && !sameRelative);
  SetOn(dp::kAbsolute, fullPath_);
  radios_[0] = std::make_unique<CDefaultPathRadioBtn>(Item(dp::kAbsolute), *this);

  // A file on another file system has no relative form.
  if (fullPath_ && !relative_->IsSameFolder(remembered_)) {
    relative = false;
    Enable(dp::kRelative, false);
  }
  // relative may have been cleared just above, in which case the Relative button is left as the
  // resource set it.
  if (relative) SetOn(dp::kRelative, true);
  radios_[1] = std::make_unique<CDefaultPathRadioBtn>(Item(dp::kRelative), *this);

  if (fileOnly) SetOn(dp::kFileOnly, true);
  radios_[2] = std::make_unique<CDefaultPathRadioBtn>(Item(dp::kFileOnly), *this);
}

void CDefaultPathDlg::SetBrowse() {
  // Does nothing before InitItems has run or without a property. A cancelled chooser leaves the
  // field, the radios and remembered_ unchanged.
  if (!property_ || !relative_) return;
  CFileOpenSaveDialog chooser(Service.GetStringByID(kMsgChooseDefaultFile));
  for (const FilterSpec& filter : FiltersFor(property_->GetClass()))
    chooser.AddFilter(Service.GetStringByID(filter.description), filter.extensions, filter.fileType, 0);
  std::string chosen;
  if (!chooser.ActivateOpenDialog("", chosen)) return;
  remembered_ = chosen;

  // The radio states are read before anything changes. Off the document's volume, Relative is
  // disabled and turned off, and if Relative or Absolute was on, Absolute is switched on instead;
  // a File-only choice stays as it was.
  const bool sameVolume = relative_->IsSameFolder(chosen);
  bool rel = IsOn(dp::kRelative);
  const bool abs = IsOn(dp::kAbsolute);
  const bool file = IsOn(dp::kFileOnly);
  Enable(dp::kAbsolute, true);
  if (sameVolume) {
    Enable(dp::kRelative, true);
  } else {
    if (rel || abs) SetOn(dp::kAbsolute, true);
    SetOn(dp::kRelative, false);
    Enable(dp::kRelative, false);
    rel = false;
  }

  std::string shown;
  if (rel) {
    remembered_ = relative_->AbsoluteToRelativePath(chosen);
    if (remembered_.empty()) {
      // No relative form after all: the absolute one is used.
      remembered_ = chosen;
      SetOn(dp::kAbsolute, true);
    }
    shown = remembered_;
  } else if (file) {
    shown = relative_->GetFileNameOnly(chosen);
  } else {
    // Slashes are unified in remembered_ itself, so the stored path and the shown path stay
    // identical.
    relative_->UnifySlashes(remembered_);
    shown = remembered_;
  }
  ShowPath(shown);
}

void CDefaultPathDlg::SwitchAbsRelPath(int itemID) {
  const host::ADMItem* field = Item(dp::kPath);
  if (!field || !relative_) return;
  // The field's text is taken as the starting point; an empty field ignores the switch.
  std::string s = field->GetText();
  if (s.empty()) return;
  const bool fileOnly = IsFileOnlyPath(s);
  bool same = false;
  // When the field holds only a file name, the remembered full form is used instead. same records
  // whether the field equalled remembered_ exactly, which is the only case where Relative asks for
  // the relative file name.
  if (fileOnly) {
    same = s == remembered_;
    s = remembered_;
  }
  // Judged on remembered_ as it stood before this switch, not on the text just taken from the
  // field.
  const bool full = IsFullPath();
  std::string name;
  if (itemID == dp::kRelative) {
    if (full) {
      s = relative_->AbsoluteToRelativePath(s);
    } else if (fileOnly && same) {
      s = relative_->GetRelativeFileName(s);
    }
  } else if (itemID == dp::kAbsolute) {
    s = relative_->RelativeToAbsolutePath(s);
  } else if (itemID == dp::kFileOnly) {
    // For File-only, s keeps the full form, so remembered_ keeps it while only the name is
    // displayed.
    name = relative_->GetFileNameOnly(s);
  }
  // An empty conversion leaves both remembered_ and the field as they were.
  if (s.empty()) return;
  remembered_ = s;
  ShowPath(itemID == dp::kFileOnly ? name : s);
}

bool CDefaultPathDlg::Validate() {
  // Writes whatever the field holds, converted or typed, and never refuses OK.
  if (const host::ADMItem* field = Item(dp::kPath); field && property_) property_->TagValue(field->GetText());
  return true;
}

void CDefaultPathDlg::DestroySelf() {
  browse_.reset();
  for (auto& radio : radios_) radio.reset();
  relative_.reset();
}

bool EditDefaultPath(PropertyEditorRequest& request) {
  return AlertFrame(
      "Default path",
      [&] {
        CDefaultPathDlg dialog;
        dialog.SetProperty(&request.property);
        // The dialog edits request.property in place; the result is true only when the dialog
        // closes through item 1, the OK button.
        return dialog.Modal(gExtensionID, dp::kName, Service.GetLocalIDD(dp::kResourceID), adm::kModalStyle) == 1;
      },
      false);
}
