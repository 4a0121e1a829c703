/*
 * Tests the viewer's file system services on a temporary folder: path names and parents, folder
 * listings sorted by bytes, relative paths and their resolution, whether two paths name the same
 * file, reading and deleting with their errors, and the help folder as a special folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/HostError.h"
#include "support/TempDir.h"
#include "viewer/core/FileSystemServices.h"

namespace {

using host::ASFileKind;
using host::ASPathName;
using korvid::testing::TempDir;

// Writes the text, creating the file or replacing what it held.
void Touch(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }

class FileSystemServicesTest : public ::testing::Test {
 protected:
  TempDir dir;
  // The help folder's path is given here but the folder is not made; the special folder test makes
  // it when it needs it.
  viewer::FileSystemServices fs{0x60000, dir.File("help")};
  ASPathName Path(const std::string& name) { return ASPathName(dir.File(name)); }
};

TEST_F(FileSystemServicesTest, NamesAndParents) {
  // Each case gives a path, its file name and its parent: a trailing slash is ignored, a bare
  // name's parent is ".", and the root has an empty name and an empty parent.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/a/b/c.pdf", "c.pdf", "/a/b"}, {"/a/b/", "b", "/a"}, {"/a", "a", "/"}, {"c.pdf", "c.pdf", "."}, {"/", "", ""},
  };
  for (const auto& [path, name, parent] : cases) {
    EXPECT_EQ(fs.FileName(ASPathName(path)), name) << path;
    EXPECT_EQ(fs.Parent(ASPathName(path)).Str(), parent) << path;
  }
  EXPECT_EQ(fs.DisplayString(ASPathName()), "");
  EXPECT_EQ(fs.Join(ASPathName("/a"), "b.pdf").Str(), "/a/b.pdf");
  // Text in the "HFS" form is refused with a HostError.
  EXPECT_THROW(fs.PathFromText("HD:Jobs", "HFS"), host::HostError);
}

TEST_F(FileSystemServicesTest, FolderListingIsSortedByBytesWithKinds) {
  Touch(dir.File("b.pdf"));
  Touch(dir.File("B.pdf"));
  Touch(dir.File("a.pdf"));
  std::filesystem::create_directory(dir.File("sub"));
  // Sorting by bytes puts "B.pdf" before "a.pdf", since capitals come first, and folders are not
  // put first: "sub" sorts last.
  const auto items = fs.ListFolder(ASPathName(dir.Path().string()));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(fs.FileName(items[0].path), "B.pdf");
  EXPECT_EQ(fs.FileName(items[1].path), "a.pdf");
  EXPECT_EQ(fs.FileName(items[2].path), "b.pdf");
  EXPECT_EQ(items[3].kind, ASFileKind::Folder);
  EXPECT_EQ(items[0].kind, ASFileKind::File);
  EXPECT_THROW(fs.ListFolder(Path("missing")), host::HostError);
}

TEST_F(FileSystemServicesTest, RelativePathsUseDotSlashAndParentLevels) {
  std::filesystem::create_directories(dir.File("docs/jobs"));
  std::filesystem::create_directories(dir.File("images"));
  Touch(dir.File("docs/jobs/x.tif"));
  Touch(dir.File("images/y.tif"));
  const ASPathName docs = Path("docs");
  // A path under the base starts with "./", one outside it climbs with one "../" for each level;
  // an absolute text resolves to itself, and a path on another file system, such as /proc, has no
  // relative form.
  EXPECT_EQ(fs.RelativePath(Path("docs/jobs/x.tif"), docs), "./jobs/x.tif");
  EXPECT_EQ(fs.RelativePath(Path("images/y.tif"), docs), "../images/y.tif");
  EXPECT_EQ(fs.RelativePath(Path("images/y.tif"), Path("docs/jobs")), "../../images/y.tif");
  EXPECT_EQ(fs.ResolveRelativePath(docs, "../images/y.tif").Str(), dir.File("images/y.tif"));
  EXPECT_EQ(fs.ResolveRelativePath(docs, "/abs/z.tif").Str(), "/abs/z.tif");
  // Another file system has no relative form.
  EXPECT_EQ(fs.RelativePath(ASPathName("/proc/self/status"), docs), std::nullopt);
}

TEST_F(FileSystemServicesTest, FilesAreTheSameByDeviceAndInode) {
  Touch(dir.File("a.pdf"), "data");
  std::filesystem::create_symlink(dir.File("a.pdf"), dir.File("link.pdf"));
  std::filesystem::create_directory(dir.File("sub"));
  // A symbolic link and a path through ".." name the same file, since device and inode are
  // compared; a missing file is simply not the same, without an error. ItemProperties follows the
  // link: size 4 is the length of "data".
  EXPECT_TRUE(fs.SameFile(Path("a.pdf"), Path("link.pdf")));
  EXPECT_TRUE(fs.SameFile(Path("a.pdf"), Path("sub/../a.pdf")));
  EXPECT_FALSE(fs.SameFile(Path("a.pdf"), Path("missing.pdf")));
  const auto props = fs.ItemProperties(Path("link.pdf"));
  EXPECT_EQ(props.kind, ASFileKind::File);
  EXPECT_EQ(props.size, 4u);
  EXPECT_EQ(fs.ItemProperties(Path("missing.pdf")).kind, ASFileKind::Missing);
}

TEST_F(FileSystemServicesTest, ReadAndDeleteReportFailures) {
  Touch(dir.File("a.txt"), "abc");
  EXPECT_EQ(fs.ReadFile(Path("a.txt")), "abc");
  // After the delete, reading throws kErrFileNotFound and a second delete throws as well.
  fs.DeleteFile(Path("a.txt"));
  EXPECT_EQ(fs.ItemProperties(Path("a.txt")).kind, ASFileKind::Missing);
  try {
    fs.ReadFile(Path("a.txt"));
    FAIL();
  } catch (const host::HostError& e) {
    EXPECT_EQ(e.Code(), host::kErrFileNotFound);
  }
  EXPECT_THROW(fs.DeleteFile(Path("a.txt")), host::HostError);
}

TEST_F(FileSystemServicesTest, HelpFolderIsSpecialFolderOneEight) {
  // SpecialFolder(1, 8) throws until the help folder exists and then returns its path; other
  // kinds, such as (2, 8), throw.
  EXPECT_THROW(fs.SpecialFolder(1, 8), host::HostError) << "no folder yet";
  std::filesystem::create_directory(dir.File("help"));
  EXPECT_EQ(fs.SpecialFolder(1, 8).Str(), dir.File("help"));
  EXPECT_THROW(fs.SpecialFolder(2, 8), host::HostError);
}

}  // namespace
