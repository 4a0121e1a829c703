/*
 * Holds a block's properties as a copy-on-write view over a shared standard list. Standard
 * properties are marked present by bit and read from the shared list until something asks to
 * change one; it is then cloned into a sorted vector of own copies. Every other property lives in
 * a map by name. The name order is the standard places still held, in rising index, followed by an
 * explicit tail of names, and FlattenOrder turns it into the tail alone when a standard property
 * must move. Tab rows are kept sorted by leading position in that tail; ParseTexFlowRuler splits
 * ruler and tabalignment into rows and ConstructTextFlowRuller folds them back.
 */
#include "blocktool/model/MarkupBlockProperties.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <list>
#include <map>

#include "blocktool/Messages.h"
#include "blocktool/model/ColorSpaceProperty.h"
#include "blocktool/model/ConvertEncoding.h"
#include "blocktool/model/ModelSettings.h"
#include "blocktool/model/NumberText.h"
#include "blocktool/model/Service.h"
#include "blocktool/model/StandardProperties.h"
#include "blocktool/model/StandardPropertyList.h"
#include "host/TextFormat.h"

namespace {

constexpr PropertyMode kTabRowMode = 0x01000028;
// A ruler holds at most 32 tab stops.
constexpr int kSharedTabRows = 32;

// Taken from the page text when new blocks detect the text they cover.
constexpr std::array<std::string_view, 9> kDetectedProperties = {"fillcolor",    "strokecolor",   "charspacing",
                                                                 "wordspacing",  "textrendering", "textrise",
                                                                 "horizscaling", "fontname",      "fontsize"};

// Joins the localized block word, an underscore and the ID; for ID 12 this is the word followed by
// _12.
std::string BlockName(int blockID) { return Service.GetStringByID(str::kBlock) + "_" + std::to_string(blockID); }

std::string TabRowName(int counter) { return Service.GetStringByID(kMsgTabRowName) + "_" + std::to_string(counter); }

// Returns the first integer of the value, which for a tab row is its position; 0 stays when
// TagIntValue writes nothing.
int LeadingInt(const CMarkupProperties& property) {
  int value = 0;
  property.TagIntValue(value);
  return value;
}

}  // namespace

CMarkupBlockProperties::CMarkupBlockProperties(int blockID) { InitializeProperties(blockID); }

// Has no standard list, so StandardIndex answers -1 and every property goes to the map;
// BuildStandardList builds on this.
CMarkupBlockProperties::CMarkupBlockProperties(EmptyList) {}

// A name equal to the bare localized block word is given the new ID, so for ID 7 it becomes the
// word followed by _7; any other name is copied as it is.
CMarkupBlockProperties::CMarkupBlockProperties(int blockID, const CMarkupBlockProperties& source) {
  CopyEveryProperty(source);
  UpdateProperty("ID", blockID);
  if (const CMarkupProperties* name = source.FindProperty("Name")) {
    if (name->TagValue() == Service.GetStringByID(str::kBlock)) UpdateProperty("Name", BlockName(blockID));
  }
}

CMarkupBlockProperties::~CMarkupBlockProperties() { ClearAllProperties(true); }

// Every standard property is present, in its standard place and read from the shared list; only
// the identity rows that SetBlockIdentity writes become own copies.
void CMarkupBlockProperties::InitializeProperties(int blockID) {
  ClearAllProperties(true);
  standard_ = Service.StandardPropertyList();
  standardPresent_.set();
  standardInOrder_.set();
  OrderChanged();
  SetBlockIdentity(blockID);
}

void CMarkupBlockProperties::AddStandardPropertiesFromSchema() {
  for (const StandardPropertyRow& row : StandardPropertyTable()) {
    std::string defaultText;
    int maxValues = 0;
    if (row.defaultKind == SchemaDefault::Table) {
      defaultText = row.defaultText.Resolve();
      // A bounded-count default of the form count/values is split in two: "3/0 0 0" gives at most
      // 3 values and the default "0 0 0". Without that mode or a slash, the text stays whole and
      // maxValues stays 0.
      if (const std::size_t slash = defaultText.find('/');
          (row.mode & mode::kBoundedCount) && slash != std::string::npos) {
        maxValues = korvid::numbers::LeadingInteger(std::string_view(defaultText).substr(0, slash));
        defaultText.erase(0, slash + 1);
      }
    }
    AddNewProperty(row.name, defaultText, row.description.Resolve(), row.propertyClass, row.mode);
    // AddNewProperty merges into a property of the same name when one exists, so this lookup finds
    // one either way.
    CMarkupProperties* property = GetProperty(row.name);
    property->MaxNumOfValues(maxValues);
    if (std::string_view(row.name) == "fitmethod") property->TagValue(Service.GetStringByID(str::kFirstChoice));
    if (row.mode & (mode::kClosedList | mode::kOpenList)) {
      for (int value : row.values) property->AddValueToList(Service.GetStringByID(value));
    }
    if (row.range.present) property->ValueInterval(row.range.min, row.range.max, row.range.exclusive);
  }
  // Dependencies are set once every row exists; a dependent that is not in the list is skipped.
  for (const StandardDependency& dependency : StandardDependencyTable()) {
    if (CMarkupProperties* property = GetProperty(dependency.dependent)) {
      property->SetDependency(dependency.controller, Service.GetStringByID(dependency.controllerValue),
                              dependency.mode);
    }
  }
}

