#include "base/IniFile.h"
#include "base/IniFileCache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  std::string folder = zoltest::MakeTempFolder("inifile");
  std::string path = folder + "prefs.ini";

  // A fresh file holding one entry S/k with the given text.
  std::string FileWith(const std::string& value, const std::string& name = "v.ini") {
    const std::string file = folder + name;
    zoltest::WriteFile(file, "[S]\r\nk=" + value + "\r\n");
    return file;
  }
};

TEST_F(IniFileTest, HandlesShareOneDocumentAndWriteOnLastRelease) {
  const std::string other = folder + "sub/../" + "PREFS.INI";
  {
    IniFile first(path);
    {
      IniFile second(other);
      first.SetString("Sec", "k", "v");
      EXPECT_EQ(second.GetString("sec", "K"), "v");
      EXPECT_EQ(second.GetFileName(), path);
    }
    EXPECT_EQ(zoltest::ReadFile(path), "");  // one handle still open
  }
  EXPECT_EQ(zoltest::ReadFile(path), "\r\n[Sec]\r\nk=v\r\n");
}

TEST_F(IniFileTest, CleanFileStaysCachedAndIsNotWritten) {
  zoltest::WriteFile(path, "[S]\nk=1\n");
  {
    IniFile ini(path);
    EXPECT_EQ(ini.GetINT32("S", "k", 0), 1);
  }
  zoltest::WriteFile(path, "[S]\nk=2\n");
  IniFile again(path);
  EXPECT_EQ(again.GetINT32("S", "k", 0), 1);  // the cached document
  EXPECT_EQ(zoltest::ReadFile(path), "[S]\nk=2\n");
}

TEST_F(IniFileTest, AForgottenCleanFileIsReadAgainButNotWhileAHandleHoldsIt) {
  zoltest::WriteFile(path, "[S]\nk=1\n");
  {
    IniFile ini(path, false);
    EXPECT_EQ(ini.GetINT32("S", "k", 0), 1);
    zoltest::WriteFile(path, "[S]\nk=2\n");
    IniFileCache::Forget(path);
    IniFile held(path, false);
    EXPECT_EQ(held.GetINT32("S", "k", 0), 1) << "a handle still holds the record";
  }
  IniFileCache::Forget(folder + "sub/../prefs.ini");
  const IniFile again(path, false);
  EXPECT_EQ(again.GetINT32("S", "k", 0), 2);
}

TEST_F(IniFileTest, ChangeWithoutWriteBackStaysInMemory) {
  zoltest::WriteFile(path, "[S]\r\nk=1\r\n");
  {
    IniFile ini(path, false);
    ini.SetString("S", "k", "2");
  }
  EXPECT_EQ(zoltest::ReadFile(path), "[S]\r\nk=1\r\n");
  {
    IniFile ini(path);
    EXPECT_EQ(ini.GetString("S", "k"), "2");
    ini.SetString("S", "j", "3");
  }
  EXPECT_EQ(zoltest::ReadFile(path), "\r\n[S]\r\nk=2\r\nj=3\r\n");
}

TEST_F(IniFileTest, PartlyReadFileIsNotOverwritten) {
  const std::string bytes = "[S]\r\nk=1\r\n[broken\r\n[T]\r\nx=1\r\n";
  zoltest::WriteFile(path, bytes);
  zoltest::LogCapture log;
  {
    IniFile ini(path);
    EXPECT_EQ(ini.GetString("S", "k"), "1");
    ini.SetString("S", "k", "2");
  }
  EXPECT_EQ(zoltest::ReadFile(path), bytes);
  EXPECT_TRUE(log.Contains("']' expected!"));
  EXPECT_TRUE(log.Contains("Warning:IniWriter:prefs.ini\\:\tFile not written: it could not be read to its end."));
}

