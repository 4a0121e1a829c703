/*
 * Publishes the block tool's functions to other plug-ins as a host function table.
 * RegisterMarkupContentHFTServer registers a table server whose provider builds the selector table
 * on first request and hands back the same table afterwards. Each exported function runs its body
 * through Exported, which silences alerts and turns failures into a return value. The body finds
 * the document's page collection, works on one block, then revalidates the block and the
 * collection. Block creation and the two backup functions work with the collection's backup, so
 * changes they record can be undone.
 */
#include "blocktool/host/HFTMarkupContent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "blocktool/collections/MarkupBackup.h"
#include "blocktool/collections/MarkupPageCollection.h"
#include "blocktool/host/EnumSysFonts.h"
#include "blocktool/host/MarkupContentCallback.h"
#include "blocktool/host/MarkupContentInit.h"
#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/MarkupBlock.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "host/PluginEntry.h"
#include "host/Scoped.h"

// Both live for the plug-in's session; the table is made lazily by ProvideMarkupContentHFT.
std::unique_ptr<host::TableServer> gMarkupContentHFTServer;
std::unique_ptr<host::SelectorTable> gMarkupContentHFT;

using namespace markup_hft;

namespace {

// Byte limit for values of properties in name mode; longer text is cut and reported as changed.
constexpr std::size_t kMaxValueBytes = 125;
constexpr const char* kCustomPrefix = "Korvid:";
// Separator for making block names unique, used both for new blocks and for renamed ones.
constexpr const char* kCalledSeparator = "_";

// Runs an exported function: no alert and no exception reaches the caller,
// which hears of a failure by the answer alone.
template <class Body, class Result = std::invoke_result_t<Body&>>
Result Exported(Body&& body, Result onError) {
  // ScopedValue sets the shared silent flag for the call and restores its former value on exit, so
  // a nested exported call does not clear it early.
  const host::ScopedValue<bool> silent(Service.SilentAlerts(), true);
  return host::RunQuietly(std::forward<Body>(body), onError);
}

// Variant for functions with no result: a failure is simply dropped.
template <class Body>
void Exported(Body&& body) {
  const host::ScopedValue<bool> silent(Service.SilentAlerts(), true);
  host::RunQuietly(std::forward<Body>(body));
}

CMarkupPageCollection* ActivePageCollection() {
  // Null without the view HFT; otherwise whatever collection the service has for the active
  // document, possibly none.
  return gAcroViewHFT ? Service.GetDocMarkupPageCollection(gAcroViewHFT->GetActiveDoc()) : nullptr;
}

// The flags a field has when no block hides it: those recorded by the block
// already linked to it (the field may be hidden by that link now), else its
// own.
int UnhiddenFlags(const CMarkupBlock* linked, const host::PDAnnot& annot) {
  if (linked) {
    if (const CMarkupProperties* recorded = linked->PropertyList()->FindProperty("AcroForm_Flags")) {
      int flags = 0;
      recorded->TagIntValue(flags);
      return flags;
    }
  }
  return annot.Flags();
}

void SetLink(CMarkupBlock& block, const host::CosObj& annotDict) {
  if (CMarkupProperties* acroForm = block.PropertyList()->GetProperty("AcroForm")) acroForm->TagCosObj(annotDict);
}

// A block made as the tool makes one, with a name unique on the page, in
// the open undo step.
BlockRef NewBlockOverField(CMarkupPageCollection& collection, const host::AVRect& rect) {
  const int previousID = collection.BlockID();
  const int id = collection.NewBlockID();
  // The guard is armed only after an ID was obtained, so a failed NewBlockID needs no restore; any
  // later early return resets the counter to previousID.
  if (id < 0) return nullptr;
  host::ScopeExit giveIDBack([&] { collection.BlockID(previousID); });
  auto block = std::make_shared<CMarkupBlock>(&collection, kDefaultPrefixName, id);
  // The name is made unique before CreateNewBlock, with the same separator as renamed blocks.
  block->EnsureUniqBlockName(kCalledSeparator);
  if (block->CreateNewBlock(rect, false) != 0) return nullptr;
  block->Selected(false);
  collection.AddBlock(block);
  // Recorded as an existence backup; only after that is the new ID kept by dismissing the guard.
  collection.AddBlockForBackup(*block, kBackupExistence);
  giveIDBack.Dismiss();
  return block;
}

void LinkToField(CMarkupBlock& block, host::PDAnnot& annot, ConvertingAcroFormMode mode, int unhiddenFlags) {
  // Remove is tested first and wins when both bits are set; with neither bit the block is not
  // linked and the field is untouched.
  if (mode & ModeRemoveConverted) {
    SetLink(block, {});
  } else if (mode & ModeKeepConverted) {
    // The flags recorded are the unhidden ones, so UnhiddenFlags can return them on a later
    // conversion.
    block.PropertyList()->UpdateProperty("AcroForm_Flags", unhiddenFlags);
    // The field is hidden only while the tool is active; otherwise its flags stay as they are.
    if (IsMarkupToolActive()) annot.SetFlags(annot.Flags() | host::kPDAnnotHidden);
    SetLink(block, annot.GetCosObj());
  }
}

std::int32_t CreateMarkupContentBlockFromAnnotation(host::AVDoc* doc, host::AVRect rect, host::PDAnnot annot,
                                                    ConvertingAcroFormMode mode) {
  return Exported(
      [&]() -> std::int32_t {
        CMarkupPageCollection* collection = doc ? Service.GetDocMarkupPageCollection(doc) : nullptr;
        if (!collection) return kFailed;
        // Same precedence as LinkToField: a link is made only when Keep is set and Remove is not.
        const bool linking = !(mode & ModeRemoveConverted) && (mode & ModeKeepConverted);
        if (linking && !annot.IsValid()) return kFailed;
        // A negative ID means no block is linked to this field yet.
        const int linkedID = collection->BlockIDFromAnnotation(annot);
        BlockRef linked = linkedID >= 0 ? collection->GetBlockRef(linkedID) : nullptr;
        // Taken before LinkToField hides the field, so the hidden bit set there is not recorded as
        // the field's own.
        const int unhiddenFlags = linking ? UnhiddenFlags(linked.get(), annot) : 0;
        BlockRef block;
        // With ModeUpdateBlock the linked block is reused and only its properties are backed up;
        // otherwise a new block is made over rect.
        if (linked && (mode & ModeUpdateBlock)) {
          block = linked;
          collection->AddBlockForBackup(*block, kBackupProperties);
        } else {
          block = NewBlockOverField(*collection, rect);
          if (!block) return kFailed;
          if (linked) {
            // The old block stays where it is without its field; undo gives
            // the link back.
            collection->AddBlockForBackup(*linked, kBackupProperties);
            SetLink(*linked, {});
            linked->Validate(false);
          }
        }
        LinkToField(*block, annot, mode, unhiddenFlags);
        block->Validate(false);
        collection->Validate(false);
        // The answer is the ID of the block now linked or made, which callers pass to the property
        // setters.
        return block->BlockID();
      },
      kFailed);
}

// The text a "fontname" value stands for: the installed font it corresponds
// to, or the text itself.
std::string CorrespondingFontName(const std::string& text) {
  // Text with no atom, or with no correspondence in EnumFontsTable, is returned unchanged.
  const host::ASAtom known = gCoreHFT->AtomExistsForString(text);
  if (known == host::ASAtomNull) return text;
  const host::ASAtom font = EnumFontsTable.GetCorrespondentFont(known);
  return font == host::ASAtomNull ? text : gCoreHFT->AtomGetString(font);
}

// The block's property of that name; a missing "Korvid:" property is made
// as a custom one.
CMarkupProperties* PropertyToSet(CMarkupBlock& block, const std::string& name, const std::string& text) {
  CMarkupBlockProperties& list = *block.PropertyList();
  if (CMarkupProperties* property = list.GetProperty(name)) return property;
  // The prefix may stand anywhere in the name, not only at its start; any other unknown name fails
  // the call.
  if (name.find(kCustomPrefix) == std::string::npos) return nullptr;
  list.AddNewProperty(std::make_unique<CMarkupProperties>(name, text, name, PropCustom, mode::kRequired), false);
  return list.GetProperty(name);
}

std::int32_t SetMarkupContentBlockTextProperty(host::AVDoc* doc, std::int32_t blockID, const char* name,
                                               host::ASText value) {
  return Exported(
      [&]() -> std::int32_t {
        if (!doc || !name) return kFailed;
        CMarkupPageCollection* collection = Service.GetDocMarkupPageCollection(doc);
        // A document with no collection answers kDone, not kFailed.
        if (!collection) return kDone;
        CMarkupBlock* block = collection->GetBlock(blockID);
        if (!block) return kFailed;
        const std::string propertyName(name);
        std::string text = value.ScriptText(asSessionScript);
        CMarkupProperties* property = PropertyToSet(*block, propertyName, text);
        if (!property) return kFailed;
        std::int32_t status = kDone;
        // Only name-mode properties are limited: a 130-byte value is cut to at most 125 bytes, and
        // the status says the value changed.
        if (property->TagHasMode(mode::kName) && text.size() > kMaxValueBytes) {
          text = host::text::TruncateUTF8(text, kMaxValueBytes);
          status = kDoneValueChanged;
        }
        if (propertyName == "Name") {
          // Repaired first, so that the name made unique is the one stored.
          Service.CheckKeyName(text, true);
          std::string unique;
          Service.CreateSafeUniqBlockName(*collection, text, unique, blockID, kCalledSeparator, false);
          if (unique != text) status = kDoneValueChanged;
          text = std::move(unique);
        } else if (propertyName == "fontname") {
          // A font name becomes the name of the installed font it stands for.
          text = CorrespondingFontName(text);
        }
        // Stored in the session script, the same script the value was read in.
        property->TagValue(text, asSessionScript);
        block->Validate(false);
        collection->Validate(false);
        return status;
      },
      kFailed);
}

// Any other colour space code maps to kNone.
const char* ColorSpaceOfCode(host::PDColorSpaceCode code) {
  switch (code) {
    case host::PDColorSpaceCode::DeviceGray:
      return colorspace::kDeviceGray;
    case host::PDColorSpaceCode::DeviceRGB:
      return colorspace::kDeviceRGB;
    case host::PDColorSpaceCode::DeviceCMYK:
      return colorspace::kDeviceCMYK;
  }
  return colorspace::kNone;
}

// Each component as "%.1f " made local: "1 0,5 0 ".
std::string ColorValuesText(const host::PDColorValue& value, int count) {
  std::string text;
  // count is clamped to 0..4, so at most four components are read; each is followed by a space,
  // the last one too.
  for (int i = 0; i < std::clamp(count, 0, 4); ++i) {
    text += Service.GetFloatAsLocal(korvid::numbers::FormatFixed(host::FixedToFloat(value.value[i]), 1));
    text += ' ';
  }
  return text;
}

std::int32_t SetMarkupContentBlockColorProperty(host::AVDoc* doc, std::int32_t blockID, const char* name,
                                                const host::PDColorValue* value) {
  return Exported(
      [&]() -> std::int32_t {
        if (!doc) return kFailed;
        CMarkupPageCollection* collection = Service.GetDocMarkupPageCollection(doc);
        if (!collection) return kDone;
        CMarkupBlock* block = collection->GetBlock(blockID);
        // name and value are checked only after the collection lookup, so with no collection a
        // null name still answers kDone.
        if (!block || !name || !value) return kFailed;
        // dynamic_cast turns a property of another kind into null, and the call fails instead of
        // writing colour values into it.
        auto* color = dynamic_cast<CColorSpaceProperty*>(block->PropertyList()->GetProperty(name));
        if (!color) return kFailed;
        color->ColorSpaceName(ColorSpaceOfCode(value->space));
        // The count comes from the property's colour specification, not from value;
        // ColorValuesText reads that many of value's components.
        const int count = color->GetColorSpec("")->GetColorSpaceDefault().numValues;
        color->ColorValues(ColorValuesText(*value, count));
        block->Validate(false);
        collection->Validate(false);
        return kDone;
      },
      kFailed);
}

void SetMarkupContentToolActive() {
  Exported([] {
    // Does nothing when the tool is already active.
    if (!IsMarkupToolActive()) execMarkupContentTool(nullptr);
  });
}

// Not wrapped in Exported, since it only reads a flag.
host::ASBool IsMarkupContentToolEnable() { return bSupportedBlockSpecVersion; }

void ActivateCurrentPageBackup() {
  Exported([] {
    // Both backup functions act on the active document and do nothing when it has no collection.
    if (CMarkupPageCollection* collection = ActivePageCollection()) collection->ActivateBackupGroup();
  });
}

void SetCurrentPageUndoBackup() {
  Exported([] {
    if (CMarkupPageCollection* collection = ActivePageCollection()) collection->SetUndoBackupGroup();
  });
}

template <Selector S>
void Fill(host::SelectorTable& table, typename Signature<S>::Proc proc) {
  table.ReplaceEntry(S, reinterpret_cast<host::SelectorTable::Entry>(proc));
}

}  // namespace

