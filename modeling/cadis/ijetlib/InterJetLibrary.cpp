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
  auto fn = Resolved<std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, const char*, const char*, const char*,
                                      const char*, std::int32_t*)>("LoginCad");
  return fn ? fn(value, a, b, system, first, second, application, pair) : 0;
}

namespace {

using Fn0 = std::int32_t (*)();
using Fn1 = std::int32_t (*)(std::int32_t);
using Fn2 = std::int32_t (*)(std::int32_t, std::int32_t);
using Fn3 = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t);
using ProtocolFn = std::int32_t (*)(char*, char*, std::int32_t);

constexpr std::size_t kTextBuffer = 1024;
constexpr std::size_t kPathBuffer = 260;
constexpr std::int32_t kUnitListBuffer = 32768;
constexpr std::int32_t kPartProtocolBuffer = 16384;

// A buffer the library fills: given at its size, cut at its first zero
// byte afterwards (whole when the library wrote none).
void Give(std::string& buffer, std::size_t size) { buffer.assign(size, '\0'); }
void Take(std::string& buffer) {
  const std::size_t end = buffer.find('\0');
  if (end != std::string::npos) buffer.resize(end);
}

// Both texts in buffers of 1024 bytes.
std::int32_t CallWithTwoTexts(ProtocolFn fn, std::string& first, std::string& second, std::int32_t value) {
  if (!fn) return 0;
  Give(first, kTextBuffer);
  Give(second, kTextBuffer);
  const std::int32_t result = fn(first.data(), second.data(), value);
  Take(first);
  Take(second);
  return result;
}

bool SizeWanted(std::int32_t size) { return size > 0 && size <= CInterJetLibrary::kMostBuffer; }

}  // namespace

