#include "blocktool/model/StandardPropertyList.h"

#include <algorithm>
#include <numeric>

CStandardPropertyList::CStandardPropertyList(std::vector<std::unique_ptr<CMarkupProperties>> properties) {
  properties_.reserve(properties.size());
  for (std::unique_ptr<CMarkupProperties>& property : properties) properties_.push_back(std::move(property));
  byName_.resize(properties_.size());
  std::iota(byName_.begin(), byName_.end(), 0);
  std::sort(byName_.begin(), byName_.end(), [this](int a, int b) { return Name(a) < Name(b); });
}

int CStandardPropertyList::IndexOf(std::string_view name) const {
  const auto found = std::lower_bound(byName_.begin(), byName_.end(), name,
                                      [this](int index, std::string_view key) { return Name(index) < key; });
  return found != byName_.end() && Name(*found) == name ? *found : -1;
}
