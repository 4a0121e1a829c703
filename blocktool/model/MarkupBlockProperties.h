// The property list of one block: every property by name, in a fixed
// display order. The map walk (byte-wise ascending names) is the order of
// storage; the name walk is the order of the dialog rows.
//
// A block costs what it holds: the standard properties are shared,
// read-only, with every list made from the same standard list, and a list
// holds an object of its own only for a standard property it changed (or
// handed out for changing), besides its other properties and the parts of
// its display order that are not the standard one.
#pragma once

#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocktool/model/MarkupProperties.h"
#include "blocktool/model/StandardProperties.h"
#include "blocktool/model/StandardPropertyList.h"

class CMarkupBlockProperties {
 public:
  struct EmptyList {};

  // The standard list of a new block.
  explicit CMarkupBlockProperties(int blockID);
  // A list without properties (filled by a reader or a caller).
  explicit CMarkupBlockProperties(EmptyList);
  // A copy of source for a block with another ID.
  CMarkupBlockProperties(int blockID, const CMarkupBlockProperties& source);
  CMarkupBlockProperties(const CMarkupBlockProperties&) = delete;
  CMarkupBlockProperties& operator=(const CMarkupBlockProperties&) = delete;
  ~CMarkupBlockProperties();

  // Empties the list and adds the 75 standard properties for the block ID.
  void InitializeProperties(int blockID);
  // Adds the standard properties resolved from the schema table, the block's
  // ID and name without their values.
  void AddStandardPropertiesFromSchema();
  // The standard properties resolved from the schema table, to be shared.
  static std::shared_ptr<const CStandardPropertyList> BuildStandardList();

  int GetSize() const { return static_cast<int>(standardPresent_.count() + others_.size()); }
  int GetNumOfNames() const { return static_cast<int>(standardInOrder_.count() + orderTail_.size()); }
  std::string GetNthName(int n) const;
  // The property to read or change (a shared standard property is copied
  // into the list first).
  CMarkupProperties* GetNthProperty(int n) const;
  CMarkupProperties* GetProperty(std::string_view name) const;
  // The property to read only: nothing is copied.
  const CMarkupProperties* FindProperty(std::string_view name) const;
  // Whether the property is a standard one read from the shared list.
  bool IsShared(std::string_view name) const;
  // A standard property copied into the list that holds what the shared one
  // holds again is read from the shared list (pointers to the copy end).
  void ShareIfUnchanged(std::string_view name);

  // Takes ownership; a property whose name exists merges into the existing
  // one. 0, or -1 without a property.
  int AddNewProperty(std::unique_ptr<CMarkupProperties> property, bool merge);
  int AddNewProperty(std::string_view name, std::string_view defaultValue, std::string_view description,
                     PropertyClass propertyClass, PropertyMode mode);
  // Takes the property out of the list and hands it to the caller (null
  // for an unknown name).
  std::unique_ptr<CMarkupProperties> RemoveProperty(std::string_view name);
  int UpdatePropertyName(std::string_view oldName, std::string_view newName, const host::ASText& nameText);
  int UpdateProperty(std::string_view name, std::string_view text);
  int UpdateProperty(std::string_view name, const char* text) { return UpdateProperty(name, std::string_view(text)); }
  int UpdateProperty(std::string_view name, int value);
  int UpdateProperty(std::string_view name, double value);
  int UpdateBoolProperty(std::string_view name, bool flag);

  void ClearAllProperties(bool all);
  void ClearCustomProperties(PropertyClass propertyClass);
  // Carries values over from a default list (Identity properties never).
  void CopyPropertiesList(PropertyClass propertyClass, const CMarkupBlockProperties& source, bool force);
  void PropertyListClass(PropertyClass propertyClass);
  PropertyClass PropertyListClass() const;
  // Repairs names and name values read from a file; true when any changed.
  bool CheckKeyName();
  // Between the stored ruler and one row per tab stop.
  void ParseTexFlowRuler();
  void ConstructTextFlowRuller();
  int GetTextflowRulerSize() const;
  void ConstructDefaultTextEncoding();
  void RestoreDefaultValues(PropertyMode mask);
  void BaseEnumMode(int enumMode) { enumMode_ = enumMode; }
  int BaseEnumMode() const { return enumMode_; }

