/*
 * Runs the colour-space editor for a colour property. It shows a list of spaces and a values
 * field, and for Separation it also shows a spot-name field, a tint field, a spot-library button
 * and an alternate-colour row, which InitSelf creates. Choosing a space loads that space's default
 * values and lays the dialog out again. The layouts offset every position from bounds recorded
 * once in InitSelf. The buttons call PickColor, ChooseSpotColor or EditAltColor through member
 * pointers, and EditAltColor opens a second instance of this dialog on a temporary property.
 * Validate writes the space and the values text into the property only after every check passes;
 * EditColor runs the dialog for a request.
 */
#include "blocktool/dialogs/MarkupColorspecDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "blocktool/Messages.h"
#include "blocktool/dialogs/SpotColorsDlg.h"
#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/SpotColorNames.h"
#include "dialogframework/ADMAcroSDK.h"
#include "host/PluginEntry.h"
#include "host/TextFormat.h"

namespace cs = color_spec_dialog;
namespace adm = host::adm;

namespace {

// The spot-library button sits this far left of the tint field, and this
// much inside the values field's height.
constexpr int kLibraryGap = 5;
constexpr int kLibraryInset = 2;
// The spaces an alternate colour may be given in: a spot colour's
// alternate is never a spot colour itself.
constexpr const char* kAlternateSpaces[] = {colorspace::kDeviceGray, colorspace::kDeviceRGB, colorspace::kDeviceCMYK,
                                            colorspace::kLab};

// Shifts the rectangle vertically by down and keeps its height and horizontal position.
host::ADMRect Moved(host::ADMRect rect, int down) {
  rect.top += down;
  rect.bottom += down;
  return rect;
}

// When gAcroViewHFT is null, the message is dropped and nothing is shown.
void Alert(const std::string& text) {
  if (gAcroViewHFT) gAcroViewHFT->AlertNote(text);
}

std::uint16_t Component16(float v) {
  if (v == 1) return 65535;
  const double scaled = std::floor(0.5 + 65536.0 * v);
  return static_cast<std::uint16_t>(std::clamp(scaled, 0.0, 65535.0));
}

// The inverse of Component16, printed with three decimals and then localised. For example, 32768
// becomes "0.500" and 65535 becomes "1.000".
std::string ComponentText(std::uint16_t c) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", c / 65536.0);
  return Service.GetFloatAsLocal(text);
}

// Only spaces count as blanks, and an empty string counts as blank.
bool OnlyBlanks(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// ---- Items --------------------------------------------------------------------------------

CColorSpecNameList::CColorSpecNameList(host::ADMItem* item, CColorSpecDlg& dialog, CColorSpaceProperty& property)
    : BaseADMItem(item, &dialog), dialog_(dialog), property_(property) {}

// Entry IDs are the list indices. The first entry whose text equals the property's space name is
// activated. If none matches, entry 0 is activated and its space's defaults replace the values
// already shown. An empty list is left unselected.
void CColorSpecNameList::InitializeList() {
  host::ADMList* list = GetItem() ? GetItem()->GetList() : nullptr;
  if (!list) return;
  bool selected = false;
  for (int i = 0; i < property_.GetValueListSize(); ++i) {
    host::ADMEntry* entry = list->InsertEntry(i);
    entry->SetText(property_.GetNthListValue(i));
    entry->SetID(i);
    if (!selected && entry->GetText() == property_.ColorSpaceName()) {
      entry->Activate(true);
      selected = true;
    }
  }
  if (selected || list->NumberOfEntries() == 0) return;
  list->GetEntry(0)->Activate(true);
  dialog_.SetDefaultValuesForColorSpace(SelectedSpace());
}

// Gives an empty string when there is no item, no list or no active entry.
std::string CColorSpecNameList::SelectedSpace() const {
  host::ADMList* list = GetItem() ? GetItem()->GetList() : nullptr;
  const host::ADMEntry* active = list ? list->GetActiveEntry() : nullptr;
  return active ? active->GetText() : std::string();
}

// A user's choice resets the values to the chosen space's defaults, which discards any values
// already typed.
void CColorSpecNameList::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) dialog_.SetDefaultValuesForColorSpace(SelectedSpace());
}

