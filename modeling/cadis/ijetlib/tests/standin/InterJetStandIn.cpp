// A stand-in for the outside catalog's main library: the entry points the
// system resolves, and a login that calls every function the program
// exports, as the catalog would, noting each answer in its log.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string gLog;

template <class Fn>
Fn Export(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

void Note(const char* name, long result) {
  char line[96];
  std::snprintf(line, sizeof line, "%s=%ld\n", name, result);
  gLog += line;
}

// Calls the export with the arguments, noting "missing" when the program
// does not export it.
template <class... Args>
void Call(const char* name, Args... args) {
  using Fn = std::int32_t (*)(Args...);
  if (Fn fn = Export<Fn>(name)) {
    Note(name, fn(args...));
  } else {
    gLog += std::string(name) + "=missing\n";
  }
}

const char* gFolder = nullptr;

std::string Write(const char* name, const char* text) {
  const std::string path = std::string(gFolder ? gFolder : "/nonexistent") + "/" + name;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fputs(text, file);
    std::fclose(file);
  }
  return path;
}

struct NameRecord {
  const void* slot0;
  const char* first;
  const void* slot2;
  const char* third;
  const void* slot4;
  const char* second;
};

const char kDrawing[] =
    "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n";

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* StandInLog() { return gLog.c_str(); }
// Where the stand-in writes the scripts and drawings it hands over.
__attribute__((visibility("default"))) void StandInFolder(const char* folder) { gFolder = folder; }

__attribute__((visibility("default"))) std::int32_t LoginCad(std::int32_t, std::int32_t, std::int32_t, const char* system,
                                                             const char*, const char*, const char* application,
                                                             std::int32_t* pair) {
  gLog.clear();
  gLog += std::string("login ") + system + " " + application + " " + std::to_string(pair[0]) + "\n";
  const std::intptr_t x = 0;
  Call("InsertPart", Write("a.c3d", "box,1,10,10,10\n").c_str(), "K3", "P3", x, x, "Part");
  Call("ChangePart", Write("b.c3d", "box,1,20,10,10\n").c_str(), "K3", "P3b", x, x, "Part");
  Call("InsertShaft", "S1", Write("c.c3d", "cylinder,1,5,40\n").c_str(), x, "PS", x, "Shaft", x, x);
  Call("ChangeShaft", "S1", x, "PS", x, "Shaft", x, x);
  const NameRecord names{nullptr, "DIN", nullptr, "M8", nullptr, "933"};
  Call("Insert2dPart", Write("a.dxf", kDrawing).c_str(), "K2", "P2", std::int32_t{1}, &names, std::int32_t{3}, x, x, x,
       x, 20.0);
  Call("Change2dPart", Write("b.dxf", kDrawing).c_str(), "K2", "P2b", std::int32_t{1}, &names, std::int32_t{0}, x, x,
       x, x, 20.0);
  Call("InsertSymbol", Write("c.dxf", kDrawing).c_str(), "SY", "PY", std::int32_t{0});
  Call("ChangeSymbol", Write("d.dxf", kDrawing).c_str(), "SY", "PY2", std::int32_t{0});
  Call("InsertFormat", Write("e.dxf", kDrawing).c_str(), "FO", "PF", std::int32_t{1});
  Call("ChangeFormat", Write("f.dxf", kDrawing).c_str(), "unknown", "PF", std::int32_t{1});
  Call("InsertCalculation", "KC", "PC", "Calculation");
  Call("ChangeCalculation", "KC", "PC2", "Calculation 2");
  Call("ConnectProtocol", "K3", "connected");
  char buffer[64] = {};
  std::int32_t size = sizeof buffer;
  Call("GetProtocol", "K3", buffer, &size);
  gLog += std::string("protocol ") + buffer + "\n";
  size = 3;
  Call("GetProtocol", "K3", buffer, &size);
  gLog += "needed " + std::to_string(size) + "\n";
  char key[64] = {};
  size = sizeof key;
  Call("GetPart", key, buffer, &size);
  gLog += "size " + std::to_string(size) + "\n";
  std::int32_t window = -1;
  Call("GetMainHwnd", &window);
  for (const char* stub : {"GetParameterList", "InsertAssembly", "ChangeAssembly", "GetAssembly", "GetAllParts",
                           "ExportModelFile", "RenamePart", "InsertFeature", "ChangeFeature", "InsertParamPart",
                           "ChangeParamPart"})
    Call(stub, x, x, x);
  return 1;
}

#define STANDIN_ENTRY(name) \
  __attribute__((visibility("default"))) std::int32_t name() { return 1; }
STANDIN_ENTRY(ShowToolbar)
STANDIN_ENTRY(MakePicture)
STANDIN_ENTRY(InitSolution)
STANDIN_ENTRY(SolveOneLink)
STANDIN_ENTRY(EndSolution)
STANDIN_ENTRY(EditOneLink)
STANDIN_ENTRY(EditLinks)
STANDIN_ENTRY(Synchronize)
STANDIN_ENTRY(CallUTFunction)
STANDIN_ENTRY(ShowDialogUT)
STANDIN_ENTRY(CreateUserProtocol)
STANDIN_ENTRY(CreateAssemblyProtocol)
STANDIN_ENTRY(ShowOptionsDialog)
STANDIN_ENTRY(CorrectProtocol)
STANDIN_ENTRY(ShowAboutDlg)
STANDIN_ENTRY(DataWizard)
STANDIN_ENTRY(CreateUniqueCopy)
STANDIN_ENTRY(GetUnitList)
STANDIN_ENTRY(Set2dAxisOverlap)
STANDIN_ENTRY(ShowFormat)
STANDIN_ENTRY(AddUTDXFPart)
STANDIN_ENTRY(AddUTPart)
STANDIN_ENTRY(CallFem)
STANDIN_ENTRY(SetCadIniFile)
STANDIN_ENTRY(IsPartMetrics)

__attribute__((visibility("default"))) std::int32_t Set2dFileType(std::int32_t type) {
  gLog += "2d file type " + std::to_string(type) + "\n";
  return 1;
}
__attribute__((visibility("default"))) std::int32_t SetOptions(std::int32_t, std::int32_t, const char* text,
                                                               std::int32_t, std::int32_t) {
  gLog += std::string("options ") + text + "\n";
  return 1;
}
__attribute__((visibility("default"))) std::int32_t LogoutCad() {
  gLog += "logout\n";
  return 1;
}

}  // extern "C"