  // Name walk.
  const std::vector<std::string>& Names() const;
  // Map walk (byte-wise ascending names): the order of storage.
  template <typename Visit>
  void ForEachProperty(Visit&& visit) const {
    WalkByName([&](const std::string&, int standard, CMarkupProperties* other) {
      visit(static_cast<const CMarkupProperties&>(other ? *other : Standard(standard)));
    });
  }

 private:
  using PropertyMap = std::map<std::string, std::unique_ptr<CMarkupProperties>, std::less<>>;
  using StandardBits = std::bitset<kStandardPropertyCount>;
  // A standard property this list holds an object of its own for.
  struct OwnStandard {
    int index;
    std::unique_ptr<CMarkupProperties> property;
  };

  // Calls visit(name, standard index or -1, other property or null) in
  // byte-wise ascending name order.
  template <typename Visit>
  void WalkByName(Visit&& visit) const;
  template <typename Visit>
  void WalkNameOrder(Visit&& visit) const;

  void CopyEveryProperty(const CMarkupBlockProperties& source);
  // Sets the default and value of ID and Name for the block ID.
  void SetBlockIdentity(int blockID);
  // Places the named tab rows (already in the list) in the display order.
  void InsertTabRowsByPosition(const std::vector<std::string>& rows);
  void RemoveFromOrder(std::string_view name);
  // The display order held whole in orderTail_.
  void FlattenOrder();
  bool StandardPlaceHoldsTabRow() const;
  static bool IsTabRow(const CMarkupProperties& property);
  CMarkupProperties* Find(std::string_view name) const;
  int StandardIndex(std::string_view name) const;
  const CMarkupProperties& Standard(int index) const;
  // The list's own object for a standard property, made from the shared one
  // when there is none yet.
  CMarkupProperties* OwnedStandard(int index) const;
  const OwnStandard* FindOwned(int index) const;
  // Puts a property into the list under a name (replacing one there), or
  // takes it out; the display order is not touched.
  void Store(std::string_view name, std::unique_ptr<CMarkupProperties> property);
  std::unique_ptr<CMarkupProperties> Take(std::string_view name);
  bool Holds(std::string_view name) const;
  // Name and Subtype are read for every block on every drawing pass: their
  // lookups are kept until the list changes (a property added, removed or
  // renamed).
  CMarkupProperties* Remembered(std::optional<CMarkupProperties*>& slot, std::string_view name) const;
  void ForgetLookups();
  void OrderChanged() { namesValid_ = false; }

  int enumMode_ = 0;
  std::shared_ptr<const CStandardPropertyList> standard_;
  // Standard properties in the list.
  StandardBits standardPresent_;
  // Standard properties whose place in the display order is their standard
  // place; every other name is in orderTail_, after them.
  StandardBits standardInOrder_;
  // By index; a standard property without one reads the shared object.
  mutable std::vector<OwnStandard> ownStandard_;
  // Every property that is not a standard one (custom properties, tab rows).
  PropertyMap others_;
  std::vector<std::string> orderTail_;
  mutable std::vector<std::string> names_;
  mutable bool namesValid_ = false;
  mutable std::optional<CMarkupProperties*> nameProperty_;
  mutable std::optional<CMarkupProperties*> subtypeProperty_;
};

template <typename Visit>
void CMarkupBlockProperties::WalkByName(Visit&& visit) const {
  auto other = others_.begin();
  if (standard_) {
    for (const int index : standard_->ByName()) {
      if (!standardPresent_[index]) continue;
      const std::string& name = standard_->Name(index);
      for (; other != others_.end() && other->first < name; ++other) visit(other->first, -1, other->second.get());
      visit(name, index, nullptr);
    }
  }
  for (; other != others_.end(); ++other) visit(other->first, -1, other->second.get());
}

template <typename Visit>
void CMarkupBlockProperties::WalkNameOrder(Visit&& visit) const {
  if (standard_ && standardInOrder_.any()) {
    for (int index = 0; index < standard_->Size(); ++index) {
      if (standardInOrder_[index]) visit(standard_->Name(index));
    }
  }
  for (const std::string& name : orderTail_) visit(name);
}