CColorvalueEditCtrl::CColorvalueEditCtrl(host::ADMItem* item, CColorSpecDlg& dialog)
    : BaseADMItem(item, &dialog), dialog_(dialog) {}

// Each intermediate edit re-checks the typed name, so the alternate row is enabled or disabled
// while the user types.
void CColorvalueEditCtrl::Notify(host::ADMNotifier* notifier) {
  if (notifier->IsNotifierType(adm::kIntermediateChangedNotifier) && GetItem())
    dialog_.EnableAltColor(GetItem()->GetText());
  BaseADMItem::Notify(notifier);
}

CColorSpecButton::CColorSpecButton(host::ADMItem* item, CColorSpecDlg& dialog, Action action)
    : BaseADMItem(item, &dialog), dialog_(dialog), action_(action) {}

// action_ is a member pointer to a CColorSpecDlg method, and it is invoked only for user changes.
void CColorSpecButton::Notify(host::ADMNotifier* notifier) {
  BaseADMItem::Notify(notifier);
  if (notifier->IsNotifierType(adm::kUserChangedNotifier)) (dialog_.*action_)();
}

CColorSpecRGBBtn::CColorSpecRGBBtn(host::ADMItem* item, CColorSpecDlg& dialog)
    : CColorSpecButton(item, dialog, &CColorSpecDlg::PickColor) {}

CColorSpecSeparationBtn::CColorSpecSeparationBtn(host::ADMItem* item, CColorSpecDlg& dialog)
    : CColorSpecButton(item, dialog, &CColorSpecDlg::ChooseSpotColor) {}

CAltColorBtn::CAltColorBtn(host::ADMItem* item, CColorSpecDlg& dialog)
    : CColorSpecButton(item, dialog, &CColorSpecDlg::EditAltColor) {}

// ---- Set-up -------------------------------------------------------------------------------

CColorSpecDlg::CColorSpecDlg() = default;
CColorSpecDlg::~CColorSpecDlg() = default;

// OK is item 1 and Cancel is item 2. Their bounds and the dialog's bounds are recorded before any
// layout runs, because PlaceButtonsAndSize always offsets from these originals. Without a
// property, nothing past this point is wrapped or created.
void CColorSpecDlg::InitSelf() {
  AlertFrame("ColorSpec Dialog init", [&] {
    host::ADMDialog* dialog = GetDialog();
    dialog->SetDefaultItemID(1);
    dialog->SetCancelItemID(2);
    dialogBounds_ = dialog->GetLocalRect();
    if (const host::ADMItem* ok = Item(1)) okBounds_ = ok->GetBoundsRect();
    if (const host::ADMItem* cancel = Item(2)) cancelBounds_ = cancel->GetBoundsRect();
    if (!property_) return;

    // Creates a new item over the bounds of an existing layout item, or at an empty rectangle when
    // that item is missing. LayOutSeparation later moves these items below the fields they copy.
    const auto make = [&](int placeOf, const char* type, int id) {
      const host::ADMItem* place = Item(placeOf);
      auto item = std::make_unique<BaseADMItem>(nullptr, this);
      item->Create(dialog, place ? place->GetBoundsRect() : host::ADMRect{}, type, id);
      return item;
    };
    altLabel_ = make(cs::kValuesLabel, adm::kTextStaticType, cs::kAltLabel);
    if (host::ADMItem* label = altLabel_->GetItem()) label->SetText(Service.GetStringByID(kMsgAlternateColour));
    altField_ = make(cs::kValues, adm::kTextEditType, cs::kAltField);
    std::unique_ptr<BaseADMItem> button = make(cs::kSpotLibrary, adm::kTextPushButtonType, cs::kAltButton);
    host::ADMItem* buttonItem = button->GetItem();
    // The generic wrapper lets go of the new item, and the item is then wrapped as CAltColorBtn so
    // that its notifications reach EditAltColor.
    button->Detach();
    if (buttonItem) buttonItem->SetText("...");
    altButton_ = std::make_unique<CAltColorBtn>(buttonItem, *this);

    if (host::ADMItem* values = Item(cs::kValues)) {
      values_ = std::make_unique<CColorvalueEditCtrl>(values, *this);
      valuesBounds_ = values->GetBoundsRect();
      // The stored values are laid out before the space list is filled. InitializeList may then
      // overwrite them with defaults when the stored space is not in the list.
      SetValuesText(property_->ColorSpaceName(), property_->ColorValues());
    }
    if (host::ADMItem* spaces = Item(cs::kSpaceList)) {
      spaces_ = std::make_unique<CColorSpecNameList>(spaces, *this, *property_);
      spaces_->InitializeList();
      const std::string space = spaces_->SelectedSpace();
      // numValues_ is -1 when no space is selected. The picker is enabled only for a three-valued
      // space whose button is visible.
      numValues_ = space.empty() ? -1 : property_->GetColorSpaceDefault(space).numValues;
    }
    if (host::ADMItem* library = Item(cs::kSpotLibrary)) {
      library->SetText("...");
      library_ = std::make_unique<CColorSpecSeparationBtn>(library, *this);
    }
    if (host::ADMItem* picker = Item(cs::kPicker)) {
      picker_ = std::make_unique<CColorSpecRGBBtn>(picker, *this);
      picker->Enable(numValues_ == 3 && picker->IsVisible());
    }
  });
}

