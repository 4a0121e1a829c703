// A generated form of 1,000 pages with 20 text widgets on each (every widget
// a kid of its page's parent field, which carries the kind and the default
// appearance) converted by the document command of the conversion plug-in
// and saved, in the viewer with both plug-ins loaded from the build's
// plug-ins folder; measured against a bare qpdf program that opens the same
// file, walks the same widgets with their parent chains, tokenizes their
// default appearance, and writes the file again. The ratio is printed after
// the table (aim: within 2x).
#include <benchmark/benchmark.h>

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <set>
#include <string>

#include "bench/RatioReporter.h"
#include "support/HostHarness.h"
#include "support/TempDir.h"
#include "viewer/core/Document.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/Host.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 1000;
constexpr int kWidgetsPerPage = 20;

void WriteForm(const fs::path& path) {
  QPDF qpdf;
  qpdf.emptyPDF();
  QPDFPageDocumentHelper pages(qpdf);
  QPDFObjectHandle fields = QPDFObjectHandle::newArray();
  for (int p = 0; p < kPages; ++p) {
    QPDFObjectHandle page = qpdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> /Annots [] >>"));
    QPDFObjectHandle parent = qpdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /FT /Tx /DA (/Helv 10 Tf 0.2 Tc 0 0 1 rg) /Kids [] /T (p" + std::to_string(p) + ") >>"));
    for (int i = 0; i < kWidgetsPerPage; ++i) {
      const int top = 780 - 38 * i;
      QPDFObjectHandle widget = qpdf.makeIndirectObject(QPDFObjectHandle::parse(
          "<< /Type /Annot /Subtype /Widget /F 4 /Q 1 /MK << /BG [1 1 0.8] >> /T (f" + std::to_string(i) +
          ") /Rect [20 " + std::to_string(top - 30) + " 300 " + std::to_string(top) + "] >>"));
      widget.replaceKey("/Parent", parent);
      parent.getKey("/Kids").appendItem(widget);
      page.getKey("/Annots").appendItem(widget);
    }
    fields.appendItem(parent);
    pages.addPage(page, false);
  }
  QPDFObjectHandle form = QPDFObjectHandle::parse(
      "<< /DR << /Font << /Helv << /Type /Font /Subtype /Type1 "
      "/BaseFont /Helvetica >> >> >> >>");
  form.replaceKey("/Fields", fields);
  qpdf.getRoot().replaceKey("/AcroForm", qpdf.makeIndirectObject(form));
  QPDFWriter writer(qpdf, path.string().c_str());
  writer.write();
}

struct Fixture {
  korvid::testing::TempDir scratch;
  fs::path form = scratch.Path() / "form.pdf";
  fs::path saved = scratch.Path() / "saved.pdf";
  Fixture() { WriteForm(form); }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void ConvertAndSave(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    korvid::testing::HostHarness harness({.loadPluginsFolder = true});
    viewer::Document& doc = harness.Host().Documents().Open(f.form.string(), true);
    host::AVMenuItem* item =
        harness.Host().AcroView().GetMenubar()->AcquireMenuItemByName("Zolt:MarkUp_AcroFormDocConversion");
    if (!item || !harness.Host().ChooseMenuItem(*item)) state.SkipWithError("the document command is not there");
    if (item) item->Release();
    doc.GetPDDoc()->Save(host::ASPathName(f.saved.string()), host::kPDSaveFull);
  }
}

// The field's keys a reader needs, inherited through the parent chain.
void WalkWidget(QPDFObjectHandle widget, std::string& sink) {
  std::set<QPDFObjGen> seen;
  std::string da;
  for (QPDFObjectHandle node = widget; node.isDictionary() && seen.insert(node.getObjGen()).second;
       node = node.getKey("/Parent")) {
    if (node.getKey("/T").isString()) sink += node.getKey("/T").getUTF8Value();
    if (da.empty() && node.getKey("/DA").isString()) da = node.getKey("/DA").getStringValue();
    if (node.getKey("/FT").isName()) sink += node.getKey("/FT").getName();
  }
  QPDFTokenizer tokenizer;
  tokenizer.allowEOF();
  auto input = std::make_shared<BufferInputSource>("DA", da);
  for (QPDFTokenizer::Token t = tokenizer.readToken(input, "DA");
       t.getType() != QPDFTokenizer::tt_eof && t.getType() != QPDFTokenizer::tt_bad;
       t = tokenizer.readToken(input, "DA"))
    sink += t.getValue();
  sink.push_back(static_cast<char>(widget.getKey("/Rect").getArrayNItems()));
}

void BareQpdf(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    QPDF qpdf;
    qpdf.processFile(f.form.string().c_str());
    std::string sink;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(qpdf).getAllPages()) {
      for (QPDFObjectHandle annot : page.getObjectHandle().getKey("/Annots").aitems()) {
        if (annot.getKey("/Subtype").isNameAndEquals("/Widget")) WalkWidget(annot, sink);
      }
    }
    benchmark::DoNotOptimize(sink);
    QPDFWriter writer(qpdf, f.saved.string().c_str());
    writer.write();
  }
}

BENCHMARK(ConvertAndSave)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BareQpdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  korvid::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Converted and saved (20,000 widgets)", "ConvertAndSave/iterations:1", "BareQpdf/iterations:1");
  benchmark::Shutdown();
  return 0;
}
