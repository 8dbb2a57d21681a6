#pragma once
// The demonstration scene: a red plastic, a mirror and a glass sphere on a
// checker floor under a distant and a point light with shadows, seen in
// perspective against a graduated sky.
#include <vector>

#include "renderkit/LiKit.h"

struct LiDemoScene {
  std::vector<LiPrimitive> primitives;
  std::vector<LiMaterial> materials;
  std::vector<LiShader> shaders;  // owned, destroyed with the scene
  LiPrimitiveReference list = nullptr;
  LiShaderReference lights = nullptr;
  LiShader style = nullptr;
};

// Builds and installs the scene with a picture of the size; false when a
// kit call failed (what was made is destroyed again).
bool LiDemoSceneMake(LiDemoScene& scene, int width, int height);
void LiDemoSceneDestroy(LiDemoScene& scene);