// Releases every item wrapper that InitSelf made.
void CColorSpecDlg::DestroySelf() {
  spaces_.reset();
  picker_.reset();
  values_.reset();
  library_.reset();
  altButton_.reset();
  altLabel_.reset();
  altField_.reset();
}

// ---- Texts --------------------------------------------------------------------------------

std::string CColorSpecDlg::GetValuesText() const {
  const host::ADMItem* values = Item(cs::kValues);
  return values ? values->GetText() : std::string();
}

std::string CColorSpecDlg::GetAltColorText() const {
  const host::ADMItem* field = altField_ ? altField_->GetItem() : nullptr;
  return field ? field->GetText() : std::string();
}

void CColorSpecDlg::SetAltColorText(const std::string& text) {
  if (host::ADMItem* field = altField_ ? altField_->GetItem() : nullptr) field->SetText(text);
}

// A shown item is also enabled and a hidden item is also disabled. Because of this, showing the
// alternate row enables it again until EnableAltColor decides otherwise.
void CColorSpecDlg::ShowItem(int id, bool shown) const {
  if (host::ADMItem* item = Item(id)) {
    item->Show(shown);
    item->Enable(shown);
  }
}

void CColorSpecDlg::EnableItem(int id, bool enabled) const {
  if (host::ADMItem* item = Item(id)) item->Enable(enabled);
}

// The picker is shown only for DeviceRGB, and the tint, library and alternate items only for
// Separation. The matching layout then places the fields and sizes the dialog.
void CColorSpecDlg::SetValuesText(const std::string& space, const std::string& values) {
  const bool separation = space == colorspace::kSeparation;
  ShowItem(cs::kPicker, space == colorspace::kDeviceRGB);
  for (int id : {cs::kTintLabel, cs::kTint, cs::kSpotLibrary, cs::kAltLabel, cs::kAltField, cs::kAltButton})
    ShowItem(id, separation);
  if (separation) LayOutSeparation(values);
  else LayOutPlain(values);
  GetDialog()->Update();
}

// Returns the values field to its original bounds and the dialog to its original size.
void CColorSpecDlg::LayOutPlain(const std::string& values) {
  if (host::ADMItem* field = Item(cs::kValues)) {
    field->SetBoundsRect(valuesBounds_);
    field->SetText(values);
  }
  if (host::ADMItem* label = Item(cs::kValuesLabel)) label->SetText(Service.GetStringByID(kMsgColourValues));
  PlaceButtonsAndSize(0);
}

