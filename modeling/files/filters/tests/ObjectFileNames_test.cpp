// The file names of an export of one file per object: the base cut before
// the extension, object names that cannot leave the chosen folder, and one
// file per object even when names repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/filters/ObjectFileNames.h"

namespace {

TEST(ObjectFileNames, BaseIsTheNameBeforeTheExtension) {
  const struct {
    const char *chosen, *extension, *base;
  } cases[] = {{"part.stp", "stp", "part"},       {"part.STP", "stp", "part"},   {"a.stp.old.stp", "stp", "a"},
               {"part", "stp", "part"},           {"part.igs", "stp", "part.igs"}, {"a.b.stp", "stp", "a.b"}};
  for (const auto& c : cases) EXPECT_EQ(ObjectFileBase(c.chosen, c.extension), c.base) << c.chosen;
  EXPECT_EQ(ObjectFileBase(std::string(80, 'n') + ".stp", "stp").size(), 63u);
}

TEST(ObjectFileNames, EveryObjectNameGivesItsOwnFileInTheFolder) {
  ObjectFileNamer names("part", "stp");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A", "part_A.stp"},        {"B", "part_B.stp"},   {"A", "part_A_2.stp"},   {"a", "part_a_3.stp"},
      {"../up", "part_..up.stp"}, {"a\\b", "part_ab.stp"}, {"..", "part_.stp"},    {".", "part__2.stp"},
      {"tab\there", "part_tabhere.stp"}, {"A_2", "part_A_2_2.stp"}};
  for (const auto& [object, file] : cases) EXPECT_EQ(names.Next(object), file) << object;
  EXPECT_EQ(names.Next(std::string(100, 'x')), "part_" + std::string(64, 'x') + ".stp");
}

}  // namespace
