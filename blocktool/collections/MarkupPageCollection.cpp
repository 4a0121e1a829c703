/*
 * Loads a page's stored blocks into a block group, writes them back, and runs the page's
 * selection, copy and click-stack groups and its undo steps. Loading reads the format version,
 * strips old marked content, turns each entry of the stored Blocks dictionary into a block with a
 * repaired ID and name, then records whether the page still matches its stored form. Writing
 * builds a complete new tree on a staging dictionary and installs it on the page only when every
 * block was written. Edits open a step with ActivateBackupGroup, record blocks with
 * AddBlockForBackup and hand the step to the history with SetUndoBackupGroup; recording does
 * nothing while no step is open.
 */
#include "blocktool/collections/MarkupPageCollection.h"

#include <climits>
#include <optional>
#include <cstdlib>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "blocktool/Messages.h"
#include "blocktool/collections/MarkupCollection.h"
#include "blocktool/collections/UniqueBlockName.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/StoredBlockTree.h"
#include "host/HostError.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"
#include "host/TextFormat.h"

namespace {

// Marked content nests no deeper than this in pages the loader cleans.
constexpr int kMaxContainerDepth = 64;
// The largest stored ID taken as it is; larger ones are renumbered, so that
// the next ID always exists.
constexpr std::int64_t kMaxStoredID = INT_MAX - 1;

// Nothing is shown without the host's view functions or while alerts are silenced.
void Note(const std::string& text) {
  if (gAcroViewHFT && !Service.SilentAlerts()) gAcroViewHFT->AlertNote(text);
}

}  // namespace

bool PrivateBlocksCosObjEnum(std::string_view key, const host::CosObj& value, CMarkupPageCollection& page) {
  return AlertFrame(
      "PrivateBlocksCosObjEnum",
      [&] {
        // Only dictionaries are blocks; anything else under Blocks is no block.
        if (value.IsDict()) page.AcquirePrivateBlock(key, value);
        // Returning true keeps the enumeration going; a failure yields false, which stops it and
        // makes AcquirePrivateCollection report a partial read.
        return true;
      },
      false);
}

// The selection and copy groups are tied to this page, and the undo history exists from the start.
CMarkupPageCollection::CMarkupPageCollection(CMarkupDocCollection* parent)
    : parent_(parent), selection_(this), copyGroup_(this), history_(std::make_unique<CMarkupBackupCollection>()) {}

CMarkupPageCollection::~CMarkupPageCollection() { FreePageCollection(); }

void CMarkupPageCollection::FreePageCollection() {
  // An open, uncommitted step is dropped before the history, and the side groups are emptied
  // before the page's own entries.
  openStep_.reset();
  history_.reset();
  selection_.Clear();
  copyGroup_.Clear();
  stackGroup_.Clear();
  FreeGroup();
}

// --- Loading --------------------------------------------------------------------------

int CMarkupPageCollection::AcquirePageCollection(host::AVPageView* view) {
  // The view is kept even when null.
  pageView_ = view;
  if (!view) return -1;
  return AlertFrame(
      "AcquirePageCollection",
      [&] {
        pageNumber_ = view->GetPageNum();
        // A view on no page leaves the number at 0 and loads nothing.
        if (pageNumber_ < 0) {
          pageNumber_ = 0;
          return -1;
        }
        const host::PDPage page = view->AcquirePage();
        pageObject_ = page->GetCosObj();
        version_ = GetBlockSpecVersion();
        // An unsupported page stays without blocks, so it is never written back over a format it
        // cannot read.
        if (!IsSupportedBlockSpecVersion()) {
          MirrorSupportedFlag(false);
          Note(Service.GetStringByID(kMsgNewerBlockFormat));
          return -1;
        }
        MirrorSupportedFlag(true);
        // Old marked content removed, a partial read or any ID or name repair leaves the page
        // unwritten, which marks the document as needing a save.
        const int removed = RemoveOldMarkedContent(page);
        const int read = AcquirePrivateCollection();
        // A tree read only in part would lose the rest at the next write.
        if (read != 0) storedTreeUnreadable_ = true;
        // Runs once all blocks are in, so every stored name is known before any is changed.
        MakeLoadedNamesUnique();
        Validate(removed == 0 && read == 0 && !idRepairMode_ && !idsRenumbered_ && !nameRepaired_);
        if (nameRepaired_) {
          Note(Service.GetStringByID(kMsgBlockNamesRepaired));
          // Reset after its use above, so a later load reports its own repairs only.
          nameRepaired_ = false;
        }
        return read;
      },
      -1);
}

