// The conversion mode: which kinds of fields become blocks and what becomes
// of the fields and of blocks made before. The bits are the ones the block
// tool's exported table reads.
#pragma once

#include <memory>

#include "blocktool/host/MarkupContentHFTCalls.h"

using markup_hft::ConvertingAcroFormMode;
using markup_hft::ModeButtonFields;
using markup_hft::ModeChoiceFields;
using markup_hft::ModeKeepConverted;
using markup_hft::ModeKeepOthers;
using markup_hft::ModeNewBlock;
using markup_hft::ModeRemoveConverted;
using markup_hft::ModeRemoveOthers;
using markup_hft::ModeSignatureFields;
using markup_hft::ModeTextFields;
using markup_hft::ModeUpdateBlock;

inline constexpr ConvertingAcroFormMode kFieldKindModes =
    ModeTextFields | ModeButtonFields | ModeChoiceFields | ModeSignatureFields;
// Every kind; converted and other fields kept; a field converted again gets
// a new block (the block tool's reading of neither update bit).
inline constexpr ConvertingAcroFormMode kDefaultConversionMode = kFieldKindModes | ModeKeepConverted | ModeKeepOthers;

class CConversionOptions {
 public:
  CConversionOptions() = default;
  explicit CConversionOptions(ConvertingAcroFormMode mode) : mode_(mode) {}

  void AddMode(ConvertingAcroFormMode m) { mode_ |= m; }
  void ExcludeMode(ConvertingAcroFormMode m) { mode_ &= ~m; }
  bool HasMode(ConvertingAcroFormMode m) const { return (mode_ & m) == m; }
  ConvertingAcroFormMode Mode() const { return mode_; }
  void Mode(ConvertingAcroFormMode m) { mode_ = m; }
  // Whether the options every conversion uses want at least one kind of
  // field, whichever object it is asked of.
  bool Enable() const;

 private:
  ConvertingAcroFormMode mode_ = kDefaultConversionMode;
};

// The options every conversion uses (from start-up to unload).
extern std::unique_ptr<CConversionOptions> pMainOptions;
