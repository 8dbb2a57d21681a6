#include "cadis/ijetlib/InterJetLibrary.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/Log.h"
#include "base/msglog.h"
#include "plat/window.h"

namespace {

struct EntryPoint {
  const char* name;
  bool optional;
};

// In the order they are resolved.
constexpr EntryPoint kEntries[CInterJetLibrary::kEntryPoints] = {
    {"LoginCad", false},          {"ShowToolbar", false},       {"MakePicture", false},
    {"InitSolution", false},      {"SolveOneLink", false},      {"EndSolution", false},
    {"EditOneLink", false},       {"EditLinks", false},         {"Synchronize", false},
    {"CallUTFunction", false},    {"ShowDialogUT", false},      {"CreateUserProtocol", false},
    {"CreateAssemblyProtocol", false}, {"ShowOptionsDialog", false}, {"SetOptions", false},
    {"CorrectProtocol", false},   {"ShowAboutDlg", false},      {"DataWizard", false},
    {"CreateUniqueCopy", false},  {"Set2dFileType", false},     {"GetUnitList", false},
    {"Set2dAxisOverlap", false},  {"ShowFormat", false},        {"Create2dPart", true},
    {"DeleteBomInfo", true},      {"ReadConfiguration", true},  {"AddUTDXFPart", false},
    {"AddUTPart", false},         {"CallFem", false},           {"SetCadIniFile", false},
    {"IsPartMetrics", false},     {"CreatePartProtocol", true}, {"CallOptim", true},
    {"LogoutCad", false},
};

int IndexOf(const char* name) {
  for (int i = 0; i < CInterJetLibrary::kEntryPoints; ++i)
    if (std::strcmp(kEntries[i].name, name) == 0) return i;
  return -1;
}

template <class Fn>
Fn As(void* entry) {
  return reinterpret_cast<Fn>(entry);
}

std::unique_ptr<CInterJetLibrary>& Connection() {
  static std::unique_ptr<CInterJetLibrary> library;
  return library;
}

plat::Module gForeground = nullptr;
using ForegroundFn = std::int32_t (*)(plat::Wnd);
ForegroundFn gSetForeground = nullptr;

}  // namespace

std::string GetCatalogFolder() {
  const std::string common = plat::CommonFilesFolder();
  return common.empty() ? "" : common + "/CAdis";
}

CInterJetLibrary::~CInterJetLibrary() { Unload(); }

bool CInterJetLibrary::Load(bool variant) {
  if (mhInst) return true;
  const std::string folder = GetCatalogFolder();
  if (folder.empty()) return false;
  std::string why;
  mhInst = plat::LoadTrustedModule(folder, variant ? "InterJetS.dll" : "InterJet.dll", &why);
  if (!mhInst) {
    Log::Warning("The catalog library is not loaded: " + why + ".");
    return false;
  }
  for (int i = 0; i < kEntryPoints; ++i) {
    entries_[i] = plat::ModuleSymbol(mhInst, kEntries[i].name);
    if (!entries_[i] && !kEntries[i].optional) {
      Log::Warning(std::string("The catalog library lacks \"") + kEntries[i].name + "\".");
      return false;
    }
  }
  return entries_[IndexOf("LogoutCad")] != nullptr;
}

void CInterJetLibrary::Unload() {
  if (!mhInst) return;
  plat::FreeModule(mhInst);
  mhInst = nullptr;
  for (void*& entry : entries_) entry = nullptr;
}

bool CInterJetLibrary::Has(const char* name) const {
  const int i = name ? IndexOf(name) : -1;
  return mhInst && i >= 0 && entries_[i];
}

void* CInterJetLibrary::Entry(const char* name, bool report) const {
  if (!mhInst) {
    if (report) AssertFailed("mhInst != NULL", "modeling/cadis/ijetlib", __LINE__);
    return nullptr;
  }
  const int i = IndexOf(name);
  return i >= 0 ? entries_[i] : nullptr;
}

std::int32_t CInterJetLibrary::LoginCad(std::int32_t value, std::int32_t a, std::int32_t b, const char* system,
                                        const char* first, const char* second, const char* application,
                                        std::int32_t* pair) {
  using Fn = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, const char*, const char*, const char*,
                              const char*, std::int32_t*);
  void* entry = Entry("LoginCad", true);
  return entry ? As<Fn>(entry)(value, a, b, system, first, second, application, pair) : 0;
}

std::int32_t CInterJetLibrary::CallUTFunction(std::int32_t code) {
  void* entry = Entry("CallUTFunction", true);
  return entry ? As<std::int32_t (*)(std::int32_t)>(entry)(code) : 0;
}

std::int32_t CInterJetLibrary::ShowOptionsDialog() {
  void* entry = Entry("ShowOptionsDialog", true);
  return entry ? As<std::int32_t (*)()>(entry)() : 0;
}

std::int32_t CInterJetLibrary::SetOptions(std::int32_t a, std::int32_t b, const char* text, std::int32_t c,
                                          std::int32_t d) {
  using Fn = std::int32_t (*)(std::int32_t, std::int32_t, const char*, std::int32_t, std::int32_t);
  void* entry = Entry("SetOptions", true);
  return entry ? As<Fn>(entry)(a, b, text, c, d) : 0;
}

std::int32_t CInterJetLibrary::Set2dFileType(std::int32_t type) {
  void* entry = Entry("Set2dFileType", true);
  return entry ? As<std::int32_t (*)(std::int32_t)>(entry)(type) : 0;
}

std::int32_t CInterJetLibrary::ReadConfiguration() {
  void* entry = Entry("ReadConfiguration", true);
  return entry ? As<std::int32_t (*)()>(entry)() : 0;
}

std::int32_t CInterJetLibrary::LogoutCad() {
  void* entry = Entry("LogoutCad", false);
  return entry ? As<std::int32_t (*)()>(entry)() : 0;
}

std::int32_t CatalogStart(std::int32_t value) {
  const std::string folder = GetCatalogFolder();
  if (folder.empty()) return 0;
  if (std::FILE* probe = std::fopen((folder + "/InterJet.dll").c_str(), "rb")) {
    std::fclose(probe);
  } else {
    return 0;
  }
  std::unique_ptr<CInterJetLibrary>& library = Connection();
  if (!library) library = std::make_unique<CInterJetLibrary>();
  library->Load(false);
  // The login's fixed codes: the system, its two keys, the application and
  // the version pair.
  std::int32_t version[2] = {75, 33};
  if (!library->LoginCad(value, 33, 7, "TW", "KQJ", "WVB", "MSPTW", version)) {
    CatalogStop();
    return 0;
  }
  library->Set2dFileType(2);
  if (library->Has("ReadConfiguration")) library->ReadConfiguration();
  library->SetOptions(0, 0, "msptw", 0, 0);
  return 1;
}

void CatalogStop() {
  std::unique_ptr<CInterJetLibrary>& library = Connection();
  if (!library) return;
  library->LogoutCad();
  library.reset();
}

CInterJetLibrary* CatalogLibrary() { return Connection().get(); }

void LoadForegroundLibrary() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  const std::string folder = GetCatalogFolder();
  if (folder.empty()) return;
  std::string why;
  gForeground = plat::LoadTrustedModule(folder, "mcsfwnd.dll", &why);
  gSetForeground = gForeground ? reinterpret_cast<ForegroundFn>(plat::ModuleSymbol(gForeground, "McSetForegroundWindow"))
                               : nullptr;
}

void BringWindowToFront(plat::Wnd window) {
  if (gSetForeground) {
    gSetForeground(window);
    return;
  }
  plat::SetForegroundWindow(window);
}