// "NAME: tint=T Alternate=SPACE [C...]": the name, the tint and the
// alternate each go to their field; the library button sits between the
// name and the tint, and the alternate row below them.
void CColorSpecDlg::LayOutSeparation(const std::string& values) {
  // The library button keeps its width and ends 5 units left of the tint field, inset 2 units from
  // the values field's height. For example, with the tint field's left at 300 and a width of 20,
  // the button spans 275..295 and the values field then ends at 275.
  host::ADMItem* field = Item(cs::kValues);
  host::ADMItem* library = Item(cs::kSpotLibrary);
  const host::ADMItem* tint = Item(cs::kTint);
  if (!field || !library || !tint) return;
  host::ADMRect libraryBounds = library->GetBoundsRect();
  const int libraryWidth = libraryBounds.Width();
  libraryBounds.right = tint->GetBoundsRect().left - kLibraryGap;
  libraryBounds.left = libraryBounds.right - libraryWidth;
  libraryBounds.top = valuesBounds_.top + kLibraryInset;
  libraryBounds.bottom = valuesBounds_.bottom - kLibraryInset;
  library->SetBoundsRect(libraryBounds);
  host::ADMRect fieldBounds = valuesBounds_;
  fieldBounds.right = libraryBounds.left;
  field->SetBoundsRect(fieldBounds);
  if (host::ADMItem* label = Item(cs::kValuesLabel)) label->SetText(Service.GetStringByID(kMsgSpotName));

  // For example, "Gold: tint=0.5 Alternate=DeviceRGB [1 0.8 0]" puts "Gold" in the name field,
  // "0.5" in the tint field and "DeviceRGB [1 0.8 0]" in the alternate field. Text without ":"
  // clears the name, keeps the tint and empties the alternate.
  std::string alternate;
  const std::size_t colon = values.find(':');
  if (colon == std::string::npos) {
    field->SetText("");
    EnableAltColor("");
  } else {
    const std::string spot = values.substr(0, colon);
    field->SetText(spot);
    EnableAltColor(spot);
    const std::size_t equals = values.find('=', colon);
    if (equals != std::string::npos) {
      const std::size_t blank = values.find(' ', equals + 1);
      // When no blank follows the tint, the substring runs to the end of the text and no alternate
      // is read.
      if (host::ADMItem* tintField = Item(cs::kTint)) tintField->SetText(values.substr(equals + 1, blank - equals - 1));
      const std::size_t next = blank == std::string::npos ? std::string::npos : values.find('=', blank);
      if (next != std::string::npos) alternate = values.substr(next + 1);
    }
  }

  // For example, a field height of 20 gives grow = 45. The label then runs from the field's top+29
  // to its top+45, and the alternate field starts at top+45.
  const int h = fieldBounds.Height();
  const int grow = 2 * h + 5;
  // The label line sits between the two fields and ends where the
  // alternate field begins, so that its text is not covered.
  if (host::ADMItem* label = altLabel_ ? altLabel_->GetItem() : nullptr) {
    host::ADMRect labelBounds = Moved(fieldBounds, static_cast<int>(1.2 * h + 5));
    labelBounds.bottom = fieldBounds.top + grow;
    label->SetBoundsRect(labelBounds);
  }
  // The alternate button sits exactly grow below the library button. The alternate field spans
  // from the values field's left edge to that button.
  const host::ADMRect altButtonBounds = Moved(libraryBounds, grow);
  if (host::ADMItem* button = altButton_ ? altButton_->GetItem() : nullptr) button->SetBoundsRect(altButtonBounds);
  if (host::ADMItem* altField = altField_ ? altField_->GetItem() : nullptr) {
    host::ADMRect altBounds = Moved(fieldBounds, grow);
    altBounds.right = altButtonBounds.left;
    altField->SetBoundsRect(altBounds);
    altField->SetText(alternate);
  }
  PlaceButtonsAndSize(grow);
}

// OK and Cancel move down by grow, and the dialog gets taller by grow. Because both are measured
// from the recorded originals, repeated layouts do not add up.
void CColorSpecDlg::PlaceButtonsAndSize(int grow) {
  if (host::ADMItem* ok = Item(1)) ok->SetBoundsRect(Moved(okBounds_, grow));
  if (host::ADMItem* cancel = Item(2)) cancel->SetBoundsRect(Moved(cancelBounds_, grow));
  GetDialog()->Size(dialogBounds_.Width(), dialogBounds_.Height() + grow);
}

// Replaces only the name field; the tint and alternate texts stay as they are.
void CColorSpecDlg::SetSpotColorName(const std::string& name) {
  if (host::ADMItem* field = Item(cs::kValues)) field->SetText(name);
  EnableAltColor(name);
  GetDialog()->Update();
}

