#pragma once
// Jobs handed to the companion render program: the model and a command file
// written into the temporary folder, the program started from the program
// folder, its result file waited for and read back, the temporary files
// removed again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "math/pt3d.h"

class EntData;
class zolRenderMaterial;
class zolRenderProps;
class zolRenderWorld;
class zolShaderInfo;

// Command codes.
namespace RenderAppCode {
constexpr std::int16_t kWindow = 0, kFile = 1, kMovie = 2, kAuxView = 3, kAuxViewPrinting = 4, kShaderList = 5,
                       kObjectText = 6, kEntityMaterial = 7, kLibraryMaterial = 8, kSpecPreview = 9,
                       kBackground = 10, kForeground = 11;
}

constexpr const char* kRenderAppModelFile = "renderit.pn";
constexpr const char* kRenderAppCommandFile = "pelmorfile.tmp";
constexpr const char* kRenderAppResultFile = "ostrelfile.tmp";
constexpr const char* kRenderAppPictureFile = "renderit.bmp";
constexpr const char* kRenderAppProgram = "Ostrel.app";

// What a job hands over besides its code: a value, a number, a text, the
// movie's camera lists and the objects whose data goes out or comes back.
struct RenderAppArgs {
  std::int32_t value = 0;   // code 0 the render mode, code 9 the value
  std::int32_t number = 0;  // the command file's third field
  const char* text = nullptr;  // code 9: the specification's file
  const std::vector<Pt3D>* eye = nullptr;
  const std::vector<Pt3D>* reference = nullptr;
  const std::vector<Pt3D>* up = nullptr;
  EntData* entity = nullptr;               // code 6 the object, code 7 the entity
  zolRenderProps* record = nullptr;        // code 7
  zolRenderMaterial* material = nullptr;   // code 6: read back into it
  zolShaderInfo* shader = nullptr;         // codes 10 and 11
};

class zolRenderApp {
 public:
  // 1 when the job succeeded. Without a world one is made for the call.
  static std::int16_t CalFunc(zolRenderWorld* world, std::int16_t code, const RenderAppArgs& args);
  // Prepares the world for a window (0) or file render (1); 0 without a
  // drawing window or when a dialog was cancelled.
  static std::int16_t SetupWorld(zolRenderWorld* world, std::int16_t toFile, std::int16_t* openAfterwards);
  static std::int16_t WriteCommandFile(const std::string& path, short kind, zolRenderWorld* world,
                                       std::int16_t code, const RenderAppArgs& args);
  static void RemoveTempFiles();
  static std::string GetObjectText(const EntData* object);

  // The wait for the result file: its limit, its poll interval and what is
  // done between polls (paint messages served, Esc looked for). Tests
  // replace them.
  struct WaitHooks {
    std::int32_t limitMs = 300000;
    std::int32_t pollMs = 500;
    std::function<void(std::int32_t ms)> sleep;      // null: the thread sleeps
    std::function<void()> servePaint;                // null: RND2_FlushEvents
    std::function<bool()> escapePressed;             // null: never
  };
  static void SetWaitHooks(const WaitHooks& hooks);
  static const WaitHooks& GetWaitHooks();
  // Whether drawing views are rendered by the companion program (the
  // "RenderApplication" section of Render.ini, "DrawingViews").
  static bool UsedForDrawingViews();
};

// The program's path when it may be started: a regular executable file
// directly inside the program folder; empty otherwise.
std::string RND2_RenderAppProgramPath();
// The path the result file names, when it lies in the temporary folder;
// empty otherwise.
std::string RND2_TempFolderResultPath(const std::string& named);
