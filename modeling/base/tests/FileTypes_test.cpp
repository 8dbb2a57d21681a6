/*
 * Checks the table that links file type ids to extensions and display names, and the lookups in
 * both directions. Going from id to text yields one extension, while several extensions may lead
 * to one id. Unknown ids give null and unknown extensions give -1.
 */
#include "base/FileTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(FileTypes, TableCoversEveryIdButTwo) {
  int count = 0;
  const FileTypeEntry* table = FileTypeTable(&count);
  ASSERT_EQ(count, 100);
  // The set folds repeated ids. The range 0 to 99 without 55 and 73 has 98 ids, fewer than the 100
  // entries, so the entry count alone would not show which ids are present.
  std::set<short> ids;
  for (int i = 0; i < count; ++i) ids.insert(table[i].id);
  for (short id = 0; id <= 99; ++id) EXPECT_EQ(ids.count(id), (id == 55 || id == 73) ? 0u : 1u) << id;
}

TEST(FileTypes, LookupByIdTakesTheFirstEntry) {
  const struct {
    short id;
    const char* extension;
    const char* name;
  } cases[] = {
      {0, "*", "All Files"},       {1, "pn", "Tarvex Solids (Binary)"}, {22, "jpeg", "JPEG"},
      {69, "png", "PNG"},          {11, "???", "3DMF"},                 {37, "prt*", "ProE prt"},
      {98, "ccad", "Claris CAD"},  {59, "tw", "Tarvex Solids"},         {55, nullptr, nullptr},
      {73, nullptr, nullptr},      {99, "twy", "TW Environment Map Definition"}, {100, nullptr, nullptr},              {-1, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const char* extension = FILE_GetFileTypeExtension(c.id);
    const char* name = FILE_GetFileTypeName(c.id);
    // A null extension in the case list marks an id without an entry: the gaps 55 and 73, and the
    // values -1 and 100 just outside the range. Both lookups must then give null.
    if (!c.extension) {
      EXPECT_EQ(extension, nullptr) << c.id;
      EXPECT_EQ(name, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(extension, nullptr) << c.id;
    EXPECT_STREQ(extension, c.extension) << c.id;
    EXPECT_STREQ(name, c.name) << c.id;
  }
}

TEST(FileTypes, BufferRule) {
  char buffer[8] = "xxxxxxx";
  // The size includes the terminator, so 2 bytes hold only the "p" of "pn". Below, 8 bytes hold
  // seven characters, the trailing space among them.
  EXPECT_EQ(FILE_GetFileTypeExtension(1, buffer, 2), buffer);
  EXPECT_STREQ(buffer, "p");
  EXPECT_EQ(FILE_GetFileTypeName(2, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "Tarvex ");
  EXPECT_STREQ(FILE_GetFileTypeName(2, buffer, 0), "Tarvex Solids (ASCII)") << "size 0 gives the table's text";
}

// "jpeg" and "jpg" are separate types with ids 22 and 68. An empty extension matches nothing, and
// "*" is looked up as literal text that finds id 0.
TEST(FileTypes, LookupByExtensionIgnoresCase) {
  const std::pair<const char*, short> cases[] = {
      {"BMP", 19}, {"mov", 10}, {"lwi", 23}, {"dwg", 18}, {"x_t", 42}, {"tga", 20}, {"tif", 21},
      {"jpeg", 22}, {"png", 69}, {"jpg", 68}, {"Pn", 1}, {"*", 0}, {"xyz", -1}, {"", -1}, {"TWY", 99}, {"twm", 24},
  };
  for (const auto& [extension, id] : cases) EXPECT_EQ(FILE_FindFileTypeByExtension(extension), id) << extension;
  EXPECT_EQ(FILE_FindFileTypeByExtension(nullptr), -1);
}

// The long forms match as whole words, not by prefix: "ste", "steps" and "ige" all give -1. The
// way back from the id still gives the short form.
TEST(FileTypes, ExchangeFormatsAreKnownByTheirLongExtensionsToo) {
  const std::pair<const char*, short> cases[] = {
      {"stp", 34}, {"STP", 34}, {"step", 34}, {"STEP", 34}, {"Step", 34}, {"igs", 6},
      {"IGS", 6},  {"iges", 6}, {"IGES", 6},  {"iGeS", 6},  {"ste", -1},  {"steps", -1}, {"ige", -1},
  };
  for (const auto& [extension, id] : cases) EXPECT_EQ(FILE_FindFileTypeByExtension(extension), id) << extension;
  EXPECT_STREQ(FILE_GetFileTypeExtension(34), "stp") << "files written keep the short extension";
  EXPECT_STREQ(FILE_GetFileTypeExtension(6), "igs");
}

}  // namespace
