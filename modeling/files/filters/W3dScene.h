#pragma once
// The W3D scene as this program would hand it to a W3D writer: models of
// triangles with one colour material each, and lights, built from the
// exported entities. No writer exists (the filter says so); these are the
// conversions a writer would take.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/FacetRecord.h"
#include "math/RGBColor.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

class EntData;
class LightClass;
struct FacetArrays;

struct W3dFace {
  std::array<int, 3> position{};
  std::array<int, 3> normal{};
};

struct W3dModel {
  std::string name;
  // Ambient, diffuse and specular alike.
  std::array<float, 4> colour{};
  std::vector<W3dFace> faces;
  std::vector<DPt3D> positions, normals;
};

// Light types of the scene.
constexpr int kW3dAmbient = 0, kW3dDirectional = 1, kW3dPoint = 2, kW3dSpot = 3;

struct W3dLight {
  std::string name;
  int type = kW3dAmbient;
  std::array<float, 4> colour{};
  float spotAngle = 0;
  std::array<float, 3> attenuation{};
  std::array<float, 16> transform{};  // row by row, translation in the fourth row
};

struct W3dScene {
  std::vector<W3dModel> models;
  std::vector<W3dLight> lights;
};

// Facets plus one more for every four-sided facet.
int CountW3dTriangles(const FacetRecord* facets, int count);
// Every facet's (i0, i1, i2), then the (i2, i3, i0) of each four-sided one.
std::vector<W3dFace> SplitW3dFaces(const FacetRecord* facets, int count);
// (r, g, b) / 255 and 0.
std::array<float, 4> W3dMaterialColour(RGBColor colour);
// By falloff code: 1 (1, 0, 0); 2 and 4 (0, 1, 0); 3 and 5 (0, 0, 1); else 0.
std::array<float, 3> W3dAttenuation(std::int16_t falloff);
// 100 + floor(900 q) with q clamped to 0..1 (not a number: 0).
int W3dQualityFactor(float quality);
// The rotation of (0, 0, -1) onto the unit direction to the target, then
// the position.
std::array<float, 16> ComputeW3dLightTransform(const Pt3D& position, const Pt3D& target);

// One model of the facets; false without facets or arrays.
bool AddW3dMeshModel(W3dScene& scene, const std::string& name, RGBColor colour, const FacetArrays& facets);
// The light of a distant, point, spot or ambient light; false (nothing
// added) for other kinds.
bool AddW3dLight(W3dScene& scene, const LightClass& light);
// Whether a light is written: switched on, and visible or ambient.
bool IsW3dExportLight(const EntData* entity);
// Whether none of the entities exported is a light that is written, so that
// the default lights take their place.
bool W3dModelHasNoLight(const std::vector<EntData*>& exported);
// A distant light at the eye aimed at the reference point (0.75) and an
// ambient light (0.2), never in the document.
std::vector<std::unique_ptr<LightClass>> MakeW3dDefaultLights(const Pt3D& eye, const Pt3D& reference);
