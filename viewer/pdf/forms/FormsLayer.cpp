/*
 * Implements the forms table over qpdf. Each method unwraps the host CosObj into its document core
 * and qpdf handle, then reads the widget or field dictionary inside GuardFileAccess. It returns a
 * neutral default when the object is not from this host or is not a dictionary. Field data comes
 * from the Parent chain through the FieldChain helpers, and text defaults come from the DA string
 * parsed by ParseDefaultAppearance, with the AcroForm dictionary as the fallback for DA, Q and the
 * font name. Numbers read from the file are clamped or normalised before they reach int or
 * fixed-point fields.
 */
#include "viewer/pdf/forms/FormsLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "viewer/pdf/QpdfErrors.h"
#include "viewer/pdf/cos/QpdfCosObj.h"
#include "viewer/pdf/forms/DefaultAppearance.h"
#include "viewer/pdf/forms/FieldChain.h"

namespace viewer::pdf {
namespace {

struct Unwrapped {
  DocumentCoreRef core;
  QPDFObjectHandle handle;
};

// The qpdf object behind a handle of this host; nothing for the null object
// and for objects of another host. Raises when the document is closed.
std::optional<Unwrapped> Unwrap(const host::CosObj& obj) {
  const auto* impl = dynamic_cast<const QpdfCosObj*>(obj.RawImpl());
  if (impl == nullptr) return std::nullopt;
  // The result is discarded; only the call's check on the document matters here.
  impl->Core()->Qpdf();
  return Unwrapped{impl->Core(), impl->Handle()};
}

QPDFObjectHandle FormOf(const DocumentCore& core) {
  QPDFObjectHandle form = DictKey(core.Qpdf().getRoot(), "/AcroForm");
  // A non-dictionary AcroForm is turned into null, so callers only need to test isNull.
  return form.isDictionary() ? form : QPDFObjectHandle::newNull();
}

int ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// "ABCDEF+Name" names a subset of the font Name.
std::string WithoutSubsetPrefix(const std::string& name) {
  // This needs exactly six upper-case letters, a '+', and at least one more character; e.g.
  // "ABCDEF+Helvetica" gives "Helvetica", while "ABCDE+X" and "abcdef+X" stay whole.
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return name.substr(7);
  }
  return name;
}

std::string FontName(const DocumentCore& core, const std::string& resource) {
  QPDFObjectHandle form = FormOf(core);
  if (form.isNull()) return resource;
  QPDFObjectHandle fonts = DictKey(DictKey(form, "/DR"), "/Font");
  if (!fonts.isDictionary()) return resource;
  // A missing resource gives null, DictKey passes that through, and the name test below then falls
  // back to the resource name.
  QPDFObjectHandle baseFont = DictKey(fonts.getKey("/" + resource), "/BaseFont");
  if (!baseFont.isName()) return resource;
  const std::string name = WithoutSubsetPrefix(baseFont.getName().substr(1));
  // A BaseFont of just "/" leaves nothing after the slash, so the resource name is used instead.
  return name.empty() ? resource : name;
}

host::PDColorValue ToColor(const std::vector<double>& components) {
  host::PDColorValue color;
  // Any other size, including an empty list when the DA string set no colour, is reported as
  // DeviceGray.
  color.space = components.size() == 4   ? host::PDColorSpaceCode::DeviceCMYK
                : components.size() == 3 ? host::PDColorSpaceCode::DeviceRGB
                                         : host::PDColorSpaceCode::DeviceGray;
  for (std::size_t i = 0; i < components.size() && i < 4; ++i) color.value[i] = host::FloatToFixed(components[i]);
  return color;
}

}  // namespace

host::CosObj FormsLayer::FieldFromWidget(const host::CosObj& widget) {
  auto w = Unwrap(widget);
  if (!w) return {};
  return GuardFileAccess([&] {
    QPDFObjectHandle dict = w->handle;
    if (!dict.isDictionary()) return host::CosObj();
    QPDFObjectHandle parent = dict.getKey("/Parent");
    // A widget with T, or one without a dictionary Parent, is its own field; a kid widget without
    // T stands for its parent field.
    return WrapCosObj(w->core, dict.hasKey("/T") || !parent.isDictionary() ? dict : parent);
  });
}

