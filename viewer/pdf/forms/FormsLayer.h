// The forms layer ("Forms" table) over qpdf. Everything is read from the
// widget annotation's dictionary and its Parent chain, never from the form's
// field tree: widgets that the tree does not reach (broken or partial forms)
// are served like any other. Parent chains are followed through at most
// kMaxFieldDepth dictionaries and never twice through the same one.
#pragma once

#include "host/Forms.h"
#include "viewer/pdf/PdfDocument.h"
#include "viewer/pdf/forms/FieldChain.h"

namespace viewer::pdf {

inline constexpr host::TableVersion kFormsTableVersion = 0x10002;

class FormsLayer final : public host::FormsTable {
 public:
  explicit FormsLayer(AtomResolver& atoms, host::TableVersion version = kFormsTableVersion)
      : atoms_(atoms), version_(version) {}
  std::string TableName() const override { return host::tables::kForms; }
  host::TableVersion Version() const override { return version_; }

  // The widget itself when it carries a partial name (T) or has no parent
  // dictionary, else its parent. Null for anything but a dictionary.
  host::CosObj FieldFromWidget(const host::CosObj& widget) override;
  // A dictionary of an open document.
  bool IsValidField(const host::CosObj& field) override;
  // The partial names of the field and its ancestors, outermost first,
  // joined by "."; unnamed levels are skipped. PDF text bytes: the parts'
  // own when all are PDFDocEncoding, else the joined text written anew
  // (PDFDocEncoding when it can be, else UTF-16BE after FE FF).
  std::string FieldQualifiedName(const host::CosObj& field) override;
  // MK R in degrees, 0 to 359 (0 when absent).
  int WidgetRotation(const host::CosObj& widget) override;
  // DA inherited from the dictionary given up its parents, else the
  // form's; Q likewise. Given a widget, its own DA comes first: the
  // widgets of radio groups and other fields with several widgets often
  // carry the DA their field lacks. The font is the BaseFont of the
  // form's DR font resource, without a subset prefix, else the resource
  // name; no Tf leaves fontName null. False for anything but a dictionary.
  bool DefaultTextAppearance(const host::CosObj& field, host::FormsTextAppearance* out) override;
  // BS W (1 when BS has none), else the third element of Border, else 1;
  // false when the width is not above 0.
  bool WidgetBorderWidth(const host::CosObj& widget, std::int32_t* width) override;

 private:
  AtomResolver& atoms_;
  host::TableVersion version_;
};

}  // namespace viewer::pdf
