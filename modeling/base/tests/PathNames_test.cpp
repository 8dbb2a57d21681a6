/*
 * Checks two path helpers against tables of literals. Both accept slash and backslash as
 * separators, even mixed within one path.
 */
#include "base/PathNames.h"

#include <gtest/gtest.h>

namespace {

TEST(PathFileName, TakesThePartAfterTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Data\\Prefs.ini", "Prefs.ini"}, {"/usr/share/x/y.lng", "y.lng"}, {"a\\b/c", "c"},
      {"bare.txt", "bare.txt"},             {"folder/", ""},                 {"", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(PathFileName(path), name) << path;
}

TEST(PathsEqual, Table) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // A ".." cancels the folder before it, so the row with Sub\.. still matches. A bare file name is
  // not completed with a folder, so it differs from the full path.
  const Case cases[] = {
      {"C:\\Data\\Prefs.ini", "c:/data/PREFS.INI", true},
      {"Prefs.ini", "C:\\Data\\Prefs.ini", false},
      {"C:\\Data\\Prefs.ini", "D:\\Data\\Prefs.ini", false},
      {"C:\\Data\\Sub\\..\\Prefs.ini", "C:\\Data\\Prefs.ini", true},
      {"/home/u/sub/..", "/home/u", true},
      {"/home/u/sub/..", "/home/v", false},
      {"/home/u/a.ini", "/home/u/b.ini", false},
      {"/home/u/a.ini", "/home/u/a.ini", true},
      {"", "", true},
      {"", "a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathsEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    // The swapped call shows that the result does not depend on which argument has the ".." or the
    // backslashes.
    EXPECT_EQ(PathsEqual(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

}  // namespace