std::shared_ptr<const CStandardPropertyList> CMarkupBlockProperties::BuildStandardList() {
  CMarkupBlockProperties list{EmptyList{}};
  list.AddStandardPropertiesFromSchema();
  std::vector<std::unique_ptr<CMarkupProperties>> properties;
  properties.reserve(StandardPropertyTable().size());
  // Taken in table order, so position i of the vector holds row i of the table.
  for (const StandardPropertyRow& row : StandardPropertyTable()) properties.push_back(list.Take(row.name));
  // Every loaded block shows its ruler as tab rows: the rows of the usual
  // counters share their name and description.
  std::vector<std::unique_ptr<CMarkupProperties>> tabRows;
  const std::string& descriptionFormat = Service.GetStringByID(kMsgTabRowDescription);
  // Tab rows 1 to 32 are built with empty values. ParseTexFlowRuler clones one only when its
  // localized name and description still match.
  for (int counter = 1; counter <= kSharedTabRows; ++counter) {
    tabRows.push_back(std::make_unique<CMarkupProperties>(
        TabRowName(counter), "", host::text::FormatText(descriptionFormat, {counter}), PropRulerTab, kTabRowMode));
  }
  return std::make_shared<const CStandardPropertyList>(std::move(properties), std::move(tabRows));
}

// Gives the same list as adding source's properties one by one in its name
// order: a plain row goes to the end, a tab row before the first tab row of a
// greater position. Tab rows placed that way stay sorted by position, so a
// sorted index finds each place instead of a walk over the order, which made
// copying a long ruler quadratic. Standard properties source reads from the
// shared list are shared here too.
void CMarkupBlockProperties::CopyEveryProperty(const CMarkupBlockProperties& source) {
  standard_ = source.standard_;
  std::list<std::string> tail;
  std::multimap<int, std::list<std::string>::iterator> tabRowsByPosition;
  // Standard properties keep their standard place while nothing else came
  // before them.
  int lastInOrder = -1;
  source.WalkNameOrder([&](const std::string& sourceName) {
    const int index = source.StandardIndex(sourceName);
    // A standard property still shared in source stays shared here. It is marked present and in
    // its place without cloning, as long as indices keep rising and no name has gone to the tail
    // yet.
    if (index >= 0 && !source.FindOwned(index) && index > lastInOrder && tail.empty()) {
      standardPresent_.set(index);
      standardInOrder_.set(index);
      lastInOrder = index;
      return;
    }
    const CMarkupProperties* property = source.FindProperty(sourceName);
    if (!property) return;
    std::unique_ptr<CMarkupProperties> clone = property->Clone();
    const std::string name = clone->TagName();
    // When the clone's TagName is already held, the clone merges into that property instead of
    // adding a duplicate.
    if (CMarkupProperties* existing = Find(name)) {
      existing->MergeProperties(clone.get(), false);
      return;
    }
    const bool tabRow = IsTabRow(*clone);
    const int position = tabRow ? LeadingInt(*clone) : 0;
    const int ownIndex = StandardIndex(name);
    // An owned standard property keeps its standard place under the same rising-index rule. A tab
    // row never does, since tab rows are placed by position in the tail.
    if (ownIndex >= 0 && ownIndex > lastInOrder && tail.empty() && !tabRow) {
      Store(name, std::move(clone));
      standardInOrder_.set(ownIndex);
      lastInOrder = ownIndex;
      return;
    }
    Store(name, std::move(clone));
    if (tabRow) {
      // upper_bound puts an equal position after the rows already placed, and std::list keeps the
      // stored iterators valid across inserts. Example: with tail rows at 10 and 30, a new row at
      // 20 goes before 30.
      const auto greater = tabRowsByPosition.upper_bound(position);
      const auto placed = tail.insert(greater == tabRowsByPosition.end() ? tail.end() : greater->second, name);
      tabRowsByPosition.emplace(position, placed);
    } else {
      tail.push_back(name);
    }
  });
  orderTail_.assign(tail.begin(), tail.end());
  // The stored clones may have replaced properties that remembered pointers refer to, and the
  // order has changed.
  ForgetLookups();
  OrderChanged();
}

