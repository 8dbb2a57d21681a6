// A stand-in for the outside catalog's main library: the entry points the
// system resolves, and a login that calls every function the program
// exports, as the catalog would, noting each answer in its log.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/filters/CatalogProtocol.h"

namespace {

// Shared by the entry points. LoginCad starts it afresh and later calls append to it, one line per
// note, so a test reads the calls back in the order they arrived.
std::string gLog;

// RTLD_DEFAULT searches the whole process, so this finds what the program itself exports. The
// result is null when nothing has that name. Nothing checks the signature: Fn must match the
// exported function exactly.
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
  // Fn is built from the argument types as passed, so a plain 0 would travel as int. That is why
  // callers spell out std::int32_t{1} or pass an std::intptr_t.
  if (Fn fn = Export<Fn>(name)) {
    Note(name, fn(args...));
  } else {
    gLog += std::string(name) + "=missing\n";
  }
}

// Only the pointer is kept, so the caller's text must outlive its use here. Null makes LoginCad
// stop after its first log line.
const char* gFolder = nullptr;

// The sum starts at 1, so MakePicture(2, 3) logs "MakePicture 2 3" and returns 6. The log shows
// the order of the arguments, which the sum alone cannot.
std::int32_t Noted(const char* name, std::initializer_list<std::int32_t> values) {
  std::string line = name;
  std::int32_t sum = 1;
  for (std::int32_t v : values) {
    line += " " + std::to_string(v);
    sum += v;
  }
  gLog += line + "\n";
  return sum;
}

// The folder is gFolder, else a non-empty TMPDIR, else /tmp. An existing file is overwritten. The
// path comes back even when the file could not be opened, so the receiver then meets a missing or
// stale file.
std::string Write(const char* name, const char* text) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(gFolder ? gFolder : tmp && *tmp ? tmp : "/tmp") + "/" + name;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fputs(text, file);
    std::fclose(file);
  }
  return path;
}

// A minimal DXF text of code and value pairs: empty HEADER, TABLES and BLOCKS sections, then one
// LINE on layer 0 from (0,0) to (10,0).
const char kDrawing[] =
    "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n";

}  // namespace

