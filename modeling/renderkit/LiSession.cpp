// The kit session: modules, controls, callbacks, files and the blocks the
// kit hands out.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "renderkit/LiInternal.h"
#include "renderkit/LiRegistry.h"

namespace {

// Search paths of folders joined are the longest control texts.
constexpr std::size_t kLiControlTextMax = 2047;

// The text is the control's own copy of a string value. The pointer inside value still aims at the
// caller's memory, so a string must be read from text, as LiControlGet does.
struct StoredControl {
  LiValue value;
  std::string text;
};

// Holds either an open stream or a movie name, so the stream calls answer LI_ERR_STATE for a
// movie. LiFileClose has no close call of its own and relies on this destructor.
struct FileObject {
  std::FILE* file = nullptr;
  std::string movie;  // a movie's file name: the movie writer makes the file
  ~FileObject() {
    if (file) std::fclose(file);
  }
};

struct Session {
  bool initialised = false, started = false;
  std::vector<std::string> modules;
  std::map<std::int32_t, StoredControl> controls;
  LiCallBack diagnostics = nullptr, progress = nullptr, interrupt = nullptr;
};

Session& TheSession() {
  static Session s;
  return s;
}
LiRegistry<LiFileTag, FileObject>& Files() {
  static LiRegistry<LiFileTag, FileObject> r;
  return r;
}
// Blocks handed out and not yet given back. LiDeallocate looks here first, so a foreign pointer,
// or the same block a second time, is refused before free sees it.
std::set<void*>& Blocks() {
  static std::set<void*> b;
  return b;
}

// The numbers the kit reports its work under.
struct ModuleName {
  std::int32_t module;
  const char* name;
};
constexpr ModuleName kModules[] = {
    {0x01, "system"}, {0x05, "shader"},  {0x0C, "ray trace core"}, {0x1A, "driver"},
    {0x1B, "multi thread"}, {0x4F, "jpeg driver"}, {0x50, "output"}, {0x88, "preview"},
    {0x89, "ray trace full"}, {0x8C, "interfaces"},
};

}  // namespace

LiStatus LiSystemInitialise() {
  TheSession().initialised = true;
  return LI_OK;
}

LiStatus LiInstallModule(const char* moduleName) {
  if (!moduleName || !*moduleName || std::strlen(moduleName) > static_cast<std::size_t>(kLiNameMax))
    return LI_ERR_NAME;
  TheSession().modules.emplace_back(moduleName);
  return LI_OK;
}

LiStatus LiSystemStart() {
  if (!TheSession().initialised) return LI_ERR_STATE;
  TheSession().started = true;
  return LI_OK;
}

// Files and blocks are kept outside Session, so open files and blocks handed out stay as they are
// and still need LiFileClose and LiDeallocate.
LiStatus LiSystemTerminate() {
  Session& s = TheSession();
  // Assigning a fresh Session drops modules, controls and callbacks together, so strings got
  // earlier from LiControlGet are no longer valid. LiSystemStart then answers LI_ERR_STATE until
  // LiSystemInitialise runs again.
  s = Session{};
  LiClearPrimitiveInstall();
  LiResetScene();
  LiResetDrivers();
  LiResetProgressive();
  LiResetScreenBuffers();
  return LI_OK;
}

const char* LiModuleString(std::int32_t module) {
  for (const ModuleName& m : kModules)
    if (m.module == module) return m.name;
  return "unknown";
}

const char* LiProgressGetProcessString(std::int32_t module, std::int32_t process) {
  if (module == 0x89 && process == 1) return "ray trace";
  if (module == 0x88 && process == 1) return "preview";
  if (module == 0x1A && process == 1) return "output";
  return "unknown";
}

LiStatus LiControlSet(std::int32_t code, const LiValue* value) {
  // Runs before the checks, so even a refused value counts as a change.
  LiSettingsChanged();
  if (!value) return LI_ERR_TYPE;
  StoredControl c;
  c.value = *value;
  if (value->type == LI_TYPE_STRING) {
    if (value->s && std::strlen(value->s) > static_cast<std::size_t>(kLiControlTextMax)) return LI_ERR_RANGE;
    c.text = value->s ? value->s : "";
  }
  TheSession().controls[code] = std::move(c);
  return LI_OK;
}

LiStatus LiControlGet(std::int32_t code, LiValue* value) {
  if (!value) return LI_ERR_TYPE;
  auto it = TheSession().controls.find(code);
  if (it == TheSession().controls.end()) return LI_ERR_NAME;
  *value = it->second.value;
  // The caller gets a pointer to the stored text, valid until the same code is set again or the
  // session is terminated.
  if (value->type == LI_TYPE_STRING) value->s = it->second.text.c_str();
  return LI_OK;
}