void CMarkupBlockProperties::SetBlockIdentity(int blockID) {
  // Only rows whose default comes from the block, its ID or its name, are written. Both default
  // and value are set, and numeric modes get the localized number form.
  for (const StandardPropertyRow& row : StandardPropertyTable()) {
    if (row.defaultKind == SchemaDefault::Table) continue;
    CMarkupProperties* property = GetProperty(row.name);
    if (!property) continue;
    std::string text = row.defaultKind == SchemaDefault::BlockID ? std::to_string(blockID) : BlockName(blockID);
    if (row.mode & (mode::kNumber | mode::kBoundedCount)) text = Service.GetFloatAsLocal(text);
    property->TagDefaultValue(text);
    property->TagValue(text);
  }
}

// --- Lookup ------------------------------------------------------------------------

int CMarkupBlockProperties::StandardIndex(std::string_view name) const {
  return standard_ ? standard_->IndexOf(name) : -1;
}

const CMarkupBlockProperties::OwnStandard* CMarkupBlockProperties::FindOwned(int index) const {
  // ownStandard_ is kept sorted by index because Store and OwnedStandard insert at the
  // lower_bound, so a binary search finds an own copy.
  const auto found = std::lower_bound(ownStandard_.begin(), ownStandard_.end(), index,
                                      [](const OwnStandard& own, int i) { return own.index < i; });
  return found != ownStandard_.end() && found->index == index ? &*found : nullptr;
}

const CMarkupProperties& CMarkupBlockProperties::Standard(int index) const {
  if (const OwnStandard* own = FindOwned(index)) return *own->property;
  return standard_->Property(index);
}

// Copy on write: a shared standard property is cloned into its sorted slot and the clone is
// returned. It can be called from const members, and returned pointers stay valid when the vector
// grows, since each copy sits behind its own unique_ptr. Callers check standardPresent_ first.
CMarkupProperties* CMarkupBlockProperties::OwnedStandard(int index) const {
  const auto found = std::lower_bound(ownStandard_.begin(), ownStandard_.end(), index,
                                      [](const OwnStandard& own, int i) { return own.index < i; });
  if (found != ownStandard_.end() && found->index == index) return found->property.get();
  return ownStandard_.insert(found, {index, standard_->Property(index).Clone()})->property.get();
}

std::string CMarkupBlockProperties::GetNthName(int n) const {
  // Walks the whole order on each call, so a loop over n names costs n walks; Names() gives them
  // all at once.
  if (n < 0 || n >= GetNumOfNames()) return {};
  std::string name;
  int at = 0;
  WalkNameOrder([&](const std::string& each) {
    if (at++ == n) name = each;
  });
  return name;
}

const std::vector<std::string>& CMarkupBlockProperties::Names() const {
  // Rebuilt from the walk only while namesValid_ is false.
  if (!namesValid_) {
    names_.clear();
    WalkNameOrder([this](const std::string& name) { names_.push_back(name); });
    namesValid_ = true;
  }
  return names_;
}

CMarkupProperties* CMarkupBlockProperties::GetNthProperty(int n) const {
  if (n < 0 || n >= GetSize()) return nullptr;
  CMarkupProperties* property = nullptr;
  int at = 0;
  // A standard property reached this way is cloned, since the caller gets a mutable pointer.
  WalkByName([&](const std::string&, int standard, CMarkupProperties* other) {
    if (at++ == n) property = other ? other : OwnedStandard(standard);
  });
  return property;
}

CMarkupProperties* CMarkupBlockProperties::GetProperty(std::string_view name) const {
  // Name and Subtype lookups are remembered, including a miss.
  if (name == "Name") return Remembered(nameProperty_, name);
  if (name == "Subtype") return Remembered(subtypeProperty_, name);
  return Find(name);
}

const CMarkupProperties* CMarkupBlockProperties::FindProperty(std::string_view name) const {
  // Read only: a shared standard property is returned as it is and never cloned. A standard name
  // that is not present answers null instead of falling through to the map.
  if (const int index = StandardIndex(name); index >= 0) {
    return standardPresent_[index] ? &Standard(index) : nullptr;
  }
  const auto found = others_.find(name);
  return found == others_.end() ? nullptr : found->second.get();
}

