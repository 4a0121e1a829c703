/*
 * Reads one form widget and its field from the PDF object tree into a set of named text or color
 * properties, and can take the widget off its page. The constructor finds the field behind the
 * widget and its kind; the Obtain methods then each add properties, reading keys from the widget
 * dictionary or up its Parent chain. Properties are kept by tag, so a later value for a tag
 * replaces the earlier one. Most methods give 0 on success and -1 when the field is invalid or a
 * key is missing.
 */
#include "formconvert/fields/AcroFormAnotation.h"

#include <cmath>
#include <algorithm>
#include <vector>

#include "formconvert/Messages.h"
#include "formconvert/batch/Errors.h"
#include "formconvert/fields/ConversionOptions.h"
#include "formconvert/fields/Service.h"
#include "host/PluginEntry.h"

// Every use below checks it for null first.
host::FormsTable* gAcroFormHFT = nullptr;

namespace {

// Parent chains of hostile files may loop or run deep.
constexpr int kMaxParentDepth = 64;

// Field flags.
constexpr std::int64_t kFlagMultiline = 0x1000;
constexpr std::int64_t kFlagPassword = 0x2000;
constexpr std::int64_t kFlagRadio = 0x8000;
constexpr std::int64_t kFlagPushButton = 0x10000;
constexpr std::int64_t kFlagCombo = 0x20000;

const std::string& Keyword(int id) { return Service.GetStringByID(id); }

std::string OrientationText(int rotation) {
  // Only the four right angles have a keyword; any other rotation gives an empty string.
  switch (rotation) {
    case 0:
      return Keyword(keyword::kOrientNorth);
    case 90:
      return Keyword(keyword::kOrientWest);
    case 180:
      return Keyword(keyword::kOrientSouth);
    case 270:
      return Keyword(keyword::kOrientEast);
  }
  return {};
}

struct Quadding {
  const char* position;
  int alignment;
};
// Q of 1 is center, 2 is right, and 0 or any other value is left.
Quadding QuaddingOf(int q) {
  if (q == 1) return {"50 50", keyword::kAlignCenter};
  if (q == 2) return {"100 50", keyword::kAlignRight};
  return {"0 50", keyword::kAlignLeft};
}

}  // namespace

const char* AcroFieldTypeText(std::uint32_t type) {
  // The three text kinds share one name, and a kind not listed gives unknown.
  switch (type) {
    case FieldText:
    case FieldMultiline:
    case FieldPassword:
      return "textfield";
    case FieldCheckBox:
      return "checkbox";
    case FieldPushButton:
      return "pushbutton";
    case FieldRadioButton:
      return "radiobutton";
    case FieldListBox:
      return "listbox";
    case FieldComboBox:
      return "combobox";
    case FieldSignature:
      return "signature";
  }
  return "unknown";
}

CAcroFieldProperty::CAcroFieldProperty(std::string tag, std::string_view bytes)
    : tag_(std::move(tag)), text_(host::ASText::FromPDText(bytes)) {
  // value_ is the text turned back into PDF text bytes, so it is the host's encoding of the input
  // rather than always the bytes given.
  value_ = text_.PDText();
}

CAcroFieldProperty::CAcroFieldProperty(std::string tag, const host::PDColorValue& color)
    : isColor_(true), tag_(std::move(tag)), color_(color) {}

CAcroFormField::CAcroFormField(host::AVPageView* pageView, host::PDAnnot widget)
    : pageView_(pageView), widget_(std::move(widget)), widgetDict_(widget_.GetCosObj()) {
  // Without the forms table field_ stays null, and AcroFieldValid is then false for this field.
  if (gAcroFormHFT) field_ = gAcroFormHFT->FieldFromWidget(widgetDict_);
  ParseAcroFieldType();
  // Every field starts with Subtype set to Text.
  CollectAcroFieldTextProperty("Subtype", "Text");
}

