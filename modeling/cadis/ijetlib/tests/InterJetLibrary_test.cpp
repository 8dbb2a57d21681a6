// The catalog's main library loaded from a safe catalog folder only, logged
// in to, and calling every function the program exports, as the outside
// catalog does; the exports refuse other threads.
#include "cadis/ijetlib/InterJetLibrary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "acis/AcisKernel.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "windows/CatalogExports.h"

namespace {

namespace fs = std::filesystem;

class CatalogLibraryTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    CatalogExports_Start();
    common = dir + "common";
    folder = common + "/CAdis";
    fs::create_directories(folder);
    for (const std::string& f : {dir, common, folder}) chmod(f.c_str(), 0755);
    fs::copy_file(ZOL_STANDIN_LIBRARY, folder + "/InterJet.dll", fs::copy_options::overwrite_existing);
    chmod((folder + "/InterJet.dll").c_str(), 0755);
    setenv("ZOL_COMMON_FILES_DIR", common.c_str(), 1);
  }
  void TearDown() override {
    CatalogStop();
    unsetenv("ZOL_COMMON_FILES_DIR");
    DocumentTest::TearDown();
  }
  std::string common, folder;
};

TEST_F(CatalogLibraryTest, OnlyASafeFolderLoads) {
  struct Case {
    const char* what;
    void (*spoil)(const std::string& folder);
  };
  const Case cases[] = {
      {"the folder writable by the group", [](const std::string& f) { chmod(f.c_str(), 0775); }},
      {"the library writable by all", [](const std::string& f) { chmod((f + "/InterJet.dll").c_str(), 0757); }},
      {"the library a link", [](const std::string& f) {
         fs::rename(f + "/InterJet.dll", f + "/real.dll");
         fs::create_symlink(f + "/real.dll", f + "/InterJet.dll");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    chmod(folder.c_str(), 0755);
    fs::copy_file(ZOL_STANDIN_LIBRARY, folder + "/InterJet.dll");
    chmod((folder + "/InterJet.dll").c_str(), 0755);
    c.spoil(folder);
    std::string why;
    EXPECT_EQ(plat::LoadTrustedModule(folder, "InterJet.dll", &why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(CatalogStart(0), 0);
    EXPECT_EQ(CatalogLibrary(), nullptr);
  }
  std::string why;
  EXPECT_EQ(plat::LoadTrustedModule("relative/CAdis", "InterJet.dll", &why), nullptr);
  EXPECT_EQ(plat::LoadTrustedModule(folder, "../CAdis/InterJet.dll", &why), nullptr);
  unsetenv("ZOL_COMMON_FILES_DIR");
  EXPECT_EQ(GetCatalogFolder(), "") << "no folder of its own when the setting is missing";
  EXPECT_EQ(CatalogStart(0), 0);
}

TEST_F(CatalogLibraryTest, TheCatalogLogsInAndCallsEveryExport) {
  ASSERT_EQ(CatalogStart(5), 1);
  CInterJetLibrary* library = CatalogLibrary();
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(library->Has("CallUTFunction"));
  EXPECT_FALSE(library->Has("CallOptim")) << "optional and missing";
  using LogFn = const char* (*)();

  // The stand-in logs in at the start; run its calls again with a folder.
  void* module = nullptr;
  std::string why;
  module = plat::LoadTrustedModule(folder, "InterJet.dll", &why);
  ASSERT_NE(module, nullptr) << why;
  reinterpret_cast<void (*)(const char*)>(plat::ModuleSymbol(module, "StandInFolder"))(dir.c_str());
  std::int32_t pair[2] = {75, 33};
  using LoginFn = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, const char*, const char*, const char*,
                                   const char*, std::int32_t*);
  ASSERT_EQ(reinterpret_cast<LoginFn>(plat::ModuleSymbol(module, "LoginCad"))(5, 33, 7, "TW", "KQJ", "WVB", "MSPTW",
                                                                              pair),
            1);
  const std::string log = reinterpret_cast<LogFn>(plat::ModuleSymbol(module, "StandInLog"))();
  const char* expected[] = {
      "login TW MSPTW 75",  "InsertPart=1",       "ChangePart=1",        "InsertShaft=1",
      "ChangeShaft=0",      "Insert2dPart=1",     "Change2dPart=1",      "InsertSymbol=1",
      "ChangeSymbol=1",     "InsertFormat=1",     "ChangeFormat=0",      "InsertCalculation=1",
      "ChangeCalculation=1", "ConnectProtocol=1", "GetProtocol=1",       "protocol connected",
      "GetProtocol=0",      "needed 10",          "GetPart=0",           "size 0",
      "GetMainHwnd=1",      "GetParameterList=1", "InsertAssembly=0",    "ChangeAssembly=0",
      "GetAssembly=0",      "GetAllParts=0",      "ExportModelFile=0",   "RenamePart=0",
      "InsertFeature=0",    "ChangeFeature=0",    "InsertParamPart=0",   "ChangeParamPart=0",
  };
  std::string want;
  for (const char* line : expected) want += std::string(line) + "\n";
  EXPECT_EQ(log, want);
  plat::FreeModule(module);

  // The 2D part took its name from the name record; its change kept the
  // record unread (name kind 0) and the default name.
  auto* changed = dynamic_cast<GroupClass*>(catalog::FindCatalogPart("K2"));
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->catalogProtocol(), std::optional<std::string>("P2b"));
  EXPECT_EQ(changed->drawOrder(), 20);
  for (const char* file : {"a.c3d", "b.c3d", "c.c3d", "a.dxf", "b.dxf", "f.dxf"})
    EXPECT_FALSE(fs::exists(dir + file)) << file << ": handed over once";

  CatalogStop();
  EXPECT_EQ(CatalogLibrary(), nullptr);
}

TEST_F(CatalogLibraryTest, ExportsAnswerOnlyTheMainThread) {
  ASSERT_EQ(InsertCalculation("KC", "PC", "Calculation"), 1);
  std::int32_t results[4] = {-1, -1, -1, -1};
  std::thread other([&results] {
    char buffer[16] = {};
    std::int32_t size = sizeof buffer;
    results[0] = GetProtocol("KC", buffer, &size);
    results[1] = InsertCalculation("K2", "P", "N");
    results[2] = ConnectProtocol("KC", "other");
    results[3] = GetParameterList();
  });
  other.join();
  for (std::int32_t result : results) EXPECT_EQ(result, 0);
  char buffer[16] = {};
  std::int32_t size = sizeof buffer;
  ASSERT_EQ(GetProtocol("KC", buffer, &size), 1);
  EXPECT_STREQ(buffer, "PC");
  const std::string tooLong(catalog::kCatalogTextLimit + 1, 'x');
  EXPECT_EQ(ConnectProtocol("KC", tooLong.c_str()), 0);
  EXPECT_EQ(InsertCalculation(tooLong.c_str(), "P", "N"), 0);
}

}  // namespace
