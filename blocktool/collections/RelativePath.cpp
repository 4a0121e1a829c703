/*
 * Converts paths between absolute form and form relative to a document's folder, by default the
 * active document's. The host support functions are tried first. RelativeToAbsolutePath falls back
 * to rebuilding the path from the document path's own components. The constructor takes the two
 * separators and the current and parent folder markers from Service, then splits the document path
 * once. Results pass through UnifySlashes, so foreign separators come back as system ones.
 * IsSameFolder compares the file system device of two paths.
 */
#include "blocktool/collections/RelativePath.h"

#include <algorithm>

#include "blocktool/model/Service.h"
#include "host/AV.h"
#include "host/PluginEntry.h"

namespace {

// Gives an empty path when there is no view HFT, no active document, no PDDoc, or the host raises
// an error.
host::ASPathName ActiveDocumentPath() {
  if (!gAcroViewHFT) return {};
  return host::RunQuietly(
      [&] {
        host::AVDoc* doc = gAcroViewHFT->GetActiveDoc();
        host::PDDoc* pdDoc = doc ? doc->GetPDDoc() : nullptr;
        return pdDoc ? pdDoc->Path() : host::ASPathName();
      },
      {});
}

}  // namespace

CRelativePath::CRelativePath() : CRelativePath(ActiveDocumentPath()) {}

CRelativePath::CRelativePath(host::ASPathName documentPath) : documentPath_(std::move(documentPath)) {
  Service.GetSystemDelimiters(&foreignSeparator_, &systemSeparator_, &currentFolder_, &parentFolder_);
  ParsePath(documentPath_, documentFolders_);
}

// With '/' as separator, "a/b/c.txt" gives {"a", "b"} and "c.txt", and "/x/y" gives {"", "x"} and
// "y". A path without a separator is both the only component and the last.
void CRelativePath::ParsePath(const std::string& path, std::vector<std::string>& components, std::string& last) const {
  components.clear();
  last.clear();
  if (path.empty()) return;
  if (path.find(systemSeparator_) == std::string::npos) {
    components.push_back(path);
    last = path;
    return;
  }
  std::size_t start = 0;
  for (std::size_t cut = path.find(systemSeparator_); cut != std::string::npos;
       cut = path.find(systemSeparator_, start)) {
    components.push_back(path.substr(start, cut - start));
    start = cut + 1;
  }
  last = path.substr(start);
}

// The last part (the file name) is dropped, so the components are the folders. A path without a
// separator keeps itself as its one component.
void CRelativePath::ParsePath(const host::ASPathName& path, std::vector<std::string>& components) const {
  std::string last;
  ParsePath(gAcroSupportHFT ? gAcroSupportHFT->DisplayString(path) : path.Str(), components, last);
}