void CAcroFormField::ParseAcroFieldType() {
  AlertFrame("ParseAcroFieldType", [&] {
    const std::int64_t flags = GetAcroFieldTagIntCosObj("Ff", true);
    const std::string kind = GetAcroFieldTagNameCosObj("FT", true);
    if (kind == "Tx") {
      // Example: an Ff of 0x3000 has both the multiline and the password bit and gives
      // FieldMultiline; a missing Ff reads 0 and gives plain FieldText.
      type_ = (flags & kFlagMultiline) ? FieldMultiline : (flags & kFlagPassword) ? FieldPassword : FieldText;
    } else if (kind == "Btn") {
      type_ = (flags & kFlagRadio) ? FieldRadioButton : (flags & kFlagPushButton) ? FieldPushButton : FieldCheckBox;
    } else if (kind == "Ch") {
      type_ = (flags & kFlagCombo) ? FieldComboBox : FieldListBox;
    } else if (kind == "Sig") {
      // Any other or missing FT leaves type_ as it was.
      type_ = FieldSignature;
    }
  });
}

bool CAcroFormField::AcroFieldValid() const {
  if (!gAcroFormHFT || field_.IsNull()) return false;
  // The host check runs quietly with false as its fallback result.
  return host::RunQuietly([&] { return gAcroFormHFT->IsValidField(field_); }, false);
}

bool CAcroFormField::MatchType() const {
  if (!pMainOptions) return false;
  const CConversionOptions& options = *pMainOptions;
  // Each mode bit allows one kind; with no main options nothing matches.
  return (options.HasMode(ModeTextFields) && AcroFieldHasType(FieldText)) ||
         (options.HasMode(ModeButtonFields) && AcroFieldHasType(FieldCheckBox)) ||
         (options.HasMode(ModeChoiceFields) && AcroFieldHasType(FieldListBox)) ||
         (options.HasMode(ModeSignatureFields) && AcroFieldHasType(FieldSignature));
}

// Without a page view the page is 0.
int CAcroFormField::PageNumber() const { return pageView_ ? pageView_->GetPageNum() : 0; }

host::CosObj CAcroFormField::GetAcroFieldTagCosObj(const char* key, bool inherit) const {
  return AlertFrame(
      "GetAcroFieldTagCosObj",
      [&]() -> host::CosObj {
        std::vector<host::CosObj> visited;
        host::CosObj node = widgetDict_;
        // Depth 0 is the widget itself, so at most 65 dictionaries are read; a dictionary seen
        // twice ends the walk, and so does a Parent that is not a dictionary.
        for (int depth = 0; node.IsDict() && depth <= kMaxParentDepth; ++depth) {
          if (node.DictKnown(key)) return node.DictGet(key);
          // Without inherit only the widget dictionary counts.
          if (!inherit) break;
          if (std::find(visited.begin(), visited.end(), node) != visited.end()) break;
          visited.push_back(node);
          node = node.DictGet("Parent");
        }
        // A key absent from the whole chain gives a null object.
        return {};
      },
      host::CosObj());
}

std::string CAcroFormField::GetAcroFieldTagStringCosObj(const char* key, bool inherit) const {
  const host::CosObj value = GetAcroFieldTagCosObj(key, inherit);
  // A value of another type reads as empty, like a missing one; the integer getter gives 0 the
  // same way.
  return value.Type() == host::CosType::String ? value.StringValue() : std::string();
}

std::string CAcroFormField::GetAcroFieldTagNameCosObj(const char* key, bool inherit) const {
  const host::CosObj value = GetAcroFieldTagCosObj(key, inherit);
  return value.Type() == host::CosType::Name ? value.NameValue() : std::string();
}

std::int64_t CAcroFormField::GetAcroFieldTagIntCosObj(const char* key, bool inherit) const {
  const host::CosObj value = GetAcroFieldTagCosObj(key, inherit);
  return value.Type() == host::CosType::Integer ? value.IntegerValue() : 0;
}

