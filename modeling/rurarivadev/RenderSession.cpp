/*
 * Runs the render kit for as long as at least one render world lives: a counter starts the session
 * at the first world and stops it at the last. One static state object holds the counter, the open
 * kit files, the search path, the shell's hooks and a pending Esc, and nearly every function here
 * works on it. Start installs the modules in a fixed order between the control settings, and stop
 * closes the files around the kit's own termination. While a render runs, the kit calls back for
 * diagnostics and interrupt tests, and the event pump leaves an Esc behind for the latter. Texture
 * name lookup stands apart and uses none of that state.
 */
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderVirtualRealityMovie.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "base/Log.h"
#include "base/TextCopy.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"

// The first two places are fixed: StartSession installs entries 0 and 1 by index with other steps
// in between, then loops from 2 to 59. A module added here needs the count raised in that loop and
// in the header too.
const char* const RND2_ModuleTable[60] = {
    "LiEntryMemory", "LiEntryDriver", "LiEntryDriverMSWindows", "LiEntryMultiThread", "LiEntryLWAIO",
    "LiEntryShaderDatabase", "LiEntryView", "LiEntryGeometry", "LiEntryTransforms", "LiEntryPolygons",
    "LiEntryShader", "LiEntryInterfaces", "LiEntryRayTraceCore", "LiEntryRayTraceShadows", "LiEntryRayTraceFull",
    "LiEntryWireframe", "LiEntrySuperLiteShaders", "LiEntryLiteShaders", "LiEntryClassicShaders",
    "LiEntryRayTraceShaders", "LiEntryProShaders", "LiEntryStandardRenderer", "LiEntryAdvancedRenderer",
    "LiEntryGeometryOperators", "LiEntryHiddenLine", "LiEntrySketch", "LiEntryNPR", "LiEntryDriverEpx",
    "LiEntryOutputRenderer", "LiEntryDriverLwi", "LiEntryDriverBmp", "LiEntryDriverTga", "LiEntryDriverTif",
    "LiEntryDriverPS", "LiEntryDriverDummy", "LiEntryDriverJPG", "LiEntrySurfaces", "LiEntryFaceter",
    "LiEntryImplicitGeometry", "LiEntryPatchGeometry", "LiEntryGeometrySelection", "LiEntryTree",
    "LiEntryGeometryOutput", "LiEntryPhotometry", "LiEntryScreenBuffer", "LiEntryPostprocess",
    "LiEntryColourUtilities", "LiEntryPipe", "LiEntryQuickTimeVR", "LiEntryFilter", "LiEntryIIR", "LiEntryEsSlte",
    "LiEntryObject", "LiEntryIOManager", "LiEntryVirtualMachine", "LiEntryPlugIn", "LiEntryCrypto",
    "LiEntryPlugInDataBase", "LiEntrySessionManager", "LiEntryDriverWinPrint",
};

