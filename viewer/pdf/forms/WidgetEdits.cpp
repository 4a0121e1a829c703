/*
 * Deletes widgets from a document and copies widgets between documents through a clipboard. Copy
 * flattens each widget into a standalone field dictionary: it drops the links to its parent, page
 * and kids, and takes over any field entries it inherits. The result, with its DA font resource,
 * is copied into a private empty qpdf document (the store), so the snapshot no longer depends on
 * the source document. PasteOnto copies each snapshot into the target document and gives it a
 * partial name no field there uses. It then links the copy into the page's Annots and the form's
 * Fields, and adds the font to the form's DR when that name is missing. Both raise for objects
 * that are not from this host.
 */
#include "viewer/pdf/forms/WidgetEdits.h"

#include <set>
#include <string>

#include <qpdf/QPDF.hh>

#include "viewer/pdf/QpdfErrors.h"
#include "viewer/pdf/cos/QpdfCosObj.h"
#include "viewer/pdf/doc/QpdfAnnot.h"
#include "viewer/pdf/forms/DefaultAppearance.h"
#include "viewer/pdf/forms/FieldChain.h"

namespace viewer::pdf {

namespace {

// Direct objects nest this deep at most in what is copied; deeper parts
// (only a hostile file has them) are left out.
constexpr int kMaxDirectDepth = 100;

// Entries a widget takes over from its field when it becomes a field of its own.
const char* const kFieldEntries[] = {"/FT", "/Ff",  "/V",  "/DV", "/DA",     "/Q",  "/DS",
                                     "/RV", "/Opt", "/TI", "/I",  "/MaxLen", "/TU", "/TM"};

struct Unwrapped {
  DocumentCoreRef core;
  QPDFObjectHandle handle;
};

Unwrapped Unwrap(const host::CosObj& obj) {
  const auto* impl = dynamic_cast<const QpdfCosObj*>(obj.RawImpl());
  // Unlike the forms layer's lookups, editing treats a foreign object as an error rather than as
  // nothing.
  if (impl == nullptr) host::RaiseHostError(host::kErrBadParameter, "not an object of this host");
  impl->Core()->Qpdf();
  return {impl->Core(), impl->Handle()};
}

// A copy of value made of objects of `to` (value belongs to another document).
QPDFObjectHandle CopyInto(QPDF& to, QPDFObjectHandle value, int depth = 0) {
  // copyForeignObject also copies everything the indirect object reaches. The depth limit counts
  // only direct nesting, and anything past it is replaced by null.
  if (value.isIndirect()) return to.copyForeignObject(value);
  if (depth > kMaxDirectDepth) return QPDFObjectHandle::newNull();
  if (value.isArray()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newArray();
    for (QPDFObjectHandle& item : value.aitems()) copy.appendItem(CopyInto(to, item, depth + 1));
    return copy;
  }
  if (value.isDictionary()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
    for (auto& [key, item] : value.ditems()) copy.replaceKey(key, CopyInto(to, item, depth + 1));
    return copy;
  }
  // Scalars such as numbers, names and strings are copied as they are.
  return value.shallowCopy();
}

void RemoveFromArray(QPDFObjectHandle array, const QPDFObjectHandle& widget) {
  if (!array.isArray()) return;
  // Walking backwards keeps unvisited indices valid after an erase, and every matching entry is
  // removed, duplicates included.
  for (int i = array.getArrayNItems() - 1; i >= 0; --i) {
    if (SameAnnotation(array.getArrayItem(i), widget)) array.eraseItem(i);
  }
}

QPDFObjectHandle FormOf(QPDF& qpdf) { return DictKey(qpdf.getRoot(), "/AcroForm"); }

// The value at key of dict, made an empty dictionary or array first when it is not one.
QPDFObjectHandle Ensure(QPDFObjectHandle dict, const std::string& key, bool array) {
  QPDFObjectHandle value = dict.getKey(key);
  // A missing entry, or one of the wrong type (e.g. a number under /Fields), is replaced by a new
  // empty container, and the old value is discarded.
  if (array ? !value.isArray() : !value.isDictionary()) {
    value = array ? QPDFObjectHandle::newArray() : QPDFObjectHandle::newDictionary();
    dict.replaceKey(key, value);
  }
  return value;
}

// The names (as UTF-8) of the fields of the document's widgets and of the
// form's top fields.
std::set<std::string> UsedFieldNames(QPDF& qpdf) {
  std::set<std::string> names;
  for (QPDFObjectHandle page : qpdf.getAllPages()) {
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (!annots.isArray()) continue;
    // Names are compared as UTF-8, so the same name in PDFDocEncoding and in UTF-16 counts as one.
    for (QPDFObjectHandle annot : annots.aitems()) names.insert(PdfTextToUtf8(QualifiedFieldName(annot)));
  }
  QPDFObjectHandle fields = DictKey(FormOf(qpdf), "/Fields");
  if (fields.isArray()) {
    for (QPDFObjectHandle field : fields.aitems()) names.insert(PdfTextToUtf8(QualifiedFieldName(field)));
  }
  return names;
}

std::string UniqueName(const std::string& base, const std::set<std::string>& used) {
  // For example, when "Name" and "Name_1" are both taken, the result is "Name_2".
  if (!used.count(base)) return base;
  for (int n = 1;; ++n) {
    std::string candidate = base + "_" + std::to_string(n);
    if (!used.count(candidate)) return candidate;
  }
}

}  // namespace

struct WidgetClipboard::Snapshot {
  QPDFObjectHandle dict;  // direct; what it refers to is in the store
  std::string name;       // the field's own partial name, UTF-8
  std::string fontResource;
  QPDFObjectHandle font;  // the form's font resource of that name, or null
};

WidgetClipboard::WidgetClipboard() = default;
WidgetClipboard::~WidgetClipboard() = default;
bool WidgetClipboard::IsEmpty() const { return snapshots_.empty(); }
int WidgetClipboard::Count() const { return static_cast<int>(snapshots_.size()); }

void DeleteWidget(const host::PDAnnot& annot) {
  Unwrapped w = Unwrap(annot.GetCosObj());
  QPDF& qpdf = w.core->Qpdf();
  GuardFileAccess([&] {
    // The widget is removed from every page's Annots, its parent's Kids and the form's Fields; the
    // parent field itself stays.
    for (QPDFObjectHandle page : qpdf.getAllPages()) RemoveFromArray(page.getKey("/Annots"), w.handle);
    RemoveFromArray(DictKey(DictKey(w.handle, "/Parent"), "/Kids"), w.handle);
    RemoveFromArray(DictKey(FormOf(qpdf), "/Fields"), w.handle);
  });
  w.core->MarkChanged();
}

void WidgetClipboard::Copy(const std::vector<host::PDAnnot>& widgets) {
  auto store = std::make_unique<QPDF>();
  store->emptyPDF();
  std::vector<Snapshot> snapshots;
  for (const host::PDAnnot& annot : widgets) {
    Unwrapped w = Unwrap(annot.GetCosObj());
    GuardFileAccess([&] {
      if (!w.handle.isDictionary()) return;
      QPDFObjectHandle flat = QPDFObjectHandle::newDictionary();
      for (auto& [key, value] : w.handle.ditems()) {
        // The copy becomes a standalone field-widget: T is chosen anew and P is set to the target
        // page when the copy is pasted.
        if (key != "/Parent" && key != "/P" && key != "/T" && key != "/Kids") flat.replaceKey(key, value);
      }
      QPDFObjectHandle form = FormOf(w.core->Qpdf());
      for (const char* key : kFieldEntries) {
        QPDFObjectHandle value = InheritedFieldValue(w.handle, key);
        // A copy pasted into another document keeps the form's defaults too.
        if (value.isNull() && (std::string(key) == "/DA" || std::string(key) == "/Q")) value = DictKey(form, key);
        // Entries the widget carries itself take precedence over inherited ones.
        if (!flat.hasKey(key) && !value.isNull()) flat.replaceKey(key, value);
      }
      Snapshot s;
      const std::string qualified = PdfTextToUtf8(QualifiedFieldName(w.handle));
      // Only the last part of the qualified name is kept; e.g. "address.city" gives "city".
      s.name = qualified.substr(qualified.rfind('.') == std::string::npos ? 0 : qualified.rfind('.') + 1);
      if (s.name.empty()) s.name = "Field";
      QPDFObjectHandle da = flat.getKey("/DA");
      s.fontResource = da.isString() ? ParseDefaultAppearance(da.getStringValue()).fontResource : "";
      QPDFObjectHandle font = s.fontResource.empty()
                                  ? QPDFObjectHandle::newNull()
                                  : DictKey(DictKey(DictKey(form, "/DR"), "/Font"), "/" + s.fontResource);
      s.font = font.isNull() ? font : CopyInto(*store, font);
      // flat is direct, so it is rebuilt, and the indirect objects it refers to are copied into
      // the store.
      s.dict = CopyInto(*store, flat);
      snapshots.push_back(std::move(s));
    });
  }
  // The store's streams read their data from the documents until they own it.
  GuardFileAccess([&] {
    for (QPDFObjectHandle& obj : store->getAllObjects()) {
      // The raw, still-encoded bytes are copied so the data still matches the stream's own
      // filters.
      if (obj.isStream()) obj.replaceStreamData(obj.getRawStreamData(), QPDFObjectHandle(), QPDFObjectHandle());
    }
  });
  // Later copies out of the store take stream data at copy time instead of reading it from the
  // store afterwards.
  store->setImmediateCopyFrom(true);
  // Both members are set only at the end, so a raise partway through copying leaves the previous
  // clipboard contents as they were.
  store_ = std::move(store);
  snapshots_ = std::move(snapshots);
}

std::vector<host::PDAnnot> WidgetClipboard::PasteOnto(const host::PDPage& page) {
  Unwrapped p = Unwrap(page->GetCosObj());
  QPDF& qpdf = p.core->Qpdf();
  std::vector<QPDFObjectHandle> pasted;
  GuardFileAccess([&] {
    QPDFObjectHandle root = qpdf.getRoot();
    QPDFObjectHandle form = root.getKey("/AcroForm");
    // A missing or non-dictionary AcroForm is replaced by a new indirect dictionary.
    if (!form.isDictionary()) {
      form = qpdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      root.replaceKey("/AcroForm", form);
    }
    QPDFObjectHandle fields = Ensure(form, "/Fields", true);
    QPDFObjectHandle annots = Ensure(p.handle, "/Annots", true);
    // The set of used names grows with each pasted name, so two snapshots with the same name, or a
    // repeated paste, get distinct names.
    std::set<std::string> used = UsedFieldNames(qpdf);
    for (Snapshot& s : snapshots_) {
      // Each paste makes new objects, so pasting twice never shares dictionaries between the
      // copies.
      QPDFObjectHandle dict = CopyInto(qpdf, s.dict);
      const std::string name = UniqueName(s.name, used);
      used.insert(name);
      dict.replaceKey("/T", QPDFObjectHandle::newString(Utf8ToPdfText(name)));
      dict.replaceKey("/P", p.handle);
      QPDFObjectHandle widget = qpdf.makeIndirectObject(dict);
      annots.appendItem(widget);
      fields.appendItem(widget);
      if (!s.font.isNull()) {
        QPDFObjectHandle fonts = Ensure(Ensure(form, "/DR", false), "/Font", false);
        // An existing font resource of the same name is kept, and the pasted DA then uses the
        // target document's font.
        if (!fonts.hasKey("/" + s.fontResource)) fonts.replaceKey("/" + s.fontResource, CopyInto(qpdf, s.font));
      }
      pasted.push_back(widget);
    }
  });
  p.core->MarkChanged();
  std::vector<host::PDAnnot> widgets;
  // The pasted widgets are wrapped as host annotations only after all the edits are done and the
  // document is marked changed.
  for (const QPDFObjectHandle& widget : pasted) widgets.push_back(page->AnnotFromCosObj(WrapCosObj(p.core, widget)));
  return widgets;
}

}  // namespace viewer::pdf
