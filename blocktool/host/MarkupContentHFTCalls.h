// What another plug-in needs to call the block tool's exported table
// "Zolt:MarkUp_Content": its name and version, the selector and signature of
// each of its seven functions, and the conversion mode bits the table reads.
// It includes the host seam only, so that a caller needs nothing else of the
// block tool.
//
//   const host::SelectorTable* table = markup_hft::Bind(*gCoreHFT);
//   if (table) markup_hft::Call<markup_hft::kActivateCurrentPageBackup>(*table);
#pragma once

#include <cstdint>
#include <utility>

#include "host/AV.h"
#include "host/ASText.h"
#include "host/Core.h"
#include "host/HostTypes.h"
#include "host/PD.h"
#include "host/Tables.h"

namespace markup_hft {

inline constexpr const char* kTableName = "Zolt:MarkUp_Content";
inline constexpr host::TableVersion kTableVersion = 1;
inline constexpr int kEntryCount = 7;

// Statuses of the property setters.
inline constexpr std::int32_t kDone = 0;
inline constexpr std::int32_t kDoneValueChanged = -101;  // shortened, or replaced by a unique name
inline constexpr std::int32_t kFailed = -1;

// How form fields are converted; the block tool reads the link bits
// (ModeRemoveConverted, ModeKeepConverted) and ModeUpdateBlock.
using ConvertingAcroFormMode = std::uint32_t;
inline constexpr ConvertingAcroFormMode ModeRemoveConverted = 0x00000001;  // no link, the field goes
inline constexpr ConvertingAcroFormMode ModeKeepConverted = 0x00000002;    // link, the field stays
inline constexpr ConvertingAcroFormMode ModeKeepOthers = 0x00000010;
inline constexpr ConvertingAcroFormMode ModeRemoveOthers = 0x00000020;
inline constexpr ConvertingAcroFormMode ModeNewBlock = 0x00000100;     // a field converted again: new block
inline constexpr ConvertingAcroFormMode ModeUpdateBlock = 0x00000200;  // ... refills its linked block
inline constexpr ConvertingAcroFormMode ModeTextFields = 0x00100000;
inline constexpr ConvertingAcroFormMode ModeButtonFields = 0x00200000;
inline constexpr ConvertingAcroFormMode ModeChoiceFields = 0x00400000;
inline constexpr ConvertingAcroFormMode ModeSignatureFields = 0x00800000;

enum Selector : int {
  kSetMarkupContentToolActive = 1,
  kIsMarkupContentToolEnable = 2,
  kCreateMarkupContentBlockFromAnnotation = 3,
  kSetMarkupContentBlockTextProperty = 4,
  kSetMarkupContentBlockColorProperty = 5,
  kActivateCurrentPageBackup = 6,
  kSetCurrentPageUndoBackup = 7,
};

// 1: makes the block tool the active tool.
using SetMarkupContentToolActiveProc = void (*)();
// 2: whether the block tool can work on the front document.
using IsMarkupContentToolEnableProc = host::ASBool (*)();
// 3: a block over the annotation's device rectangle on the document's
// current page (or the block already linked to it, with ModeUpdateBlock):
// its ID (0 is an ID), or -1.
using CreateMarkupContentBlockFromAnnotationProc = std::int32_t (*)(host::AVDoc* doc, host::AVRect rect,
                                                                    host::PDAnnot annot, ConvertingAcroFormMode mode);
// 4: sets a text property of a block of the current page; the value passes
// to the function. kDone, kDoneValueChanged or kFailed; kDone also when the
// document has no current page whose blocks can be edited.
using SetMarkupContentBlockTextPropertyProc = std::int32_t (*)(host::AVDoc* doc, std::int32_t blockID, const char* name,
                                                               host::ASText value);
// 5: sets a colour property (space code 0 gray, 1 RGB, 2 CMYK, any other
// none). kDone, or kFailed for no document, block or colour property.
using SetMarkupContentBlockColorPropertyProc = std::int32_t (*)(host::AVDoc* doc, std::int32_t blockID,
                                                                const char* name, const host::PDColorValue* value);
// 6 and 7: open and close one undo step on the front document's current page.
using ActivateCurrentPageBackupProc = void (*)();
using SetCurrentPageUndoBackupProc = void (*)();

template <Selector S>
struct Signature;
template <>
struct Signature<kSetMarkupContentToolActive> {
  using Proc = SetMarkupContentToolActiveProc;
};
template <>
struct Signature<kIsMarkupContentToolEnable> {
  using Proc = IsMarkupContentToolEnableProc;
};
template <>
struct Signature<kCreateMarkupContentBlockFromAnnotation> {
  using Proc = CreateMarkupContentBlockFromAnnotationProc;
};
template <>
struct Signature<kSetMarkupContentBlockTextProperty> {
  using Proc = SetMarkupContentBlockTextPropertyProc;
};
template <>
struct Signature<kSetMarkupContentBlockColorProperty> {
  using Proc = SetMarkupContentBlockColorPropertyProc;
};
template <>
struct Signature<kActivateCurrentPageBackup> {
  using Proc = ActivateCurrentPageBackupProc;
};
template <>
struct Signature<kSetCurrentPageUndoBackup> {
  using Proc = SetCurrentPageUndoBackupProc;
};

// The table by name and version; null when the block tool does not publish
// it (not loaded, or an older table).
inline const host::SelectorTable* Bind(host::CoreTable& core) {
  host::HostTable* table = core.GetTable(kTableName, kTableVersion);
  if (!table || table->TableName() != kTableName) return nullptr;
  // The table of that name is the block tool's selector table.
  auto* selectors = static_cast<const host::SelectorTable*>(table);
  return selectors->EntryCount() >= kEntryCount ? selectors : nullptr;
}

// Calls selector S with its arguments; an empty entry answers fallback.
template <Selector S, class Result, class... Args>
Result CallOr(const host::SelectorTable& table, Result fallback, Args&&... args) {
  const auto proc = table.GetEntryAs<typename Signature<S>::Proc>(S);
  if (!proc) return fallback;
  return static_cast<Result>(proc(std::forward<Args>(args)...));
}

template <Selector S, class... Args>
void Call(const host::SelectorTable& table, Args&&... args) {
  if (const auto proc = table.GetEntryAs<typename Signature<S>::Proc>(S)) proc(std::forward<Args>(args)...);
}

}  // namespace markup_hft
