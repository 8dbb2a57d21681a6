#include "rurarivadev/zolRenderProps.h"

#include <new>
#include <string>

#include "base/FolderList.h"
#include "base/msglog.h"
#include "cad_entities/core/UndoRecorder.h"
#include "preferences/ColorPrefs.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/zolRenderPropsUndo.h"

namespace {

constexpr const char* kModelRenderPropsSource = "modeling/rurarivadev/zolrenderprops";
constexpr FolderID kBackgroundImagesFolder = 34;

// Assign when both exist, drop when only this one has one, copy when only
// the other has one.
template <class T>
void CopyOwned(std::unique_ptr<T>& mine, const std::unique_ptr<T>& theirs) {
  if (mine && theirs)
    *mine = *theirs;
  else if (!theirs)
    mine.reset();
  else
    mine.reset(new (std::nothrow) T(*theirs));
}

template <class T>
void Replace(std::unique_ptr<T>& mine, T* value) {
  if (mine.get() != value) mine.reset(value);
}

// A wrapper whose kit shader could be made.
template <class T>
std::unique_ptr<T> Made(const char* prototype) {
  std::unique_ptr<T> shader(new (std::nothrow) T(prototype));
  if (shader && !shader->GetShader()) shader.reset();
  return shader;
}

}  // namespace

zolModelRenderProps::zolModelRenderProps() : zolRenderProps(nullptr, kRenderPropsTag) {
  Header.SetKind(EntKind::kModelRenderProps);
  Header.SubType = 1;
  Header.NoDraw = 1;
}

zolModelRenderProps::zolModelRenderProps(const zolModelRenderProps& other) : zolModelRenderProps() {
  CopyFrom(other);
}

zolModelRenderProps::~zolModelRenderProps() = default;

zolModelRenderProps& zolModelRenderProps::CopyFrom(const zolModelRenderProps& other) {
  if (&other == this) return *this;
  zolRenderProps::CopyFrom(other);
  CopyOwned(_Foreground, other._Foreground);
  CopyOwned(_Background, other._Background);
  return *this;
}

zolModelRenderProps& zolModelRenderProps::CopyAllFrom(const zolModelRenderProps& other) {
  if (&other == this) return *this;
  CopyFrom(other);
  CopyOwned(_RenderParams, other._RenderParams);
  CopyOwned(_Environment, other._Environment);
  CopyOwned(_SunLightSettings, other._SunLightSettings);
  CopyOwned(_WireframeSettings, other._WireframeSettings);
  return *this;
}

void zolModelRenderProps::SetForeground(ForegroundShaderInfo* shader) { Replace(_Foreground, shader); }
void zolModelRenderProps::SetBackground(BackgroundShaderInfo* shader) { Replace(_Background, shader); }
void zolModelRenderProps::SetRenderParams(RenderParams* params) { Replace(_RenderParams, params); }
void zolModelRenderProps::SetEnvironment(zolShaderRefl* shader) { Replace(_Environment, shader); }
void zolModelRenderProps::SetSunLightSettings(SunLightSettings* settings) { Replace(_SunLightSettings, settings); }
void zolModelRenderProps::SetSunLight(LightShaderInfo* light) { Replace(_SunLight, light); }
void zolModelRenderProps::SetWireframeSettings(WireframeGeometrySettings* settings) {
  Replace(_WireframeSettings, settings);
}

ForegroundShaderInfo* zolModelRenderProps::GetForeground(std::int16_t create) {
  if (!_Foreground && create) _Foreground.reset(new (std::nothrow) ForegroundShaderInfo("none"));
  return _Foreground.get();
}

BackgroundShaderInfo* zolModelRenderProps::GetBackground(std::int16_t create) {
  return GetBackground(create, gColorPrefs);
}

BackgroundShaderInfo* zolModelRenderProps::GetBackground(std::int16_t create, const zolColorPrefsGroup* prefs) {
  if (create) _DefaultBackground = 1;
  if (_Background || !create) return _Background.get();
  const zolColorPrefsGroup defaults;
  if (!prefs) prefs = &defaults;
  RGBColor first, second;
  prefs->GetBackgroundColors(&first, &second);
  const std::string image = prefs->GetBackgroundImage();
  if (prefs->IsBackgroundImageEnabled() && !image.empty()) {
    _Background = Made<BackgroundShaderInfo>("scaled image");
    if (_Background) {
      const zolFolder folder(kBackgroundImagesFolder, "", "", 1, kSearchAll);
      std::string path;
      if (!folder.GetFullName(image, path)) path.clear();
      _Background->SetString("file name", path.c_str());
      return _Background.get();
    }
  }
  if (prefs->IsGradientEnabled()) {
    _Background = Made<BackgroundShaderInfo>("graduated");
    if (_Background) {
      _Background->SetColor("top colour", first);
      _Background->SetColor("bottom colour", second);
    }
  } else {
    _Background = Made<BackgroundShaderInfo>("plain");
    if (_Background) _Background->SetColor("colour", first);
  }
  return _Background.get();
}

RenderParams* zolModelRenderProps::GetRenderParams() {
  if (!_RenderParams) _RenderParams.reset(new (std::nothrow) RenderParams);
  return _RenderParams.get();
}

zolShaderRefl* zolModelRenderProps::GetEnvironment() {
  if (!_Environment) _Environment.reset(new (std::nothrow) zolShaderRefl("environment"));
  return _Environment.get();
}

SunLightSettings* zolModelRenderProps::GetSunLightSettings() {
  if (!_SunLightSettings) _SunLightSettings.reset(new (std::nothrow) SunLightSettings);
  return _SunLightSettings.get();
}

WireframeGeometrySettings* zolModelRenderProps::GetWireframeSettings() {
  if (!_WireframeSettings) _WireframeSettings.reset(new (std::nothrow) WireframeGeometrySettings);
  return _WireframeSettings.get();
}

void zolModelRenderProps::AddToneShader(zolShaderInfo* shader) {
  if (!shader || !shader->GetShader()) return;
  LiShaderReference reference = LiShaderReferenceCreate(shader->GetShader());
  if (!reference) return;
  LiToneListSet(LiShaderReferenceAppend(LiToneListGet(), reference));
  const LiValue off = LiMakeSwitch(false);
  LiControlSet(0x50008, &off);
}

void zolModelRenderProps::ClearToneShaders() {
  LiShaderReference list = LiToneListGet();
  if (!list) return;
  LiShaderReferenceDestroy(list, 1);
  LiToneListSet(nullptr);
}

void zolModelRenderProps::UndoAction(int command, long data) {
  if (command < 1 || command > 15) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", kModelRenderPropsSource, __LINE__);
    return;
  }
  if (command == 6)
    RecordRenderPropsSnapshot(this, true);
  else
    zolRenderProps::UndoAction(command, data);
}