host::HostTable* ProvideMarkupContentHFT(host::TableServer*, host::TableVersion, void*) {
  // Built on the first request only; later requests get the same table, and the server, version
  // and client data arguments are not used.
  if (!gMarkupContentHFT) {
    gMarkupContentHFT = std::make_unique<host::SelectorTable>(kMarkupContentExtensionName, kMarkupContentHFTVersion,
                                                              kMarkupContentHFTEntryCount);
    host::SelectorTable& table = *gMarkupContentHFT;
    Fill<kSetMarkupContentToolActive>(table, &SetMarkupContentToolActive);
    Fill<kIsMarkupContentToolEnable>(table, &IsMarkupContentToolEnable);
    Fill<kCreateMarkupContentBlockFromAnnotation>(table, &CreateMarkupContentBlockFromAnnotation);
    Fill<kSetMarkupContentBlockTextProperty>(table, &SetMarkupContentBlockTextProperty);
    Fill<kSetMarkupContentBlockColorProperty>(table, &SetMarkupContentBlockColorProperty);
    Fill<kActivateCurrentPageBackup>(table, &ActivateCurrentPageBackup);
    Fill<kSetCurrentPageUndoBackup>(table, &SetCurrentPageUndoBackup);
  }
  return gMarkupContentHFT.get();
}

bool RegisterMarkupContentHFTServer(void* clientData) {
  // Any previous server is removed first, so registering twice leaves one server.
  UnregisterMarkupContentHFTServer();
  gMarkupContentHFTServer =
      std::make_unique<host::TableServer>(kMarkupContentExtensionName, &ProvideMarkupContentHFT, nullptr, clientData);
  if (gCoreHFT->RegisterTableServer(gMarkupContentHFTServer.get(), gExtensionID)) return true;
  // On failure the server object is dropped, so Unregister has nothing left to undo.
  gMarkupContentHFTServer.reset();
  return false;
}

void UnregisterMarkupContentHFTServer() {
  if (!gMarkupContentHFTServer) return;
  // Without the core HFT the server is only dropped, not unregistered.
  if (gCoreHFT) gCoreHFT->UnregisterTableServer(gMarkupContentHFTServer.get());
  gMarkupContentHFTServer.reset();
}
