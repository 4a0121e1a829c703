/*
 * Implements PdfDocument on qpdf. Open and Create build a QPDF instance and wrap it in a
 * DocumentCore that is shared with the pages and objects handed out; the QpdfDocument registers
 * itself as the core's owner and detaches the core when destroyed. Reads go through the core's
 * Qpdf() inside GuardFileAccess, edits end with MarkChanged, and Save writes the whole document
 * through AtomicFileWriter, announced to DocumentEvents before and after. WriteToMemory gives
 * in-memory copies, the display kind with widgets retyped and encryption dropped.
 */
#include "viewer/pdf/doc/QpdfDocument.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <optional>
#include <vector>

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include "viewer/pdf/QpdfErrors.h"
#include "viewer/pdf/cos/FixedReal.h"
#include "viewer/pdf/cos/QpdfCosDoc.h"
#include "viewer/pdf/cos/QpdfCosObj.h"
#include "viewer/pdf/doc/AtomicFileWriter.h"
#include "viewer/pdf/doc/CachedFileInputSource.h"
#include "viewer/pdf/doc/QpdfPage.h"

namespace viewer::pdf {
namespace {

std::unique_ptr<QPDF> NewQpdf() {
  auto qpdf = std::make_unique<QPDF>();
  // Damage that qpdf repairs is no concern of the user's; it must not
  // reach the terminal either.
  qpdf->setSuppressWarnings(true);
  return qpdf;
}

// Whole ASFixed values are written as PDF integers, so 3 * fixedOne becomes 3; others become reals
// with the decimals FewestDecimalsFor picks for the value.
QPDFObjectHandle FixedNumber(host::ASFixed value) {
  if (value % host::fixedOne == 0) return QPDFObjectHandle::newInteger(value / host::fixedOne);
  return QPDFObjectHandle::newReal(host::FixedToFloat(value), FewestDecimalsFor(value), false);
}

// Corners are ordered so the array always reads lower-left then upper-right, whichever way the
// rectangle was given.
QPDFObjectHandle RectArray(const host::ASFixedRect& r) {
  return QPDFObjectHandle::newArray({FixedNumber(std::min(r.left, r.right)), FixedNumber(std::min(r.bottom, r.top)),
                                     FixedNumber(std::max(r.left, r.right)), FixedNumber(std::max(r.bottom, r.top))});
}

// Only text is lowercased, so part must already be lower case.
bool ContainsNoCase(std::string text, std::string_view part) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find(part) != std::string::npos;
}

// What a person can do something about, in place of qpdf's account of its
// repair attempts: a file cut short, a file that is no PDF, a looping page
// tree; else qpdf's own words without the path.
std::string DamageReason(const std::string& path, const QPDFExc& e) {
  const std::string message = e.getMessageDetail();
  // Checked first, so a looping page tree is reported whatever the file's head and tail hold.
  if (ContainsNoCase(message, "loop")) return "its page tree loops back on itself";
  std::ifstream in(path, std::ios::binary);
  std::string head(1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  // Only the first 1024 bytes are searched; a header placed further in counts as missing.
  if (head.find("%PDF-") == std::string::npos) return "it is not a PDF file (it has no %PDF- header)";
  constexpr std::streamoff kTail = 1024;
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // For a file under 1024 bytes the tail read starts at 0 and covers the whole file.
  in.seekg(std::max<std::streamoff>(0, size - kTail));
  std::string tail(static_cast<std::size_t>(std::min(size, kTail)), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (tail.find("%%EOF") == std::string::npos) return "the file is cut short (it does not end with %%EOF)";
  return message;
}

}  // namespace

std::unique_ptr<PdfDocument> PdfDocument::Open(const std::string& path, DocumentEvents& events, AtomResolver& atoms,
                                               const std::string& password) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // These checks run before qpdf, so the commonest problems get a plain message.
  if (!fs::exists(status)) host::RaiseHostError(host::kErrFileNotFound, "there is no such file");
  if (fs::is_directory(status)) host::RaiseHostError(host::kErrBadFile, "it is a folder, not a file");
  // Only a regular file whose size could be read counts as empty; anything else goes on to qpdf.
  if (fs::is_regular_file(status) && fs::file_size(path, ec) == 0 && !ec)
    host::RaiseHostError(host::kErrBadFile, "the file is empty");
  auto qpdf = NewQpdf();
  TranslateQpdfErrors(host::kErrBadFile, [&] {
    try {
      qpdf->processInputSource(std::make_shared<CachedFileInputSource>(path), password.c_str());
      qpdf->getAllPages();  // a page tree that cannot be walked makes the file unusable
    } catch (const QPDFExc& e) {
      // A password failure raises kErrPassword, with a message telling whether no password or a
      // wrong one was given.
      if (e.getErrorCode() == qpdf_e_password)
        host::RaiseHostError(pdf::kErrPassword,
                             password.empty() ? "no password was given" : "the password given is not the file's");
      host::RaiseHostError(host::kErrBadFile, DamageReason(path, e));
    }
  });
  // The core is built only once the file has opened and its page tree was walked.
  auto core = std::make_shared<DocumentCore>(std::move(qpdf), atoms, events);
  return std::make_unique<QpdfDocument>(std::move(core), path);
}

std::unique_ptr<PdfDocument> PdfDocument::Create(DocumentEvents& events, AtomResolver& atoms) {
  auto qpdf = NewQpdf();
  // emptyPDF makes a document with a catalog and an empty page tree; it has no path until a save.
  TranslateQpdfErrors(host::kErrGeneral, [&] { qpdf->emptyPDF(); });
  auto core = std::make_shared<DocumentCore>(std::move(qpdf), atoms, events);
  return std::make_unique<QpdfDocument>(std::move(core), std::string());
}

QpdfDocument::QpdfDocument(DocumentCoreRef core, std::string path) : core_(std::move(core)), path_(std::move(path)) {
  core_->SetOwner(this);
}

QpdfDocument::~QpdfDocument() { core_->Detach(); }

int QpdfDocument::NumPages() const {
  QPDF& qpdf = core_->Qpdf();
  return GuardFileAccess([&] { return static_cast<int>(qpdf.getAllPages().size()); });
}

host::PDPage QpdfDocument::AcquirePage(int index) {
  QPDF& qpdf = core_->Qpdf();
  return GuardFileAccess([&] {
    const auto& pages = qpdf.getAllPages();
    if (index < 0 || index >= static_cast<int>(pages.size())) host::RaiseHostError(host::kErrPageRange);
    // Each call wraps the page handle in a new QpdfPage that shares the core.
    return host::PDPage(std::make_shared<QpdfPage>(core_, pages[static_cast<size_t>(index)]));
  });
}

host::CosDoc QpdfDocument::GetCosDoc() { return host::CosDoc(std::make_shared<QpdfCosDoc>(core_)); }

host::CosObj QpdfDocument::Catalog() {
  QPDF& qpdf = core_->Qpdf();
  return GuardFileAccess([&] { return WrapCosObj(core_, qpdf.getRoot()); });
}

std::int32_t QpdfDocument::Permissions() const {
  QPDF& qpdf = core_->Qpdf();
  return GuardFileAccess([&]() -> std::int32_t {
    // An unencrypted file, and an encrypted one without an integer /P, grants every permission.
    if (!qpdf.isEncrypted()) return host::kPDPermAll;
    QPDFObjectHandle p = qpdf.getTrailer().getKey("/Encrypt").getKey("/P");
    if (!p.isInteger()) return host::kPDPermAll;
    // Stored either signed or as its unsigned 32-bit pattern.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p.getIntValue()));
  });
}

host::AVDoc* QpdfDocument::GetAVDoc() const { return core_->Events().AVDocOf(*this); }

void QpdfDocument::Save(const host::ASPathName& path, int saveFlags) {
  if (path.IsNull()) host::RaiseHostError(host::kErrBadParameter, "no path to save to");
  // On failure DidSave is still reported, with the current error code, before the exception goes
  // on; the path and the needs-save flag change only after a successful write.
  core_->Events().WillSave(*this, saveFlags);
  try {
    WriteTo(path.Str());
  } catch (...) {
    core_->Events().DidSave(*this, host::CurrentErrorCode());
    throw;
  }
  path_ = path.Str();
  core_->ClearFlags(host::kPDDocNeedsSave);
  core_->Events().DidSave(*this, host::kErrNone);
}

void QpdfDocument::WriteTo(const std::string& path) {
  QPDF& qpdf = core_->Qpdf();
  // qpdf writes only what the trailer reaches, so every save also drops
  // unused objects.
  AtomicFileWriter(failWritesAfter_).Replace(path, [&](Pipeline& out) {
    QPDFWriter writer(qpdf);
    writer.setOutputPipeline(&out);
    writer.write();
  });
}

namespace {

// Widget annotations written as stamps for the time of one write: renderers
// draw a stamp's appearance (chosen by /AS) and honour its flags like a
// widget's, but leave widgets to a form layer.
class WidgetsAsStamps {
 public:
  explicit WidgetsAsStamps(QPDF& qpdf) {
    const QPDFObjectHandle stamp = QPDFObjectHandle::newName("/Stamp");
    for (QPDFObjectHandle page : qpdf.getAllPages()) {
      QPDFObjectHandle annots = page.getKey("/Annots");
      if (!annots.isArray()) continue;
      for (QPDFObjectHandle annot : annots.aitems()) {
        if (!annot.isDictionary() || !annot.getKey("/Subtype").isNameAndEquals("/Widget")) continue;
        annot.replaceKey("/Subtype", stamp);
        retyped_.push_back(annot);
      }
    }
  }
  // Runs when the write ends, by an exception too, so the in-memory document gets every /Widget
  // subtype back; copying is forbidden so the restore runs once.
  ~WidgetsAsStamps() {
    for (QPDFObjectHandle& annot : retyped_) annot.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
  }
  WidgetsAsStamps(const WidgetsAsStamps&) = delete;
  WidgetsAsStamps& operator=(const WidgetsAsStamps&) = delete;

