#include "renderkit/demo/LiDemoScene.h"

namespace {

LiValue Colour(float r, float g, float b) { return LiMakeColour(r, g, b); }
LiValue Point(float x, float y, float z) { return LiMakePoint(x, y, z); }
LiValue Float(float f) { return LiMakeFloat(f); }
LiValue Switch(bool on) { return LiMakeSwitch(on); }
LiValue Whole(std::uint32_t n) { return LiMakeWhole(n); }
LiValue Double(double d) { return LiMakeDouble(d); }

struct Maker {
  LiDemoScene& scene;
  bool ok = true;
  LiShader Shader(std::int32_t classCode, const char* name, std::initializer_list<std::pair<const char*, LiValue>> args) {
    LiShader s = LiShaderCreate(classCode, name);
    if (!s) {
      ok = false;
      return nullptr;
    }
    for (const auto& [arg, value] : args) ok = ok && LiShaderSetArg(s, arg, &value) == LI_OK;
    return s;
  }
  // A material holds its shaders; they are the scene's to destroy.
  LiMaterial Material(std::initializer_list<LiShader> shaders) {
    LiMaterial m = LiMaterialCreate();
    scene.materials.push_back(m);
    for (LiShader s : shaders) {
      scene.shaders.push_back(s);
      ok = ok && s && LiMaterialSetShader(m, s) == LI_OK;
    }
    return m;
  }
  LiPrimitive Add(LiPrimitive p, LiMaterial m) {
    if (!p) {
      ok = false;
      return nullptr;
    }
    scene.primitives.push_back(p);
    ok = ok && LiPrimitiveSetMaterial(p, m) == LI_OK;
    return p;
  }
};

}  // namespace

bool LiDemoSceneMake(LiDemoScene& scene, int width, int height) {
  Maker k{scene};
  const std::int32_t col = LI_SHADER_CLASS_COLOUR, refl = LI_SHADER_CLASS_REFLECTANCE;

  const float floor[12] = {-12, -12, 0, 12, -12, 0, 12, 12, 0, -12, 12, 0};
  LiVertexData data;
  data.kind = LI_DATA_POSITION;
  data.data.type = LI_TYPE_pSFLOAT;
  data.data.cp = floor;
  LiShader space = k.Shader(LI_SHADER_CLASS_TEXTURE_SPACE, "z plane", {{"scale", Double(8.0)}});
  scene.shaders.push_back(space);
  const LiMaterial checker =
      k.Material({k.Shader(col, "checker", {{"colour", Colour(0.8f, 0.8f, 0.8f)}, {"second colour", Colour(0.08f, 0.08f, 0.1f)}}),
                  k.Shader(refl, "matte", {{"ambient factor", Float(1)}, {"diffuse factor", Float(0.8f)}})});
  LiPrimitive floorPrim = k.Add(LiPrimitiveCreatePolygon(4, 1, &data), checker);
  if (floorPrim) k.ok = k.ok && LiPrimitiveSetTextureSpace(floorPrim, space) == LI_OK;

  const float red[3] = {-2.3f, 0.3f, 1}, mirror[3] = {0, 2, 1.2f}, glass[3] = {2.1f, -1.2f, 1};
  k.Add(LiPrimitiveCreateSphere(red, 1.0f),
        k.Material({k.Shader(col, "plain", {{"colour", Colour(0.8f, 0.1f, 0.08f)}}),
                    k.Shader(refl, "plastic", {{"specular factor", Float(0.6f)}, {"roughness", Float(0.15f)}})}));
  k.Add(LiPrimitiveCreateSphere(mirror, 1.2f),
        k.Material({k.Shader(refl, "mirror", {{"ambient factor", Float(0.05f)}, {"diffuse factor", Float(0.05f)},
                                              {"mirror factor", Float(0.9f)}})}));
  k.Add(LiPrimitiveCreateSphere(glass, 1.0f),
        k.Material({k.Shader(refl, "glass", {}),
                    k.Shader(LI_SHADER_CLASS_TRANSPARENCY, "plain",
                             {{"colour", Colour(0.05f, 0.05f, 0.05f)}, {"refractive index", Float(1.5f)}})}));
  if (k.ok) {
    scene.list = LiPrimitiveListCreate(static_cast<std::int32_t>(scene.primitives.size()), scene.primitives.data());
    k.ok = scene.list && LiPrimitiveListSet(scene.list) == LI_OK;
  }

  const LiShader sun = k.Shader(LI_SHADER_CLASS_LIGHT, "distant",
                                {{"intensity", Float(0.85f)}, {"location", Point(4, -6, 10)}, {"to", Point(0, 0, 0)},
                                 {"shadows", Switch(true)}});
  const LiShader lamp = k.Shader(LI_SHADER_CLASS_LIGHT, "point",
                                 {{"intensity", Float(0.35f)}, {"colour", Colour(1, 0.9f, 0.75f)},
                                  {"location", Point(-5, -4, 6)}, {"shadows", Switch(true)}});
  const LiShader ambient = k.Shader(LI_SHADER_CLASS_LIGHT, "ambient", {{"intensity", Float(0.12f)}});
  const LiShader sky = k.Shader(LI_SHADER_CLASS_BACKGROUND, "graduated",
                                {{"top colour", Colour(0.2f, 0.35f, 0.75f)}, {"bottom colour", Colour(0.85f, 0.9f, 1)}});
  for (LiShader s : {sun, lamp, ambient, sky}) scene.shaders.push_back(s);
  if (k.ok) {
    const LiShader lights[3] = {sun, lamp, ambient};
    scene.lights = LiShaderListCreate(3, lights);
    k.ok = scene.lights && LiLightListSet(scene.lights) == LI_OK && LiBackgroundSet(sky) == LI_OK;
  }

  scene.style = LiInterfaceCreate("photorealistic");
  const LiValue on = Switch(true), level = Whole(1);
  k.ok = k.ok && scene.style && LiShaderSetArg(scene.style, "anti aliasing", &on) == LI_OK &&
         LiShaderSetArg(scene.style, "oversampling level", &level) == LI_OK;
  const float eye[3] = {0.5f, -11, 4.2f}, at[3] = {0, 0, 0.9f}, up[3] = {0, 0, 1};
  k.ok = k.ok && LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 42.0f) == LI_OK &&
         LiViewSetResolution(0, width, height, 1.0f) == LI_OK && LiViewAutoClipping(0) == LI_OK;
  if (!k.ok) LiDemoSceneDestroy(scene);
  return k.ok;
}

void LiDemoSceneDestroy(LiDemoScene& scene) {
  LiPrimitiveListSet(nullptr);
  LiLightListSet(nullptr);
  LiBackgroundSet(nullptr);
  if (scene.list) LiPrimitiveReferenceDestroy(scene.list, 1);
  else
    for (LiPrimitive p : scene.primitives) LiPrimitiveDestroy(p);
  if (scene.lights) LiShaderReferenceDestroy(scene.lights, 1);
  for (LiMaterial m : scene.materials) LiMaterialDestroy(m);
  for (LiShader s : scene.shaders) LiShaderDestroy(s);
  if (scene.style) LiShaderDestroy(scene.style);
  scene = LiDemoScene{};
}