namespace {

constexpr std::int32_t kControlDiagnosticsFile = 0x10001;
constexpr std::int32_t kControlDebug = 0x10004;
constexpr std::int32_t kControlJournalFile = 0x10005;
constexpr std::int32_t kControlJournalOn = 0x10006;
constexpr std::int32_t kControlFreeList = 0x10009;
constexpr std::int32_t kControlDriverStarted = 0x1A0011;
constexpr std::int32_t kControlImagePath = 0x50017;
constexpr std::int32_t kControlTexturePath = 0x50018;
constexpr std::int32_t kControlImageNote = 0x50000B;
constexpr std::int32_t kJpegImageType = 22;
constexpr std::size_t kImagePathMax = 2048;  // with the terminator
constexpr std::size_t kIniValueMax = 255;
constexpr std::size_t kImageTextMax = 64;
constexpr int kOwnNameSize = 256;  // 255 characters
constexpr short kRenderSessionEnvironFolder = 2;
constexpr short kRenderSessionRenderIniFile = 7;
constexpr short kRenderSessionTexturesFolder = 12;

// Lives for the whole program. StopSession resets the files, the path and the started flag, while
// the hooks, the previous interrupt callback and toldFailedStart carry over into the next session.
struct SessionState {
  std::int16_t liveWorlds = 0;
  bool started = false;
  bool toldFailedStart = false;
  LiFile journal = nullptr;
  LiFile diagnostics = nullptr;
  std::string imagePath;
  LiInterruptCallBack previousInterrupt = nullptr;
  RenderSessionHooks hooks;
  // An Esc taken from the events before they were let run: the render
  // stops at its next interrupt test.
  bool escapeSeen = false;
};

SessionState& State() {
  static SessionState s;
  return s;
}

LiValue Bits(std::uint32_t bits) {
  LiValue v;
  v.type = LI_TYPE_BITFIELD;
  v.u32 = bits;
  return v;
}

// The value carries only the pointer, so the text must stay alive while the value is in use.
LiValue RenderSessionText(const char* text) {
  LiValue v;
  v.type = LI_TYPE_STRING;
  v.s = text;
  return v;
}

void SetControl(std::int32_t code, const LiValue& value) { LiControlSet(code, &value); }

const char* RenderSessionLanguageText(std::uint32_t id) { return gStringTable ? gStringTable->GetString(id) : ""; }

// An integer from an environment variable in decimal; false when unset or
// not a whole number.
bool EnvironmentInteger(const char* name, std::int32_t& value) {
  // Unset, empty or partly numeric text leaves the value untouched: "12" gives 12, "12x" stops at
  // the x and is refused.
  const char* text = std::getenv(name);
  if (!text || !*text) return false;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (!end || *end != '\0') return false;
  value = static_cast<std::int32_t>(n);
  return true;
}

// Notices with neither the error nor the warning bit are dropped; with both bits set, the notice
// is logged as an error.
void LogDiagnostic(std::uint32_t flags, std::int32_t code, std::int32_t module) {
  if (!(flags & (kLiDiagnosticError | kLiDiagnosticWarning))) return;
  char text[160];
  std::snprintf(text, sizeof text, "Mod(%s) Code(%ld)", LiModuleString(module), static_cast<long>(code));
  const Log::Scope scope("LW Diag Handler");
  if (flags & kLiDiagnosticError)
    scope.Error(text);
  else
    scope.Warning(text);
}

// Any early return leaves the journal null, which the rest of the session reads as switched off.
void OpenJournal() {
  IniFile ini(FILE_GetFilePath(kRenderSessionEnvironFolder, kRenderSessionRenderIniFile), false);
  if (!ini.GetBool("LightWorks", "JournalFileIsOn", false)) return;
  bool usedDefault = true;
  std::string name = CutText(ini.GetString("LightWorks", "JournalFileName", "", &usedDefault), kIniValueMax);
  // The journal has no fixed drive here: without a name it goes to the
  // temporary folder.
  if (usedDefault) name = FILE_GetTempFilePath("journal.txt");
  if (name.empty()) return;
  LiFile journal = LiFileOpen(name.c_str(), LI_FILE_WRITE);
  if (!journal) return;
  if (LiFileSetBuffered(journal, 0) != LI_OK)
    MSGLOG_Warning("Could not remove buffer from Journal File", __FILE__, __LINE__);
  // Stored before the kit is told, so that StopSession can close it and the startup handler can
  // flush it.
  State().journal = journal;
  SetControl(kControlJournalFile, LiMakePointer(journal));
  SetControl(kControlJournalOn, Bits(1));
}

void SetImagePath() {
  IniFile ini(FILE_GetFilePath(kRenderSessionEnvironFolder, kRenderSessionRenderIniFile), false);
  std::vector<std::string> entries, values;
  ini.GetSectionEntries("ImagePaths", entries);
  for (const std::string& entry : entries)
    values.push_back(CutText(ini.GetString("ImagePaths", entry.c_str(), ""), kIniValueMax));
  // The joined text is held in the session state, not in a local, because both controls receive a
  // pointer into it.
  State().imagePath = RND2_JoinImagePaths(values);
  if (State().imagePath.empty()) return;
  SetControl(kControlImagePath, RenderSessionText(State().imagePath.c_str()));
  SetControl(kControlTexturePath, RenderSessionText(State().imagePath.c_str()));
}

void OpenDiagnosticsFile() {
  const char* folder = std::getenv("LI_DIR");
  if (!folder || !*folder) return;
  const std::string path = std::string(folder) + "/messages/english/diagnos";
  State().diagnostics = LiFileOpen(path.c_str(), LI_FILE_READ);
  if (State().diagnostics) SetControl(kControlDiagnosticsFile, LiMakePointer(State().diagnostics));
}

void SetImageTexts() {
  SetControl(kControlImageText, RenderSessionText(RenderSessionLanguageText(2901)));
  const std::string credit = CutText(RenderSessionLanguageText(6902), kImageTextMax);
  SetControl(kControlImageCredit, RenderSessionText(credit.c_str()));
  SetControl(kControlImageNote, RenderSessionText(RenderSessionLanguageText(3777)));
}

void SetJpegQuality() {
  // The driver of image type 22.
  static_cast<void>(kJpegImageType);
  // Found by name, so this has to run after the driver modules are installed; without the driver
  // the quality is simply not set.
  LiDriver jpeg = LiDriverFindFromName("lidrvjpg");
  if (!jpeg) return;
  const LiValue quality = LiMakeWhole(95);
  LiDriverSetControl(jpeg, LI_CONTROL_JPEG_QUALITY, &quality);
}

// Whether a part of the name between separators is "..".
bool ClimbsOut(const std::string& name) {
  // Tests each part between separators: "a/../b" has the part ".." and answers true, "a..b" is a
  // single longer part and answers false.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

// Answers false only when the kit's initialise reports bit 2; the user is warned of that once per
// program run, however many later starts fail.
bool StartSession() {
  SessionState& s = State();
  LiStatus (*initialise)() = s.hooks.initialise ? s.hooks.initialise : LiSystemInitialise;
  if (initialise() & 2) {
    if (!s.toldFailedStart) {
      s.toldFailedStart = true;
      MSGLOG_Warning("The render kit did not start: photorealistic rendering is not available.", __FILE__,
                     __LINE__);
    }
    return false;
  }
  OpenJournal();
  LiInstallModule(RND2_ModuleTable[0]);
  // The startup handler also flushes the journal at every notice, so what was written before a
  // start that breaks off is in the file. The plain handler replaces it once all modules are in.
  LiCallBackSet(LI_CALLBACK_DIAGNOSTICS, reinterpret_cast<LiCallBack>(&RND2_StartupDiagHandler));
  SetImagePath();
  OpenDiagnosticsFile();
  std::int32_t n = 0;
  if (EnvironmentInteger("LI_DEBUG", n)) SetControl(kControlDebug, LiMakeWhole(static_cast<std::uint32_t>(n)));
  if (EnvironmentInteger("LI_FREE_LIST", n)) SetControl(kControlFreeList, LiMakeWhole(static_cast<std::uint32_t>(n)));
  // The driver module gets a system start of its own before the remaining 58 modules are
  // installed; the second start below follows when they are all in.
  LiInstallModule(RND2_ModuleTable[1]);
  LiSystemStart();
  SetControl(kControlDriverStarted, Bits(1));
  for (int i = 2; i < 60; ++i) LiInstallModule(RND2_ModuleTable[i]);
  LiSystemStart();
  LiCallBackSet(LI_CALLBACK_DIAGNOSTICS, reinterpret_cast<LiCallBack>(&RND2_DiagHandler));
  SetImageTexts();
  SetJpegQuality();
  RND2_InstallMovieWriter();
  s.started = true;
  return true;
}

void StopSession() {
  SessionState& s = State();
  // Journalling is switched off before its file is closed, so the kit does not go on writing to a
  // closed file while it terminates.
  if (s.journal) {
    SetControl(kControlJournalOn, Bits(0));
    LiFileClose(s.journal);
    s.journal = nullptr;
  }
  LiSystemTerminate();
  // The diagnostics file and the path text were handed to the kit, so they are released only after
  // it has terminated.
  if (s.diagnostics) {
    LiFileClose(s.diagnostics);
    s.diagnostics = nullptr;
  }
  s.imagePath.clear();
  s.started = false;
}

}  // namespace

void RND2_SetSessionHooks(const RenderSessionHooks& hooks) { State().hooks = hooks; }

std::int16_t RND2_LiveWorldCount() { return State().liveWorlds; }
bool RND2_SessionStarted() { return State().started; }
LiFile RND2_Journal() { return State().journal; }
const std::string& RND2_ImageSearchPath() { return State().imagePath; }

std::string RND2_JoinImagePaths(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& value : values) {
    if (value.empty()) continue;
    // The 1 is for the ";". With 2000 characters joined, a value of 46 makes 2047 and is taken,
    // one of 47 makes 2048 and is skipped; a shorter value after it can still be added.
    if (joined.size() + value.size() + 1 >= kImagePathMax) continue;
    joined += value;
    joined += ';';
  }
  return joined;
}

