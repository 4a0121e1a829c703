/*
 * Keeps, per open document, the page collections loaded so far, and maps each open document to
 * that per-document object. Page collections are found by page dictionary, so a collection follows
 * its page when pages move and has its page number refreshed on lookup. Loading and page-wide
 * changes move the document's single page view to each page inside a ViewOnOtherPages scope, which
 * holds drawing back and returns the view afterwards. Loading is bracketed by KeepFlags and
 * RestoreFlags, which clear the document flags it set, except those accepted through
 * AcceptFlagChanges.
 */
#include "blocktool/collections/MarkupCollection.h"

#include <algorithm>

#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

std::unique_ptr<CDocMarkupCollectionMap> pMrkupCollectionMap;

ViewOnOtherPages::~ViewOnOtherPages() {
  // The page it showed is gone; the view stays where it is.
  host::RunQuietly([&] { view_.SetPageNum(page_); });
}

// --- CMarkupDocCollection ------------------------------------------------------------

CMarkupDocCollection::~CMarkupDocCollection() = default;

void CMarkupDocCollection::Initialize(host::AVDoc* doc) {
  avDoc_ = doc;
  pdDoc_ = doc ? doc->GetPDDoc() : nullptr;
  KeepFlags();
}

int CMarkupDocCollection::NumPages() const {
  // No PDDoc, or a failing call, counts as no pages.
  return host::RunQuietly([&] { return pdDoc_ ? pdDoc_->NumPages() : 0; }, 0);
}

std::optional<host::CosObj> CMarkupDocCollection::PageDictionary(int page) const {
  // Callers check pdDoc_ first; a page that cannot be acquired gives nothing instead of an error.
  return host::RunQuietly([&] { return std::optional(pdDoc_->AcquirePage(page)->GetCosObj()); },
                          std::optional<host::CosObj>());
}

CMarkupPageCollection* CMarkupDocCollection::PageCollection(int page) const {
  if (!pdDoc_ || page < 0 || page >= NumPages()) return nullptr;
  const std::optional<host::CosObj> found = PageDictionary(page);
  if (!found) return nullptr;
  const host::CosObj& dict = *found;
  // Most collections are still where they were loaded: look there first.
  for (const auto& collection : pages_) {
    if (collection->PageNumber() == page && collection->GetPageCosObj() == dict) return collection.get();
  }
  // A page that moved is found by dictionary alone, and its collection takes the current index.
  for (const auto& collection : pages_) {
    if (collection->GetPageCosObj() == dict) {
      collection->PageNumber(page);
      return collection.get();
    }
  }
  return nullptr;
}

void CMarkupDocCollection::PageCollection(int page, std::unique_ptr<CMarkupPageCollection> collection) {
  // A collection with nothing to attach to is dropped here and destroyed.
  if (!collection || !pdDoc_ || page < 0 || page >= NumPages()) return;
  const std::optional<host::CosObj> found = PageDictionary(page);
  if (!found) return;
  const host::CosObj& dict = *found;
  collection->PageNumber(page);
  for (auto& registered : pages_) {
    if (registered->GetPageCosObj() == dict) {
      // The registered collection is destroyed by the assignment below, so no replace record may
      // keep pointing to it.
      std::erase_if(pagesToReplace_, [&](const auto& entry) { return entry.second == registered.get(); });
      registered = std::move(collection);
      return;
    }
  }
  pages_.push_back(std::move(collection));
}

int CMarkupDocCollection::AcquirePages(int first, int last) {
  if (!avDoc_) return -1;
  host::AVPageView* view = avDoc_->GetPageView();
  if (!view || view->GetPageNum() < 0) return -1;
  // The range is clamped to the document; first above last loads nothing.
  first = std::max(first, 0);
  last = std::min(last, NumPages() - 1);
  KeepFlags();
  {
    // The view guard ends before RestoreFlags, so flags changed while the view is put back are
    // cleared as well.
    ViewOnOtherPages pages(*view);
    AlertFrame("AcquirePages", [&] {
      for (int page = first; page <= last; ++page) {
        // Pages that already have a collection are not reloaded.
        if (PageCollection(page)) continue;
        view->SetPageNum(page);
        auto collection = std::make_unique<CMarkupPageCollection>(this);
        collection->AcquirePageCollection(view);
        PageCollection(page, std::move(collection));
      }
    });
  }
  RestoreFlags();
  return 0;
}

