#pragma once
// VRML 1.0 and 2.0 scenes: the texts of the header, the lights and the shapes
// the VRML export writes, from plain records.
#include <cstdint>
#include <string>

#include "cad_entities/surfaces/FacetAccess.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"

struct VrmlLight {
  std::uint8_t kind = 0;  // 0 directional, 1 point, 2 spot; others are not written
  bool on = true;
  double intensity = 0.75;
  RGBColor color;
  Pt3D direction;  // unit
  Pt3D location;   // in document units
};

std::string VrmlHeader(bool version1, const char* productName, const RGBColor& background);
// Empty for a kind VRML has no light of.
std::string VrmlLightText(const VrmlLight& light);
// One shape of the facets, vertices times unit; empty when the facets lack
// an array or a face, or refer to a vertex or normal that is not there.
std::string VrmlShapeText(bool version1, const RGBColor& color, const FacetArrays& facets, double unit);