void CMarkupPageCollection::MirrorSupportedFlag(bool supported) const {
  // The flag tells about the front document only.
  if (parent_ && gAcroViewHFT && parent_->avDoc() == gAcroViewHFT->GetActiveDoc()) {
    bSupportedBlockSpecVersion = supported ? 1 : 0;
  }
}

// The old marked content is cleaned when the page content can be read; the
// stored blocks do not depend on it and load either way.
int CMarkupPageCollection::RemoveOldMarkedContent(const host::PDPage& page) {
  // The content is acquired quietly: a page whose content cannot be read loses no marked content
  // but still loads its blocks; the acquired content is released when the function returns.
  if (!gPagePDEContentHFT) return 0;
  std::optional<host::ScopedPageContent> acquired;
  const auto acquire = [&] {
    acquired.emplace(*gPagePDEContentHFT, page, gExtensionID);
    return true;
  };
  if (!host::RunQuietly(acquire, false) || !acquired->Content()) return 0;
  const int removed = ClearContentCollection(acquired->Content());
  // A failed clean reports -1, treated like nothing removed.
  if (removed <= 0) return 0;
  AlertFrame("AcquirePageCollection", [&] {
    gPagePDEContentHFT->SetPageContent(page, gExtensionID, acquired->Content());
    page->NotifyContentsDidChange();
    if (parent_ && parent_->pdDoc()) {
      // Removing content changes the page, so the needs-save flag is set and accepted, surviving
      // the RestoreFlags that follows loading.
      parent_->pdDoc()->SetFlags(host::kPDDocNeedsSave);
      parent_->AcceptFlagChanges();
    }
  });
  return removed;
}

int CMarkupPageCollection::ClearContentCollection(const host::PDEContentRef& content) {
  if (!content) return 0;
  return AlertFrame(
      "ClearContentCollection", [&] { return ClearContainers(*content, 0); }, -1);
}

int CMarkupPageCollection::ClearContainers(host::PDEContent& content, int depth) {
  // Containers deeper than the limit are left as they are.
  if (depth >= kMaxContainerDepth) return 0;
  int count = 0;
  // Walking from the last element back keeps the indexes still to be visited valid while elements
  // are removed.
  for (int i = content.NumElems() - 1; i >= 0; --i) {
    const host::PDEElementRef element = content.GetElem(i);
    if (!element || element->Type() != host::PDEType::Container) continue;
    const std::shared_ptr<host::PDEContent> inner = element->Content();
    // A tagged container is emptied and removed, with everything inside; other containers are
    // searched. A page with one tagged container at the top and two inside another container gives
    // 3.
    if (element->ContainerTag() == atDefaultPrefixName) {
      if (inner) {
        for (int j = inner->NumElems() - 1; j >= 0; --j) inner->RemoveElem(j);
      }
      content.RemoveElem(i);
      ++count;
    } else if (inner) {
      count += ClearContainers(*inner, depth + 1);
    }
  }
  return count;
}

double CMarkupPageCollection::GetBlockSpecVersion() {
  return AlertFrame(
      "GetBlockSpecVersion", [&] { return CStoredBlockTree::ReadVersion(pageObject_); }, -1);
}

bool CMarkupPageCollection::IsSupportedBlockSpecVersion() const {
  // A page whose tree was read only in part counts as unsupported, so UpdateFamilies refuses it
  // and the page walks pass it over.
  return CStoredBlockTree::IsSupportedVersion(version_) && !storedTreeUnreadable_;
}