CMarkupProperties* CMarkupBlockProperties::Find(std::string_view name) const {
  if (const int index = StandardIndex(name); index >= 0) {
    // The mutable counterpart: a present standard property is cloned on first use.
    return standardPresent_[index] ? OwnedStandard(index) : nullptr;
  }
  const auto found = others_.find(name);
  return found == others_.end() ? nullptr : found->second.get();
}

bool CMarkupBlockProperties::IsShared(std::string_view name) const {
  const int index = StandardIndex(name);
  return index >= 0 && standardPresent_[index] && !FindOwned(index);
}

void CMarkupBlockProperties::ShareIfUnchanged(std::string_view name) {
  const int index = StandardIndex(name);
  if (index < 0) return;
  const auto found = std::find_if(ownStandard_.begin(), ownStandard_.end(),
                                  [index](const OwnStandard& own) { return own.index == index; });
  // Only an own copy in the same state as the shared one is dropped. The remembered pointers are
  // forgotten, since one of them may point at that copy.
  if (found == ownStandard_.end() || !found->property->SameState(standard_->Property(index))) return;
  ownStandard_.erase(found);
  ForgetLookups();
}

bool CMarkupBlockProperties::Holds(std::string_view name) const {
  if (const int index = StandardIndex(name); index >= 0) return standardPresent_[index];
  return others_.find(name) != others_.end();
}

CMarkupProperties* CMarkupBlockProperties::Remembered(std::optional<CMarkupProperties*>& slot,
                                                      std::string_view name) const {
  // An empty slot means not looked up yet; a slot holding null means looked up and absent.
  if (!slot) slot = Find(name);
  return *slot;
}

void CMarkupBlockProperties::ForgetLookups() {
  nameProperty_.reset();
  subtypeProperty_.reset();
}

bool CMarkupBlockProperties::IsTabRow(const CMarkupProperties& property) {
  return (property.GetClass() & PropRulerTab) != 0;
}

// --- Storage and order -------------------------------------------------------------

void CMarkupBlockProperties::Store(std::string_view name, std::unique_ptr<CMarkupProperties> property) {
  // Any stored property may replace one that a remembered pointer refers to.
  ForgetLookups();
  // A standard name is marked present and its own copy is replaced or inserted at its sorted slot;
  // the map replaces a same-named entry. The order is left to the caller.
  if (const int index = StandardIndex(name); index >= 0) {
    standardPresent_.set(index);
    const auto found = std::lower_bound(ownStandard_.begin(), ownStandard_.end(), index,
                                        [](const OwnStandard& own, int i) { return own.index < i; });
    if (found != ownStandard_.end() && found->index == index) {
      found->property = std::move(property);
    } else {
      ownStandard_.insert(found, {index, std::move(property)});
    }
    return;
  }
  others_.insert_or_assign(std::string(name), std::move(property));
}

std::unique_ptr<CMarkupProperties> CMarkupBlockProperties::Take(std::string_view name) {
  ForgetLookups();
  // Taking a shared standard property hands out a clone and marks it absent, while an own copy is
  // moved out. Null when absent; the order is left to the caller.
  if (const int index = StandardIndex(name); index >= 0) {
    if (!standardPresent_[index]) return nullptr;
    standardPresent_.reset(index);
    const auto found = std::lower_bound(ownStandard_.begin(), ownStandard_.end(), index,
                                        [](const OwnStandard& own, int i) { return own.index < i; });
    if (found == ownStandard_.end() || found->index != index) return standard_->Property(index).Clone();
    std::unique_ptr<CMarkupProperties> property = std::move(found->property);
    ownStandard_.erase(found);
    return property;
  }
  const auto found = others_.find(name);
  if (found == others_.end()) return nullptr;
  std::unique_ptr<CMarkupProperties> property = std::move(found->second);
  others_.erase(found);
  return property;
}

void CMarkupBlockProperties::FlattenOrder() {
  // Moves the names in standard places into the tail, so the tail alone becomes the whole order;
  // afterwards no standard property holds its standard place.
  if (standardInOrder_.none()) return;
  std::vector<std::string> order;
  order.reserve(GetNumOfNames());
  WalkNameOrder([&](const std::string& name) { order.push_back(name); });
  standardInOrder_.reset();
  orderTail_ = std::move(order);
}

bool CMarkupBlockProperties::StandardPlaceHoldsTabRow() const {
  return std::any_of(ownStandard_.begin(), ownStandard_.end(),
                     [this](const OwnStandard& own) { return standardInOrder_[own.index] && IsTabRow(*own.property); });
}

