// The standard properties as a new block holds them, resolved for one
// language and decimal separator: built once, never changed, and shared by
// every property list made from it. A list keeps its own object only for a
// standard property it changed.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blocktool/model/MarkupProperties.h"

class CStandardPropertyList {
 public:
  // The properties in display order, each name once, and the rows of the
  // first tab stops of a ruler (counters 1, 2, ...) without their values.
  CStandardPropertyList(std::vector<std::unique_ptr<CMarkupProperties>> properties,
                        std::vector<std::unique_ptr<CMarkupProperties>> tabRows);
  CStandardPropertyList(const CStandardPropertyList&) = delete;
  CStandardPropertyList& operator=(const CStandardPropertyList&) = delete;

  int Size() const { return static_cast<int>(properties_.size()); }
  const CMarkupProperties& Property(int index) const { return *properties_[index]; }
  const std::string& Name(int index) const { return properties_[index]->TagName(); }
  // The display index of a standard name, or -1.
  int IndexOf(std::string_view name) const;
  // Display indices in byte-wise ascending name order.
  std::span<const int> ByName() const { return byName_; }
  // The row of tab stop counter, or null beyond the rows built.
  const CMarkupProperties* TabRow(int counter) const;

 private:
  std::vector<std::unique_ptr<const CMarkupProperties>> properties_;
  std::vector<std::unique_ptr<const CMarkupProperties>> tabRows_;
  std::vector<int> byName_;
};