template <typename Visit>
void CMarkupDocCollection::ForEachLoadedPage(Visit&& visit) {
  if (!avDoc_) return;
  host::AVPageView* view = avDoc_->GetPageView();
  if (!view || view->GetPageNum() < 0) return;
  {
    ViewOnOtherPages pages(*view);
    const int count = NumPages();
    for (int page = 0; page < count; ++page) {
      CMarkupPageCollection* collection = PageCollection(page);
      // Pages without a collection, in an unsupported format or without a dictionary are passed
      // over, as is a page the view cannot show.
      if (!collection || !collection->IsSupportedBlockSpecVersion() || collection->GetPageCosObj().IsNull()) continue;
      const bool shown = host::RunQuietly(
          [&] {
            view->SetPageNum(page);
            return true;
          },
          false);
      if (shown) visit(*collection);
    }
  }
  // Redrawn once, after the view is back on its page.
  view->Invalidate(nullptr);
}

void CMarkupDocCollection::UpdateFamilies() {
  // Set before writing, so a second will-save of the same save sees the work done even when a page
  // failed.
  writtenForSave_ = true;
  ForEachLoadedPage([](CMarkupPageCollection& collection) {
    // Only pages whose blocks are not yet written are written.
    if (!collection.Validate()) collection.UpdateFamilies();
  });
}

void CMarkupDocCollection::ShowBoundAnnotation(bool show) {
  // Bracketed so that showing or hiding fields leaves the document's flags as they were.
  KeepFlags();
  ForEachLoadedPage([show](CMarkupPageCollection& collection) { collection.ShowBoundAnnotation(show); });
  RestoreFlags();
}

bool CMarkupDocCollection::IsSupportedBlockSpecVersion() const {
  // With no view, or a view on a page without a collection, the answer is true.
  if (!avDoc_ || !avDoc_->GetPageView()) return true;
  const CMarkupPageCollection* collection = PageCollection(avDoc_->GetPageView()->GetPageNum());
  return !collection || collection->IsSupportedBlockSpecVersion();
}

bool CMarkupDocCollection::HasUnwrittenChanges() const {
  return std::any_of(pages_.begin(), pages_.end(), [](const auto& page) {
    // A page in an unsupported format or without a dictionary cannot be written, so it does not
    // count.
    return !page->Validate() && page->IsSupportedBlockSpecVersion() && !page->GetPageCosObj().IsNull();
  });
}

bool CMarkupDocCollection::HasBlocks() const {
  // Only pages already loaded are looked at.
  return std::any_of(pages_.begin(), pages_.end(), [](const auto& page) { return page->GetSize() > 0; });
}

bool CMarkupDocCollection::HasSelectedBlocks() const {
  return std::any_of(pages_.begin(), pages_.end(),
                     [](const auto& page) { return page->SelectedGroup().GetSize() > 0; });
}

void CMarkupDocCollection::KeepFlags() {
  if (pdDoc_) keptFlags_.push_back(pdDoc_->Flags());
}

void CMarkupDocCollection::RestoreFlags() {
  if (!pdDoc_ || keptFlags_.empty()) return;
  const int kept = keptFlags_.back();
  keptFlags_.pop_back();
  // Only bits set since the matching KeepFlags are cleared; bits cleared meanwhile stay cleared.
  // Example: kept 0b0100, now 0b0110, so 0b0010 is cleared.
  if (const int added = pdDoc_->Flags() & ~kept; added != 0) pdDoc_->ClearFlags(added);
}

void CMarkupDocCollection::AcceptFlagChanges() {
  if (!pdDoc_) return;
  const int current = pdDoc_->Flags();
  // Folding the current flags into every kept entry makes every later RestoreFlags leave them set.
  for (int& kept : keptFlags_) kept |= current;
}

