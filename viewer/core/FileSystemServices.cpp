/*
 * POSIX file-system services for the host. Names and parents are split as plain text. Item
 * properties, and the test for whether two paths are one file, come from stat. Folder listings are
 * sorted by path. A relative path is produced only within one device. Reading and deleting raise
 * HostError codes that tell a missing path from one that cannot be read or written.
 */
#include "viewer/core/FileSystemServices.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostError.h"

namespace fs = std::filesystem;

namespace viewer {

namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// stat follows symbolic links, so a link to a folder counts as a Folder.
host::ASFileKind KindOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return host::ASFileKind::File;
  if (S_ISDIR(st.st_mode)) return host::ASFileKind::Folder;
  return host::ASFileKind::Other;
}

// An empty path fails without calling stat.
bool StatPath(const std::string& path, struct stat* st) { return !path.empty() && ::stat(path.c_str(), st) == 0; }

// The device of the path, or of its nearest existing ancestor.
std::optional<dev_t> DeviceOf(fs::path path) {
  struct stat st {};
  // Walks up until some ancestor exists. For example, a missing /mnt/x/new.pdf gives the device of
  // /mnt/x. The walk stops at a root that is its own parent, or when a relative path runs out, and
  // then gives nullopt.
  while (!path.empty()) {
    if (StatPath(path.string(), &st)) return st.st_dev;
    if (path == path.parent_path()) break;
    path = path.parent_path();
  }
  return std::nullopt;
}

}  // namespace

host::ASPathName FileSystemServices::PathFromText(std::string_view text, std::string_view pathType) {
  // Only these two path types are accepted, and the text is kept unchanged.
  if (pathType != "Cstring" && pathType != "POSIXPath") host::RaiseHostError(host::kErrBadParameter, "path type");
  return host::ASPathName(std::string(text));
}

std::string FileSystemServices::FileName(const host::ASPathName& path) {
  const std::string p = WithoutTrailingSlashes(path.Str());
  // "/a/b.pdf/" gives "b.pdf", "b.pdf" gives itself, and the root gives an empty name.
  if (p == "/") return "";
  const auto slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

host::ASPathName FileSystemServices::Parent(const host::ASPathName& path) {
  const std::string p = WithoutTrailingSlashes(path.Str());
  // An empty path or "/" gives a null path. "b.pdf" gives ".", "/b.pdf" gives "/", and "/a/b.pdf"
  // gives "/a".
  if (p.empty() || p == "/") return {};
  const auto slash = p.rfind('/');
  if (slash == std::string::npos) return host::ASPathName(".");
  if (slash == 0) return host::ASPathName("/");
  return host::ASPathName(p.substr(0, slash));
}

host::ASPathName FileSystemServices::Join(const host::ASPathName& folder, std::string_view name) {
  // With no folder the result is the name alone.
  if (folder.IsNull()) return host::ASPathName(std::string(name));
  return host::ASPathName((fs::path(folder.Str()) / fs::path(name)).string());
}

host::ASFileSysItemProps FileSystemServices::ItemProperties(const host::ASPathName& path) {
  host::ASFileSysItemProps props;
  struct stat st {};
  // A path that stat cannot reach gives default properties rather than an error.
  if (!StatPath(path.Str(), &st)) return props;
  props.kind = KindOf(st);
  props.size = static_cast<std::uint64_t>(st.st_size);
  props.device = static_cast<std::uint64_t>(st.st_dev);
  props.inode = static_cast<std::uint64_t>(st.st_ino);
  return props;
}

std::vector<host::ASFolderItem> FileSystemServices::ListFolder(const host::ASPathName& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder.Str(), ec);
  // Any failure to open the folder, whatever its cause, is reported as not found.
  if (ec) host::RaiseHostError(host::kErrFileNotFound, folder.Str());
  std::vector<host::ASFolderItem> items;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) host::RaiseHostError(host::kErrFileRead, folder.Str());
    const std::string path = it->path().string();
    // Each entry is stat'd on its own. An entry that cannot be stat'd, such as a broken link, gets
    // the default kind.
    items.push_back({host::ASPathName(path), ItemProperties(host::ASPathName(path)).kind});
  }
  // Listings come in no particular order from the system; byte order of the
  // names keeps every run alike.
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.path.Str() < b.path.Str(); });
  return items;
}

