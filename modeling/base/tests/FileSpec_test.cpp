/*
 * Exercises a record that holds a file's location as a folder text, which keeps its trailing
 * separator, and a name. Records are built empty, from one path, or from a folder and a name;
 * refused input leaves the cleared state, with empty texts and both codes at -255. The joined path
 * is then read back through caller buffers or a shared one, and the last test works on a real file
 * in a temporary folder.
 */
#include "base/FileSpec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testing/test_env.h"

namespace {

TEST(FileSpec, ClearedRecord) {
  const FileSpec spec;
  EXPECT_EQ(spec.Name(), "");
  EXPECT_EQ(spec.Folder(), "");
  EXPECT_EQ(spec.volumeCode, -255);
  EXPECT_EQ(spec.folderCode, -255);
  EXPECT_EQ(spec.Untitled, 1);
  EXPECT_EQ(spec.OpenedReadOnly, 0);
  EXPECT_EQ(spec.stream, nullptr);
  EXPECT_STREQ(spec.GetName(), ".pn") << "untitled: language text 605 (not loaded) then the native extension";
}

// Either separator counts, whichever comes last: "a\b/c.pn" splits after the slash. A path without
// a separator gives an empty folder, and "/tmp/" gives an empty name but still succeeds with both
// codes at 0.
TEST(FileSpec, SplitsPathsAtTheLastSeparator) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/home/u/models/part.pn", "/home/u/models/", "part.pn"},
      {"C:\\Data\\Models\\part.pn", "C:\\Data\\Models\\", "part.pn"},
      {"a\\b/c.pn", "a\\b/", "c.pn"},
      {"part.pn", "", "part.pn"},
      {"/tmp/", "/tmp/", ""},
  };
  for (const auto& c : cases) {
    FileSpec spec;
    EXPECT_EQ(spec.SetFromPath(c.path), 1) << c.path;
    EXPECT_EQ(spec.Folder(), c.folder) << c.path;
    EXPECT_EQ(spec.Name(), c.name) << c.path;
    EXPECT_EQ(spec.volumeCode, 0) << c.path;
    EXPECT_EQ(spec.folderCode, 0) << c.path;
  }
  // A null path returns 0 and also wipes what the record held, so "b.pn" does not survive the
  // failed call.
  FileSpec spec("/a/b.pn");
  EXPECT_EQ(spec.SetFromPath(nullptr), 0);
  EXPECT_EQ(spec.Name(), "");
  EXPECT_EQ(spec.volumeCode, -255);
}

TEST(FileSpec, FolderAndNameConstructor) {
  // A separator is added only where a non-empty folder lacks one; an empty folder stays empty, so
  // the name remains relative.
  const FileSpec joined("/models", "part.pn");
  EXPECT_EQ(joined.Folder(), "/models/");
  EXPECT_STREQ(joined.GetFullPath(), "/models/part.pn");
  EXPECT_EQ(FileSpec("/models/", "part.pn").Folder(), "/models/");
  EXPECT_EQ(FileSpec("", "part.pn").Folder(), "");
  // A separator of either kind inside the name, or a null argument, clears the whole record
  // instead of keeping the half that was valid.
  for (const FileSpec& cleared : {FileSpec("/models", "sub/part.pn"), FileSpec("/models", "sub\\part.pn"),
                                   FileSpec(nullptr, "part.pn"), FileSpec("/models", nullptr)}) {
    EXPECT_EQ(cleared.Name(), "");
    EXPECT_EQ(cleared.Folder(), "");
    EXPECT_EQ(cleared.volumeCode, -255);
  }
  // The 300 characters are cut so that the separator still fits: 253 characters and '/' make 254.
  const std::string longFolder(300, 'f');
  const FileSpec cut(longFolder.c_str(), "n");
  EXPECT_EQ(cut.Folder().size(), 254u);
  EXPECT_EQ(cut.Folder().back(), '/');
}

TEST(FileSpec, FullPathMustFitTheBuffer) {
  const FileSpec spec("abcd/", "e.txt");
  char buffer[16] = "junk";
  // The folder and the name take 5 characters each, so the path needs 11 bytes with its
  // terminator. With 10 the call returns null and empties the buffer; a path is not shortened.
  EXPECT_EQ(spec.GetFullPath(buffer, 10), nullptr);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(spec.GetFullPath(buffer, 11), buffer);
  EXPECT_STREQ(buffer, "abcd/e.txt");
  EXPECT_STREQ(spec.GetFullPath(buffer, 1), "abcd/e.txt") << "a size below 2 uses the shared buffer";
  char small[3];
  // Unlike the full path, a name is cut to fit: 3 bytes hold "e." and the terminator.
  EXPECT_STREQ(spec.GetName(small, sizeof small), "e.");
  EXPECT_STREQ(spec.GetFolder(), "abcd/");
}

TEST(FileSpec, CopiesEveryField) {
  FileSpec spec("/m/", "a.pn");
  spec.third = "x";
  spec.OpenedReadOnly = 1;
  spec.Untitled = 0;
  spec.reserved = 7;
  FileSpec copy = spec;
  EXPECT_STREQ(copy.GetFullPath(), "/m/a.pn");
  EXPECT_EQ(copy.third, "x");
  EXPECT_EQ(copy.OpenedReadOnly, 1);
  EXPECT_EQ(copy.Untitled, 0);
  EXPECT_EQ(copy.reserved, 7);
}

TEST(FileSpec, ExistsAndReadOnly) {
  const std::string folder = zoltest::MakeTempFolder("filespec");
  ASSERT_TRUE(zoltest::WriteFile(folder + "model.pn", "data"));
  const FileSpec file(folder.c_str(), "model.pn");
  // Starts as true so that the false below proves Exists wrote the flag.
  bool readOnly = true;
  EXPECT_TRUE(file.Exists(&readOnly));
  EXPECT_FALSE(readOnly);
  EXPECT_TRUE(file.SetReadOnly(true));
  EXPECT_FALSE(file.SetReadOnly(true)) << "no change, answer 0";
  EXPECT_TRUE(file.Exists(&readOnly));
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(file.SetReadOnly(false));
  EXPECT_TRUE(file.Exists(&readOnly));
  EXPECT_FALSE(readOnly);

  EXPECT_FALSE(FileSpec(folder.c_str(), "missing.pn").Exists());
  // This names the parent of the temporary folder, which does exist, so the result depends on its
  // being a directory.
  EXPECT_FALSE(FileSpec((folder + "..").c_str(), "").Exists()) << "a folder is not a file";
  EXPECT_FALSE(FileSpec(folder.c_str(), "missing.pn").SetReadOnly(true));
}

}  // namespace