void CMarkupBlockProperties::RemoveFromOrder(std::string_view name) {
  OrderChanged();
  // A standard name in its place only loses its bit; otherwise the first equal name is erased from
  // the tail.
  if (const int index = StandardIndex(name); index >= 0 && standardInOrder_[index]) {
    standardInOrder_.reset(index);
    return;
  }
  if (const auto found = std::find(orderTail_.begin(), orderTail_.end(), name); found != orderTail_.end()) {
    orderTail_.erase(found);
  }
}

int CMarkupBlockProperties::AddNewProperty(std::unique_ptr<CMarkupProperties> property, bool merge) {
  if (!property) return -1;
  const std::string name = property->TagName();
  // A name already held merges the new property into it, with merge passed through, and still
  // answers 0.
  if (CMarkupProperties* existing = Find(name)) {
    existing->MergeProperties(property.get(), merge);
    return 0;
  }
  const bool tabRow = IsTabRow(*property);
  Store(name, std::move(property));
  if (tabRow) {
    InsertTabRowsByPosition({name});
  } else {
    orderTail_.push_back(name);
    OrderChanged();
  }
  return 0;
}

int CMarkupBlockProperties::AddNewProperty(std::string_view name, std::string_view defaultValue,
                                           std::string_view description, PropertyClass propertyClass,
                                           PropertyMode propertyMode) {
  // Color properties get the default as given; number and bounded-count defaults are put in the
  // local number format.
  if (propertyMode & mode::kColor) {
    return AddNewProperty(
        std::make_unique<CColorSpaceProperty>(name, defaultValue, description, propertyClass, propertyMode), true);
  }
  std::string normalised(defaultValue);
  if (propertyMode & (mode::kNumber | mode::kBoundedCount)) normalised = Service.GetFloatAsLocal(defaultValue);
  return AddNewProperty(std::make_unique<CMarkupProperties>(name, normalised, description, propertyClass, propertyMode),
                        true);
}

// A tab row goes before the first tab row of the order whose position is
// greater than its own, or to the end of the order. Positions of the rows
// already there need not be sorted (the dialog edits them), so each new row
// is placed by the running maximum of those before it: all new rows are
// placed in one pass instead of one scan per row.
void CMarkupBlockProperties::InsertTabRowsByPosition(const std::vector<std::string>& rows) {
  if (rows.empty()) return;
  OrderChanged();
  // Tab rows are placed among the names after the standard places; a
  // standard property made a tab row has its place there too.
  if (StandardPlaceHoldsTabRow()) FlattenOrder();
  // Lists without tab rows (every list as it is read) skip the walk over
  // the order: every new row then goes to its end.
  std::vector<int> runningMax;
  // The count includes the new rows, which the caller has already stored, so only a greater count
  // means there are older tab rows to place among. Example: older rows at 10, 40, 30 in the tail
  // give running maxima 10, 40, 40. A new row at 35 gets slot 1, before the row at 40, and one at
  // 50 gets slot 3, the end.
  if (GetTextflowRulerSize() > static_cast<int>(rows.size())) {
    for (const std::string& name : orderTail_) {
      const CMarkupProperties* existing = FindProperty(name);
      if (!existing || !IsTabRow(*existing)) continue;
      const int position = LeadingInt(*existing);
      runningMax.push_back(runningMax.empty() ? position : std::max(runningMax.back(), position));
    }
  }
  struct Placed {
    std::size_t slot;
    int position;
    std::string name;
  };
  std::vector<Placed> placed;
  placed.reserve(rows.size());
  for (const std::string& name : rows) {
    // Each row must already be stored, or FindProperty yields null here.
    const int position = LeadingInt(*FindProperty(name));
    const auto slot = std::upper_bound(runningMax.begin(), runningMax.end(), position) - runningMax.begin();
    placed.push_back({static_cast<std::size_t>(slot), position, name});
  }
  // Rows that share a slot go in position order; rows with equal positions keep the order they
  // came in.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.slot != b.slot ? a.slot < b.slot : a.position < b.position;
  });
  auto next = placed.begin();
  if (!runningMax.empty()) {
    std::vector<std::string> order;
    order.reserve(orderTail_.size() + placed.size());
    std::size_t tabIndex = 0;
    for (std::string& name : orderTail_) {
      const CMarkupProperties* existing = FindProperty(name);
      if (existing && IsTabRow(*existing)) {
        // Before the tabIndex-th older tab row come the new rows whose slot equals tabIndex.
        for (; next != placed.end() && next->slot == tabIndex; ++next) order.push_back(next->name);
        ++tabIndex;
      }
      order.push_back(std::move(name));
    }
    orderTail_ = std::move(order);
  }
  // Rows past every older tab row, or all rows when there were no older ones, are appended.
  for (; next != placed.end(); ++next) orderTail_.push_back(next->name);
}