// A file too large to be a settings file gives the defaults and stays as it is.
TEST_F(IniFileTest, OversizedFileGivesTheDefaultsAndIsKept) {
  std::string bytes = "[S]\r\nk=1\r\n";
  bytes.resize((16u << 20) + 1, ';');
  zoltest::WriteFile(path, bytes);
  zoltest::LogCapture log;
  {
    IniFile ini(path);
    EXPECT_EQ(ini.GetINT32("S", "k", 7), 7);
    ini.SetString("S", "k", "2");
  }
  EXPECT_EQ(zoltest::ReadFile(path), bytes);
  EXPECT_TRUE(log.Contains("too large for a settings file"));
}

TEST_F(IniFileTest, IntegersReadExpressionsThenPlainNumbers) {
  struct Case {
    const char* text;  // null: no entry
    int32_t value;
    bool parsed;
    bool warned;
  } cases[] = {
      {"12", 12, true, false},   {"2*3", 6, true, false},     {"-7.9", -7, true, false},
      {"1in", 1, true, false},   {"0x1F", 31, true, false},   {"12abc", 99, false, true},
      {"", 99, false, false},    {nullptr, 99, false, false}, {"1 2", 99, false, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "int" + std::to_string(n++) + ".ini";
    const std::string file = c.text ? FileWith(c.text, name) : folder + name;
    IniFile ini(file);
    zoltest::LogCapture log;
    bool parsed = !c.parsed, usedDefault = c.parsed;
    EXPECT_EQ(ini.GetINT32("S", "k", 99, &parsed, &usedDefault), c.value) << (c.text ? c.text : "(none)");
    EXPECT_EQ(parsed, c.parsed);
    EXPECT_EQ(usedDefault, !c.parsed);
    EXPECT_EQ(log.Contains("Warning:IniFile:GetINT32:" + name + ":S:k\\:\tExpression evaluation failed."),
              c.warned);
  }
  IniFile ini(FileWith("-1", "u.ini"));
  EXPECT_EQ(ini.GetUINT32("S", "k", 5u), 0xFFFFFFFFu);
  EXPECT_EQ(ini.GetUINT32("S", "k", uint16_t{5}), 0xFFFF);
  EXPECT_EQ(ini.GetINT32("S", "k", int16_t{5}), -1);
}

TEST_F(IniFileTest, DoublesBoolsAndTheirTexts) {
  IniFile ini(path);
  ini.SetString("S", "comma", "1,5");
  ini.SetString("S", "bad", "x+");
  ini.SetString("S", "len", "10mm");
  EXPECT_EQ(ini.GetDFLOAT("S", "comma", 0.0), 1.5);
  EXPECT_NEAR(ini.GetDFLOAT("S", "len", 0.0), 10 / 25.4, 1e-12);
  bool usedDefault = false;
  {
    zoltest::LogCapture log;
    EXPECT_EQ(ini.GetDFLOAT("S", "bad", 4.0, &usedDefault), 4.0);
    EXPECT_TRUE(usedDefault);
    EXPECT_TRUE(log.Contains("Expression evaluation failed."));
  }
  ini.SetDFLOAT("S", "d", 0.1);
  ini.SetDFLOAT("S", "f", 0.1f);
  EXPECT_EQ(ini.GetString("S", "d"), "0.1000000000000000");
  EXPECT_EQ(ini.GetString("S", "f"), "0.10000000");
  EXPECT_EQ(ini.GetDFLOAT("S", "f", 0.0f), 0.1f);

  for (const char* text : {"true", "True", "TRUE"}) {
    ini.SetString("S", "b", text);
    EXPECT_TRUE(ini.GetBool("S", "b", false, &usedDefault));
    EXPECT_FALSE(usedDefault);
  }
  for (const char* text : {"1", "yes", ""}) {
    ini.SetString("S", "b", text);
    EXPECT_FALSE(ini.GetBool("S", "b", false, &usedDefault));
    EXPECT_TRUE(usedDefault);
  }
  ini.SetBool("S", "b", false);
  EXPECT_EQ(ini.GetString("S", "b"), "FALSE");

  char buffer[4];
  ini.SetString("S", "s", "abcdef");
  EXPECT_EQ(ini.GetString("S", "s", "", buffer, 4), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(ini.GetString("S", "none", "dflt", buffer, 4, &usedDefault), 3);
  EXPECT_STREQ(buffer, "dfl");
  EXPECT_TRUE(usedDefault);
}

TEST_F(IniFileTest, CompositeValues) {
  IniFile ini(path);
  struct PointCase {
    const char* text;
    bool ok;
    int16_t x, y;
    bool warned;
  } points[] = {
      {"10,", false, 0, 0, false}, {",5", false, 0, 0, false},  {"10", false, 0, 0, false},
      {"1.9,2.7", true, 1, 2, false}, {"1,2,3", true, 1, 2, false}, {"-3.5,a", false, 0, 0, true},
      {"70000,0", true, 4464, 0, false},
  };
  for (const auto& c : points) {
    zoltest::LogCapture log;
    ini.SetString("S", "p", c.text);
    int16_t x = 0, y = 0;
    EXPECT_EQ(ini.GetPoint("S", "p", &x, &y), c.ok) << c.text;
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(log.Contains("Warning:IniFile:GetPoint:prefs.ini:S:p\\:\tExpression evaluation failed."), c.warned);
  }
  double x = 0, y = 0, z = 0;
  ini.SetString("S", "t", "1,2");
  EXPECT_FALSE(ini.GetDFLOAT3("S", "t", &x, &y, &z));
  ini.SetString("S", "t", "1,2,3,4");
  EXPECT_TRUE(ini.GetDFLOAT3("S", "t", &x, &y, &z));
  EXPECT_DOUBLE_EQ(z, 3.4);
  ini.SetDFLOAT3("S", "t", 0.5, -1, 2);
  EXPECT_EQ(ini.GetString("S", "t"), "0.5000000000000000,-1.0000000000000000,2.0000000000000000");

  int16_t l = 0, t = 0, r = 0, b = 0;
  ini.SetRect("S", "r", 1, -2, 300, 400);
  EXPECT_EQ(ini.GetString("S", "r"), "1,-2,300,400");
  EXPECT_TRUE(ini.GetRect("S", "r", &l, &t, &r, &b));
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{1, -2, 300, 400}));
  ini.SetString("S", "r", "1,2,3");
  EXPECT_FALSE(ini.GetRect("S", "r", &l, &t, &r, &b));

  float red = 0, green = 0, blue = 0;
  ini.SetString("S", "c", "255,128,0");
  EXPECT_TRUE(ini.GetRGB("S", "c", &red, &green, &blue));
  EXPECT_EQ(red, 1.0f);
  EXPECT_FLOAT_EQ(green, 128.0f / 255);
  EXPECT_EQ(blue, 0.0f);
  {
    zoltest::LogCapture log;
    ini.SetString("S", "c", "300,-1,0.5");
    EXPECT_TRUE(ini.GetRGB("S", "c", &red, &green, &blue));
    EXPECT_EQ((std::vector<float>{red, green, blue}), (std::vector<float>{1, 0, 0.5f}));
    EXPECT_EQ(log.Bodies(), (std::vector<std::string>{"Error:IniFile:GetRGB:prefs.ini:S:c\\:\tColor component too big.",
                                                      "Error:IniFile:GetRGB:prefs.ini:S:c\\:\tColor component < 0."}));
  }
  // Older files keep their meaning: a component of 1 alone is full intensity.
  uint8_t bytes[3] = {};
  ini.SetString("S", "c", "1,1,1");
  EXPECT_TRUE(ini.GetRGB("S", "c", &bytes[0], &bytes[1], &bytes[2]));
  EXPECT_EQ((std::vector<int>{bytes[0], bytes[1], bytes[2]}), (std::vector<int>{255, 255, 255}));
}

