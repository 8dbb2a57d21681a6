#include "rurarivadev/RenderStylePresets.h"

#include <string>
#include <vector>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/PathNames.h"
#include "base/msglog.h"
#include "base/winfutls.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

constexpr const char* kPresetPattern = "*.tws";
constexpr const char* kPresetExtension = ".tws";
constexpr const char* kLinesAndShadow = "lines and shadow";

zolFolder PresetFolder(short folder) {
  zolFolder list(static_cast<FolderID>(folder), "", kPresetPattern, 1, kSearchAll);
  // Files come and go while the program runs: never serve an old listing.
  list.Refresh(true);
  return list;
}

// The preset's style: an own kit copy of the file's shader through shader
// (left alone without one); whether the style is drawn as lines with
// shadows, by the shader's prototype or, when the kit made none, by the
// prototype the file names.
bool LoadPresetStyle(short folder, const std::string& name, LiShader* shader, bool* linesAndShadow) {
  const std::string path = RND2_PresetFilePath(folder, name);
  if (path.empty()) return false;
  IniFile ini(path, false);
  RenderStyleShaderInfo style(ini);
  // A file may name a shader of any class: only a render style is one.
  if (style.GetShader() && zolShaderInfo::ShaderClassId(style.GetShader()) != kShaderClassRenderStyle)
    style.Release();
  style.Load(ini, true);
  if (linesAndShadow) {
    char prototype[kShaderNameSize] = {};
    if (style.GetShader())
      style.GetPrototypeName(prototype, sizeof prototype);
    else
      ini.GetString("Settings", "Type", "", prototype, sizeof prototype);
    *linesAndShadow = AsciiEqualNoCase(prototype, kLinesAndShadow);
  }
  if (style.GetShader() && shader) *shader = LiShaderCopy(style.GetShader());
  style.Release();
  return true;
}

}  // namespace

std::string RND2_PresetNameOfFile(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::vector<std::string> RND2_PresetNames(short folder) {
  const zolFolder list = PresetFolder(folder);
  std::vector<std::string> names;
  std::string name;
  for (int i = 0; i < list.Count(); ++i)
    if (list.GetName(i, name)) names.push_back(RND2_PresetNameOfFile(name));
  return names;
}

std::string RND2_PresetFilePath(short folder, const std::string& name) {
  const zolFolder list = PresetFolder(folder);
  std::string path;
  if (!list.Find(name + kPresetExtension, path) || !IsRegularFile(path)) return {};
  return path;
}

bool RND2_IsValidPresetName(const std::string& name) {
  if (name.empty() || name.size() > kPresetNameMax || name.front() == ' ' || name.back() == ' ') return false;
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) return false;
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

bool RND2_PresetExists(short folder, const std::string& name) {
  for (const std::string& listed : RND2_PresetNames(folder))
    if (AsciiEqualNoCase(listed, name)) return true;
  return false;
}

bool RND2_SavePresetAs(RenderStyleShaderInfo& style, const std::string& targetPath, const std::string& sourcePath) {
  if (!style.GetShader() || targetPath.empty()) return false;
  const bool sameFile = !sourcePath.empty() && PathsEqual(targetPath, sourcePath);
  IniFile target(targetPath);
  if (!sameFile) target.Clear();
  style.SetSysDefined(0);
  style.SetPresetFile(targetPath);
  style.Save(target, false);
  style.Save(target, true);
  if (!sameFile && !sourcePath.empty()) {
    IniFile source(sourcePath, false);
    target.Import(source);
  }
  return true;
}

bool RND2_ChooseSketchPreset(zolRenderWorld& world, const std::string& name) {
  if (name.empty() || RND2_PresetFilePath(kSketchPresetFolder, name).empty()) return false;
  world.SetSketchPreset(name);
  return true;
}

void zolRenderWorld::MakeSketchRenderProperties(LiShader* shader, std::int16_t* linesAndShadow) const {
  if (sketchPreset_.empty())
    AssertFailed("zolRenderWorld::MakeSketchRenderProperties: _CurrentSketchPreset is empty", __FILE__, __LINE__);
  bool lines = false;
  if (LoadPresetStyle(kSketchPresetFolder, sketchPreset_, shader, &lines) && lines && linesAndShadow)
    *linesAndShadow = 1;
}

void zolRenderWorld::MakePhotorealisticRenderProperties(LiShader* shader) const {
  if (photoPreset_.empty())
    AssertFailed("zolRenderWorld::MakePhotorealisticRenderProperties: _CurrentRenderPreset is empty", __FILE__,
                 __LINE__);
  LoadPresetStyle(kPhotorealisticPresetFolder, photoPreset_, shader, nullptr);
}
