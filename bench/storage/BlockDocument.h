// The documents the storage benchmarks work on: 1,000 pages, blank or with
// 20 blocks drawn on every page and saved.
#pragma once

#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "support/BlockPages.h"

namespace korvid::bench {

inline constexpr int kPages = 1000;
inline constexpr int kBlocksPerPage = 20;

// 1,000 pages, each with a little content of its own.
inline void WriteBlankDocument(const std::string& path) {
  korvid::testing::WriteBlankPdf(path, kPages, [](QPDF& qpdf, QPDFObjectHandle& page, int index) {
    page.replaceKey("/Contents",
                    QPDFObjectHandle::newStream(&qpdf, "0 0 1 rg 10 10 " + std::to_string(index % 500) + " 20 re f\n"));
  });
}

// Every page of the document loaded, with 20 blocks drawn on it.
inline void DrawBlocks(korvid::testing::BlockPages& pages, viewer::Document& doc) {
  CMarkupDocCollection& collection = *pages.DocCollection(doc);
  collection.AcquirePages(0, kPages - 1);
  for (int page = 0; page < kPages; ++page) {
    CMarkupPageCollection& blocks = *collection.PageCollection(page);
    doc.View().SetPageNum(page);
    for (int i = 0; i < kBlocksPerPage; ++i) {
      BlockRef block = pages.NewBlock(blocks, {10 + 25 * i, 10 + 30 * i, 30 + 25 * i, 35 + 30 * i},
                                      i % 3 == 0 ? PropImage : PropText);
      block->PropertyList()->UpdateProperty("Description", std::string_view("block " + std::to_string(i)));
    }
  }
  doc.View().SetPageNum(0);
}

}  // namespace korvid::bench