std::unique_ptr<CMarkupProperties> CMarkupBlockProperties::RemoveProperty(std::string_view name) {
  // A name that is not held does nothing. Otherwise the property leaves the order and is handed
  // back, as a clone if it was a shared standard one.
  if (!Holds(name)) return nullptr;
  RemoveFromOrder(name);
  return Take(name);
}

int CMarkupBlockProperties::UpdatePropertyName(std::string_view oldName, std::string_view newName,
                                               const host::ASText& nameText) {
  if (!Holds(oldName)) return 0;
  // Renaming to or from a standard name in its place flattens the order first, because that place
  // is tied to the index, not to the tail where the name is replaced.
  if (const int index = StandardIndex(oldName); index >= 0 && standardInOrder_[index]) FlattenOrder();
  if (const int index = StandardIndex(newName); index >= 0 && standardInOrder_[index]) FlattenOrder();
  std::unique_ptr<CMarkupProperties> property = Take(oldName);
  property->TagASTextName(nameText);
  Store(newName, std::move(property));
  // Every equal name in the tail is replaced.
  std::replace(orderTail_.begin(), orderTail_.end(), std::string(oldName), std::string(newName));
  OrderChanged();
  return 0;
}

int CMarkupBlockProperties::UpdateProperty(std::string_view name, std::string_view text) {
  // An existing property, cloned if shared, gets the text and is flagged invalidated. A missing
  // one is added as a general property with the text as its default.
  if (CMarkupProperties* property = GetProperty(name)) {
    property->TagValue(text);
    property->Invalidated(true);
    return 0;
  }
  return AddNewProperty(name, text, "", PropGeneral, 0);
}

int CMarkupBlockProperties::UpdateProperty(std::string_view name, int value) {
  return UpdateProperty(name, std::string_view(std::to_string(value)));
}

int CMarkupBlockProperties::UpdateProperty(std::string_view name, double value) {
  return UpdateProperty(name, std::string_view(Service.FloatAsLocalShort(value)));
}

int CMarkupBlockProperties::UpdateBoolProperty(std::string_view name, bool flag) {
  // Writes the localized true or false word.
  return UpdateProperty(name, std::string_view(Service.GetStringByID(flag ? str::kTrue : str::kFalse)));
}

void CMarkupBlockProperties::ClearAllProperties(bool all) {
  // With all set, nothing is kept. Otherwise, properties with the internal mode survive in their
  // present order, and all of them, standard ones included, move to the tail because
  // standardInOrder_ is cleared.
  std::vector<std::string> kept;
  if (!all) {
    WalkByName([&](const std::string& name, int standard, CMarkupProperties* other) {
      const CMarkupProperties& property = other ? *other : Standard(standard);
      if (property.TagHasMode(mode::kInternal)) kept.push_back(name);
    });
  }
  StandardBits keptStandard;
  PropertyMap keptOthers;
  for (const std::string& name : kept) {
    if (const int index = StandardIndex(name); index >= 0) {
      keptStandard.set(index);
    } else {
      // extract moves the map node without copying the property.
      keptOthers.insert(others_.extract(name));
    }
  }
  // Own copies of kept standard properties stay; kept shared ones stay shared through their
  // present bit.
  std::erase_if(ownStandard_, [&](const OwnStandard& own) { return !keptStandard[own.index]; });
  standardPresent_ = keptStandard;
  standardInOrder_.reset();
  others_ = std::move(keptOthers);
  orderTail_ = std::move(kept);
  ForgetLookups();
  OrderChanged();
}

void CMarkupBlockProperties::ClearCustomProperties(PropertyClass propertyClass) {
  // Names are gathered first and removed afterwards, so the walk never sees the order change under
  // it. Only an exact class match is removed.
  std::vector<std::string> removed;
  WalkNameOrder([&](const std::string& name) {
    const CMarkupProperties* property = FindProperty(name);
    if (property && property->GetClass() == propertyClass) removed.push_back(name);
  });
  for (const std::string& name : removed) {
    RemoveFromOrder(name);
    Take(name);
  }
}

