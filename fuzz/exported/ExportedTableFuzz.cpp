// Calls the block tool's exported table as another plug-in would, with
// random rectangles, property names, values and colour codes, on a page
// that holds random stored blocks and two form fields. The input is the
// page's stored Blocks dictionary (PDF object syntax, without the << >>),
// a NUL byte, then the calls: each starts with a byte choosing selector 3, 4
// or 5, and takes its arguments from the bytes that follow. The calls run
// inside one undo step, which is then undone, redone and saved. No call may
// alert; everything else is the sanitizers' to judge. docs/fuzzing.md says
// how to build and run it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/host/MarkupContentHFTCalls.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "support/HostHarness.h"
#include "support/RawPdf.h"
#include "support/TempDir.h"
#include "viewer/core/DocumentManager.h"
#include "viewer/core/Host.h"

namespace {

using namespace markup_hft;

constexpr std::size_t kMaxCalls = 64;

const char* const kPropertyNames[] = {"Name",
                                      "fontname",
                                      "fontsize",
                                      "Rect",
                                      "ID",
                                      "Description",
                                      "backgroundcolor",
                                      "fillcolor",
                                      "strokecolor",
                                      "bordercolor",
                                      "ruler",
                                      "tabalignment",
                                      "tabalignchar",
                                      "Subtype",
                                      "Status",
                                      "fitmethod",
                                      "position",
                                      "textflow",
                                      "AcroForm",
                                      "AcroForm_Flags",
                                      "Korvid:field:name",
                                      "Korvid:",
                                      "Locked",
                                      "scale",
                                      "dpi",
                                      "defaultpdfpage",
                                      "maxlines",
                                      "Tab_1",
                                      "linewidth",
                                      "encoding"};

// The calls' arguments, read from the input; past its end every read is 0.
class Arguments {
 public:
  Arguments(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? bytes_[pos_++] : 0; }
  std::int32_t Int32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<std::int32_t>(v);
  }
  std::int32_t Coordinate() {
    const std::uint8_t kind = Byte();
    if (kind < 200) return static_cast<std::int32_t>(Byte()) * 4 + (kind & 3);  // on the page
    return Int32();
  }
  std::string Text() {
    const std::size_t length = Byte();
    std::string text;
    for (std::size_t i = 0; i < length && !Empty(); ++i) text += static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A one-page document with the fields "a" and "b" and the stored blocks.
std::string FormPdf(std::string_view blocks) {
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 6 0 R] >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Annots [5 0 R 6 0 R] "
      "/PieceInfo << /Korvid << /LastModified (D:20040101120000) /Private << /Version 7.0 /Blocks << " +
          std::string(blocks) + " >> >> >> >> >>",
      "<< /Length 0 >>\nstream\n\nendstream",
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T (a) /Rect [10 700 110 720] /F 4 /DA (/Helv 10 Tf 0 g) >>",
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T (b) /Rect [10 600 110 620] /F 6 >>"};
  return korvid::testing::RawPdf("1.7", objects);
}

struct Session {
  Session() { harness.AttachLinkedPlugin(&PIMain, &PIResources); }
  korvid::testing::TempDir folder;
  korvid::testing::HostHarness harness;
};

Session& TheSession() {
  // Kept to the end of the process (its statics outlive the exit handlers).
  static Session* session = new Session();
  return *session;
}

void NoAlertSince(std::size_t alerts) {
  if (TheSession().harness.FrontEnd().Alerts().size() != alerts) __builtin_trap();
}

void CallOne(const host::SelectorTable& table, viewer::Document& doc, Arguments& in, std::int32_t& lastID) {
  const std::size_t alerts = TheSession().harness.FrontEnd().Alerts().size();
  const std::uint8_t which = in.Byte();
  const std::uint8_t idChoice = in.Byte();
  const std::int32_t id = idChoice < 128 ? lastID : (idChoice < 240 ? idChoice - 128 : in.Int32());
  const std::uint8_t nameChoice = in.Byte();
  const std::string name = nameChoice < std::size(kPropertyNames) ? kPropertyNames[nameChoice] : in.Text();
  switch (which % 3) {
    case 0: {
      const host::AVRect rect{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()};
      const std::uint8_t annotChoice = in.Byte();
      host::PDAnnot annot;
      const host::PDPage page = doc.GetPDDoc()->AcquirePage(0);
      if (annotChoice % 3 < page->NumAnnots()) annot = page->GetAnnot(annotChoice % 3);
      const ConvertingAcroFormMode low = in.Byte();
      const ConvertingAcroFormMode mode = low | (static_cast<ConvertingAcroFormMode>(in.Byte()) << 8);
      const std::int32_t made =
          CallOr<kCreateMarkupContentBlockFromAnnotation>(table, kFailed, &doc, rect, annot, mode);
      if (made >= 0) lastID = made;
      break;
    }
    case 1:
      CallOr<kSetMarkupContentBlockTextProperty>(table, kFailed, &doc, id, name.c_str(),
                                                 host::ASText::FromUTF8(in.Text()));
      break;
    default: {
      host::PDColorValue color;
      color.space = static_cast<host::PDColorSpaceCode>(in.Byte());
      for (host::ASFixed& v : color.value) v = in.Int32();
      CallOr<kSetMarkupContentBlockColorProperty>(table, kFailed, &doc, id, name.c_str(), &color);
      break;
    }
  }
  NoAlertSince(alerts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  Session& session = TheSession();
  const std::uint8_t* end = bytes + size;
  const std::uint8_t* nul = std::find(bytes, end, std::uint8_t{0});
  const std::string path = session.folder.File("form.pdf");
  std::ofstream(path, std::ios::binary) << FormPdf(std::string_view(reinterpret_cast<const char*>(bytes), nul - bytes));
  const host::SelectorTable* table = Bind(session.harness.Host().Core());
  if (!table) __builtin_trap();

  viewer::Document* doc = nullptr;
  try {
    doc = &session.harness.Open(path);
  } catch (...) {
    return 0;  // a file the viewer cannot open
  }
  if (doc->GetPDDoc()->NumPages() < 1) {
    session.harness.Host().Documents().Close(*doc, true);
    return 0;
  }
  Arguments in(nul == end ? end : nul + 1, nul == end ? 0 : static_cast<std::size_t>(end - nul - 1));
  std::size_t alerts = session.harness.FrontEnd().Alerts().size();
  Call<kActivateCurrentPageBackup>(*table);
  NoAlertSince(alerts);
  std::int32_t lastID = 0;
  for (std::size_t calls = 0; calls < kMaxCalls && !in.Empty(); ++calls) CallOne(*table, *doc, in, lastID);
  alerts = session.harness.FrontEnd().Alerts().size();
  Call<kSetCurrentPageUndoBackup>(*table);
  NoAlertSince(alerts);
  host::RunQuietly([&] {
    if (CMarkupPageCollection* page = Service.GetDocMarkupPageCollection(doc)) {
      page->RestoreLastBackup();
      page->RedoLastBackup();
    }
    doc->GetPDDoc()->Save(host::ASPathName(session.folder.File("saved.pdf")), host::kPDSaveFull);
  });
  session.harness.Host().Documents().Close(*doc, true);
  session.harness.Settle();
  return 0;
}
