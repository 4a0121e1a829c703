/*
 * Presents qpdf object handles through the host's COS object interface. WrapCosObj turns a handle
 * into a host::CosObj sharing the document core, and UnwrapCosObj (reached through Adopt) turns a
 * host value back into a handle, refusing values of another host and composite or indirect values
 * of another document. Typed accessors check the handle's type through Checked or CosTypeOf and
 * run their qpdf calls inside GuardFileAccess; each mutator ends with core_->MarkChanged(). Names
 * cross the seam without the leading slash, and inside qpdf a '#' is kept as "#23", so dictionary
 * lookups may have to try both the escaped and the as-read key.
 */
#include "viewer/pdf/cos/QpdfCosObj.h"

#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "viewer/pdf/QpdfErrors.h"
#include "viewer/pdf/cos/CappedPipeline.h"
#include "viewer/pdf/cos/QpdfCosDoc.h"

namespace viewer::pdf {
namespace {

using host::CosType;

// A put far past an array's end would fill memory with nulls.
constexpr int kMaxArrayGrowth = 1 << 20;

// Streams count as composite, so UnwrapCosObj refuses a stream of another document just as it
// refuses arrays and dictionaries.
bool IsComposite(QPDFObjectHandle& h) { return h.isArray() || h.isDictionary() || h.isStream(); }

// True when `needle` is `haystack` or lies inside it through direct links
// only (indirect references end a path: they cannot form a direct cycle).
bool ContainsDirectly(QPDFObjectHandle haystack, QPDFObjectHandle& needle) {
  // Tested before the early return below, so putting a value into itself is caught even when that
  // value is indirect.
  if (haystack.isSameObjectAs(needle)) return true;
  // Scalars and references hold nothing directly; most values put are one.
  if (haystack.isIndirect() || !IsComposite(haystack)) return false;
  // Depth-first walk with an explicit stack; seen holds the addresses of containers already
  // expanded, so a sub-object shared by several parents is walked once.
  std::vector<QPDFObjectHandle> pending{haystack};
  std::unordered_set<const void*> seen;
  while (!pending.empty()) {
    QPDFObjectHandle h = pending.back();
    pending.pop_back();
    if (h.isSameObjectAs(needle)) return true;
    // An indirect element is still compared with needle above, but its contents are not walked,
    // since they are reached only through a reference.
    if (h.isIndirect() || !seen.insert(h.getObjectPtr()).second) continue;
    if (h.isArray()) {
      for (auto& item : h.aitems()) pending.push_back(item);
    } else if (h.isDictionary()) {
      for (auto& [key, item] : h.ditems()) pending.push_back(item);
    }
  }
  return false;
}

// Turns a real into an integer by truncating toward zero and clamping: 3.7 gives 3, -2.5 gives -2,
// 1e30 gives the int64 maximum and NaN gives 0.
std::int64_t SaturatedInt(double v) {
  if (std::isnan(v)) return 0;
  // This is 2^63, the first double above the int64 range; testing with >= keeps the cast below
  // from overflowing, and -2^63 is exactly the int64 minimum.
  constexpr double kMax = 9.2233720368547748e18;
  if (v >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (v <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(v));
}

}  // namespace

// Null, and every type code not listed here, maps to CosType::Null.
CosType CosTypeOf(QPDFObjectHandle handle) {
  switch (handle.getTypeCode()) {
    case ::ot_integer:
      return CosType::Integer;
    case ::ot_real:
      return CosType::Real;
    case ::ot_boolean:
      return CosType::Boolean;
    case ::ot_name:
      return CosType::Name;
    case ::ot_string:
      return CosType::String;
    case ::ot_array:
      return CosType::Array;
    case ::ot_dictionary:
      return CosType::Dict;
    case ::ot_stream:
      return CosType::Stream;
    default:
      return CosType::Null;
  }
}

// Adds the slash qpdf keeps at the front of names and leaves '#' as it is; a NUL byte anywhere
// raises kErrBadParameter.
std::string QpdfNameAsRead(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) host::RaiseHostError(host::kErrBadParameter, "NUL in a name");
  std::string name = "/";
  name.append(bytes);
  return name;
}

// Like QpdfNameAsRead, but writes each '#' as "#23"; the search resumes three bytes on so an
// inserted "#23" is not escaped again, and "a#b" becomes "/a#23b".
std::string QpdfName(std::string_view bytes) {
  std::string name = QpdfNameAsRead(bytes);
  for (size_t at = name.find('#'); at != std::string::npos; at = name.find('#', at + 3)) name.replace(at, 1, "#23");
  return name;
}

// Reverses QpdfName: drops the leading slash and turns each "#23" back into '#', so "/a#23b" gives
// "a#b".
std::string SeamName(const std::string& qpdfName) {
  std::string name = qpdfName.substr(1);
  for (size_t at = name.find("#23"); at != std::string::npos; at = name.find("#23", at + 1)) name.replace(at, 3, "#");
  return name;
}

// A missing or null handle becomes an empty CosObj, so host code sees PDF null and absence alike.
host::CosObj WrapCosObj(const DocumentCoreRef& core, QPDFObjectHandle handle) {
  if (!handle.isInitialized() || handle.isNull()) return host::CosObj();
  return host::CosObj(std::make_shared<QpdfCosObj>(core, std::move(handle)));
}

QPDFObjectHandle UnwrapCosObj(const DocumentCore& core, const host::CosObj& value) {
  // An empty CosObj becomes a qpdf null, which DictPut and ArrayPut then store as such.
  if (value.RawImpl() == nullptr) return QPDFObjectHandle::newNull();
  const auto* impl = dynamic_cast<const QpdfCosObj*>(value.RawImpl());
  if (impl == nullptr) host::RaiseHostError(host::kErrBadParameter, "an object of another host");
  QPDFObjectHandle h = impl->Handle();
  // Scalars carry no link to their document, so a number or name from another document is
  // accepted, while arrays, dictionaries, streams and references are refused.
  if (impl->Core().get() != &core && (h.isIndirect() || IsComposite(h))) {
    host::RaiseHostError(host::kErrBadParameter, "an object of another document");
  }
  return h;
}

QpdfCosObj::QpdfCosObj(DocumentCoreRef core, QPDFObjectHandle handle)
    : core_(std::move(core)), handle_(std::move(handle)) {}

host::CosObj QpdfCosObj::Wrap(QPDFObjectHandle handle) const { return WrapCosObj(core_, std::move(handle)); }

QPDFObjectHandle QpdfCosObj::Adopt(const host::CosObj& value) const { return UnwrapCosObj(*core_, value); }

// Returns the handle itself, by reference, once its type is the expected one; otherwise raises
// kErrBadObjectType naming the actual type.
QPDFObjectHandle& QpdfCosObj::Checked(CosType expected) const {
  core_->Qpdf();
  if (GuardFileAccess([&] { return CosTypeOf(handle_); }) != expected) {
    host::RaiseHostError(host::kErrBadObjectType, std::string("object of type ") + handle_.getTypeName());
  }
  return handle_;
}

CosType QpdfCosObj::Type() const {
  core_->Qpdf();
  return GuardFileAccess([&] { return CosTypeOf(handle_); });
}

bool QpdfCosObj::IsIndirect() const { return handle_.isIndirect(); }

// False for an object of another implementation or another document. Two indirect objects match by
// object and generation number even through different handles; a direct object matches only the
// very same qpdf object and never an indirect one.
bool QpdfCosObj::SameObject(const host::CosObjImpl& other) const {
  const auto* o = dynamic_cast<const QpdfCosObj*>(&other);
  if (o == nullptr || o->core_ != core_) return false;
  if (handle_.isIndirect() || o->handle_.isIndirect()) {
    return handle_.isIndirect() && o->handle_.isIndirect() && handle_.getObjGen() == o->handle_.getObjGen();
  }
  return handle_.isSameObjectAs(o->handle_);
}

host::CosDoc QpdfCosObj::Doc() const { return host::CosDoc(std::make_shared<QpdfCosDoc>(core_)); }

// Integers come back as stored, reals go through SaturatedInt, and any other type raises
// kErrBadObjectType.
std::int64_t QpdfCosObj::IntegerValue() const {
  core_->Qpdf();
  return GuardFileAccess([&]() -> std::int64_t {
    switch (CosTypeOf(handle_)) {
      case CosType::Integer:
        return handle_.getIntValue();
      case CosType::Real:
        return SaturatedInt(handle_.getNumericValue());
      default:
        host::RaiseHostError(host::kErrBadObjectType, "not a number");
    }
  });
}

double QpdfCosObj::RealValue() const {
  core_->Qpdf();
  return GuardFileAccess([&]() -> double {
    const CosType type = CosTypeOf(handle_);
    if (type != CosType::Integer && type != CosType::Real)
      host::RaiseHostError(host::kErrBadObjectType, "not a number");
    return handle_.getNumericValue();
  });
}

bool QpdfCosObj::BooleanValue() const { return Checked(CosType::Boolean).getBoolValue(); }

std::string QpdfCosObj::NameValue() const { return SeamName(Checked(CosType::Name).getName()); }

std::string QpdfCosObj::StringValue() const { return Checked(CosType::String).getStringValue(); }

int QpdfCosObj::ArrayLength() const { return Checked(CosType::Array).getArrayNItems(); }

host::CosObj QpdfCosObj::ArrayGet(int index) const {
  auto& array = Checked(CosType::Array);
  return GuardFileAccess([&] {
    // An index out of range yields an empty CosObj rather than an error.
    if (index < 0 || index >= array.getArrayNItems()) return host::CosObj();
    return Wrap(array.getArrayItem(index));
  });
}

// Putting at or past the end grows the array: with three items, a put at index 5 appends nulls at
// 3 and 4 and then the value at 5.
void QpdfCosObj::ArrayPut(int index, const host::CosObj& value) {
  auto& array = Checked(CosType::Array);
  if (index < 0) host::RaiseHostError(host::kErrBadParameter, "negative array index");
  QPDFObjectHandle item = Adopt(value);
  GuardFileAccess([&] {
    const int length = array.getArrayNItems();
    // Caps the padding at kMaxArrayGrowth nulls; both numbers are non-negative here, so the
    // difference cannot overflow.
    if (index - length > kMaxArrayGrowth) host::RaiseHostError(host::kErrBadParameter, "array index far past the end");
    // Refused when the value is this array or holds it through direct links, which would form a
    // direct cycle.
    if (ContainsDirectly(item, array)) host::RaiseHostError(host::kErrBadParameter, "an array cannot contain itself");
    if (index < length) {
      array.setArrayItem(index, item);
    } else {
      for (int i = length; i < index; ++i) array.appendItem(QPDFObjectHandle::newNull());
      array.appendItem(item);
    }
  });
  core_->MarkChanged();
}

void QpdfCosObj::ArrayInsert(int index, const host::CosObj& value) {
  auto& array = Checked(CosType::Array);
  if (index < 0) host::RaiseHostError(host::kErrBadParameter, "negative array index");
  // At or past the end an insert is a put, with the same padding and checks.
  if (index >= ArrayLength()) return ArrayPut(index, value);
  QPDFObjectHandle item = Adopt(value);
  GuardFileAccess([&] {
    if (ContainsDirectly(item, array)) host::RaiseHostError(host::kErrBadParameter, "an array cannot contain itself");
    array.insertItem(index, item);
  });
  core_->MarkChanged();
}

void QpdfCosObj::ArrayRemove(int index) {
  auto& array = Checked(CosType::Array);
  GuardFileAccess([&] {
    // Unlike ArrayGet, a bad index raises here.
    if (index < 0 || index >= array.getArrayNItems())
      host::RaiseHostError(host::kErrBadParameter, "array index out of range");
    array.eraseItem(index);
  });
  core_->MarkChanged();
}

// The stored key of `key` in a dictionary: as made through the seam, or as
// read from a file (they differ only for keys with '#').
std::string QpdfCosObj::StoredKey(std::string_view key) const {
  std::string name = QpdfName(key);
  // When the escaped key is absent, a key with '#' falls back to its as-read form; when both are
  // present the escaped one wins. Keys without '#' have one form only.
  if (key.find('#') != std::string_view::npos && !handle_.hasKey(name)) name = QpdfNameAsRead(key);
  return name;
}

bool QpdfCosObj::DictKnown(std::string_view key) const {
  auto& dict = Checked(CosType::Dict);
  return GuardFileAccess([&] {
    const std::string name = StoredKey(key);
    // A key whose value is null counts as unknown, as PDF treats a null entry like an absent one.
    return dict.hasKey(name) && !dict.getKey(name).isNull();
  });
}

host::CosObj QpdfCosObj::DictGet(std::string_view key) const {
  auto& dict = Checked(CosType::Dict);
  // A missing key gives qpdf's null, which Wrap turns into an empty CosObj.
  return GuardFileAccess([&] { return Wrap(dict.getKey(StoredKey(key))); });
}

void QpdfCosObj::DictPut(std::string_view key, const host::CosObj& value) {
  auto& dict = Checked(CosType::Dict);
  const std::string name = QpdfName(key);
  QPDFObjectHandle item = Adopt(value);
  GuardFileAccess([&] {
    if (ContainsDirectly(item, dict))
      host::RaiseHostError(host::kErrBadParameter, "a dictionary cannot contain itself");
    // Drops the as-read twin of a '#' key so the dictionary ends with one entry for it, stored
    // escaped.
    if (key.find('#') != std::string_view::npos) dict.removeKey(QpdfNameAsRead(key));
    dict.replaceKey(name, item);
  });
  core_->MarkChanged();
}

void QpdfCosObj::DictRemove(std::string_view key) {
  auto& dict = Checked(CosType::Dict);
  GuardFileAccess([&] {
    dict.removeKey(QpdfName(key));
    if (key.find('#') != std::string_view::npos) dict.removeKey(QpdfNameAsRead(key));
  });
  // The document is marked changed even when neither form of the key was present.
  core_->MarkChanged();
}

bool QpdfCosObj::DictEnum(const host::CosDictEnumProc& proc) const {
  auto& dict = Checked(CosType::Dict);
  // A copy of the entries: the callback may change the dictionary.
  const auto items = GuardFileAccess([&] { return dict.getDictAsMap(); });
  for (const auto& entry : items) {
    host::CosObj item = GuardFileAccess([&] { return Wrap(entry.second); });
    // Entries holding null are skipped, matching DictKnown.
    if (item.IsNull()) continue;
    // A false return from the callback stops the walk and DictEnum answers false; true means every
    // non-null entry was visited.
    if (!proc(SeamName(entry.first), item)) return false;
  }
  return true;
}

host::CosObj QpdfCosObj::StreamDict() const {
  auto& stream = Checked(CosType::Stream);
  return GuardFileAccess([&] { return Wrap(stream.getDict()); });
}

std::int64_t QpdfCosObj::StreamLength() const {
  auto& stream = Checked(CosType::Stream);
  return GuardFileAccess([&]() -> std::int64_t {
    // An integer /Length is answered as stored, even if it disagrees with the data; otherwise the
    // size of the raw, still encoded data is measured.
    QPDFObjectHandle length = stream.getDict().getKey("/Length");
    if (length.isInteger()) return length.getIntValue();
    return static_cast<std::int64_t>(stream.getRawStreamData()->getSize());
  });
}

std::string QpdfCosObj::StreamDecoded(std::size_t maxBytes, bool* truncated) const {
  auto& stream = Checked(CosType::Stream);
  return GuardFileAccess([&] {
    CappedPipeline sink(maxBytes);
    bool filtered = false;
    // Decodes general and specialized filters but not lossy image ones; filtered tells whether the
    // data could be decoded at that level.
    const bool ok = stream.pipeStreamData(&sink, &filtered, 0, qpdf_dl_specialized, true, false);
    // Once the cap was reached the output is kept as truncated whatever ok and filtered say;
    // without the cap, undecodable filters raise kErrUnsupported and damaged data raises
    // kErrBadFile.
    if (!sink.ReachedCap()) {
      if (!filtered) host::RaiseHostError(host::kErrUnsupported, "stream filters that cannot be decoded");
      if (!ok) host::RaiseHostError(host::kErrBadFile, "damaged stream data");
    }
    if (truncated != nullptr) *truncated = sink.ReachedCap();
    return sink.Take();
  });
}

// An indirect object is replaced by null in the file, so every reference to it then reads null; a
// direct array is emptied and a direct dictionary loses all its keys. Other direct values stay as
// they are, yet the document is still marked changed.
void QpdfCosObj::Destroy() {
  QPDF& qpdf = core_->Qpdf();
  GuardFileAccess([&] {
    if (handle_.isIndirect()) {
      qpdf.replaceObject(handle_.getObjGen(), QPDFObjectHandle::newNull());
    } else if (handle_.isArray()) {
      handle_.setArrayFromVector({});
    } else if (handle_.isDictionary()) {
      // getKeys returns its own set of the keys, so the removals do not disturb this loop.
      for (const auto& key : handle_.getKeys()) handle_.removeKey(key);
    }
  });
  core_->MarkChanged();
}

}  // namespace viewer::pdf