void CAcroFormField::CollectAcroFieldTextProperty(const std::string& tag, std::string_view bytes) {
  // The property is keyed by its tag, so collecting a tag twice keeps only the later value.
  properties_[tag] = std::make_unique<CAcroFieldProperty>(tag, bytes);
}

void CAcroFormField::CollectAcroFieldIntProperty(const std::string& tag, std::int32_t value) {
  CollectAcroFieldTextProperty(tag, std::to_string(value));
}

void CAcroFormField::CollectAcroFieldNumProperty(const std::string& tag, double value) {
  CollectAcroFieldTextProperty(tag, FormNumberText(value));
}

void CAcroFormField::CollectAcroFieldColorProperty(const std::string& tag, const host::PDColorValue& color) {
  properties_[tag] = std::make_unique<CAcroFieldProperty>(tag, color);
}

const CAcroFieldProperty* CAcroFormField::GetNthProperty(int n) const {
  if (n < 0 || n >= GetNumOfProperties()) return nullptr;
  auto it = properties_.begin();
  // Walks n steps through the map, so each call costs up to n steps.
  std::advance(it, n);
  return it->second.get();
}

const CAcroFieldProperty* CAcroFormField::GetProperty(const std::string& tag) const {
  const auto found = properties_.find(tag);
  return found == properties_.end() ? nullptr : found->second.get();
}

const std::string& CAcroFormField::ObtainAcroFieldName() {
  std::string name;
  if (AcroFieldValid())
    name = host::RunQuietly([&] { return gAcroFormHFT->FieldQualifiedName(field_); }, std::string());
  CollectAcroFieldTextProperty("Name", name);
  // fieldName_ takes the stored value, so it is in PDF text form; an invalid field gets an empty
  // name.
  fieldName_ = GetProperty("Name")->TagValue();
  return fieldName_;
}

// The two bytes FE FF are a UTF-16BE mark with no characters, so such a name counts as empty.
bool CAcroFormField::EmptyName() const { return fieldName_.empty() || fieldName_ == "\xFE\xFF"; }

bool CAcroFormField::IsUnique() const {
  // Without a running collector every field counts as unique.
  if (!pErrorCollector) return true;
  if (!AcroFieldValid()) return false;
  // A field that is the widget's own dictionary has a single widget; any other field records a
  // not-unique error under fieldName_, so ObtainAcroFieldName must run first to give it a name.
  if (field_ == widgetDict_) return true;
  CollectError(PageNumber(), ErrorFieldNotUnique, fieldName_);
  return false;
}

int CAcroFormField::GetAcroFieldFixedRect(host::ASFixedRect& rect) const {
  if (!AcroFieldValid()) return -1;
  rect = widget_.Rect();
  return 0;
}

int CAcroFormField::ObtainAcroFieldDescription() {
  if (!AcroFieldValid()) return -1;
  CollectAcroFieldTextProperty("Description", GetAcroFieldTagStringCosObj("TU", true));
  return 0;
}

int CAcroFormField::ObtainAcroFieldStatus() {
  const host::CosObj flags = GetAcroFieldTagCosObj("F", false);
  if (flags.Type() != host::CosType::Integer) return -1;
  const std::int64_t f = flags.IntegerValue();
  // Shown means the print bit set and the hidden bit clear; F is read from the widget alone, and a
  // non-integer F adds no Status.
  const bool shown = (f & host::kPDAnnotPrint) && !(f & host::kPDAnnotHidden);
  CollectAcroFieldTextProperty("Status", Keyword(shown ? keyword::kStatusActive : keyword::kStatusIgnore));
  return 0;
}

int CAcroFormField::ObtainAcroFieldRotation(int /*pageRotation*/) {
  // The page rotation passed in is not used; without the forms table the rotation is 0 and reads
  // as north.
  const int rotation = gAcroFormHFT ? gAcroFormHFT->WidgetRotation(widgetDict_) : 0;
  CollectAcroFieldTextProperty("orientate", OrientationText(rotation));
  return 0;
}