void CColorSpecDlg::SetDefaultValuesForColorSpace(const std::string& space) {
  if (!property_) return;
  const ColorSpaceData defaults = property_->GetColorSpaceDefault(space);
  SetValuesText(space, defaults.defaultValues);
  numValues_ = defaults.numValues;
}

// The alternate row is enabled only when the name is not a known spot colour and is not the page's
// own spot colour kept unchanged. The second case needs IgnoreMatch set and a stored spot name
// equal to the values field's text. A failed lookup is retried once with blanks trimmed.
void CColorSpecDlg::EnableAltColor(const std::string& name) {
  if (!property_) return;
  bool matched = false;
  if (property_->IgnoreMatch()) {
    const auto* spot = dynamic_cast<const CColorSpaceSeparation*>(property_->FindColorSpec(colorspace::kSeparation));
    matched = spot && spot->SpotName() == GetValuesText();
  }
  bool known = spotColorNames.IsColorNameInList(name, true, true);
  if (!known && !matched && !name.empty())
    known = spotColorNames.IsColorNameInList(CService::TrimLeftRight(name), true, true);
  for (int id : {cs::kAltLabel, cs::kAltField, cs::kAltButton}) EnableItem(id, !known && !matched);
}

// ---- Checks -------------------------------------------------------------------------------

bool CColorSpecDlg::IsValuesListValid(const std::string& space, const std::string& values) const {
  // False when there is no property or the space has no spec.
  const CColorSpaceSpec* spec = property_ ? property_->FindColorSpec(space) : nullptr;
  return spec && spec->IsValid(values);
}

// "SPACE [C...]" in one of the spaces an alternate may have; checked
// without making that space the property's.
bool CColorSpecDlg::IsAlternateValid(const std::string& alternate) const {
  // For example, "DeviceRGB [1 0 0]" passes when the DeviceRGB spec accepts "1 0 0". "Separation
  // [1]", a missing "]", or anything but blanks before "[" or after "]" is refused.
  const std::size_t blank = alternate.find(' ');
  if (blank == std::string::npos) return false;
  const std::string space = alternate.substr(0, blank);
  if (std::none_of(std::begin(kAlternateSpaces), std::end(kAlternateSpaces),
                   [&](const char* allowed) { return space == allowed; }))
    return false;
  const std::size_t open = alternate.find('[', blank);
  const std::size_t close = open == std::string::npos ? std::string::npos : alternate.find(']', open);
  if (close == std::string::npos) return false;
  if (!OnlyBlanks(alternate.substr(blank, open - blank)) || !OnlyBlanks(alternate.substr(close + 1))) return false;
  return IsValuesListValid(space, alternate.substr(open + 1, close - open - 1));
}

// Every refusal alerts and returns an empty string, which Validate takes as failure.
std::string CColorSpecDlg::SeparationText(const std::string& spotName) {
  // The stored text ends the name at its first ":": such a name would be
  // cut silently.
  if (spotName.empty() || spotName.find(':') != std::string::npos) {
    Alert(Service.GetStringByID(kMsgColourValuesNotValid));
    return {};
  }
  const auto* spot = dynamic_cast<const CColorSpaceSeparation*>(property_->FindColorSpec(colorspace::kSeparation));
  const bool unchangedFromPage = property_->IgnoreMatch() && spot && spot->SpotName() == spotName;
  // A name kept from the page skips the spot-list check. Otherwise a listed name clears
  // IgnoreMatch here, before the tint and alternate are checked.
  if (!unchangedFromPage) {
    if (!spotColorNames.IsColorNameInList(spotName, false, false)) {
      Alert(host::text::FormatText(Service.GetStringByID(kMsgNotASpotColour), {spotName}));
      return {};
    }
    property_->IgnoreMatch(0);
  }
  const host::ADMItem* tintField = Item(cs::kTint);
  const std::string tint = tintField ? tintField->GetText() : std::string();
  if (tint.empty()) {
    Alert(Service.GetStringByID(kMsgEnterTint));
    return {};
  }
  // For example, "Gold" with tint "0.5" gives "Gold: tint=0.5", the shape that LayOutSeparation
  // parses back. An alternate is appended only from an enabled, non-empty alternate field.
  std::string text = spotName + ": tint=" + tint;
  const host::ADMItem* altField = altField_ ? altField_->GetItem() : nullptr;
  const std::string alternate = GetAltColorText();
  if (altField && altField->IsEnabled() && !alternate.empty()) {
    if (!IsAlternateValid(alternate)) {
      Alert(Service.GetStringByID(kMsgColourValuesNotValid));
      return {};
    }
    text += " Alternate=" + alternate;
  }
  return text;
}