int CMarkupPageCollection::AcquirePrivateCollection() {
  return AlertFrame(
      "AcquirePrivateCollection",
      [&] {
        const host::CosObj blocks = CStoredBlockTree::FindBlocks(pageObject_);
        // A page without a Blocks dictionary has no blocks, which is a full read.
        if (!blocks.IsDict()) return 0;
        const bool whole = blocks.DictEnum([this](std::string_view key, const host::CosObj& value) {
          return PrivateBlocksCosObjEnum(key, value, *this);
        });
        return whole ? 0 : -1;
      },
      -1);
}

int CMarkupPageCollection::AcquirePrivateBlock(std::string_view key) {
  auto block = std::make_shared<CMarkupBlock>(this, kDefaultPrefixName, -1);
  block->ReadStoredPropertyList(key);
  TakeStoredBlock(block);
  return 0;
}

int CMarkupPageCollection::AcquirePrivateBlock(std::string_view, const host::CosObj& blockDict) {
  // The tree is relabelled once per collection, before its first block is read.
  if (!storedTreeLabelled_) {
    // Reading a page's blocks labels its tree as this format.
    CStoredBlockTree::Relabel(pageObject_.Doc(), pageObject_);
    storedTreeLabelled_ = true;
  }
  auto block = std::make_shared<CMarkupBlock>(this, kDefaultPrefixName, -1);
  block->ReadStoredPropertyList(blockDict);
  TakeStoredBlock(block);
  return 0;
}

void CMarkupPageCollection::TakeStoredBlock(const BlockRef& block) {
  // Name check, ID and rectangle come first, so the block is added with its final ID.
  CMarkupBlockProperties& list = *block->PropertyList();
  if (list.CheckKeyName()) nameRepaired_ = true;
  TakeStoredID(*block);
  std::vector<float> rect;
  // The rectangle is taken only when there are exactly four numbers and each fits a fixed value;
  // otherwise the block keeps the rectangle it was built with. Example: stored [10 20 110 70]
  // becomes left 10, top 70, right 110, bottom 20.
  if (const CMarkupProperties* stored = list.GetProperty("Rect");
      stored && stored->ParseFloatSequence(rect, false) == 4 && host::FitsFixed(rect[0]) && host::FitsFixed(rect[1]) &&
      host::FitsFixed(rect[2]) && host::FitsFixed(rect[3])) {
    // Stored as left, bottom, right, top.
    block->BlockRectFx({host::FloatToFixed(rect[0]), host::FloatToFixed(rect[3]), host::FloatToFixed(rect[2]),
                        host::FloatToFixed(rect[1])});
  }
  // Only paths that hold a portable separator change; the others stay shared.
  for (const char* path : {"defaultimage", "defaultpdf"}) {
    if (const CMarkupProperties* stored = list.FindProperty(path);
        stored && stored->TagValue().find('/') != std::string::npos)
      Service.ReNormalizePathProperty(list.GetProperty(path));
  }
  AddBlock(block);
  // Once any ID or name on the page has been repaired, this and every later block of the load
  // stays unwritten.
  block->Validate(!idRepairMode_ && !nameRepaired_);
  // While the block tool is active the bound form field is hidden.
  if (IsMarkupToolActive()) ShowBound(*block, false);
}

// Stored IDs are taken as they are until one is negative or too large; from
// then on every block loaded is numbered above the highest ID seen. A block
// whose ID another block already has is numbered that way too, never left
// out.
int CMarkupPageCollection::TakeStoredID(CMarkupBlock& block) {
  // A block without an ID property keeps the ID it was built with, unless repair mode is already
  // on. Example: stored IDs 3, 3, 9 give 3, then 4 for the duplicate, then 9.
  bool renumber = idRepairMode_;
  const CMarkupProperties* stored = block.PropertyList()->GetProperty("ID");
  if (stored && !idRepairMode_) {
    const std::optional<std::int64_t> id = korvid::numbers::LeadingInteger64(stored->TagValue());
    // An unreadable, negative or too large ID switches repair mode on for the rest of the page.
    if (!id || *id < 0 || *id > kMaxStoredID) {
      idRepairMode_ = true;
      renumber = true;
    } else if (IsBlockInGroup(static_cast<int>(*id))) {
      idsRenumbered_ = true;
      renumber = true;
    } else {
      block.BlockID(static_cast<int>(*id));
      // lastBlockID_ follows the highest kept ID, so that new IDs come above it.
      lastBlockID_ = std::max(lastBlockID_, static_cast<int>(*id));
    }
  }
  if (renumber) block.BlockID(NewBlockID());
  return block.BlockID();
}

