/*
 * Hands a job to a companion program through files in the temporary folder and takes in its
 * answer. CalFunc runs the job from start to end: it prepares the world, clears left-over files,
 * saves the model for the codes that need it, writes the command file, starts the program and
 * polls for the result file. That file holds a status and the path of a data file, which UseResult
 * reads back according to the code. The order matters, because the program gets no arguments and
 * the mere presence of a result file counts as its answer. The wait hooks are state for the whole
 * process and let a caller replace sleeping, painting and the Esc key.
 */
#include "ui/commands/zolRenderApp.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/FileSpec.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellFolders.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/msglog.h"
#include "base/winfutls.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"
#include "math/RGBColor.h"
#include "math/dpt3d.h"
#include "plat/shell.h"
#include "preferences/PrefsMgr.h"
#include "rurarivadev/RenderAppResult.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "ui/commands/RenderAppPicture.h"
#include "ui/commands/RenderFileOutput.h"
#include "windows/system/QuickTimeMovie.h"

namespace {

constexpr int kCaptionText = 752, kFailedStatusText = 5921, kNoAnswerText = 6892;
constexpr const char* kSource = "modeling/rurarivadev/zolrenderapp";
constexpr short kNativeModelType = 1;
// The output dialog edits the image text and credit in 64 characters.
constexpr std::size_t kImageTextSize = 65;

// Read by WaitForResult and Sleep. A hook left empty falls back to the real thing, or for Esc to
// no key check at all.
zolRenderApp::WaitHooks gWait;

std::string RenderAppText(int id) {
  const LocalString text(static_cast<std::uint32_t>(id));
  // A string must not be built from a null pointer, so a missing text becomes an empty one.
  return text.c_str() ? text.c_str() : "";
}

// The message goes to the user's attention box, which shows nothing here.
short AlertBox(const char*, int, int, const char*, int) { return 0; }

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The error code overload does not throw, and a failure is not reported. A caller that depends on
// the removal has to look again with Exists, as CalFunc does.
void Remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

bool HasDrawingWindow() { return globals && globals->CurDrawWindow >= 0; }

// Lists the codes that go without the model, so a new code sends it until it is added here.
bool SendsModel(std::int16_t code) {
  using namespace RenderAppCode;
  return code != kShaderList && code != kEntityMaterial && code != kLibraryMaterial && code != kSpecPreview &&
         code != kBackground && code != kForeground;
}

// Concerns the data file that the answer names; the answer file itself goes in either case. A code
// not listed here loses its data file after the job, so UseResult must have taken what it needs by
// then.
bool KeepsResultFile(std::int16_t code) {
  using namespace RenderAppCode;
  return code == kFile || code == kMovie || code == kLibraryMaterial || code == kSpecPreview;
}

// The current model as a native file, written whole (not compact).
bool SaveModel(const std::string& path) {
  PrefsMgr* prefs = PrefsMgr::Get();
  const std::int16_t compact = prefs ? prefs->filePrefs.CompactFile : 0;
  // The compact setting belongs to the user's preferences and is switched off just for this save.
  // It is put back before the result is looked at, so a failed save restores it too.
  if (prefs) prefs->filePrefs.CompactFile = 0;
  FileSpec file(path.c_str());
  const short saved = FILE_SaveFile(file, kNativeModelType, kSaveBackupCopy);
  if (prefs) prefs->filePrefs.CompactFile = compact;
  return saved == 1;
}

void WritePoints(ModelStream* stream, short kind, const std::vector<Pt3D>* points) {
  // A missing list is written as a count of 0 instead of being left out, so the reader finds the
  // same three lists in each movie command.
  const std::int32_t count = points ? static_cast<std::int32_t>(points->size()) : 0;
  ModelWriteLong(stream, kind, count);
  for (std::int32_t i = 0; i < count; ++i) {
    const Pt3D& p = (*points)[static_cast<std::size_t>(i)];
    ModelWriteFloat(stream, kind, static_cast<float>(p.x));
    ModelWriteFloat(stream, kind, static_cast<float>(p.y));
    ModelWriteFloat(stream, kind, static_cast<float>(p.z));
  }
}

void Sleep(std::int32_t ms) {
  if (gWait.sleep) {
    gWait.sleep(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

enum class WaitEnd { kAnswered, kTimedOut, kEscaped };

// Looks for the file before it checks the limit, so an answer that arrives during the last sleep
// still counts, and a limit of 0 gives exactly one look. With a poll of 500 and a limit of 2000 it
// looks five times and sleeps four times.
WaitEnd WaitForResult(const std::string& result) {
  // A poll of 0 or less would never bring the count up to the limit, so 500 ms is used instead.
  const std::int32_t poll = gWait.pollMs > 0 ? gWait.pollMs : 500;
  // Counts the sleeps asked for, not the clock: time spent painting comes on top, and the real
  // wait can be longer than the limit.
  for (std::int64_t waited = 0;; waited += poll) {
    if (IsRegularFile(result)) return WaitEnd::kAnswered;
    if (waited >= gWait.limitMs) return WaitEnd::kTimedOut;
    if (gWait.servePaint) gWait.servePaint();
    else RND2_FlushEvents();
    if (gWait.escapePressed && gWait.escapePressed()) return WaitEnd::kEscaped;
    Sleep(poll);
  }
}

// Closes the stream on each way out of a block, early returns included. Opening can fail, so users
// check the pointer first. Copying is ruled out because two owners would close the same stream
// twice.
struct Stream {
  ModelStream* stream = nullptr;
  explicit Stream(const std::string& path, short mode) {
    double version = 0;
    stream = ModelFileOpen(kModelStreamBinary, mode, path.c_str(), &version, 1);
  }
  ~Stream() {
    if (stream) ModelFileClose(stream, kModelStreamBinary);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
};

// Reads the data file back by code; false when a code that must read it could not.
bool UseResult(std::int16_t code, zolRenderWorld* world, const RenderAppArgs& args, const std::string& data) {
  using namespace RenderAppCode;
  switch (code) {
    case kWindow:
    case kAuxView:
    case kAuxViewPrinting:
      RND2_KeepRenderAppPicture(world, data);
      return true;
    case kShaderList:
      // There is nowhere to put the list, so the job counts as done and just the log tells of it.
      Log::Warning("The companion program's shader list cannot be read: the program keeps no shader list");
      return true;
    case kObjectText:
    case kEntityMaterial: {
      Stream in(data, kModelFileRead);
      zolRenderMaterial* material =
          code == kObjectText ? args.material : (args.record ? args.record->GetMaterial() : nullptr);
      // An entity's material must be readable for the job to succeed, whereas for an object's text
      // an unreadable file is accepted and the material stays as it was.
      if (!in.stream) return code != kEntityMaterial;
      if (material) material->Read(in.stream, kModelStreamBinary);
      return true;
    }
    case kLibraryMaterial: {
      // Built from the data file and alive just for this case: it is gone once the dialog call has
      // returned.
      zolRenderMaterial material(data.c_str());
      RENU_AddMaterialToLibDlg(&material);
      return true;
    }
    case kBackground:
    case kForeground: {
      Stream in(data, kModelFileRead);
      // The same split as for materials: a background that cannot be read fails the job, a
      // foreground does not.
      if (!in.stream) return code != kBackground;
      if (args.shader) args.shader->LoadShaderStream(in.stream, kModelStreamBinary);
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

void zolRenderApp::SetWaitHooks(const WaitHooks& hooks) { gWait = hooks; }
const zolRenderApp::WaitHooks& zolRenderApp::GetWaitHooks() { return gWait; }

bool zolRenderApp::UsedForDrawingViews() {
  IniFile ini(FILE_GetFilePath(2, 7).c_str(), 0);
  return ini.GetBool("RenderApplication", "DrawingViews", false);
}

std::string RND2_RenderAppProgramPath() {
  namespace fs = std::filesystem;
  const std::string folder = GetExeFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  const fs::path program = fs::path(folder) / kRenderAppProgram;
  // Links are resolved before the checks, so they apply to the file that would really run. A link
  // in the program folder that points to /other/real has the parent /other and is refused.
  const fs::path real = fs::canonical(program, ec);
  if (ec || !fs::is_regular_file(real, ec)) return {};
  // The folder is resolved as well; otherwise a program folder that is itself reached through a
  // link would never equal the resolved parent.
  const fs::path home = fs::canonical(folder, ec);
  if (ec || real.parent_path() != home) return {};
  if (::access(real.c_str(), X_OK) != 0) return {};
  return real.string();
}

// Gives the resolved path when the named file lies below the temporary folder, else an empty
// string. With the folder /t/temp, the name /t/temp/../x.dat resolves to /t/x.dat, which is
// ../x.dat seen from the folder, and is refused. The folder itself, seen as ".", is refused too.
std::string RND2_TempFolderResultPath(const std::string& named) {
  namespace fs = std::filesystem;
  if (named.empty()) return {};
  std::error_code ec;
  const fs::path temp = fs::weakly_canonical(FILE_GetTempFilePath(""), ec);
  if (ec) return {};
  // The weak form also accepts a path whose last parts do not exist, so a name can be judged
  // before or after its file is there.
  const fs::path real = fs::weakly_canonical(named, ec);
  if (ec) return {};
  const auto rel = real.lexically_relative(temp);
  if (rel.empty() || rel.begin()->string() == ".." || rel.string() == ".") return {};
  return real.string();
}

std::string zolRenderApp::GetObjectText(const EntData* object) {
  // The cast yields null for a null object as well as for one that is not a text, and both give an
  // empty string.
  const auto* text = dynamic_cast<const TextClass*>(object);
  return text ? text->GetText() : std::string();
}

void zolRenderApp::RemoveTempFiles() {
  Remove(FILE_GetTempFilePath(kRenderAppCommandFile));
  Remove(FILE_GetTempFilePath(kRenderAppResultFile));
}

// The file has no field names, so order and types are the whole format: a common part first, then
// extra data that depends on the code. Any reader must follow the same sequence. Returns 1 only
// when the stream was opened and also closed without an error.
std::int16_t zolRenderApp::WriteCommandFile(const std::string& path, short kind, zolRenderWorld* world,
                                            std::int16_t code, const RenderAppArgs& args) {
  if (!world) return 0;
  double version = 0;
  ModelStream* out = ModelFileOpen(kind, kModelFileWrite, path.c_str(), &version, 1);
  if (!out) return 0;
  const zolRenderWorld& w = *world;
  ModelWriteInt(out, kind, code);
  ModelWriteInt(out, kind, w.RenderModeCode);
  ModelWriteInt(out, kind, args.number);
  ModelWriteShort(out, kind, w.GetOutputFileType());
  ModelWriteString(out, kind, w.GetOutputFileName().c_str());
  ModelWriteInt(out, kind, w.OutputWidth);
  ModelWriteInt(out, kind, w.OutputHeight);
  char imageText[kImageTextSize] = {}, imageCredit[kImageTextSize] = {};
  ModelWriteString(out, kind, w.GetImageText(imageText, sizeof imageText));
  ModelWriteString(out, kind, w.GetImageCredit(imageCredit, sizeof imageCredit));
  const ObjectMovieSettings& movie = w.ObjectMovie;
  ModelWriteShort(out, kind, movie.horizontalFrames);
  ModelWriteDouble(out, kind, movie.horizontalStart);
  ModelWriteDouble(out, kind, movie.horizontalEnd);
  ModelWriteDouble(out, kind, movie.horizontalInitial);
  ModelWriteShort(out, kind, movie.verticalFrames);
  ModelWriteDouble(out, kind, movie.verticalStart);
  ModelWriteDouble(out, kind, movie.verticalEnd);
  ModelWriteDouble(out, kind, movie.verticalInitial);
  ModelWriteShort(out, kind, w.GetProjection());
  ModelWriteDouble(out, kind, w.GetPerspFieldOfView());
  DPt3D eye, reference, up;
  w.GetViewCamera(&eye, &reference, &up);
  eye.Write(out, kind);
  reference.Write(out, kind);
  up.Write(out, kind);
  // Both flags are brought to 0 or 1 before they are written as a single char.
  ModelWriteChar(out, kind, w.Settings.autoClip != 0 ? 1 : 0);
  ModelWriteChar(out, kind, w.Quiet != 0 ? 1 : 0);
  using namespace RenderAppCode;
  switch (code) {
    case kMovie:
      WritePoints(out, kind, args.eye);
      WritePoints(out, kind, args.reference);
      WritePoints(out, kind, args.up);
      QT_WriteCompressionSettings(out, kind);
      break;
    case kObjectText:
      ModelWriteString(out, kind, GetObjectText(args.entity).c_str());
      break;
    case kEntityMaterial: {
      zolRenderMaterial* material = args.record ? args.record->GetMaterial() : nullptr;
      if (material) material->Write(out, kind, 10);
      // Colour and kind are written even without an entity, as a default colour and 0.
      RGBColor colour;
      if (args.entity) colour = args.entity->GetColor();
      colour.Write(out, kind);
      ModelWriteInt(out, kind, args.entity ? args.entity->Header.Kind : 0);
      break;
    }
    case kSpecPreview:
      ModelWriteInt(out, kind, args.value);
      ModelWriteString(out, kind, args.text ? args.text : "");
      break;
    case kBackground:
    case kForeground:
      if (args.shader) args.shader->SaveShaderStream(out, kind);
      break;
    default:
      break;
  }
  return ModelFileClose(out, kind) == 0 ? 1 : 0;
}

std::int16_t zolRenderApp::SetupWorld(zolRenderWorld* world, std::int16_t toFile, std::int16_t* openAfterwards) {
  // Cleared before the first return, so the caller finds a defined value even when the setup is
  // refused.
  if (openAfterwards) *openAfterwards = 0;
  if (!world || !HasDrawingWindow()) return 0;
  if (!RND2_SetupWindowRenderWorld(*world)) return 0;
  if (!toFile) return 1;
  // The output settings and the file, asked as the render command asks them.
  const ViewClass* view = gWinView ? gWinView : gCurView;
  RenderFileChoice choice;
  if (!view || !RND2_AskRenderFile(0, *world, *view, &choice)) return 0;
  if (openAfterwards) *openAfterwards = choice.openResult;
  return 1;
}

std::int16_t zolRenderApp::CalFunc(zolRenderWorld* world, std::int16_t code, const RenderAppArgs& args) {
  using namespace RenderAppCode;
  if (!HasDrawingWindow()) return 0;
  std::int16_t result = 1;
  std::int16_t open = 0;
  std::int16_t setUp = 1;
  // These three codes change or set up the caller's world before the job starts, so they cannot do
  // with the default one made further down.
  if ((code == kWindow || code == kFile || code == kAuxView) && !world) return 0;
  if (code == kWindow) {
    world->RenderModeCode = args.value;
    setUp = SetupWorld(world, 0, &open);
  } else if (code == kFile) {
    setUp = SetupWorld(world, 1, &open);
  } else if (code == kAuxView) {
    world->SetOutputFileName(FILE_GetTempFilePath(kRenderAppPictureFile).c_str());
  }

  const std::string command = FILE_GetTempFilePath(kRenderAppCommandFile);
  const std::string answer = FILE_GetTempFilePath(kRenderAppResultFile);
  if (Exists(command)) MSGLOG_Warning(("File\n" + command + "exists before Ostrel call").c_str(), kSource, 121);
  if (Exists(answer)) MSGLOG_Warning(("File\n" + answer + "exists before Ostrel call").c_str(), kSource, 125);
  // Remove tells nothing about success, hence the second look at both files below.
  Remove(command);
  Remove(answer);
  // A left-over answer would be taken for this job's: the job stops.
  bool stale = false;
  if (Exists(command)) {
    AssertFailed(("File\n" + command + "still exists before Ostrel call").c_str(), kSource, 133);
    AlertBox("zolRenderApp::CalFunc: Can't remove file", kCaptionText, 0, "Ok", 0);
    stale = true;
  }
  if (Exists(answer)) {
    AssertFailed(("File\n" + answer + "still exists before Ostrel call").c_str(), kSource, 138);
    AlertBox("zolRenderApp::CalFunc: Can't remove file", kCaptionText, 0, "Ok", 0);
    stale = true;
  }
  if (stale) return 0;

  std::string data;
  if (setUp) {
    if (SendsModel(code) && !SaveModel(FILE_GetTempFilePath(kRenderAppModelFile))) {
      Log::Warning("The model could not be written for the companion render program");
      result = 0;
    }
    // Stands in when the caller gives no world, because WriteCommandFile refuses null. It lives to
    // the end of this block, so UseResult can still work with it.
    auto own = std::make_unique<zolRenderWorld>();
    zolRenderWorld* w = world ? world : own.get();
    // Must be complete before the program starts, since this file is how the program learns what
    // to do.
    if (result && !WriteCommandFile(command, kModelStreamBinary, w, code, args)) {
      Log::Warning("The command file for the companion render program could not be written");
      result = 0;
    }
    if (result) {
      const std::string program = RND2_RenderAppProgramPath();
      result = !program.empty() && plat::StartProgram(program, {}) ? 1 : 0;
      if (!result) {
        AlertBox("Could not connect with Ostrel service", kCaptionText, 0, "Ok", 0);
        Log::Warning("Could not connect with Ostrel service");
      }
    }
    if (result) {
      const WaitEnd end = WaitForResult(answer);
      if (end != WaitEnd::kAnswered) {
        result = 0;
        // The user gets a box for a timeout; after Esc, which was the user's own doing, there is
        // just the log entry.
        if (end == WaitEnd::kTimedOut)
          ShowMessageBox(kMessageBoxInformation, RenderAppText(kNoAnswerText).c_str(),
                         RenderAppText(kCaptionText).c_str());
        Log::Warning(end == WaitEnd::kTimedOut ? "The companion render program did not answer in time"
                                               : "The wait for the companion render program was ended with Esc");
      } else {
        std::int32_t status = -1;
        if (!RND2_ReadRenderAppResult(answer, &status, &data)) {
          result = 0;
        } else if (status != 0) {
          AlertBox(RenderAppText(kFailedStatusText).c_str(), kCaptionText, 0, "Ok", 0);
          Log::Warning(RenderAppText(kFailedStatusText));
          result = 0;
        }
      }
      // Comes before the clean-up below, which may delete the data file that is read here.
      if (result && !UseResult(code, w, args, data)) result = 0;
      if (result && code == kFile && open) RND2_OpenRenderedFile(w);
    }
  }
  // Also reached after a failure. The path stays empty until an answer has been read, and then
  // nothing is removed. Since the name comes from another program, it is first checked to lie in
  // the temporary folder: /t/temp/a.dat would go, /home/a.dat would stay and be logged.
  if (!KeepsResultFile(code)) {
    const std::string inside = RND2_TempFolderResultPath(data);
    if (!inside.empty()) Remove(inside);
    else if (!data.empty()) Log::Warning("The companion program's result " + data + " lies outside the temporary folder: it stays");
  }
  // Also clears up when the program was never started or the wait ended early. An answer that is
  // written later than this is met by the left-over check of the next call.
  Remove(command);
  Remove(answer);
  return result;
}
