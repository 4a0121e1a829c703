/*
 * Takes ownership of the standard property objects and the tab-stop rows, holding them as const.
 * It also builds byName_, a permutation of display indices sorted by name. IndexOf can therefore
 * binary-search names while Property and Name keep display order.
 */
#include "blocktool/model/StandardPropertyList.h"

#include <algorithm>
#include <numeric>

CStandardPropertyList::CStandardPropertyList(std::vector<std::unique_ptr<CMarkupProperties>> properties,
                                             std::vector<std::unique_ptr<CMarkupProperties>> tabRows) {
  properties_.reserve(properties.size());
  for (std::unique_ptr<CMarkupProperties>& property : properties) properties_.push_back(std::move(property));
  tabRows_.reserve(tabRows.size());
  for (std::unique_ptr<CMarkupProperties>& row : tabRows) tabRows_.push_back(std::move(row));
  byName_.resize(properties_.size());
  std::iota(byName_.begin(), byName_.end(), 0);
  // byName_ starts as 0 to n-1 and is sorted by name; IndexOf's lower_bound depends on this order.
  std::sort(byName_.begin(), byName_.end(), [this](int a, int b) { return Name(a) < Name(b); });
}

int CStandardPropertyList::IndexOf(std::string_view name) const {
  const auto found = std::lower_bound(byName_.begin(), byName_.end(), name,
                                      [this](int index, std::string_view key) { return Name(index) < key; });
  // Gives -1 when no name matches exactly.
  return found != byName_.end() && Name(*found) == name ? *found : -1;
}

const CMarkupProperties* CStandardPropertyList::TabRow(int counter) const {
  // Counters start at 1, so counter 1 maps to tabRows_[0].
  if (counter < 1 || counter > static_cast<int>(tabRows_.size())) return nullptr;
  return tabRows_[counter - 1].get();
}
