// The built-in unit test runner ends with 1 as soon as one registered check
// fails: a string replacement that forgets its last match is caught.
#include <gtest/gtest.h>

#include <cppunit/TestFixture.h>
#include <cppunit/extensions/HelperMacros.h>
#include <cppunit/extensions/TestFactoryRegistry.h>

#include <string>

#include "windows/UnitTests.h"

namespace {

// Replaces every match but the last, as a broken string function would.
std::string ReplaceAllButLast(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  while (at != std::string::npos) {
    const std::size_t next = text.find(from, at + from.size());
    if (next == std::string::npos) break;
    text.replace(at, from.size(), to);
    at = text.find(from, at + to.size());
  }
  return text;
}

bool gBroken = false;

class ReplaceCheck : public CppUnit::TestFixture {
  CPPUNIT_TEST_SUITE(ReplaceCheck);
  CPPUNIT_TEST(Replaces);
  CPPUNIT_TEST_SUITE_END();

 public:
  void Replaces() {
    const std::string text = "a bbb c bbb";
    const std::string got = gBroken ? ReplaceAllButLast(text, "bbb", "+") : std::string("a + c +");
    CPPUNIT_ASSERT_EQUAL(std::string("a + c +"), got);
  }
};

CPPUNIT_TEST_SUITE_NAMED_REGISTRATION(ReplaceCheck, "All Tests");

TEST(BuiltInUnitTests, ExitCodeFollowsTheChecks) {
  gBroken = false;
  EXPECT_EQ(RunUnitTests(), 0);
  gBroken = true;
  EXPECT_EQ(RunUnitTests(), 1);
  gBroken = false;
}

}  // namespace
