/*
 * Reads a page's content into a tree of elements by running the interpreter over it into a
 * builder, and writes edited content back. Read uses a fresh set of sources and a fresh font cache
 * on each call. WriteBack takes the sources that Read returned and stores the rewritten bytes of
 * each one with pending removals.
 */
#include "viewer/pdf/content/PageContentReader.h"

#include "viewer/pdf/content/PdeBuilder.h"

namespace viewer::pdf {

PageContentReader::PageContentReader(AtomResolver& atoms, InterpreterLimits limits) : atoms_(atoms), limits_(limits) {}

// The context is shared so the elements built here keep the document core and atom resolver after
// Read returns; the sources are returned alongside the root so removals can later be written back.
PageContent PageContentReader::Read(const DocumentCoreRef& core, QPDFObjectHandle page) {
  core->Qpdf();
  auto context = std::make_shared<PdeContext>(PdeContext{core, &atoms_});
  PdeBuilder builder(context);
  ContentSources sources(parser_);
  FontCache fonts(standardFonts_);
  ContentInterpreter(builder, sources, fonts, limits_).RunPage(page);
  return PageContent{builder.Root(), sources.All()};
}

// Sources without pending removals are left alone. Form streams get their data replaced in place,
// with null filter and decode parameters, so the new bytes are stored unencoded. MarkWritten keeps
// a second call from writing them again, and the core is marked changed only when something was
// written.
bool WriteBack(DocumentCore& core, const std::vector<ContentSourceRef>& sources) {
  QPDF& qpdf = core.Qpdf();
  bool wrote = false;
  for (const auto& source : sources) {
    if (!source->HasUnwrittenRemovals()) continue;
    QPDFObjectHandle owner = source->Owner();
    if (source->GetKind() == ContentSource::Kind::Page) {
      // A new stream: the old ones may be shared with other pages.
      owner.replaceKey("/Contents", QPDFObjectHandle::newStream(&qpdf, source->Rewritten()));
    } else {
      owner.replaceStreamData(source->Rewritten(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    }
    source->MarkWritten();
    wrote = true;
  }
  if (wrote) core.MarkChanged();
  return wrote;
}

}  // namespace viewer::pdf