void CMarkupBlockProperties::CopyPropertiesList(PropertyClass propertyClass, const CMarkupBlockProperties& source,
                                                bool force) {
  // Custom takes precedence over ruler tab: rows of that class in this list are cleared before
  // copying.
  if (propertyClass & PropCustom) {
    ClearCustomProperties(PropCustom);
  } else if (propertyClass & PropRulerTab) {
    ClearCustomProperties(PropRulerTab);
  }
  for (const std::string& name : source.Names()) {
    // With detection on, text properties are left to the page text under the block.
    if (bDetectUnderFonts &&
        std::find(kDetectedProperties.begin(), kDetectedProperties.end(), name) != kDetectedProperties.end()) {
      continue;
    }
    const CMarkupProperties* from = source.FindProperty(name);
    if (!from || from->TagName().empty()) continue;
    const CMarkupProperties* current = FindProperty(name);
    if (!current) {
      // A property missing here is added only when its class equals propertyClass and that class
      // is custom or ruler tab.
      if (from->GetClass() == propertyClass && (propertyClass & (PropCustom | PropRulerTab))) {
        AddNewProperty(from->ClonePlain(), false);
      }
      continue;
    }
    // Identity properties are never copied. Without force, only a property at its default and not
    // invalidated takes the source value, so edited values stay. A class of 0 matches any class.
    if (current->TagHasMode(mode::kIdentity)) continue;
    if (!force && !(current->IsDefault() && !current->Invalidated())) continue;
    if (current->GetClass() != 0 && (current->GetClass() & propertyClass) == 0) continue;
    // Both read the same shared standard property: taking its value over
    // changes nothing.
    if (current == from) continue;
    // Colors copy the space name and values through a local copy of the source. Other properties
    // are written only when value or encoding differ, so an equal shared standard property is not
    // cloned.
    const auto* fromColor = dynamic_cast<const CColorSpaceProperty*>(from);
    if (dynamic_cast<const CColorSpaceProperty*>(current) && fromColor) {
      auto* toColor = static_cast<CColorSpaceProperty*>(GetProperty(name));
      CColorSpaceProperty sourceColor(*fromColor);
      toColor->ColorSpaceName(sourceColor.ColorSpaceName());
      toColor->ColorValues(sourceColor.ColorValues());
    } else if (current->TagValue() != from->TagValue() || current->ScriptEncoding() != from->ScriptEncoding()) {
      GetProperty(name)->TagValue(from->TagValue(), from->ScriptEncoding());
    }
  }
}

void CMarkupBlockProperties::PropertyListClass(PropertyClass propertyClass) {
  // Any class other than image or PDF writes the text subtype.
  int subtype = kMsgTextSubtype;
  if (propertyClass == PropImage) subtype = kMsgImageSubtype;
  if (propertyClass == PropPDF) subtype = kMsgPDFSubtype;
  UpdateProperty("Subtype", std::string_view(Service.GetStringByID(subtype)));
}

PropertyClass CMarkupBlockProperties::PropertyListClass() const {
  // Read on every drawing pass: a shared Subtype stays shared.
  return Service.GetSubtypeClass(FindProperty("Subtype"));
}

bool CMarkupBlockProperties::CheckKeyName() {
  // Service.CheckKeyName changes the string and answers true when it had to; only then is the
  // property cloned, written and flagged invalidated. Both name-mode values and the names of
  // custom properties are checked.
  bool changed = false;
  WalkByName([&](const std::string&, int standard, CMarkupProperties* other) {
    const CMarkupProperties& read = other ? *other : Standard(standard);
    if (read.TagHasMode(mode::kName)) {
      std::string value = read.TagValue();
      if (Service.CheckKeyName(value, true)) {
        CMarkupProperties* property = other ? other : OwnedStandard(standard);
        property->TagValue(value);
        property->Invalidated(true);
        changed = true;
      }
    }
    if (read.GetStoredClass() == PropCustom) {
      std::string name = read.TagASTextName().UTF8();
      if (Service.CheckKeyName(name, true)) {
        CMarkupProperties* property = other ? other : OwnedStandard(standard);
        property->TagASTextName(host::ASText::FromUTF8(name));
        property->Invalidated(true);
        changed = true;
      }
    }
  });
  return changed;
}