void CMarkupPageCollection::MakeLoadedNamesUnique() {
  std::unordered_set<std::string> stored;
  // Every stored name is collected first, so a new name avoids names of blocks not yet visited as
  // well.
  for (const auto& [id, block] : Entries()) {
    if (block) stored.insert(block->BlockName());
  }
  std::unordered_set<std::string> taken;
  std::unordered_map<std::string, int> counters;
  for (const auto& [id, block] : Entries()) {
    if (!block) continue;
    const std::string name = block->BlockName();
    // The first block with a name, in ID order, keeps it; only later ones are renamed.
    if (taken.insert(name).second) continue;
    // Candidates with "." as separator are tried until one is neither taken nor stored; each
    // original name has its own counter.
    const UniqueBlockName unique = ::MakeUniqueBlockName(
        name, ".",
        [&](std::string_view candidate) {
          const std::string text(candidate);
          return taken.contains(text) || stored.contains(text);
        },
        counters[name]);
    block->PropertyList()->UpdateProperty("Name", std::string_view(unique.name));
    // The renamed block differs from its stored form and must be written back.
    block->Validate(false);
    taken.insert(unique.name);
    nameRepaired_ = true;
  }
}

int CMarkupPageCollection::NewBlockID() {
  // Normally one above the highest ID so far.
  if (lastBlockID_ < kMaxStoredID) return ++lastBlockID_;
  // Every ID above the last one is used up: the lowest ID never used.
  int candidate = 0;
  // Kept slots count as used. Example: keys {0, 1, 3} raise the candidate to 2, and key 3 ends the
  // walk. lastBlockID_ does not move here, so each call walks again.
  for (const auto& [id, block] : Entries()) {
    if (id > candidate) break;
    if (id == candidate) ++candidate;
  }
  return candidate;
}

// --- Writing back -------------------------------------------------------------------

int CMarkupPageCollection::UpdateFamilies() {
  // Nothing is written without a page dictionary or in an unsupported format.
  if (!pageObject_.IsDict() || !IsSupportedBlockSpecVersion()) return -1;
  return AlertFrame(
      "UpdateFamilies",
      [&] {
        host::CosDoc doc = pageObject_.Doc();
        // The new tree grows under a stand-in for the page, so that the page's
        // own tree stays as it is until every block is written.
        const host::CosObj stage = doc->NewDict(false, 1);
        const host::CosObj blocks = CStoredBlockTree::MakeTree(doc, stage);
        const CMarkupBlock* failed = nullptr;
        bool written = false;
        // Every block is written even after a failure; only the first failing block is reported.
        for (const auto& [id, block] : Entries()) {
          if (!block) continue;
          if (block->UpdateBlocksProperties(blocks) != 0 && !failed) failed = block.get();
          written = true;
        }
        for (const auto& [id, block] : Entries()) {
          // The bound form fields are shown again whether or not the write failed.
          if (block) ShowBound(*block, true);
        }
        // On failure the page keeps its old tree and its blocks stay unwritten, so the document
        // still has unwritten changes.
        if (failed) {
          ReportWriteFailure(*failed);
          return -1;
        }
        // A page without blocks holds no tree.
        const bool empty = !written || blocks.DictEnum([](std::string_view, const host::CosObj&) { return false; });
        // Only now does the page's own tree change: replaced by the staged one, or removed when
        // empty.
        CStoredBlockTree::Install(doc, pageObject_, empty ? host::CosObj() : CStoredBlockTree::FindKorvid(stage));
        for (const auto& [id, block] : Entries()) {
          if (block) block->Validate(true);
        }
        validated_ = true;
        return 0;
      },
      -1);
}

void CMarkupPageCollection::ReportWriteFailure(const CMarkupBlock& block) {
  Note(host::text::FormatText(Service.GetStringByID(kMsgBlockNotStored), {block.BlockName()}));
}