#define ZOL_IJET_WRAP0(name)                                 \
  std::int32_t CInterJetLibrary::name() {                    \
    auto fn = Resolved<Fn0>(#name);                          \
    return fn ? fn() : 0;                                    \
  }
#define ZOL_IJET_WRAP1(name)                                 \
  std::int32_t CInterJetLibrary::name(std::int32_t a) {      \
    auto fn = Resolved<Fn1>(#name);                          \
    return fn ? fn(a) : 0;                                   \
  }
#define ZOL_IJET_WRAP2(name)                                           \
  std::int32_t CInterJetLibrary::name(std::int32_t a, std::int32_t b) { \
    auto fn = Resolved<Fn2>(#name);                                    \
    return fn ? fn(a, b) : 0;                                          \
  }

ZOL_IJET_WRAP1(ShowToolbar)
ZOL_IJET_WRAP2(MakePicture)
ZOL_IJET_WRAP1(InitSolution)
ZOL_IJET_WRAP2(SolveOneLink)
ZOL_IJET_WRAP0(EndSolution)
ZOL_IJET_WRAP2(EditOneLink)
ZOL_IJET_WRAP1(EditLinks)
ZOL_IJET_WRAP1(CallUTFunction)
ZOL_IJET_WRAP2(Synchronize)
ZOL_IJET_WRAP1(ShowDialogUT)
ZOL_IJET_WRAP0(ShowOptionsDialog)
ZOL_IJET_WRAP1(CorrectProtocol)
ZOL_IJET_WRAP2(ShowAboutDlg)
ZOL_IJET_WRAP0(DataWizard)
ZOL_IJET_WRAP0(CreateUniqueCopy)
ZOL_IJET_WRAP1(Set2dFileType)
ZOL_IJET_WRAP2(Set2dAxisOverlap)
ZOL_IJET_WRAP2(DeleteBomInfo)
ZOL_IJET_WRAP0(ReadConfiguration)
ZOL_IJET_WRAP0(AddUTDXFPart)
ZOL_IJET_WRAP0(AddUTPart)
ZOL_IJET_WRAP0(CallFem)
ZOL_IJET_WRAP1(SetCadIniFile)
ZOL_IJET_WRAP2(IsPartMetrics)
ZOL_IJET_WRAP0(CallOptim)

#undef ZOL_IJET_WRAP0
#undef ZOL_IJET_WRAP1
#undef ZOL_IJET_WRAP2

std::int32_t CInterJetLibrary::ShowFormat(std::int32_t a, std::int32_t b, std::int32_t c) {
  auto fn = Resolved<Fn3>("ShowFormat");
  return fn ? fn(a, b, c) : 0;
}

std::int32_t CInterJetLibrary::CreateUserProtocol(std::string& first, std::string& second, std::int32_t value) {
  return CallWithTwoTexts(Resolved<ProtocolFn>("CreateUserProtocol"), first, second, value);
}

std::int32_t CInterJetLibrary::CreateAssemblyProtocol(std::string& first, std::string& second, std::int32_t value) {
  return CallWithTwoTexts(Resolved<ProtocolFn>("CreateAssemblyProtocol"), first, second, value);
}

std::int32_t CInterJetLibrary::SetOptions(std::int32_t a, std::int32_t b, const char* text, std::int32_t c,
                                          std::int32_t d) {
  auto fn = Resolved<std::int32_t (*)(std::int32_t, std::int32_t, const char*, std::int32_t, std::int32_t)>(
      "SetOptions");
  return fn ? fn(a, b, text, c, d) : 0;
}

std::int32_t CInterJetLibrary::GetUnitList(std::int32_t value, std::string& list) {
  auto fn = Resolved<std::int32_t (*)(std::int32_t, char*, std::int32_t*)>("GetUnitList");
  if (!fn) return 0;
  std::int32_t size = kUnitListBuffer;
  Give(list, static_cast<std::size_t>(size));
  std::int32_t result = fn(value, list.data(), &size);
  if (result == 0 && size > 0) {
    if (!SizeWanted(size)) {
      list.clear();
      return 0;
    }
    Give(list, static_cast<std::size_t>(size));
    result = fn(value, list.data(), &size);
  }
  Take(list);
  return result;
}

std::int32_t CInterJetLibrary::Create2dPart(std::int32_t a, const char* protocol, std::int32_t b, std::string& first,
                                            std::string& second, std::string& path,
                                            const std::int32_t (&values)[6]) {
  using Fn = std::int32_t (*)(std::int32_t, const char*, std::int32_t, char*, char*, char*, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
  auto fn = Resolved<Fn>("Create2dPart");
  if (!fn) return 0;
  const std::size_t length = protocol ? ::strnlen(protocol, kMostText + 1) : 0;
  if (length == 0 || length > kMostText) {
    AssertFailed("szProtocol != NULL && _tcslen(szProtocol) > 0", "modeling/cadis/ijetlib", __LINE__);
    return 0;
  }
  Give(first, kTextBuffer);
  Give(second, 2 * length);
  Give(path, kPathBuffer);
  const std::int32_t result = fn(a, protocol, b, first.data(), second.data(), path.data(), values[0], values[1],
                                 values[2], values[3], values[4], values[5]);
  Take(first);
  Take(second);
  Take(path);
  return result;
}

std::int32_t CInterJetLibrary::CreatePartProtocol(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                                  std::string& first, std::string& protocol) {
  using Fn = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, char*, char*, std::int32_t*);
  auto fn = Resolved<Fn>("CreatePartProtocol");
  if (!fn) return 0;
  std::int32_t size = kPartProtocolBuffer;
  Give(first, kTextBuffer);
  Give(protocol, static_cast<std::size_t>(size));
  std::int32_t result = fn(a, b, c, d, first.data(), protocol.data(), &size);
  if (result == 0 && size != 0) {
    if (!SizeWanted(size)) {
      first.clear();
      protocol.clear();
      return 0;
    }
    Give(protocol, static_cast<std::size_t>(size));
    result = fn(a, b, c, d, first.data(), protocol.data(), &size);
  }
  Take(first);
  Take(protocol);
  return result;
}

std::int32_t CInterJetLibrary::LogoutCad() {
  auto fn = Resolved<Fn0>("LogoutCad", false);
  return fn ? fn() : 0;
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