TEST_F(IniFileTest, EveryColourReadsBackAsWritten) {
  IniFile ini(path);
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<uint8_t>(v);
    const auto other = static_cast<uint8_t>(255 - v);
    ini.SetRGB("S", "c", byte, other, byte);
    uint8_t red = 7, green = 7, blue = 7;
    ASSERT_TRUE(ini.GetRGB("S", "c", &red, &green, &blue)) << v;
    EXPECT_EQ((std::vector<int>{red, green, blue}), (std::vector<int>{v, 255 - v, v})) << ini.GetString("S", "c");
  }
  ini.SetRGB("S", "c", 1, 0, 0);
  EXPECT_EQ(ini.GetString("S", "c"), "1/255,0,0");
}

TEST_F(IniFileTest, Versions) {
  IniFile ini(path);
  struct Case {
    const char* text;
    bool ok;
    uint32_t major, minor, incr;
  } cases[] = {
      {"1.0.0", true, 1, 0, 0}, {"8.1.0x10", true, 8, 1, 16}, {"1.08.0", false, 7, 7, 7},
      {"1.2.3.4", false, 7, 7, 7}, {"1.2", false, 7, 7, 7},  {"", false, 7, 7, 7},
  };
  for (const auto& c : cases) {
    ini.SetString("S", "v", c.text);
    uint32_t major = 7, minor = 7, incr = 7;
    EXPECT_EQ(ini.GetVersion("S", "v", &major, &minor, &incr), c.ok) << c.text;
    EXPECT_EQ((std::vector<uint32_t>{major, minor, incr}), (std::vector<uint32_t>{c.major, c.minor, c.incr}));
  }
  ini.SetVersion("S", "v", 8, 0, 12);
  EXPECT_EQ(ini.GetString("S", "v"), "8.0.12");
}