// --- Blocks ------------------------------------------------------------------------------

void CMarkupPageCollection::AddBlock(const BlockRef& block) { CMarkupBlocksGroup::AddBlock(block); }

void CMarkupPageCollection::ShowBound(CMarkupBlock& block, bool show) {
  // A failure is confined to this one block, so loops over blocks go on.
  AlertFrame("ShowBoundAnnotation", [&] { block.ShowBoundAnnotation(show); });
}

void CMarkupPageCollection::DeleteBlock(CMarkupBlock* block) {
  if (!block) return;
  // The page may hold the last reference; the block lives on for the
  // undo steps that hold it, and until this is done.
  const BlockRef keep = block->weak_from_this().lock();
  ShowBound(*block, true);
  // A block off the page is nobody's member any more.
  selection_.RemoveBlock(block);
  copyGroup_.RemoveBlock(block);
  stackGroup_.RemoveBlock(block);
  // The entry is emptied, not erased, so the ID stays reserved for undo.
  RemoveAndKeepBlock(block);
  block->DeleteBlock(true);
  block->Deleted(true);
}

void CMarkupPageCollection::RestoreDeletedBlock(const BlockRef& block) {
  if (!block) return;
  {
    // The block comes back as it was: no detection of the text under it,
    // and its stored rectangle exactly, whatever the zoom.
    // Copies keep the font properties of their source: no detection meanwhile.
    const host::ScopedValue<host::ASBool> detectionOff(bDetectUnderFonts, 0);
    // The page-space rectangle is read before CreateNewBlock rebuilds the block from its device
    // rectangle, then put back exactly.
    const host::ASFixedRect pageRect = block->BlockRectFx();
    block->CreateNewBlock(block->BlockRect(), true);
    block->BlockRectFx(pageRect);
  }
  block->Selected(false);
  block->SelectedGroup(false);
  // The name is made unique again, as another block may have taken it meanwhile.
  block->EnsureUniqBlockName(".");
  const int id = block->BlockID();
  // No entry: added. A kept slot: refilled under the same ID. An entry already holding another
  // block: the restored block takes a new ID.
  if (!IsBlockInGroup(id)) {
    AddBlock(block);
  } else if (!GetBlock(id)) {
    InsertBlock(block, 0);
  } else {
    block->BlockID(NewBlockID());
    AddBlock(block);
  }
  block->Deleted(false);
  // Hides the bound field again while the block tool is active.
  if (IsMarkupToolActive()) ShowBound(*block, false);
}

void CMarkupPageCollection::DeleteSelectedGroup() {
  // The whole deletion is one undo step.
  ActivateBackupGroup();
  // A copy is taken because DeleteBlock removes each block from the selection while it is walked.
  std::vector<BlockRef> members;
  for (const auto& [id, block] : selection_.Entries()) {
    if (block) members.push_back(block);
  }
  for (const BlockRef& block : members) {
    // Locked blocks are only deselected and stay on the page.
    if (block->Lock()) {
      block->Selected(false);
      block->SelectedGroup(false);
      continue;
    }
    // Recorded before deleting, so undo can bring the block back.
    AddBlockForBackup(*block, kBackupExistence);
    DeleteBlock(block.get());
  }
  selection_.Clear();
  SetUndoBackupGroup();
}

int CMarkupPageCollection::IsBlockNameKnown(const host::ASText& name) const {
  // The first match in ID order wins; -1 means no block has the name.
  for (const auto& [id, block] : Entries()) {
    if (!block) continue;
    const CMarkupProperties* property = block->PropertyList()->GetProperty("Name");
    if (property && property->ASTextValue() == name) return id;
  }
  return -1;
}

int CMarkupPageCollection::IsBlockNameKnown(std::string_view name) const {
  for (const auto& [id, block] : Entries()) {
    if (block && block->BlockName() == name) return id;
  }
  return -1;
}