int CAcroFormField::ObtainAcroFieldBorderStyle() {
  std::int32_t width = 0;
  // A width the table cannot give adds no linewidth.
  if (!gAcroFormHFT || !gAcroFormHFT->WidgetBorderWidth(widgetDict_, &width)) return -1;
  CollectAcroFieldNumProperty("linewidth", width);
  return 0;
}

int CAcroFormField::ObtainAcroFieldColors() {
  return AlertFrame(
      "ObtainAcroFieldColors",
      [&] {
        const host::CosObj mk = GetAcroFieldTagCosObj("MK", false);
        if (!mk.IsDict()) return -1;
        int result = -1;
        // Both colors are tried; one that cannot be read is simply left out.
        for (const auto& [key, tag] : {std::pair{"BG", "backgroundcolor"}, std::pair{"BC", "bordercolor"}}) {
          host::PDColorValue color;
          result = Service.GetPDColorFromCosObject(mk.DictGet(key), color);
          if (result == 0) CollectAcroFieldColorProperty(tag, color);
        }
        // The result is the border color's alone: a background that was read with a failed border
        // still gives -1.
        return result;
      },
      -1);
}

int CAcroFormField::ObtainAcroFieldDefaultTextProperties(int pageRotation) {
  host::FormsTextAppearance appearance;
  if (gAcroFormHFT && AcroFieldValid()) gAcroFormHFT->DefaultTextAppearance(field_, &appearance);
  // With no valid field the appearance keeps its initial values, so no font name may be added.
  if (appearance.fontName != host::ASAtomNull) {
    const std::string font = gCoreHFT->AtomGetString(appearance.fontName);
    if (!font.empty()) CollectAcroFieldTextProperty("fontname", font);
  }
  const double size = host::FixedToFloat(appearance.fontSize);
  // A nonzero size is fixed; zero asks for automatic fitting, and the size is then derived from
  // the box.
  if (size != 0) {
    CollectAcroFieldTextProperty("fitmethod", Keyword(keyword::kFitFixed));
    CollectAcroFieldNumProperty("fontsize", size);
  } else {
    const host::ASFixedRect rect = widget_.Rect();
    // On a page turned 90 or 270 degrees the box width is used instead of its height.
    const bool upright = pageRotation % 180 == 0;
    const double extent = upright ? host::FixedToFloat(rect.bottom) - host::FixedToFloat(rect.top)
                                  : host::FixedToFloat(rect.right) - host::FixedToFloat(rect.left);
    // Example: a box 30 units high on an upright page gives a font size of 20; fabs keeps the size
    // positive whichever edge is larger.
    CollectAcroFieldNumProperty("fontsize", 2 * std::fabs(extent) / 3);
    CollectAcroFieldTextProperty("fitmethod", Keyword(keyword::kFitAutomatic));
  }
  const bool multiline = type_ == FieldMultiline;
  // textflow and alignment exist only for multiline text fields, while position is always set.
  if (multiline) CollectAcroFieldTextProperty("textflow", "true");
  const Quadding quadding = QuaddingOf(appearance.quadding);
  CollectAcroFieldTextProperty("position", quadding.position);
  if (multiline) CollectAcroFieldTextProperty("alignment", Keyword(quadding.alignment));
  CollectAcroFieldNumProperty("charspacing", host::FixedToFloat(appearance.charSpacing));
  CollectAcroFieldNumProperty("horizscaling", host::FixedToFloat(appearance.hScale));
  CollectAcroFieldNumProperty("wordspacing", host::FixedToFloat(appearance.wordSpacing));
  CollectAcroFieldNumProperty("textrendering", appearance.renderMode);
  // defaulttext may be replaced below for button fields that take their caption.
  CollectAcroFieldTextProperty("defaulttext", GetAcroFieldTagStringCosObj("DV", true));
  CollectAcroFieldColorProperty("fillcolor", appearance.fillColor);
  CollectAcroFieldColorProperty("strokecolor", appearance.strokeColor);
  if (AcroFieldHasType(FieldCheckBox)) ObtainButtonDefaultTextProperties();
  return 0;
}

