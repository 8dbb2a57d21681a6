// The catalog's main library loaded from a safe catalog folder only, logged
// in to, and calling every function the program exports, as the outside
// catalog does; the exports refuse other threads.
#include "cadis/ijetlib/InterJetLibrary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>

#include "acis/AcisKernel.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cadis/ijetlib/tests/standin_folder.h"
#include "windows/CatalogExports.h"

namespace {

namespace fs = std::filesystem;

class CatalogLibraryTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown still
    // runs, so it must cope with a half-made fixture.
    ASSERT_EQ(KernelStart(), 1);
    CatalogExports_Start();
    folder = InstallStandInCatalog(dir);
  }
  void TearDown() override {
    // Runs also after tests that stopped the connection themselves or never got one. The
    // connection is global, so one left open would carry over into the next test.
    CatalogStop();
    unsetenv("ZOL_COMMON_FILES_DIR");
    DocumentTest::TearDown();
  }
  std::string folder;
};

// The stand-in's own functions, through the module the connection loaded.
class StandIn {
 public:
  // Loading the file the connection already holds gives the same module with one more reference,
  // not a second copy with a log of its own. Create it after CatalogStart, while the connection
  // keeps the module in place.
  explicit StandIn(const std::string& folder) {
    std::string why;
    module_ = plat::LoadTrustedModule(folder, "InterJet.dll", &why);
    // A constructor cannot use the ASSERT macros, since they return a value-less result. The
    // failure is recorded and the object stays usable: with no module, Log gives an empty text and
    // the other calls do nothing.
    EXPECT_NE(module_, nullptr) << why;
  }
  ~StandIn() {
    // Gives back only the reference taken by the constructor; the connection's own stays.
    if (module_) plat::FreeModule(module_);
  }
  // A copy would free the same reference twice.
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  std::string Log() const { return module_ ? Fn<const char* (*)()>("StandInLog")() : ""; }
  void ClearLog() const {
    if (module_) Fn<void (*)()>("StandInClearLog")();
  }
  void Sizes(std::int32_t wanted, bool noZero) const {
    if (module_) Fn<void (*)(std::int32_t, bool)>("StandInSizes")(wanted, noZero);
  }

 private:
  template <class F>
  F Fn(const char* name) const {
    return reinterpret_cast<F>(plat::ModuleSymbol(module_, name));
  }
  plat::Module module_ = nullptr;
};

TEST_F(CatalogLibraryTest, EveryEntryPointGetsItsArgumentsAndGivesItsResult) {
  ASSERT_EQ(CatalogStart(0), 1);
  StandIn standIn(folder);
  using L = CInterJetLibrary;
  // One wrapper call, the log line it must leave and the result it must give back.
  struct Case {
    const char* noted;
    std::function<std::int32_t(L&)> call;
    std::int32_t result;  // the stand-in answers 1 plus the sum of the values
  };
  // The line shows that the arguments arrived in order, the result that the answer came back
  // unchanged: EditOneLink with 7 and -1 gives 1 + 7 - 1 = 7. CallUTFunction and Set2dFileType
  // answer 1 whatever their value. The logout stands last so that the other calls come before it.
  const Case cases[] = {
      {"ShowToolbar 3", [](L& l) { return l.ShowToolbar(3); }, 4},
      {"MakePicture 2 5", [](L& l) { return l.MakePicture(2, 5); }, 8},
      {"InitSolution 4", [](L& l) { return l.InitSolution(4); }, 5},
      {"SolveOneLink 1 2", [](L& l) { return l.SolveOneLink(1, 2); }, 4},
      {"EndSolution", [](L& l) { return l.EndSolution(); }, 1},
      {"EditOneLink 7 -1", [](L& l) { return l.EditOneLink(7, -1); }, 7},
      {"EditLinks 9", [](L& l) { return l.EditLinks(9); }, 10},
      {"CallUTFunction 5", [](L& l) { return l.CallUTFunction(5); }, 1},
      {"Synchronize 3 4", [](L& l) { return l.Synchronize(3, 4); }, 8},
      {"ShowDialogUT 2", [](L& l) { return l.ShowDialogUT(2); }, 3},
      {"ShowOptionsDialog", [](L& l) { return l.ShowOptionsDialog(); }, 1},
      {"options msptw", [](L& l) { return l.SetOptions(0, 0, "msptw", 0, 0); }, 1},
      {"CorrectProtocol 6", [](L& l) { return l.CorrectProtocol(6); }, 7},
      {"ShowAboutDlg 1 1", [](L& l) { return l.ShowAboutDlg(1, 1); }, 3},
      {"DataWizard", [](L& l) { return l.DataWizard(); }, 1},
      {"CreateUniqueCopy", [](L& l) { return l.CreateUniqueCopy(); }, 1},
      {"2d file type 2", [](L& l) { return l.Set2dFileType(2); }, 1},
      {"Set2dAxisOverlap 10 20", [](L& l) { return l.Set2dAxisOverlap(10, 20); }, 31},
      {"ShowFormat 1 2 3", [](L& l) { return l.ShowFormat(1, 2, 3); }, 7},
      {"DeleteBomInfo 4 4", [](L& l) { return l.DeleteBomInfo(4, 4); }, 9},
      {"ReadConfiguration", [](L& l) { return l.ReadConfiguration(); }, 1},
      {"AddUTDXFPart", [](L& l) { return l.AddUTDXFPart(); }, 1},
      {"AddUTPart", [](L& l) { return l.AddUTPart(); }, 1},
      {"CallFem", [](L& l) { return l.CallFem(); }, 1},
      {"SetCadIniFile 12", [](L& l) { return l.SetCadIniFile(12); }, 13},
      {"IsPartMetrics 0 -3", [](L& l) { return l.IsPartMetrics(0, -3); }, -2},
      {"logout", [](L& l) { return l.LogoutCad(); }, 1},
  };
  // Never loaded, so each wrapper must answer 0 without reaching the module. The log is cleared
  // between the two calls, or the first call's line would hide whether the second one got through.
  CInterJetLibrary idle;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noted);
    standIn.ClearLog();
    EXPECT_EQ(c.call(*CatalogLibrary()), c.result);
    EXPECT_EQ(standIn.Log(), std::string(c.noted) + "\n");
    standIn.ClearLog();
    EXPECT_EQ(c.call(idle), 0) << "not loaded";
    EXPECT_EQ(standIn.Log(), "");
  }
  EXPECT_EQ(CatalogLibrary()->CallOptim(), 0) << "optional and missing";
}