std::string CRelativePath::GetFileNameOnly(const std::string& path) const {
  const std::size_t cut = path.rfind(systemSeparator_);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Joins the current folder marker, the system separator and the bare file name.
std::string CRelativePath::GetRelativeFileName(const std::string& path) const {
  return currentFolder_ + systemSeparator_ + GetFileNameOnly(path);
}

void CRelativePath::UnifySlashes(std::string& path) const {
  std::replace(path.begin(), path.end(), foreignSeparator_, systemSeparator_);
}

host::ASPathName CRelativePath::DocumentFolder() const {
  if (documentPath_.IsNull() || !gAcroSupportHFT) return {};
  return gAcroSupportHFT->Parent(documentPath_);
}

std::string CRelativePath::AbsoluteToRelativePath(const std::string& absolute) const {
  const host::ASPathName folder = DocumentFolder();
  // Empty when the document has no folder, the input is empty, or the host fails to relate the
  // two.
  if (folder.IsNull() || absolute.empty()) return {};
  std::string relative = host::RunQuietly(
      [&] { return gAcroSupportHFT->RelativePath(gAcroSupportHFT->PathFromText(absolute), folder).value_or(""); },
      std::string());
  UnifySlashes(relative);
  return relative;
}

std::string CRelativePath::RelativeToAbsolutePath(const std::string& relative) const {
  const host::ASPathName folder = DocumentFolder();
  std::string absolute = host::RunQuietly(
      [&]() -> std::string {
        if (folder.IsNull() || relative.empty()) return {};
        return gAcroSupportHFT->DisplayString(gAcroSupportHFT->ResolveRelativePath(folder, relative));
      },
      std::string());
  // Taken when the host resolution failed or gave nothing.
  if (absolute.empty()) absolute = RelativePathBackToAbsolute(relative);
  UnifySlashes(absolute);
  return absolute;
}

std::string CRelativePath::RelativePathBackToAbsolute(const std::string& relative) const {
  // Needs at least two document folder components, else the fallback gives an empty string.
  if (relative.empty() || documentFolders_.size() < 2) return {};
  std::vector<std::string> components;
  std::string name;
  ParsePath(relative, components, name);
  // A bare file name is a name, not a folder of that name as well.
  if (relative.find(systemSeparator_) == std::string::npos) components.clear();
  std::size_t up = 0;
  while (up < components.size() && components[up] == parentFolder_) ++up;
  std::string result;
  // More parent markers than folders keeps none, rather than wrapping the unsigned count.
  const std::size_t kept = documentFolders_.size() > up ? documentFolders_.size() - up : 0;
  for (std::size_t i = 0; i < kept; ++i) result += documentFolders_[i] + foreignSeparator_;
  for (std::size_t i = up; i < components.size(); ++i) result += components[i] + foreignSeparator_;
  return result + name;
}

bool CRelativePath::IsFullPath(const std::string& path) const {
  // An empty path counts as full, and only a leading system separator marks a path as full.
  return path.empty() || path.front() == systemSeparator_;
}

bool CRelativePath::IsSameRelativePath(const std::string& path) const {
  // True only for the current folder marker, the separator, then a name that contains no further
  // separator.
  return path.size() >= 3 && path.compare(0, currentFolder_.size(), currentFolder_) == 0 &&
         path[currentFolder_.size()] == systemSeparator_ &&
         path.substr(currentFolder_.size() + 1) == GetFileNameOnly(path);
}

// Relative paths are resolved against the document folder. The walk climbs to the nearest existing
// ancestor and reports that item's device.
bool CRelativePath::DeviceOf(const std::string& path, std::uint64_t& device) const {
  if (!gAcroSupportHFT || path.empty()) return false;
  // An unreadable path is on no known file system.
  return host::RunQuietly(
      [&] {
        host::ASPathName item = gAcroSupportHFT->PathFromText(path);
        if (!IsFullPath(path)) {
          const host::ASPathName folder = DocumentFolder();
          if (folder.IsNull()) return false;
          item = gAcroSupportHFT->ResolveRelativePath(folder, path);
        }
        while (!item.IsNull()) {
          const host::ASFileSysItemProps props = gAcroSupportHFT->ItemProperties(item);
          if (props.kind != host::ASFileKind::Missing) {
            device = props.device;
            return true;
          }
          const host::ASPathName parent = gAcroSupportHFT->Parent(item);
          // The root is its own parent, which ends the climb.
          if (parent == item) break;
          item = parent;
        }
        return false;
      },
      false);
}

bool CRelativePath::IsSameFolder(const std::string& path) const {
  if (path.empty()) return true;
  std::uint64_t fileDevice = 0;
  std::uint64_t documentDevice = 0;
  const host::ASPathName folder = DocumentFolder();
  // Compares the device (file system) of the file and of the document folder, not the folders
  // themselves.
  return !folder.IsNull() && DeviceOf(path, fileDevice) && DeviceOf(folder.Str(), documentDevice) &&
         fileDevice == documentDevice;
}
