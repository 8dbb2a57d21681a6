#pragma once
// A scene as designers render them: sets of ten solids of every primitive
// kind made by the kernel and faceted as the display facets them (a block,
// a sphere, a cylinder, a cone, a torus, an ellipsoid, an extruded outline,
// a block with rounded edges, a free-form surface) and a mesh of 20,000
// triangles, in plastic, matte, metal, mirror and glass, on a checkered
// floor under a distant, a point and a spot light with shadows and an
// ambient one, against a graduated sky. The sets stand in two columns (one
// alone); the camera takes them all in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Facet.h"
#include "kernel/Kernel.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "renderkit/LiKit.h"

namespace bench {

// Triangles with their normals, three floats a vertex.
struct SceneMesh {
  std::vector<float> positions, normals;
  std::vector<std::int32_t> indices;
};

class MeshSink : public kern::FacetSink {
 public:
  explicit MeshSink(SceneMesh& mesh) : mesh_(mesh) {}
  void BeginFace(const kern::Ref&) override {}
  bool Counts(int, int nodes) override {
    first_ = static_cast<std::int32_t>(mesh_.positions.size() / 3);
    mesh_.positions.reserve(mesh_.positions.size() + 3 * static_cast<std::size_t>(nodes));
    return true;
  }
  void Node(int, const kern::Pt& p, const kern::Pt& n) override {
    mesh_.positions.insert(mesh_.positions.end(), {float(p.x), float(p.y), float(p.z)});
    mesh_.normals.insert(mesh_.normals.end(), {float(n.x), float(n.y), float(n.z)});
  }
  void Triangle(int a, int b, int c) override { mesh_.indices.insert(mesh_.indices.end(), {first_ + a, first_ + b, first_ + c}); }

 private:
  SceneMesh& mesh_;
  std::int32_t first_ = 0;
};

inline SceneMesh FacetBody(kern::Body& body) {
  SceneMesh mesh;
  MeshSink sink(mesh);
  kern::FacetParams params;
  params.normalTolerance = 15;
  kern::Facet(body, params, sink);
  return mesh;
}

// A bumpy ball of 2 x 100 x 100 triangles of radius 0.7 about the origin.
inline SceneMesh BumpyBall() {
  constexpr int rows = 100, columns = 100;
  SceneMesh mesh;
  for (int i = 0; i <= rows; ++i)
    for (int j = 0; j <= columns; ++j) {
      const double lat = std::numbers::pi * (static_cast<double>(i) / rows - 0.5);
      const double lon = 2 * std::numbers::pi * j / columns;
      const double r = 0.7 * (1 + 0.05 * std::sin(9 * lon) * std::cos(7 * lat));
      const double x = std::cos(lat) * std::cos(lon), y = std::cos(lat) * std::sin(lon), z = std::sin(lat);
      mesh.positions.insert(mesh.positions.end(), {float(r * x), float(r * y), float(0.7 + r * z)});
      mesh.normals.insert(mesh.normals.end(), {float(x), float(y), float(z)});
    }
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const int a = i * (columns + 1) + j, b = a + 1, c = a + columns + 2, d = a + columns + 1;
      // The poles' cells of no area keep the half that has one.
      if (i != 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
      if (i != rows - 1) mesh.indices.insert(mesh.indices.end(), {a, c, d});
    }
  return mesh;
}

// The ten kinds, each about the origin on the floor, within 2.2 by 2.2.
inline std::vector<SceneMesh> DesignerSolids() {
  kern::Start();
  std::vector<kern::BodyPtr> bodies(9);
  kern::Block({-0.8, -0.6, 0}, {0.8, 0.6, 1.1}, bodies[0]);
  kern::Sphere({0, 0, 0.75}, 0.75, bodies[1]);
  kern::CylinderCone({0, 0, 0}, {0, 0, 1.5}, 0.6, 1, 0.6, nullptr, bodies[2]);
  kern::CylinderCone({0, 0, 0}, {0, 0, 1.6}, 0.75, 1, 0, nullptr, bodies[3]);
  kern::Torus({0, 0, 0.25}, 0.7, 0.25, bodies[4]);
  kern::Ellipsoid(0.9, 0.55, 0.45, bodies[5]);
  // An L-shaped outline extruded upwards with a draft.
  kern::Slab({{-0.9, -0.9, 0}, {0.9, -0.9, 0}, {0.9, -0.3, 0}, {-0.3, -0.3, 0}, {-0.3, 0.9, 0}, {-0.9, 0.9, 0}},
             {0, 0, 1}, 1.0, 3, bodies[6]);
  kern::BodyPtr block;
  kern::Block({-0.8, -0.8, 0}, {0.8, 0.8, 1.0}, block);
  std::vector<kern::FilletEdge> edges;
  for (const kern::Ref& edge : kern::Edges(*block)) edges.push_back({edge, 0.2, 0.2});
  kern::Fillet(*block, edges, bodies[7]);
  // A bicubic sheet over 2 by 2, rising and falling.
  kern::NurbsSurface wave;
  wave.uDegree = wave.vDegree = 3;
  wave.uCount = wave.vCount = 4;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      wave.poles.push_back({-1.0 + i * 2.0 / 3, -1.0 + j * 2.0 / 3, 0.6 + 0.5 * std::sin(i * 1.7 + j * 1.1)});
  wave.uKnots = wave.vKnots = {0, 0, 0, 0, 1, 1, 1, 1};
  kern::FaceFromNurbs(wave, bodies[8]);
  std::vector<SceneMesh> meshes;
  for (kern::BodyPtr& body : bodies) meshes.push_back(body ? FacetBody(*body) : SceneMesh{});
  // The ellipsoid sits on the floor.
  for (std::size_t i = 2; i < meshes[5].positions.size(); i += 3) meshes[5].positions[i] += 0.45f;
  meshes.push_back(BumpyBall());
  return meshes;
}

inline LiValue SceneColour(float r, float g, float b) { return LiMakeColour(r, g, b); }

// The scene of `sets` sets installed in the kit, with a picture of the
// size; its primitives, materials and shaders stay until the program ends.
struct DesignerScene {
  LiPrimitiveReference list = nullptr;
  LiShaderReference lights = nullptr;
  LiShader sky = nullptr, style = nullptr;
  float eye[3] = {}, at[3] = {}, up[3] = {0, 0, 1};
  float fieldOfView = 40;
  int width = 0, height = 0;
  bool ok = true;

