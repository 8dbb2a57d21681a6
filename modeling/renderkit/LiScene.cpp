// The installed scene (light list, background, foreground) and view 0.
#include <cmath>

#include "renderkit/LiInternal.h"

namespace {

struct Scene {
  LiShaderReference lights = nullptr;
  LiShader background = nullptr, foreground = nullptr;
  LiViewState view;
};
Scene& TheScene() {
  static Scene s;
  return s;
}

bool ClassIs(LiShader shader, std::int32_t classCode) {
  std::int32_t c = 0;
  return LiShaderEnquire(shader, &c, nullptr, nullptr, nullptr) == LI_OK && c == classCode;
}
bool Finite3(const float* p) { return p && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

}  // namespace

LiShaderReference LiShaderListCreate(std::int32_t count, const LiShader* shaders) {
  if (count <= 0 || !shaders) return nullptr;
  for (std::int32_t i = 0; i < count; ++i)
    if (LiShaderEnquire(shaders[i], nullptr, nullptr, nullptr, nullptr) != LI_OK) return nullptr;
  LiShaderReference list = nullptr;
  for (std::int32_t i = 0; i < count; ++i) list = LiShaderReferenceAppend(list, LiShaderReferenceCreate(shaders[i]));
  return list;
}

LiStatus LiLightListSet(LiShaderReference list) {
  LiSettingsChanged();
  if (list && !LiShaderReferenceIsLive(list)) return LI_ERR_HANDLE;
  TheScene().lights = list;
  return LI_OK;
}

LiStatus LiBackgroundSet(LiShader background) {
  LiSettingsChanged();
  if (background && !ClassIs(background, LI_SHADER_CLASS_BACKGROUND)) return LI_ERR_TYPE;
  TheScene().background = background;
  return LI_OK;
}

LiStatus LiForegroundSet(LiShader foreground) {
  LiSettingsChanged();
  if (foreground && !ClassIs(foreground, LI_SHADER_CLASS_FOREGROUND)) return LI_ERR_TYPE;
  TheScene().foreground = foreground;
  return LI_OK;
}

LiShaderReference LiInstalledLights() { return TheScene().lights; }
LiShader LiInstalledBackground() { return TheScene().background; }

LiShader LiBackgroundGet() {
  LiShader b = TheScene().background;
  return b && LiShaderEnquire(b, nullptr, nullptr, nullptr, nullptr) == LI_OK ? b : nullptr;
}
LiShader LiInstalledForeground() { return TheScene().foreground; }

LiStatus LiViewSetPinhole(std::int32_t view, const float eye[3], const float reference[3], const float up[3],
                          std::int32_t kind, float field) {
  if (view != 0) return LI_ERR_HANDLE;
  if (!Finite3(eye) || !Finite3(reference) || !Finite3(up) || !std::isfinite(field)) return LI_ERR_RANGE;
  if (kind == LI_PINHOLE_PERSPECTIVE ? !(field > 0 && field < 180) : kind == LI_PINHOLE_ORTHOGRAPHIC ? !(field > 0) : true)
    return LI_ERR_RANGE;
  const float d[3] = {reference[0] - eye[0], reference[1] - eye[1], reference[2] - eye[2]};
  const float c[3] = {d[1] * up[2] - d[2] * up[1], d[2] * up[0] - d[0] * up[2], d[0] * up[1] - d[1] * up[0]};
  if (!(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] > 0) || !(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] > 0))
    return LI_ERR_RANGE;  // no direction, or up along it
  LiViewState& v = TheScene().view;
  for (int i = 0; i < 3; ++i) {
    v.eye[i] = eye[i];
    v.reference[i] = reference[i];
    v.up[i] = up[i];
  }
  v.kind = kind;
  v.field = field;
  return LI_OK;
}

LiStatus LiViewSetResolution(std::int32_t view, std::int32_t width, std::int32_t height, float pixelAspect) {
  if (view != 0) return LI_ERR_HANDLE;
  if (width < 1 || height < 1 || width > kLiLargestResolution || height > kLiLargestResolution ||
      !std::isfinite(pixelAspect) || !(pixelAspect > 0.01f && pixelAspect < 100.0f))
    return LI_ERR_RANGE;
  LiViewState& v = TheScene().view;
  v.width = width;
  v.height = height;
  v.pixelAspect = pixelAspect;
  v.crop = false;
  return LI_OK;
}

LiStatus LiViewSetClipping(std::int32_t view, float nearDistance, float farDistance) {
  if (view != 0) return LI_ERR_HANDLE;
  if (!std::isfinite(nearDistance) || !std::isfinite(farDistance) || nearDistance < 0 || !(farDistance > nearDistance))
    return LI_ERR_RANGE;
  LiViewState& v = TheScene().view;
  v.autoClip = false;
  v.nearDistance = nearDistance;
  v.farDistance = farDistance;
  return LI_OK;
}

LiStatus LiViewAutoClipping(std::int32_t view) {
  if (view != 0) return LI_ERR_HANDLE;
  TheScene().view.autoClip = true;
  return LI_OK;
}

LiStatus LiViewSetSubImage(std::int32_t view, std::int32_t xMin, std::int32_t xMax, std::int32_t yMin,
                           std::int32_t yMax) {
  if (view != 0) return LI_ERR_HANDLE;
  LiViewState& v = TheScene().view;
  if (xMin < 0 || yMin < 0 || xMin > xMax || yMin > yMax || xMax >= v.width || yMax >= v.height) return LI_ERR_RANGE;
  v.crop = true;
  v.xMin = xMin;
  v.xMax = xMax;
  v.yMin = yMin;
  v.yMax = yMax;
  return LI_OK;
}

const LiViewState& LiView() { return TheScene().view; }

void LiResetScene() { TheScene() = Scene{}; }

LiShader LiInterfaceCreate(const char* name) {
  if (!name) return nullptr;
  return LiShaderCreate(LI_SHADER_CLASS_RENDER_STYLE, name);
}
