/*
 * Moves a conversion mode between the options dialog's check boxes and the CConversionOptions it
 * was given. InitSelf writes each mode bit into its item, and Validate builds a fresh mode from
 * the items and stores it whole, so bits that have no item end up cleared. Two tables drive both
 * steps: the field kinds, each an independent box, and three pairs of exclusive choices.
 */
#include "formconvert/batch/ConversionOptionsDlg.h"

#include "formconvert/fields/AcroFormCallback.h"
#include "formconvert/fields/Service.h"

namespace co = conversion_options_dialog;

namespace {

struct KindItem {
  int item;
  ConvertingAcroFormMode mode;
};
// Each field kind adds its own bit, so any mix of the four can be chosen.
constexpr KindItem kKindItems[] = {{co::kTextFields, ModeTextFields},
                                   {co::kButtonFields, ModeButtonFields},
                                   {co::kChoiceFields, ModeChoiceFields},
                                   {co::kSignatureFields, ModeSignatureFields}};

// Each pair: the first item's bit when it is checked, else the second's
// when that one is.
struct RadioPair {
  int first;
  ConvertingAcroFormMode firstMode;
  int second;
  ConvertingAcroFormMode secondMode;
};
constexpr RadioPair kPairs[] = {{co::kKeepConverted, ModeKeepConverted, co::kRemoveConverted, ModeRemoveConverted},
                                {co::kNewBlock, ModeNewBlock, co::kUpdateBlock, ModeUpdateBlock},
                                {co::kKeepOthers, ModeKeepOthers, co::kRemoveOthers, ModeRemoveOthers}};

}  // namespace

bool CConversionOptionsDlg::Checked(int item) const {
  // A missing item reads as unchecked.
  host::ADMItem* found = GetDialog()->GetItem(item);
  return found && found->GetBooleanValue();
}

void CConversionOptionsDlg::Set(int item, bool checked, bool enabled) {
  if (host::ADMItem* found = GetDialog()->GetItem(item)) {
    found->SetBooleanValue(checked);
    found->Enable(enabled);
  }
}

void CConversionOptionsDlg::InitSelf() {
  host::AVDoc* doc = GetActiveDoc();
  const bool tagged = doc && Service.IsTaggedDoc(doc->GetPDDoc());
  const CConversionOptions& o = *options_;
  for (const KindItem& kind : kKindItems) Set(kind.item, o.HasMode(kind.mode));
  // On a tagged document the keep choices show on whatever the mode says, and the remove ones show
  // off and disabled.
  Set(co::kKeepConverted, tagged || o.HasMode(ModeKeepConverted));
  Set(co::kRemoveConverted, !tagged && o.HasMode(ModeRemoveConverted), !tagged);
  Set(co::kNewBlock, o.HasMode(ModeNewBlock));
  Set(co::kUpdateBlock, o.HasMode(ModeUpdateBlock));
  Set(co::kKeepOthers, tagged || o.HasMode(ModeKeepOthers));
  Set(co::kRemoveOthers, !tagged && o.HasMode(ModeRemoveOthers), !tagged);
}

bool CConversionOptionsDlg::Validate() {
  ConvertingAcroFormMode mode = 0;
  for (const KindItem& kind : kKindItems) {
    if (Checked(kind.item)) mode |= kind.mode;
  }
  for (const RadioPair& pair : kPairs) {
    // When both items of a pair read checked the first wins; when neither does, the mode gets no
    // bit of that pair.
    if (Checked(pair.first)) {
      mode |= pair.firstMode;
    } else if (Checked(pair.second)) {
      mode |= pair.secondMode;
    }
  }
  options_->Mode(mode);
  return true;
}