  DesignerScene(int sets, int w, int h) : width(w), height(h) {
    const std::vector<SceneMesh> solids = DesignerSolids();
    std::vector<LiMaterial> materials = Materials();
    std::vector<LiPrimitive> primitives;
    const int columns = std::min(sets, 2), rows = (sets + 1) / 2;
    const double setWidth = 5 * 2.6, setDepth = 2 * 2.6;
    for (int s = 0; s < sets; ++s)
      for (int k = 0; k < static_cast<int>(solids.size()); ++k) {
        const double x = (s % 2) * setWidth + (k % 5) * 2.6, y = (s / 2) * setDepth + (k / 5) * 2.6;
        const SceneMesh& m = solids[static_cast<std::size_t>(k)];
        if (m.indices.empty()) {
          ok = false;
          continue;
        }
        std::vector<float> moved = m.positions;
        for (std::size_t i = 0; i < moved.size(); i += 3) {
          moved[i] += static_cast<float>(x);
          moved[i + 1] += static_cast<float>(y);
        }
        const LiVertexData data[2] = {LiMakeVertexData(LI_DATA_POSITION, moved.data()),
                                      LiMakeVertexData(LI_DATA_NORMAL, m.normals.data())};
        const std::vector<std::int32_t> sizes(m.indices.size() / 3, 3);
        LiPrimitive p = LiPrimitiveCreateMesh(static_cast<std::int32_t>(moved.size() / 3), 2, data,
                                              static_cast<std::int32_t>(sizes.size()), sizes.data(), m.indices.data());
        if (!p) {
          ok = false;
          continue;
        }
        LiPrimitiveSetMaterial(p, materials[static_cast<std::size_t>(s * 3 + k) % (materials.size() - 1)]);
        primitives.push_back(p);
      }
    // The floor under the sets, a margin round them.
    const float x0 = -3, y0 = -3, x1 = static_cast<float>(columns * setWidth + 1.5),
                y1 = static_cast<float>(rows * setDepth + 1.5);
    const float floor[12] = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0};
    const LiVertexData floorData = LiMakeVertexData(LI_DATA_POSITION, floor);
    LiPrimitive floorPrimitive = LiPrimitiveCreatePolygon(4, 1, &floorData);
    LiShader space = LiShaderCreate(LI_SHADER_CLASS_TEXTURE_SPACE, "z plane");
    const LiValue scale = LiMakeDouble(2.0);
    LiShaderSetArg(space, "scale", &scale);
    ok = ok && floorPrimitive && LiPrimitiveSetMaterial(floorPrimitive, materials.back()) == LI_OK &&
         LiPrimitiveSetTextureSpace(floorPrimitive, space) == LI_OK;
    primitives.push_back(floorPrimitive);
    list = LiPrimitiveListCreate(static_cast<std::int32_t>(primitives.size()), primitives.data());

    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, reach = std::max(x1 - x0, y1 - y0);
    const LiShader lightShaders[4] = {
        Shader(LI_SHADER_CLASS_LIGHT, "distant",
               {{"intensity", LiMakeFloat(0.7f)}, {"location", LiMakePoint(cx + reach, cy - reach, reach)},
                {"to", LiMakePoint(cx, cy, 0)}, {"shadows", LiMakeSwitch(true)}}),
        Shader(LI_SHADER_CLASS_LIGHT, "point",
               {{"intensity", LiMakeFloat(0.3f)}, {"colour", SceneColour(1, 0.9f, 0.75f)},
                {"location", LiMakePoint(x0, y0 - 2, 5)}, {"shadows", LiMakeSwitch(true)}}),
        Shader(LI_SHADER_CLASS_LIGHT, "spot",
               {{"intensity", LiMakeFloat(0.5f)}, {"location", LiMakePoint(cx, y0 - 4, 9)},
                {"to", LiMakePoint(cx, cy, 0)}, {"cone angle", LiMakeFloat(35)}, {"shadows", LiMakeSwitch(true)}}),
        Shader(LI_SHADER_CLASS_LIGHT, "ambient", {{"intensity", LiMakeFloat(0.15f)}})};
    lights = LiShaderListCreate(4, lightShaders);
    sky = Shader(LI_SHADER_CLASS_BACKGROUND, "graduated",
                 {{"top colour", SceneColour(0.2f, 0.35f, 0.75f)}, {"bottom colour", SceneColour(0.85f, 0.9f, 1)}});
    style = LiInterfaceCreate("photorealistic");
    const LiValue on = LiMakeSwitch(true), level = LiMakeWhole(1);
    LiValue bounces;
    bounces.type = LI_TYPE_UINT32;
    bounces.u32 = 1;
    ok = ok && list && lights && sky && style && LiShaderSetArg(style, "anti aliasing", &on) == LI_OK &&
         LiShaderSetArg(style, "oversampling level", &level) == LI_OK &&
         LiShaderSetArg(style, "max ray bounces", &bounces) == LI_OK;
    at[0] = cx;
    at[1] = cy;
    at[2] = 0.5f;
    eye[0] = cx + 0.15f * reach;
    eye[1] = cy - 0.95f * reach;
    eye[2] = 0.6f * reach;
  }

