/*
 * Converts facets and light entities into the plain records of a W3D scene. Mesh models and lights
 * are added one at a time, each built completely before it joins the scene, so a rejected one
 * leaves the scene as it was. Separate tests tell which lights count for the export and whether
 * default lights are needed instead.
 */
#include "files/filters/W3dScene.h"

#include <cmath>

#include "cad_entities/core/LightClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "math/Xform3D.h"

int CountW3dTriangles(const FacetRecord* facets, int count) {
  // Ten facets of which three have four sides give 13 triangles.
  int n = count;
  for (int i = 0; i < count; ++i)
    if (facets[i].vertex[3] != -1) ++n;
  return n;
}

std::vector<W3dFace> SplitW3dFaces(const FacetRecord* facets, int count) {
  std::vector<W3dFace> faces;
  faces.reserve(static_cast<std::size_t>(CountW3dTriangles(facets, count)));
  for (int i = 0; i < count; ++i) {
    const FacetRecord& f = facets[i];
    faces.push_back({{f.vertex[0], f.vertex[1], f.vertex[2]}, {f.normal[0], f.normal[1], f.normal[2]}});
  }
  // The second halves come in a pass of their own, so face i still belongs to facet i for every i
  // below count. A quadrilateral A, a triangle B and a quadrilateral C become A1, B, C1, A2, C2.
  for (int i = 0; i < count; ++i) {
    const FacetRecord& f = facets[i];
    if (f.vertex[3] == -1) continue;
    faces.push_back({{f.vertex[2], f.vertex[3], f.vertex[0]}, {f.normal[2], f.normal[3], f.normal[0]}});
  }
  return faces;
}

std::array<float, 4> W3dMaterialColour(RGBColor c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.0f};
}

std::array<float, 3> W3dAttenuation(std::int16_t falloff) {
  switch (falloff) {
    case 1: return {1, 0, 0};
    case 2:
    case 4: return {0, 1, 0};
    case 3:
    case 5: return {0, 0, 1};
    default: return {0, 0, 0};
  }
}

int W3dQualityFactor(float quality) {
  float q = quality;
  // Written as a negation so that it also catches not-a-number, for which every comparison is
  // false.
  if (!(q >= 0.0f)) q = 0.0f;
  if (q > 1.0f) q = 1.0f;
  // The single-precision value times 900, in double: 0.9f gives 809.99...
  return 100 + static_cast<int>(std::floor(900.0 * static_cast<double>(q)));
}

std::array<float, 16> ComputeW3dLightTransform(const Pt3D& position, const Pt3D& target) {
  // The differences are narrowed to single precision before normalizing, so the direction carries
  // float accuracy although it is held in doubles.
  DPt3D d(static_cast<float>(target.x - position.x), static_cast<float>(target.y - position.y),
          static_cast<float>(target.z - position.z));
  d.Normalize();
  Xform3D m = Xform3D::FromAxes(Pt3D(0, 0, -1), Pt3D(d.x, d.y, d.z));
  m.Translate(position.x, position.y, position.z);
  std::array<float, 16> out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[static_cast<std::size_t>(4 * r + c)] = static_cast<float>(m.m[r][c]);
  return out;
}

bool AddW3dMeshModel(W3dScene& scene, const std::string& name, RGBColor colour, const FacetArrays& a) {
  if (a.facetCount <= 0 || !a.facets || !a.vertices || !a.normals) return false;
  W3dModel model;
  model.name = name;
  model.colour = W3dMaterialColour(colour);
  model.faces = SplitW3dFaces(a.facets, a.facetCount);
  // The arrays are copied, so the model does not depend on the entity's facets staying alive.
  // Splitting adds no vertices, so the facet indices stay valid in the copies.
  model.positions.assign(a.vertices, a.vertices + a.vertexCount);
  model.normals.assign(a.normals, a.normals + a.normalCount);
  scene.models.push_back(std::move(model));
  return true;
}

bool AddW3dLight(W3dScene& scene, const LightClass& light) {
  W3dLight out;
  const Pt3D position = light.Pts && light.NumDefPts > 0 ? light.Pts[0] : Pt3D();
  // A light with a single point takes its position as target as well.
  const Pt3D target = light.Pts && light.NumDefPts > 1 ? light.Pts[1] : position;
  std::array<float, 16> identity{};
  // Elements 0, 5, 10 and 15 are the diagonal of the 4 by 4 matrix.
  for (int i = 0; i < 4; ++i) identity[static_cast<std::size_t>(5 * i)] = 1;
  switch (light.Kind()) {
    case LightKind::kDistant:
      out.type = kW3dDirectional;
      out.transform = ComputeW3dLightTransform(position, target);
      break;
    case LightKind::kPoint:
      out.type = kW3dPoint;
      out.transform = identity;
      out.transform[12] = static_cast<float>(position.x);
      out.transform[13] = static_cast<float>(position.y);
      out.transform[14] = static_cast<float>(position.z);
      break;
    case LightKind::kSpot:
      out.type = kW3dSpot;
      out.transform = ComputeW3dLightTransform(position, target);
      break;
    case LightKind::kAmbient:
      out.type = kW3dAmbient;
      out.transform = identity;
      break;
    // Leaves before anything is added to the scene.
    default: return false;
  }
  char name[256] = {};
  const char* given = const_cast<LightClass&>(light).GetName(name, sizeof name);
  out.name = given ? given : "";
  const RGBColor c = light.GetColor();
  const float intensity = static_cast<float>(light.Block.Intensity);
  // The intensity is folded into the colour: red 255 at intensity 0.5 gives 0.5. Nothing is
  // clamped, so an intensity above 1 can give components above 1.
  out.colour = {c.r / 255.0f * intensity, c.g / 255.0f * intensity, c.b / 255.0f * intensity, 0.0f};
  // The scene holds half the cone: 60 is stored as 30.
  out.spotAngle = static_cast<float>(light.Block.ConeAngle / 2);
  out.attenuation = W3dAttenuation(light.Block.Attenuation);
  scene.lights.push_back(out);
  return true;
}

bool IsW3dExportLight(const EntData* e) {
  if (!e || e->Header.Kind != EntKind::kLight) return false;
  const auto* light = static_cast<const LightClass*>(e);
  // An ambient light counts even when hidden, but one switched off does not.
  return light->Block.On != 0 && (e->IsVisible() || light->Kind() == LightKind::kAmbient);
}

// One written light is enough for false; an empty list gives true.
bool W3dModelHasNoLight(const std::vector<EntData*>& exported) {
  for (const EntData* e : exported)
    if (IsW3dExportLight(e)) return false;
  return true;
}

std::vector<std::unique_ptr<LightClass>> MakeW3dDefaultLights(const Pt3D& eye, const Pt3D& reference) {
  std::vector<std::unique_ptr<LightClass>> lights;
  // The third argument is the vector from eye to reference, not the point: eye (0, 0, 10) and
  // reference (0, 0, 0) give (0, 0, -10).
  lights.push_back(std::make_unique<LightClass>(LightKind::kDistant, eye, reference - eye, 0.75));
  lights.push_back(std::make_unique<LightClass>(LightKind::kAmbient, Pt3D(0, 0, 0), Pt3D(0, 0, 1), 0.2));
  for (auto& l : lights) l->Regenerate();
  return lights;
}