bool RND2_WorldMade() {
  SessionState& s = State();
  // The count goes up even when the start fails, so each world must still be matched by
  // RND2_WorldGone. A second world does not retry a failed start; that happens only after the
  // count has returned to 0.
  return s.liveWorlds++ == 0 && StartSession();
}

bool RND2_WorldGone() {
  SessionState& s = State();
  // A surplus call leaves the count at 0 instead of taking it negative, which would keep the next
  // world from starting the session.
  if (s.liveWorlds <= 0) return false;
  if (--s.liveWorlds != 0) return false;
  // A session that never started has nothing to stop.
  if (s.started) StopSession();
  return true;
}

void RND2_DiagHandler(std::uint32_t flags, std::int32_t code, std::int32_t module) {
  LogDiagnostic(flags, code, module);
}

void RND2_StartupDiagHandler(std::uint32_t flags, std::int32_t code, std::int32_t module) {
  LogDiagnostic(flags, code, module);
  if (State().journal) LiFileFlush(State().journal);
}

std::int32_t RND2_InterruptCallback() {
  SessionState& s = State();
  // Reading the flag clears it, so one kept Esc interrupts once. It is tested before the live key
  // and the previous callback.
  if (std::exchange(s.escapeSeen, false)) return LI_INTERRUPTED;
  if (s.hooks.escPressed && s.hooks.escPressed()) return LI_INTERRUPTED;
  return s.previousInterrupt ? s.previousInterrupt() : 0;
}