  // Makes the scene the kit's, with two threads and every sample cast.
  bool Install() const {
    if (!ok) return false;
    LiValue two;
    two.type = LI_TYPE_UINT32;
    two.u32 = 2;
    const LiValue all = LiMakeFloat(0);
    return LiPrimitiveListSet(list) == LI_OK && LiLightListSet(lights) == LI_OK && LiBackgroundSet(sky) == LI_OK &&
           LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, fieldOfView) == LI_OK &&
           LiViewSetResolution(0, width, height, 1.0f) == LI_OK && LiViewAutoClipping(0) == LI_OK &&
           LiControlSet(LI_CONTROL_THREADS, &two) == LI_OK && LiControlSet(LI_CONTROL_SAMPLE_CUTOFF, &all) == LI_OK;
  }

 private:
  LiShader Shader(std::int32_t classCode, const char* name,
                  std::initializer_list<std::pair<const char*, LiValue>> args) {
    LiShader s = LiShaderCreate(classCode, name);
    ok = ok && s;
    for (const auto& [arg, value] : args) ok = ok && s && LiShaderSetArg(s, arg, &value) == LI_OK;
    return s;
  }
  LiMaterial Material(std::initializer_list<LiShader> shaders) {
    LiMaterial m = LiMaterialCreate();
    for (LiShader s : shaders) ok = ok && s && LiMaterialSetShader(m, s) == LI_OK;
    return m;
  }
  // Plastics of three colours, matte, metal, mirror and glass; the floor's
  // checker last.
  std::vector<LiMaterial> Materials() {
    const std::int32_t col = LI_SHADER_CLASS_COLOUR, refl = LI_SHADER_CLASS_REFLECTANCE;
    const auto plastic = [&](float r, float g, float b) {
      return Material({Shader(col, "plain", {{"colour", SceneColour(r, g, b)}}),
                       Shader(refl, "plastic", {{"specular factor", LiMakeFloat(0.6f)}, {"roughness", LiMakeFloat(0.15f)}})});
    };
    return {plastic(0.8f, 0.1f, 0.08f),
            Material({Shader(col, "plain", {{"colour", SceneColour(0.6f, 0.6f, 0.55f)}}), Shader(refl, "matte", {})}),
            Material({Shader(col, "plain", {{"colour", SceneColour(0.9f, 0.75f, 0.4f)}}),
                      Shader(refl, "metal", {{"roughness", LiMakeFloat(0.25f)}})}),
            plastic(0.1f, 0.3f, 0.8f),
            Material({Shader(refl, "mirror", {{"mirror factor", LiMakeFloat(0.85f)}})}),
            plastic(0.15f, 0.6f, 0.2f),
            Material({Shader(refl, "glass", {}),
                      Shader(LI_SHADER_CLASS_TRANSPARENCY, "plain",
                             {{"colour", SceneColour(0.1f, 0.1f, 0.1f)}, {"refractive index", LiMakeFloat(1.5f)}})}),
            Material({Shader(col, "checker", {{"colour", SceneColour(0.85f, 0.85f, 0.85f)},
                                              {"second colour", SceneColour(0.1f, 0.1f, 0.12f)}}),
                      Shader(refl, "matte", {{"diffuse factor", LiMakeFloat(0.8f)}})})};
  }
};

}  // namespace bench