bool FormsLayer::IsValidField(const host::CosObj& field) {
  // Unwrap raises for a closed document; here that case becomes a plain false.
  try {
    auto f = Unwrap(field);
    return f && GuardFileAccess([&] { return f->handle.isDictionary(); });
  } catch (const host::HostError&) {
    return false;
  }
}

std::string FormsLayer::FieldQualifiedName(const host::CosObj& field) {
  auto f = Unwrap(field);
  if (!f) return {};
  return GuardFileAccess([&] { return QualifiedFieldName(f->handle); });
}

int FormsLayer::WidgetRotation(const host::CosObj& widget) {
  auto w = Unwrap(widget);
  if (!w) return 0;
  return GuardFileAccess([&] {
    QPDFObjectHandle rotation = DictKey(DictKey(w->handle, "/MK"), "/R");
    if (!rotation.isNumber()) return 0;
    // The angle is truncated first, then reduced to the range -359 to 359; e.g. 450.7 gives 90 and
    // -90 gives 270. An infinite R makes fmod return NaN, which the next check rejects.
    const double degrees = std::fmod(std::trunc(rotation.getNumericValue()), 360.0);
    if (!std::isfinite(degrees)) return 0;
    return static_cast<int>(degrees < 0 ? degrees + 360 : degrees);
  });
}

bool FormsLayer::DefaultTextAppearance(const host::CosObj& field, host::FormsTextAppearance* out) {
  auto f = Unwrap(field);
  if (!f || out == nullptr) return false;
  return GuardFileAccess([&] {
    if (!f->handle.isDictionary()) return false;
    QPDFObjectHandle form = FormOf(*f->core);
    QPDFObjectHandle da = InheritedFieldValue(f->handle, "/DA");
    // InheritedFieldValue stops at the first non-null DA, so a non-string DA in the chain also
    // falls through to the form's.
    if (!da.isString() && !form.isNull()) da = form.getKey("/DA");
    QPDFObjectHandle quadding = InheritedFieldValue(f->handle, "/Q");
    if (!quadding.isNumber() && !form.isNull()) quadding = form.getKey("/Q");

    // With no DA string, the record gets the parser's defaults: scaling 100, size 0 and gray
    // colours.
    const DefaultAppearance appearance = ParseDefaultAppearance(da.isString() ? da.getStringValue() : "");
    host::FormsTextAppearance record;
    record.charSpacing = host::FloatToFixed(appearance.charSpacing);
    record.wordSpacing = host::FloatToFixed(appearance.wordSpacing);
    record.hScale = host::FloatToFixed(appearance.horizontalScaling);
    record.fontSize = host::FloatToFixed(appearance.fontSize);
    record.fillColor = ToColor(appearance.fill);
    record.strokeColor = ToColor(appearance.stroke);
    record.renderMode = appearance.renderMode;
    // A fractional Q is truncated toward zero; e.g. 1.9 gives 1.
    record.quadding = quadding.isNumber() ? ClampToInt(quadding.getNumericValue()) : 0;
    if (!appearance.fontResource.empty()) {
      record.fontName = atoms_.Atom(FontName(*f->core, appearance.fontResource));
    }
    *out = record;
    return true;
  });
}

bool FormsLayer::WidgetBorderWidth(const host::CosObj& widget, std::int32_t* width) {
  auto w = Unwrap(widget);
  if (!w || width == nullptr) return false;
  return GuardFileAccess([&] {
    if (!w->handle.isDictionary()) return false;
    double value = 1;
    QPDFObjectHandle style = w->handle.getKey("/BS");
    QPDFObjectHandle border = w->handle.getKey("/Border");
    // A BS dictionary takes precedence even when it has no W; Border is then ignored and the width
    // stays 1.
    if (style.isDictionary()) {
      QPDFObjectHandle styleWidth = style.getKey("/W");
      if (styleWidth.isNumber()) value = styleWidth.getNumericValue();
    } else if (border.isArray() && border.getArrayNItems() >= 3 && border.getArrayItem(2).isNumber()) {
      value = border.getArrayItem(2).getNumericValue();
    }
    // The negated test also rejects NaN.
    if (!(value > 0)) return false;
    // A hairline under one point still shows: it counts as 1.
    *width = std::max(1, ClampToInt(std::round(value)));
    return true;
  });
}

}  // namespace viewer::pdf