void RND2_SetPreviousInterruptCallback(LiInterruptCallBack previous) {
  // Never itself: that would call round for ever.
  State().previousInterrupt = previous == &RND2_InterruptCallback ? nullptr : previous;
}

LiInterruptCallBack RND2_PreviousInterruptCallback() { return State().previousInterrupt; }

void RND2_ForgetEscape() { State().escapeSeen = false; }

void RND2_FlushEvents() {
  SessionState& s = State();
  void (*poll)() = s.hooks.pollEvent;
  if (!poll || !globals) return;
  // Between the passes of a render the events run: an Esc among them is
  // kept for the interrupt test before the windows take it.
  if (s.hooks.escPressed && s.hooks.escPressed()) s.escapeSeen = true;
  poll();
  // Cleared after the first poll, so the loop polls at least once more and ends only when a poll
  // finds the queue empty. The flag is left cleared for the context's other users.
  globals->EventQueueIdle = 0;
  while (!globals->EventQueueIdle) poll();
  globals->EventQueueIdle = 0;
}

const char* _FixFileName(const char* name, char* buffer, int size) {
  static char own[kOwnNameSize];
  if (!buffer || size <= 0) {
    buffer = own;
    size = kOwnNameSize;
  }
  // Zeroing the whole buffer gives every early return an empty text and supplies the terminator
  // that the copy below leaves out. The name must not point into this buffer, as it is read
  // afterwards.
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  const std::string text = name ? name : "";
  if (text.empty()) return buffer;
  auto fits = [&](const std::string& answer) {
    // The terminator counts: in the own buffer of 256, an answer of 255 characters fits and one of
    // 256 leaves the text empty.
    if (answer.size() + 1 > static_cast<std::size_t>(size)) return;  // never a cut name
    std::memcpy(buffer, answer.data(), answer.size());
  };
  // Comes before both branches, so ".." is refused in a name with a folder as well as in a bare
  // one.
  if (ClimbsOut(text)) return buffer;
  if (text.find_first_of("\\/") != std::string::npos) {
    fits(text);
    return buffer;
  }
  const zolFolder folder(kRenderSessionTexturesFolder, "", "", 1, kSearchAll);
  std::string path;
  if (!folder.GetFullName(text, path)) {
    // A texture that is not found is reported, and the caller gets the empty text.
    AssertFailed("const char* _FixFileName, !folder.GetFullName(SrcFile, s) ", "modeling/rurarivadev/render2",
                 __LINE__);
    return buffer;
  }
  fits(path);
  return buffer;
}