// Widens a stored number of any type listed here to double. A code never set, or one holding a
// string or another type, gives the fallback; a boolean gives exactly 0 or 1.
double LiControlNumber(std::int32_t code, double fallback) {
  auto it = TheSession().controls.find(code);
  if (it == TheSession().controls.end()) return fallback;
  const LiValue& v = it->second.value;
  switch (v.type) {
    case LI_TYPE_INT32: return v.i32;
    case LI_TYPE_UINT32:
    case LI_TYPE_ENUM:
    case LI_TYPE_BITFIELD: return v.u32;
    case LI_TYPE_SFLOAT: return v.f;
    case LI_TYPE_DFLOAT: return v.d;
    case LI_TYPE_BOOLEAN: return v.i16 ? 1 : 0;
    case LI_TYPE_INT16: return v.i16;
    case LI_TYPE_UINT16: return v.u16;
    default: return fallback;
  }
}

// A null callBack is stored like any other and so removes the earlier one.
LiStatus LiCallBackSet(std::int32_t id, LiCallBack callBack) {
  Session& s = TheSession();
  switch (id) {
    case LI_CALLBACK_DIAGNOSTICS: s.diagnostics = callBack; return LI_OK;
    case LI_CALLBACK_PROGRESS: s.progress = callBack; return LI_OK;
    case LI_CALLBACK_INTERRUPT: s.interrupt = callBack; return LI_OK;
    default: return LI_ERR_NAME;
  }
}

LiCallBack LiCallBackGet(std::int32_t id) {
  const Session& s = TheSession();
  switch (id) {
    case LI_CALLBACK_DIAGNOSTICS: return s.diagnostics;
    case LI_CALLBACK_PROGRESS: return s.progress;
    case LI_CALLBACK_INTERRUPT: return s.interrupt;
    default: return nullptr;
  }
}

// The three callbacks are kept under one general pointer type. Calling the result is valid only if
// the function given to LiCallBackSet really had this signature.
LiProgressCallBack LiProgressCallBackGet() {
  return reinterpret_cast<LiProgressCallBack>(TheSession().progress);
}
LiInterruptCallBack LiInterruptCallBackGet() {
  return reinterpret_cast<LiInterruptCallBack>(TheSession().interrupt);
}

LiFile LiFileOpen(const char* fileName, std::int32_t mode) {
  if (!fileName || !*fileName) return nullptr;
  auto f = std::make_unique<FileObject>();
  if (mode == LI_FILE_MOVIE) {
    f->movie = fileName;
    return Files().Add(std::move(f));
  }
  // Write mode empties an existing file as soon as it is opened. A mode other than read, write or
  // movie gives a null handle.
  const char* how = mode == LI_FILE_READ ? "rb" : mode == LI_FILE_WRITE ? "wb" : nullptr;
  if (!how) return nullptr;
  f->file = std::fopen(fileName, how);
  if (!f->file) return nullptr;
  return Files().Add(std::move(f));
}

LiStatus LiFileClose(LiFile file) { return Files().Remove(file) ? LI_OK : LI_ERR_HANDLE; }

// The C library wants setvbuf called before any other operation on the stream, so this belongs
// straight after LiFileOpen.
LiStatus LiFileSetBuffered(LiFile file, std::int32_t buffered) {
  FileObject* f = Files().Find(file);
  if (!f) return LI_ERR_HANDLE;
  if (!f->file) return LI_ERR_STATE;
  if (buffered) return std::setvbuf(f->file, nullptr, _IOFBF, BUFSIZ) == 0 ? LI_OK : LI_ERR_FILE;
  return std::setvbuf(f->file, nullptr, _IONBF, 0) == 0 ? LI_OK : LI_ERR_FILE;
}

LiStatus LiFileFlush(LiFile file) {
  FileObject* f = Files().Find(file);
  if (!f) return LI_ERR_HANDLE;
  if (!f->file) return LI_ERR_STATE;
  return std::fflush(f->file) == 0 ? LI_OK : LI_ERR_FILE;
}

LiStatus LiFileWriteText(LiFile file, const char* text) {
  FileObject* f = Files().Find(file);
  if (!f || !text) return f ? LI_ERR_TYPE : LI_ERR_HANDLE;
  if (!f->file) return LI_ERR_STATE;
  const std::size_t n = std::strlen(text);
  return std::fwrite(text, 1, n, f->file) == n ? LI_OK : LI_ERR_FILE;
}

// Null stands both for an unknown handle and for a movie, which has a name but no stream.
std::FILE* LiFileStream(LiFile file) {
  FileObject* f = Files().Find(file);
  return f ? f->file : nullptr;
}

const char* LiFileMovieName(LiFile file) {
  const FileObject* f = Files().Find(file);
  return f && !f->movie.empty() ? f->movie.c_str() : nullptr;
}

void* LiAllocateBlock(std::size_t bytes) {
  // A request for zero bytes still gets a block of one byte, so a null result means that memory
  // ran out.
  void* p = std::malloc(bytes ? bytes : 1);
  if (p) Blocks().insert(p);
  return p;
}

LiStatus LiDeallocate(void* block) {
  if (!block || Blocks().erase(block) != 1) return LI_ERR_HANDLE;
  std::free(block);
  return LI_OK;
}

std::int32_t LiSessionObjectCount() { return static_cast<std::int32_t>(Files().Size() + Blocks().size()); }