// Without a property the dialog is accepted unchanged. The space comes from the list, or from the
// property when there is no list. For Separation, the composed text must also pass that space's
// spec.
bool CColorSpecDlg::Validate() {
  if (!property_) return true;
  const std::string space = spaces_ ? spaces_->SelectedSpace() : property_->ColorSpaceName();
  std::string text = GetValuesText();
  if (space == colorspace::kSeparation) {
    text = SeparationText(text);
    if (text.empty()) return false;
  }
  if (!IsValuesListValid(space, text)) {
    Alert(Service.GetStringByID(kMsgColourValuesNotValid));
    return false;
  }
  property_->ColorSpaceName(space);
  property_->ColorValues(text);
  return true;
}

// ---- Buttons ------------------------------------------------------------------------------

void CColorSpecDlg::PickColor() {
  // Needs exactly three numbers in the values field. The colour chooser opens at the picker
  // button's bottom-left corner, and cancelling it changes nothing. For example, a chosen colour
  // yields " 1.000 0.500 0.000 ", laid out as DeviceRGB.
  std::vector<float> numbers;
  if (Service.ParseFloatSequence(GetValuesText(), numbers, false) != 3) {
    Alert(Service.GetStringByID(kMsgColourValuesNotValid));
    return;
  }
  host::ADMBasicSuite* basic = ADMUtils::BasicSuite();
  const host::ADMItem* button = Item(cs::kPicker);
  if (!basic || !button) return;
  const host::RGBColor16 start{Component16(numbers[0]), Component16(numbers[1]), Component16(numbers[2])};
  const host::ADMRect at = button->GetBoundsRect();
  host::RGBColor16 chosen;
  if (!basic->ChooseColor(host::ADMPoint{at.left, at.bottom}, start, &chosen)) return;
  SetValuesText(colorspace::kDeviceRGB, " " + ComponentText(chosen.red) + " " + ComponentText(chosen.green) + " " +
                                            ComponentText(chosen.blue) + " ");
}

// The spot dialog starts from the field's current text. Only a result of 1 copies the chosen name
// back, and only into the name field.
void CColorSpecDlg::ChooseSpotColor() {
  std::string chosen = GetValuesText();
  CSpotColorDlg spot(chosen);
  const int ended = spot.Modal(gExtensionID, spot_colors_dialog::kName,
                               Service.GetLocalIDD(spot_colors_dialog::kResourceID), adm::kResizingModalStyle);
  if (ended == 1) SetSpotColorName(chosen);
}

// Edits the alternate in a second instance of this dialog on a nameless temporary property,
// starting from kDefaultAlternate when the field is empty. The inner Validate writes only to that
// temporary, whose tag value replaces the field's text when the result is 1.
void CColorSpecDlg::EditAltColor() {
  std::string text = GetAltColorText();
  if (text.empty()) text = cs::kDefaultAlternate;
  CColorSpaceProperty alternate("", text, "", PropGeneral, 0);
  CColorSpecDlg inner;
  inner.SetProperty(&alternate);
  if (inner.Modal(gExtensionID, cs::kName, Service.GetLocalIDD(cs::kResourceID), adm::kModalStyle) == 1)
    SetAltColorText(alternate.TagValue());
}

// Gives false when the request's property is not a CColorSpaceProperty; otherwise it gives true
// only when the dialog ends with item 1.
bool EditColor(PropertyEditorRequest& request) {
  auto* property = dynamic_cast<CColorSpaceProperty*>(&request.property);
  if (!property) return false;
  return AlertFrame(
      "ColorSpace Property",
      [&] {
        CColorSpecDlg dialog;
        dialog.SetProperty(property);
        return dialog.Modal(gExtensionID, cs::kName, Service.GetLocalIDD(cs::kResourceID), adm::kModalStyle) == 1;
      },
      false);
}