int CAcroFormField::ObtainButtonDefaultTextProperties() {
  return AlertFrame(
      "ObtainButtonDefaultTextProperties",
      [&] {
        const host::CosObj mk = GetAcroFieldTagCosObj("MK", false);
        if (!mk.IsDict()) return -1;
        const host::CosObj captionObj = mk.DictGet("CA");
        const std::string caption =
            captionObj.Type() == host::CosType::String ? captionObj.StringValue() : std::string();
        // The caption and the own default come from the widget alone; only the radio case looks up
        // the parents for the group default.
        const std::string ownDefault = GetAcroFieldTagNameCosObj("DV", false);
        bool useCaption = false;
        if (type_ == FieldPushButton) {
          useCaption = true;
        } else if (type_ == FieldRadioButton) {
          if (!ownDefault.empty()) {
            useCaption = true;
          } else if (const std::string groupDefault = GetAcroFieldTagNameCosObj("DV", true); !groupDefault.empty()) {
            // Example: a group default of Yes gives the caption only to the widget whose AS is
            // Yes.
            useCaption = groupDefault == GetAcroFieldTagNameCosObj("AS", false);
          }
        } else {
          useCaption = !ownDefault.empty();
        }
        // When the caption is used and CA is missing, defaulttext becomes empty.
        if (useCaption) CollectAcroFieldTextProperty("defaulttext", caption);
        return 0;
      },
      -1);
}

int CAcroFormField::ObtainAcroFieldGeneralAppearance() {
  const host::CosObj ap = GetAcroFieldTagCosObj("AP", false);
  if (!ap.IsDict()) return -1;
  const host::CosObj normal = ap.DictGet("N");
  if (!normal.IsDict()) return -1;
  normal.DictEnum([&](std::string_view key, const host::CosObj&) {
    return AlertFrame(
        "AcroFormFieldAppearanceCosObjEnum",
        [&] {
          // Empty keys and Off are skipped; the first other key is taken as the state name, and
          // the callback returns false for it.
          if (key.empty() || key == "Off") return true;
          stateName_ = std::string(key);
          return false;
        },
        false);
  });
  // A normal appearance with no on state adds no value.
  if (stateName_.empty()) return -1;
  CollectAcroFieldTextProperty("Korvid:field:value", stateName_);
  return 0;
}

int CAcroFormField::SetOriginalNameAndPage(int pageNumber) {
  std::string name;
  if (AcroFieldValid())
    name = host::RunQuietly([&] { return gAcroFormHFT->FieldQualifiedName(field_); }, std::string());
  // These three properties repeat name, page and kind under their own tags; the name is empty for
  // an invalid field.
  CollectAcroFieldTextProperty("Korvid:field:name", name);
  CollectAcroFieldIntProperty("Korvid:field:pagenumber", pageNumber);
  CollectAcroFieldTextProperty("Korvid:field:type", AcroFieldTypeText(type_));
  return 0;
}

int CAcroFormField::RemoveAcroField(const host::PDPage& page) {
  // A null page gives -1 and removes nothing.
  if (page.IsNull()) return -1;
  const int index = page->GetAnnotIndex(widget_);
  // A widget that is not on this page is left alone: removing by a missing
  // index would take another annotation away.
  if (index < 0) return -1;
  page->RemoveAnnot(index);
  // The actions are unlinked, never destroyed: other fields or links may
  // share them, and a save writes only what is still reachable.
  if (!widgetDict_.IsDict() || widgetDict_.DictGet("A").IsNull()) return -1;
  widgetDict_.DictRemove("A");
  // AA goes only when present, and only after an A was found.
  if (widgetDict_.DictKnown("AA")) widgetDict_.DictRemove("AA");
  return 0;
}
