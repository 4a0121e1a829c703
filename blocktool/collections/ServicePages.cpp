// The service object's access to the pages of open documents and the naming
// rule for blocks on a page.
#include <algorithm>

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/collections/UniqueBlockName.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"

// Finds a block name on a page that no other block uses, and finds the block collection of a
// document's current page. CreateSafeUniqBlockName passes the clash test to MakeUniqueBlockName,
// writes the result into outName and returns whether the name was shortened. It alerts the user
// only when warn is set and the view host is present. GetDocMarkupPageCollection loads the current
// page's collection when it is not loaded yet, and IsBlockNameKnownInActivePage uses it for the
// active document.
bool CService::CreateSafeUniqBlockName(const CMarkupPageCollection& collection, const std::string& sourceName,
                                       std::string& outName, int ownID, std::string_view separator, bool warn) {
  // Passed to MakeUniqueBlockName by reference; its value afterwards is not read here.
  int counter = 0;
  const UniqueBlockName unique = MakeUniqueBlockName(
      sourceName, separator,
      [&](std::string_view candidate) {
        // Taken when any other block has it: the block itself may share it
        // with another (a name given back by undo).
        const auto& entries = collection.Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
          // Entries with a null block are skipped, and the entry keyed by ownID never counts as a
          // clash, so keeping a block's current name succeeds.
          return entry.second && entry.first != ownID && entry.second->BlockName() == candidate;
        });
      },
      counter);
  outName = unique.name;
  // Without the view host no alert is shown, but the shortening is still reported through the
  // return value.
  if (warn && unique.truncated && gAcroViewHFT) {
    gAcroViewHFT->AlertNote(GetStringByID(kMsgTextTooLong) + ". " + GetStringByID(kMsgTextShortened));
  }
  return unique.truncated;
}

CMarkupPageCollection* CService::GetDocMarkupPageCollection(host::AVDoc* doc) {
  if (!doc || !pMrkupCollectionMap) return nullptr;
  host::AVPageView* view = doc->GetPageView();
  if (!view) return nullptr;
  const int page = view->GetPageNum();
  CMarkupDocCollection* docCollection = pMrkupCollectionMap->FindDocument(doc);
  // A missing document collection or a negative page number gives null rather than an index into
  // the document.
  if (!docCollection || page < 0) return nullptr;
  CMarkupPageCollection* collection = docCollection->PageCollection(page);
  // A page not yet loaded is acquired on its own (first and last are both page) and looked up
  // again; if that still fails the result is null.
  if (!collection) {
    docCollection->AcquirePages(page, page);
    collection = docCollection->PageCollection(page);
  }
  // A collection whose block spec version is unsupported is treated as absent, so callers never
  // get it.
  if (!collection || !collection->IsSupportedBlockSpecVersion()) return nullptr;
  return collection;
}

bool CService::IsBlockNameKnownInActivePage(std::string_view name) {
  if (!gAcroViewHFT) return false;
  const CMarkupPageCollection* collection = GetDocMarkupPageCollection(gAcroViewHFT->GetActiveDoc());
  // IsBlockNameKnown returns -1 for an unknown name and any other value counts as known; no active
  // document or no collection gives false.
  return collection && collection->IsBlockNameKnown(name) != -1;
}