CMarkupBlock* CMarkupPageCollection::GetClickedBlock(host::AVDevCoord x, host::AVDevCoord y) {
  // The stack group is rebuilt on each click from the blocks under the point.
  stackGroup_.Clear();
  layout_.Update(*this, pageView_);
  // A block that cannot be placed at this zoom leaves the question open.
  if (layout_.LastFailure() != host::kErrNone) host::RaiseHostError(layout_.LastFailure());
  const CMarkupBlock* selected = GetSelectedBlock();
  const std::vector<host::AVRect>& bounds = layout_.Bounds();
  int chosen = 0;
  bool found = false;
  // Layout entries are tried from the last back to the first; edges count as inside.
  for (std::size_t i = bounds.size(); i-- > 0;) {
    const host::AVRect& r = bounds[i];
    if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
    const CPageBlockLayout::Entry& entry = layout_.Entries()[i];
    stackGroup_.AddBlock(GetBlockRef(entry.blockID));
    // The first hit is chosen unless the selected block is under the point too, which then wins.
    // With A and B in layout order and A selected, B is chosen first, then A replaces it.
    if (!found || entry.block == selected) chosen = entry.blockID;
    found = true;
  }
  return found ? stackGroup_.GetBlock(chosen) : nullptr;
}

void CMarkupPageCollection::SelectAll() {
  for (const auto& [id, block] : Entries()) {
    // Kept slots are skipped.
    if (block) selection_.AddBlock(block);
  }
}

void CMarkupPageCollection::ShiftSelection(int step) {
  // The walk needs a selected block and at least one other entry.
  if (step == 0 || GetSize() <= 1) return;
  CMarkupBlock* selected = GetSelectedBlock();
  if (!selected) return;
  const CMarkupBlock* next = GetNextValidBlock(selected->BlockID(), step);
  if (!next) return;
  const BlockRef nextRef = GetBlockRef(next->BlockID());
  selected->Selected(false);
  // Stepping onto a block already in the selection keeps the group; otherwise the selection is
  // cleared first.
  if (!selection_.IsBlockInGroup(nextRef->BlockID())) selection_.ClearAll();
  nextRef->Selected(true);
  selection_.AddBlock(nextRef);
}

bool CMarkupPageCollection::CopySelectedGroup(const CMarkupBlocksGroup& group) {
  // Kept slots of the source group are not copied; true only when a block was.
  copyGroup_.Clear();
  copyGroup_.CopyGroup(group);
  return copyGroup_.GetSize() > 0;
}

void CMarkupPageCollection::PasteSelectedGroup(std::int64_t dx, std::int64_t dy) {
  // The whole paste is one undo step, and the new copies become the selection.
  ActivateBackupGroup();
  selection_.ClearAll();
  // Copies keep the font properties of their source: no detection meanwhile.
  const host::ScopedValue<host::ASBool> detectionOff(bDetectUnderFonts, 0);
  std::vector<BlockRef> sources;
  // A snapshot of the sources that are not deleted.
  for (const auto& [id, block] : copyGroup_.Entries()) {
    if (block && !block->Deleted()) sources.push_back(block);
  }
  bool first = true;
  for (const BlockRef& source : sources) {
    source->Selected(false);
    host::AVRect rect = source->BlockRect();
    // The derived offset is taken from the first source with a size and kept for the rest.
    // Example: left 10, right 60, top 20, bottom 40 gives dx 50, dy 10.
    if (dx == 0 && dy == 0) {
      // The whole group moves by the first block's width and half its
      // height, so that it keeps its arrangement.
      dx = std::abs(std::int64_t{rect.right} - rect.left);
      dy = std::abs(std::int64_t{rect.bottom} - rect.top) / 2;
    }
    CService::OffsetRect(rect, dx, dy);
    // The ID is drawn before the copy is built, so its name can be made unique against it.
    const int id = NewBlockID();
    auto copy = std::make_shared<CMarkupBlock>(this, id, *source);
    copy->CreateNewBlock(rect, false);
    std::string name;
    Service.CreateSafeUniqBlockName(*this, source->BlockName(), name, id, ".", true);
    copy->PropertyList()->UpdateProperty("Name", std::string_view(name));
    // Only the first copy is marked selected, though every copy joins the selection group.
    if (first) copy->Selected(true);
    first = false;
    AddBlock(copy);
    // Recorded after the copy is on the page, so undo removes it.
    AddBlockForBackup(*copy, kBackupExistence);
    selection_.AddBlock(copy);
  }
  SetUndoBackupGroup();
}