TEST_F(CatalogLibraryTest, BuffersAreGivenAtTheirSizesAndCutAtTheirZeroByte) {
  ASSERT_EQ(CatalogStart(0), 1);
  StandIn standIn(folder);
  CInterJetLibrary& library = *CatalogLibrary();
  // The old text is shorter than the one that comes back, which shows that the result is not held
  // to the length of the string passed in.
  std::string first = "old", second;
  EXPECT_EQ(library.CreateUserProtocol(first, second, 4), 1);
  EXPECT_EQ(first, "user");
  EXPECT_EQ(second, "protocol 4");
  EXPECT_EQ(library.CreateAssemblyProtocol(first, second, 0), 1);
  // 1024 bytes hold 1023 characters and the closing zero.
  EXPECT_EQ(second, std::string(1023, 'a')) << "cut to its 1024 bytes";

  struct Sized {
    const char* what;
    std::int32_t wanted;
    bool noZero;
    std::int32_t result;
    std::string noted;
    std::size_t length;
  };
  // One byte above the largest buffer allowed, so the wrapper must give up after the first call
  // instead of allocating.
  constexpr std::int32_t kHostile = CInterJetLibrary::kMostBuffer + 1;
  // A wanted size of 40000 does not fit in 32768, so the first call answers 0 with the size and
  // the second gets 40000 bytes, which hold 39999 characters. In the last row no zero byte ends
  // the text, so the whole buffer of 32768 bytes is the text and nothing beyond it may be read.
  const Sized lists[] = {
      {"room enough", 20000, false, 3, "GetUnitList 32768\n", 19999},
      {"asked once more", 40000, false, 3, "GetUnitList 32768\nGetUnitList 40000\n", 39999},
      {"too much asked", kHostile, false, 0, "GetUnitList 32768\n", 0},
      {"no zero byte", 100, true, 3, "GetUnitList 32768\n", 32768},
  };
  for (const Sized& c : lists) {
    SCOPED_TRACE(c.what);
    standIn.ClearLog();
    standIn.Sizes(c.wanted, c.noZero);
    std::string list;
    EXPECT_EQ(library.GetUnitList(3, list), c.result);
    EXPECT_EQ(standIn.Log(), c.noted);
    EXPECT_EQ(list.size(), c.length);
  }
  // Each call leaves two lines here, its values and the size of the protocol buffer, so the second
  // row also proves that the repeated call passes the same four values again.
  const Sized protocols[] = {
      {"room enough", 100, false, 7, "CreatePartProtocol 1 2 3 4\nprotocol 16384\n", 99},
      {"asked once more", 40000, false, 7,
       "CreatePartProtocol 1 2 3 4\nprotocol 16384\nCreatePartProtocol 1 2 3 4\nprotocol 40000\n", 39999},
      {"too much asked", kHostile, false, 0, "CreatePartProtocol 1 2 3 4\nprotocol 16384\n", 0},
  };
  for (const Sized& c : protocols) {
    SCOPED_TRACE(c.what);
    standIn.ClearLog();
    standIn.Sizes(c.wanted, c.noZero);
    std::string part, protocol;
    EXPECT_EQ(library.CreatePartProtocol(1, 2, 3, 4, part, protocol), c.result);
    EXPECT_EQ(standIn.Log(), c.noted);
    EXPECT_EQ(protocol.size(), c.length);
    if (c.result) {
      EXPECT_EQ(part, "part");
    }
  }

  standIn.ClearLog();
  std::string path;
  // The log notes only the numbers; that the protocol arrived is seen from its coming back in the
  // first text. Its 4 characters make a second buffer of 8 bytes, so 7 characters and the zero,
  // and the path's 260 bytes hold 259.
  EXPECT_EQ(library.Create2dPart(1, "PROT", 2, first, second, path, {3, 4, 5, 6, 7, 8}), 1);
  EXPECT_EQ(standIn.Log(), "Create2dPart 1 2 3 4 5 6 7 8\n");
  EXPECT_EQ(first, "PROT");
  EXPECT_EQ(second, std::string(7, 'p')) << "twice the protocol's length";
  EXPECT_EQ(path, std::string(259, '/'));
  standIn.ClearLog();
  const std::string tooLong(CInterJetLibrary::kMostText + 1, 'x');
  // The cast gives the three entries one type, without which the list's type could not be deduced.
  // The long text has 65537 characters, one over the limit.
  for (const char* protocol : {static_cast<const char*>(nullptr), "", tooLong.c_str()})
    EXPECT_EQ(library.Create2dPart(1, protocol, 2, first, second, path, {}), 0);
  EXPECT_EQ(standIn.Log(), "") << "no protocol, no call";
}