void CMarkupDocCollection::RecordPagesToReplace(int first, int last) {
  pagesToReplace_.clear();
  // Loads the range first so that every page in it has a collection to record; indexes past the
  // last page give none.
  AcquirePages(first, last);
  for (int page = std::max(first, 0); page <= last; ++page) {
    if (CMarkupPageCollection* collection = PageCollection(page)) pagesToReplace_.emplace_back(page, collection);
  }
}

void CMarkupDocCollection::PagesReplaced(int first, int last) {
  for (const auto& [page, collection] : pagesToReplace_) {
    // Records outside the replaced range, or past the new page count, are left as they are; all
    // records are dropped afterwards.
    if (page < first || page > last || page >= NumPages()) continue;
    AlertFrame("PagesReplaced", [this, page = page, collection = collection] {
      // The collection keeps its blocks and takes the new page object, which marks it unwritten.
      collection->UpdatePageCoseObj(pdDoc_->AcquirePage(page));
      collection->PageNumber(page);
    });
  }
  pagesToReplace_.clear();
}

// --- CDocMarkupCollectionMap -----------------------------------------------------------

CDocMarkupCollectionMap::~CDocMarkupCollectionMap() = default;

CMarkupDocCollection* CDocMarkupCollectionMap::NewDocument(host::AVDoc* doc) {
  if (!doc) return nullptr;
  // An already registered document just becomes the active one.
  if (const auto found = documents_.find(doc); found != documents_.end()) {
    activeDoc_ = doc;
    return found->second.get();
  }
  host::AVPageView* view = doc->GetPageView();
  // Without a shown page nothing is registered.
  if (!view || view->GetPageNum() < 0) return nullptr;
  auto collection = std::make_unique<CMarkupDocCollection>();
  collection->Initialize(doc);
  auto page = std::make_unique<CMarkupPageCollection>(collection.get());
  page->AcquirePageCollection(view);
  collection->PageCollection(view->GetPageNum(), std::move(page));
  // Taken before the move, since collection is empty after AddDocument.
  CMarkupDocCollection* added = collection.get();
  AddDocument(std::move(collection));
  // Ends the KeepFlags of Initialize, so loading the first page leaves the document's flags as
  // they were, except for flags accepted on the way.
  added->RestoreFlags();
  return added;
}

void CDocMarkupCollectionMap::AddDocument(std::unique_ptr<CMarkupDocCollection> collection) {
  if (!collection || !collection->avDoc()) return;
  host::AVDoc* doc = collection->avDoc();
  // try_emplace leaves an existing entry in place; the rejected collection is destroyed on return,
  // yet the document still becomes active.
  documents_.try_emplace(doc, std::move(collection));
  activeDoc_ = doc;
}

void CDocMarkupCollectionMap::RemoveDocument(host::AVDoc* doc) {
  if (!doc) return;
  documents_.erase(doc);
  // The active document is cleared whichever document is removed.
  activeDoc_ = nullptr;
}

CMarkupDocCollection* CDocMarkupCollectionMap::FindDocument(host::AVDoc* doc) {
  if (!doc) return nullptr;
  const auto found = documents_.find(doc);
  if (found == documents_.end()) return nullptr;
  // The stale collection is dropped and rebuilt; when the view shows no page, the document ends
  // unregistered and null comes back.
  if (found->second->pdDoc() != doc->GetPDDoc()) {
    RemoveDocument(doc);
    return NewDocument(doc);
  }
  activeDoc_ = doc;
  return found->second.get();
}

CDefaultPropertiesCollection* CDocMarkupCollectionMap::DefaultPropCollection() {
  if (!gAcroViewHFT) return nullptr;
  // Null without the host's view functions or when the active document has no collection.
  CMarkupDocCollection* collection = FindDocument(gAcroViewHFT->GetActiveDoc());
  return collection ? &collection->DefaultPropCollection() : nullptr;
}