TEST_F(IniFileTest, SectionsEntriesAndImport) {
  zoltest::WriteFile(path, "[b]\r\nx=1\r\n[A]\r\nkeep=mine\r\n");
  const std::string otherPath = folder + "other.ini";
  zoltest::WriteFile(otherPath, "[A]\r\nkeep=theirs\r\nnew=2\r\n;c\r\n[S]\r\np=1\r\nq=2\r\n");
  {
    IniFile ini(path);
    IniFile other(otherPath);
    ini.SortSections(false);
    std::vector<std::string> names;
    ini.GetSectionNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "A"}));
    ini.Import(other);
    ini.GetSectionEntries("S", names);
    EXPECT_EQ(names, (std::vector<std::string>{"importded", "p", "q"}));
    ini.DeleteEntry("b", "x");
    ini.DeleteSection("none");
    EXPECT_FALSE(ini.HasSection("none"));
    EXPECT_TRUE(ini.HasSection("S"));
  }
  EXPECT_EQ(zoltest::ReadFile(path),
            "\r\n[b]\r\n\r\n[A]\r\nkeep=mine\r\nnew=2\r\n\r\n[S]\r\nimportded=true\r\np=1\r\nq=2\r\n");
  EXPECT_EQ(zoltest::ReadFile(otherPath), "[A]\r\nkeep=theirs\r\nnew=2\r\n;c\r\n[S]\r\np=1\r\nq=2\r\n");
}

TEST_F(IniFileTest, NullArgumentsAreReported) {
  zoltest::LogCapture log;
  IniFile ini(path);
  EXPECT_EQ(ini.GetINT32(nullptr, "k", 3), 3);
  int16_t x = 0;
  EXPECT_FALSE(ini.GetPoint("S", "k", &x, nullptr));
  EXPECT_EQ(log.Bodies().size(), 2u);
  EXPECT_TRUE(log.Contains("iniutils\\line "));
  EXPECT_TRUE(log.Contains("\tpSection"));
  EXPECT_TRUE(log.Contains("\tpY"));
  log.Clear();
  {
    IniFile unnamed("");
    unnamed.SetString("S", "k", "v");
    EXPECT_EQ(unnamed.GetString("S", "k"), "v");
  }
  EXPECT_TRUE(log.Contains("(0!=i_fn) && (0!=i_fn[0])"));
}

}  // namespace