TEST_F(CatalogLibraryTest, OnlyASafeFolderLoads) {
  // Each case spoils one thing in an otherwise acceptable folder. The link points to a real
  // library with proper modes in the same folder, so the link itself is what must be refused.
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
    // Built anew for each case so that the last one's damage does not remain. The modes are set
    // outright because those of a new folder depend on the umask and those of a copied file on its
    // source.
    fs::remove_all(folder);
    fs::create_directories(folder);
    chmod(folder.c_str(), 0755);
    fs::copy_file(ZOL_STANDIN_LIBRARY, folder + "/InterJet.dll");
    chmod((folder + "/InterJet.dll").c_str(), 0755);
    c.spoil(folder);
    std::string why;
    // The loader must refuse and give a reason, and the connection built on it must fail too and
    // leave no library behind.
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
  // The 75 in the expected login line is the first value of this pair; no other argument has it.
  std::int32_t pair[2] = {75, 33};
  using LoginFn = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, const char*, const char*, const char*,
                                   const char*, std::int32_t*);
  // Calls the module directly, not through the wrapper. The exports are called back on this thread
  // before LoginCad returns, so the log is complete afterwards.
  ASSERT_EQ(reinterpret_cast<LoginFn>(plat::ModuleSymbol(module, "LoginCad"))(5, 33, 7, "TW", "KQJ", "WVB", "MSPTW",
                                                                              pair),
            1);
  // Copied into a string of the test's own, since the pointer leads into the module's memory.
  const std::string log = reinterpret_cast<LogFn>(plat::ModuleSymbol(module, "StandInLog"))();
  // Compared as one text, so a missing, extra or reordered call fails as well as a changed answer.
  // The exports that must answer 0 are pinned just like those that answer 1.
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
  // Compared as an optional, so a part without any protocol fails too.
  EXPECT_EQ(changed->catalogProtocol(), std::optional<std::string>("P2b"));
  EXPECT_EQ(changed->drawOrder(), 20);
  for (const char* file : {"a.c3d", "b.c3d", "c.c3d", "a.dxf", "b.dxf", "f.dxf"})
    EXPECT_FALSE(fs::exists(dir + file)) << file << ": handed over once";

  CatalogStop();
  EXPECT_EQ(CatalogLibrary(), nullptr);
}

TEST_F(CatalogLibraryTest, ExportsAnswerOnlyTheMainThread) {
  // Gives the other thread something to find: without this part, GetProtocol would have nothing to
  // return and its 0 would not show a refusal.
  ASSERT_EQ(InsertCalculation("KC", "PC", "Calculation"), 1);
  // Start at -1 so that a call that never ran is not taken for one that answered 0.
  std::int32_t results[4] = {-1, -1, -1, -1};
  std::thread other([&results] {
    char buffer[16] = {};
    std::int32_t size = sizeof buffer;
    results[0] = GetProtocol("KC", buffer, &size);
    results[1] = InsertCalculation("K2", "P", "N");
    results[2] = ConnectProtocol("KC", "other");
    results[3] = GetParameterList();
  });
  // The results may be read only once the thread has ended.
  other.join();
  for (std::int32_t result : results) EXPECT_EQ(result, 0);
  char buffer[16] = {};
  std::int32_t size = sizeof buffer;
  // The same read succeeds on the main thread, and the protocol is still the first one, so the
  // other thread's ConnectProtocol changed nothing.
  ASSERT_EQ(GetProtocol("KC", buffer, &size), 1);
  EXPECT_STREQ(buffer, "PC");
  // One character over the limit, tried both as a protocol and as a key.
  const std::string tooLong(catalog::kCatalogTextLimit + 1, 'x');
  EXPECT_EQ(ConnectProtocol("KC", tooLong.c_str()), 0);
  EXPECT_EQ(InsertCalculation(tooLong.c_str(), "P", "N"), 0);
}

}  // namespace