std::optional<std::string> FileSystemServices::RelativePath(const host::ASPathName& file,
                                                            const host::ASPathName& baseFolder) {
  const fs::path target = fs::path(file.Str()).lexically_normal();
  const fs::path base = fs::path(baseFolder.Str()).lexically_normal();
  // Both paths must be absolute. Example: file /d/a/x.pdf against base /d/b gives "../a/x.pdf",
  // and against base /d gives "./a/x.pdf".
  if (!target.is_absolute() || !base.is_absolute()) return std::nullopt;
  const auto targetDevice = DeviceOf(target);
  const auto baseDevice = DeviceOf(base);
  // An unknown device for the file, or a device different from the base's, gives nullopt.
  if (!targetDevice || targetDevice != baseDevice) return std::nullopt;
  const fs::path relative = target.lexically_relative(base);
  // A file that is the base folder itself gives "." and is refused.
  if (relative.empty() || relative == ".") return std::nullopt;
  const std::string text = relative.string();
  // Tests whether the text starts with "..". A path that climbs is returned as it is; any other
  // path gets "./" in front.
  if (text.rfind("..", 0) == 0) return text;
  return "./" + text;
}

host::ASPathName FileSystemServices::ResolveRelativePath(const host::ASPathName& baseFolder,
                                                         std::string_view relative) {
  const fs::path rel(relative);
  // An absolute path ignores the base. A relative one is joined and normalized; for example, base
  // /d/b with "../a/x.pdf" gives /d/a/x.pdf.
  if (rel.is_absolute()) return host::ASPathName(rel.lexically_normal().string());
  return host::ASPathName((fs::path(baseFolder.Str()) / rel).lexically_normal().string());
}

host::ASPathName FileSystemServices::SpecialFolder(int category, int kind) {
  // Only the pair (1, 8) is answered, with the help folder. Any other pair raises not found.
  if (category != 1 || kind != 8) host::RaiseHostError(host::kErrFileNotFound, "special folder");
  std::error_code ec;
  // The help folder must be set and must be a directory at the moment of the call.
  if (helpFolder_.empty() || !fs::is_directory(helpFolder_, ec))
    host::RaiseHostError(host::kErrFileNotFound, helpFolder_);
  return host::ASPathName(helpFolder_);
}

std::string FileSystemServices::ReadFile(const host::ASPathName& path) {
  std::ifstream in(path.Str(), std::ios::binary);
  if (!in) {
    struct stat st {};
    // A file that exists but cannot be opened is a read error. A path stat cannot find is not
    // found.
    host::RaiseHostError(StatPath(path.Str(), &st) ? host::kErrFileRead : host::kErrFileNotFound, path.Str());
  }
  std::ostringstream data;
  data << in.rdbuf();
  // A failure while copying the contents is also a read error.
  if (in.bad()) host::RaiseHostError(host::kErrFileRead, path.Str());
  return data.str();
}

void FileSystemServices::DeleteFile(const host::ASPathName& path) {
  std::error_code ec;
  // remove answering false means nothing was removed, so deleting a missing file raises a write
  // error too.
  if (!fs::remove(path.Str(), ec) || ec) host::RaiseHostError(host::kErrFileWrite, path.Str());
}

bool FileSystemServices::SameFile(const host::ASPathName& a, const host::ASPathName& b) {
  struct stat sa {
  }, sb{};
  if (!StatPath(a.Str(), &sa) || !StatPath(b.Str(), &sb)) return false;
  // Equal device and inode means one file, so two spellings or hard links of one file match. If
  // either path cannot be stat'd, the answer is false.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace viewer
