// The dependency map of a document's equations: what recording keeps, the
// cycles it finds and the order in which dependants are evaluated again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/DocumentVariables.h"
#include "base/EquationDependencies.h"

namespace {

using PairList = std::vector<std::pair<std::string, std::string>>;

EquationDependencies MapOf(const PairList& pairs) {
  EquationDependencies map;
  for (const auto& [key, value] : pairs) map.Add(key, value);
  return map;
}

// "X" depends on "L1a" and "L1b", each of which depends on both names of
// the level below, down to "Base": every chain from the top is distinct.
PairList Diamond(int levels) {
  PairList pairs;
  auto name = [](int level, char side) { return "L" + std::to_string(level) + side; };
  pairs.emplace_back("X", name(1, 'a'));
  pairs.emplace_back("X", name(1, 'b'));
  for (int level = 1; level < levels; ++level)
    for (char from : {'a', 'b'})
      for (char to : {'a', 'b'}) pairs.emplace_back(name(level, from), name(level + 1, to));
  for (char from : {'a', 'b'}) pairs.emplace_back(name(levels, from), "Base");
  return pairs;
}

TEST(EquationDependencyMap, CyclesAreFoundAndNamed) {
  struct Case {
    const char* what;
    PairList pairs;
    std::string from;
    bool cycle;
    std::string text;
  };
  const Case cases[] = {
      {"two that read each other", {{"A", "B"}, {"B", "A"}}, "A", true, "B , A"},
      {"one that reads itself", {{"A", "A"}}, "A", true, "A"},
      {"three in a ring", {{"A", "B"}, {"B", "C"}, {"C", "A"}}, "A", true, "B , C , A"},
      {"a ring below the name", {{"Top", "B"}, {"B", "C"}, {"C", "B"}}, "Top", true, "B , C , B"},
      {"a diamond", Diamond(3), "X", false, ""},
      {"letter case makes other names", {{"A", "a"}, {"a", "b"}}, "A", false, ""},
      {"a name that reads nothing", {{"B", "A"}}, "A", false, ""},
  };
  for (const Case& c : cases) {
    std::string text = "unchanged";
    EXPECT_EQ(MapOf(c.pairs).FindCycle(c.from, &text), c.cycle) << c.what;
    if (c.cycle) {
      EXPECT_EQ(text, c.text) << c.what;
    }
  }
}

TEST(EquationDependencyMap, DependantsComeOnceAfterWhatTheyRead) {
  struct Case {
    const char* what;
    PairList pairs;
    std::string changed;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"a chain", {{"C", "B"}, {"B", "A"}}, "A", {"B", "C"}},
      // D reads B and C, both of which read A: D comes once, after both.
      {"a diamond", {{"B", "A"}, {"C", "A"}, {"D", "B"}, {"D", "C"}}, "A", {"C", "B", "D"}},
      // A ring not seen by the cycle check still ends.
      {"a ring", {{"B", "A"}, {"C", "B"}, {"B", "C"}}, "A", {"B", "C"}},
      {"the changed name reads itself", {{"A", "A"}}, "A", {}},
      {"nothing reads it", {{"A", "B"}}, "A", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> order;
    MapOf(c.pairs).ForEachDependant(c.changed, [&](const std::string& name) { order.push_back(name); });
    EXPECT_EQ(order, c.order) << c.what;
  }
}

TEST(EquationDependencyMap, ADeepDiamondIsSearchedOnce) {
  const EquationDependencies map = MapOf(Diamond(25));
  int visits = 0;
  // 2^25 distinct chains: without remembering finished names neither walk
  // would end within the test's time.
  EXPECT_FALSE(map.FindCycle("X", nullptr));
  map.ForEachDependant("Base", [&](const std::string&) { ++visits; });
  EXPECT_EQ(visits, 51);
}

TEST(EquationDependencyMap, RecordingReplacesWhatTheKeyReadAndKeepsOthers) {
  EquationDependencies map;
  map.Record("Ignored");
  EXPECT_EQ(map.Count(), 0u);
  map.BeginRecording("A");
  for (const char* name : {"B", "C", "B"}) map.Record(name);
  map.EndRecording();
  map.Record("D");
  map.BeginRecording("E");
  map.Record("B");
  map.EndRecording();
  EXPECT_EQ(map.All(), (EquationDependencies::Pairs{{"A", "B"}, {"A", "C"}, {"E", "B"}}));
  map.BeginRecording("A");
  map.Record("F");
  map.EndRecording();
  EXPECT_EQ(map.All(), (EquationDependencies::Pairs{{"A", "F"}, {"E", "B"}}));
  EXPECT_EQ(map.RecordingKey(), "A");
  EXPECT_FALSE(map.Add("A", std::string(EquationDependencies::kNameLimit + 1, 'x')));
  EXPECT_FALSE(map.Add("", "A"));
}

// Each document keeps its own map: what one document's equations read is
// not saved with another.
TEST(EquationDependencyMap, EachDocumentHasItsOwn) {
  EquationList first, second;
  first.Dependencies().Add("A", "B");
  EXPECT_EQ(second.Dependencies().Count(), 0u);
  EXPECT_EQ(first.Dependencies().Count(), 1u);
}

}  // namespace
