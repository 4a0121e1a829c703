/*
 * Builds a one-page PDF from a content stream, lets an optional callback add to that page, opens
 * the file and makes a page-content table over the document's atoms. Acquire, Release and
 * WriteBack all reach that table for Page() under one fixed owner id, so they act on the same
 * entry. PageBytes reads back what the page's Contents now hold, and Outline summarises an element
 * tree by kind.
 */
#include "PageContentFixture.h"

namespace korvid::test {

PageContentFixture::PageContentFixture(const std::string& content,
                                       const std::function<void(QPDF&, QPDFObjectHandle)>& build) {
  WritePdf(folder_ / "page.pdf", [&](QPDF& qpdf) {
    QPDFObjectHandle page = AddPage(qpdf, PageSpec{content, QPDFObjectHandle::newNull()});
    if (build) build(qpdf, page);
  });
  open_ = std::make_unique<OpenDoc>(folder_ / "page.pdf");
  table_ = viewer::pdf::MakePageContentTable(open_->atoms);
}

host::ExtensionID PageContentFixture::Owner() {
  // The address of a function-local static stays fixed for the life of the process and is unique
  // to it, so every call returns the same owner id.
  static char tag;
  return reinterpret_cast<host::ExtensionID>(&tag);
}

host::PDEContentRef PageContentFixture::Acquire() { return table_->AcquirePageContent(Page(), Owner()); }

void PageContentFixture::Release() { table_->ReleasePageContent(Page(), Owner()); }

void PageContentFixture::WriteBack(const host::PDEContentRef& content) {
  table_->SetPageContent(Page(), Owner(), content);
}

std::string PageContentFixture::PageBytes() {
  host::CosObj contents = Page()->GetCosObj().DictGet("Contents");
  if (contents.Type() == host::CosType::Stream) return contents.StreamDecoded(1 << 24);
  std::string joined;
  // An array of streams is joined with a | after each part, so the boundaries stay visible:
  // streams holding a and b give "a|b|".
  for (int i = 0; i < contents.ArrayLength(); ++i) joined += contents.ArrayGet(i).StreamDecoded(1 << 24) + "|";
  return joined;
}

QPDFObjectHandle NewStream(QPDF& qpdf, const std::string& dict, const std::string& data) {
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&qpdf, data);
  // Copies every key of the parsed dictionary into the new stream's own dictionary.
  for (const auto& [key, value] : QPDFObjectHandle::parse(dict).getDictAsMap()) stream.getDict().replaceKey(key, value);
  return stream;
}

namespace {

const char* KindName(host::PDEType type) {
  switch (type) {
    case host::PDEType::Text:
      return "Text";
    case host::PDEType::Path:
      return "Path";
    case host::PDEType::Image:
      return "Image";
    case host::PDEType::Form:
      return "Form";
    case host::PDEType::Container:
      return "Container";
    case host::PDEType::Shading:
      return "Shading";
    default:
      return "Other";
  }
}

}  // namespace

std::string Outline(const host::PDEContent& content) {
  std::string text;
  for (int i = 0; i < content.NumElems(); ++i) {
    host::PDEElementRef element = content.GetElem(i);
    if (!text.empty()) text += ' ';
    text += KindName(element->Type());
    if (element->Type() == host::PDEType::Form || element->Type() == host::PDEType::Container) {
      // Forms and containers are followed by their own outline in braces, as in Text Form{Path
      // Image}.
      text += "{" + Outline(*element->Content()) + "}";
    }
  }
  return text;
}

}  // namespace korvid::test