 private:
  std::vector<QPDFObjectHandle> retyped_;
};

}  // namespace

std::string QpdfDocument::WriteToMemory(MemoryCopy kind) {
  QPDF& qpdf = core_->Qpdf();
  return TranslateQpdfErrors(host::kErrGeneral, [&] {
    std::optional<WidgetsAsStamps> stamps;
    // The retyping lasts as long as stamps lives, which spans the write below.
    if (kind == MemoryCopy::ForDisplay) stamps.emplace(qpdf);
    QPDFWriter writer(qpdf);
    // A renderer is handed the opened document: it needs no password.
    if (kind == MemoryCopy::ForDisplay) writer.setPreserveEncryption(false);
    writer.setOutputMemory();
    writer.write();
    // QPDFWriter hands ownership of the buffer to the caller; its bytes are copied into the
    // returned string.
    const std::unique_ptr<Buffer> buffer(writer.getBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  });
}

// afterIndex -1 puts the new page first, otherwise it follows the page at afterIndex: afterIndex 2
// in a five-page document makes the new page index 3, which is the page returned.
host::PDPage QpdfDocument::CreatePage(int afterIndex, const host::ASFixedRect& mediaBox) {
  QPDF& qpdf = core_->Qpdf();
  GuardFileAccess([&] {
    const auto pages = qpdf.getAllPages();
    if (afterIndex < -1 || afterIndex >= static_cast<int>(pages.size())) host::RaiseHostError(host::kErrPageRange);
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", RectArray(mediaBox));
    page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    // Empty resources and an empty content stream make a blank page.
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&qpdf, ""));
    // The page is made indirect before it enters the page tree.
    page = qpdf.makeIndirectObject(page);
    if (afterIndex >= 0) {
      qpdf.addPageAt(page, false, pages[static_cast<size_t>(afterIndex)]);
    } else if (pages.empty()) {
      // With no pages yet, addPage creates the first one.
      qpdf.addPage(page, true);
    } else {
      qpdf.addPageAt(page, true, pages.front());
    }
  });
  core_->MarkChanged();
  return AcquirePage(afterIndex + 1);
}

void QpdfDocument::Close() { core_->Events().CloseRequested(*this); }

int QpdfDocument::PageIndexOf(const host::CosObj& pageDict) const {
  const auto* impl = dynamic_cast<const QpdfCosObj*>(pageDict.RawImpl());
  // Objects of another implementation or another document, and direct dictionaries, are never
  // taken for a page and give -1.
  if (impl == nullptr || impl->Core() != core_ || !impl->Handle().isIndirect()) return -1;
  QPDF& qpdf = core_->Qpdf();
  try {
    // An object that findPage cannot find among the pages makes it throw, which is answered as -1.
    return qpdf.findPage(impl->Handle().getObjGen());
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace viewer::pdf