void CMarkupPageCollection::DuplicateSelectedGroup(std::int64_t dx, std::int64_t dy) {
  // The copy group serves as scratch space: whatever it held before is gone afterwards.
  CopySelectedGroup(selection_);
  PasteSelectedGroup(dx, dy);
  ClearCopyGroup();
}

void CMarkupPageCollection::ClearCopyGroup() { copyGroup_.Clear(); }

// --- Undo --------------------------------------------------------------------------------

void CMarkupPageCollection::ActivateBackupGroup() { openStep_ = std::make_unique<CMarkupBackupGroup>(*this); }

void CMarkupPageCollection::AddBlockForBackup(CMarkupBlock& block, int action) {
  // Blocks are recorded only while a step is open; a block not owned by a shared reference is
  // skipped.
  if (!openStep_) return;
  BlockRef shared = block.weak_from_this().lock();
  if (!shared) return;
  openStep_->AddBlock(shared, action);
}

void CMarkupPageCollection::SetUndoBackupGroup() {
  if (!openStep_ || !history_) return;
  // The step moves into the history, so recording stops until the next ActivateBackupGroup.
  history_->AddUndoGroup(std::move(openStep_));
}

void CMarkupPageCollection::SetUndoBackupGroup(CMarkupBlock& block, int action) {
  // A step already open takes this block too and is committed with it.
  if (!openStep_) ActivateBackupGroup();
  AddBlockForBackup(block, action);
  SetUndoBackupGroup();
}

int CMarkupPageCollection::RestoreLastBackup() {
  // Nothing happens when there is nothing to undo; the answer is always 0.
  if (history_ && history_->EnableUndo()) history_->Undo();
  return 0;
}

int CMarkupPageCollection::RedoLastBackup() {
  if (history_ && history_->EnableRedo()) history_->Redo();
  return 0;
}

// --- State ------------------------------------------------------------------------------

void CMarkupPageCollection::Validate(bool flag) {
  validated_ = flag;
  // Only false touches the document: it marks it as needing a save; true never clears that flag.
  if (!flag && parent_ && parent_->pdDoc()) parent_->pdDoc()->SetFlags(host::kPDDocNeedsSave);
}

void CMarkupPageCollection::UpdatePageCoseObj(const host::PDPage& page) {
  // A null page keeps the old object.
  if (page.IsNull()) return;
  pageObject_ = page->GetCosObj();
  // Marked unwritten without touching the document flags, so the next UpdateFamilies writes the
  // blocks into the new page.
  validated_ = false;
}

void CMarkupPageCollection::ShowBoundAnnotation(bool show) {
  for (const auto& [id, block] : Entries()) {
    if (block) ShowBound(*block, show);
  }
  // The view is redrawn once, after all blocks.
  if (pageView_) pageView_->Invalidate(nullptr);
}

int CMarkupPageCollection::BlockIDFromAnnotation(const host::PDAnnot& annot) const {
  if (!annot.IsValid()) return -1;
  const host::CosObj dict = annot.GetCosObj();
  for (const auto& [id, block] : Entries()) {
    if (!block) continue;
    const CMarkupProperties* acroForm = block->PropertyList()->FindProperty("AcroForm");
    // The annotation is matched against each block's AcroForm object; the first block in ID order
    // wins, -1 when none.
    if (acroForm && !acroForm->TagCosObj().IsNull() && acroForm->TagCosObj() == dict) return id;
  }
  return -1;
}

void CMarkupPageCollection::FitToZoom() {
  for (const auto& [id, block] : Entries()) {
    if (block) block->FitToZoom();
  }
}

std::string CMarkupPageCollection::MakeUniqueBlockName(const CMarkupBlock& block, std::string_view name,
                                                       std::string_view separator) {
  std::string unique;
  // The block's own ID goes to the name service together with this page.
  Service.CreateSafeUniqBlockName(*this, std::string(name), unique, block.BlockID(), separator, false);
  return unique;
}