extern "C" {

// The pointer leads into gLog itself. Any later call that appends or clears can invalidate it, so
// copy the text before calling on.
__attribute__((visibility("default"))) const char* StandInLog() { return gLog.c_str(); }
// Where the stand-in writes the scripts and drawings it hands over.
__attribute__((visibility("default"))) void StandInFolder(const char* folder) { gFolder = folder; }

// Reads system, application and pair[0] without a check, so none of them may be null. The result
// is 1 whatever the exports answered; their answers are found in the log alone.
__attribute__((visibility("default"))) std::int32_t LoginCad(std::int32_t, std::int32_t, std::int32_t, const char* system,
                                                             const char*, const char*, const char* application,
                                                             std::int32_t* pair) {
  gLog.clear();
  gLog += std::string("login ") + system + " " + application + " " + std::to_string(pair[0]) + "\n";
  // Without a folder of the tests' the catalog only logs in.
  if (!gFolder) return 1;
  // Typed as a pointer-sized zero so that Call deduces std::intptr_t for these parameters.
  const std::intptr_t x = 0;
  // The string from Write is a temporary that lives until the end of the statement, so its c_str()
  // is valid during the call but not afterwards.
  Call("InsertPart", Write("a.c3d", "box,1,10,10,10\n").c_str(), "K3", "P3", x, x, "Part");
  Call("ChangePart", Write("b.c3d", "box,1,20,10,10\n").c_str(), "K3", "P3b", x, x, "Part");
  Call("InsertShaft", "S1", Write("c.c3d", "cylinder,1,5,40\n").c_str(), x, "PS", x, "Shaft", x, x);
  Call("ChangeShaft", "S1", x, "PS", x, "Shaft", x, x);
  const catalog::PartNameRecord names{nullptr, "DIN", nullptr, "M8", nullptr, "933"};
  Call("Insert2dPart", Write("a.dxf", kDrawing).c_str(), "K2", "P2", std::int32_t{1}, &names, std::int32_t{3}, x, x, x,
       x, 20.0);
  // Passes the same record as the insert above but with 0 in place of 3, which exercises the
  // change with a zero there.
  Call("Change2dPart", Write("b.dxf", kDrawing).c_str(), "K2", "P2b", std::int32_t{1}, &names, std::int32_t{0}, x, x,
       x, x, 20.0);
  Call("InsertSymbol", Write("c.dxf", kDrawing).c_str(), "SY", "PY", std::int32_t{0});
  Call("ChangeSymbol", Write("d.dxf", kDrawing).c_str(), "SY", "PY2", std::int32_t{0});
  Call("InsertFormat", Write("e.dxf", kDrawing).c_str(), "FO", "PF", std::int32_t{1});
  // Uses a key that no call above has inserted, while InsertFormat used "FO", so the answer for an
  // unfamiliar key is logged too.
  Call("ChangeFormat", Write("f.dxf", kDrawing).c_str(), "unknown", "PF", std::int32_t{1});
  Call("InsertCalculation", "KC", "PC", "Calculation");
  Call("ChangeCalculation", "KC", "PC2", "Calculation 2");
  Call("ConnectProtocol", "K3", "connected");
  // Zeroed so that the log line below has a terminated text even when the export is missing or
  // writes nothing.
  char buffer[64] = {};
  std::int32_t size = sizeof buffer;
  Call("GetProtocol", "K3", buffer, &size);
  gLog += std::string("protocol ") + buffer + "\n";
  // Claims 3 bytes although the buffer has 64. "connected" needs 10 with its zero byte, so this
  // tries the short-buffer path and logs what the export leaves in size.
  size = 3;
  Call("GetProtocol", "K3", buffer, &size);
  gLog += "needed " + std::to_string(size) + "\n";
  char key[64] = {};
  size = sizeof key;
  Call("GetPart", key, buffer, &size);
  gLog += "size " + std::to_string(size) + "\n";
  std::int32_t window = -1;
  Call("GetMainHwnd", &window);
  // These are called through a type without parameters, and just their return value is noted.
  for (const char* stub : {"GetParameterList", "InsertAssembly", "ChangeAssembly", "GetAssembly", "GetAllParts",
                           "ExportModelFile", "RenamePart", "InsertFeature", "ChangeFeature", "InsertParamPart",
                           "ChangeParamPart"})
    Call(stub);
  return 1;
}

// Each entry point notes its name and arguments and answers 1 plus the sum
// of its values, so that a wrapper that mixes up or drops an argument shows.
#define STANDIN_ENTRY0(name) \
  __attribute__((visibility("default"))) std::int32_t name() { return Noted(#name, {}); }
// The name serves twice, as the exported symbol and, through #name, as the text in the log, so the
// two cannot drift apart.
#define STANDIN_ENTRY1(name) \
  __attribute__((visibility("default"))) std::int32_t name(std::int32_t a) { return Noted(#name, {a}); }
#define STANDIN_ENTRY2(name)                                                            \
  __attribute__((visibility("default"))) std::int32_t name(std::int32_t a, std::int32_t b) { \
    return Noted(#name, {a, b});                                                        \
  }
STANDIN_ENTRY1(ShowToolbar)
STANDIN_ENTRY2(MakePicture)
STANDIN_ENTRY1(InitSolution)
STANDIN_ENTRY2(SolveOneLink)
STANDIN_ENTRY0(EndSolution)
STANDIN_ENTRY2(EditOneLink)
STANDIN_ENTRY1(EditLinks)
STANDIN_ENTRY2(Synchronize)
STANDIN_ENTRY1(ShowDialogUT)
STANDIN_ENTRY0(ShowOptionsDialog)
STANDIN_ENTRY1(CorrectProtocol)
STANDIN_ENTRY2(ShowAboutDlg)
STANDIN_ENTRY0(DataWizard)
STANDIN_ENTRY0(CreateUniqueCopy)
STANDIN_ENTRY2(Set2dAxisOverlap)
STANDIN_ENTRY0(AddUTDXFPart)
STANDIN_ENTRY0(AddUTPart)
STANDIN_ENTRY0(CallFem)
STANDIN_ENTRY1(SetCadIniFile)
STANDIN_ENTRY2(IsPartMetrics)
STANDIN_ENTRY2(DeleteBomInfo)
STANDIN_ENTRY0(ReadConfiguration)

__attribute__((visibility("default"))) std::int32_t ShowFormat(std::int32_t a, std::int32_t b, std::int32_t c) {
  return Noted("ShowFormat", {a, b, c});
}

// Function 0 places a part as the catalog's Insert button would: a block
// from a part script handed to the program's InsertPart.
__attribute__((visibility("default"))) std::int32_t CallUTFunction(std::int32_t code) {
  Noted("CallUTFunction", {code});
  // Any other code is just noted and answered with 1.
  if (code != 0) return 1;
  // Counts for the life of the process and is not reset by a login, so repeated calls give new
  // keys and files: UT1 with UT1.c3d, then UT2 with UT2.c3d.
  static int placed = 0;
  ++placed;
  const std::string key = "UT" + std::to_string(placed);
  const std::string script = "box,1,40,20,10\ncylinder,2,5,30\nmove,2,0,0,-10,20,10,-10\nsubtract,1,2\n";
  const std::string path = Write((key + ".c3d").c_str(), script.c_str());
  using InsertFn = std::int32_t (*)(const char*, const char*, const char*, std::intptr_t, std::intptr_t, const char*);
  auto insert = Export<InsertFn>("InsertPart");
  // Answers 0 when the program does not export InsertPart, otherwise whatever InsertPart returned.
  return insert ? insert(path.c_str(), key.c_str(), "block with a hole", 0, 0, ("Plate " + key).c_str()) : 0;
}

namespace {

// Fills a buffer of the given size with the text, cut to fit.
void Fill(char* buffer, std::size_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  // One byte is held back for the zero: 300 characters into 260 bytes become 259 and a terminator.
  const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

__attribute__((visibility("default"))) std::int32_t CreateUserProtocol(char* first, char* second, std::int32_t value) {
  Noted("CreateUserProtocol", {value});
  Fill(first, 1024, "user");
  Fill(second, 1024, "protocol " + std::to_string(value));
  return 1;
}
__attribute__((visibility("default"))) std::int32_t CreateAssemblyProtocol(char* first, char* second,
                                                                            std::int32_t value) {
  Noted("CreateAssemblyProtocol", {value});
  Fill(first, 1024, "assembly");
  // Longer than the buffer on purpose: 1023 letters and the zero byte use all 1024 bytes, so the
  // caller must really provide that many.
  Fill(second, 1024, std::string(2000, 'a'));
  return 1;
}

namespace {

// The unit list and the part protocol need more room than the first
// buffer offered: gWanted bytes (a hostile size when set so); with
// gNoZero the library fills its buffer without a zero byte.
std::int32_t gWanted = 40000;
bool gNoZero = false;

// Asks for room in two steps. With gWanted at 40000, an offer of 1024 returns 0 and sets *size to
// 40000; the repeated call then writes 39999 letters and a zero byte and returns result. Both
// calls are logged with the size offered.
std::int32_t Sized(const char* name, char* buffer, std::int32_t* size, std::int32_t result) {
  Noted(name, {*size});
  if (*size < gWanted) {
    *size = gWanted;
    return 0;
  }
  if (gNoZero) {
    // Fills the whole offered size, not just gWanted bytes, so the caller must find the end by
    // size and not by a terminator.
    std::memset(buffer, 'z', static_cast<std::size_t>(*size));
  } else {
    Fill(buffer, static_cast<std::size_t>(*size), std::string(static_cast<std::size_t>(gWanted) - 1, 'u'));
  }
  return result;
}

}  // namespace

__attribute__((visibility("default"))) std::int32_t GetUnitList(std::int32_t value, char* list, std::int32_t* size) {
  // Success hands value back, so a test can see that the argument arrived.
  return Sized("GetUnitList", list, size, value);
}
__attribute__((visibility("default"))) std::int32_t CreatePartProtocol(std::int32_t a, std::int32_t b, std::int32_t c,
                                                                        std::int32_t d, char* first, char* protocol,
                                                                        std::int32_t* size) {
  // A call leaves two log lines, this one with the four numbers and one named "protocol" with the
  // size. The first buffer is filled even when the protocol does not fit.
  Noted("CreatePartProtocol", {a, b, c, d});
  Fill(first, 1024, "part");
  return Sized("protocol", protocol, size, 7);
}

__attribute__((visibility("default"))) std::int32_t Create2dPart(std::int32_t a, const char* protocol, std::int32_t b,
                                                                  char* first, char* second, char* path,
                                                                  std::int32_t c, std::int32_t d, std::int32_t e,
                                                                  std::int32_t f, std::int32_t g, std::int32_t h) {
  // The protocol must be terminated and not empty, since the fill below runs to twice its length
  // less one.
  const std::size_t length = std::strlen(protocol);
  Noted("Create2dPart", {a, b, c, d, e, f, g, h});
  Fill(first, 1024, protocol);
  // Twice the protocol's length, filled up to its last byte.
  std::memset(second, 'p', 2 * length - 1);
  // A protocol of 5 characters gives 9 letters and this zero, 10 bytes in all, so second must hold
  // twice the length.
  second[2 * length - 1] = '\0';
  Fill(path, 260, std::string(300, '/'));
  return 1;
}

// Applies to both GetUnitList and CreatePartProtocol and stays in force across logins until set
// again.
__attribute__((visibility("default"))) void StandInSizes(std::int32_t wanted, bool noZero) {
  gWanted = wanted;
  gNoZero = noZero;
}
__attribute__((visibility("default"))) void StandInClearLog() { gLog.clear(); }

__attribute__((visibility("default"))) std::int32_t Set2dFileType(std::int32_t type) {
  gLog += "2d file type " + std::to_string(type) + "\n";
  return 1;
}
// Logs the text alone; the four numbers leave no trace. The text must not be null.
__attribute__((visibility("default"))) std::int32_t SetOptions(std::int32_t, std::int32_t, const char* text,
                                                               std::int32_t, std::int32_t) {
  gLog += std::string("options ") + text + "\n";
  return 1;
}
// Appends without clearing, so the log of the session can still be read after logout.
__attribute__((visibility("default"))) std::int32_t LogoutCad() {
  gLog += "logout\n";
  return 1;
}

}  // extern "C"
