#include <cppunit/TestFixture.h>
#include <cppunit/extensions/HelperMacros.h>

#include <cstring>

#include "base/StrUtils.h"

class StrUtilsTest : public CppUnit::TestFixture {
  CPPUNIT_TEST_SUITE(StrUtilsTest);
  CPPUNIT_TEST(TestStrReplace);
  CPPUNIT_TEST_SUITE_END();

 public:
  void TestStrReplace() {
    static const char* const source = "The bbb string ccc with bbbaaa some rrrbbb substrings";
    static const char* const plus5 = "The +++++ string ccc with +++++aaa some rrr+++++ substrings";
    const struct {
      const char *pattern, *replacement;
      int capacity;
      const char *skip, *expected;
    } cases[] = {
        {"bbb", "++", 0, nullptr, "The ++ string ccc with ++aaa some rrr++ substrings"},
        {"bbb", "+++++", 256, nullptr, plus5},
        {"bbb", "1234567890", 256, nullptr,
         "The 1234567890 string ccc with 1234567890aaa some rrr1234567890 substrings"},
        {"bbb", "++", 256, "aaa", "The ++ string ccc with bbbaaa some rrr++ substrings"},
        {"bbb", "+++++", 256, "aaa", "The +++++ string ccc with bbbaaa some rrr+++++ substrings"},
        {"abc", "+++++", 256, "aaa", source},
        {"bbb", "+++++", 256, "qwerty", plus5},
    };
    for (const auto& c : cases) {
      char buffer[256];
      std::strcpy(buffer, source);
      StrReplaceAll(buffer, c.pattern, c.replacement, c.capacity, c.skip);
      CPPUNIT_ASSERT(std::strcmp(buffer, c.expected) == 0);
    }
  }
};

CPPUNIT_TEST_SUITE_NAMED_REGISTRATION(StrUtilsTest, "All Tests");
