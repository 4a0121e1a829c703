// Feeds form-field widgets and their fields to the forms layer. The input is
// PDF object syntax in sections split by NUL bytes: section 0 is the form
// dictionary, every further section an object, and "@n" in any section
// refers to the object of section n (so parents, kids and cycles can be
// written). Every dictionary section is also an annotation of the page.
// Each widget's field, name, rotation, border and default appearance are
// read, and read again into block properties as the conversion plug-in
// reads them (the last widget is then taken off the page); then the widgets are copied, pasted onto the page and the
// first one deleted, and the document is written. docs/fuzzing.md says how to run it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>

#include "FieldReaderRun.h"
#include "support/HostDoubles.h"
#include "viewer/pdf/PdfDocument.h"
#include "viewer/pdf/doc/QpdfDocument.h"
#include "viewer/pdf/forms/FormsLayer.h"
#include "viewer/pdf/forms/WidgetEdits.h"

namespace {

constexpr std::size_t kMaxSections = 32;

std::vector<std::string> Sections(const std::string& data) {
  std::vector<std::string> sections;
  std::size_t start = 0;
  while (sections.size() < kMaxSections) {
    const std::size_t end = data.find('\0', start);
    sections.push_back(data.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return sections;
}

// "@n" becomes a reference to the object of section n.
std::string WithReferences(std::string text, std::vector<QPDFObjectHandle>& objects) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
    if (at + 1 >= text.size() || text[at + 1] < '0' || text[at + 1] > '9') continue;
    const std::size_t n = static_cast<std::size_t>(text[at + 1] - '0');
    if (n >= objects.size()) continue;
    const std::string ref = " " + std::to_string(objects[n].getObjectID()) + " 0 R ";
    text.replace(at, 2, ref);
    at += ref.size() - 1;
  }
  return text;
}

QPDFObjectHandle Parse(QPDF& qpdf, const std::string& text) {
  try {
    return QPDFObjectHandle::parse(&qpdf, text, "fuzz");
  } catch (const std::exception&) {
    return QPDFObjectHandle::newNull();
  }
}

template <typename Fn>
void Tolerating(Fn&& fn) {
  try {
    fn();
  } catch (const host::HostError&) {
    // A damaged form is reported as a host error; that is allowed.
  }
}

void ReadWidget(viewer::pdf::FormsLayer& forms, const host::CosObj& widget) {
  const host::CosObj field = forms.FieldFromWidget(widget);
  forms.IsValidField(field);
  forms.FieldQualifiedName(field);
  forms.WidgetRotation(widget);
  std::int32_t width = 0;
  if (forms.WidgetBorderWidth(widget, &width) && width <= 0) __builtin_trap();
  host::FormsTextAppearance appearance;
  forms.DefaultTextAppearance(field, &appearance);
  forms.DefaultTextAppearance(widget, &appearance);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static korvid::test::TestAtoms atoms;
  static korvid::test::SilentEvents events;
  const std::vector<std::string> sections = Sections(std::string(reinterpret_cast<const char*>(bytes), size));

  auto doc = viewer::pdf::PdfDocument::Create(events, atoms);
  host::PDPage page = doc->CreatePage(-1, {0, 792 * host::fixedOne, 612 * host::fixedOne, 0});
  QPDF& qpdf = dynamic_cast<viewer::pdf::QpdfDocument&>(*doc).Core()->Qpdf();
  std::vector<QPDFObjectHandle> objects;
  for (std::size_t i = 0; i < sections.size(); ++i)
    objects.push_back(qpdf.makeIndirectObject(QPDFObjectHandle::newNull()));
  QPDFObjectHandle annots = QPDFObjectHandle::newArray();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    QPDFObjectHandle value = Parse(qpdf, WithReferences(sections[i], objects));
    if (value.isIndirect()) value = QPDFObjectHandle::newArray({value});
    qpdf.replaceObject(objects[i].getObjGen(), value);
    if (i > 0 && value.isDictionary()) annots.appendItem(objects[i]);
  }
  qpdf.getRoot().replaceKey("/AcroForm", objects[0]);
  QPDFObjectHandle pageDict = qpdf.getAllPages().front();
  pageDict.replaceKey("/Annots", annots);

  viewer::pdf::FormsLayer forms(atoms);
  viewer::pdf::WidgetClipboard clipboard;
  std::vector<host::PDAnnot> widgets;
  for (int i = 0; i < page->NumAnnots(); ++i) {
    host::PDAnnot annot = page->GetAnnot(i);
    widgets.push_back(annot);
    Tolerating([&] { ReadWidget(forms, annot.GetCosObj()); });
  }
  ReadAsTheConversionDoes(
      forms, [&](host::ASAtom atom) { return atoms.Text(atom); }, page, widgets);
  Tolerating([&] { clipboard.Copy(widgets); });
  Tolerating([&] {
    for (const host::PDAnnot& pasted : clipboard.PasteOnto(page)) ReadWidget(forms, pasted.GetCosObj());
  });
  if (!widgets.empty()) Tolerating([&] { viewer::pdf::DeleteWidget(widgets.front()); });
  Tolerating([&] { doc->WriteToMemory(); });
  return 0;
}
