// The exchange buffer's folder: private to the user, and refused when its
// name was taken by something else first.
#include "base/ExchangeBuffer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/FileSpec.h"
#include "testing/test_env.h"

namespace {

class ExchangeBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("TMPDIR")) saved = old;
    tmp = zoltest::MakeTempFolder("exchange");
    setenv("TMPDIR", tmp.c_str(), 1);
    expected = tmp + "duzevuru-exchange-" + std::to_string(::getuid());
  }
  void TearDown() override {
    if (saved.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", saved.c_str(), 1);
  }
  static mode_t Mode(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
  }
  std::string saved, tmp, expected;
};

TEST_F(ExchangeBufferTest, TheFolderIsMadeOwnerOnly) {
  FileSpec spec;
  ASSERT_TRUE(GetExchangeBufferSpec(spec));
  EXPECT_EQ(spec.Folder(), expected + "/");
  EXPECT_EQ(spec.Name(), kExchangeBufferName);
  EXPECT_EQ(Mode(expected) & 0777, 0700u);
  ASSERT_TRUE(GetExchangeBufferSpec(spec)) << "a second use finds the same folder";
}

TEST_F(ExchangeBufferTest, ATakenNameIsRefused) {
  struct Case {
    const char* what;
    void (*take)(const std::string& path);
  } cases[] = {
      {"an open folder", [](const std::string& p) { ::mkdir(p.c_str(), 0777), ::chmod(p.c_str(), 0777); }},
      {"a plain file", [](const std::string& p) { zoltest::WriteFile(p, "x"); }},
      {"a link to a private folder", [](const std::string& p) {
         const std::string target = p + "-target";
         ::mkdir(target.c_str(), 0700);
         if (::symlink(target.c_str(), p.c_str()) != 0) FAIL();
       }},
  };
  for (const Case& c : cases) {
    ::rmdir(expected.c_str());
    ::unlink(expected.c_str());
    c.take(expected);
    FileSpec spec("/somewhere/", "old.pn");
    EXPECT_FALSE(GetExchangeBufferSpec(spec)) << c.what;
    EXPECT_TRUE(spec.Name().empty()) << c.what;
    if ((Mode(expected) & S_IFMT) == S_IFDIR) {
      EXPECT_EQ(Mode(expected) & 0777, 0777u) << c.what << ": left as it was";
    }
    ::chmod(expected.c_str(), 0700);
    ::rmdir(expected.c_str());
    ::unlink(expected.c_str());
  }
}

}  // namespace