void CMarkupBlockProperties::ParseTexFlowRuler() {
  const CMarkupProperties* ruler = FindProperty("ruler");
  const CMarkupProperties* alignments = FindProperty("tabalignment");
  if (!ruler || !alignments) return;
  std::vector<std::string> positions;
  std::vector<std::string> kinds;
  ruler->ParseStringSequence(positions);
  alignments->ParseStringSequence(kinds);
  // More alignments than positions leaves the list as it is; when there are fewer, each missing
  // one becomes left.
  if (positions.size() < kinds.size()) return;
  const std::string& descriptionFormat = Service.GetStringByID(kMsgTabRowDescription);
  std::vector<std::string> rows;
  rows.reserve(positions.size());
  int counter = 1;
  // Counters that already name a held property are skipped, so rows from an earlier parse are not
  // overwritten. Example: ruler "36 72" and tabalignment "center" give rows valued "36 center" and
  // "72 left", named with counters 1 and 2 when these are free.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    while (Holds(TabRowName(counter))) ++counter;
    const std::string value = positions[i] + " " + (i < kinds.size() ? kinds[i] : std::string("left"));
    rows.push_back(TabRowName(counter));
    std::string description = host::text::FormatText(descriptionFormat, {counter});
    const CMarkupProperties* shared = standard_ ? standard_->TabRow(counter) : nullptr;
    std::unique_ptr<CMarkupProperties> row;
    // The shared row is cloned only when its name and localized description are the ones this
    // counter would get.
    if (shared && shared->TagName() == rows.back() && shared->TagDescription() == description) {
      row = shared->ClonePlain();
      row->TagDefaultValue(value);
      row->TagValue(value);
    } else {
      row = std::make_unique<CMarkupProperties>(rows.back(), value, description, PropRulerTab, kTabRowMode);
    }
    // All rows are stored before the single placing pass, which reads their positions.
    Store(rows.back(), std::move(row));
    ++counter;
  }
  InsertTabRowsByPosition(rows);
}

void CMarkupBlockProperties::ConstructTextFlowRuller() {
  const CMarkupProperties* ruler = FindProperty("ruler");
  const CMarkupProperties* alignments = FindProperty("tabalignment");
  const CMarkupProperties* textflow = FindProperty("textflow");
  const CMarkupProperties* method = FindProperty("hortabmethod");
  // Ruler tabs are in use only when textflow is true and hortabmethod equals the localized ruler
  // tab method. Otherwise ruler and tabalignment are emptied and the tab rows are left as they
  // are.
  const bool rulerInUse = textflow && textflow->TagBoolValue() && method &&
                          method->TagValue() == Service.GetStringByID(str::kRulerTabMethod);
  if (!rulerInUse || !ruler || !alignments) {
    // Values already empty stay shared.
    if (ruler && !ruler->TagValue().empty()) GetProperty("ruler")->TagValue("");
    if (alignments && !alignments->TagValue().empty()) GetProperty("tabalignment")->TagValue("");
    return;
  }
  // Flattening first puts every tab row in the tail, where the walk below looks for them.
  if (StandardPlaceHoldsTabRow()) FlattenOrder();
  std::string positions;
  std::string kinds;
  std::vector<std::string> kept;
  // Rows are read in their order and each tab row is taken out of the list. Example: rows "36
  // center" and "72" give ruler "36 72" and tabalignment "center left".
  for (const std::string& name : orderTail_) {
    const CMarkupProperties* row = FindProperty(name);
    if (!row || !IsTabRow(*row)) {
      kept.push_back(name);
      continue;
    }
    std::vector<std::string> elements;
    // A row without a position is dropped; one without a type aligns left.
    if (row->ParseStringSequence(elements) > 0) {
      if (!positions.empty()) positions += ' ', kinds += ' ';
      positions += elements[0];
      kinds += elements.size() > 1 ? elements[1] : std::string("left");
    }
    Take(name);
  }
  orderTail_ = std::move(kept);
  OrderChanged();
  GetProperty("ruler")->TagValue(positions);
  GetProperty("tabalignment")->TagValue(kinds);
}

int CMarkupBlockProperties::GetTextflowRulerSize() const {
  // Counts every tab row, wherever it sits.
  int count = 0;
  ForEachProperty([&count](const CMarkupProperties& property) { count += IsTabRow(property) ? 1 : 0; });
  return count;
}

void CMarkupBlockProperties::ConstructDefaultTextEncoding() {
  std::string encodingName;
  if (const CMarkupProperties* text = FindProperty("defaulttext"); text && !text->TagValue().empty()) {
    // Since CConvertEncoding answers an empty name for every script, encoding is emptied whenever
    // it holds text.
    encodingName = CConvertEncoding::GetEncoding(text->ASTextValue().BestScript());
  }
  // Written only when the value differs, so a shared encoding at the same value stays shared.
  if (const CMarkupProperties* encoding = FindProperty("encoding"); encoding && encoding->TagValue() != encodingName) {
    GetProperty("encoding")->TagValue(encodingName);
  }
}

void CMarkupBlockProperties::RestoreDefaultValues(PropertyMode mask) {
  WalkByName([&](const std::string&, int standard, CMarkupProperties* other) {
    // Properties in the map are restored directly under mask.
    if (other) {
      other->RestoreDefaultValue(mask);
      return;
    }
    // A shared property at its default stays shared: restoring sets what it holds.
    const CMarkupProperties& read = Standard(standard);
    if (read.TagValue() != read.TagDefaultValue()) OwnedStandard(standard)->RestoreDefaultValue(mask);
  });
}
